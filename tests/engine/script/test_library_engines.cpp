// The computing parts of the script library, tested directly: number pictures,
// Format items, code-point string operations, dates and times, math domains
// and the random generator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "common/NumberFormat.h"
#include "script/Utf8.h"
#include "script/Variant.h"
#include "script/library/DateTimeText.h"
#include "script/library/FormatText.h"
#include "script/library/MathFunctions.h"
#include "script/library/NumberText.h"
#include "script/library/TextFunctions.h"

using namespace volmerix::script;
using namespace volmerix::script::library;

namespace {

// Fails on a missing error as well as on a wrong text. An exception of another type is not caught
// here, so it escapes to the test framework. As message is a std::string, the comparison is by
// characters, not by pointer.
void ExpectScriptError(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.what(), message);
  }
}

// Plain values for the Format engine; the real adapter converts Variants.
class Args : public FormatArguments {
public:
  using Value = std::variant<std::int64_t, double, std::string>;
  // The tables pass exact alternative types, as in std::int64_t{42}, so the choice between integer
  // and real is not left to a conversion.
  Args(std::initializer_list<Value> values) : values_(values) {}
  std::size_t Count() const override { return values_.size(); }
  // A real is rounded up, not cut: 2.1 gives 3 and -2.1 gives -2. A string holds neither
  // alternative, so std::get throws. The index is not checked, so the caller must keep i below
  // Count().
  std::int64_t Integer(std::size_t i) const override {
    if (auto d = std::get_if<double>(&values_[i])) return static_cast<std::int64_t>(std::ceil(*d));
    return std::get<std::int64_t>(values_[i]);
  }
  // Integers widen to double, which lets "%f" take an integer 3 and print "3.00". Above 2^53 the
  // widening can lose low digits.
  double Real(std::size_t i) const override {
    if (auto n = std::get_if<std::int64_t>(&values_[i])) return static_cast<double>(*n);
    return std::get<double>(values_[i]);
  }
  // Tries string, then integer; what is left can only be a double, so the last std::get cannot
  // fail. Reals go through the program's own FloatToStr.
  std::string Text(std::size_t i) const override {
    if (auto s = std::get_if<std::string>(&values_[i])) return *s;
    if (auto n = std::get_if<std::int64_t>(&values_[i])) return std::to_string(*n);
    return volmerix::FloatToStr(std::get<double>(values_[i]));
  }

private:
  std::vector<Value> values_;
};

}  // namespace

