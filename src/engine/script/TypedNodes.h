#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "script/Eval.h"
#include "script/Operators.h"

// Arithmetic and comparisons whose operands the compiler knows to be numbers
// (typed variables, number constants, typed results). A leaf operand (a local
// or global variable, a constant) is read inside the operator's node instead
// of through a call of its own: the node's template arguments say which shape
// each operand has, so the reads compile to a load and a tag test.
namespace volmerix::script::rt {

// The shape of one operand.
enum class Shape : std::uint8_t { Node, Local, Global, Const };

// The operands an operator's node takes: Integers for sure, numbers of which
// one is a Real, or any Variants.
enum class Arith : std::uint8_t { Integers, Reals, Variants };

struct Operand {
  const Node* node = nullptr;  // Node: the subtree (owned by the operator's left/right)
  const Variant* constant = nullptr;  // Const: the constant's value (owned by its node)
  int slot = 0;                // Local, Global
  std::int64_t intValue = 0;   // Const read as Integer
  // Const from 2 to 2^32 - 1: the multiplier that divides by it exactly for
  // dividends from 0 to 2^32 - 1 (D. Lemire's fastmod); 0: none.
  std::uint64_t divisorMagic = 0;
  double realValue = 0;        // Const read as Real
};

namespace detail {

template <Shape S>
const Variant& Slot(Exec& x, const Operand& o) {
  if constexpr (S == Shape::Local) return x.frame[o.slot];
  else return x.globals[o.slot];
}

// A typed number variable holds an Integer or a Real; anything else takes
// the general conversion (which reports its own error).
inline double SlowReal(const Variant& v) { return v.toReal(); }
inline std::int64_t SlowInt(const Variant& v) { return v.toInt(); }

}  // namespace detail

template <Shape S>
inline double ReadReal(Exec& x, const Operand& o) {
  if constexpr (S == Shape::Node) return o.node->evalReal(x);
  else if constexpr (S == Shape::Const) return o.realValue;
  else {
    const Variant& v = detail::Slot<S>(x, o);
    if (v.kind() == Kind::Real) [[likely]] return v.asReal();
    if (v.kind() == Kind::Integer) return static_cast<double>(v.asInt());
    return detail::SlowReal(v);
  }
}

template <Shape S>
inline std::int64_t ReadInt(Exec& x, const Operand& o) {
  if constexpr (S == Shape::Node) return o.node->evalInt(x);
  else if constexpr (S == Shape::Const) return o.intValue;
  else {
    const Variant& v = detail::Slot<S>(x, o);
    if (v.kind() == Kind::Integer) [[likely]] return v.asInt();
    return detail::SlowInt(v);
  }
}

// The common part: the two subtrees and how to read them.
struct TypedBinaryNode : Node {
  NodePtr left, right;
  Operand a, b;
  // What the node was made for, for the statements that take its work over
  // (a loop testing its counter).
  ast::BinaryOp op = ast::BinaryOp::Add;
  Shape leftShape = Shape::Node, rightShape = Shape::Node;
  Arith arith = Arith::Variants;
};

// p mod q and p div q for q other than 0 and -1; operands that fit 32 bits
// divide in the shorter, much faster instruction.
inline std::int64_t ModOf(std::int64_t p, std::int64_t q) {
  if (p == static_cast<std::int32_t>(p) && q == static_cast<std::int32_t>(q))
    return static_cast<std::int32_t>(p) % static_cast<std::int32_t>(q);
  return p % q;
}
inline std::int64_t DivOf(std::int64_t p, std::int64_t q) {
  if (p == static_cast<std::int32_t>(p) && q == static_cast<std::int32_t>(q))
    return static_cast<std::int32_t>(p) / static_cast<std::int32_t>(q);
  return p / q;
}

inline std::uint64_t DivisorMagic(std::int64_t q) {
  if (q < 2 || q > 0xFFFFFFFF) return 0;
  return UINT64_C(0xFFFFFFFFFFFFFFFF) / static_cast<std::uint64_t>(q) + 1;
}
inline std::int64_t FastMod(std::uint64_t p, std::uint64_t magic, std::uint64_t q) {
  const std::uint64_t low = magic * p;
  return static_cast<std::int64_t>((static_cast<unsigned __int128>(low) * q) >> 64);
}
inline std::int64_t FastDiv(std::uint64_t p, std::uint64_t magic) {
  return static_cast<std::int64_t>((static_cast<unsigned __int128>(magic) * p) >> 64);
}

template <ast::BinaryOp Op>
inline bool Relate(auto p, auto q) {
  if constexpr (Op == ast::BinaryOp::Eq) return p == q;
  else if constexpr (Op == ast::BinaryOp::Ne) return p != q;
  else if constexpr (Op == ast::BinaryOp::Lt) return p < q;
  else if constexpr (Op == ast::BinaryOp::Le) return p <= q;
  else if constexpr (Op == ast::BinaryOp::Gt) return p > q;
  else return p >= q;
}

// make.template operator()<Op>() for the comparison operator op, the node
// maker of that comparison; null for any other operator.
template <typename Make>
auto ForRelation(ast::BinaryOp op, Make&& make) -> decltype(make.template operator()<ast::BinaryOp::Eq>()) {
  using B = ast::BinaryOp;
  switch (op) {
    case B::Eq: return make.template operator()<B::Eq>();
    case B::Ne: return make.template operator()<B::Ne>();
    case B::Lt: return make.template operator()<B::Lt>();
    case B::Le: return make.template operator()<B::Le>();
    case B::Gt: return make.template operator()<B::Gt>();
    case B::Ge: return make.template operator()<B::Ge>();
    default: return nullptr;
  }
}

// p op q for + - * / on Reals, with the errors of the operator at pos.
template <ast::BinaryOp Op>
inline double RealArith(double p, double q, ast::Pos pos) {
  double r;
  if constexpr (Op == ast::BinaryOp::Add) r = p + q;
  else if constexpr (Op == ast::BinaryOp::Sub) r = p - q;
  else if constexpr (Op == ast::BinaryOp::Mul) r = p * q;
  else {
    if (q == 0) [[unlikely]] Throw(msg::DivisionByZero, pos);
    r = p / q;
  }
  if (!std::isfinite(r)) [[unlikely]] Throw(msg::FloatOverflow, pos);
  return r;
}

// + - * / where one operand is a Real (or the operator is /).
template <ast::BinaryOp Op, Shape L, Shape R>
struct RealNode final : TypedBinaryNode {
  double evalReal(Exec& x) const override {
    const double p = ReadReal<L>(x, a);
    const double q = ReadReal<R>(x, b);
    return RealArith<Op>(p, q, pos);
  }
  std::int64_t evalInt(Exec& x) const override {
    const double r = evalReal(x);
    try {
      return RealToInt(r);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  Variant eval(Exec& x) const override { return Variant(evalReal(x)); }
  Num evalNum(Exec& x) const override { return Num::Real(evalReal(x)); }
};

// + - * div mod on two Integers: 64-bit overflow of + - * gives the Real
// value (as the Variant operators do), div of the lowest Integer by -1 too.
template <ast::BinaryOp Op, Shape L, Shape R>
struct IntNode final : TypedBinaryNode {
  // False with *r set, or true: the exact result is the Real AsReal(p, q).
  bool apply(std::int64_t p, std::int64_t q, std::int64_t* r) const {
    if constexpr (Op == ast::BinaryOp::Add) return __builtin_add_overflow(p, q, r);
    else if constexpr (Op == ast::BinaryOp::Sub) return __builtin_sub_overflow(p, q, r);
    else if constexpr (Op == ast::BinaryOp::Mul) return __builtin_mul_overflow(p, q, r);
    else if constexpr (Op == ast::BinaryOp::Mod) {
      if constexpr (R == Shape::Const)
        if (b.divisorMagic && static_cast<std::uint64_t>(p) <= 0xFFFFFFFF) {
          *r = FastMod(static_cast<std::uint64_t>(p), b.divisorMagic, static_cast<std::uint64_t>(q));
          return false;
        }
      if (q == 0) [[unlikely]] Throw(msg::DivisionByZero, pos);
      *r = q == -1 ? 0 : ModOf(p, q);
      return false;
    } else {
      if constexpr (R == Shape::Const)
        if (b.divisorMagic && static_cast<std::uint64_t>(p) <= 0xFFFFFFFF) {
          *r = FastDiv(static_cast<std::uint64_t>(p), b.divisorMagic);
          return false;
        }
      if (q == 0) [[unlikely]] Throw(msg::DivisionByZero, pos);
      if (q == -1) [[unlikely]] {
        if (p == std::numeric_limits<std::int64_t>::min()) return true;
        *r = -p;
        return false;
      }
      *r = DivOf(p, q);
      return false;
    }
  }
  static double AsReal(std::int64_t p, std::int64_t q) {
    const double s = static_cast<double>(p), t = static_cast<double>(q);
    if constexpr (Op == ast::BinaryOp::Add) return s + t;
    else if constexpr (Op == ast::BinaryOp::Sub) return s - t;
    else if constexpr (Op == ast::BinaryOp::Mul) return s * t;
    else return -s;  // div: the lowest Integer by -1
  }
  std::int64_t evalInt(Exec& x) const override {
    const std::int64_t p = ReadInt<L>(x, a), q = ReadInt<R>(x, b);
    std::int64_t r;
    if (!apply(p, q, &r)) [[likely]] return r;
    try {
      return RealToInt(AsReal(p, q));
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  double evalReal(Exec& x) const override {
    const std::int64_t p = ReadInt<L>(x, a), q = ReadInt<R>(x, b);
    std::int64_t r;
    if (!apply(p, q, &r)) [[likely]] return static_cast<double>(r);
    return AsReal(p, q);
  }
  Variant eval(Exec& x) const override {
    const std::int64_t p = ReadInt<L>(x, a), q = ReadInt<R>(x, b);
    std::int64_t r;
    if (!apply(p, q, &r)) [[likely]] return Variant(r);
    return Variant(AsReal(p, q));
  }
  Num evalNum(Exec& x) const override {
    const std::int64_t p = ReadInt<L>(x, a), q = ReadInt<R>(x, b);
    std::int64_t r;
    if (!apply(p, q, &r)) [[likely]] return Num::Int(r);
    return Num::Real(AsReal(p, q));
  }
};

// mod and div of an Integer operator's result and an Integer constant other
// than 0 and -1 ((i + 13) mod 20, where i + 13 may overflow into a Real):
// the operator's Integer taken unboxed; a Real takes the untyped operator
// with its results and errors.
template <ast::BinaryOp Op>
struct IntOfNumNode final : Node {
  NodePtr left, right;  // left: an Integer + - * (an IntNode); right: the constant's node
  std::int64_t divisor = 2;
  std::uint64_t divisorMagic = 0;  // DivisorMagic(divisor)
  const Variant* constant = nullptr;
  std::int64_t ofInt(std::int64_t p) const {
    if (divisorMagic && static_cast<std::uint64_t>(p) <= 0xFFFFFFFF) {
      if constexpr (Op == ast::BinaryOp::Mod)
        return FastMod(static_cast<std::uint64_t>(p), divisorMagic, static_cast<std::uint64_t>(divisor));
      else return FastDiv(static_cast<std::uint64_t>(p), divisorMagic);
    }
    if constexpr (Op == ast::BinaryOp::Mod) return ModOf(p, divisor);
    else return DivOf(p, divisor);
  }
  // The untyped operator on the inner one's value other than an Integer.
  [[gnu::noinline]] Variant general(Exec& x, Num p) const {
    const Variant value = p.isNumber() ? Variant(p.real()) : TakeSpill(x);
    try {
      return ops::Binary(Op, value, *constant);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  Variant eval(Exec& x) const override {
    const Num p = left->evalNum(x);
    if (p.isInt()) [[likely]] return Variant(ofInt(p.i));
    return general(x, p);
  }
  Num evalNum(Exec& x) const override {
    const Num p = left->evalNum(x);
    if (p.isInt()) [[likely]] return Num::Int(ofInt(p.i));
    return NumOf(x, general(x, p));
  }
  std::int64_t evalInt(Exec& x) const override {
    const Num p = left->evalNum(x);
    if (p.isInt()) [[likely]] return ofInt(p.i);
    const Variant v = general(x, p);
    if (v.kind() == Kind::Integer) return v.asInt();
    try {
      return v.toInt();
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  double evalReal(Exec& x) const override {
    const Num p = left->evalNum(x);
    if (p.isInt()) [[likely]] return static_cast<double>(ofInt(p.i));
    const Variant v = general(x, p);
    if (v.kind() == Kind::Real) return v.asReal();
    if (v.kind() == Kind::Integer) return static_cast<double>(v.asInt());
    try {
      return v.toReal();
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
};

// That node for l op r (op mod or div), taking both over; null (l and r
// untouched) when l is no Integer + - * or r no such constant.
NodePtr MakeIntOfNum(ast::BinaryOp op, NodePtr& l, NodePtr& r, ast::Pos pos);

// and / or of two Booleans for sure (Pascal's and, B's And of comparisons,
// or of such and / or nodes themselves):
// rule L's result without the left operand's Variant; an error of the right
// operand without a position gets the operator's, as rule L gives it.
struct BoolLogicBase : Node {
  NodePtr left, right;
};

template <bool IsAnd>
struct BoolLogicNode final : BoolLogicBase {
  bool evalBool(Exec& x) const override {
    const bool l = left->evalBool(x);
    if (IsAnd ? !l : l) return l;
    try {
      return right->evalBool(x);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  Variant eval(Exec& x) const override { return Variant(evalBool(x)); }
};

// v := v op e for a local or global variable of type Real (+ - * /) or
// Integer (+ - *) and a number e: one node instead of an assignment and an
// operator, with the operator's results and errors (at opPos), v read before
// e is evaluated as the operator reads it.
struct AccumulateBase : Stmt {
  int slot = 0;
  NodePtr value;  // e
  ast::Pos opPos;
};

template <Where W, ast::BinaryOp Op, bool IsReal>
struct AccumulateNode final : AccumulateBase {
  Flow exec(Exec& x) const override {
    Variant& v = W == Where::Local ? x.frame[slot] : x.globals[slot];
    if constexpr (IsReal) {
      const double p = v.kind() == Kind::Real ? v.asReal() : v.toReal();
      const double q = value->evalReal(x);
      v = Variant(RealArith<Op>(p, q, opPos));
    } else {
      const std::int64_t p = v.kind() == Kind::Integer ? v.asInt() : v.toInt();
      const std::int64_t q = value->evalInt(x);
      std::int64_t r;
      bool overflow;
      if constexpr (Op == ast::BinaryOp::Add) overflow = __builtin_add_overflow(p, q, &r);
      else if constexpr (Op == ast::BinaryOp::Sub) overflow = __builtin_sub_overflow(p, q, &r);
      else overflow = __builtin_mul_overflow(p, q, &r);
      if (overflow) [[unlikely]] {
        const double s = static_cast<double>(p), t = static_cast<double>(q);
        const double real = Op == ast::BinaryOp::Add ? s + t : Op == ast::BinaryOp::Sub ? s - t : s * t;
        try {
          r = RealToInt(real);
        } catch (const ScriptError& e) {
          Rethrow(e, opPos);
        }
      }
      v.setInt(r);
    }
    return Flow::Normal;
  }
};

// An operand of a fused statement read in place: a local or global variable
// (base says which) or a number constant.
struct Leaf {
  Variant* Exec::*base = nullptr;  // &Exec::frame or &Exec::globals; null: the constant
  int slot = 0;
  double realValue = 0;
  std::int64_t intValue = 0;  // of an Integer constant
};

enum class LeafKind : std::uint8_t { Var, Const };

template <LeafKind K>
[[gnu::always_inline]] inline double LeafReal(Exec& x, const Leaf& o) {
  if constexpr (K == LeafKind::Const) return o.realValue;
  else {
    const Variant& v = (x.*o.base)[o.slot];
    if (v.kind() == Kind::Real) [[likely]] return v.asReal();
    if (v.kind() == Kind::Integer) return static_cast<double>(v.asInt());
    return detail::SlowReal(v);
  }
}

template <LeafKind K>
[[gnu::always_inline]] inline std::int64_t LeafInt(Exec& x, const Leaf& o) {
  if constexpr (K == LeafKind::Const) return o.intValue;
  else {
    const Variant& v = (x.*o.base)[o.slot];
    if (v.kind() == Kind::Integer) [[likely]] return v.asInt();
    return detail::SlowInt(v);
  }
}

// v := v + l op r or v := v - l op r for a Real v and a Real operator op of
// two leaves (s := s + i * 0.5): the operator read inside the statement, with
// its own results and errors (at innerPos), and v read first as the
// accumulation reads it.
struct AccumulateLeavesBase : AccumulateBase {
  Variant* Exec::*base = nullptr;  // of v
  Leaf left, right;
  ast::Pos innerPos;
};

template <ast::BinaryOp Op, ast::BinaryOp Inner, LeafKind L, LeafKind R>
struct AccumulateLeavesNode final : AccumulateLeavesBase {
  Flow exec(Exec& x) const override {
    Variant& v = (x.*base)[slot];
    const double p = v.kind() == Kind::Real ? v.asReal() : v.toReal();
    const double l = LeafReal<L>(x, left);
    const double r = LeafReal<R>(x, right);
    const double q = RealArith<Inner>(l, r, innerPos);
    v = Variant(RealArith<Op>(p, q, opPos));
    return Flow::Normal;
  }
};

// v := e for a local or global variable of type Real, Integer or Boolean and
// an e of that kind: e evaluated unboxed, stored without a kind test.
template <Where W, ElemType E>
struct TypedAssignNode final : Stmt {
  int slot = 0;
  NodePtr value;
  Flow exec(Exec& x) const override {
    Variant& v = W == Where::Local ? x.frame[slot] : x.globals[slot];
    if constexpr (E == ElemType::Real) v = Variant(value->evalReal(x));
    else if constexpr (E == ElemType::Integer) v.setInt(value->evalInt(x));
    else v = Variant(value->evalBool(x));
    return Flow::Normal;
  }
};

// An Integer function's own name as the target (B Fib = e, Pascal Fib := e),
// stored as the general assignment stores it: a value
// other than an Integer (an Integer operator's overflow into a Real) takes
// the conversion, its error at the statement. Op + - * of two subtrees: that
// operator of the value done here on its operands' Integers; Eq: any value.
struct IntResultAssignBase : Stmt {
  int slot = 0;
  const TypeInfo* type = nullptr;  // the result type
  NodePtr value;
  void store(Exec& x, Variant v) const {
    if (v.kind() == Kind::Integer) [[likely]] {
      x.frame[slot].setInt(v.asInt());
      return;
    }
    try {
      Variant converted = ConvertForStore(*type, std::move(v));
      x.frame[slot] = std::move(converted);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
};

template <ast::BinaryOp Op>
struct IntResultAssignNode final : IntResultAssignBase {
  Flow exec(Exec& x) const override {
    if constexpr (Op == ast::BinaryOp::Eq) {
      if (value->simple) {
        const Variant* v = value->peek(x);
        if (v->kind() == Kind::Integer) {
          x.frame[slot].setInt(v->asInt());
          return Flow::Normal;
        }
      }
      store(x, value->eval(x));
    } else {
      const auto& n = static_cast<const TypedBinaryNode&>(*value);
      const std::int64_t p = n.left->evalInt(x);
      const std::int64_t q = n.right->evalInt(x);
      std::int64_t r;
      bool overflow;
      if constexpr (Op == ast::BinaryOp::Add) overflow = __builtin_add_overflow(p, q, &r);
      else if constexpr (Op == ast::BinaryOp::Sub) overflow = __builtin_sub_overflow(p, q, &r);
      else overflow = __builtin_mul_overflow(p, q, &r);
      if (!overflow) [[likely]] {
        x.frame[slot].setInt(r);
        return Flow::Normal;
      }
      const double s = static_cast<double>(p), t = static_cast<double>(q);
      store(x, Variant(Op == ast::BinaryOp::Add ? s + t : Op == ast::BinaryOp::Sub ? s - t : s * t));
    }
    return Flow::Normal;
  }
};

// That assignment into the frame slot of an Integer result type.
StmtPtr MakeIntResultAssign(const TypeInfo* resultType, int slot, NodePtr& value);

// if l relation r for an Integer local or global l and an Integer local,
// global or constant r (if n < 2 then ...): the comparison read inside the
// statement. Rest: "if (c) s; rest" (other is the rest, run unless the
// branch leaves); else other is the else branch (may be null, as then).
struct IfIntCompareBase : Stmt {
  NodePtr condition;  // the comparison's node, owning what it reads
  Leaf left, right;
  StmtPtr thenBranch, other;
  bool rest = false;
};

template <ast::BinaryOp Op, LeafKind R, bool Rest>
struct IfIntCompareNode final : IfIntCompareBase {
  Flow exec(Exec& x) const override {
    const std::int64_t p = LeafInt<LeafKind::Var>(x, left);
    const std::int64_t q = LeafInt<R>(x, right);
    if constexpr (Rest) {
      if (Relate<Op>(p, q)) {
        const Flow f = thenBranch->exec(x);
        if (f != Flow::Normal) return f;
      }
      return other->exec(x);
    } else {
      if (Relate<Op>(p, q)) return thenBranch ? thenBranch->exec(x) : Flow::Normal;
      return other ? other->exec(x) : Flow::Normal;
    }
  }
};

// That statement for condition, or null (all untouched) when the condition
// is no such comparison. Rest: thenBranch and the rest, both present.
StmtPtr MakeIfIntCompare(NodePtr& condition, StmtPtr& thenBranch, StmtPtr& other, bool rest, ast::Pos pos);

// The typed assignment for those variables, or null for any other.
StmtPtr MakeTypedAssign(Where where, ElemType elem, int slot, NodePtr& value, ast::Pos pos);

// The accumulation node for v := v op e, or null when op has none.
StmtPtr MakeAccumulate(Where where, ast::BinaryOp op, bool isReal, int slot, NodePtr value, ast::Pos opPos);

// A comparison of two Integers.
template <ast::BinaryOp Op, Shape L, Shape R>
struct IntCompareNode final : TypedBinaryNode {
  bool evalBool(Exec& x) const override {
    const std::int64_t p = ReadInt<L>(x, a);
    return Relate<Op>(p, ReadInt<R>(x, b));
  }
  Variant eval(Exec& x) const override { return Variant(evalBool(x)); }
};

// A comparison of two numbers of which one is a Real: both as Reals, as the
// Variant comparison does.
template <ast::BinaryOp Op, Shape L, Shape R>
struct RealCompareNode final : TypedBinaryNode {
  bool evalBool(Exec& x) const override {
    const double p = ReadReal<L>(x, a);
    return Relate<Op>(p, ReadReal<R>(x, b));
  }
  Variant eval(Exec& x) const override { return Variant(evalBool(x)); }
};

}  // namespace volmerix::script::rt
