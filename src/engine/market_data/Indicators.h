#pragma once

#include "market_data/Chart.h"

// The indicators trading systems call as script functions (Move, PriceChannel,
// Fibo). They read the chart's candle array directly and allocate nothing.
namespace volmerix {

// Move: the mean over the `candles` candles ending at `candle` of field `param`
// (1 Date, 2 the median price (High + Low) / 2, 3 Open, 4 High, 5 Low, 6 Close,
// 7 Volume), rounded to four decimals (SimpleRoundTo -4). Candle 0 is Num; a
// candle beyond Num or CandleCount is lowered to it. 0 when candles < 1 or
// fewer than `candles` candles exist up to `candle`, and for a field outside 1..7.
double MovingAverage(const Chart& chart, int candles = 10, int param = 6, int candle = 0);

// PriceChannel: with param 4 the highest High, with param 5 the lowest Low of
// the `candles` candles ending at `candle`; for 1..7 otherwise the field of
// candle `candle` alone (2 its Time); no rounding. Candle selection and the
// zero results as for MovingAverage.
double PriceChannelValue(const Chart& chart, int candles = 10, int param = 5, int candle = 0);

// Fibo: the point the fraction `level` of the way from beginRate towards
// endRate, rounded to four decimals (SimpleRoundTo -4).
double FiboLevel(double beginRate, double endRate, double level = 0.3820);

// Field 1..7 of a candle in the order of TCandleRec (1 Date ... 7 Volume); 0 otherwise.
double CandleField(const TCandleRec& candle, int field);

}  // namespace volmerix
