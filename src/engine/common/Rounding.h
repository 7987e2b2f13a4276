#pragma once

#include <cstdint>

// The program's rounding rules. The original program ran all arithmetic with the
// processor rounding toward plus infinity; here the mode is never changed and
// each rounding is an explicit call to one of these helpers.
namespace volmerix {

// Round toward plus infinity: 2.1 -> 3, 2.5 -> 3, -2.9 -> -2; whole numbers stay.
// Values beyond the int64 range are clamped to it; NaN gives 0.
std::int64_t Round(double x);

// Truncation toward zero, clamped like Round.
std::int64_t Trunc(double x);

// trunc(x / 10^digits + 0.5) * 10^digits, digits in -37..37 (clamped).
// Negative x ends one step nearer to zero than the nearest value
// (-2.5 with 0 gives -2, -1.239 with -2 gives -1.23).
double SimpleRoundTo(double x, int digits = -2);

// Dollars to cents: SimpleRoundTo(x, -2), one cent further down for a negative
// result (-12.347 -> -12.35, 12.347 -> 12.35).
double RoundMoney(double x);

}  // namespace volmerix
