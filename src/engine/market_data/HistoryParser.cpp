/*
 * Turns history text into candles numbered from 1. The text is walked twice: the first pass counts
 * candle lines so that the load limit and the storage can be fixed, the second skips the oldest
 * lines and parses the rest. Both passes must agree on what a candle line is. A field that does
 * not read throws ConversionError with its line number. The pair is recognised separately, from
 * the ticker of the last line parsed.
 */
#include "market_data/HistoryParser.h"

#include <array>
#include <cstring>

#include "common/DateTime.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Text.h"

namespace volmerix {

namespace {

constexpr int FieldCount = 9;
// Progress is reported once per this many candles parsed.
constexpr int ProgressStep = 4096;

// Walks the lines of a text; a line end is CR LF, LF or a lone CR.
class LineReader {
public:
  explicit LineReader(std::string_view text) : At_(text.data()), End_(text.data() + text.size()) {
    // A UTF-8 byte order mark is stepped over, otherwise it would become part of the first line.
    if (text.size() >= 3 && std::memcmp(At_, "\xEF\xBB\xBF", 3) == 0) At_ += 3;
  }

  // The next line and its number in the text (from 1); false at the end.
  bool Next(std::string_view& line, int& number) {
    // A line end that closes the text therefore adds no empty line after it.
    if (At_ == End_) return false;
    const char* start = At_;
    while (At_ != End_ && *At_ != '\n' && *At_ != '\r') ++At_;
    line = std::string_view(start, static_cast<size_t>(At_ - start));
    if (At_ != End_) {
      // CR LF is a single line end; counted as two it would shift every number in the error
      // messages.
      if (*At_ == '\r' && At_ + 1 != End_ && At_[1] == '\n') ++At_;
      ++At_;
    }
    // Blank lines are numbered too, so the number matches what a text editor shows.
    number = ++Number_;
    return true;
  }

private:
  const char* At_;
  const char* End_;
  int Number_ = 0;
};

bool IsBlank(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Being noreturn, it lets ReadPrice end without a return value after the call.
[[noreturn]] void Fail(int line, std::string_view field, const char* what) {
  throw ConversionError("Строка " + std::to_string(line) + ": " + QuotedInput(field) + " " + what);
}

// Eight fields cut at the next comma, the ninth runs to the end of the line.
bool SplitFields(std::string_view line, std::array<std::string_view, FieldCount>& fields, int& found) {
  found = 0;
  for (int i = 0; i < FieldCount - 1; ++i) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
      fields[static_cast<size_t>(i)] = line;
      // The rest of the line counts as a field: "a,b" has its comma at i = 0 and none at i = 1, so
      // found is 2.
      found = i + 1;
      return false;
    }
    fields[static_cast<size_t>(i)] = line.substr(0, comma);
    line.remove_prefix(comma + 1);
  }
  fields[FieldCount - 1] = line;
  found = FieldCount;
  return true;
}

// Reads fixed-width numbers that follow each other without separators. The widths must add up to
// count, and values needs room for one number per width. With widths 4, 2, 2 "20070102" gives
// 2007, 1 and 2.
bool Digits(std::string_view s, size_t count, int* values, const size_t* widths) {
  if (s.size() != count) return false;
  size_t at = 0;
  for (size_t part = 0; at < count; ++part) {
    int value = 0;
    for (size_t k = 0; k < widths[part]; ++k, ++at) {
      const char c = s[at];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    values[part] = value;
  }
  return true;
}

// Dates repeat over hundreds of lines of an intraday history, so the last one is kept.
class DateReader {
public:
  bool Read(std::string_view field, double& date) {
    field = TrimBlanks(field);
    // Compares text only, which spares the digit check and the date encoding for a repeated date.
    if (field.size() == 8 && field == std::string_view(Last_, 8)) {
      date = LastDate_;
      return true;
    }
    static constexpr size_t widths[] = {4, 2, 2};
    int parts[3];
    if (!Digits(field, 8, parts, widths) || !TryEncodeDate(parts[0], parts[1], parts[2], date)) return false;
    // Reached only by a valid date, so a bad field never enters the cache. The characters are
    // copied, which keeps the cache independent of the text.
    std::memcpy(Last_, field.data(), 8);
    LastDate_ = date;
    return true;
  }

private:
  char Last_[8] = {};
  double LastDate_ = 0;
};

bool ReadTime(std::string_view field, double& time) {
  static constexpr size_t widths[] = {2, 2, 2};
  int parts[3];
  return Digits(TrimBlanks(field), 6, parts, widths) && TryEncodeTime(parts[0], parts[1], parts[2], 0, time);
}

double ReadPrice(std::string_view field, int line) {
  if (auto value = TryStrToFloat(field)) return *value;
  Fail(line, field, "не является числом");
}

// Ticker and period are returned as views into the line, so they last only as long as the text
// itself. Fields are read from left to right and the first bad one throws, by which time candle
// may be partly filled.
void ParseLine(std::string_view line, int number, DateReader& dates, TCandleRec& candle,
               std::string_view& ticker, std::string_view& period) {
  std::array<std::string_view, FieldCount> f;
  int found = 0;
  if (!SplitFields(line, f, found))
    throw ConversionError("Строка " + std::to_string(number) + ": ожидается 9 полей через запятую, найдено " +
                          std::to_string(found));
  ticker = f[0];
  period = f[1];
  if (!dates.Read(f[2], candle.Date)) Fail(number, f[2], "не является датой");
  if (!ReadTime(f[3], candle.Time)) Fail(number, f[3], "не является временем");
  candle.Open = ReadPrice(f[4], number);
  candle.High = ReadPrice(f[5], number);
  candle.Low = ReadPrice(f[6], number);
  candle.Close = ReadPrice(f[7], number);
  // Volume has to be a whole number that fits an int, although the candle stores it as a double.
  const auto volume = TryStrToInt(f[8]);
  if (!volume) Fail(number, f[8], "не является целым числом");
  candle.Volume = *volume;
  candle.CandleColor = -1;
}

// Tries a full parse and takes the exception as the answer; the candle and the date cache are
// thrown away. A usual header fails at the latest on its date field.
bool ReadsAsCandle(std::string_view line) {
  DateReader dates;
  TCandleRec candle;
  std::string_view ticker, period;
  try {
    ParseLine(line, 1, dates, candle, ticker, period);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

}  // namespace

// Decides which candle lines are kept; the newest, at the end of the text, win. With 500 lines and
// a limit of 200, First is 300 and Kept is 200. A limit of 0 or less keeps everything up to
// MaxCandles.
LoadLimit ApplyLoadLimit(int lines, int loadCandles) {
  LoadLimit limit;
  limit.LoadCandles = loadCandles < 0 ? 0 : loadCandles;
  // Only a text longer than MaxCandles is forced under it: 150000 lines without a limit give
  // 100000 kept and First 50000.
  if (lines > MaxCandles && (limit.LoadCandles < 1 || limit.LoadCandles > MaxCandles))
    limit.LoadCandles = MaxCandles;
  limit.Kept = lines;
  if (limit.LoadCandles < 1) return limit;
  // A limit above the number of lines is lowered to it, so 200 asked of 50 lines is returned as
  // 50.
  if (lines - limit.LoadCandles < 0) {
    limit.LoadCandles = lines;
    return limit;
  }
  limit.First = lines - limit.LoadCandles;
  limit.Kept = limit.LoadCandles;
  return limit;
}

int CountCandleLines(std::string_view text) {
  LineReader reader(text);
  std::string_view line;
  int number = 0, count = 0;
  while (reader.Next(line, number))
    if (number > 1 && !IsBlank(line)) ++count;
  return count;
}

ParsedHistory ParseHistoryText(std::string_view text, int loadCandles, const std::function<void(int, int)>& progress) {
  ParsedHistory history;
  history.Lines = CountCandleLines(text);
  history.Limit = ApplyLoadLimit(history.Lines, loadCandles);
  // One more than is kept, for the unused element 0.
  history.Candles.resize(static_cast<size_t>(history.Limit.Kept) + 1);
  if (progress) progress(1, history.Limit.Kept);
  LineReader reader(text);
  DateReader dates;
  std::string_view line, ticker, period;
  int number = 0, seen = 0, k = 0;
  while (reader.Next(line, number)) {
    if (number == 1) {
      history.FirstLineIsCandle = ReadsAsCandle(line);
      continue;
    }
    if (IsBlank(line)) continue;
    // Skipped lines are not parsed, so an error in the cut part of a history does not stop the
    // load.
    if (seen++ < history.Limit.First) continue;
    // k is raised before use, so the first candle goes to element 1. Ticker and period are
    // overwritten each time and end up holding those of the last line.
    ParseLine(line, number, dates, history.Candles[static_cast<size_t>(++k)], ticker, period);
    if (progress && k % ProgressStep == 0) progress(k, history.Limit.Kept);
  }
  history.CandleCount = k;
  // UpperCase also matters to RecogniseCurrency, whose search for the codes is case-sensitive.
  history.Ticker = UpperCase(ticker);
  history.PeriodCode = UpperCase(period);
  return history;
}

std::string RecogniseCurrency(std::string_view ticker, std::string_view current) {
  static constexpr std::pair<std::string_view, std::string_view> codes[] = {
      {"CHF", "USD/CHF"}, {"EUR", "EUR/USD"}, {"GBP", "GBP/USD"}, {"JPY", "USD/JPY"},
      {"CAD", "USD/CAD"}, {"NZD", "NZD/USD"}, {"AUD", "AUD/USD"}};
  std::string_view pair = current;
  // There is no break, so the last match in table order wins: "EURGBP" first gives EUR/USD and
  // then GBP/USD, which is returned. Without a match the current pair stays.
  for (const auto& [code, name] : codes)
    if (ticker.find(code) != std::string_view::npos) pair = name;
  return std::string(pair);
}

// Gives the side of a dollar pair that is not the dollar: "GBP/USD" becomes "GBP" and "USD/JPY"
// becomes "JPY". A name without USD is returned whole.
std::string ShortCurrencyName(std::string_view currency) {
  if (currency.find("USD") == std::string_view::npos) return std::string(currency);
  const size_t slash = currency.find('/');
  const std::string_view before = slash == std::string_view::npos ? std::string_view() : currency.substr(0, slash);
  if (before != "USD") return std::string(before);
  return std::string(currency.substr(slash + 1, 3));
}

}  // namespace volmerix
