/*
 * Pins down the geometry of the chart view. UpdateViewMetrics takes a chart and the state of the
 * controls and returns one set of numbers: scale, candle widths, price range and origin. X,
 * Centre, Y, LastSlotCandle and GridPrices work from that set, so a wrong early number moves
 * whatever is placed with it. Pixels grow downwards while prices grow upwards, and fractions are
 * rounded up, which is why many expected values sit one above the plain quotient.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ChartViewFixtures.h"
#include "chart_view/ViewMetrics.h"

using namespace volmerix;
using namespace volmerix::testing;

TEST(ViewMetrics, InitialControlsOnAPoundChart) {
  const ViewMetrics m = UpdateViewMetrics(ViewChart(10), Controls(939, 317, 7, 3));
  EXPECT_EQ(m.Scale, 100);
  EXPECT_EQ(m.FirstVisible, 7);
  EXPECT_EQ(m.PlotLeft, 46);
  EXPECT_EQ(m.PlotBottom, 300);
  EXPECT_DOUBLE_EQ(m.GridStep, 0.001);
  EXPECT_NEAR(m.PixelsPerUnit, 16666.67, 0.01);
  EXPECT_EQ(m.BodyWidth, 8);
  EXPECT_EQ(m.CandleStep, 9);
  EXPECT_EQ(m.PriceMax, 5);
  // The range is 5 * 16666.67 = 83333.33 pixels plus six, rounded up to a whole pixel.
  EXPECT_EQ(m.RangeHeight, 83340);  // Round(83339.33)
  // One scroll position is worth 0.001 of price, 16.6667 pixels here, so position 3 lifts the
  // origin by 50.
  EXPECT_NEAR(m.OriginY, 83340 - 3 * 16.6667, 0.001);
  EXPECT_EQ(m.LabelFontSize, 8);
  EXPECT_EQ(m.VertScrollMax, 5000);
  EXPECT_FALSE(m.ScaleText);
  EXPECT_EQ(m.X(7), 48);
  EXPECT_EQ(m.X(9), 66);
  EXPECT_EQ(m.Centre(7), 52);
  // The plot is 939 - 46 = 893 pixels wide and 893 / 9 is 99.2, so slot 99, counted from 0, is the
  // last one begun.
  EXPECT_EQ(LastSlotCandle(m), 7 + 99);
}

TEST(ViewMetrics, YenChartHasItsOwnRangeAndGridUnit) {
  ChartViewControls c = Controls(600, 400);
  c.UpDownStepRates = 3;
  const ViewMetrics m = UpdateViewMetrics(ViewChart(10, 110, 0, "USD/JPY"), c);
  EXPECT_EQ(m.PriceMax, 150);
  // The yen grid counts in units of 0.01 where the pound chart counts in 0.001, so three steps
  // make 0.03.
  EXPECT_DOUBLE_EQ(m.GridStep, 0.03);
  EXPECT_NEAR(m.PixelsPerUnit, 100 / 0.03 / 6, 1e-9);
  EXPECT_EQ(m.VertScrollMax, 5000);
  EXPECT_EQ(GridStepText(3, "USD/JPY"), "0.03");
  EXPECT_EQ(GridStepText(1, "GBP/USD"), "0.001");
  EXPECT_EQ(GridStepText(25, "EUR/USD"), "0.025");
}

TEST(ViewMetrics, RoundingGoesUpAtTheEdges) {
  // The rows agree with body = scale / 14, step = body * (1 + scale / 1000) and font = scale / 13,
  // each rounded up. Scale 250 gives 17.86, so 18; then 18 * 1.25 = 22.5, so 23; and 19.2, so 20.
  const struct {
    int scale, body, step, font;
  } cases[] = {
      {13, 1, 2, 1},    {14, 1, 2, 2},      {15, 2, 3, 2},     {10, 1, 2, 1},    {1, 1, 2, 1},
      {200, 15, 18, 16}, {250, 18, 23, 20}, {1000, 72, 144, 77}, {10000, 715, 7865, 770},
  };
  for (const auto& k : cases) {
    ChartViewControls c = Controls(800, 600);
    c.UpDownScale = k.scale;
    // A valid typed scale wins over the up-down, so both must carry the same number.
    c.ScaleText = std::to_string(k.scale);
    const ViewMetrics m = UpdateViewMetrics(ViewChart(3), c);
    EXPECT_EQ(m.BodyWidth, k.body) << k.scale;
    EXPECT_EQ(m.CandleStep, k.step) << k.scale;
    EXPECT_EQ(m.LabelFontSize, k.font) << k.scale;
  }
}

TEST(ViewMetrics, CompressionDividesThePixelsPerUnit) {
  ChartViewControls c = Controls(800, 600);
  // The divisor is the position plus one, which keeps position 0 usable: 100000 / 1 here and
  // 100000 / 100 for position 99.
  c.UpDownRatesDelim = 0;
  EXPECT_NEAR(UpdateViewMetrics(ViewChart(3), c).PixelsPerUnit, 100000, 1e-6);
  c.UpDownRatesDelim = 99;
  EXPECT_NEAR(UpdateViewMetrics(ViewChart(3), c).PixelsPerUnit, 1000, 1e-9);
}

TEST(ViewMetrics, TypedScaleOutsideTheRangeKeepsTheUpDown) {
  const struct {
    const char* text;
    int scale;
  } cases[] = {{"250", 250}, {"10", 10}, {"9999", 9999}, {"0", 70}, {"10001", 70},
               {"abc", 70},  {"12.5", 70}, {"-5", 70},   {" 30 ", 30}};
  for (const auto& k : cases) {
    ChartViewControls c = Controls(800, 600);
    c.UpDownScale = 70;
    c.ScaleText = k.text;
    const ViewMetrics m = UpdateViewMetrics(ViewChart(3), c);
    EXPECT_EQ(m.Scale, k.scale) << k.text;
    // An unset ScaleText means the box is left as typed, even when its content was rejected.
    EXPECT_FALSE(m.ScaleText) << k.text;
  }
}

TEST(ViewMetrics, AnEmptyScaleBoxGetsTheUpDownsPosition) {
  ChartViewControls c = Controls(800, 600);
  c.UpDownScale = 40;
  c.ScaleText = "";
  const ViewMetrics m = UpdateViewMetrics(ViewChart(3), c);
  EXPECT_EQ(m.Scale, 40);
  ASSERT_TRUE(m.ScaleText);
  EXPECT_EQ(*m.ScaleText, "40");
}

TEST(ViewMetrics, PriceToPixelRoundsUp) {
  // Vertical position 4995 puts price 0 at y 90.
  const ViewMetrics m = UpdateViewMetrics(ViewChart(3), Controls(800, 117, 1, 4995));
  EXPECT_NEAR(m.OriginY, 90, 1e-6);
  // A step of 0.001 is 16.67 pixels: price 0.001 lies at 73.33 and rounds up to 74, while 0.0065
  // lies at -18.33 and rounds up to -18. Huge prices are held at FarAway, because such a double
  // does not fit an int.
  const struct {
    double price;
    int y;
  } cases[] = {{0, 90}, {0.001, 74}, {0.002, 57}, {0.0025, 49}, {0.005, 7}, {0.0065, -18}, {-0.001, 107},
               {1e12, -ViewMetrics::FarAway}, {-1e300, ViewMetrics::FarAway}};
  for (const auto& k : cases) EXPECT_EQ(m.Y(k.price), k.y) << k.price;
}

TEST(ViewMetrics, GridPricesStopAboveTheImageAndSkipTheDateStrip) {
  const ViewMetrics m = UpdateViewMetrics(ViewChart(3), Controls(800, 67, 1, 4995));  // PlotBottom 50
  const std::vector<GridPrice> prices = GridPrices(m);
  // Price 0.002 falls at y 57, inside the date strip that starts at 50, and 0.006 falls at -10,
  // above the image, so three lines remain.
  ASSERT_EQ(prices.size(), 3u);
  const double expected[] = {0.003, 0.004, 0.005};
  const int ys[] = {40, 24, 7};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(prices[i].Price, expected[i]);
    EXPECT_EQ(prices[i].Y, ys[i]);
  }
}

TEST(ViewMetrics, GridPricesAreRoundedToFourDecimalsAndCoverThePlot) {
  ChartViewControls c = Controls(800, 417, 1, 1490);
  c.UpDownStepRates = 3;
  const ViewMetrics m = UpdateViewMetrics(ViewChart(3), c);
  const std::vector<GridPrice> prices = GridPrices(m);
  ASSERT_GT(prices.size(), 3u);
  for (size_t i = 0; i < prices.size(); ++i) {
    EXPECT_DOUBLE_EQ(prices[i].Price * 10000, std::round(prices[i].Price * 10000));
    EXPECT_GE(prices[i].Y, 0);
    EXPECT_LT(prices[i].Y, m.PlotBottom);
    if (i > 0) {
      EXPECT_NEAR(prices[i].Price - prices[i - 1].Price, 0.003, 1e-9);
    }
  }
  // One step beyond either end must already be out of the plot, which proves that no line was left
  // out.
  EXPECT_GE(m.Y(prices.front().Price - 0.003), m.PlotBottom);
  EXPECT_LT(m.Y(prices.back().Price + 0.003), 0);
}

TEST(ViewMetrics, TheTopOfTheRangeEndsTheGrid) {
  // Position 0 shows the top of the range: the last line is PriceMax itself.
  const ViewMetrics m = UpdateViewMetrics(ViewChart(3), Controls(800, 1017, 1, 0));
  const std::vector<GridPrice> prices = GridPrices(m);
  ASSERT_FALSE(prices.empty());
  EXPECT_DOUBLE_EQ(prices.back().Price, 5);
  EXPECT_EQ(prices.back().Y, 7);  // Round(83340 - 83333.33)
}

TEST(ViewMetrics, TheLastPositionShowsPriceZeroAtTheTop) {
  const ViewMetrics m = UpdateViewMetrics(ViewChart(3), Controls(800, 1017, 1, 5000));
  const std::vector<GridPrice> prices = GridPrices(m);
  // Price 0 is the lowest line, so the rest of the tall image stays without a grid instead of
  // showing negative prices.
  ASSERT_EQ(prices.size(), 1u);
  EXPECT_EQ(prices[0].Price, 0);
  EXPECT_EQ(prices[0].Y, 7);
  // Beyond the scroll bar's maximum the view stays at it.
  EXPECT_EQ(UpdateViewMetrics(ViewChart(3), Controls(800, 1017, 1, 9000)).OriginY, m.OriginY);
}
