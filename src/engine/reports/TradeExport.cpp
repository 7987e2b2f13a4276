/*
 * Turns the trade segments of a chart into CSV lines and hands them to the code page 1251 writer.
 * TradeExportLines prepares the strategy and ticker once, puts seven heading lines first and then
 * asks SegmentLine for one line per segment. SegmentLine tells a still open last segment from the
 * others, but both ways get their gain from SegmentGain, so the rounding is the same.
 */
#include "reports/TradeExport.h"

#include <cmath>
#include <cstdio>

#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "common/Text.h"
#include "market_data/PeriodTable.h"

namespace volmerix {

namespace {

constexpr size_t StrategyLength = 20;
constexpr double GainStep = 0.0001;

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, size_t count) {
  // A character is one byte plus the continuation bytes (10xxxxxx) after it, so the cut never
  // falls inside a character. A shorter text comes back whole.
  size_t characters = 0, i = 0;
  while (i < text.size() && characters < count) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    ++characters;
  }
  return std::string(text.substr(0, i));
}

double CandleDate(const Chart& chart, double candle) {
  int n = static_cast<int>(candle);
  return chart.HasCandle(n) ? chart.Candle(n).Date : 0;
}

std::string SegmentLine(const Chart& chart, const std::string& strategy, const std::string& ticker,
                        const TTradeRec& trade, std::int32_t openLot, bool last) {
  double exitCandle = trade.ExitCandle;
  SegmentFields fields;
  // Only the last segment can count as open, and only when the current candle exists. Any other
  // segment with exit candle 0 goes through ComputeSegmentFields like a closed one.
  if (exitCandle == 0 && last && chart.HasCandle(chart.Num)) {
    // Still open: valued at the current candle.
    exitCandle = chart.Num;
    // The side comes from the lot, as Points holds no final result yet. A lot of 0 counts as long.
    fields.Position = openLot < 0 ? -1 : 1;
    fields.Gain = SegmentGain(trade.EntryRate, chart.Candle(chart.Num).Close, fields.Position);
  } else {
    fields = ComputeSegmentFields(trade);
  }
  return strategy + "," + ticker + "," + IntToStr(fields.Position) + "," +
         ExportDate(CandleDate(chart, trade.EntryCandle)) + "," + ExportDate(CandleDate(chart, exitCandle)) + "," +
         FloatToStr(fields.Gain);
}

}  // namespace

std::string ExportStrategy(std::string_view title) {
  // Trimming comes before the cut, so leading blanks do not use up the 20 characters.
  std::string strategy = FirstCharacters(Trim(title), StrategyLength);
  for (char& c : strategy) {
    // A comma left in the title would split the field and shift the columns after it.
    if (c == ',') c = ';';
    else if (c == '.') c = '_';
  }
  return strategy;
}

std::string ExportTicker(std::string_view currency, std::string_view periodCode) {
  return std::string(currency) + "_" + std::string(periodCode);
}

std::string ExportFileName(std::string_view currency, std::string_view periodCode) {
  std::string pair(currency);
  // A "/" would be taken as a folder separator in the file name.
  for (char& c : pair)
    if (c == '/') c = '_';
  return "QOR_" + pair + "[" + std::string(periodCode) + "].csv";
}

std::string OfferedExportFileName(const Chart& chart) {
  return ExportFileName(chart.Currency, PeriodCode(chart.Period));
}

std::string ExportDate(double date) {
  DateParts parts = DecodeDate(date);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", parts.Year, parts.Month, parts.Day);
  return text;
}

double SegmentGain(double entryRate, double exitRate, int position) {
  if (entryRate == 0) return 0;  // no rate to compare with; nothing was earned
  double g = (exitRate / entryRate - 1) * position;
  // Entry 1.2000 and exit 1.2100 give 83.33 steps; plus 0.5 and truncated that is 83, so 0.0083.
  // For a short position, -83.33 + 0.5 = -82.83 truncates towards zero to -82, and the extra step
  // below makes it -0.0083.
  double r = std::trunc(g / GainStep + 0.5) * GainStep;
  if (r < 0) r -= GainStep;
  return r;
}

SegmentFields ComputeSegmentFields(const TTradeRec& trade) {
  // The side is inferred from the result: entry 1.20, exit 1.25 and negative Points mean a short
  // position, so Position is -1 and Gain -0.0417. Both comparisons are strict, so equal rates or
  // zero Points leave 1.
  bool against = (trade.ExitRate > trade.EntryRate && trade.Points < 0) ||
                 (trade.ExitRate < trade.EntryRate && trade.Points > 0);
  SegmentFields fields;
  fields.Position = against ? -1 : 1;
  fields.Gain = SegmentGain(trade.EntryRate, trade.ExitRate, fields.Position);
  return fields;
}

std::vector<std::string> TradeExportLines(const Chart& chart, std::string_view title, std::int32_t openLot,
                                          double now) {
  const std::string strategy = ExportStrategy(title);
  const std::string ticker = ExportTicker(chart.Currency, PeriodCode(chart.Period));
  std::vector<std::string> lines = {
      "; The file is created " + DateToStr(now) + " " + TimeToStr(now) + " with the Volmerix Export to .CSV function",
      std::string(TradeExportCredit),
      ";%A=QOR",
      ";%S=" + strategy,
      ";%T=" + ticker,
      ";%P=" + chart.Period,
      "<Strategy>,<Ticker>,<Position>,<EnterDate>,<ExitDate>,<Gain>",
  };
  // Segments count from 1, so element 0 of Trades is skipped. The second condition keeps the index
  // inside the vector when TradeCount is larger than what it holds.
  for (int n = 1; n <= chart.TradeCount && n < static_cast<int>(chart.Trades.size()); ++n)
    lines.push_back(SegmentLine(chart, strategy, ticker, chart.Trades[static_cast<size_t>(n)], openLot,
                                n == chart.TradeCount));
  return lines;
}

void WriteTradeExport(const std::string& path, const Chart& chart, std::string_view title, std::int32_t openLot,
                      double now) {
  WriteTextFile1251(path, TradeExportLines(chart, title, openLot, now));
}

}  // namespace volmerix
