/*
 * Paints small charts into images and checks single pixels and colour counts. MakeChart,
 * QuietChart or LoadedFixture supplies the candles, View computes the metrics, and Paint runs
 * RepaintCandles with them. Expected positions come from the same ViewMetrics the painter was
 * given, so the tests check the drawing against the metrics and not the metrics themselves. Most
 * tests give the item under test a colour of its own and hide the candles where these would
 * disturb the count.
 */
#include <QImage>
#include <QtTest>
#include <cmath>

#include "chart/CandlePainter.h"
#include "chart_view/ViewMetrics.h"
#include "common/Colors.h"
#include "common/DateTime.h"
#include "common/Rounding.h"
#include "market_data/CandleCoding.h"
#include "market_data/HistoryLoader.h"
#include "market_data/PeriodCandle.h"
#include "market_data/PeriodTable.h"

using namespace volmerix;

namespace {

constexpr std::uint32_t Back = 0xF0FFFF;  // a light cream, not one of the profile's colours
// Stored colours keep red in the low byte: 0x0000FF is red and 0xFF0000 is blue. Rgb converts them
// before they are compared with a pixel.
constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Yellow = 0x00FFFF, Purple = 0x800080;

struct Bar {
  double Open, High, Low, Close;
};

// A loaded GBP/USD hourly chart of these candles, standing at the last one.
Chart MakeChart(const std::vector<Bar>& bars) {
  Chart chart;
  chart.Currency = "GBP/USD";
  chart.Period = chart.HistoryPeriod = "1 час";
  chart.HistoryFileName = "test.txt";
  for (size_t k = 0; k < bars.size(); ++k) {
    TCandleRec c;
    // The integer division gives whole days: k = 25 is the second day at 01:00. The tests count
    // candles from 1, so bars[1] is candle 2.
    c.Date = EncodeDate(2007, 1, 2) + static_cast<double>(k / 24);
    c.Time = EncodeTime(static_cast<int>(k % 24), 0, 0);
    c.Open = bars[k].Open, c.High = bars[k].High, c.Low = bars[k].Low, c.Close = bars[k].Close;
    c.Volume = 10;
    chart.Candles.push_back(c);
  }
  chart.CandleCount = chart.Num = static_cast<int>(bars.size());
  chart.Profile.ShowPositions = true;
  return chart;
}

// n candles moving a little around 1.5000, none of them reaching 1.5030.
Chart QuietChart(int n) {
  std::vector<Bar> bars;
  for (int k = 0; k < n; ++k) {
    // Each close equals the next open. Highs stay at or below 1.5 + 0.0004 + 0.0003 = 1.5007 and
    // lows at or above 1.4993, which leaves levels such as 1.5030 and 1.4970 free for the tests.
    const double o = 1.5 + 0.0004 * std::sin(k), c = 1.5 + 0.0004 * std::sin(k + 1);
    bars.push_back({o, std::max(o, c) + 0.0003, std::min(o, c) - 0.0003, c});
  }
  return MakeChart(bars);
}

Chart LoadedFixture(const std::string& name) {
  Chart chart;
  chart.HistoryFileName = std::string(VOLMERIX_TEST_DATA) + "/market_data/" + name;
  LoadRequest request;
  request.NewHistory = true;
  const LoadResult result = LoadHistory(chart, request);
  // QVERIFY returns without a value and so cannot be used in this function; qFatal ends the whole
  // run instead.
  if (result.Status != LoadStatus::Loaded) qFatal("%s", result.Message.c_str());
  return chart;
}

// The view of a w x h image from candle `first` with `price` at mid-height.
ViewMetrics View(const Chart& chart, int w, int h, int first, double price, int scale = 100) {
  ChartViewControls c;
  c.ImageWidth = w, c.ImageHeight = h, c.HorzScroll = first;
  c.UpDownScale = scale, c.ScaleText = std::to_string(scale);
  // The first pass supplies the range and pixel scale from which the scroll position is worked
  // out; the second applies it.
  const ViewMetrics top = UpdateViewMetrics(chart, c);
  // The distance in pixels is turned into price units and then into whole grid steps. Because of
  // the rounding, the price lands at mid-height only to the nearest step, so tests must ask m.Y
  // for a row and not assume the middle.
  c.VertScroll =
      static_cast<int>(Round((top.RangeHeight - top.PlotBottom / 2.0 - price * top.PixelsPerUnit) /
                             top.PixelsPerUnit / top.GridStep));
  return UpdateViewMetrics(chart, c);
}

QImage Paint(const Chart& chart, const ViewMetrics& m, PaintScope scope = PaintScope::Visible) {
  // The image starts uninitialised, so each pixel a test reads has to be written by
  // RepaintCandles, the background included.
  QImage image(m.ImageWidth, m.ImageHeight, QImage::Format_RGB32);
  RepaintCandles(image, chart, m, Back, scope);
  return image;
}

QRgb Rgb(std::uint32_t stored) { return ToQColor(stored).rgb(); }

bool Is(const QImage& image, int x, int y, std::uint32_t stored) { return image.pixel(x, y) == Rgb(stored); }

// Pixels of a colour in a rectangle.
int Count(const QImage& image, const QRect& r, std::uint32_t stored) {
  int n = 0;
  // Parts of the rectangle outside the image count as zero, so a rectangle that misses the image
  // altogether gives 0 and not an error.
  const QRect inside = r.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) n += Is(image, x, y, stored);
  return n;
}

