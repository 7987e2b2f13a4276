#pragma once

#include "script/TypedNodes.h"

// Untyped arithmetic and comparisons (JScript's variables, Variant-typed
// variables of the other dialects): any operands. Numbers travel as Nums (in
// registers) and the number cases are computed inline; every other case goes
// through the language's operators, with the operands read exactly once and in
// the order the operators read them.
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

template <ast::BinaryOp Op>
inline constexpr bool IsRelation = Op == ast::BinaryOp::Eq || Op == ast::BinaryOp::Ne || Op == ast::BinaryOp::Lt ||
                                   Op == ast::BinaryOp::Le || Op == ast::BinaryOp::Gt || Op == ast::BinaryOp::Ge;

// Op on two numbers where the result is a number without an error: true with
// *r set, the same value and kind as the operator gives. False: the operator
// itself decides (an error, or a case left to it).
template <ast::BinaryOp Op>
[[gnu::always_inline]] inline bool NumberCase(Num p, Num q, Num* r) {
  using B = ast::BinaryOp;
  if constexpr (Op == B::Add || Op == B::Sub || Op == B::Mul) {
    if (p.isInt() && q.isInt()) {
      std::int64_t v;
      bool overflow;
      if constexpr (Op == B::Add) overflow = __builtin_add_overflow(p.i, q.i, &v);
      else if constexpr (Op == B::Sub) overflow = __builtin_sub_overflow(p.i, q.i, &v);
      else overflow = __builtin_mul_overflow(p.i, q.i, &v);
      if (!overflow) [[likely]] {
        *r = Num::Int(v);
        return true;
      }
      // 64-bit overflow gives the Real value, as the Variant operators do.
      const double s = static_cast<double>(p.i), t = static_cast<double>(q.i);
      *r = Num::Real(Op == B::Add ? s + t : Op == B::Sub ? s - t : s * t);
      return true;
    }
    const double s = p.real(), t = q.real();
    const double v = Op == B::Add ? s + t : Op == B::Sub ? s - t : s * t;
    if (!std::isfinite(v)) [[unlikely]] return false;
    *r = Num::Real(v);
    return true;
  } else if constexpr (Op == B::Divide) {
    const double t = q.real();
    if (t == 0) [[unlikely]] return false;
    const double v = p.real() / t;
    if (!std::isfinite(v)) [[unlikely]] return false;
    *r = Num::Real(v);
    return true;
  } else if constexpr (Op == B::Mod || Op == B::IntDiv) {
    if (!p.isInt() || !q.isInt()) return false;
    if (q.i == 0 || q.i == -1) [[unlikely]] return false;
    *r = Num::Int(Op == B::Mod ? ModOf(p.i, q.i) : DivOf(p.i, q.i));
    return true;
  } else {
    return false;
  }
}

// A comparison of two numbers, as the Variant comparison makes it.
template <ast::BinaryOp Op>
[[gnu::always_inline]] inline bool RelateNumbers(Num p, Num q) {
  if (p.isInt() && q.isInt()) return Relate<Op>(p.i, q.i);
  if (p.isReal() && q.isReal()) return Relate<Op>(p.r, q.r);
  const double s = p.real(), t = q.real();
  return Relate<Op>(s < t ? -1 : (s > t ? 1 : 0), 0);
}

// The storage of a leaf operand.
template <Shape S>
inline const Variant& VariantAt(Exec& x, const Operand& o) {
  if constexpr (S == Shape::Local) return x.frame[o.slot];
  else if constexpr (S == Shape::Global) return x.globals[o.slot];
  else return *o.constant;
}

// An operand as a Num: a leaf read in place (Other without a spill when it
// holds no number: the caller reads it again, nothing ran in between), a
// subtree through its evalNum (Other: its value in the spill).
template <Shape S>
[[gnu::always_inline]] inline Num OperandNum(Exec& x, const Operand& o) {
  if constexpr (S == Shape::Node) return o.node->evalNum(x);
  else return PeekNum(VariantAt<S>(x, o));
}

