// The checks the walk makes of an expression before lowering it.

#include "script/CompilerImpl.h"
#include "script/FrontEnd.h"

namespace volmerix::script::compile {

void Compiler::checkAssignable(const TypeInfo* target, const Expr& value) {
  const SType source = typeOf(value);
  if (source == SType::Any) return;
  const bool targetArray = target && target->isArray;
  if (targetArray != (source == SType::Array) && (target != nullptr))
    ThrowAt(msg::IncompatibleTypes, StartPos(value));
}

// Неверное число индексов for a declared array: as many indices as dimensions,
// one more reading a character of a String element. A BasicScript dynamic
// array gets its dimensions from ReDim, so only the run time knows them.
void Compiler::checkIndexCount(const TypeInfo* t, std::size_t count, Pos pos) const {
  if (!t || !t->isArray) return;
  if (t->dynamic && ast_.dialect == Dialect::Basic) return;
  const int n = static_cast<int>(count);
  const bool nested = t->elem == ElemType::String;
  if (n < t->dims || (!nested && n > t->dims)) ThrowAt(msg::WrongIndexCount, pos);
}

// v := v + e (or v & e) where e cannot change v (no script routine or host calls), so
// that evaluating e first and appending gives the same result.
bool Compiler::isAppendOf(const Symbol& target, const Expr& value) {
  if (value.kind != ExprKind::Binary) return false;
  const auto& add = static_cast<const BinaryExpr&>(value);
  if ((add.op != BinaryOp::Add && add.op != BinaryOp::Concat) || add.left->kind != ExprKind::Name) return false;
  if (symbolOf(*add.left, static_cast<const NameExpr&>(*add.left).name) != &target) return false;
  return withoutSideEffects(*add.right);
}

bool Compiler::withoutSideEffects(const Expr& e) {
  NestingGuard guard(depth_, e.pos, MaxTreeDepth);
  switch (e.kind) {
    case ExprKind::Literal: return true;
    case ExprKind::Name: {
      const Symbol* s = symbolOf(e, static_cast<const NameExpr&>(e).name);
      return s && (s->kind == Symbol::Kind::Var || s->kind == Symbol::Kind::Const);
    }
    case ExprKind::Call: {
      const auto& c = static_cast<const CallExpr&>(e);
      const Symbol* s = symbolOf(c, c.name);
      if (!s || s->kind != Symbol::Kind::LibFunc) return false;
      for (const LibraryEntry& entry : *s->library)
        for (const ParamSig& p : entry.signature.params)
          if (p.byRef) return false;
      for (const auto& a : c.args)
        if (!withoutSideEffects(*a)) return false;
      return true;
    }
    case ExprKind::Unary: return withoutSideEffects(*static_cast<const UnaryExpr&>(e).operand);
    case ExprKind::Binary: {
      const auto& b = static_cast<const BinaryExpr&>(e);
      return withoutSideEffects(*b.left) && withoutSideEffects(*b.right);
    }
    case ExprKind::Index: {
      const auto& ix = static_cast<const IndexExpr&>(e);
      if (!withoutSideEffects(*ix.base)) return false;
      for (const auto& i : ix.indices)
        if (!withoutSideEffects(*i)) return false;
      return true;
    }
    default: return false;
  }
}

// A library function's result is converted to its declared type: when every
// form of the name in this dialect declares the same scalar type, a call has
// that type for sure.
SType Compiler::libraryResultType(const Symbol& s) const {
  SType type = SType::Any;
  bool first = true;
  for (const LibraryEntry& e : *s.library) {
    if (!(e.function->dialects & mask_) || e.function->member) continue;
    const TypeInfo& r = e.signature.result;
    const SType t = e.signature.isFunction && !r.isArray ? OfType(&r) : SType::Any;
    if (!first && t != type) return SType::Any;
    type = t;
    first = false;
  }
  return type;
}

const TypeInfo* Compiler::declaredType(const Expr& e) {
  if (e.kind != ExprKind::Name) return nullptr;
  const std::string folded = FoldCase(static_cast<const NameExpr&>(e).name);
  Symbol* s = lookupLocal(folded);
  if (!s) {
    auto it = script_.find(folded);
    if (it == script_.end()) return nullptr;
    s = &it->second;
  }
  if (s->kind != Symbol::Kind::Var || s->where == Where::Ref) return nullptr;
  return s->type;
}

// The static type of e, learned once a generation (a literal's is its
// value's kind). The first walk of a subtree is the one a fresh walk makes:
// its lookups, in its order.
SType Compiler::typeOf(const Expr& e) {
  if (e.kind == ExprKind::Literal) return OfKind(static_cast<const LiteralExpr&>(e).value.kind());
  ExprInfo& info = notes_.of(e);
  if (!info.typed) {
    NestingGuard guard(depth_, e.pos, MaxTreeDepth);
    info.type = typeOfParts(e, info);
    info.typed = true;
  }
  return info.type;
}

SType Compiler::typeOfParts(const Expr& e, ExprInfo& info) {
  switch (e.kind) {
    case ExprKind::Name: {
      // Only the script's own names, as they stand now: a constant not yet
      // resolved has no type, and nothing resolves here.
      const std::string folded = FoldCase(static_cast<const NameExpr&>(e).name);
      Symbol* s = lookupLocal(folded);
      if (!s) {
        auto it = script_.find(folded);
        if (it != script_.end()) s = &it->second;
      }
      if (!s) return SType::Any;
      if (!s->pending) {
        info.symbol = s;
        info.resolved = true;
      }
      if (s->kind == Symbol::Kind::Const && !s->pending) return OfKind(s->value.kind());
      if (s->kind == Symbol::Kind::Var && s->where != Where::Ref) return OfType(s->type);
      return SType::Any;
    }
    case ExprKind::Unary: {
      const auto& u = static_cast<const UnaryExpr&>(e);
      return UnaryType(u.op, typeOf(*u.operand));
    }
    case ExprKind::Binary: {
      const auto& b = static_cast<const BinaryExpr&>(e);
      if (!BinaryTypeReadsOperands(b.op)) return BinaryType(b.op, SType::Any, SType::Any);
      const SType l = typeOf(*b.left);
      return BinaryType(b.op, l, typeOf(*b.right));
    }
    case ExprKind::Call: {
      const auto& c = static_cast<const CallExpr&>(e);
      const Symbol* s = symbolOf(c, c.name);
      if (s && s->kind == Symbol::Kind::Routine) {
        const RoutineInfo& routine = *routines_[static_cast<std::size_t>(s->routine)];
        if (routine.headerDone && routine.isFunction) return OfType(routine.resultType);
      }
      if (s && s->kind == Symbol::Kind::LibFunc) return libraryResultType(*s);
      // B a(i, j): an element of a declared array, as a[i, j] is.
      if (s && s->kind == Symbol::Kind::Var && c.mayIndex && s->where != Where::Ref)
        return ElementType(s->type, c.args.size());
      return SType::Any;
    }
    case ExprKind::Index: {
      const auto& ix = static_cast<const IndexExpr&>(e);
      return ElementType(declaredType(*ix.base), ix.indices.size());
    }
    default: return SType::Any;
  }
}

// What name (the name of e) stands for, looked up once a generation.
Symbol* Compiler::symbolOf(const Expr& e, std::string_view name) {
  if (const ExprInfo& info = notes_.of(e); info.resolved) return info.symbol;
  Symbol* s = lookup(name);
  ExprInfo& info = notes_.of(e);  // the lookup may have resolved a constant: a new generation
  info.symbol = s;
  info.resolved = true;
  return s;
}

}  // namespace volmerix::script::compile
