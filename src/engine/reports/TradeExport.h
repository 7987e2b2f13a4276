#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "market_data/Chart.h"

// The trade export for the outside analysis program XpressAnal: the chart's
// trade segments as a CSV file in that program's input format, code page
// 1251, CR LF after every line:
//
//   ; The file is created <date> <time> with the Volmerix Export to .CSV function
//   <credit line>
//   ;%A=QOR
//   ;%S=<strategy>
//   ;%T=<ticker>
//   ;%P=<period name>
//   <Strategy>,<Ticker>,<Position>,<EnterDate>,<ExitDate>,<Gain>
//   one line per trade segment 1..TradeCount
namespace volmerix {

// Line 2 of the file: who made the export and where to write to.
inline constexpr std::string_view TradeExportCredit =
    "; Export to .CSV for XpressAnal by the Volmerix developers, contact: the Volmerix project page";

// The trading system's title without blanks around, cut to its first 20
// characters, then every "," made ";" and every "." made "_":
// "Trend 1.2, fast" -> "Trend 1_2; fast".
std::string ExportStrategy(std::string_view title);

// The pair, "_" and the period code: "GBP/USD_D", "EUR/USD_60".
std::string ExportTicker(std::string_view currency, std::string_view periodCode);

// The file name offered to the user: "QOR_GBP_USD[D].csv".
std::string ExportFileName(std::string_view currency, std::string_view periodCode);

// ExportFileName for the chart's pair and the code of its period.
std::string OfferedExportFileName(const Chart& chart);

// The date of a candle as eight digits YYYYMMDD.
std::string ExportDate(double date);

// The two computed fields of a segment line.
struct SegmentFields {
  int Position = 1;  // -1 or 1
  double Gain = 0;   // four decimals
};

// Position: -1 when the price moved against the sign of Points (up with a
// loss or down with a gain), 1 otherwise, so a segment without a result (an
// addition, a partial close, a reversal: Points 0) is 1. Gain: the relative
// price change (ExitRate / EntryRate - 1) times Position, to four decimals:
// truncated after adding half a step, one step further down when negative
// (-0.00023 -> -0.0002, -0.00027 -> -0.0003, -0.00012 -> 0).
SegmentFields ComputeSegmentFields(const TTradeRec& trade);

// The gain of a segment with a known position side.
double SegmentGain(double entryRate, double exitRate, int position);

// Everything the export writes, built from the chart. `title` is the trading
// system's title (the caption of the chart's log box); `openLot` the chart's
// position, which gives the side of a still open last segment; `now` the
// date-time of line 1.
//
// A segment that is still open (ExitCandle 0) has no exit yet: it is written
// as if it ended at the current candle (Num) at that candle's close, with the
// position's side as its Position (-1 for a short lot). A candle number that
// is no candle of the chart gives the date 18991230 (day 0).
std::vector<std::string> TradeExportLines(const Chart& chart, std::string_view title, std::int32_t openLot,
                                          double now);

// Writes TradeExportLines to path in code page 1251, replacing the file; the
// file appears whole or not at all. Throws FileError when it cannot be written.
void WriteTradeExport(const std::string& path, const Chart& chart, std::string_view title, std::int32_t openLot,
                      double now);

}  // namespace volmerix