// In the points used below the first field is the price, the third the stored colour and the
// fourth the pen style. The last is 0 for a point joined to its neighbours, or the length of a
// dash in body widths.
void SetLayer(Chart& chart, int candle, int layer, LayerPoint point) { chart.Layers.Set(candle, layer, point); }

void AddMark(Chart& chart, int candle, double rate, bool waiting = false) {
  // One mark is one order on one candle, so an order that lives for five candles needs five marks
  // at the same rate. MarkCount is kept at one less than the size of the vector and has to change
  // with it.
  chart.Marks.push_back({static_cast<double>(candle), rate, waiting ? 1.0 : 0.0});
  chart.MarkCount = static_cast<int>(chart.Marks.size()) - 1;
}

void AddTrade(Chart& chart, int entry, double entryRate, int exit, double exitRate, double points) {
  // An exit candle of 0 stands for a trade that is still open. TradeCount follows the same rule as
  // MarkCount.
  chart.Trades.push_back({static_cast<double>(entry), entryRate, static_cast<double>(exit), exitRate, points, 0});
  chart.TradeCount = static_cast<int>(chart.Trades.size()) - 1;
}

}  // namespace

class CandlePainterTest : public QObject {
  Q_OBJECT
private slots:
  void anEmptyChartIsBackgroundOnly() {
    Chart chart;
    const ViewMetrics m = UpdateViewMetrics(chart, ChartViewControls{"100", 100, 1, 5, 1, 0, 300, 200});
    const QImage image = Paint(chart, m);
    // All 60000 pixels must be background, so not even the grid may appear.
    QCOMPARE(Count(image, image.rect(), Back), 300 * 200);
    // Candles without a history file are not drawn either.
    Chart unnamed = QuietChart(10);
    // Only the name is removed; the ten candles stay in the chart.
    unnamed.HistoryFileName.clear();
    const QImage again = Paint(unnamed, View(unnamed, 300, 200, 1, 1.5));
    QCOMPARE(Count(again, again.rect(), Back), 300 * 200);
  }

