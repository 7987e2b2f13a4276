#pragma once

#include <string>
#include <string_view>

// How a workbook cell's number is shown, shared by the two workbook readers.
// Only what the readers need is kept: dates, times, a fixed count of decimals
// and the general format for everything else.
namespace volmerix {

enum class NumberShow { General, Fixed, Date, DateTime, Time };

struct NumberFormat {
  NumberShow Show = NumberShow::General;
  int Decimals = 0;     // for Fixed
  bool Seconds = true;  // for DateTime and Time: "hh:nn:ss" rather than "hh:nn"
};

// The shown text of a number in a format: dates as "dd.mm.yyyy", date-times
// as "dd.mm.yyyy hh:nn:ss", times as "hh:nn:ss" (both without ":ss" when the
// format shows no seconds; a value outside 0 .. 31.12.9999 in the general
// format), Fixed with exactly Decimals
// decimals and "." as the separator, General as FloatToStr.
std::string ShowNumber(double value, NumberFormat format);

// The format of one of the spreadsheet's built-in number format ids
// (14–22 and 45–47 are dates and times, 1–4 plain numbers).
NumberFormat BuiltInNumberFormat(int id);

// The format of a custom number format code such as "dd.mm.yyyy hh:mm" or
// "0.0000". Quoted texts, escaped characters and bracketed colours are ignored;
// a code with day, month or year letters is a date, with hour or second
// letters a time; a code of only 0, #, "," and "." is Fixed.
NumberFormat ParseNumberFormatCode(std::string_view code);

}  // namespace volmerix
