#pragma once

#include <string>
#include <string_view>

#include "common/DateTime.h"

// Dates and times of the script library. A date-time is a Real: days since
// 30.12.1899 plus the time as the fraction of a day. Decomposing takes the day
// as Trunc(D) and the time as the program's DecodeTime does (|Frac(D)| to the
// nearest millisecond, at most 86399999), so a value before 1899 keeps its
// time in the magnitude of the fraction (-1.5 is 29.12.1899 12:00). Years run from 1 to 9999. Every
// failure throws ScriptError with the library's message.
namespace volmerix::script::library {

// Неверная дата for a date that does not exist.
double EncodeDateValue(std::int64_t year, std::int64_t month, std::int64_t day);
// Неверное время outside 0-23, 0-59, 0-59, 0-999.
double EncodeTimeValue(std::int64_t hour, std::int64_t minute, std::int64_t second, std::int64_t msec);

// Неверная дата when the day lies outside the years 1..9999.
volmerix::DateParts DecodeDateValue(double dateTime);
volmerix::TimeParts DecodeTimeValue(double dateTime);

// A date and a time of day as one value, the time added away from zero.
double CombineDateTime(double date, double time);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeekValue(double dateTime);

std::string DateText(double dateTime);      // dd.mm.yyyy
std::string TimeText(double dateTime);      // hh:nn:ss
// dd.mm.yyyy hh:nn:ss, without the time when the fraction is 0.
std::string DateTimeText(double dateTime);

// d.m.yyyy or d.m.yy (00-49 -> 20xx, 50-99 -> 19xx), blanks around ignored;
// else Невозможно преобразовать 'S' в дату.
double ParseDate(std::string_view text);
// h:n or h:n:s, 24-hour; else Невозможно преобразовать 'S' во время.
double ParseTime(std::string_view text);
// A date, optionally blanks and a time; else ... в дату.
double ParseDateTime(std::string_view text);

// FormatDateTime tokens: d dd m mm yy yyyy h hh n nn s ss z zzz, c for
// DateTimeText; letters in any case; m is always the month, n the minutes; a
// longer run is the longest token and the rest; "/" writes "."; '...' and
// "..." are literal; other characters are copied. An unclosed quote is
// Неверный формат: 'Fmt'.
std::string FormatDateTimeText(std::string_view format, double dateTime);

// The local clock: today as whole days, and the time of day as a fraction.
double TodayValue();
double TimeOfDayValue();
double NowValue();

}  // namespace volmerix::script::library
