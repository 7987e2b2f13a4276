#pragma once

#include <string_view>
#include <vector>

#include "market_data/Chart.h"

// Larger-period candles: for any candle of a chart, the candle of a larger
// period that holds it. The history loader converts whole histories with it,
// the chart draws its background chart with it, scripts read finished larger
// candles through GetPeriodCandle.
//
// Intraday windows are laid from 00:00 of the candle's day in steps of
// m x 0.0006948888888 day (m the period's minutes), a little more than a
// minute, so a boundary falls slightly after the exact minute and a candle
// stamped exactly at a boundary (the 01:00 candle for hours) belongs to the
// window that ends there. A window never runs into the next day.
//
// Calendar windows: a day is its own window, except that a Sunday joins the
// Monday after it; a week runs from Sunday 00:00 to the next Sunday 00:00; a
// month or a year runs from its first day to the first day of the next one,
// where a first day that is a Monday takes the Sunday before it along (the
// Sunday joins the Monday's month or year). Together the windows of a period
// cover the time line without gaps or overlaps, so every candle lies in the
// window computed for it.
namespace volmerix {

// The minute step of the intraday window search, as the program has always used it.
inline constexpr double PeriodMinuteStep = 0.0006948888888;

// First and last candle and candle count of a larger-period candle. All 0 when
// no window applies; Last 0 also while the window is still open (its end not yet
// reached within the limit).
struct PeriodWindow {
  int First = 0;
  int Last = 0;
  int Count = 0;
};

struct PeriodCandleResult {
  double Value = 0;
  PeriodWindow Window;
};

// The time bounds [Start, End) (date plus time) of the window of `period` that
// holds a candle stamped `date`, `time`. Unknown periods and "1 мин" give
// Start = End = 0.
struct WindowBounds {
  double Start = 0;
  double End = 0;
};
WindowBounds PeriodBounds(std::string_view period, double date, double time);

// The window of `period` holding candle num1 of the candles 1..candleCount
// (candles[0] unused), searched up to `limit` (1..candleCount). The first
// candle is searched downwards no further than `minCandle` (the profile's first
// test candle: a window reaching below it starts there) or, for num1 below it,
// candle 1. An empty window for num1 outside 1..limit, for "1 мин" and for an
// unknown period.
PeriodWindow FindPeriodWindow(const std::vector<TCandleRec>& candles, int candleCount, int minCandle,
                              std::string_view period, int num1, int limit);

// GetPeriodCandle: the window of `resultPeriod` holding candle num1 of the
// chart, and a value of that larger candle. Limit 0 means CandleCount; the
// window is searched only up to Limit, so a script (Limit = Num) never sees a
// larger candle that is not complete.
// Param 1..8 and 13: GetCandleValue of the larger candle with the profile's
// coding settings (Param 2 of a calendar period is 00:00, i.e. 0); an open or
// empty window gives InvalidValue. Param 0 (window only) and any other Param give 0.
// Throws ConversionError when a coding setting of the profile does not read.
PeriodCandleResult PeriodCandle(const Chart& chart, int num1, std::string_view resultPeriod, int limit = 0,
                                int param = 0);

}  // namespace volmerix
