/*
 * Computes averages, channel extremes and fractional price levels for a chart. The two functions
 * that take a candle number first bring it into range with SelectCandle, then check the window
 * length and the field number, and read the candle array after that. No state is kept between
 * calls.
 */
#include "market_data/Indicators.h"

#include <algorithm>
#include <cmath>

#include "common/Rounding.h"

namespace volmerix {

namespace {

// A negative number passes through unchanged; the callers' test candle < candles, with candles at
// least 1, turns it away before any read.
int SelectCandle(const Chart& chart, int candle) {
  if (candle == 0 || candle > chart.Num) candle = chart.Num;
  if (candle > chart.CandleCount) candle = chart.CandleCount;
  // Never past the stored candles, whatever CandleCount says.
  return std::min(candle, static_cast<int>(chart.Candles.size()) - 1);
}

bool KnownField(int param) { return param >= 1 && param <= 7; }

}  // namespace

double CandleField(const TCandleRec& c, int field) {
  switch (field) {
    case 1: return c.Date;
    case 2: return c.Time;
    case 3: return c.Open;
    case 4: return c.High;
    case 5: return c.Low;
    case 6: return c.Close;
    case 7: return c.Volume;
    default: return 0;
  }
}

double MovingAverage(const Chart& chart, int candles, int param, int candle) {
  candle = SelectCandle(chart, candle);
  if (candles < 1 || candle < candles || !KnownField(param)) return 0;
  double sum = 0;
  // For candles = 3 and candle = 10 this sums candles 8, 9 and 10; the guard above keeps the first
  // index at 1 or more.
  for (int i = candle - candles + 1; i <= candle; ++i) {
    const TCandleRec& c = chart.Candle(i);
    sum += param == 2 ? (c.High + c.Low) / 2 : CandleField(c, param);
  }
  return SimpleRoundTo(sum / candles, -4);
}

double PriceChannelValue(const Chart& chart, int candles, int param, int candle) {
  candle = SelectCandle(chart, candle);
  if (candles < 1 || candle < candles || !KnownField(param)) return 0;
  double result = CandleField(chart.Candle(candle), param);
  if (param != 4 && param != 5) return result;
  for (int i = candle - 1; i > candle - candles; --i) {
    const TCandleRec& c = chart.Candle(i);
    if (param == 4 && c.High > result) result = c.High;
    if (param == 5 && c.Low < result) result = c.Low;
  }
  return result;
}

double FiboLevel(double beginRate, double endRate, double level) {
  // Equal rates give -1, which does no harm because the distance is then 0.
  const double sign = endRate > beginRate ? 1 : -1;
  return SimpleRoundTo(beginRate + sign * std::fabs(endRate - beginRate) * level, -4);
}

}  // namespace volmerix
