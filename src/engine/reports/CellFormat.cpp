/*
 * Reduces a workbook's number format to the few kinds in NumberFormat and renders numbers with it.
 * A format comes from a built-in id or from a custom code, which is first stripped to its
 * significant letters and then classified. ShowNumber() turns the value and that format into text;
 * whatever is not recognised falls back to the general format.
 */
#include "reports/CellFormat.h"

#include <cmath>
#include <cstdio>

#include "common/DateTime.h"
#include "common/NumberFormat.h"

namespace volmerix {

namespace {

constexpr double LastDaySerial = 2958465;  // 31.12.9999

std::string TimeText(double value, bool seconds) {
  std::string text = TimeToStr(value);
  // Keeps the "hh:nn" part, which relies on TimeToStr giving two-digit hours.
  return seconds ? text : text.substr(0, 5);
}

std::string FixedText(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// The code's letters that decide what it shows, with quoted texts, escaped
// characters and bracketed parts ("[Red]", "[$-419]") taken out.
std::string FormatLetters(std::string_view code) {
  std::string letters;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c == '"') {
      size_t end = code.find('"', i + 1);
      // An unclosed quote or bracket ends the scan; the letters gathered so far still count.
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '\\' || c == '_' || c == '*') {
      // Each of these signs takes the next character as its argument: a literal, a space of that
      // width or a fill character. That character must not be read as a format letter.
      ++i;
    } else if (c == '[') {
      size_t end = code.find(']', i + 1);
      if (end == std::string_view::npos) break;
      std::string_view inside = code.substr(i + 1, end - i - 1);
      // Elapsed hours, minutes and seconds ("[h]:mm") are time letters.
      if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' ||
                              inside[0] == 'M' || inside[0] == 's' || inside[0] == 'S'))
        letters += inside;
      i = end;
    } else if (c == ';') {
      break;  // the first section decides for positive numbers
    } else {
      letters += c;
    }
  }
  return letters;
}

}  // namespace

std::string ShowNumber(double value, NumberFormat format) {
  // A spreadsheet shows no date before its day 0 or after 31.12.9999.
  const bool dateLike = format.Show == NumberShow::Date || format.Show == NumberShow::DateTime ||
                        format.Show == NumberShow::Time;
  // Written as a negated range so that NaN also takes the general format. The upper limit is the
  // day after the last one, so 2958465.75, an evening time on 31.12.9999, still shows as a date.
  if (dateLike && !(value >= 0 && value < LastDaySerial + 1)) return FloatToStr(value);
  switch (format.Show) {
    case NumberShow::General:
      return FloatToStr(value);
    case NumberShow::Fixed:
      return FixedText(value, format.Decimals);
    case NumberShow::Date:
      return DateToStr(value);
    case NumberShow::DateTime:
      return DateToStr(value) + " " + TimeText(value, format.Seconds);
    case NumberShow::Time:
      return TimeText(value, format.Seconds);
  }
  return FloatToStr(value);
}

NumberFormat BuiltInNumberFormat(int id) {
  switch (id) {
    case 1:
    case 3:
      return {NumberShow::Fixed, 0};
    case 2:
    case 4:
      return {NumberShow::Fixed, 2};
    case 14:
    case 15:
    case 16:
    case 17:
      return {NumberShow::Date, 0};
    case 18:
    case 20:
      // The third value turns seconds off; ids 19, 21 and 45 to 47 leave it at its default, true.
      return {NumberShow::Time, 0, false};
    case 19:
    case 21:
    case 45:
    case 46:
    case 47:
      return {NumberShow::Time, 0};
    case 22:
      return {NumberShow::DateTime, 0, false};
    default:
      return {};
  }
}

// "dd.mm.yyyy hh:mm" sets date and time but not seconds, giving DateTime without ":ss". Date and
// time letters are decided before the plain digits, and a code with neither that holds other
// characters, such as "0%", becomes General.
NumberFormat ParseNumberFormatCode(std::string_view code) {
  std::string letters = FormatLetters(code);
  // An empty code is not plain, so it ends as General rather than Fixed with 0 decimals.
  bool date = false, time = false, seconds = false, plain = !letters.empty();
  for (char c : letters) {
    char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower == 'd' || lower == 'y') date = true;
    if (lower == 'h' || lower == 's') time = true;
    if (lower == 's') seconds = true;
    if (c != '0' && c != '#' && c != ',' && c != '.') plain = false;
  }
  // A lone "m" is a month next to days or years and a minute next to hours.
  if (!date && !time && letters.find_first_of("mM") != std::string::npos) date = true;
  if (date && time) return {NumberShow::DateTime, 0, seconds};
  if (date) return {NumberShow::Date, 0};
  if (time) return {NumberShow::Time, 0, seconds};
  if (!plain) return {};
  // Only zeros after the point count: "0.00" gives 2 decimals, "#,##0" has no point and gives 0,
  // and "0.0#" becomes General.
  size_t point = letters.find('.');
  int decimals = 0;
  if (point != std::string::npos) {
    for (size_t i = point + 1; i < letters.size(); ++i) {
      if (letters[i] == '#') return {};  // optional decimals show as the general format does
      if (letters[i] == '0') ++decimals;
    }
  }
  return {NumberShow::Fixed, decimals};
}

}  // namespace volmerix