  // A candle colour of -1 means the candle has none of its own and takes the profile's BlackColor.
  // In the last row the candle's red wins over the profile's 0, for fill and outline alike.
  void fallingBodies_data() {
    QTest::addColumn<double>("candleColor");
    QTest::addColumn<quint32>("blackColor");
    QTest::addColumn<quint32>("fill");
    QTest::addColumn<quint32>("outline");
    QTest::newRow("profile black") << -1.0 << 0u << 0u << 0u;
    QTest::newRow("profile colour") << -1.0 << Green << Green << Green;
    QTest::newRow("own colour clRed") << double(Red) << 0u << Red << Red;
  }
  void fallingBodies() {
    QFETCH(double, candleColor);
    QFETCH(quint32, blackColor);
    QFETCH(quint32, fill);
    QFETCH(quint32, outline);
    // High and Low lie between grid lines, so their rows hold no grid dots.
    Chart chart = MakeChart({{1.5, 1.5010, 1.4990, 1.5}, {1.5020, 1.5035, 1.4965, 1.4980}, {1.5, 1.5010, 1.4990, 1.5}});
    // Candle 2 falls from 1.5020 to 1.4980; its neighbours are flat.
    chart.Candle(2).CandleColor = candleColor;
    chart.Profile.BlackColor = blackColor;
    const ViewMetrics m = View(chart, 200, 217, 1, 1.5);
    const QImage image = Paint(chart, m);
    const int left = m.X(2) + 1, right = m.X(2) + m.BodyWidth;  // the body covers left..right-1
    const int top = m.Y(1.5020), bottom = m.Y(1.4980);
    // Makes sure the loop below has a real body to look at and cannot pass on an empty range.
    QVERIFY(bottom - top > 40);
    for (int y = top + 1; y < bottom - 1; ++y)
      for (int x = left + 1; x < right - 1; ++x) QVERIFY2(Is(image, x, y, fill), qPrintable(QString("%1,%2").arg(x).arg(y)));
    QVERIFY(Is(image, left, (top + bottom) / 2, outline));
    QVERIFY(Is(image, right - 1, (top + bottom) / 2, outline));
    // The wick above and below the body, at the centre.
    QVERIFY(Is(image, m.Centre(2), m.Y(1.5035), outline));
    // The lower end of the wick is exclusive: the row of High is painted, the row of Low is not,
    // and the last painted row is the one above it. The check at Centre(2) + 1 shows that the wick
    // is one pixel wide.
    QVERIFY(Is(image, m.Centre(2), m.Y(1.4965) - 1, outline));
    QVERIFY(Is(image, m.Centre(2), m.Y(1.4965), Back));
    QVERIFY(Is(image, m.Centre(2), m.Y(1.5035) - 1, Back));
    QVERIFY(Is(image, m.Centre(2) + 1, m.Y(1.5035), Back));
  }

  // As with falling bodies, -1 selects the profile's colour, here blue by default. The candle's
  // own colour changes only the outline, since the inside must stay background in both rows.
  void risingBodiesAreHollow_data() {
    QTest::addColumn<double>("candleColor");
    QTest::addColumn<quint32>("outline");
    QTest::newRow("profile white colour") << -1.0 << 16711680u;  // clBlue
    QTest::newRow("own colour") << double(Purple) << Purple;
  }
  void risingBodiesAreHollow() {
    QFETCH(double, candleColor);
    QFETCH(quint32, outline);
    Chart chart = MakeChart({{1.5, 1.5010, 1.4990, 1.5}, {1.4980, 1.5030, 1.4970, 1.5020}});
    chart.Candle(2).CandleColor = candleColor;
    const ViewMetrics m = View(chart, 200, 217, 1, 1.5);
    const QImage image = Paint(chart, m);
    const int left = m.X(2) + 1, right = m.X(2) + m.BodyWidth;
    const int top = m.Y(1.5020), bottom = m.Y(1.4980);
    // The rectangle is the body without its one-pixel outline. Every pixel in it must be
    // background, so neither the wick nor grid dots may show through.
    QCOMPARE(Count(image, QRect(left + 1, top + 1, right - left - 2, bottom - top - 2), Back),
             (right - left - 2) * (bottom - top - 2));
    for (int y = top; y < bottom; ++y) {
      QVERIFY(Is(image, left, y, outline));
      QVERIFY(Is(image, right - 1, y, outline));
    }
    QVERIFY(Is(image, left + 2, top, outline));
    QVERIFY(Is(image, left + 2, bottom - 1, outline));
  }

