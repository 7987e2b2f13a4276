#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DateTime.h"
#include "market_data/Chart.h"
#include "statistics/MonitorCharts.h"

using namespace volmerix;

namespace {

// The monitor's default size: a picture of 603 x 245 less nothing.
constexpr int Width = 603;
constexpr int Height = 245;

MonitorLayout Layout(std::string_view scale, double peak, int horz = 1, int vert = 0, int trades = 0,
                     std::string_view width = "4") {
  return LayoutCharts(Width, Height, width, scale, "1000", peak, horz, vert, trades);
}

// A chart with one candle a year from 2001 on and closed trade records of
// the given dollar results, record i entering on candle i.
Chart ChartWithTrades(const std::vector<double>& dollars) {
  Chart chart;
  chart.Candles.resize(1);
  for (size_t i = 0; i < dollars.size(); ++i) {
    TCandleRec candle;
    candle.Date = EncodeDate(2001 + static_cast<int>(i), 6, 1);
    chart.Candles.push_back(candle);
  }
  chart.CandleCount = static_cast<int>(dollars.size());
  chart.Trades.resize(1);
  for (size_t i = 0; i < dollars.size(); ++i) {
    TTradeRec trade;
    trade.EntryCandle = static_cast<double>(i + 1);
    trade.ExitCandle = static_cast<double>(i + 1);
    trade.Dollars = dollars[i];
    chart.Trades.push_back(trade);
  }
  chart.TradeCount = static_cast<int>(dollars.size());
  return chart;
}

}  // namespace

TEST(LayoutCharts, GeometryOfTheDefaultMonitor) {
  const MonitorLayout l = Layout("4", 1000);
  EXPECT_DOUBLE_EQ(l.K, 0.004);
  EXPECT_DOUBLE_EQ(l.Step, 1000);
  EXPECT_EQ(l.PlotHeight, 205);
  EXPECT_EQ(l.PeakR, 1000);
  EXPECT_EQ(l.FullHeight, 10);  // Round(4 + 6)
  EXPECT_DOUBLE_EQ(l.Y0, 10);
  EXPECT_EQ(l.Y(0), 10);
  EXPECT_EQ(l.Y(1000), 6);
  EXPECT_EQ(l.X(1), 100);
  EXPECT_EQ(l.X(3), 108);
  EXPECT_EQ(l.HalfW(), 2);
  EXPECT_FALSE(l.HorzMax.has_value());  // no record: the bar keeps its maximum
  EXPECT_EQ(l.VertMax, 1);
}

TEST(LayoutCharts, RoundsUpAsTheProgramDoes) {
  // PeakR = Round(1000.2) = 1001; FullHeight = Round(0.1 * 1001 + 6) = 107;
  // y(0.5) = Round(107 - 0.05) = 107; W 3 gives a half column of 2.
  const MonitorLayout l = LayoutCharts(Width, Height, "3", "100", "1000", 1000.2, 1, 0, 0);
  EXPECT_EQ(l.PeakR, 1001);
  EXPECT_EQ(l.FullHeight, 107);
  EXPECT_EQ(l.Y(0.5), 107);
  EXPECT_EQ(l.HalfW(), 2);
}

TEST(LayoutCharts, ScrollMaximaAndPositions) {
  // Three records: the horizontal bar ends at 3 and a position beyond is
  // brought back; the vertical maximum is Round(2500 / 1000) = 3.
  const MonitorLayout l = Layout("4", 2500, 7, 9, 3);
  ASSERT_TRUE(l.HorzMax.has_value());
  EXPECT_EQ(*l.HorzMax, 3);
  EXPECT_EQ(l.HorzPosition, 3);
  EXPECT_EQ(l.VertMax, 3);
  EXPECT_EQ(l.VertPosition, 3);
  // Y0 = FullHeight - position * K * Step = 16 - 3 * 4.
  EXPECT_DOUBLE_EQ(l.Y0, 4);
}

TEST(LayoutCharts, TextsThatAreNoNumbersDrawAsOne) {
  const struct {
    const char* Width;
    const char* Scale;
    double W, K;
  } cases[] = {
      {"", "", 1, 0.001}, {"abc", "4", 1, 0.004}, {"6", "x", 6, 0.001}, {"-2", "0", 1, 0.001}, {"2.5", "8", 2.5, 0.008},
  };
  for (const auto& c : cases) {
    const MonitorLayout l = LayoutCharts(Width, Height, c.Width, c.Scale, "1000", 1000, 1, 0, 0);
    EXPECT_DOUBLE_EQ(l.W, c.W) << c.Width;
    EXPECT_DOUBLE_EQ(l.K, c.K) << c.Scale;
  }
}

