/*
 * Tests the number helpers in two groups: rounding, and conversion between numbers and text. The
 * rounding rules differ from those of the standard library, above all for negative numbers, so the
 * tables hold values on both sides of zero. The readers accept blanks around a number but must use
 * up the whole text; otherwise the Try forms return an empty optional and the plain forms throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"

using namespace volmerix;

TEST(Rounding, RoundGoesTowardPlusInfinity) {
  // Any fraction moves up, so 2.1 gives 3 and -2.9 gives -2. Values beyond 64 bits stop at the
  // limits.
  const struct { double in; std::int64_t out; } cases[] = {
      {2.1, 3}, {2.5, 3}, {-2.9, -2}, {-0.5, 0}, {2.0, 2}, {-3.0, -3}, {0.0, 0}, {1e30, INT64_MAX}, {-1e30, INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
  EXPECT_EQ(Round(std::nan("")), 0);
}

TEST(Rounding, TruncCutsTowardZero) {
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(Trunc(-0.1), 0);
}

TEST(Rounding, SimpleRoundTo) {
  // The digits are a power of ten: -2 keeps hundredths and 2 keeps hundreds. Half a unit is added
  // and the rest cut toward zero, so -74 becomes -73.5 and then -73.
  const struct { double in; int digits; double out; } cases[] = {
      {2.5, 0, 3}, {-2.5, 0, -2}, {-1.239, -2, -1.23}, {-1.26, -1, -1.2}, {-74, 0, -73},
      {1.57601, -4, 1.576}, {1.57606, -4, 1.5761}, {12.347, -2, 12.35}, {-12.347, -2, -12.34}, {1234, 2, 1200},
      {5.0, 40, 0.0},  // digits clamp to 37
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SimpleRoundTo(c.in, c.digits), c.out) << c.in << " " << c.digits;
}

TEST(Rounding, RoundMoneyStepsBackForNegatives) {
  // SimpleRoundTo gives -12.34 for this value; the step back of 0.01 makes it -12.35.
  EXPECT_DOUBLE_EQ(RoundMoney(-12.347), -12.35);
  EXPECT_DOUBLE_EQ(RoundMoney(12.347), 12.35);
  EXPECT_DOUBLE_EQ(RoundMoney(-74), -74.0);
  EXPECT_DOUBLE_EQ(RoundMoney(50), 50.0);
  EXPECT_DOUBLE_EQ(RoundMoney(0), 0.0);
}

TEST(NumberFormat, FloatToStrGeneralFormat) {
  // Fifteen significant digits hide the tail of 0.1 + 0.2. The exponent form starts at 1E15 and
  // below 0.0001.
  const struct { double in; const char* out; } cases[] = {
      {0.1 + 0.2, "0.3"}, {3.0, "3"}, {-0.0, "0"}, {1.0 / 3, "0.333333333333333"}, {1e15, "1E15"},
      {999999999999999.0, "999999999999999"}, {0.0001, "0.0001"}, {0.00001, "1E-5"}, {1.5e-7, "1.5E-7"},
      {-1.5760, "-1.576"}, {110.25, "110.25"}, {1234567.5, "1234567.5"}, {2.5e20, "2.5E20"}, {-1e-5, "-1E-5"},
      {0.00012, "0.00012"}, {100, "100"}, {-999999999999999.0, "-999999999999999"}, {-1e15, "-1E15"},
      {-std::numeric_limits<double>::infinity(), "-INF"}, {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.in), c.out);
}

TEST(NumberFormat, StrToFloatReadsAndRejects) {
  EXPECT_DOUBLE_EQ(StrToFloat(" 1.5760 "), 1.576);
  EXPECT_DOUBLE_EQ(StrToFloat("-2E-3"), -0.002);
  EXPECT_DOUBLE_EQ(StrToFloat("+.5"), 0.5);
  EXPECT_DOUBLE_EQ(StrToFloat("5."), 5.0);
  for (const char* bad : {"", " ", "1,5", "abc", "1.57x0", "inf", "nan", "1e", "--1", "1e400"}) {
    EXPECT_FALSE(TryStrToFloat(bad).has_value()) << bad;
  }
  try {
    StrToFloat("1.57x0");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'1.57x0' не является числом");
  }
}

TEST(NumberFormat, StrToIntReadsAndRejects) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -7 "), -7);
  EXPECT_EQ(StrToInt("$FF"), 255);
  // The long number is rejected because it does not fit a 32-bit integer.
  for (const char* bad : {"", "1.5", "abc", "99999999999", "12a"}) EXPECT_FALSE(TryStrToInt(bad).has_value()) << bad;
  EXPECT_EQ(StrToIntDef("x", 5), 5);
  EXPECT_THROW(StrToInt("abc"), ConversionError);
}