  void aFlatCandleIsOneLine() {
    Chart chart = MakeChart({{1.5, 1.5010, 1.4990, 1.5}});
    const ViewMetrics m = View(chart, 200, 217, 1, 1.5);
    const QImage image = Paint(chart, m);
    const int y = m.Y(1.5);
    // With Open equal to Close the body shrinks to one row. It covers X(1) + 1 to X(1) + BodyWidth
    // - 1, the same columns as a full body, which is one pixel less than the rectangle counted
    // here.
    QCOMPARE(Count(image, QRect(m.X(1) + 1, y, m.BodyWidth, 1), 0), m.BodyWidth - 1);
    QCOMPARE(Count(image, QRect(m.X(1) + 1, y - 1, m.BodyWidth, 1), 0), 1);  // only the wick
  }

  void aLayerBreaksAtZeroAndRestartsWithAStub() {
    Chart chart = QuietChart(12);
    chart.Profile.ShowCandles = false;
    // A value of 0 means no point, so candle 5 splits the layer into the runs 1 to 4 and 6 to 10.
    for (int i = 1; i <= 10; ++i) SetLayer(chart, i, 1, {i == 5 ? 0.0 : 1.5030, 1, double(Red), 0, 0});
    const ViewMetrics m = View(chart, 300, 217, 1, 1.5);
    const QImage image = Paint(chart, m);
    const int y = m.Y(1.5030);
    auto red = [&](int x) { return Is(image, x, y, Red); };
    // Joins run from centre to centre and leave out their last pixel. The first candle of a run
    // has nothing to join, so it draws a stub from its left edge to its centre; the run 1 to 4
    // therefore covers X(1) to Centre(4) - 1.
    for (int x = m.X(1); x < m.Centre(4); ++x) QVERIFY2(red(x), qPrintable(QString::number(x)));
    QVERIFY(!red(m.X(1) - 1));  // candle 1 starts with its stub
    for (int x = m.Centre(4); x < m.X(6); ++x) QVERIFY2(!red(x), qPrintable(QString::number(x)));
    for (int x = m.X(6); x < m.Centre(10); ++x) QVERIFY2(red(x), qPrintable(QString::number(x)));
    QVERIFY(!red(m.Centre(10)));
  }

  void aDashOfModeTwoIsTwoBodyWidthsLong() {
    Chart chart = QuietChart(6);
    chart.Profile.ShowCandles = false;
    SetLayer(chart, 3, 2, {1.5030, 1, double(Red), 0, 2});
    SetLayer(chart, 4, 2, {1.5045, 1, double(Red), 0, 0});  // after a dash: a stub, not a join
    const ViewMetrics m = View(chart, 300, 217, 1, 1.5);
    const QImage image = Paint(chart, m);
    const int y = m.Y(1.5030);
    // The dash is centred on the candle and its right end is exclusive: with a body 8 pixels wide
    // it covers Centre(3) - 8 to Centre(3) + 7, 16 pixels in all.
    QCOMPARE(Count(image, QRect(0, y, 300, 1), Red), 2 * m.BodyWidth);
    QVERIFY(Is(image, m.Centre(3) - m.BodyWidth, y, Red));
    QVERIFY(Is(image, m.Centre(3) + m.BodyWidth - 1, y, Red));
    QVERIFY(!Is(image, m.Centre(3) + m.BodyWidth, y, Red));
    const int y4 = m.Y(1.5045);
    QCOMPARE(Count(image, QRect(0, y4, 300, 1), Red), m.Centre(4) - m.X(4));
    QVERIFY(Is(image, m.X(4), y4, Red));
    // The sum of the dash and the stub accounts for all the red in these rows, so no line links
    // candle 3 to candle 4.
    QCOMPARE(Count(image, QRect(0, 0, 300, 200), Red), 2 * m.BodyWidth + m.Centre(4) - m.X(4));
  }

