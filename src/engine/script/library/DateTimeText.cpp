/*
 * Turns date-time Reals into calendar parts and text, and text back into Reals. The parsers trim
 * the text, split it into numbers and hand these to TryEncodeDate or TryEncodeTime; a part that
 * fails comes back as an empty optional, which the public function turns into a ScriptError
 * carrying the text as given. The text functions go the other way through DecodeDateValue and
 * DecodeTimeValue, and DateTimeWriter does so while it walks a format string. The clock functions
 * pass the local parts of a clock reading through the same encoders that check script values.
 */
#include "script/library/DateTimeText.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "script/Messages.h"
#include "script/Variant.h"

namespace volmerix::script::library {

namespace {

constexpr double MSecsPerDay = 86400000.0;
constexpr double FirstDay = -693593;  // 01.01.0001
constexpr double LastDay = 2958465;   // 31.12.9999

std::string TwoDigits(int value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

std::string Padded(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits "12.5.07" into its numbers; each part 1..maxDigits digits.
std::optional<std::vector<int>> Numbers(std::string_view s, char separator, std::size_t maxDigits,
                                        std::vector<std::size_t>& widths) {
  // "12.5.07" gives 12, 5, 7 with the widths 2, 1, 2. The widths let TryDate tell 07 from 7 and
  // 0007, which have the same value.
  std::vector<int> parts;
  widths.clear();
  int value = 0;
  std::size_t digits = 0;
  // The end of the text counts as one more separator, so the last part is stored too. An empty
  // text or an empty part, as in 12..07, has no digits and fails.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == separator) {
      if (digits == 0) return std::nullopt;
      parts.push_back(value);
      widths.push_back(digits);
      value = 0;
      digits = 0;
    } else if (s[i] >= '0' && s[i] <= '9' && ++digits <= maxDigits) {
      value = value * 10 + (s[i] - '0');
    } else {
      return std::nullopt;
    }
  }
  return parts;
}

std::optional<double> TryDate(std::string_view s) {
  std::vector<std::size_t> widths;
  const auto parts = Numbers(s, '.', 4, widths);
  if (!parts || parts->size() != 3 || widths[0] > 2 || widths[1] > 2 || (widths[2] != 2 && widths[2] != 4))
    return std::nullopt;
  int year = (*parts)[2];
  // A two-digit year gets its century here: 49 becomes 2049 and 50 becomes 1950, while 0050 stays
  // the year 50.
  if (widths[2] == 2) year += year < 50 ? 2000 : 1900;
  double result = 0;
  if (!TryEncodeDate(year, (*parts)[1], (*parts)[0], result)) return std::nullopt;
  return result;
}

std::optional<double> TryTime(std::string_view s) {
  std::vector<std::size_t> widths;
  // One or two digits per part, so 9:5 is 09:05:00; missing seconds count as 0.
  const auto parts = Numbers(s, ':', 2, widths);
  if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
  double result = 0;
  if (!TryEncodeTime((*parts)[0], (*parts)[1], parts->size() == 3 ? (*parts)[2] : 0, 0, result)) return std::nullopt;
  return result;
}

bool IsTokenLetter(char lower) { return std::string_view("dmyhnszc").find(lower) != std::string_view::npos; }

// Writes FormatDateTime's output, decoding the parts only when a token needs them.
class DateTimeWriter {
public:
  DateTimeWriter(std::string_view format, double value) : format_(format), value_(value) {}

