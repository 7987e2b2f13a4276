/*
 * Turns numbers into text and text into numbers. Formatting reduces a value to at most 15
 * significant digits with a decimal exponent, then lays them out in plain or scientific form.
 * Reading is done by the Try functions, which give nullopt for bad text; the throwing and
 * defaulting readers wrap them and differ only in how they treat that result.
 */
#include "common/NumberFormat.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/Errors.h"
#include "common/Text.h"

namespace volmerix {

namespace {

// Removes spaces and tabs only, unlike Trim, so a number followed by a line end does not read.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The point stands after the first digit: 1234.5 is "12345" with exponent 3. The sign is kept
// outside.
struct Digits {
  std::string mantissa;  // significant digits without trailing zeros
  int exponent = 0;      // decimal exponent of the first digit
};

// The magnitude must be finite, since the loop below runs until it meets the "e". The formatting
// does the rounding: 0.1 + 0.2 becomes "3" with exponent -1.
Digits FifteenDigits(double magnitude) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
  // buffer: d.dddddddddddddde[+-]xx
  Digits d;
  d.mantissa.push_back(buffer[0]);
  // Skips the first digit and the separator, whichever character the locale puts there.
  const char* p = buffer + 2;
  while (*p != 'e') d.mantissa.push_back(*p++);
  d.exponent = std::atoi(p + 1);
  while (d.mantissa.size() > 1 && d.mantissa.back() == '0') d.mantissa.pop_back();
  return d;
}

std::string Scientific(const Digits& d) {
  std::string s(1, d.mantissa[0]);
  if (d.mantissa.size() > 1) s += "." + d.mantissa.substr(1);
  return s + "E" + std::to_string(d.exponent);
}

// Three cases: "15" with exponent -3 gives "0.0015", "12" with 3 gives "1200", "12345" with 3
// gives "1234.5".
std::string Fixed(const Digits& d) {
  const int count = static_cast<int>(d.mantissa.size());
  if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.mantissa;
  if (d.exponent + 1 >= count) return d.mantissa + std::string(d.exponent + 1 - count, '0');
  return d.mantissa.substr(0, d.exponent + 1) + "." + d.mantissa.substr(d.exponent + 1);
}

}  // namespace

std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Negative zero also compares equal to 0, so "-0" never appears.
  if (value == 0) return "0";
  // Whole values below 1E15 have at most 15 digits: their plain text is exact.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return std::to_string(static_cast<std::int64_t>(value));
  const Digits d = FifteenDigits(std::fabs(value));
  const std::string sign = value < 0 ? "-" : "";
  // The exponent is tested after rounding, so 999999999999999.875 comes out as "1E15".
  if (d.exponent < -4 || d.exponent >= 15) return sign + Scientific(d);
  return sign + Fixed(d);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::optional<double> TryStrToFloat(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  if (s.empty()) return std::nullopt;
  // from_chars accepts neither a leading "+" nor "inf"/"nan" in general form
  // only through letters, which the digit check below rules out.
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Also refuses a second sign: without this test "+-5" would read as -5.
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (end != s.data() + s.size()) return std::nullopt;
  // The same error code covers too large and too small, and value is left unset, so a second parse
  // tells them apart.
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as 0 like the platform did; overflow is an error.
    const double probe = std::strtod(std::string(s).c_str(), nullptr);
    if (std::isinf(probe)) return std::nullopt;
    value = 0;
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

double StrToFloat(std::string_view text) {
  if (auto v = TryStrToFloat(text)) return *v;
  throw ConversionError(QuotedInput(text) + " не является числом");
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Parsed in 64 bits because the sign is applied later: in "-2147483648" the digits alone exceed
  // 32 bits, yet the result fits. "$FFFFFFFF" is 4294967295 and is refused.
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
  if (auto v = TryStrToInt(text)) return *v;
  throw ConversionError(QuotedInput(text) + " не является целым числом");
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
  return TryStrToInt(text).value_or(fallback);
}

}  // namespace volmerix