  void layerPenStyles() {
    QCOMPARE(LayerPenStyle(0), Qt::SolidLine);
    QCOMPARE(LayerPenStyle(2), Qt::DotLine);
    QCOMPARE(LayerPenStyle(4), Qt::DashDotDotLine);
    QCOMPARE(LayerPenStyle(5), Qt::NoPen);
    // A style outside the known range falls back to a solid line, and a width that is not a number
    // falls back to 1.
    QCOMPARE(LayerPenStyle(9), Qt::SolidLine);
    QCOMPARE(PenWidthOf("3"), 3);
    QCOMPARE(PenWidthOf("abc"), 1);
    QCOMPARE(PenWidthOf(""), 1);
    // A clear layer (style 5) draws nothing.
    Chart chart = QuietChart(6);
    for (int i = 1; i <= 6; ++i) SetLayer(chart, i, 1, {1.5030, 1, double(Red), 5, 0});
    const QImage image = Paint(chart, View(chart, 300, 217, 1, 1.5));
    QCOMPARE(Count(image, image.rect(), Red), 0);
  }

  void anOrderLiveFiveCandlesIsOneLineWithTwoTicks() {
    Chart chart = QuietChart(12);
    chart.Profile.ShowOrders = true;
    chart.Profile.ShowCandles = false;
    // Five marks at one rate on consecutive candles have to come out as a single line, not as five
    // pieces with ticks of their own.
    for (int i = 3; i <= 7; ++i) AddMark(chart, i, 1.5030);
    AddMark(chart, 5, 1.4970, true);  // another order, waiting for an execution
    const ViewMetrics m = View(chart, 300, 217, 1, 1.5);
    const QImage image = Paint(chart, m);
    const std::uint32_t maroon = chart.Profile.OrderColor, grey = chart.Profile.ExOrderColor;
    // The line ends at the right edge of candle 8, one candle after the last mark. The waiting
    // order, marked on candle 5 alone, likewise reaches the right edge of candle 6.
    const int y = m.Y(1.5030), x1 = m.X(3), x2 = m.X(8) + m.BodyWidth;
    QCOMPARE(Count(image, QRect(0, y, 300, 1), maroon), x2 - x1 + 1);  // the line and the right tick
    QVERIFY(Is(image, x1, y, maroon));
    QVERIFY(!Is(image, x1 - 1, y, maroon));
    // A third of the body, rounded: a body 8 pixels wide gives ticks of 3.
    const int tick = static_cast<int>(Round(m.BodyWidth / 3.0));
    QCOMPARE(Count(image, QRect(0, y - tick, 300, tick), maroon), 2 * tick);  // one tick at each end
    // The tick reaches from y - tick to y + tick - 1, its lower end being exclusive, so the column
    // holds 2 * tick pixels with the line's own row among them.
    QCOMPARE(Count(image, QRect(x1, y - tick, 1, 2 * tick), maroon), 2 * tick);
    QCOMPARE(Count(image, QRect(x2, y - tick, 1, 2 * tick), maroon), 2 * tick);
    QCOMPARE(Count(image, QRect(0, m.Y(1.4970), 300, 1), grey), m.X(6) + m.BodyWidth - m.X(5) + 1);
    // Off by default.
    chart.Profile.ShowOrders = false;
    QCOMPARE(Count(Paint(chart, m), QRect(0, 0, 300, 200), maroon), 0);
  }