  // Each branch moves i itself, a token by the letters it used, so the rest of a long run is read
  // again as a new token: on the 5th, ddd writes 05 and then 5. The text is moved out at the end,
  // so a writer serves one call.
  std::string Write() {
    for (std::size_t i = 0; i < format_.size();) {
      const char c = format_[i];
      if (c == '\'' || c == '"') {
        i = Literal(i);
        continue;
      }
      if (c == '/') {
        out_ += '.';
        ++i;
        continue;
      }
      const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      if (!IsTokenLetter(lower)) {
        out_ += c;
        ++i;
        continue;
      }
      i += Token(lower, Run(i), c);
    }
    return std::move(out_);
  }

private:
  // Only the same kind of quote closes a literal, so either kind can hold the other. An empty pair
  // writes nothing.
  std::size_t Literal(std::size_t i) {
    const std::size_t close = format_.find(format_[i], i + 1);
    if (close == std::string_view::npos) throw ScriptError(msg::BadFormat(format_));
    out_.append(format_.substr(i + 1, close - i - 1));
    return close + 1;
  }

  // Length of the run of one letter (in any case) starting at i.
  std::size_t Run(std::size_t i) const {
    const auto lower = [](char ch) { return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch); };
    std::size_t j = i;
    while (j < format_.size() && lower(format_[j]) == lower(format_[i])) ++j;
    return j - i;
  }

  // Writes the longest token the run starts with; returns the letters used.
  std::size_t Token(char letter, std::size_t run, char written) {
    switch (letter) {
      case 'c': out_ += DateTimeText(value_); return 1;
      case 'd': return Number(Date().Day, run);
      case 'm': return Number(Date().Month, run);
      case 'h': return Number(Time().Hour, run);
      case 'n': return Number(Time().Minute, run);
      case 's': return Number(Time().Second, run);
      // There is no two-digit form: zz is taken one letter at a time and writes 7 milliseconds
      // twice, as 77.
      case 'z':
        if (run >= 3) { out_ += Padded(Time().MSec, 3); return 3; }
        out_ += std::to_string(Time().MSec);
        return 1;
      case 'y':
        if (run >= 4) { out_ += Padded(Date().Year, 4); return 4; }
        if (run >= 2) { out_ += TwoDigits(Date().Year % 100); return 2; }
        out_ += written;  // a single y is no token
        return 1;
    }
    return 1;
  }

  std::size_t Number(int value, std::size_t run) {
    if (run >= 2) {
      out_ += TwoDigits(value);
      return 2;
    }
    out_ += std::to_string(value);
    return 1;
  }

  // Decoded at first use and kept. A day out of range throws here, so a format with time tokens
  // alone does not meet the date check.
  const DateParts& Date() {
    if (!date_) date_ = DecodeDateValue(value_);
    return *date_;
  }

  const TimeParts& Time() {
    if (!time_) time_ = DecodeTimeValue(value_);
    return *time_;
  }

  std::string_view format_;
  double value_;
  std::string out_;
  std::optional<DateParts> date_;
  std::optional<TimeParts> time_;
};

struct LocalClock {
  std::tm parts{};
  int msec = 0;
};

// Seconds and milliseconds are taken from the same instant, so they cannot belong to different
// readings.
LocalClock ReadClock() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  LocalClock clock;
  localtime_r(&seconds, &clock.parts);
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // The second remainder keeps a count before 1970 within 0 to 999: -1 gives 999.
  clock.msec = static_cast<int>(((sinceEpoch % 1000) + 1000) % 1000);
  return clock;
}

// tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2.
double ClockDate(const LocalClock& c) {
  return EncodeDateValue(c.parts.tm_year + 1900, c.parts.tm_mon + 1, c.parts.tm_mday);
}

double ClockTime(const LocalClock& c) {
  // A leap second (tm_sec 60) shows as the last second of its minute.
  return EncodeTimeValue(c.parts.tm_hour, c.parts.tm_min, std::min(c.parts.tm_sec, 59), c.msec);
}

}  // namespace

double EncodeDateValue(std::int64_t year, std::int64_t month, std::int64_t day) {
  double result = 0;
  // Checked before the narrowing to int, which could otherwise turn the year 4294967297 into 1.
  const auto fits = [](std::int64_t v) { return v >= 0 && v <= 0xFFFF; };
  if (!fits(year) || !fits(month) || !fits(day) ||
      !TryEncodeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), result))
    throw ScriptError(std::string(msg::BadDate));
  return result;
}

