/*
 * Turns doubles into text for the number items and pictures of scripts. Most paths bring the value
 * to a string of decimal digits plus a point position, round that string and read digits back out
 * of it, with zeros wherever none is stored; GeneralText lets printf round instead. A picture is
 * split into sections and one is chosen by the sign of the value. Analyse then measures it, a
 * Number is built to fit, and SectionWriter walks the same section again to place the digits.
 */
#include "script/library/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/NumberFormat.h"
#include "script/Messages.h"
#include "script/Variant.h"

namespace volmerix::script::library {

namespace {

// Restores the rule that digits never end in a zero. A value with no digits left also gets
// pointPos 0, so all zeros look alike.
void StripTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.pointPos = 0;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundAt(DecimalDigits& d, int keep) {
  // With nothing to cut, the digits stand. Worked case: 1.005 is "1005" with pointPos 1, two
  // decimals make keep 3, the dropped 5 rounds up and "101" reads as 1.01.
  if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
  // The value is under a tenth of the last kept unit, so it can only round to zero: 0.0004 at two
  // decimals has pointPos -3 and keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.pointPos = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // All kept digits were 9, or none was kept, so the carry becomes a new leading 1: 9.99 at one
    // decimal turns into "100" with pointPos 2, that is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointPos;
    } else {
      ++d.digits[i];
    }
  }
  StripTrailingZeros(d);
}

// Index 0 is the first significant digit. Positions outside the string read as 0, which supplies
// both the zero after the point in 0.05 and those that end 1200.
char DigitAt(const DecimalDigits& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string IntegerPart(const DecimalDigits& d) {
  std::string s;
  for (int i = 0; i < d.pointPos; ++i) s += DigitAt(d, i);
  return s;
}

std::string DigitsFrom(const DecimalDigits& d, int first, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += DigitAt(d, first + i);
  return s;
}

// Mantissa digits and decimal exponent of the first digit, from printf.
void PrintfDigits(double magnitude, int significant, std::string& digits, int& exponent) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
  digits.clear();
  const char* p = buffer;
  // Stops at the 'e', so magnitude must be finite: the texts for infinity and NaN have none. Both
  // callers rule them out first.
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  exponent = std::atoi(p + 1);
}

std::string ExponentDigits(int exponent, int minimum) {
  std::string s = std::to_string(std::abs(exponent));
  if (static_cast<int>(s.size()) < minimum) s.insert(0, minimum - s.size(), '0');
  return s;
}

// ---- FormatFloat pictures ----

std::vector<std::string_view> SplitSections(std::string_view picture) {
  // The sections are views into the caller's picture. Empty ones are kept, so that a section's
  // position still tells its role.
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const char c = picture[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(picture.substr(start, i - start));
      start = i + 1;
    }
  }
  // Once this passes, each section has balanced quotes, since a semicolon splits only outside
  // them; the later scans rely on that.
  if (quote) throw ScriptError(msg::BadFormat(picture));
  sections.push_back(picture.substr(start));
  return sections;
}

// An E without a sign after it is ordinary text. i must lie inside text.
bool IsExponentAt(std::string_view text, std::size_t i) {
  return (text[i] == 'E' || text[i] == 'e') && i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-');
}

// What one section asks for.
struct Layout {
  int intCount = 0;     // digit placeholders before the point
  int intMinimum = 0;   // integer digits always written: from the first '0' on
  int fracCount = 0;    // placeholders after the point
  int fracMinimum = 0;  // fraction digits always written: up to the last '0'
  bool grouping = false;
  bool scientific = false;
  bool expPlus = false;
  int expDigits = 0;
};

// Measures the placeholders up to the exponent: "#,##0.00" gives intCount 4, intMinimum 1,
// fracCount 2, fracMinimum 2 and grouping.
Layout Analyse(std::string_view text) {
  Layout l;
  int firstZero = -1;
  bool inFraction = false;
  char quote = 0;
  for (std::size_t i = 0; i < text.size() && !l.scientific; ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '0' || c == '#') {
      if (inFraction) {
        ++l.fracCount;
        if (c == '0') l.fracMinimum = l.fracCount;
      } else {
        if (c == '0' && firstZero < 0) firstZero = l.intCount;
        ++l.intCount;
      }
    } else if (c == '.') {
      inFraction = true;
    } else if (c == ',') {
      if (!inFraction) l.grouping = true;
    } else if (IsExponentAt(text, i)) {
      l.scientific = true;
      l.expPlus = text[i + 1] == '+';
      // The zeros after the sign set the least number of exponent digits; the outer loop then ends
      // because scientific is set.
      for (i += 2; i < text.size() && text[i] == '0'; ++i) ++l.expDigits;
    }
  }
  l.intMinimum = firstZero < 0 ? 0 : l.intCount - firstZero;
  if (l.scientific) l.grouping = false;
  return l;
}

// The digits one section writes, ready to be laid into the picture.
struct Number {
  std::string intDigits;   // integer digits to write, padded to the minimum
  std::string fracDigits;  // fraction digits to write
  bool zero = true;        // the value rounded to zero
  int exponent = 0;
};

