/*
 * Tests dates held as one double: whole days counted from 30 December 1899, with the time of day
 * as the fraction. Encoding and decoding are checked against each other and against fixed serials,
 * then the readers and writers of text, and last the clock. The Try forms report bad input by
 * returning false, while the plain forms throw ConversionError. Only the clock test touches state
 * shared by the process, the TZ variable, and it puts that back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "common/DateTime.h"
#include "common/Errors.h"

using namespace volmerix;

TEST(DateTime, EncodeDecodeDates) {
  // Weekdays run from 1 for Sunday to 7 for Saturday, so day 0, a Saturday, gives 7. The serial
  // -109511 guards the negative side, where a plain C++ remainder would come out negative.
  const struct { int y, m, d; double serial; int dow; } cases[] = {
      {1899, 12, 30, 0, 7}, {1899, 12, 31, 1, 1}, {1900, 1, 1, 2, 2}, {2007, 1, 2, 39084, 3},
      {2000, 2, 29, 36585, 3}, {1600, 3, 1, -109511, 4}, {9999, 12, 31, 2958465, 6},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    const DateParts parts = DecodeDate(c.serial);
    EXPECT_EQ(parts.Year, c.y);
    EXPECT_EQ(parts.Month, c.m);
    EXPECT_EQ(parts.Day, c.d);
    EXPECT_EQ(DayOfWeek(c.serial), c.dow) << c.serial;
  }
}

TEST(DateTime, DaysOutsideTheCalendarDecodeToZeros) {
  // The first two are the days just outside the years 1 to 9999. The huge ones do not fit an
  // integer, so the range has to be tested before converting.
  for (double day : {-693594.0, 2958466.0, 1e300, -1e300}) {
    const DateParts p = DecodeDate(day);
    EXPECT_EQ(p.Year, 0) << day;
    EXPECT_EQ(p.Month, 0);
    EXPECT_EQ(p.Day, 0);
  }
  EXPECT_EQ(DecodeDate(-693593).Year, 1);  // 1 January of year 1
}

TEST(DateTime, InvalidDatesAndTimes) {
  double out = 0;
  for (auto [y, m, d] : {std::tuple{2007, 2, 29}, {2007, 13, 1}, {2007, 0, 1}, {0, 1, 1}, {2007, 4, 31}})
    EXPECT_FALSE(TryEncodeDate(y, m, d, out));
  EXPECT_THROW(EncodeDate(2007, 2, 30), ConversionError);
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, out));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, out));
  EXPECT_THROW(EncodeTime(1, 2, 60), ConversionError);
}

TEST(DateTime, TimesRoundTripToTheMillisecond) {
  for (int h : {0, 1, 9, 12, 23})
    for (int m : {0, 1, 30, 59})
      for (int s : {0, 59}) {
        // Adding the date costs precision: near 39084 a double steps by about 0.6 microseconds, so
        // decoding must round to the millisecond and not cut.
        const TimeParts t = DecodeTime(EncodeDate(2007, 1, 2) + EncodeTime(h, m, s));
        EXPECT_EQ(t.Hour, h);
        EXPECT_EQ(t.Minute, m);
        EXPECT_EQ(t.Second, s);
        EXPECT_EQ(t.MSec, 0);
      }
  // This is under a microsecond before midnight, yet the text must stay within the day and not
  // reach 24:00:00.
  EXPECT_EQ(TimeToStr(0.99999999999), "23:59:59");
  // The nearest millisecond even where x * 86400000 + 0.5 rounds up in doubles.
  EXPECT_EQ(DecodeTime(5.787037037037036e-09).MSec, 0);
  for (double odd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    const TimeParts t = DecodeTime(odd);
    EXPECT_EQ(t.Hour + t.Minute + t.Second + t.MSec, 0);
  }
}

TEST(DateTime, TextsAndReaders) {
  const double d = EncodeDate(2007, 1, 2) + EncodeTime(9, 5, 7);
  EXPECT_EQ(DateToStr(d), "02.01.2007");
  EXPECT_EQ(TimeToStr(d), "09:05:07");
  EXPECT_DOUBLE_EQ(StrToDate("02.01.2007"), EncodeDate(2007, 1, 2));
  // Two-digit years are placed in a century: 07 becomes 2007, and 99 below becomes 1999.
  EXPECT_DOUBLE_EQ(StrToDate(" 2.1.07 "), EncodeDate(2007, 1, 2));
  EXPECT_DOUBLE_EQ(StrToDate("1.1.99"), EncodeDate(1999, 1, 1));
  EXPECT_DOUBLE_EQ(StrToTime("09:05:07"), EncodeTime(9, 5, 7));
  EXPECT_DOUBLE_EQ(StrToTime("9:05"), EncodeTime(9, 5, 0));
  double out = 0;
  for (const char* bad : {"", "02.01", "31.02.2007", "a.b.c", "02/01/2007", "1..2007"}) EXPECT_FALSE(TryStrToDate(bad, out)) << bad;
  for (const char* bad : {"", "9", "25:00", "9:5x", "1:2:3:4"}) EXPECT_FALSE(TryStrToTime(bad, out)) << bad;
  try {
    StrToDate("abc");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'abc' не является датой");
  }
}

TEST(DateTime, NowIsTheLocalTime) {
  // A zone three hours east of Greenwich, without summer time: the local clock
  // is the universal one plus three hours.
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string previous = saved ? saved : "";
  ::setenv("TZ", "XYZ-3", 1);
  ::tzset();
  const auto universalNow = [] {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // 25569 is the serial of 1 January 1970, where the system clock's count starts.
    return 25569.0 + std::chrono::duration<double>(since).count() / 86400.0;
  };
  const double before = universalNow();
  const double now = NowDateTime();
  const double after = universalNow();
  // An unset TZ is removed again and not set to an empty text, which would mean a different zone.
  if (saved)
    ::setenv("TZ", previous.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
  const double hours = 3.0 / 24, millisecond = 1.0 / 86400000;
  EXPECT_GE(now, before + hours - millisecond);
  EXPECT_LE(now, after + hours + millisecond);
}
