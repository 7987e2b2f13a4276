#pragma once

#include "chart_view/ViewMetrics.h"
#include "market_data/Chart.h"

// Moving through a chart: keeping a candle in view while a test runs or when
// the user asks for it, and dragging the picture with the mouse. The functions
// only compute the new scroll positions; the window applies them and repaints.
namespace volmerix {

// ScrollToCandle: the scroll positions that keep a target candle in view.
// The target is the current candle Num (toCurrent) or the candle in the middle
// of the view. Horizontally, a target right of the middle whose slot is still
// inside the image keeps the view (or moves it one candle right, stepRight);
// any other target is centred. Vertically, when the composite High and Low of
// the three candles ending two after the target are not wholly inside the
// plot, their middle is brought to the middle height of the plot. A chart
// without a history file keeps its positions. The positions stay within the
// scroll bars' ranges (1..CandleCount and 0..VertScrollMax).
ChartViewControls ScrollToCandle(const Chart& chart, ChartViewControls controls, bool stepRight, bool toCurrent);

// How far one mouse move of a drag scrolls: the horizontal position grows by
// Round((dragX - x) / 10) when the mouse went more than one pixel left and
// shrinks by Round((x - dragX) / 10) when it went more than one pixel right;
// the vertical position likewise by twentieths, growing when the mouse went
// up. So the picture follows the mouse.
struct DragDelta {
  int Horz = 0;
  int Vert = 0;

  bool operator==(const DragDelta&) const = default;
};
DragDelta DragStep(int dragX, int dragY, int x, int y);

// The leftmost candle that puts `candle` back under the mouse at x in a view
// of metrics `after` (a zoom keeps the candle under the mouse in place); at
// least 1.
int FirstVisibleKeeping(int candle, int x, const ViewMetrics& after);

}  // namespace volmerix
