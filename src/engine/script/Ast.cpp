/*
 * Makes deep copies of expression and type trees, so that several declarations can each own a tree
 * written once in the source. The two Clone overloads call each other: an array type holds bound
 * expressions and an element type, and both are copied down to the leaves. The copy shares no node
 * with the original and keeps its positions, so errors in a copy point at the original text.
 */
#include "script/Ast.h"

namespace volmerix::script::ast {

namespace {

// A null entry stays null in its place, so the copy has the same length and every argument keeps
// its position.
std::vector<ExprPtr> CloneAll(const std::vector<ExprPtr>& list) {
  std::vector<ExprPtr> out;
  out.reserve(list.size());
  for (const auto& e : list) out.push_back(e ? Clone(*e) : nullptr);
  return out;
}

ExprPtr CloneOrNull(const ExprPtr& e) { return e ? Clone(*e) : nullptr; }

}  // namespace

ExprPtr Clone(const Expr& expr) {
  // The kind field alone decides the static_cast, so it must match the node's real class. Fields
  // that the constructor does not take are copied one by one; a field added to a node has to be
  // added here too, or the copy silently gets its default.
  switch (expr.kind) {
    case ExprKind::Literal: {
      const auto& e = static_cast<const LiteralExpr&>(expr);
      return std::make_unique<LiteralExpr>(e.pos, e.value);
    }
    case ExprKind::Name: {
      const auto& e = static_cast<const NameExpr&>(expr);
      return std::make_unique<NameExpr>(e.pos, e.name);
    }
    case ExprKind::Call: {
      const auto& e = static_cast<const CallExpr&>(expr);
      auto c = std::make_unique<CallExpr>(e.pos, e.name);
      c->args = CloneAll(e.args);
      c->mayIndex = e.mayIndex;
      return c;
    }
    case ExprKind::Index: {
      const auto& e = static_cast<const IndexExpr&>(expr);
      auto c = std::make_unique<IndexExpr>(e.pos);
      c->base = CloneOrNull(e.base);
      c->indices = CloneAll(e.indices);
      c->stringBase = e.stringBase;
      return c;
    }
    case ExprKind::Member: {
      const auto& e = static_cast<const MemberExpr&>(expr);
      auto c = std::make_unique<MemberExpr>(e.pos);
      c->object = CloneOrNull(e.object);
      c->name = e.name;
      c->args = CloneAll(e.args);
      c->hasParens = e.hasParens;
      return c;
    }
    case ExprKind::Unary: {
      const auto& e = static_cast<const UnaryExpr&>(expr);
      return std::make_unique<UnaryExpr>(e.pos, e.op, CloneOrNull(e.operand));
    }
    case ExprKind::Binary: {
      const auto& e = static_cast<const BinaryExpr&>(expr);
      return std::make_unique<BinaryExpr>(e.pos, e.op, CloneOrNull(e.left), CloneOrNull(e.right));
    }
    case ExprKind::Conditional: {
      const auto& e = static_cast<const ConditionalExpr&>(expr);
      auto c = std::make_unique<ConditionalExpr>(e.pos);
      c->condition = CloneOrNull(e.condition);
      c->whenTrue = CloneOrNull(e.whenTrue);
      c->whenFalse = CloneOrNull(e.whenFalse);
      return c;
    }
    case ExprKind::ArrayLiteral: {
      const auto& e = static_cast<const ArrayLiteralExpr&>(expr);
      auto c = std::make_unique<ArrayLiteralExpr>(e.pos);
      c->elements = CloneAll(e.elements);
      return c;
    }
    case ExprKind::NewArray: {
      const auto& e = static_cast<const NewArrayExpr&>(expr);
      auto c = std::make_unique<NewArrayExpr>(e.pos);
      c->dims = CloneAll(e.dims);
      return c;
    }
  }
  // Every ExprKind returns above, so this is reached only with a value outside the enum.
  return nullptr;
}

TypePtr Clone(const TypeRef& type) {
  auto t = std::make_unique<TypeRef>();
  t->form = type.form;
  t->scalar = type.scalar;
  t->name = type.name;
  t->pos = type.pos;
  // Null bounds are copied as null, which keeps a dynamic dimension dynamic.
  for (const ArrayDim& d : type.dims) t->dims.push_back(ArrayDim{CloneOrNull(d.low), CloneOrNull(d.high)});
  // A null element means Variant and is left null in the copy.
  if (type.element) t->element = Clone(*type.element);
  return t;
}

}  // namespace volmerix::script::ast
