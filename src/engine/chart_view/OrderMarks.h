#pragma once

#include "market_data/Chart.h"

// The marks of the live orders as the chart draws them. The candle step
// appends the marks candle by candle, and every way back to an earlier candle
// (a new test, "В начало истории", "Перейти к свече", a reload) clears them
// first, so the marks are ordered by their candle; the drawing relies on that
// to find the visible ones by bisection.
namespace volmerix {

// Whether mark m (1..MarkCount) gets its end ticks. Consecutive marks of one
// order at one price form one line: the left tick is left out when an earlier
// mark has the same price, searching back from m - 1 and stopping after the
// first mark more than one candle before m's (that one still counts); the
// right tick likewise forwards, stopping after the first mark more than one
// candle after m's.
struct MarkTicks {
  bool Left = true;
  bool Right = true;

  bool operator==(const MarkTicks&) const = default;
};
MarkTicks OrderMarkTicks(const Chart& chart, int m);

// The first mark whose candle is `candle` or later; MarkCount + 1 when there is none.
int FirstMarkFrom(const Chart& chart, int candle);

}  // namespace volmerix