TEST(MonitorGridLines, FourPixelsApartWithDepositLabels) {
  const MonitorLayout l = Layout("4", 2500);
  const std::vector<MonitorGridLine> lines = MonitorGridLines(l, 1000, 10, ",");
  ASSERT_EQ(lines.size(), 4u);
  const int ys[] = {16, 12, 8, 4};
  const char* labels[] = {"0$ (-100%)", "1,000$ (0%)", "2,000$ (100%)", "3,000$ (200%)"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].Y, ys[i]);
    EXPECT_EQ(lines[i].Label, labels[i]);
  }
}

TEST(MonitorGridLines, SkipsLinesBelowThePlotAndStopsAboveTheImage) {
  // 0.1 pixel per dollar: the deposit is 100 pixels; a peak of 9000 gives a
  // picture of 906 rows, of which the plot (205 rows) shows the top.
  std::vector<MonitorGridLine> lines = MonitorGridLines(Layout("100", 9000), 1000, 10, " ");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Y, 106);
  EXPECT_EQ(lines[0].Label, "8 000$ (700%)");
  EXPECT_EQ(lines[1].Y, 6);
  EXPECT_EQ(lines[1].Label, "9 000$ (800%)");
  // Scrolled down by five deposits: 5000 would lie above the image (y -94).
  lines = MonitorGridLines(Layout("100", 9000, 1, 5), 1000, 10, " ");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Label, "3 000$ (200%)");
  EXPECT_EQ(lines[1].Label, "4 000$ (300%)");
  EXPECT_EQ(lines[1].Y, 6);
}

TEST(MonitorGridLines, PercentBelowTheDepositRoundsTowardTheLoss) {
  // A deposit of 300: 0 is -100%, 300 is 0%; a grid line below the deposit
  // subtracts one before the rounding that moves negative values up.
  const MonitorLayout l = LayoutCharts(Width, Height, "4", "40", "300", 700, 1, 0, 0);
  const std::vector<MonitorGridLine> lines = MonitorGridLines(l, 300, 3, ",");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].Label, "0$ (-100%)");
  EXPECT_EQ(lines[1].Label, "300$ (0%)");
  EXPECT_EQ(lines[2].Label, "600$ (100%)");
}

TEST(MonitorGridLines, GroupedWhole) {
  EXPECT_EQ(GroupedWhole(0, ","), "0");
  EXPECT_EQ(GroupedWhole(999, ","), "999");
  EXPECT_EQ(GroupedWhole(1000, ","), "1,000");
  EXPECT_EQ(GroupedWhole(1234567.5, "."), "1.234.568");
  EXPECT_EQ(GroupedWhole(-25000, "\u00a0"), "-25\u00a0000");
}

TEST(MonitorColumns, AccountSeriesOfTheVisibleRecords) {
  Chart chart = ChartWithTrades({100, -300, 50});
  const MonitorLayout l = LayoutCharts(Width, Height, "4", "100", "1000", 1100, 1, 0, chart.TradeCount);
  const MonitorSeries s = MonitorColumns(chart, l, 1000);
  ASSERT_EQ(s.Columns.size(), 3u);
  const MonitorColumn& first = s.Columns[0];
  EXPECT_EQ(first.X, 100);
  EXPECT_DOUBLE_EQ(first.PrevRunning, 1000);
  EXPECT_DOUBLE_EQ(first.Running, 1100);
  EXPECT_DOUBLE_EQ(first.Peak, 1100);
  EXPECT_EQ(first.YBase, l.Y(1000));
  EXPECT_EQ(first.YTrade, l.Y(1100));
  EXPECT_TRUE(first.Positive);
  const MonitorColumn& second = s.Columns[1];
  EXPECT_EQ(second.X, 104);
  EXPECT_DOUBLE_EQ(second.Running, 800);
  EXPECT_DOUBLE_EQ(second.Peak, 1100);
  EXPECT_DOUBLE_EQ(second.PrevPeak, 1100);
  EXPECT_EQ(second.YTrade, l.Y(700));  // the bar runs from the deposit by the trade's result
  EXPECT_FALSE(second.Positive);
  EXPECT_DOUBLE_EQ(s.Columns[2].Running, 850);
}

TEST(MonitorColumns, OpenSegmentAndEverythingAfterItGiveNoColumn) {
  Chart chart = ChartWithTrades({100, 200, 300, 400});
  chart.Trades[3].ExitCandle = 0;
  const MonitorLayout l = LayoutCharts(Width, Height, "4", "4", "1000", 1300, 1, 0, chart.TradeCount);
  const MonitorSeries s = MonitorColumns(chart, l, 1000);
  ASSERT_EQ(s.Columns.size(), 2u);
  EXPECT_EQ(s.Columns.back().Record, 2);
}