  void trades() {
    Chart chart = QuietChart(20);
    chart.Profile.ShowCandles = false;
    chart.Profile.ProfitWidth = "1";
    chart.Profile.ParitetWidth = "1";
    AddTrade(chart, 3, 1.5020, 8, 1.5040, 20);  // closed with a profit
    AddTrade(chart, 12, 1.4970, 0, 0, 0);       // still open
    const ViewMetrics m = View(chart, 300, 217, 1, 1.5);
    const QImage image = Paint(chart, m);
    const std::uint32_t green = chart.Profile.ProfitColor, navy = chart.Profile.ParitetColor;
    // Entry and exit strokes leave two pixels free at each side of the body: one 8 pixels wide
    // gets a stroke of 4, from X + 2 to X + 5.
    const int stroke = m.BodyWidth - 4;
    QCOMPARE(Count(image, QRect(m.X(3) + 2, m.Y(1.5020), stroke, 1), green), stroke);
    QCOMPARE(Count(image, QRect(m.X(8) + 2, m.Y(1.5040), stroke, 1), green), stroke);
    // The line from centre to centre passes its middle.
    const int midX = (m.Centre(3) + m.Centre(8)) / 2;
    // Halfway between 1.5020 and 1.5040 the line is at 1.5030; the five rows allow for rounding.
    QVERIFY(Count(image, QRect(midX, m.Y(1.5030) - 2, 1, 5), green) >= 1);
    // The result on the blue brush below the exit candle's Low.
    QVERIFY(Count(image, QRect(m.X(8), m.Y(chart.Candle(8).Low) + 10, 20, 10), 0xFF0000) > 10);
    // The open trade: its entry stroke and nothing else.
    QCOMPARE(Count(image, image.rect(), navy), stroke);
    QCOMPARE(Count(image, QRect(m.X(12) + 2, m.Y(1.4970), stroke, 1), navy), stroke);
    QCOMPARE(Count(image, QRect(m.X(12), m.Y(chart.Candle(12).Low) + 10, 30, 12), 0xFF0000), 0);
    chart.Profile.ShowPositions = false;
    QCOMPARE(Count(Paint(chart, m), image.rect(), green), 0);
  }

  void timeGridLinesFallWherePeriodTimeGridLineSays() {
    Chart chart = LoadedFixture("gbpusd_daily.txt");
    chart.Profile.ShowCandles = false;
    const ViewMetrics m = View(chart, 800, 317, 1, chart.Candle(1).Close, 60);
    const QImage image = Paint(chart, m);
    const std::vector<GridPrice> rows = GridPrices(m);
    // Counts grid-coloured pixels in one column but skips the rows of the price grid, whose dots
    // would otherwise show up in columns without a time line.
    auto gridPixels = [&](int x) {
      int n = 0;
      for (int y = 0; y < m.PlotBottom - 1; ++y) {
        const bool onRow = std::any_of(rows.begin(), rows.end(), [&](const GridPrice& p) { return p.Y == y; });
        if (!onRow) n += Is(image, x, y, GridColorValue);
      }
      return n;
    };
    int lines = 0;
    for (int i = 1; i <= chart.CandleCount && m.Centre(i) <= 800; ++i) {
      const int x = m.Centre(i);
      // Columns at the left edge of the plot are left out.
      if (x <= m.PlotLeft + 1) continue;
      // PeriodTimeGridLine decides what is expected: a column with a line must be grid-coloured
      // for more than a quarter of the plot height, and one without must hold no such pixel at
      // all.
      if (PeriodTimeGridLine(chart, chart.Period, i)) {
        ++lines;
        QVERIFY2(gridPixels(x) > m.PlotBottom / 4, qPrintable(QString::number(i)));
      } else {
        QVERIFY2(gridPixels(x) == 0, qPrintable(QString::number(i)));
      }
    }
    // Keeps the test from passing on a view that shows hardly any lines.
    QVERIFY(lines >= 3);
  }

