/*
 * Carries out the script language's operators on Variants once the inline fast paths do not apply.
 * Binary and Unary dispatch an operator code to one function each, with comparisons going through
 * Relation to Equal, StrictEqual and Compare. Operands are first converted to the number, integer,
 * text or boolean form the operator needs, then combined. Integer results that do not fit 64 bits
 * become Real, while zero divisors and non-finite Real results are raised as ScriptError through
 * Fail.
 */
#include "script/Operators.h"

#include <limits>

namespace volmerix::script::ops {

namespace {

using ast::BinaryOp;

[[noreturn]] void Fail(std::string_view message) { throw ScriptError(std::string(message)); }

bool BothInt(const Variant& a, const Variant& b) { return a.kind() == Kind::Integer && b.kind() == Kind::Integer; }

// Expects an Integer or Real, so callers pass values that have already been through toNumber.
double AsDouble(const Variant& n) { return n.kind() == Kind::Integer ? static_cast<double>(n.asInt()) : n.asReal(); }

bool EmptyOrNull(const Variant& v) { return v.kind() == Kind::Empty || v.kind() == Kind::Null; }

int CompareNumbers(const Variant& x, const Variant& y) {
  if (BothInt(x, y)) return x.asInt() < y.asInt() ? -1 : (x.asInt() > y.asInt() ? 1 : 0);
  const double a = x.kind() == Kind::Integer ? static_cast<double>(x.asInt()) : x.asReal();
  const double b = y.kind() == Kind::Integer ? static_cast<double>(y.asInt()) : y.asReal();
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void ThrowFloatOverflow() { Fail(msg::FloatOverflow); }

Variant AddSlow(const Variant& a, const Variant& b) {
  // A single String operand is enough to make addition a join, so this test must come before
  // toNumber.
  if (a.kind() == Kind::String || b.kind() == Kind::String) {
    if (a.kind() == Kind::String && b.kind() == Kind::String) return Variant::concat(a, b);
    return Variant(a.toText() + b.toText());
  }
  const Variant x = a.toNumber(), y = b.toNumber();
  // Going back to Add reuses its overflow handling and cannot loop, because Add settles two
  // Integers without calling AddSlow.
  if (BothInt(x, y)) return Add(x, y);
  return Variant(Finite(AsDouble(x) + AsDouble(y)));
}

// Has no text case: a String operand is converted by toNumber like any other kind.
Variant SubSlow(const Variant& a, const Variant& b) {
  const Variant x = a.toNumber(), y = b.toNumber();
  if (BothInt(x, y)) return Sub(x, y);
  return Variant(Finite(AsDouble(x) - AsDouble(y)));
}

Variant MulSlow(const Variant& a, const Variant& b) {
  const Variant x = a.toNumber(), y = b.toNumber();
  if (BothInt(x, y)) return Mul(x, y);
  return Variant(Finite(AsDouble(x) * AsDouble(y)));
}

Variant Divide(const Variant& a, const Variant& b) {
  // Both sides become doubles even when they are Integers, so 7 divided by 2 gives 3.5 and 6
  // divided by 2 gives a Real 3.
  const double x = a.toReal(), y = b.toReal();
  if (y == 0) Fail(msg::DivisionByZero);
  return Variant(Finite(x / y));
}

Variant IntDiv(const Variant& a, const Variant& b) {
  const std::int64_t x = a.toInt(), y = b.toInt();
  if (y == 0) Fail(msg::DivisionByZero);
  // The lowest 64-bit integer divided by -1 is 2^63, one above the largest Integer, and the C++
  // division would be undefined. Converting to double before negating yields the Real
  // 9223372036854775808.
  if (x == std::numeric_limits<std::int64_t>::min() && y == -1) return Variant(-static_cast<double>(x));
  // Truncates toward zero, so -7 and 2 give -3; Mod matches this with a remainder of -1.
  return Variant(x / y);
}

Variant Mod(const Variant& a, const Variant& b) {
  const std::int64_t x = a.toInt(), y = b.toInt();
  if (y == 0) Fail(msg::DivisionByZero);
  // Every integer leaves remainder 0 with -1, and answering early avoids the undefined
  // lowest-integer % -1.
  if (y == -1) return Variant(std::int64_t{0});
  return Variant(x % y);
}

double Power(double base, double exponent) {
  // Tested before the zero base, so 0 to the power 0 is 1.
  if (exponent == 0) return 1.0;
  if (base == 0 && exponent < 0) Fail(msg::DivisionByZero);
  // A negative base with a fractional exponent has no real result and pow would return NaN.
  // Checking here reports a bad argument instead of the overflow error Finite would raise; -2 to
  // the power 3 passes and gives -8.
  if (base < 0 && exponent != std::trunc(exponent)) Fail(msg::BadArgument("Power"));
  return Finite(std::pow(base, exponent));
}

Variant Power(const Variant& a, const Variant& b) { return Variant(Power(a.toReal(), b.toReal())); }

// Joins text whatever the operand kinds, whereas Add joins only when a String is present.
Variant Concat(const Variant& a, const Variant& b) { return Variant(a.toText() + b.toText()); }

Variant BitAnd(const Variant& a, const Variant& b) { return Variant(a.toInt() & b.toInt()); }
Variant BitOr(const Variant& a, const Variant& b) { return Variant(a.toInt() | b.toInt()); }
Variant BitXor(const Variant& a, const Variant& b) { return Variant(a.toInt() ^ b.toInt()); }

Variant Shl(const Variant& a, const Variant& b) {
  // Shifting as unsigned keeps the bit pattern well defined for negative values and for bits
  // pushed out at the top.
  const auto x = static_cast<std::uint64_t>(a.toInt());
  // The mask keeps the count within 0 to 63, as C++ requires: a count of 64 shifts by 0 and -1
  // shifts by 63.
  return Variant(static_cast<std::int64_t>(x << (b.toInt() & 63)));
}

// Shifts the signed value, so the sign is kept: -8 shifted by 1 gives -4.
Variant Shr(const Variant& a, const Variant& b) { return Variant(a.toInt() >> (b.toInt() & 63)); }

Variant Negate(const Variant& a) {
  const Variant n = a.toNumber();
  if (n.kind() == Kind::Real) return Variant(-n.asReal());
  // The lowest integer has no positive Integer counterpart, so its negation is returned as a Real.
  if (n.asInt() == std::numeric_limits<std::int64_t>::min()) return Variant(-static_cast<double>(n.asInt()));
  return Variant(-n.asInt());
}

Variant Plus(const Variant& a) { return a.toNumber(); }

// Bitwise for an Integer, so 5 gives -6, and logical with a Boolean result for every other kind.
Variant NotL(const Variant& a) {
  if (a.kind() == Kind::Integer) return Variant(~a.asInt());
  return Variant(!a.toBool());
}

Variant LogicalNot(const Variant& a) { return Variant(!a.toBool()); }
Variant BitNot(const Variant& a) { return Variant(~a.toInt()); }

int Compare(const Variant& a, const Variant& b) {
  if (a.kind() == Kind::Array || b.kind() == Kind::Array) Fail(msg::IncompatibleTypes);
  const bool sa = a.kind() == Kind::String, sb = b.kind() == Kind::String;
  // Against a String, Empty and Null count as zero-length text, so they sort before any non-empty
  // String and equal an empty one.
  if ((sa && sb) || (sa && EmptyOrNull(b)) || (sb && EmptyOrNull(a))) {
    const std::string_view x = sa ? a.str() : std::string_view(), y = sb ? b.str() : std::string_view();
    const int c = x.compare(y);  // UTF-8 byte order is code point order
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // A String facing a Boolean is compared as a truth value, with false ordered before true.
  if ((sa && b.kind() == Kind::Boolean) || (sb && a.kind() == Kind::Boolean)) {
    const bool x = a.toBool(), y = b.toBool();
    return x == y ? 0 : (x ? 1 : -1);
  }
  // Remaining pairs, including a String against a number, are compared numerically.
  return CompareNumbers(a.toNumber(), b.toNumber());
}

bool Equal(const Variant& a, const Variant& b) {
  if (BothInt(a, b)) return a.asInt() == b.asInt();
  return Compare(a, b) == 0;
}

bool StrictEqual(const Variant& a, const Variant& b) {
  if (a.kind() == Kind::Array || b.kind() == Kind::Array) Fail(msg::IncompatibleTypes);
  // Integer and Real count as one numeric type here, so 1 and 1.0 are strictly equal. Other kinds
  // must match before Compare may convert anything, so a String never strictly equals a number.
  if (a.isNumber() && b.isNumber()) return Compare(a, b) == 0;
  if (a.kind() != b.kind()) return false;
  return Compare(a, b) == 0;
}

bool Relation(BinaryOp op, const Variant& a, const Variant& b) {
  switch (op) {
    case BinaryOp::Eq: return Equal(a, b);
    case BinaryOp::Ne: return !Equal(a, b);
    case BinaryOp::Lt: return Compare(a, b) < 0;
    case BinaryOp::Le: return Compare(a, b) <= 0;
    case BinaryOp::Gt: return Compare(a, b) > 0;
    case BinaryOp::Ge: return Compare(a, b) >= 0;
    case BinaryOp::StrictEq: return StrictEqual(a, b);
    case BinaryOp::StrictNe: return !StrictEqual(a, b);
    default: break;
  }
  // Reached only for an operator that is not a comparison; Binary forwards just the eight
  // comparison codes.
  return false;
}

Variant Binary(BinaryOp op, const Variant& a, const Variant& b) {
  switch (op) {
    case BinaryOp::Add: return Add(a, b);
    case BinaryOp::Sub: return Sub(a, b);
    case BinaryOp::Mul: return Mul(a, b);
    case BinaryOp::Divide: return Divide(a, b);
    case BinaryOp::IntDiv: return IntDiv(a, b);
    case BinaryOp::Mod: return Mod(a, b);
    case BinaryOp::Power: return Power(a, b);
    case BinaryOp::Concat: return Concat(a, b);
    case BinaryOp::Eq: case BinaryOp::Ne: case BinaryOp::Lt: case BinaryOp::Le: case BinaryOp::Gt:
    case BinaryOp::Ge: case BinaryOp::StrictEq: case BinaryOp::StrictNe: return Variant(Relation(op, a, b));
    // And, Or and Xor work on bits when both operands are Integers, so 6 and 3 give 2; otherwise
    // they combine truth values into a Boolean.
    case BinaryOp::And:
      if (BothInt(a, b)) return Variant(a.asInt() & b.asInt());
      return Variant(a.toBool() && b.toBool());
    case BinaryOp::Or:
      if (BothInt(a, b)) return Variant(a.asInt() | b.asInt());
      return Variant(a.toBool() || b.toBool());
    case BinaryOp::Xor:
      if (BothInt(a, b)) return Variant(a.asInt() ^ b.asInt());
      return Variant(a.toBool() != b.toBool());
    case BinaryOp::BitAnd: return BitAnd(a, b);
    case BinaryOp::BitOr: return BitOr(a, b);
    case BinaryOp::BitXor: return BitXor(a, b);
    case BinaryOp::Shl: return Shl(a, b);
    case BinaryOp::Shr: return Shr(a, b);
    // Both operands arrive already evaluated, so short-circuiting here skips only the toBool
    // conversion of the second one.
    case BinaryOp::AndAlso: return Variant(a.toBool() && b.toBool());
    case BinaryOp::OrElse: return Variant(a.toBool() || b.toBool());
  }
  return {};
}

Variant Unary(ast::UnaryOp op, const Variant& a) {
  switch (op) {
    case ast::UnaryOp::Negate: return Negate(a);
    case ast::UnaryOp::Plus: return Plus(a);
    case ast::UnaryOp::Not: return NotL(a);
    case ast::UnaryOp::LogicalNot: return LogicalNot(a);
    case ast::UnaryOp::BitNot: return BitNot(a);
  }
  return {};
}

}  // namespace volmerix::script::ops
