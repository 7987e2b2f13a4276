/*
 * Looks through a chart's order marks, which count from 1 and must be sorted by candle, as both
 * searches rely on that order.
 */
#include "chart_view/OrderMarks.h"

#include <algorithm>

namespace volmerix {

MarkTicks OrderMarkTicks(const Chart& chart, int m) {
  const TOrderMark& mark = chart.Marks[static_cast<size_t>(m)];
  MarkTicks ticks;
  // Walks back until a mark of the same rate clears the tick or one more than a candle away ends
  // the search.
  for (int k = m - 1; k >= 1; --k) {
    const TOrderMark& other = chart.Marks[static_cast<size_t>(k)];
    if (other.Rate == mark.Rate) {
      ticks.Left = false;
      break;
    }
    if (other.Candle < mark.Candle - 1) break;
  }
  for (int k = m + 1; k <= chart.MarkCount; ++k) {
    const TOrderMark& other = chart.Marks[static_cast<size_t>(k)];
    if (other.Rate == mark.Rate) {
      ticks.Right = false;
      break;
    }
    if (other.Candle > mark.Candle + 1) break;
  }
  return ticks;
}

// For marks on candles 3, 5, 5, 9, candle 5 gives 2; candle 10 gives 5, MarkCount + 1, meaning
// none.
int FirstMarkFrom(const Chart& chart, int candle) {
  const auto begin = chart.Marks.begin() + 1;
  const auto end = begin + chart.MarkCount;
  const auto at = std::partition_point(begin, end, [&](const TOrderMark& m) { return m.Candle < candle; });
  return static_cast<int>(at - chart.Marks.begin());
}

}  // namespace volmerix