  void aWeekBehindDailyCandlesIsHatchedFromItsFirstCandle() {
    Chart chart = LoadedFixture("gbpusd_daily.txt");
    QCOMPARE(chart.Period, std::string("день"));
    chart.Profile.SelectBGPeriod("неделя");
    QCOMPARE(chart.Profile.BGPeriod(), std::string("неделя"));
    chart.Profile.ShowCandles = false;
    // A colour of its own lets the outline of a rising week be told from the hatch colour, which
    // also outlines a falling one.
    chart.Profile.BGWhiteColor = Yellow;
    chart.Profile.BGCandleWidth = "1";
    const int first = 4;
    const ViewMetrics m = View(chart, 800, 517, first, chart.Candle(first).Close, 60);
    const QImage image = Paint(chart, m);
    const std::uint32_t hatch = chart.Profile.BGBlackColor;
    int weeks = 0, falling = 0;
    for (int i = first; i <= chart.CandleCount && m.X(i) <= 800; ++i) {
      const PeriodWindow w = PeriodCandle(chart, i, "неделя").Window;
      // Each week is checked once, at its first candle. A week that began before the view's first
      // candle is passed over, as is a window without a last candle.
      if (w.First != i || w.Last == 0) continue;
      const TCandleRec c = CompositeCandle(chart, w.First, w.Last);
      const int yO = m.Y(c.Open), yC = m.Y(c.Close);
      // A body lower than 6 pixels leaves too little inside to judge, and one that leaves the plot
      // would be cut off.
      if (std::abs(yO - yC) < 6 || std::min(yO, yC) < 0 || std::max(yO, yC) >= m.PlotBottom) continue;
      ++weeks;
      // The week's body runs from its first candle to the right edge of its last: with 5 candles,
      // a step of 10 and a body of 8, right is X(First) + 4 * 10 + 8 = X(First) + 48.
      const int left = m.X(w.First) + 1, right = m.X(w.First) + (w.Count - 1) * m.CandleStep + m.BodyWidth;
      const int mid = (yO + yC) / 2;
      // Rows grow downwards, so yC < yO is a week that closed higher than it opened.
      const std::uint32_t outline = yC < yO ? Yellow : hatch;
      QVERIFY2(Is(image, left, mid, outline), qPrintable(QString::number(i)));
      QVERIFY2(Is(image, right - 1, mid, outline), qPrintable(QString::number(i)));
      const QRect inside(left + 1, std::min(yO, yC) + 1, right - left - 2, std::abs(yO - yC) - 2);
      if (yC > yO) {
        ++falling;
        QVERIFY(Count(image, inside, hatch) > 0);
        QVERIFY(Count(image, inside, Back) > Count(image, inside, hatch));  // a hatch, not a fill
      } else {
        QCOMPARE(Count(image, inside, hatch), 0);
      }
    }
    QVERIFY(weeks >= 3);
    QVERIFY(falling >= 1);
  }

