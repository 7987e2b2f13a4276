/*
 * Carries out numeric built-ins whose arguments or results can be out of range. Bad arguments are
 * refused before the C++ maths function runs, results that may overflow pass through CheckedReal,
 * and failures leave as ScriptError. The random functions hold no state: each draw steps the
 * caller's seed in place through Advance.
 */
#include "script/library/MathFunctions.h"

#include <chrono>
#include <cmath>

#include "script/Messages.h"
#include "script/Variant.h"

namespace volmerix::script::library {

namespace {

std::uint32_t Advance(std::uint32_t& seed) {
  seed = seed * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
  return seed;
}

}  // namespace

double CheckedReal(double x) {
  if (!std::isfinite(x)) throw ScriptError(std::string(msg::FloatOverflow));
  return x;
}

std::int64_t TruncToInt(double x) {
  const double whole = std::trunc(x);
  constexpr double limit = 9223372036854775808.0;  // 2^63
  // The negated test also catches NaN, and 2^63 itself is refused because the largest Integer is
  // 2^63 - 1.
  if (!(whole >= -limit && whole < limit)) throw ScriptError(std::string(msg::IntegerOverflow));
  return static_cast<std::int64_t>(whole);
}

double SqrtValue(double x) {
  if (x < 0) throw ScriptError(msg::BadArgument("Sqrt"));
  return std::sqrt(x);
}

double LnValue(double x) {
  if (!(x > 0)) throw ScriptError(msg::BadArgument("Ln"));
  return std::log(x);
}

double ExpValue(double x) { return CheckedReal(std::exp(x)); }

double PowerValue(double base, double exponent) {
  if (exponent == 0) return 1.0;
  if (base == 0 && exponent < 0) throw ScriptError(std::string(msg::DivisionByZero));
  if (base < 0 && exponent != std::trunc(exponent)) throw ScriptError(msg::BadArgument("Power"));
  return CheckedReal(std::pow(base, exponent));
}

std::int64_t NextRandom(std::uint32_t& seed, std::int64_t range) {
  // Stepped before the range test, so a range below 1 still uses up a draw.
  const std::uint32_t s = Advance(seed);
  if (range < 1) return 0;
  // The product can need 95 bits. Example: s = 2^31 with range 6 gives 3.
  const unsigned __int128 product = static_cast<unsigned __int128>(s) * static_cast<std::uint64_t>(range);
  return static_cast<std::int64_t>(product >> 32);
}

double NextRandomReal(std::uint32_t& seed) { return Advance(seed) / 4294967296.0; }

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace volmerix::script::library
