/*
 * Declares the operator set and defines addition, subtraction and multiplication inline. Add, Sub
 * and Mul test the operand kinds, compute directly for Integer and Real pairs, and pass other
 * combinations to AddSlow, SubSlow or MulSlow. Those convert the operands and may call back into
 * the inline version once both are Integers. Integer overflow widens to Real, and Real arithmetic
 * is checked by Finite.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "script/Ast.h"
#include "script/Messages.h"
#include "script/Variant.h"

// The operators of the language on Variants (the semantics shared by every
// dialect). Fast paths for Integer and Real operands are inline; everything
// else goes through the out-of-line general case. Errors are ScriptErrors
// without position; the evaluator adds the operator's position.
namespace volmerix::script::ops {

// Kept out of line so that the throwing code is not expanded into each inline caller of Finite.
[[noreturn]] void ThrowFloatOverflow();

// Rejects NaN as well as both infinities, so a Real result that passes through here is an ordinary
// number.
inline double Finite(double x) {
  if (!std::isfinite(x)) ThrowFloatOverflow();
  return x;
}

// These expect to be entered from the inline versions, but they accept any operand kinds since
// they convert for themselves.
Variant AddSlow(const Variant& a, const Variant& b);
Variant SubSlow(const Variant& a, const Variant& b);
Variant MulSlow(const Variant& a, const Variant& b);

inline Variant Add(const Variant& a, const Variant& b) {
  if (a.kind() == Kind::Integer && b.kind() == Kind::Integer) {
    std::int64_t r;
    // The builtin returns true when the exact sum does not fit in 64 bits, so r is used only when
    // it is exact.
    if (!__builtin_add_overflow(a.asInt(), b.asInt(), &r)) return Variant(r);
    // Widens before adding: 9223372036854775807 plus 1 becomes the Real 9223372036854775808.
    // Finite is not needed, as two 64-bit integers cannot sum beyond the range of a double.
    return Variant(static_cast<double>(a.asInt()) + static_cast<double>(b.asInt()));
  }
  if (a.kind() == Kind::Real && b.kind() == Kind::Real) return Variant(Finite(a.asReal() + b.asReal()));
  if (a.kind() == Kind::Real && b.kind() == Kind::Integer)
    return Variant(Finite(a.asReal() + static_cast<double>(b.asInt())));
  if (a.kind() == Kind::Integer && b.kind() == Kind::Real)
    return Variant(Finite(static_cast<double>(a.asInt()) + b.asReal()));
  // Reached when at least one operand is neither Integer nor Real, such as a String to be joined.
  return AddSlow(a, b);
}

inline Variant Sub(const Variant& a, const Variant& b) {
  if (a.kind() == Kind::Integer && b.kind() == Kind::Integer) {
    std::int64_t r;
    if (!__builtin_sub_overflow(a.asInt(), b.asInt(), &r)) return Variant(r);
    // The lowest integer minus 1 lands here and comes back as a Real instead of wrapping round.
    return Variant(static_cast<double>(a.asInt()) - static_cast<double>(b.asInt()));
  }
  if (a.kind() == Kind::Real && b.kind() == Kind::Real) return Variant(Finite(a.asReal() - b.asReal()));
  if (a.kind() == Kind::Real && b.kind() == Kind::Integer)
    return Variant(Finite(a.asReal() - static_cast<double>(b.asInt())));
  if (a.kind() == Kind::Integer && b.kind() == Kind::Real)
    return Variant(Finite(static_cast<double>(a.asInt()) - b.asReal()));
  return SubSlow(a, b);
}

inline Variant Mul(const Variant& a, const Variant& b) {
  if (a.kind() == Kind::Integer && b.kind() == Kind::Integer) {
    std::int64_t r;
    if (!__builtin_mul_overflow(a.asInt(), b.asInt(), &r)) return Variant(r);
    // The product is at most 2^126 in magnitude, far inside double range, so this path cannot
    // fail.
    return Variant(static_cast<double>(a.asInt()) * static_cast<double>(b.asInt()));
  }
  if (a.kind() == Kind::Real && b.kind() == Kind::Real) return Variant(Finite(a.asReal() * b.asReal()));
  if (a.kind() == Kind::Real && b.kind() == Kind::Integer)
    return Variant(Finite(a.asReal() * static_cast<double>(b.asInt())));
  if (a.kind() == Kind::Integer && b.kind() == Kind::Real)
    return Variant(Finite(static_cast<double>(a.asInt()) * b.asReal()));
  return MulSlow(a, b);
}

Variant Divide(const Variant& a, const Variant& b);
Variant IntDiv(const Variant& a, const Variant& b);
Variant Mod(const Variant& a, const Variant& b);
Variant Power(const Variant& a, const Variant& b);
// Raw double form that holds the checks; the Variant overload converts with toReal and wraps its
// result, which is therefore a Real even for Integer operands.
double Power(double base, double exponent);
Variant Concat(const Variant& a, const Variant& b);
Variant BitAnd(const Variant& a, const Variant& b);
Variant BitOr(const Variant& a, const Variant& b);
Variant BitXor(const Variant& a, const Variant& b);
Variant Shl(const Variant& a, const Variant& b);
Variant Shr(const Variant& a, const Variant& b);
Variant Negate(const Variant& a);
Variant Plus(const Variant& a);
Variant NotL(const Variant& a);       // rule L not
Variant LogicalNot(const Variant& a); // !
Variant BitNot(const Variant& a);     // ~

// Ordering: -1, 0, 1 (§3.1 comparison rule); Arrays are Несовместимые типы.
int Compare(const Variant& a, const Variant& b);
bool Equal(const Variant& a, const Variant& b);
// Differs from Equal in refusing conversion between kinds, except that Integer and Real still
// compare by value. Both raise an error for Arrays.
bool StrictEqual(const Variant& a, const Variant& b);
// Handles the six ordinary comparisons and the two strict ones; any other operator yields false.
bool Relation(ast::BinaryOp op, const Variant& a, const Variant& b);

// Any binary operator except the short-circuit and rule-L ones (evaluated by
// their nodes); used by the folder and the general node.
Variant Binary(ast::BinaryOp op, const Variant& a, const Variant& b);
// Applies Negate, Plus, NotL, LogicalNot or BitNot according to op.
Variant Unary(ast::UnaryOp op, const Variant& a);

}  // namespace volmerix::script::ops
