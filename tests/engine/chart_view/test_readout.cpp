/*
 * Checks the way from a mouse position to the text shown for the candle under it. The tests build
 * a chart and the metrics for a window size, then pass both on: CandleUnderMouse turns pixels into
 * a candle number, with 0 for none, and CandleReadout turns a candle and a height into lines of
 * text. The metrics must come from the same chart and controls, since scale, scroll and currency
 * decide what a pixel means.
 */
#include <gtest/gtest.h>

#include "ChartViewFixtures.h"
#include "chart_view/Readout.h"
#include "market_data/CandleCoding.h"

using namespace volmerix;
using namespace volmerix::testing;

TEST(CandleUnderMouse, TheSlotThatHoldsTheMouse) {
  const Chart chart = ViewChart(1000);
  const ViewMetrics m = UpdateViewMetrics(chart, Controls(939, 317, 11));
  // Inside the plot the numbers follow 11 + (x - 46) / 9 in whole division: x 52 gives 11 + 0, x
  // 55 gives 11 + 1 and x 938 gives 11 + 99. Column 46 still belongs to the labels, so the first
  // slot answers from 47.
  const struct {
    int x, y, candle;
  } cases[] = {
      {47, 10, 11},  {52, 10, 11},  {50, 0, 11},  {55, 299, 12},  {64, 10, 13}, {938, 10, 110},
      {46, 10, 0},   {20, 10, 0},   // over the price labels
      {100, 300, 0}, {100, 316, 0},  // over the date strip
      {100, -1, 0},  {939, 10, 0},
  };
  for (const auto& k : cases) EXPECT_EQ(CandleUnderMouse(m, chart, k.x, k.y), k.candle) << k.x << " " << k.y;
}

TEST(CandleUnderMouse, NothingPastTheLastCandle) {
  const Chart chart = ViewChart(50);
  const ViewMetrics m = UpdateViewMetrics(chart, Controls(939, 317));
  EXPECT_EQ(CandleUnderMouse(m, chart, 48 + 49 * 9, 10), 50);
  // Here x is 502, which lies in slot 51, one beyond the 50 candles, so the answer is 0 and not a
  // number past the end.
  EXPECT_EQ(CandleUnderMouse(m, chart, 48 + 50 * 9 + 4, 10), 0);
  EXPECT_EQ(CandleUnderMouse(m, Chart{}, 100, 10), 0);
}

TEST(CandleReadout, SeventeenLines) {
  Chart chart = ViewChart(30);
  const ViewMetrics m = UpdateViewMetrics(chart, Controls(939, 317, 1, 3492));
  const int y = m.Y(1.5) - 1;
  const std::vector<std::string> lines = CandleReadout(chart, m, 26, y);
  ASSERT_EQ(lines.size(), 17u);
  const std::vector<std::string> head = {"Дата 03.01.2007", "Время 01:00:00", "Цена 1.5000", "______________",
                                         "Open 1.4995",     "High 1.5010",    "Low 1.4990",  "Close 1.5005",
                                         "Volume 126",      "______________"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
  const double code = GetCandleValue(chart, ParamCode, 1, 26);
  ASSERT_NE(code, InvalidValue);
  EXPECT_EQ(lines[10], "Код " + std::to_string(static_cast<int>(code)));
  EXPECT_EQ(lines[11], "Тип 1");  // a white candle
  // A search limited to position 0 matches only at the start, so the label is fixed and the size
  // class after it is left open.
  EXPECT_EQ(lines[12].rfind("Тело ", 0), 0u);
  EXPECT_EQ(lines[13].rfind("Верхняя тень ", 0), 0u);
  EXPECT_EQ(lines[14].rfind("Нижняя тень ", 0), 0u);
  EXPECT_EQ(lines[15], "______________");
  EXPECT_EQ(lines[16], "Сигналы 0/0");
  EXPECT_EQ(JoinReadout({"a", "b", "c"}), "a\nb\nc");
}

TEST(CandleReadout, ACandleBeforeTheNthHasNoCode) {
  Chart chart = ViewChart(30);
  const ViewMetrics m = UpdateViewMetrics(chart, Controls(939, 317, 1, 3492));
  const std::vector<std::string> lines = CandleReadout(chart, m, 5, 100);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[10], "Код -255");
  EXPECT_EQ(lines[11], "Тип -255");
  EXPECT_EQ(lines[14], "Нижняя тень -255");
  EXPECT_EQ(lines[16], "Сигналы -255/-255");
  // With N lowered to 5, candle 5 has just enough candles behind it to be coded.
  chart.Profile.Code_Candles = "5";
  EXPECT_NE(CandleReadout(chart, m, 5, 100)[10], "Код -255");
}

TEST(CandleReadout, YenPricesHaveTwoDecimals) {
  Chart chart = ViewChart(30, 110.25, 0, "USD/JPY");
  ChartViewControls c = Controls(939, 317);
  const ViewMetrics top = UpdateViewMetrics(chart, c);
  // Solves for the scroll position that puts 110.25 about 150 pixels below the top. Dividing by
  // 0.01 turns a price into yen scroll positions, and the cast drops the fraction.
  c.VertScroll = static_cast<int>((top.RangeHeight - 150 - 110.25 * top.PixelsPerUnit) / top.PixelsPerUnit / 0.01);
  const ViewMetrics m = UpdateViewMetrics(chart, c);
  const std::vector<std::string> lines = CandleReadout(chart, m, 3, m.Y(110.25) - 1);
  EXPECT_EQ(lines[2], "Цена 110.25");
  EXPECT_EQ(lines[5], "High 110.25");  // 110.251 in two decimals
}

TEST(CandleReadout, ABadCodingSettingIsSaidInsteadOfTheCode) {
  Chart chart = ViewChart(30);
  chart.Profile.Code_Candles = "abc";
  const ViewMetrics m = UpdateViewMetrics(chart, Controls(939, 317));
  const std::vector<std::string> lines = CandleReadout(chart, m, 25, 100);
  // The ten price lines stay, and one message replaces the seven lines that depend on the coding,
  // hence 11 and not 17.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[9], "______________");
  EXPECT_EQ(lines[10].rfind("Кодирование свечей: ", 0), 0u);
  EXPECT_NE(lines[10].find("abc"), std::string::npos);
}
