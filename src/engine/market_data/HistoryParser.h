#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "market_data/Chart.h"

// The history text: a header line, then one candle per line of nine
// comma-separated fields: ticker, period code, date YYYYMMDD, time HHMMSS, open,
// high, low, close (with "." as the decimal separator) and a whole-number volume
// that runs to the end of the line. Lines may end in CR LF, LF or a lone CR; the
// last line needs no end; blank lines carry no candle and are skipped.
//
// The parser reads straight from the text without allocating per line, so a
// 100000-line history parses in a few tens of milliseconds.
namespace volmerix {

// How many candle lines to keep and from where. `loadCandles` is the profile's
// "Загружать не более:" (0 = all); the result's LoadCandles is what the profile
// holds afterwards: a history longer than the chart can hold is cut to its last
// MaxCandles lines (a smaller limit of the user's stays), and a limit beyond the
// history's length becomes that length.
struct LoadLimit {
  int First = 0;  // candle lines skipped at the start
  int Kept = 0;   // candle lines kept: the last ones of the text
  int LoadCandles = 0;
};
LoadLimit ApplyLoadLimit(int lines, int loadCandles);

struct ParsedHistory {
  std::vector<TCandleRec> Candles;  // 1..CandleCount; element 0 unused
  int CandleCount = 0;
  int Lines = 0;          // candle lines of the text (before the load limit)
  std::string Ticker;     // of the last line, upper-cased
  std::string PeriodCode; // of the last line, upper-cased
  LoadLimit Limit;
  // The first line, always taken as the header, reads as a candle: the
  // history has no header, and that candle is not loaded.
  bool FirstLineIsCandle = false;
};

// The number of candle lines of a text: non-blank lines after the first.
int CountCandleLines(std::string_view text);

// Parses the candle lines of `text` under the load limit (see ApplyLoadLimit).
// CandleColor of every candle is -1. Throws ConversionError naming the line of
// the text (the header is line 1) and the offending field, e.g.
// "Строка 17: '1.57x0' не является числом", for a line with fewer than nine
// fields or a field that is not a valid date, time, number or whole number.
// `progress`, when given, is called with (1, candles to parse) at the start and
// with (candles parsed, candles to parse) every few thousand lines.
ParsedHistory ParseHistoryText(std::string_view text, int loadCandles = 0,
                               const std::function<void(int, int)>& progress = {});

// The currency pair a ticker names. The codes are tested in the order CHF,
// EUR, GBP, JPY, CAD, NZD, AUD and every match sets its pair, so a ticker
// holding two codes gets the pair of the later one. Without a match the
// result is `current`.
std::string RecogniseCurrency(std::string_view ticker, std::string_view current);

// The code of a pair's non-dollar currency: "GBP/USD" gives "GBP", "USD/CHF"
// "CHF"; a name without "USD" is returned as it stands.
std::string ShortCurrencyName(std::string_view currency);

}  // namespace volmerix
