#pragma once

#include <string>
#include <string_view>

// Number pictures of the script library: FormatFloat, the %f %e %g items of
// Format and the general format with a chosen precision.
//
// Every fixed-decimal text follows one rule: the value is first written with
// 15 significant digits (as the general format does), then that decimal text is
// rounded half away from zero to the digits asked for. So 1.005, which the
// double holds as 1.00499999999999989..., still gives "1.01" with two decimals,
// as the user who typed 1.005 expects. A result that rounds to zero carries no
// minus sign.
namespace volmerix::script::library {

// The decimal digits of a magnitude: value = 0.d1d2d3... * 10^pointPos.
// digits holds no leading and no trailing zeros; it is empty for zero.
struct DecimalDigits {
  std::string digits;
  int pointPos = 0;

  bool IsZero() const { return digits.empty(); }
};

// |value| with 15 significant digits, correctly rounded (like %.15g).
DecimalDigits FifteenDigits(double value);

// Rounds half away from zero so that at most `decimals` digits follow the point.
void RoundToDecimals(DecimalDigits& d, int decimals);

// Rounds half away from zero to at most `count` significant digits (count >= 0).
void RoundToSignificant(DecimalDigits& d, int count);

// Fixed text with exactly `decimals` digits after the point ("-1234.50").
std::string FixedText(double value, int decimals);

// General format with `precision` significant digits (1..15), correctly
// rounded: fixed when 1E-4 <= |x| < 10^precision after rounding, else
// scientific ("1.5E-7", "1E20"). With 15 it is the language's general format.
std::string GeneralText(double value, int precision);

// Scientific text with `precision` significant digits and an exponent with a
// sign and at least three digits ("1.23450000000000E+003"), the %e item.
std::string ExponentText(double value, int precision);

// FormatFloat: the picture language of the library (0 # . , E+00 'text' ;).
// Sections are positive;negative;zero. An empty or missing negative or zero
// section falls back to the first (the negative value then gets a "-"); a
// value that rounds to zero takes the zero section, without sign; a section
// without placeholders writes its text only. An empty picture, or an empty
// section where the first is needed, gives the general format. Only the first
// "." counts. Throws ScriptError Неверный формат: 'picture' for a quote that
// is never closed.
std::string FormatFloatPicture(std::string_view picture, double value);

}  // namespace volmerix::script::library