// Fraction zeros go only where the picture ends in '#': 1.5 in "0.0##" comes in as "500" and
// leaves as "5".
void PadAndTrim(Number& n, const Layout& l) {
  if (static_cast<int>(n.intDigits.size()) < l.intMinimum)
    n.intDigits.insert(0, l.intMinimum - n.intDigits.size(), '0');
  while (static_cast<int>(n.fracDigits.size()) > l.fracMinimum && n.fracDigits.back() == '0') n.fracDigits.pop_back();
}

Number FixedNumber(double value, const Layout& l) {
  DecimalDigits d = FifteenDigits(value);
  RoundToDecimals(d, l.fracCount);
  Number n;
  n.zero = d.IsZero();
  n.intDigits = IntegerPart(d);
  n.fracDigits = DigitsFrom(d, d.pointPos, l.fracCount);
  PadAndTrim(n, l);
  return n;
}

Number ScientificNumber(double value, const Layout& l) {
  DecimalDigits d = FifteenDigits(value);
  RoundToSignificant(d, l.intCount + l.fracCount);
  Number n;
  n.zero = d.IsZero();
  if (!n.zero) {
    n.intDigits = DigitsFrom(d, 0, l.intCount);
    // Taken after rounding, which may have moved the point: 9.996 in "0.00E+00" rounds to "1" with
    // pointPos 2, so the exponent is 1 and the text 1.00E+01.
    n.exponent = d.pointPos - l.intCount;
  } else if (l.intCount > 0) {
    n.intDigits = "0";  // a scientific zero still shows its mantissa: "0E0"
  }
  n.fracDigits = DigitsFrom(d, l.intCount, l.fracCount);
  PadAndTrim(n, l);
  return n;
}

// Walks the section and writes literals, digits, point and exponent in place.
class SectionWriter {
public:
  SectionWriter(std::string_view text, const Layout& l, const Number& n) : text_(text), l_(l), n_(n) {}

  // One call per writer: the position fields are not reset and out_ is moved away. The minus goes
  // ahead of any leading literal.
  std::string Write(bool minus) {
    if (minus && !n_.zero) out_ = "-";
    intLeft_ = l_.intCount;
    intPending_ = l_.intCount == 0;
    char quote = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      if (quote) {
        if (c == quote) quote = 0; else out_ += c;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (afterExponent_ && (c == '0' || c == '#' || c == '.' || c == ',')) {
        // placeholders after the exponent have nothing left to show
      } else if (c == '0' || c == '#') {
        Placeholder();
      } else if (c == '.') {
        Point();
      } else if (c == ',') {
        // grouping is decided by Analyse; the comma itself is never copied
      } else if (l_.scientific && !afterExponent_ && IsExponentAt(text_, i)) {
        // Exponent returns the last index it consumed, because the loop adds one.
        i = Exponent(i);
      } else {
        out_ += c;
      }
    }
    FlushInteger();
    return std::move(out_);
  }

private:
  void IntegerDigit(std::size_t j) {
    out_ += n_.intDigits[j];
    const std::size_t fromRight = n_.intDigits.size() - j;
    if (l_.grouping && fromRight > 1 && (fromRight - 1) % 3 == 0) out_ += ',';
  }

  // A picture without integer placeholders still shows the integer digits,
  // just before the point, the first fraction digit or the exponent.
  void FlushInteger() {
    if (!intPending_) return;
    intPending_ = false;
    for (std::size_t j = 0; j < n_.intDigits.size(); ++j) IntegerDigit(j);
  }

  void Placeholder() {
    if (!inFraction_) {
      const auto len = static_cast<std::ptrdiff_t>(n_.intDigits.size());
      // Digits are matched to placeholders from the right. 1234567 in "#,##0" has own 3 at the
      // first placeholder, which writes "1,234,"; the other three write one digit each. For 5, own
      // stays negative until the last placeholder, so nothing is written before it.
      const std::ptrdiff_t own = len - intLeft_;
      const std::ptrdiff_t first = intLeft_ == l_.intCount ? 0 : own;  // the first one takes the surplus
      for (std::ptrdiff_t j = std::max<std::ptrdiff_t>(first, 0); j <= own; ++j) IntegerDigit(static_cast<std::size_t>(j));
      --intLeft_;
      return;
    }
    FlushInteger();
    if (fracIndex_ < n_.fracDigits.size()) out_ += n_.fracDigits[fracIndex_];
    ++fracIndex_;
  }

  // Only the first point places the decimals; later ones are ignored.
  void Point() {
    if (inFraction_) return;
    FlushInteger();
    inFraction_ = true;
    if (!n_.fracDigits.empty()) out_ += '.';
  }

  std::size_t Exponent(std::size_t i) {
    FlushInteger();
    afterExponent_ = true;
    out_ += text_[i];
    if (n_.exponent < 0) out_ += '-';
    else if (l_.expPlus) out_ += '+';
    out_ += ExponentDigits(n_.exponent, l_.expDigits);
    i += 2;
    while (i < text_.size() && text_[i] == '0') ++i;
    return i - 1;
  }

