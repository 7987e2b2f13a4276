/*
 * Finds the candles of a chart that make up the larger-period candle around a given one, and reads
 * a value from it. The period and the candle's stamp give time bounds; the array is then scanned
 * down for the first candle inside them and up for the last. Both scans rely on the candles
 * standing in ascending time order. The count and the last index then go to GetCandleValue, unless
 * the last index is 0, which marks a window still open.
 */
#include "market_data/PeriodCandle.h"

#include <algorithm>
#include <cmath>

#include "common/DateTime.h"
#include "market_data/CandleCoding.h"
#include "market_data/PeriodTable.h"

namespace volmerix {

namespace {

constexpr int Sunday = 1;
constexpr int Monday = 2;

double Stamp(const TCandleRec& c) { return c.Date + c.Time; }

// A first day that is a Monday takes the Sunday before it into its window.
double CalendarEdge(int year, int month) {
  const double day = EncodeDate(year, month, 1);
  return DayOfWeek(day) == Monday ? day - 1 : day;
}

// Leaves Start <= t < End. The step must be above 0 or the loop would not end, so this is for
// intraday periods. For 60 minutes the step is about 0.041693, just over 1/24 = 0.041667, so a
// 01:00 candle still falls in the first window.
WindowBounds IntradayBounds(int minutes, double date, double time) {
  const double t = date + time;
  const double step = minutes * PeriodMinuteStep;
  WindowBounds bounds{date, date};
  // Laid by repeated addition from the day's start, as the windows always were.
  do {
    bounds.Start = bounds.End;
    bounds.End += step;
  } while (!(bounds.End > t));
  return bounds;
}

WindowBounds CalendarBounds(std::string_view name, double date) {
  const double d = std::floor(date);
  // A Sunday belongs to the Monday after it.
  double end = DayOfWeek(d) == Sunday ? d + 1 : d;
  // A Sunday and the Monday after it get the same pair here: end is the Monday, start the Sunday,
  // so the day window built from them spans two days.
  double start = DayOfWeek(end) == Monday ? end - 1 : d;
  if (name == "день") return {start, end + 1};
  if (name == "неделя") {
    // With Sunday as 1, a Wednesday (4) goes back 3 days to its Sunday.
    start = end - (DayOfWeek(end) - Sunday);
    return {start, start + 7};
  }
  // Month and year are taken from the moved date, so a Sunday the 31st before a Monday the 1st
  // counts to the new month, in step with CalendarEdge.
  const DateParts parts = DecodeDate(end);
  if (name == "месяц") {
    const bool december = parts.Month == 12;
    return {CalendarEdge(parts.Year, parts.Month),
            CalendarEdge(december ? parts.Year + 1 : parts.Year, december ? 1 : parts.Month + 1)};
  }
  return {CalendarEdge(parts.Year, 1), CalendarEdge(parts.Year + 1, 1)};  // "год"
}

// The time is tested before the floor, so a candle at minCandle that lies before the window is
// still left out.
int FindFirst(const std::vector<TCandleRec>& candles, int minCandle, int num1, double start) {
  for (int i = num1; i >= 1; --i) {
    const double t = Stamp(candles[static_cast<size_t>(i)]);
    if (t == start) return i;
    if (t < start) return i + 1;
    if (i == minCandle) return i;
  }
  return 1;
}

// 0 while the window is still open at `limit`.
int FindLast(const std::vector<TCandleRec>& candles, int candleCount, bool intraday, int num1, int limit,
             const WindowBounds& bounds) {
  const double startDay = std::floor(bounds.Start);
  for (int j = num1; j <= limit; ++j) {
    const double u = Stamp(candles[static_cast<size_t>(j)]);
    // Whole dates are compared, not days of the month, so a window never runs
    // into the 1st of the next month either.
    if (intraday && std::floor(u) > startDay) return j - 1;
    if (u >= bounds.End) return j - 1;
    // The last candle of the history closes its window although no later candle proves the end. A
    // smaller limit does not: with limit 50 of 100 and candle 50 still inside the window, the
    // result is 0.
    if (j == candleCount) return j;
  }
  return 0;
}

}  // namespace

WindowBounds PeriodBounds(std::string_view period, double date, double time) {
  const PeriodRow* row = FindPeriod(period);
  if (!row || row->Code == "1") return {};
  if (row->Intraday) return IntradayBounds(PeriodMinutes(period), date, time);
  return CalendarBounds(row->Name, date);
}

PeriodWindow FindPeriodWindow(const std::vector<TCandleRec>& candles, int candleCount, int minCandle,
                              std::string_view period, int num1, int limit) {
  PeriodWindow window;
  const PeriodRow* row = FindPeriod(period);
  if (!row || row->Code == "1") return window;
  if (candles.empty()) return window;
  // Lowered before limit, which is then held to it, so both scans stay inside the array.
  candleCount = std::min(candleCount, static_cast<int>(candles.size()) - 1);
  limit = std::min(limit, candleCount);
  if (num1 < 1 || num1 > limit) return window;
  const TCandleRec& c = candles[static_cast<size_t>(num1)];
  const WindowBounds bounds = PeriodBounds(period, c.Date, c.Time);
  window.First = FindFirst(candles, minCandle, num1, bounds.Start);
  window.Last = FindLast(candles, candleCount, row->Intraday, num1, limit, bounds);
  window.Count = window.Last > 0 ? window.Last - window.First + 1 : 0;
  return window;
}

PeriodCandleResult PeriodCandle(const Chart& chart, int num1, std::string_view resultPeriod, int limit, int param) {
  PeriodCandleResult result;
  if (limit == 0) limit = chart.CandleCount;
  const PeriodRow* row = FindPeriod(resultPeriod);
  if (!row || row->Code == "1" || num1 < 1 || num1 > limit || num1 > chart.CandleCount) return result;
  result.Window =
      FindPeriodWindow(chart.Candles, chart.CandleCount, chart.FirstTestCandle(), resultPeriod, num1, limit);
  const bool valueParam = (param >= ParamDate && param <= ParamCode) || param == ParamSignal;
  if (!valueParam) return result;
  const PeriodWindow& w = result.Window;
  if (w.Last == 0 || w.Count < 1) {
    result.Value = InvalidValue;
    return result;
  }
  // Tested after the open-window case, so an open calendar window gives InvalidValue for the time
  // too, not 0.
  if (param == ParamTime && !row->Intraday) return result;
  result.Value = GetCandleValue(chart, param, w.Count, w.Last);
  return result;
}

}  // namespace volmerix
