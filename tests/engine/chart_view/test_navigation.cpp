#include <gtest/gtest.h>

#include "ChartViewFixtures.h"
#include "chart_view/Navigation.h"
#include "chart_view/Readout.h"

using namespace volmerix;
using namespace volmerix::testing;

namespace {

// 1000 candles, 100 slots in view (939 px wide), the plot 300 px high.
class ScrollToCandleTest : public ::testing::Test {
protected:
  Chart TheChart = ViewChart(1000, 1.5, 0.00002);
  ChartViewControls View = Controls(939, 317);

  ChartViewControls Go(int num, bool stepRight, bool toCurrent = true) {
    TheChart.Num = num;
    return ScrollToCandle(TheChart, View, stepRight, toCurrent);
  }
  bool NeighboursInside(const ChartViewControls& c, int target) {
    const ViewMetrics m = UpdateViewMetrics(TheChart, c);
    const int last = std::min(target + 2, TheChart.CandleCount);
    for (int i = last - 2; i <= last; ++i)
      if (m.Y(TheChart.Candle(i).High) < 0 || m.Y(TheChart.Candle(i).Low) >= m.PlotBottom) return false;
    return true;
  }
};

}  // namespace

TEST_F(ScrollToCandleTest, HundredSlotsAreInView) {
  const ViewMetrics m = UpdateViewMetrics(TheChart, View);
  EXPECT_EQ(LastSlotCandle(m), 100);
}

TEST_F(ScrollToCandleTest, HorizontalPositions) {
  const struct {
    int horz, num;
    bool step, current;
    int expected;
  } cases[] = {
      {1, 500, false, true, 450},   // far right of the view: centred
      {1, 500, true, true, 450},    // the loop's step centres too
      {1, 60, false, true, 1},      // right of the middle, still visible: stays
      {1, 60, true, true, 2},       // the loop's step moves one candle
      {1, 51, true, true, 2},       // 51 > 50.5 is right of the middle
      {1, 50, true, true, 1},       // left of the middle: centred, held at 1
      {1, 100, true, true, 2},      // the last slot that fits
      {1, 101, true, true, 51},     // past the view: re-centred
      {300, 100, false, true, 50},  // left of the view: re-centred
      {300, 10, false, true, 1},    // centring stops at the first candle
      {1, 1000, false, true, 950},
      {940, 1000, true, true, 941},
      {300, 0, false, false, 300},  // the middle candle stays where it is
      {300, 0, true, false, 301},   // ... or steps
  };
  for (const auto& k : cases) {
    View.HorzScroll = k.horz;
    EXPECT_EQ(Go(k.num, k.step, k.current).HorzScroll, k.expected) << k.horz << " " << k.num;
  }
}

TEST_F(ScrollToCandleTest, TheViewNeverPassesTheLastCandle) {
  View.HorzScroll = 1000;
  EXPECT_EQ(Go(1000, true).HorzScroll, 1000);
}

TEST_F(ScrollToCandleTest, VerticalPositionJumpsOnlyWhenTheNeighboursLeaveThePlot) {
  ASSERT_FALSE(NeighboursInside(View, 500));
  ChartViewControls at500 = Go(500, false);
  EXPECT_NE(at500.VertScroll, View.VertScroll);
  ASSERT_TRUE(NeighboursInside(at500, 500));
  // The middle of candles 500..502 sits at the middle height of the plot.
  const ViewMetrics m = UpdateViewMetrics(TheChart, at500);
  const double middle = (TheChart.Candle(502).High + TheChart.Candle(500).Low) / 2;
  EXPECT_NEAR(m.Y(middle), m.PlotBottom / 2, 17);

  // Every step of a loop from there: the position changes exactly when the
  // neighbours would have left the plot, and they are inside afterwards.
  View = at500;
  int jumps = 0;
  for (int num = 501; num <= 900; ++num) {
    const bool inside = NeighboursInside(View, num);
    const ChartViewControls next = Go(num, true);
    EXPECT_EQ(next.VertScroll == View.VertScroll, inside) << num;
    EXPECT_TRUE(NeighboursInside(next, num)) << num;
    jumps += next.VertScroll != View.VertScroll;
    View = next;
  }
  // 400 candles rise 0.008, about 133 px of a 300-px plot per jump.
  EXPECT_GE(jumps, 1);
  EXPECT_LE(jumps, 3);
}

TEST_F(ScrollToCandleTest, TheLastCandlesUseThemselves) {
  // Target 1000: the three candles ending at 1000 itself.
  ChartViewControls c = Go(1000, false);
  EXPECT_TRUE(NeighboursInside(c, 998));
}

TEST_F(ScrollToCandleTest, AChartWithoutHistoryKeepsItsPositions) {
  TheChart.HistoryFileName.clear();
  View.HorzScroll = 7;
  View.VertScroll = 3;
  EXPECT_EQ(Go(500, true), View);
}

TEST(ScrollToCandle, TwoCandlesAreTheirOwnNeighbours) {
  Chart chart = ViewChart(2, 1.2);
  chart.Candle(1).High = 1.3;
  chart.Num = 2;
  const ChartViewControls c = ScrollToCandle(chart, Controls(600, 417), false, true);
  const ViewMetrics m = UpdateViewMetrics(chart, c);
  EXPECT_NEAR(m.Y((1.3 + chart.Candle(2).Low) / 2), m.PlotBottom / 2, 17);
  EXPECT_EQ(c.HorzScroll, 1);
}

TEST(DragStep, FollowsTheMouseWithADeadZoneOfOnePixel) {
  const struct {
    int dx, dy;
    DragDelta expected;
  } cases[] = {
      {-1, 0, {0, 0}},  {-2, 0, {1, 0}},  {-5, 0, {1, 0}},  {-10, 0, {1, 0}}, {-11, 0, {2, 0}},
      {1, 0, {0, 0}},   {2, 0, {-1, 0}},  {5, 0, {-1, 0}},  {10, 0, {-1, 0}}, {11, 0, {-2, 0}},
      {0, -1, {0, 0}},  {0, -5, {0, 1}},  {0, -10, {0, 1}}, {0, -11, {0, 1}}, {0, -20, {0, 1}},
      {0, -21, {0, 2}}, {0, 1, {0, 0}},   {0, 5, {0, -1}},  {0, 11, {0, -1}}, {0, 21, {0, -2}},
      {-5, 5, {1, -1}}, {0, 0, {0, 0}},
  };
  for (const auto& k : cases)
    EXPECT_EQ(DragStep(100, 200, 100 + k.dx, 200 + k.dy), k.expected) << k.dx << " " << k.dy;
}

TEST(FirstVisibleKeeping, TheCandleStaysUnderTheMouse) {
  const Chart chart = ViewChart(1000);
  ChartViewControls c = Controls(939, 317, 200);
  for (const int scale : {100, 40, 300, 10}) {
    c.ScaleText = std::to_string(scale);
    const ViewMetrics before = UpdateViewMetrics(chart, c);
    for (const int x : {47, 300, 611, 938}) {
      const int under = CandleUnderMouse(before, chart, x, 100);
      ChartViewControls zoomed = c;
      zoomed.ScaleText = std::to_string(scale + 10);
      zoomed.HorzScroll = FirstVisibleKeeping(under, x, UpdateViewMetrics(chart, zoomed));
      EXPECT_EQ(CandleUnderMouse(UpdateViewMetrics(chart, zoomed), chart, x, 100), under) << scale << " " << x;
    }
  }
  EXPECT_EQ(FirstVisibleKeeping(3, 900, UpdateViewMetrics(chart, c)), 1);
}
