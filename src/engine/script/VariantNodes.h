#pragma once

#include "script/TypedNodes.h"

// Untyped arithmetic and comparisons (JScript's variables, Variant-typed
// variables of the other dialects): any operands, the number cases inline and
// every other case through the language's operators.
namespace volmerix::script::rt {

// A binary operator on two Variants, the common cases inline.
template <ast::BinaryOp Op>
inline Variant ApplyBinary(const Variant& a, const Variant& b) {
  using B = ast::BinaryOp;
  if constexpr (Op == B::Add || Op == B::Sub || Op == B::Mul) {
    // Two Reals, or a Real and an Integer: here; the rest in the operators.
    if (a.kind() == Kind::Real || b.kind() == Kind::Real) {
      if (a.isNumber() && b.isNumber()) {
        const double p = a.kind() == Kind::Real ? a.asReal() : static_cast<double>(a.asInt());
        const double q = b.kind() == Kind::Real ? b.asReal() : static_cast<double>(b.asInt());
        return Variant(ops::Finite(Op == B::Add ? p + q : Op == B::Sub ? p - q : p * q));
      }
    }
    if constexpr (Op == B::Add) return ops::Add(a, b);
    else if constexpr (Op == B::Sub) return ops::Sub(a, b);
    else return ops::Mul(a, b);
  }
  else if constexpr (Op == B::Mod || Op == B::IntDiv) {
    if (a.kind() == Kind::Integer && b.kind() == Kind::Integer && b.asInt() != 0 && b.asInt() != -1)
      return Variant(Op == B::Mod ? ModOf(a.asInt(), b.asInt()) : DivOf(a.asInt(), b.asInt()));
    return ops::Binary(Op, a, b);
  } else if constexpr (Op == B::Divide) {
    if (a.isNumber() && b.isNumber()) {
      const double q = b.kind() == Kind::Real ? b.asReal() : static_cast<double>(b.asInt());
      if (q != 0) {
        const double p = a.kind() == Kind::Real ? a.asReal() : static_cast<double>(a.asInt());
        return Variant(ops::Finite(p / q));
      }
    }
    return ops::Binary(Op, a, b);
  } else {
    return ops::Binary(Op, a, b);
  }
}

// An untyped operator (+ - * / div mod, comparisons) whose leaf operands are
// read in place. An operand evaluated after a variable operand could change
// that variable, so then the variable is copied first.
template <Shape S>
inline const Variant& VariantAt(Exec& x, const Operand& o) {
  if constexpr (S == Shape::Local) return x.frame[o.slot];
  else if constexpr (S == Shape::Global) return x.globals[o.slot];
  else return *o.constant;
}

template <ast::BinaryOp Op>
inline constexpr bool IsRelation = Op == ast::BinaryOp::Eq || Op == ast::BinaryOp::Ne || Op == ast::BinaryOp::Lt ||
                                   Op == ast::BinaryOp::Le || Op == ast::BinaryOp::Gt || Op == ast::BinaryOp::Ge;

template <ast::BinaryOp Op, Shape L, Shape R>
struct VariantNode final : TypedBinaryNode {
  // Calls apply with both operands, each read in place where that is safe:
  // a leaf, or a node that is a variable or constant itself (a host variable).
  template <typename F>
  auto both(Exec& x, F apply) const {
    if constexpr (L != Shape::Node && R != Shape::Node) {
      return apply(VariantAt<L>(x, a), VariantAt<R>(x, b));
    } else if constexpr (R != Shape::Node) {
      if (a.node->simple) return apply(*a.node->peek(x), VariantAt<R>(x, b));
      const Variant p = a.node->eval(x);
      return apply(p, VariantAt<R>(x, b));
    } else {
      if (b.node->simple) {  // the right side cannot change the left one
        if constexpr (L != Shape::Node) return apply(VariantAt<L>(x, a), *b.node->peek(x));
        else {
          if (a.node->simple) return apply(*a.node->peek(x), *b.node->peek(x));
          const Variant p = a.node->eval(x);
          return apply(p, *b.node->peek(x));
        }
      }
      Variant p;
      if constexpr (L == Shape::Node) p = a.node->eval(x);
      else p = VariantAt<L>(x, a);
      const Variant q = b.node->eval(x);
      return apply(p, q);
    }
  }
  bool relation(const Variant& p, const Variant& q) const {
    if (p.kind() == Kind::Integer && q.kind() == Kind::Integer) return Relate<Op>(p.asInt(), q.asInt());
    if (p.kind() == Kind::Real && q.kind() == Kind::Real) return Relate<Op>(p.asReal(), q.asReal());
    try {
      return ops::Relation(Op, p, q);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  Variant eval(Exec& x) const override {
    if constexpr (IsRelation<Op>) {
      return Variant(evalBool(x));
    } else {
      return both(x, [this](const Variant& p, const Variant& q) {
        try {
          return ApplyBinary<Op>(p, q);
        } catch (const ScriptError& e) {
          Rethrow(e, pos);
        }
      });
    }
  }
  bool evalBool(Exec& x) const override {
    if constexpr (IsRelation<Op>) return both(x, [this](const Variant& p, const Variant& q) { return relation(p, q); });
    else return Node::evalBool(x);
  }
  // As the defaults do (the value, then its conversion), without their call.
  double evalReal(Exec& x) const override {
    const Variant v = eval(x);
    if (v.kind() == Kind::Real) return v.asReal();
    if (v.kind() == Kind::Integer) return static_cast<double>(v.asInt());
    try {
      return v.toReal();
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  std::int64_t evalInt(Exec& x) const override {
    const Variant v = eval(x);
    if (v.kind() == Kind::Integer) return v.asInt();
    try {
      return v.toInt();
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
};

}  // namespace volmerix::script::rt
