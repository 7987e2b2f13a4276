/*
 * Converts between calendar dates, times of day, text and a single double whose whole part counts
 * days and whose fraction is the time of day. Encoding checks its ranges and reports failure by a
 * bool or, in the throwing variants, by ConversionError; decoding does not fail but gives fallback
 * parts for values it cannot represent. Text parsing splits the input into small numbers and
 * leaves the range checks to the encoders. The leap-year arithmetic is shared by both directions,
 * so a change there affects encoding and decoding alike.
 */
#include "common/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/Errors.h"
#include "common/Rounding.h"
#include "common/Text.h"

namespace volmerix {

namespace {

constexpr double MSecsPerDay = 86400000.0;

// Day 0 of the program (30 December 1899) counted from 1 January of year 1 as day 1.
constexpr std::int64_t DateDelta = 693594;

// Whole days in the years before this one by Gregorian leap rules; year 1 gives 0. For 1900 it is
// 1899 * 365 + 474 - 18 + 4 = 693595, so 1 January 1900 encodes as 693595 + 1 - 693594 = 2.
std::int64_t DaysBeforeYear(int year) {
  const std::int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits "12.05.2007" into numbers; false when a part is not 1..4 digits.
bool SplitNumbers(std::string_view s, char separator, std::vector<int>& parts) {
  parts.clear();
  int value = 0, digits = 0;
  for (char c : s) {
    if (c == separator) {
      // An empty part, as in "12..2007", is refused; the check after the loop does the same for a
      // trailing separator.
      if (digits == 0) return false;
      parts.push_back(value);
      value = digits = 0;
    } else if (c >= '0' && c <= '9') {
      // Four digits at most keep value within 9999, so it cannot overflow.
      if (++digits > 4) return false;
      value = value * 10 + (c - '0');
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  parts.push_back(value);
  return true;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1..12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, double& result) {
  // The month is tested before DaysInMonth is called, which relies on it. On failure result is
  // left as it was.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  std::int64_t days = DaysBeforeYear(year);
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  days += day;
  result = static_cast<double>(days - DateDelta);
  return true;
}

double EncodeDate(int year, int month, int day) {
  double result = 0;
  if (!TryEncodeDate(year, month, day, result)) throw ConversionError("Неверная дата");
  return result;
}

DateParts DecodeDate(double dateTime) {
  DateParts parts;
  // Outside the years 1..9999 there is no calendar date to give.
  const double whole = std::trunc(dateTime);
  // The negated comparison is also true for NaN, which must not reach the integer cast.
  if (!(whole >= 1 - DateDelta) || whole >= static_cast<double>(DaysBeforeYear(10000) - DateDelta + 1)) return parts;
  // Day number counted from 1 January of year 1 as day 0.
  std::int64_t n = static_cast<std::int64_t>(whole) + DateDelta - 1;
  // No year is longer than 366 days, so this guess is never too late and the loop only steps
  // forward. For 1 January 1900, n = 693595 gives 1896, and four steps reach 1900.
  int year = static_cast<int>(n / 366) + 1;
  while (DaysBeforeYear(year + 1) <= n) ++year;
  // What remains is the day of the year from 0; the month loop reduces it to the day of the month
  // from 0.
  n -= DaysBeforeYear(year);
  int month = 1;
  while (n >= DaysInMonth(year, month)) n -= DaysInMonth(year, month++);
  parts.Year = year;
  parts.Month = month;
  parts.Day = static_cast<int>(n) + 1;
  return parts;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, double& result) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    return false;
  // The result is a fraction of a day below 1: 18:00 gives 64800000 / 86400000 = 0.75.
  result = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / MSecsPerDay;
  return true;
}

double EncodeTime(int hour, int minute, int second, int msec) {
  double result = 0;
  if (!TryEncodeTime(hour, minute, second, msec, result)) throw ConversionError("Неверное время");
  return result;
}

TimeParts DecodeTime(double dateTime) {
  // The fraction counts forward even for days before day 0: -1.25 is day -1 at 06:00.
  double fraction = std::fabs(dateTime - std::trunc(dateTime));
  if (!(fraction < 1)) fraction = 0;  // NaN and the infinities have no time of day
  auto ms = static_cast<std::int64_t>(std::llround(fraction * MSecsPerDay));
  // A fraction just below 1 can round up to a full day, which would read as hour 24; it is held at
  // 23:59:59.999.
  if (ms >= 86400000) ms = 86399999;
  TimeParts parts;
  parts.Hour = static_cast<int>(ms / 3600000);
  parts.Minute = static_cast<int>(ms / 60000 % 60);
  parts.Second = static_cast<int>(ms / 1000 % 60);
  parts.MSec = static_cast<int>(ms % 1000);
  return parts;
}

double NowDateTime() {
  // Seconds and milliseconds both come from this one reading of the clock.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto msec = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // A leap second (tm_sec 60) is read as the last second of its minute.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(msec));
}

int DayOfWeek(double dateTime) {
  // 1 is Sunday and 7 Saturday: day 2, 1 January 1900, gives 693596 % 7 + 1 = 2, a Monday. Taking
  // the remainder first keeps the sum small for huge values.
  const std::int64_t n = Trunc(dateTime) % 7 + DateDelta;
  return static_cast<int>(((n % 7) + 7) % 7) + 1;
}

std::string DateToStr(double dateTime) {
  const DateParts d = DecodeDate(dateTime);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", d.Day, d.Month, d.Year);
  return buffer;
}

// Milliseconds are dropped, not rounded, so 23:59:59.999 stays "23:59:59".
std::string TimeToStr(double dateTime) {
  const TimeParts t = DecodeTime(dateTime);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
  return buffer;
}

bool TryStrToDate(std::string_view text, double& result) {
  std::vector<int> parts;
  if (!SplitNumbers(Trimmed(text), '.', parts) || parts.size() != 3) return false;
  int year = parts[2];
  // Two-digit years split at 50: 49 becomes 2049 and 50 becomes 1950. Only the value counts, so
  // "0007" is 2007 too.
  if (year < 100) year += year < 50 ? 2000 : 1900;
  return TryEncodeDate(year, parts[1], parts[0], result);
}

bool TryStrToTime(std::string_view text, double& result) {
  std::vector<int> parts;
  // Seconds may be left out: "9:30" reads as 09:30:00.
  if (!SplitNumbers(Trimmed(text), ':', parts) || parts.size() < 2 || parts.size() > 3) return false;
  return TryEncodeTime(parts[0], parts[1], parts.size() == 3 ? parts[2] : 0, 0, result);
}

double StrToDate(std::string_view text) {
  double result = 0;
  if (!TryStrToDate(text, result)) throw ConversionError(QuotedInput(text) + " не является датой");
  return result;
}

double StrToTime(std::string_view text) {
  double result = 0;
  if (!TryStrToTime(text, result)) throw ConversionError(QuotedInput(text) + " не является временем");
  return result;
}

}  // namespace volmerix