  std::string_view text_;
  const Layout& l_;
  const Number& n_;
  std::string out_;
  int intLeft_ = 0;
  bool intPending_ = false;
  bool inFraction_ = false;
  bool afterExponent_ = false;
  std::size_t fracIndex_ = 0;
};

bool HasPlaceholder(std::string_view text) {
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '0' || c == '#') {
      return true;
    }
  }
  return false;
}

// A section without placeholders writes its literals only ("Zero", "n/a").
std::string LiteralsOnly(std::string_view text) {
  std::string out;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote) quote = 0; else out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else {
      out += c;
    }
  }
  return out;
}

struct Rendered {
  std::string text;
  bool zero;
};

Rendered RenderSection(std::string_view text, double value, bool minus) {
  // Here zero means the exact value, so a literal section chosen for a tiny value is not exchanged
  // for the zero section.
  if (!HasPlaceholder(text)) return {LiteralsOnly(text), value == 0};
  const Layout l = Analyse(text);
  const Number n = l.scientific ? ScientificNumber(value, l) : FixedNumber(value, l);
  return {SectionWriter(text, l, n).Write(minus), n.zero};
}

}  // namespace

DecimalDigits FifteenDigits(double value) {
  DecimalDigits d;
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || !std::isfinite(magnitude)) return d;
  int exponent = 0;
  PrintfDigits(magnitude, 15, d.digits, exponent);
  // printf counts its exponent from the first digit, pointPos from before it: 1234.5 has exponent
  // 3 and pointPos 4.
  d.pointPos = exponent + 1;
  StripTrailingZeros(d);
  return d;
}

void RoundToDecimals(DecimalDigits& d, int decimals) { RoundAt(d, d.pointPos + decimals); }

void RoundToSignificant(DecimalDigits& d, int count) { RoundAt(d, count); }

std::string FixedText(double value, int decimals) {
  DecimalDigits d = FifteenDigits(value);
  RoundToDecimals(d, decimals);
  std::string s = value < 0 && !d.IsZero() ? "-" : "";
  const std::string whole = IntegerPart(d);
  s += whole.empty() ? "0" : whole;
  if (decimals > 0) s += "." + DigitsFrom(d, d.pointPos, decimals);
  return s;
}

std::string GeneralText(double value, int precision) {
  if (value == 0 || !std::isfinite(value)) return "0";
  std::string digits;
  int exponent = 0;
  // printf rounds the double directly, without the fifteen-digit step, and its exponent already
  // includes a carry: 999.6 at precision 3 gives exponent 3 and so "1E3".
  PrintfDigits(std::fabs(value), precision, digits, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string s = value < 0 ? "-" : "";
  if (exponent < -4 || exponent >= precision) {
    s += digits[0];
    if (digits.size() > 1) s += "." + digits.substr(1);
    return s + "E" + std::to_string(exponent);
  }
  const DecimalDigits d{digits, exponent + 1};
  const std::string whole = IntegerPart(d);
  s += whole.empty() ? "0" : whole;
  // For 0.00015 two digits are held and pointPos is -3, so five places are read from index -3:
  // "00015".
  const int fraction = static_cast<int>(digits.size()) - d.pointPos;
  if (fraction > 0) s += "." + DigitsFrom(d, d.pointPos, fraction);
  return s;
}

std::string ExponentText(double value, int precision) {
  DecimalDigits d = FifteenDigits(value);
  RoundToSignificant(d, precision);
  std::string s = value < 0 && !d.IsZero() ? "-" : "";
  s += DigitAt(d, 0);
  if (precision > 1) s += "." + DigitsFrom(d, 1, precision - 1);
  // A zero has pointPos 0, which would otherwise print as exponent -1.
  const int exponent = d.IsZero() ? 0 : d.pointPos - 1;
  s += exponent < 0 ? "E-" : "E+";
  return s + ExponentDigits(exponent, 3);
}

std::string FormatFloatPicture(std::string_view picture, double value) {
  if (picture.empty()) return volmerix::FloatToStr(value);
  const std::vector<std::string_view> sections = SplitSections(picture);
  std::size_t index = value < 0 ? 1 : value == 0 ? 2 : 0;
  if (index >= sections.size() || sections[index].empty()) index = 0;
  if (sections[index].empty()) return volmerix::FloatToStr(value);  // no positive section either
  // A negative section brings its own marks, so the minus is added only on fallback to the first.
  const bool minus = value < 0 && index == 0;
  Rendered r = RenderSection(sections[index], value, minus);
  // Example: -0.001 in "0.00;(0.00);none" rounds to zero in the second section and prints "none".
  if (r.zero && value != 0) {
    // Rounded away to nothing: the zero section speaks, without a sign.
    const std::size_t zero = sections.size() > 2 && !sections[2].empty() ? 2 : 0;
    r = RenderSection(sections[zero], 0.0, false);
  }
  return std::move(r.text);
}

}  // namespace volmerix::script::library
