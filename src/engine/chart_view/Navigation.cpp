/*
 * Computes scroll positions for following a candle, dragging and zooming, without touching the
 * window. ScrollToCandle measures the view once from the controls it is given, then settles the
 * horizontal and the vertical position in turn.
 */
#include "chart_view/Navigation.h"

#include <algorithm>

#include "common/Rounding.h"
#include "market_data/CandleCoding.h"

namespace volmerix {

namespace {

int RoundInt(double x) { return static_cast<int>(Round(x)); }

// The vertical position that puts price m at the middle height of the plot.
int CentredVertScroll(const ViewMetrics& v, double m) {
  return RoundInt((v.RangeHeight - v.PlotBottom / 2.0 - m * v.PixelsPerUnit) / v.PixelsPerUnit / v.GridStep);
}

int DragAxis(int from, int to, double divisor) {
  if (from - to > 1) return RoundInt((from - to) / divisor);
  if (to - from > 1) return -RoundInt((to - from) / divisor);
  return 0;
}

}  // namespace

ChartViewControls ScrollToCandle(const Chart& chart, ChartViewControls controls, bool stepRight, bool toCurrent) {
  if (chart.HistoryFileName.empty() || chart.CandleCount < 1) return controls;
  const ViewMetrics v = UpdateViewMetrics(chart, controls);
  const int first = v.FirstVisible;
  const int last =
      std::min(RoundInt(double(v.ImageWidth - (v.PlotLeft + 2)) / v.CandleStep + first), chart.CandleCount);
  const int halfView = RoundInt((last - first) / 2.0);
  int target = toCurrent ? chart.Num : halfView + controls.HorzScroll;
  target = std::clamp(target, 1, chart.CandleCount);

  const bool rightOfMiddle = target > first + (last - first) / 2.0;
  const bool slotInside = v.PlotLeft + 2 + (target - first) * v.CandleStep <= v.ImageWidth;
  if (rightOfMiddle && slotInside) {
    if (stepRight) ++controls.HorzScroll;
  } else {
    // With candles 100 to 200 in view halfView is 50, so target 300 scrolls to 250; target 20
    // gives -30, which the clamp below lifts to 1.
    controls.HorzScroll = target - halfView;
  }
  controls.HorzScroll = std::clamp(controls.HorzScroll, 1, chart.CandleCount);

  // Near the right end there are no two further candles, so the window ends at the target itself:
  // of 100 candles, target 98 looks at 98..100 and target 99 at 97..99.
  const int v2 = target < chart.CandleCount - 1 ? target + 2 : target;
  const int k = chart.CandleCount <= 2 ? chart.CandleCount : 3;
  const TCandleRec around = CompositeCandle(chart, std::max(1, v2 - k + 1), v2);
  if (v.Y(around.High) < 0 || v.Y(around.Low) >= v.PlotBottom) {
    const int vert = CentredVertScroll(v, (around.High + around.Low) / 2);
    controls.VertScroll = std::clamp(vert, 0, v.VertScrollMax);
  }
  return controls;
}

DragDelta DragStep(int dragX, int dragY, int x, int y) {
  return {DragAxis(dragX, x, 10.0), DragAxis(dragY, y, 20.0)};
}

// With PlotLeft 50, CandleStep 10 and the mouse at 250, candle 120 needs 100 as the first.
int FirstVisibleKeeping(int candle, int x, const ViewMetrics& after) {
  return std::max(1, candle + RoundInt(double(after.PlotLeft - x) / after.CandleStep));
}

}  // namespace volmerix