// Rounding works on the 15-digit decimal text of the value. The double nearest 1.005 lies slightly
// below it, so rounding the binary value would give "1.00", while the text 1.00500000000000 gives
// "1.01". A result that rounds to zero loses its minus sign.
TEST(LibraryFormatFloat, Pictures) {
  // In exponent pictures the digits before the point set the size of the mantissa: 2222.22 under
  // "00.0E+0" is 22.2E+2. Rounding can carry into the exponent: 9.9996 under "0.###E+0" becomes
  // 10.000, shown as 1E+1. "E+" writes the exponent's sign in both directions, "E-" only when it
  // is negative.
  const struct { const char* picture; double value; const char* text; } cases[] = {
      {"0.00", 1.005, "1.01"},  // 15-digit text first, then half away from zero
      {"0.00", 2.675, "2.68"},
      {"0.0000", 1.23456, "1.2346"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"0.##", 2.5, "2.5"},
      {"0.##", 2.0, "2"},
      {"0.00", -0.001, "0.00"},
      {"0.00", -1.5, "-1.50"},
      {"#,##0", -1234, "-1,234"},
      {"0,000", 5, "0,005"},
      {"000", 5, "005"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.49999, "0"},
      {"#", 0, ""},
      {"0", 0, "0"},
      {"#.##", 0.5, ".5"},
      {"0.0", 0.05, "0.1"},
      {"#,##0.00", 0.5, "0.50"},
      {"$#,##0.00", 1234.5, "$1,234.50"},
      {".00", 12.5, "12.50"},
      {"0", 123456, "123456"},
      {"0.00", 1e20, "100000000000000000000.00"},
      {"0.00 руб.", 12.5, "12.50 руб"},  // only the first point counts; later ones are dropped
      {"#,#.#", 1234567, "1,234,567"},
      {"0000.00E+00", 2222.22, "2222.22E+00"},
      {"00.0E+0", 2222.22, "22.2E+2"},
      {"#.00", 0.1, ".10"},
      {"\"Итого: \"0.00", 5, "Итого: 5.00"},
      {"'x'0'y'", 7, "x7y"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.00E-00", 12345, "1.23E04"},
      {"0.00e+00", 0.00012345, "1.23e-04"},
      {"0.00E-0", 0.00012345, "1.23E-4"},
      {"00.00E+00", 12345, "12.35E+03"},
      {"0.###E+0", 9.9996, "1E+1"},
      {"0.00E+00", 0, "0.00E+00"},
      {"0.00E+00", -1.005, "-1.01E+00"},
      {"", 1.5, "1.5"},
      {"", 1.0 / 3, "0.333333333333333"},
      {"Euro 0", 3, "Euro 3"},
      // the classic table of picture examples
      {"0.000E+00", 1234, "1.234E+03"},
      {"0.000E+00", -1234, "-1.234E+03"},
      {"0.000E+00", 0.5, "5.000E-01"},
      {"#.###E-0", 1234, "1.234E3"},
      {"#.###E-0", 0.5, "5E-1"},
      {"#.###E-0", 0, "0E0"},
      {"#.##", -1234, "-1234"},
      {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
      {"0", 0.5, "1"},
  };
  // The picture and value are streamed because the rows share one source line. EXPECT goes on
  // after a failure, so one bad row does not hide the others.
  for (const auto& c : cases) EXPECT_EQ(FormatFloatPicture(c.picture, c.value), c.text) << c.picture << " " << c.value;
}

// Sections stand in the order positive, negative, zero, separated by semicolons outside quotes.
// The negative section gets the magnitude and must show the sign itself: -1.5 under "(0.00)" is
// "(1.50)". The choice depends on the rounded value, so -0.001 with two decimals counts as zero.
TEST(LibraryFormatFloat, Sections) {
  const struct { const char* picture; double value; const char* text; } cases[] = {
      {"0.00;(0.00)", -1.5, "(1.50)"},
      {"0.00;(0.00)", 1.5, "1.50"},
      {"0.00;(0.00);\"zero\"", 0, "zero"},
      {"0.00;(0.00);\"zero\"", -0.001, "zero"},  // rounds to zero: the zero section
      {"0.00;(0.00)", -0.001, "0.00"},           // no zero section: the first, without sign
      {"0.00;;Zero", -2, "-2.00"},               // an empty negative section gives the first with "-"
      {"#,##0.00;;Zero", 0, "Zero"},
      {"0;-0;0;more", 5, "5"},
      {";(0.00)", 2.5, "2.5"},  // an empty positive section: the general format
      {";(0.00)", -2.5, "(2.50)"},
      {"'a;b'0", 1, "a;b1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloatPicture(c.picture, c.value), c.text) << c.picture << " " << c.value;
}

// The message quotes the whole picture, including the part before the open quote.
TEST(LibraryFormatFloat, UnclosedQuoteIsABadFormat) {
  ExpectScriptError([] { FormatFloatPicture("0.00\"abc", 1); }, "Неверный формат: '0.00\"abc'");
}

// The second argument means decimals for FixedText but significant digits for GeneralText and
// ExponentText.
TEST(LibraryNumberText, FixedGeneralAndExponent) {
  EXPECT_EQ(FixedText(1.005, 2), "1.01");
  EXPECT_EQ(FixedText(-0.004, 2), "0.00");
  EXPECT_EQ(FixedText(2.5, 0), "3");
  // The rounding carry runs through all the nines and adds an integer digit.
  EXPECT_EQ(FixedText(999.995, 2), "1000.00");
  EXPECT_EQ(FixedText(0, 3), "0.000");
  // With 15 digits the general format is the language's own.
  for (double x : {0.1 + 0.2, 1.0 / 3, 1e15, 0.0001, 0.00001, 123456789012345.0, -2.5, 1.5e-7, 1e300})
    EXPECT_EQ(GeneralText(x, 15), volmerix::FloatToStr(x)) << x;
  // A Real's text is the program's general format, minus infinity included.
  for (double x : {-std::numeric_limits<double>::infinity(), 0.1 + 0.2, 1e15, -42.0})
    EXPECT_EQ(Variant(x).toText(), volmerix::FloatToStr(x)) << x;
  EXPECT_EQ(Variant(-std::numeric_limits<double>::infinity()).toText(), "-INF");
  // Three digits cannot show the four integer places of 1234.5, so the exponent form is used.
  // 999.5 takes it too, because it first rounds to 1000.
  EXPECT_EQ(GeneralText(1234.5, 3), "1.23E3");
  EXPECT_EQ(GeneralText(0.00012345, 3), "0.000123");
  EXPECT_EQ(GeneralText(999.5, 3), "1E3");
  // Fifteen significant digits are one before the point and fourteen after it, with zeros kept.
  // The exponent has at least three digits.
  EXPECT_EQ(ExponentText(1234.5, 15), "1.23450000000000E+003");
  EXPECT_EQ(ExponentText(-0.00012345, 3), "-1.23E-004");
  EXPECT_EQ(ExponentText(0, 2), "0.0E+000");
}

// Precision means minimum digits for %d and %x, maximum characters for %s, decimals for %f and
// significant digits for %g. Zeros go after the sign, so -5 under "%.3d" is "-005". Width counts
// code points, not bytes: "абв" takes six bytes but still gets two spaces under "%5s".
TEST(LibraryFormat, Items) {
  // The lowest Integer is written as -9223372036854775807 - 1 because its magnitude does not fit a
  // signed 64-bit literal. Arguments beyond the last item are ignored, as the "no items" row
  // shows.
  const struct { const char* format; Args args; const char* text; } cases[] = {
      {"%d", {std::int64_t{42}}, "42"},
      {"%5d|", {std::int64_t{42}}, "   42|"},
      {"%-5d|", {std::int64_t{42}}, "42   |"},
      {"%.3d", {std::int64_t{5}}, "005"},
      {"%.3d", {std::int64_t{-5}}, "-005"},
      {"%D", {std::int64_t{-9223372036854775807 - 1}}, "-9223372036854775808"},
      {"%s and %s", {std::string("a"), std::string("b")}, "a and b"},
      {"%.2s", {std::string("abc")}, "ab"},
      {"%5s|", {std::string("абв")}, "  абв|"},
      {"%-4s|", {std::string("я")}, "я   |"},
      {"%f", {1.5}, "1.50"},
      {"%.4f", {1.23456}, "1.2346"},
      {"%.0f", {2.5}, "3"},
      {"%.2f", {-0.001}, "0.00"},
      {"%8.2f|", {3.14159}, "    3.14|"},
      {"%.2f", {1.005}, "1.01"},
      {"%f", {std::int64_t{3}}, "3.00"},
      {"%g", {0.1 + 0.2}, "0.3"},
      {"%g", {1e20}, "1E20"},
      {"%.3g", {1234.5}, "1.23E3"},
      {"%x", {std::int64_t{255}}, "FF"},
      {"%X", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"%.4x", {std::int64_t{255}}, "00FF"},
      {"100%%", {}, "100%"},
      {"%d%%", {std::int64_t{7}}, "7%"},
      {"no items", {std::int64_t{1}}, "no items"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.text) << c.format;
}

// The formats fail for different reasons: "%d %d" runs out of arguments, "%5" and "%." end before
// the type letter, "%1:s" uses an argument index, "%q" and "%e" are not accepted types, and two
// exceed the limit of 100000 by one.
TEST(LibraryFormat, BadFormats) {
  for (const char* format : {"%d %d", "%q", "%", "%5", "%-", "%.", "%100001d", "%.100001f", "%1:s", "%e", "%.3E"})
    ExpectScriptError([&] { FormatText(format, Args{std::int64_t{1}}); }, std::string("Неверный формат: '") + format + "'");
  // Widths and precisions up to 100000 are honoured.
  EXPECT_EQ(FormatText("%5000d", Args{std::int64_t{7}}), std::string(4999, ' ') + "7");
  // Code points are counted because "я" takes two bytes in UTF-8. The padded field gives 100000
  // and the bar one more, while size() would be 100002.
  EXPECT_EQ(CodePointCount(FormatText("%-100000s|", Args{std::string("я")})), 100001);
  EXPECT_EQ(FormatText("%.100000d", Args{std::int64_t{1}}).size(), 100000u);
  // The format has 122 characters; the message keeps the first 100 and adds three dots, so a huge
  // format cannot produce a huge message.
  const std::string longFormat = std::string(120, 'x') + "%q";
  ExpectScriptError([&] { FormatText(longFormat, Args{}); }, "Неверный формат: '" + std::string(100, 'x') + "...'");
}

// Positions are 1-based and count code points.
TEST(LibraryText, CopyPosDeleteInsert) {
  EXPECT_EQ(CopyText("abcdef", 2, 3), "bcd");
  // An index below 1 is moved to 1 and the count stays whole: both 0 and -5 with count 2 give
  // "ab", not a shortened piece.
  EXPECT_EQ(CopyText("abc", 0, 2), "ab");
  EXPECT_EQ(CopyText("abc", -5, 2), "ab");
  EXPECT_EQ(CopyText("abc", 4, 1), "");
  EXPECT_EQ(CopyText("abc", 2, 100), "bc");
  EXPECT_EQ(CopyText("abc", 1, -1), "");
  EXPECT_EQ(CopyText("абвг", 2, 2), "бв");

  // An empty search text is reported as not found, not as a match at position 1.
  EXPECT_EQ(PosText("", "abc"), 0);
  EXPECT_EQ(PosText("c", "abc"), 3);
  EXPECT_EQ(PosText("x", "abc"), 0);
  // The first match starts at the third code point; a byte position would be 5.
  EXPECT_EQ(PosText("вг", "абвгвг"), 3);
  EXPECT_EQ(PosText("abcd", "abc"), 0);

  // Unlike Copy, Delete does not move a bad index: 0 or a position past the end leaves the text as
  // it was. Only a count that is too large is cut to the rest of the text.
  const struct { const char* s; std::int64_t index, count; const char* result; } deletes[] = {
      {"abcdef", 2, 3, "aef"}, {"abc", 0, 1, "abc"}, {"abc", 4, 1, "abc"},
      {"abc", 3, 10, "ab"},    {"abc", 1, 0, "abc"}, {"абв", 2, 1, "ав"},
  };
  for (const auto& c : deletes) {
    std::string s = c.s;
    DeleteText(s, c.index, c.count);
    EXPECT_EQ(s, c.result) << c.s << " " << c.index << " " << c.count;
  }
  // Insert moves the index into range at both ends: 0 inserts in front, 10 appends to "abc".
  // Length plus one, as 4 for "абв", is the normal append position.
  const struct { const char* sub; const char* s; std::int64_t index; const char* result; } inserts[] = {
      {"X", "abc", 2, "aXbc"}, {"X", "abc", 0, "Xabc"}, {"X", "abc", 10, "abcX"},
      {"Я", "абв", 4, "абвЯ"}, {"X", "", 1, "X"},       {"", "abc", 2, "abc"},
  };
  for (const auto& c : inserts) {
    std::string s = c.s;
    InsertText(c.sub, s, c.index);
    EXPECT_EQ(s, c.result) << c.sub << " " << c.s << " " << c.index;
  }
}

TEST(LibraryText, CaseTrimReplace) {
  // "ß" stays as it is instead of growing into two letters.
  EXPECT_EQ(UpperText("abc Привет ёж 1 straße"), "ABC ПРИВЕТ ЁЖ 1 STRAßE");
  EXPECT_EQ(LowerText("ABC ПРИВЕТ ЁЖ Її Ґ"), "abc привет ёж її ґ");
  // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
  // the \xFF escape.
  EXPECT_EQ(UpperText(std::string("a\xFF" "b")), std::string("A\xFF" "B"));  // a stray byte stays
  EXPECT_EQ(TrimText("\t  a b \r\n"), "a b");
  EXPECT_EQ(TrimLeftText("  a "), "a ");
  EXPECT_EQ(TrimRightText("  a "), "  a");
  // Trimming removes control characters as well as spaces.
  EXPECT_EQ(TrimText(" \x01 "), "");
  EXPECT_EQ(ReplaceText("a-b-c", "-", "+"), "a+b+c");
  // The search goes left to right and resumes after each match: the first two letters become "b"
  // and the single "a" left over stays.
  EXPECT_EQ(ReplaceText("aaa", "aa", "b"), "ba");
  // An empty search text matches nothing here, so the result is the input.
  EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceText("Abc", "a", "x"), "Abc");
  EXPECT_EQ(ReplaceText("мама", "м", "п"), "папа");
}

// Left and Right take counts, with negatives treated as zero and excess cut. Substring and
// CodePointAt are 0-based, unlike Copy and Pos.
TEST(LibraryText, BasicAndJScriptPieces) {
  EXPECT_EQ(LeftText("абвг", 2), "аб");
  EXPECT_EQ(LeftText("abc", -1), "");
  EXPECT_EQ(RightText("абвг", 2), "вг");
  EXPECT_EQ(RightText("abc", 10), "abc");
  EXPECT_EQ(RightText("abc", 0), "");
  EXPECT_EQ(SubstringText("abcdef", 1, 3), "bc");
  // The bounds are swapped when the start is larger, so (3, 1) reads as (1, 3); the end is
  // exclusive. Bounds outside the text are first pulled into it, as -2 and 100 become 0 and 6.
  EXPECT_EQ(SubstringText("abcdef", 3, 1), "bc");
  EXPECT_EQ(SubstringText("abcdef", -2, 100), "abcdef");
  EXPECT_EQ(SubstringText("abc", 2, 2), "");
  EXPECT_EQ(CodePointAt("aЯ", 1), 0x42F);
  // -1 marks a position outside the text and cannot be mistaken for a real code point.
  EXPECT_EQ(CodePointAt("a", 1), -1);
  EXPECT_EQ(CodePointAt("a", -1), -1);
}

TEST(LibraryText, CharAndHex) {
  EXPECT_EQ(CharText(65), "A");
  EXPECT_EQ(CharText(1071), "Я");
  EXPECT_EQ(CharText(0x1F600), "\xF0\x9F\x98\x80");
  // One code below the range, one just above the last code point 0x10FFFF, and a surrogate, which
  // has no valid UTF-8 form.
  for (std::int64_t code : {std::int64_t{-1}, std::int64_t{0x110000}, std::int64_t{0xD800}})
    ExpectScriptError([&] { CharText(code); }, "Индекс вне диапазона");
  // The second argument is a minimum and never cuts digits: -1 with 1 still shows all sixteen
  // digits of its two's complement. Zero keeps one digit even when none is asked for.
  EXPECT_EQ(HexText(255, 4), "00FF");
  EXPECT_EQ(HexText(-1, 1), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(HexText(0, 0), "0");
  EXPECT_EQ(HexText(0xABC, -3), "ABC");
}

TEST(LibraryText, IntegerTexts) {
  // Decimal text must fit the signed range, with the sign taken into account: 9223372036854775808
  // is valid only after a minus. Hexadecimal text may fill all 64 bits, so sixteen F digits read
  // as -1, and a seventeenth digit is refused.
  const struct { const char* text; bool ok; std::int64_t value; } cases[] = {
      {" 42 ", true, 42},
      {"$FF", true, 255},
      {"0xff", true, 255},
      {"0XFF", true, 255},
      {"-$10", true, -16},
      {"+7", true, 7},
      {"\t-12\t", true, -12},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"$FFFFFFFFFFFFFFFF", true, -1},
      {"9223372036854775808", false, 0},
      {"$1FFFFFFFFFFFFFFFF", false, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"1 2", false, 0},
      {"--1", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t value = 0;
    EXPECT_EQ(TryParseInteger(c.text, value), c.ok) << c.text;
    // The output is compared only after success; a failed parse is held to its false result alone.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(LibraryDate, EncodeAndDecode) {
  // Day 0 is 30.12.1899, so 1 January 1900, two days later, is 2. Earlier dates are negative.
  EXPECT_EQ(EncodeDateValue(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDateValue(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDateValue(2000, 2, 29), 36585);
  EXPECT_EQ(EncodeDateValue(9999, 12, 31), 2958465);
  EXPECT_EQ(EncodeDateValue(1, 1, 1), -693593);
  // Only the first entry names std::tuple, and the list's element type is deduced from it. The
  // dates cover a non-leap 29 February, a 31st in a 30-day month, and years on both sides of 1 to
  // 9999.
  for (auto [y, m, d] : {std::tuple{2001, 2, 29}, {0, 1, 1}, {2000, 13, 1}, {2000, 0, 1}, {10000, 1, 1}, {2000, 4, 31}})
    ExpectScriptError([&] { EncodeDateValue(y, m, d); }, "Неверная дата");
  EXPECT_EQ(EncodeTimeValue(12, 0, 0, 0), 0.5);
  // The last millisecond of a day stays below 1, so a time never reaches the next day number.
  EXPECT_DOUBLE_EQ(EncodeTimeValue(23, 59, 59, 999), 86399999.0 / 86400000.0);
  for (auto [h, n, s, ms] : {std::tuple{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}})
    ExpectScriptError([&] { EncodeTimeValue(h, n, s, ms); }, "Неверное время");

  const auto date = DecodeDateValue(36585.75);
  EXPECT_EQ(date.Year, 2000);
  EXPECT_EQ(date.Month, 2);
  EXPECT_EQ(date.Day, 29);
  const auto time = DecodeTimeValue(36585.75);
  EXPECT_EQ(time.Hour, 18);
  EXPECT_EQ(time.Minute, 0);
  EXPECT_EQ(time.MSec, 0);
  // Before 1899 the day is Trunc(D) and the time the magnitude of the fraction.
  EXPECT_EQ(DateText(-1.5), "29.12.1899");
  EXPECT_EQ(TimeText(-1.5), "12:00:00");
  // For a negative day the time is subtracted: adding 0.5 to -1 would give -0.5, which reads back
  // as noon on day 0.
  EXPECT_EQ(CombineDateTime(-1, 0.5), -1.5);
  EXPECT_EQ(DecodeTimeValue(0.9999999999999).MSec, 999);  // never rounds into the next day
  EXPECT_EQ(DecodeTimeValue(0.9999999999999).Hour, 23);
  // The program's own DecodeTime decides, also where x * 86400000 is the double just below 0.5.
  for (double x : {5.787037037037036e-09, 0.75 + 1.0 / 86400000, 36585.75, -1.5, 0.9999999999999}) {
    const auto a = DecodeTimeValue(x);
    const auto b = volmerix::DecodeTime(x);
    // std::tie needs named objects, hence the locals a and b. It compares the four fields in one
    // check.
    EXPECT_EQ(std::tie(a.Hour, a.Minute, a.Second, a.MSec), std::tie(b.Hour, b.Minute, b.Second, b.MSec)) << x;
  }
  // 3e6 lies beyond 2958465, the number of 31.12.9999.
  ExpectScriptError([] { DecodeDateValue(3e6); }, "Неверная дата");
  ExpectScriptError([] { DateText(-1e18); }, "Неверная дата");
}

TEST(LibraryDate, DayOfWeek) {
  // Sunday is 1 and Saturday is 7.
  EXPECT_EQ(DayOfWeekValue(0), 7);
  EXPECT_EQ(DayOfWeekValue(1), 1);
  EXPECT_EQ(DayOfWeekValue(36526), 7);  // 01.01.2000, a Saturday
  EXPECT_EQ(DayOfWeekValue(36528.9), 2);
  EXPECT_EQ(DayOfWeekValue(-1), 6);
  // Truncation toward zero puts -0.5 on day 0, a Saturday; rounding down would give day -1 and the
  // answer 6.
  EXPECT_EQ(DayOfWeekValue(-0.5), 7);
}

TEST(LibraryDate, Texts) {
  EXPECT_EQ(DateText(36585.75), "29.02.2000");
  EXPECT_EQ(TimeText(36585.75), "18:00:00");
  EXPECT_EQ(DateTimeText(36585.75), "29.02.2000 18:00:00");
  // A time of exactly midnight is left out of the combined text.
  EXPECT_EQ(DateTimeText(36585), "29.02.2000");
  EXPECT_EQ(DateText(EncodeDateValue(5, 3, 7)), "07.03.0005");

  EXPECT_EQ(ParseDate("1.2.2003"), EncodeDateValue(2003, 2, 1));
  EXPECT_EQ(ParseDate(" 01.02.03 "), EncodeDateValue(2003, 2, 1));
  // Two-digit years are placed in a century: 03 and 49 go to 20xx, 75 to 19xx. Three digits are
  // refused, as "1.2.203" below shows.
  EXPECT_EQ(ParseDate("1.2.49"), EncodeDateValue(2049, 2, 1));
  EXPECT_EQ(ParseDate("1.2.75"), EncodeDateValue(1975, 2, 1));
  for (const char* bad : {"31.2.2003", "1.2.203", "1/2/2003", "", "1.2", "001.2.2003", "1.2.2003 10:00"})
    ExpectScriptError([&] { ParseDate(bad); }, std::string("Невозможно преобразовать '") + bad + "' в дату");
  EXPECT_DOUBLE_EQ(ParseTime("9:05"), EncodeTimeValue(9, 5, 0, 0));
  EXPECT_DOUBLE_EQ(ParseTime("23:59:59"), EncodeTimeValue(23, 59, 59, 0));
  for (const char* bad : {"24:00", "12", "12:60", "1:2:3:4", "12:00 PM", "12:00:00.5"})
    ExpectScriptError([&] { ParseTime(bad); }, std::string("Невозможно преобразовать '") + bad + "' во время");
  EXPECT_DOUBLE_EQ(ParseDateTime("01.02.2003 12:30"), EncodeDateValue(2003, 2, 1) + EncodeTimeValue(12, 30, 0, 0));
  EXPECT_EQ(ParseDateTime("01.02.2003"), EncodeDateValue(2003, 2, 1));
  EXPECT_EQ(ParseDateTime("29.12.1899 12:00"), -1.5);
  // A bad time inside a combined text is reported with the whole text and the date message, not
  // the one ParseTime uses.
  ExpectScriptError([] { ParseDateTime("01.02.2003 25:00"); }, "Невозможно преобразовать '01.02.2003 25:00' в дату");
}

TEST(LibraryDate, FormatDateTime) {
  // Every field except the month's neighbours has its own digit pattern here, and the single-digit
  // values tell padded items from plain ones.
  const double v = EncodeDateValue(2007, 3, 5) + EncodeTimeValue(9, 4, 7, 45);
  // A run of one letter is split into the longest known items from the left: "ddddd" is dd, dd, d
  // and gives "05" "05" "5". A single leftover y is no item and is copied, so "yyy" gives "07y".
  const struct { const char* format; const char* text; } cases[] = {
      {"dd.mm.yyyy hh:nn:ss.zzz", "05.03.2007 09:04:07.045"},
      {"d/m/yy", "5.3.07"},
      {"DD.MM.YYYY", "05.03.2007"},
      {"h:n:s z", "9:4:7 45"},
      {"yyy", "07y"},
      {"mmm", "033"},
      {"ddddd", "05055"},
      {"zzzz", "04545"},
      {"yyyyy", "2007y"},
      {"c", "05.03.2007 09:04:07"},
      {"'Дата:' dd \"mm\"", "Дата: 05 mm"},
      {"hh-nn (x)", "09-04 (x)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTimeText(c.format, v), c.text) << c.format;
  // The "c" item drops a zero time, as DateTimeText does.
  EXPECT_EQ(FormatDateTimeText("c", EncodeDateValue(2007, 3, 5)), "05.03.2007");
  // A time-only picture needs no valid date.
  EXPECT_EQ(FormatDateTimeText("hh:nn", 5e6 + 0.5), "12:00");
  ExpectScriptError([&] { FormatDateTimeText("dd 'x", v); }, "Неверный формат: 'dd 'x'");
}

TEST(LibraryMath, Domains) {
  EXPECT_EQ(PowerValue(2, 10), 1024);
  EXPECT_EQ(PowerValue(0, 0), 1);
  EXPECT_EQ(PowerValue(-2, 3), -8);
  EXPECT_EQ(PowerValue(4, 0.5), 2);
  ExpectScriptError([] { PowerValue(0, -1); }, "Деление на ноль");
  // 1.0 / 3 is not an integer exponent, so a negative base has no real result; -2 to the power 3
  // above is allowed.
  ExpectScriptError([] { PowerValue(-8, 1.0 / 3); }, "Недопустимый аргумент функции 'Power'");
  ExpectScriptError([] { PowerValue(10, 400); }, "Переполнение при вычислении с плавающей точкой");
  EXPECT_EQ(SqrtValue(9), 3);
  ExpectScriptError([] { SqrtValue(-1); }, "Недопустимый аргумент функции 'Sqrt'");
  ExpectScriptError([] { LnValue(0); }, "Недопустимый аргумент функции 'Ln'");
  ExpectScriptError([] { LnValue(-1); }, "Недопустимый аргумент функции 'Ln'");
  ExpectScriptError([] { ExpValue(1000); }, "Переполнение при вычислении с плавающей точкой");
  EXPECT_EQ(TruncToInt(-2.9), -2);
  EXPECT_EQ(TruncToInt(2.9), 2);
  // 1e19 exceeds the largest Integer, about 9.22e18, and must be caught before the cast, whose
  // result would be undefined.
  ExpectScriptError([] { TruncToInt(1e19); }, "Переполнение целого числа");
}

TEST(LibraryMath, RandomSequenceIsTheDocumentedGenerator) {
  std::uint32_t seed = 0;
  const std::int64_t expected[] = {0, 3, 86, 20, 27};
  // The seed is passed by reference and carries the state from one call to the next, so the order
  // of the draws matters.
  for (std::int64_t e : expected) EXPECT_EQ(NextRandom(seed, 100), e);
  EXPECT_EQ(seed, 1172187917u);

  seed = 0;
  NextRandom(seed, 0);  // a range below 1 gives 0 but still advances
  EXPECT_EQ(seed, 1u);
  EXPECT_EQ(NextRandom(seed, 1000000007), 31379939);  // the exact product, no 32-bit truncation
  // This is the third draw from seed 0. The fraction is about 0.861, which matches the third value
  // above, 86 for a range of 100.
  EXPECT_DOUBLE_EQ(NextRandomReal(seed), 3698175007.0 / 4294967296.0);

  seed = 0xFFFFFFFFu;
  for (int i = 0; i < 1000; ++i) {
    const double r = NextRandomReal(seed);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    // The widest range multiplied by a 32-bit seed needs more than 64 bits; an overflow could show
    // up as a negative number. ASSERT ends the loop at the first failure instead of repeating it
    // up to a thousand times.
    const std::int64_t n = NextRandom(seed, INT64_MAX);
    ASSERT_GE(n, 0);
  }
}