TEST(MonitorColumns, ScrolledRightTheAccountStartsAfterTheHiddenTrades) {
  Chart chart = ChartWithTrades({100, -50, 200, 25});
  const MonitorLayout l = LayoutCharts(Width, Height, "4", "4", "1000", 1275, 3, 0, chart.TradeCount);
  const MonitorSeries s = MonitorColumns(chart, l, 1000);
  ASSERT_EQ(s.Columns.size(), 2u);
  EXPECT_EQ(s.Columns[0].Record, 3);
  EXPECT_EQ(s.Columns[0].X, 100);
  EXPECT_DOUBLE_EQ(s.Columns[0].PrevRunning, 1050);
  EXPECT_DOUBLE_EQ(s.Columns[0].PrevPeak, 1100);
  EXPECT_DOUBLE_EQ(s.Columns[0].Running, 1250);
  EXPECT_EQ(s.Columns[0].YPrevRunning, l.Y(1050));
}

TEST(MonitorColumns, StopsPastTheRightEdge) {
  // 200 records of 4 pixels from x 100 on: x 600 (record 126) is the last
  // inside a 603-pixel picture, x 604 lies past it.
  Chart chart = ChartWithTrades(std::vector<double>(200, 1.0));
  const MonitorLayout l = LayoutCharts(Width, Height, "4", "4", "1000", 1200, 1, 0, chart.TradeCount);
  const MonitorSeries s = MonitorColumns(chart, l, 1000);
  ASSERT_FALSE(s.Columns.empty());
  EXPECT_EQ(s.Columns.back().Record, 126);
  EXPECT_EQ(s.Columns.back().X, 600);
}

TEST(MonitorColumns, YearMarksAfterTheFirstVisibleYearAlternate) {
  // Records 1..5 in the years 2001..2005, shown from record 2 on: 2002 gets
  // no mark, 2003 (odd) a high one, 2004 (even) a low one.
  Chart chart = ChartWithTrades({1, 1, 1, 1, 1});
  const MonitorLayout l = LayoutCharts(Width, Height, "4", "4", "1000", 1005, 2, 0, chart.TradeCount);
  const MonitorSeries s = MonitorColumns(chart, l, 1000);
  ASSERT_EQ(s.YearMarks.size(), 3u);
  const MonitorYearMark& y2003 = s.YearMarks[0];
  EXPECT_EQ(y2003.Year, 2003);
  EXPECT_FALSE(y2003.Even);
  EXPECT_EQ(y2003.X, l.X(3));
  EXPECT_EQ(y2003.LineBottom, 205 + 24);
  EXPECT_EQ(y2003.TextY, 205 + 25);
  EXPECT_EQ(y2003.TextX, l.X(3) - 13);  // Round(4 * 1.5 + 7)
  const MonitorYearMark& y2004 = s.YearMarks[1];
  EXPECT_EQ(y2004.Year, 2004);
  EXPECT_TRUE(y2004.Even);
  EXPECT_EQ(y2004.LineBottom, 205 + 8);
  EXPECT_EQ(y2004.TextY, 205 + 9);
  EXPECT_EQ(s.YearMarks[2].Year, 2005);
}

TEST(MonitorParameterLines, CountsNamesAndPlaces) {
  Profile profile;
  profile.ForeignParams.Rows.resize(1);
  for (int i = 1; i <= 12; ++i) {
    ParamRow row;
    row[ParameterGrid::NameCell] = "P" + std::to_string(i);
    row[ParameterGrid::DescriptionCell] = "Описание " + std::to_string(i);
    row[ParameterGrid::WorkingCell] = std::to_string(10 * i);
    profile.ForeignParams.Rows.push_back(row);
  }
  const struct {
    const char* Count;
    int Type;
    int PlotHeight;
    size_t Lines;
  } cases[] = {
      {"0", 0, 205, 0},  {"", 0, 205, 0},    {"-3", 0, 205, 0}, {"abc", 0, 205, 0},
      {"3", 0, 205, 3},  {"12", 0, 205, 10},  // 18 * 10 = 180 <= 184, 198 is not
      {"12", 0, 39, 1},  {"12", 0, 38, 0},  {"40", 1, 2000, 12},  // no more rows than the grid
  };
  for (const auto& c : cases) {
    profile.ShowFPCount = c.Count;
    profile.ShowFPType = c.Type;
    EXPECT_EQ(MonitorParameterLines(profile, c.PlotHeight, Width).size(), c.Lines)
        << "ShowFPCount '" << c.Count << "', plot " << c.PlotHeight;
  }
  profile.ShowFPCount = "2";
  profile.ShowFPType = 0;
  std::vector<MonitorParameterLine> lines = MonitorParameterLines(profile, 205, Width);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].Text, "P2 = 20");
  EXPECT_EQ(lines[1].Y, 36);
  EXPECT_EQ(lines[1].X, Width - 70 - 10);
  profile.ShowFPType = 1;
  lines = MonitorParameterLines(profile, 205, Width);
  EXPECT_EQ(lines[0].Text, "Описание 1 = 10");
  EXPECT_EQ(lines[0].X, Width - 150 - 10);  // characters, not bytes
  // A narrow picture keeps the text right of the scale margin.
  EXPECT_EQ(MonitorParameterLines(profile, 205, 150)[0].X, 110);
}
