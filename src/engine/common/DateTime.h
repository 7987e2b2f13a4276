#pragma once

#include <string>
#include <string_view>

// Date-time values of the program: whole days since 30 December 1899, the time
// of day as the fraction. The texts use the program's fixed formats
// "dd.mm.yyyy" and "hh:nn:ss".
namespace volmerix {

struct DateParts {
  int Year = 0, Month = 0, Day = 0;
};

struct TimeParts {
  int Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The day number of a calendar date (years 1..9999). TryEncodeDate returns false
// for an invalid date; EncodeDate throws ConversionError("Неверная дата").
bool TryEncodeDate(int year, int month, int day, double& result);
double EncodeDate(int year, int month, int day);
// A day outside the years 1..9999 gives all parts 0.
DateParts DecodeDate(double dateTime);

// The fraction of a day for a time; hour 0..23, minute and second 0..59,
// msec 0..999. EncodeTime throws ConversionError("Неверное время").
bool TryEncodeTime(int hour, int minute, int second, int msec, double& result);
double EncodeTime(int hour, int minute, int second, int msec = 0);
// The time part of a value: |Frac| to the nearest millisecond, at most
// 23:59:59.999; NaN and the infinities give 0:00. The one rule for every
// time text, the script library's included.
TimeParts DecodeTime(double dateTime);

// The current local date and time of the machine, to the millisecond.
double NowDateTime();

// 1 = Sunday ... 7 = Saturday; day 0 (30.12.1899) is a Saturday.
int DayOfWeek(double dateTime);

std::string DateToStr(double dateTime);  // "dd.mm.yyyy"
std::string TimeToStr(double dateTime);  // "hh:nn:ss"

// Readers of the same texts. A date is day.month.year with "." between the
// parts (one or two digits for day and month; a two-digit year falls into the
// fifty years either side of 2000); a time is hours:minutes[:seconds]. Blanks
// around are ignored. Bad text throws ConversionError.
double StrToDate(std::string_view text);
double StrToTime(std::string_view text);
bool TryStrToDate(std::string_view text, double& result);
bool TryStrToTime(std::string_view text, double& result);

}  // namespace volmerix