  // The rows place the view at the start, middle and end of 1400 candles and vary the scale and
  // the background period, because what reaches into a view from outside differs in each case.
  void theCulledPictureEqualsTheFullOne_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("background");
    QTest::newRow("start") << 1 << 100 << "";
    QTest::newRow("middle") << 700 << 100 << "";
    QTest::newRow("middle with days") << 700 << 100 << "день";
    QTest::newRow("a day cut at the first test candle") << 640 << 100 << "день";
    QTest::newRow("small scale with weeks") << 650 << 10 << "неделя";
    QTest::newRow("large scale") << 1190 << 300 << "4 часа";
    QTest::newRow("end of the history") << 1390 << 60 << "день";
  }
  // Paints one crowded chart twice, once limited to what the view shows and once in full, and
  // requires identical images. Anything the limited pass wrongly drops, such as a long item that
  // starts outside the view, shows up as a difference.
  void theCulledPictureEqualsTheFullOne() {
    QFETCH(int, first);
    QFETCH(int, scale);
    QFETCH(QString, background);
    Chart chart = QuietChart(1400);
    chart.LayersCount = 4;
    chart.Layers.Reset(4);
    chart.Profile.ShowOrders = true;
    chart.Profile.OrderWidth = "4";
    chart.Profile.CandleWidth = "5";
    chart.Profile.ProfitWidth = "3";
    // Candle 650 is an 01:00 candle (649 = 27 * 24 + 1), so the limit falls inside a calendar day
    // that starts at candle 649.
    chart.Profile.MinCandle = "650";  // a background window is cut at the first test candle
    for (const char* period : {"4 часа", "день", "неделя"}) chart.Profile.BGPeriodItems.push_back(period);
    chart.Profile.SelectBGPeriod(background.toStdString());
    for (int i = 1; i <= 1400; ++i) {
      const double c = chart.Candle(i).Close;
      // The pen style changes every 50 candles: 0 up to candle 49, 1 from 50, 2 from 100, then 0
      // again from 150.
      SetLayer(chart, i, 1, {c + 0.0010, 2, double(Red), double(i / 50 % 3), 0});
      if (i % 7 != 0) SetLayer(chart, i, 2, {c - 0.0012, 1, double(Green), 0, 0});
      if (i % 5 == 0) SetLayer(chart, i, 3, {c, 3, double(Purple), 0, 1.5});
      // Each dash is 40 body widths long, so one that belongs to a candle outside the view can
      // still reach into it.
      if (i % 13 == 0) SetLayer(chart, i, 4, {c + 0.0005, 1, double(Yellow), 0, 40});  // long dashes
      if (i % 3 == 0) AddMark(chart, i, 1.5015, i % 2 == 0);
      // Closes lie between 1.4996 and 1.5004 and so round to 1.500. The order therefore stands at
      // 1.5002 on each candle and lives through the whole history.
      AddMark(chart, i, SimpleRoundTo(c, -3) + 0.0002);
      // Trades last 4 to 63 candles and stop at the last one: entry 1397 would exit at 1397 + 4 +
      // 17 = 1418 and is held to 1400. The points run through -1, 0 and 1, for a loss, a
      // break-even and a profit.
      if (i % 11 == 0) AddTrade(chart, i, c, std::min(i + 4 + i % 60, 1400), c + 0.0003, i % 3 - 1.0);
    }
    AddTrade(chart, 10, 1.5, 1390, 1.5005, 5);  // a line across every view
    AddTrade(chart, 1395, 1.5, 0, 0, 0);
    const ViewMetrics m = View(chart, 640, 300, first, 1.5, scale);
    const QImage visible = Paint(chart, m, PaintScope::Visible);
    const QImage everything = Paint(chart, m, PaintScope::Everything);
    const std::uint32_t orders = chart.Profile.OrderColor;
    // Two blank images would be equal as well, so the comparison counts only once something has
    // been drawn.
    QVERIFY(Count(visible, visible.rect(), orders) + Count(visible, visible.rect(), Purple) > 100);
    QVERIFY(visible == everything);
  }

  void farAwayValuesAreClippedNotWrapped() {
    Chart chart = QuietChart(20);
    chart.Profile.ShowCandles = false;
    // At this price the row is far beyond the range of an int. Clipping has to keep the direction
    // of the join to candle 6, where a wrapped coordinate would send the line elsewhere.
    SetLayer(chart, 5, 1, {1e12, 1, double(Red), 0, 0});
    SetLayer(chart, 6, 1, {1.5, 1, double(Red), 0, 0});
    // A dash of 1e9 body widths passes the 32-bit limit as soon as a body is 3 pixels wide.
    SetLayer(chart, 10, 1, {1.5, 1, double(Red), 0, 1e9});
    const ViewMetrics m = View(chart, 300, 217, 1, 1.5);
    const QImage image = Paint(chart, m);
    // The join from far above comes down steeply into candle 6's centre.
    QVERIFY(Is(image, m.Centre(6) - 1, m.Y(1.5) - 1, Red) || Is(image, m.Centre(6), m.Y(1.5) - 1, Red));
    // The endless dash crosses the whole plot.
    QCOMPARE(Count(image, QRect(m.PlotLeft + 1, m.Y(1.5), 300 - m.PlotLeft - 1, 1), Red),
             300 - m.PlotLeft - 1);
  }
};

// The test class is declared in this source file, so the moc output has to be included after it;
// without that the class has no meta-object and the slots cannot be found.
QTEST_MAIN(CandlePainterTest)
#include "test_candle_painter.moc"
