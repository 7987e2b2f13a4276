/*
 * Turns the Pascal text of a declaration into a Signature and indexes the library table by folded
 * name. ParseSignature takes the syntax tree of pascal::ParseDeclaration and reduces each
 * parameter to a type, flags and a default that is already converted. Libraries sends each table
 * entry through the same path on its first call, with library constants as the names a default may
 * use, and every later call shares that one index.
 */
#include "script/Signature.h"

#include "script/FrontEnd.h"
#include "script/Operators.h"
#include "script/PascalParser.h"

namespace volmerix::script {

namespace {

rt::TypeInfo ParamType(const ast::TypeRef* type) {
  rt::TypeInfo t;
  if (!type) return t;
  switch (type->form) {
    case ast::TypeRef::Form::Scalar: t.elem = type->scalar; break;
    // A declaration may not use a named type. The case needs no break because ThrowAt leaves by
    // exception.
    case ast::TypeRef::Form::Named: ThrowAt(msg::UnknownType(type->name), type->pos);
    case ast::TypeRef::Form::Array: break;  // open arrays and `array of const` take any value
  }
  return t;
}

// Folds a literal, a sign before a numeric literal, True, False or a constant known to lookup. So
// -5 folds through ops::Negate, while 2 + 3 or a signed constant name gives nullopt, which
// ParseSignature reports as an error.
std::optional<Variant> FoldDefault(const ast::Expr& e, const ConstantLookup& lookup) {
  switch (e.kind) {
    case ast::ExprKind::Literal: return static_cast<const ast::LiteralExpr&>(e).value;
    case ast::ExprKind::Unary: {
      const auto& u = static_cast<const ast::UnaryExpr&>(e);
      if (u.op != ast::UnaryOp::Negate && u.op != ast::UnaryOp::Plus) return std::nullopt;
      if (u.operand->kind != ast::ExprKind::Literal) return std::nullopt;
      const Variant& v = static_cast<const ast::LiteralExpr&>(*u.operand).value;
      if (!v.isNumber()) return std::nullopt;
      return u.op == ast::UnaryOp::Plus ? v : ops::Negate(v);
    }
    case ast::ExprKind::Name: {
      const std::string& name = static_cast<const ast::NameExpr&>(e).name;
      if (SameName(name, "True")) return Variant(true);
      if (SameName(name, "False")) return Variant(false);
      // An empty std::function would throw when called, hence the test.
      if (lookup) return lookup(name);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

}  // namespace

// ParseSignature lets no parameter without a default follow one with a default, so this count is
// also the index of the first optional parameter.
int Signature::required() const {
  int n = 0;
  for (const ParamSig& p : params)
    if (!p.hasDefault) ++n;
  return n;
}

Signature ParseSignature(std::string_view text, const ConstantLookup& lookup) {
  const auto routine = pascal::ParseDeclaration(text);
  Signature sig;
  sig.name = routine->name;
  sig.isFunction = routine->isFunction;
  if (routine->isFunction) sig.result = ParamType(routine->resultType.get());
  bool sawDefault = false;
  for (const ast::Param& p : routine->params) {
    ParamSig ps;
    ps.name = p.name;
    ps.type = ParamType(p.type.get());
    ps.byRef = p.byRef;
    ps.isConst = p.isConst;
    if (p.defaultValue) {
      auto v = FoldDefault(*p.defaultValue, lookup);
      if (!v || p.byRef) ThrowAt(msg::ExpectedConstant, p.defaultValue->pos);
      try {
        ps.defaultValue = rt::ConvertForStore(ps.type, *v);
      } catch (const ScriptError& e) {
        // The conversion knows nothing of the declaration text, so its message is thrown again at
        // the default's own position.
        ThrowAt(e.what(), p.defaultValue->pos);
      }
      ps.hasDefault = true;
      sawDefault = true;
    } else if (sawDefault) {
      // In (A: integer = 1; B: integer) the error falls on B.
      ThrowAt(msg::WrongArgumentCount, p.pos);
    }
    sig.params.push_back(std::move(ps));
  }
  return sig;
}

const LibraryIndex& Libraries() {
  static const LibraryIndex index = [] {
    LibraryIndex idx;
    const LibraryTable& table = Library();
    // Constants go in before any function is parsed, since defaults are looked up here. With a
    // repeated name emplace keeps the first.
    for (const LibraryConstant& c : table.constants) idx.constants.emplace(FoldCase(c.name), &c);
    auto lookup = [&](std::string_view name) -> std::optional<Variant> {
      auto it = idx.constants.find(FoldCase(name));
      if (it == idx.constants.end()) return std::nullopt;
      return it->second->value;
    };
    for (const LibraryFunction& f : table.functions) {
      const std::string_view text = f.parseAs.empty() ? f.declaration : f.parseAs;
      LibraryEntry entry;
      entry.function = &f;
      try {
        entry.signature = ParseSignature(text, lookup);
      } catch (const ScriptError&) {
        continue;  // a malformed table entry is left out rather than taking the engine down
      }
      // Functions that share a name are kept side by side in table order.
      idx.functions[FoldCase(entry.signature.name)].push_back(std::move(entry));
    }
    return idx;
  }();
  return index;
}

}  // namespace volmerix::script