// An untyped operator (+ - * / div mod, comparisons) whose leaf operands are
// read in place. An operand evaluated after a variable operand could change
// that variable, so then the variable is read first.
template <ast::BinaryOp Op, Shape L, Shape R>
struct VariantNode final : TypedBinaryNode {
  // Calls apply with both operands as Variants, each read in place where that
  // is safe: a leaf, or a node that is a variable or constant itself.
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
  // The left operand gave no number (OperandNum<L>): the rest as Variants.
  template <typename F>
  [[gnu::noinline]] auto otherLeft(Exec& x, F apply) const {
    if constexpr (L != Shape::Node) {
      return both(x, apply);  // the leaf is read again: nothing ran since
    } else {
      const Variant p = TakeSpill(x);
      if constexpr (R != Shape::Node) {
        return apply(p, VariantAt<R>(x, b));
      } else {
        const Variant q = b.node->eval(x);
        return apply(p, q);
      }
    }
  }
  // The left operand gave the number p, the right one none.
  template <typename F>
  [[gnu::noinline]] auto otherRight(Exec& x, Num p, F apply) const {
    const Variant left = ValueOf(x, p);
    if constexpr (R != Shape::Node) return apply(left, VariantAt<R>(x, b));
    else {
      const Variant q = TakeSpill(x);
      return apply(left, q);
    }
  }
  [[gnu::noinline]] Num general(Exec& x, const Variant& p, const Variant& q) const {
    try {
      return NumOf(x, ApplyBinary<Op>(p, q));
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  [[gnu::noinline]] Num generalNum(Exec& x, Num p, Num q) const { return general(x, ValueOf(x, p), ValueOf(x, q)); }
  [[gnu::noinline]] double otherReal(Exec& x) const {
    const Variant v = TakeSpill(x);
    try {
      return v.toReal();
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  [[gnu::noinline]] std::int64_t otherInt(Exec& x, Num n) const {
    const Variant v = ValueOf(x, n);
    try {
      return v.toInt();
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  [[gnu::noinline]] bool relation(const Variant& p, const Variant& q) const {
    try {
      return ops::Relation(Op, p, q);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }

  Num evalNum(Exec& x) const override {
    if constexpr (IsRelation<Op>) {
      return NumOf(x, Variant(evalBool(x)));
    } else {
      const auto apply = [this, &x](const Variant& p, const Variant& q) { return general(x, p, q); };
      const Num p = OperandNum<L>(x, a);
      if (!p.isNumber()) [[unlikely]] return otherLeft(x, apply);
      if constexpr (R == Shape::Const && (Op == ast::BinaryOp::Mod || Op == ast::BinaryOp::IntDiv)) {
        // An Integer divisor from 2 to 2^32 - 1 (it has a magic number) and a dividend that fits.
        if (b.divisorMagic && p.isInt() && static_cast<std::uint64_t>(p.i) <= 0xFFFFFFFF) {
          const auto u = static_cast<std::uint64_t>(p.i);
          return Num::Int(Op == ast::BinaryOp::Mod ? FastMod(u, b.divisorMagic, static_cast<std::uint64_t>(b.intValue))
                                                   : FastDiv(u, b.divisorMagic));
        }
      }
      const Num q = OperandNum<R>(x, b);
      if (!q.isNumber()) [[unlikely]] return otherRight(x, p, apply);
      Num r;
      if (NumberCase<Op>(p, q, &r)) [[likely]] return r;
      return generalNum(x, p, q);
    }
  }
  bool evalBool(Exec& x) const override {
    if constexpr (IsRelation<Op>) {
      const auto apply = [this](const Variant& p, const Variant& q) { return relation(p, q); };
      const Num p = OperandNum<L>(x, a);
      if (!p.isNumber()) [[unlikely]] return otherLeft(x, apply);
      const Num q = OperandNum<R>(x, b);
      if (!q.isNumber()) [[unlikely]] return otherRight(x, p, apply);
      return RelateNumbers<Op>(p, q);
    } else {
      return Node::evalBool(x);
    }
  }
  Variant eval(Exec& x) const override {
    if constexpr (IsRelation<Op>) return Variant(evalBool(x));
    else return ValueOf(x, evalNum(x));
  }
  // As the defaults do (the value, then its conversion), without their call.
  double evalReal(Exec& x) const override {
    const Num n = evalNum(x);
    if (n.isReal()) return n.r;
    if (n.isInt()) return static_cast<double>(n.i);
    return otherReal(x);
  }
  std::int64_t evalInt(Exec& x) const override {
    const Num n = evalNum(x);
    if (n.isInt()) return n.i;
    return otherInt(x, n);
  }
};

// ---------------------------------------------------------------- statements

template <Where W>
inline Variant& VariableAt(Exec& x, int slot) {
  static_assert(W == Where::Local || W == Where::Global);
  if constexpr (W == Where::Local) return x.frame[slot];
  else return x.globals[slot];
}

// v = e for an untyped local or global v and an e of the number operators:
// a number stored without the general assignment.
template <Where W>
struct NumAssignNode final : Stmt {
  int slot = 0;
  NodePtr value;
  Flow exec(Exec& x) const override {
    const Num n = value->evalNum(x);
    Store(x, VariableAt<W>(x, slot), n);
    return Flow::Normal;
  }
};

// One node for an untyped local or global v and + - * / div mod:
// v = v op e (ValueFirst false: v read before e is evaluated, as the
// operator reads it) or v op= e (ValueFirst true: e first, then v, as the
// compound assignment does). Numbers are computed and stored in place; any
// other operand takes the general operator with the same result and error
// (at pos, the operator's or the statement's). append: v = v + e with an e
// free of side effects, whose general case appends a text in place.
template <Where W, ast::BinaryOp Op, bool ValueFirst>
struct VariantAccumulateNode final : Stmt {
  int slot = 0;
  NodePtr value;
  bool append = false;
  Flow exec(Exec& x) const override {
    if constexpr (ValueFirst) {
      const Num q = value->evalNum(x);
      Variant& v = VariableAt<W>(x, slot);
      const Num p = PeekNum(v);
      Num r;
      if (p.isNumber() && q.isNumber() && NumberCase<Op>(p, q, &r)) [[likely]] StoreNum(v, r);
      else compound(x, q);
    } else {
      const Num p = PeekNum(VariableAt<W>(x, slot));
      if (!p.isNumber()) [[unlikely]] return otherTarget(x);
      const Num q = value->evalNum(x);
      if (!q.isNumber()) [[unlikely]] return otherValue(x, p);
      Num r;
      if (NumberCase<Op>(p, q, &r)) [[likely]] StoreNum(VariableAt<W>(x, slot), r);
      else applyNum(x, p, q);
    }
    return Flow::Normal;
  }

private:
  [[gnu::noinline]] void apply(Exec& x, const Variant& p, const Variant& q) const {
    try {
      Variant r = ApplyBinary<Op>(p, q);
      VariableAt<W>(x, slot) = std::move(r);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  [[gnu::noinline]] void applyNum(Exec& x, Num p, Num q) const { apply(x, ValueOf(x, p), ValueOf(x, q)); }
  // v op= e, e evaluated to q, v or q no number.
  [[gnu::noinline]] void compound(Exec& x, Num q) const {
    const Variant held = ValueOf(x, q);
    Variant& v = VariableAt<W>(x, slot);
    try {
      Variant r = ops::Binary(Op, v, held);
      v = std::move(r);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  // v = v op e with a v that holds no number; nothing evaluated yet.
  [[gnu::noinline]] Flow otherTarget(Exec& x) const {
    if (append) {
      Variant p = value->eval(x);
      Variant& v = VariableAt<W>(x, slot);
      try {
        if (v.appendInPlace(p)) return Flow::Normal;
        Variant r = ops::Add(v, p);
        v = std::move(r);
      } catch (const ScriptError& e) {
        Rethrow(e, pos);
      }
      return Flow::Normal;
    }
    const Variant held = VariableAt<W>(x, slot);
    const Variant q = value->eval(x);
    apply(x, held, q);
    return Flow::Normal;
  }
  // v = v op e where v held the number p and e gave no number.
  [[gnu::noinline]] Flow otherValue(Exec& x, Num p) const {
    const Variant q = TakeSpill(x);
    apply(x, ValueOf(x, p), q);
    return Flow::Normal;
  }
};

// The node of v = e (NumAssignNode), of v = v op e (op arithmetic,
// valueFirst false) or v op= e (valueFirst true) for an untyped local or
// global v; null for any other variable or operator.
StmtPtr MakeNumAssign(Where where, int slot, NodePtr& value);
StmtPtr MakeVariantAccumulate(Where where, ast::BinaryOp op, bool valueFirst, int slot, NodePtr& value, bool append,
                              ast::Pos pos);

// v = v op (l inner r) for an untyped local or global v, op + or -, inner
// an arithmetic operator and l, r leaves (s = s + i * 0.5): one node. Numbers
// are computed in place; anything else takes the operators as the two nodes
// would (inner first, its errors at innerPos; then op at pos; a text appended
// in place). value keeps the inner operator's node.
struct VariantLeaf {
  Variant* Exec::*base = nullptr;  // &Exec::frame or &Exec::globals; null: the constant
  int slot = 0;
  Num constant = Num::Other();
  const Variant* constantValue = nullptr;  // owned by the inner operator's subtree
  const Variant& read(Exec& x) const { return base ? (x.*base)[slot] : *constantValue; }
};

struct VariantAccumulateLeavesBase : Stmt {
  Variant* Exec::*base = nullptr;  // of v
  int slot = 0;
  VariantLeaf left, right;
  ast::Pos innerPos;
  NodePtr value;
};

template <ast::BinaryOp Op, ast::BinaryOp Inner, bool LeftConst, bool RightConst>
struct VariantAccumulateLeavesNode final : VariantAccumulateLeavesBase {
  Flow exec(Exec& x) const override {
    Variant& v = (x.*base)[slot];
    const Num p = PeekNum(v);
    const Num l = LeftConst ? left.constant : PeekNum((x.*left.base)[left.slot]);
    const Num r = RightConst ? right.constant : PeekNum((x.*right.base)[right.slot]);
    Num q, s;
    if (p.isNumber() && l.isNumber() && r.isNumber() && NumberCase<Inner>(l, r, &q) && NumberCase<Op>(p, q, &s))
        [[likely]] {
      StoreNum(v, s);
      return Flow::Normal;
    }
    general(x);
    return Flow::Normal;
  }

private:
  // Nothing was evaluated yet: leaves only.
  [[gnu::noinline]] void general(Exec& x) const {
    Variant q;
    try {
      q = ApplyBinary<Inner>(left.read(x), right.read(x));
    } catch (const ScriptError& e) {
      Rethrow(e, innerPos);
    }
    Variant& v = (x.*base)[slot];
    try {
      if (Op == ast::BinaryOp::Add && v.appendInPlace(q)) return;
      Variant r = ApplyBinary<Op>(v, q);
      v = std::move(r);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
};

// The fused node when value is an untyped arithmetic operator of two leaves
// (one may be a number constant), op + or -; null (value untouched) otherwise.
StmtPtr MakeVariantAccumulateLeaves(Where where, ast::BinaryOp op, int slot, NodePtr& value, ast::Pos pos);

// if l relation r for an untyped local or global l and a local, global or
// number constant r (if (n < 2) ...): both read inside the statement while they
// hold numbers; anything else is the comparison's own node (condition), which
// reads them again, with its results and errors. Rest: "if (c) s; rest" (other
// is the rest, run unless the branch leaves); else other is the else branch
// (may be null, as then).
struct IfVariantCompareBase : Stmt {
  NodePtr condition;
  VariantLeaf left, right;
  StmtPtr thenBranch, other;
  bool rest = false;
};

template <ast::BinaryOp Op, bool RightConst, bool Rest>
struct IfVariantCompareNode final : IfVariantCompareBase {
  Flow exec(Exec& x) const override {
    const Num p = PeekNum((x.*left.base)[left.slot]);
    const Num q = RightConst ? right.constant : PeekNum((x.*right.base)[right.slot]);
    const bool holds = p.isNumber() && q.isNumber() ? RelateNumbers<Op>(p, q) : condition->evalBool(x);
    if constexpr (Rest) {
      if (holds) {
        const Flow f = thenBranch->exec(x);
        if (f != Flow::Normal) return f;
      }
      return other->exec(x);
    } else {
      if (holds) return thenBranch ? thenBranch->exec(x) : Flow::Normal;
      return other ? other->exec(x) : Flow::Normal;
    }
  }
};

// That statement for condition, or null (all untouched) when the condition is
// no untyped comparison of such leaves (or rest without both statements).
StmtPtr MakeIfVariantCompare(NodePtr& condition, StmtPtr& thenBranch, StmtPtr& other, bool rest, ast::Pos pos);

}  // namespace volmerix::script::rt