double EncodeTimeValue(std::int64_t hour, std::int64_t minute, std::int64_t second, std::int64_t msec) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    throw ScriptError(std::string(msg::BadTime));
  // The sum is at most 86399999, so the result stays below 1; 12:00 gives 43200000 / 86400000 =
  // 0.5.
  return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + static_cast<double>(msec)) / MSecsPerDay;
}

DateParts DecodeDateValue(double dateTime) {
  const double day = std::trunc(dateTime);
  // The day is already cut toward zero, so times on the last day pass. The negated form also
  // rejects NaN, for which both comparisons are false.
  if (!(day >= FirstDay && day <= LastDay)) throw ScriptError(std::string(msg::BadDate));
  return DecodeDate(day);
}

TimeParts DecodeTimeValue(double dateTime) { return DecodeTime(dateTime); }

// Decoding cuts the day toward zero, so before day 0 the time must be subtracted: -1 and 0.5 give
// -1.5, still day -1, where adding would give -0.5 and day 0.
double CombineDateTime(double date, double time) { return date < 0 ? date - time : date + time; }

int DayOfWeekValue(double dateTime) {
  const double day = std::trunc(dateTime);
  // fmod keeps the sign of its first operand, so days before 1 need 7 added: day 0 gives -1, then
  // 6, and the result 7, a Saturday.
  const double shifted = std::fmod(day - 1, 7.0);  // day 1 (31.12.1899) is a Sunday
  return static_cast<int>(shifted < 0 ? shifted + 7 : shifted) + 1;
}

std::string DateText(double dateTime) {
  const DateParts d = DecodeDateValue(dateTime);
  return TwoDigits(d.Day) + "." + TwoDigits(d.Month) + "." + Padded(d.Year, 4);
}

// Milliseconds are dropped, not rounded: 12:00:59.999 reads 12:00:59.
std::string TimeText(double dateTime) {
  const TimeParts t = DecodeTimeValue(dateTime);
  return TwoDigits(t.Hour) + ":" + TwoDigits(t.Minute) + ":" + TwoDigits(t.Second);
}

std::string DateTimeText(double dateTime) {
  std::string s = DateText(dateTime);
  // The raw fraction is tested, not the decoded time, so a fraction under half a millisecond still
  // adds 00:00:00.
  if (dateTime != std::trunc(dateTime)) s += " " + TimeText(dateTime);
  return s;
}

double ParseDate(std::string_view text) {
  if (const auto d = TryDate(Trimmed(text))) return *d;
  throw ScriptError(msg::NotADate(text));
}

double ParseTime(std::string_view text) {
  if (const auto t = TryTime(Trimmed(text))) return *t;
  throw ScriptError(msg::NotATime(text));
}

double ParseDateTime(std::string_view text) {
  const std::string_view s = Trimmed(text);
  // The date ends at the first blank, and since s is trimmed, something follows it. A time alone,
  // or a good date with a bad time, fails as not a date.
  const std::size_t blank = s.find_first_of(" \t");
  if (blank == std::string_view::npos) {
    if (const auto d = TryDate(s)) return *d;
  } else {
    const auto d = TryDate(s.substr(0, blank));
    const auto t = TryTime(Trimmed(s.substr(blank)));
    if (d && t) return CombineDateTime(*d, *t);
  }
  throw ScriptError(msg::NotADate(text));
}

std::string FormatDateTimeText(std::string_view format, double dateTime) {
  return DateTimeWriter(format, dateTime).Write();
}

double TodayValue() { return ClockDate(ReadClock()); }
double TimeOfDayValue() { return ClockTime(ReadClock()); }

double NowValue() {
  // One reading serves both halves: two readings around midnight could join the old date with a
  // time just after 0:00, almost a day too early.
  const LocalClock clock = ReadClock();
  return ClockDate(clock) + ClockTime(clock);
}

}  // namespace volmerix::script::library
