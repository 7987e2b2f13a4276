/*
 * Rounds to whole numbers and to decimal steps, with results for int64 clamped before the cast,
 * which is undefined for values out of range.
 */
#include "common/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace volmerix {

namespace {

std::int64_t ClampToInt64(double x) {
  if (std::isnan(x)) return 0;
  // 2^63 is exactly representable; anything at or above it does not fit.
  constexpr double limit = 9223372036854775808.0;
  if (x >= limit) return std::numeric_limits<std::int64_t>::max();
  // Strict, because -2^63 itself fits.
  if (x < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

double PowerOfTen(int digits) {
  double f = 1.0;
  for (int i = 0; i < std::abs(digits); ++i) f *= 10.0;
  return digits < 0 ? 1.0 / f : f;
}

}  // namespace

std::int64_t Round(double x) { return ClampToInt64(std::ceil(x)); }

std::int64_t Trunc(double x) { return ClampToInt64(std::trunc(x)); }

double SimpleRoundTo(double x, int digits) {
  digits = std::clamp(digits, -37, 37);
  const double f = PowerOfTen(digits);
  return std::trunc(x / f + 0.5) * f;
}

double RoundMoney(double x) {
  double r = SimpleRoundTo(x, -2);
  // SimpleRoundTo lifts negatives by a step: -12.34 becomes -1234 + 0.5, cut to -1233, thus
  // -12.33; the cent restores -12.34.
  if (r < 0) r -= 0.01;
  return r;
}

}  // namespace volmerix
