#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number texts of the program. "." is the decimal separator everywhere,
// whatever the locale.
namespace volmerix {

// The general format: at most 15 significant digits, no trailing zeros,
// scientific form ("1E-5", "1.5E-7", "1E15") only when the magnitude is below
// 0.0001 or at least 1E15. 0.1 + 0.2 gives "0.3". Infinities and NaN give
// "INF", "-INF" and "NAN".
std::string FloatToStr(double value);

// Decimal text of a whole number.
std::string IntToStr(std::int64_t value);

// Reads a real: optional blanks around, a sign, digits with an optional "."
// fraction and an optional exponent. Throws ConversionError
// ("'1.57x0' не является числом") for anything else.
double StrToFloat(std::string_view text);
std::optional<double> TryStrToFloat(std::string_view text);

// Reads a decimal 32-bit integer (optional blanks and sign; a "$" prefix reads
// hexadecimal). Throws ConversionError ("'abc' не является целым числом").
std::int32_t StrToInt(std::string_view text);
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// StrToInt with a default for text that does not read.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

// A number read from a text that is read far more often than it changes (a
// setting or a profile field read on every candle): the text is parsed again
// only when it differs from the one last read. A text that does not read is
// never kept, so every read of it fails (or gives nullopt) as a fresh parse
// does. One object per text, not shared between threads.
template <typename T, std::optional<T> (*TryParse)(std::string_view), T (*Parse)(std::string_view)>
class CachedNumber {
public:
  std::optional<T> Try(std::string_view text) {
    if (value_ && text == text_) return value_;
    value_ = TryParse(text);
    if (value_) text_.assign(text);
    return value_;
  }
  // As Parse: throws ConversionError for a text that does not read.
  T Read(std::string_view text) {
    if (const auto v = Try(text)) return *v;
    return Parse(text);
  }

private:
  std::string text_;
  std::optional<T> value_;
};

using CachedInt = CachedNumber<std::int32_t, &TryStrToInt, &StrToInt>;
using CachedFloat = CachedNumber<double, &TryStrToFloat, &StrToFloat>;

}  // namespace volmerix
