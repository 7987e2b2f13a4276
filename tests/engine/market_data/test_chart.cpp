/*
 * Pins what a chart starts with, what a copy of it shares and how its drawing layers are stored,
 * using objects built in memory. The chart tests treat the observer as tied to one chart object,
 * while the log lines travel with a copy. The layer test follows one store from empty, through its
 * first drawn value, to a reset.
 */
#include <gtest/gtest.h>

#include "market_data/Chart.h"

using namespace volmerix;

namespace {

struct RecordingObserver : ChartObserver {
  std::vector<std::string> Lines;
  void LogLineAppended(const std::string& line) override { Lines.push_back(line); }
};

}  // namespace

TEST(Chart, ANewChart) {
  Chart chart;
  EXPECT_EQ(chart.LayersCount, 5);
  EXPECT_EQ(chart.TradeCount, 0);
  EXPECT_EQ(chart.MarkCount, 0);
  EXPECT_EQ(chart.CandleCount, 0);
  EXPECT_TRUE(chart.HistoryFileName.empty());
  EXPECT_TRUE(chart.ScriptFileName.empty());
  EXPECT_EQ(chart.FirstTestCandle(), 1);
}

TEST(Chart, ACopyNeverReportsToTheOriginalsObserver) {
  RecordingObserver window, other;
  Chart chart;
  chart.Observer = &window;
  chart.LogMessage("a");

  Chart copy = chart;
  EXPECT_EQ(copy.Observer.Get(), nullptr);
  copy.LogMessage("b");
  EXPECT_EQ(window.Lines, std::vector<std::string>{"a"});
  // The copy takes over the line already logged, so it holds both, while the window above has seen
  // just the first.
  EXPECT_EQ(copy.Log.Lines(), (std::vector<std::string>{"a", "b"}));

  // Assigning a chart keeps the target's own observer.
  Chart target;
  target.Observer = &other;
  target = chart;
  target.LogMessage("c");
  EXPECT_EQ(other.Lines, std::vector<std::string>{"c"});
  EXPECT_EQ(window.Lines, std::vector<std::string>{"a"});

  Chart moved = std::move(copy);
  EXPECT_EQ(moved.Observer.Get(), nullptr);
}

TEST(Chart, FirstTestCandleReadsTheProfile) {
  Chart chart;
  // Candles are numbered from 1, so text that is empty, not a number or below 1 falls back to 1.
  for (auto [text, expected] : {std::pair{"7", 7}, {"", 1}, {"0", 1}, {"x", 1}, {"-2", 1}}) {
    chart.Profile.MinCandle = text;
    EXPECT_EQ(chart.FirstTestCandle(), expected) << text;
  }
}

TEST(LayerStore, AColumnExistsOnlyOnceItsLayerHeldAPositiveValue) {
  LayerStore store;
  store.Reset(20);
  EXPECT_EQ(store.Layers(), 20);
  // Points without a value on layers never drawn: nothing kept, all read empty.
  for (int layer = 1; layer <= 20; ++layer)
    for (int candle = 1; candle <= 1000; ++candle) store.Set(candle, layer, LayerPoint{0, 2, 255, 1, 0});
  EXPECT_EQ(store.ColumnsInUse(), 0);
  EXPECT_EQ(store.Get(500, 7).Width, 0);

  store.Set(3, 7, LayerPoint{1.25, 2, 255, 1, 0});
  store.Set(4, 7, LayerPoint{0, 3, 0, 0, 0});  // once the column exists, an empty point keeps its fields
  EXPECT_EQ(store.ColumnsInUse(), 1);
  // Besides the two points set, the cases read unset candles of the drawn layer, its undrawn
  // neighbours 6 and 8, and positions out of range: candle 0, layer 21 and one past MaxCandles.
  // These must read as empty.
  struct Case {
    int Candle, Layer;
    double Value, Width;
  } cases[] = {{3, 7, 1.25, 2}, {4, 7, 0, 3}, {2, 7, 0, 0}, {5, 7, 0, 0}, {3, 6, 0, 0},
               {3, 8, 0, 0},    {0, 7, 0, 0}, {3, 21, 0, 0}, {MaxCandles + 1, 7, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(store.Get(c.Candle, c.Layer).Value, c.Value) << c.Candle << "," << c.Layer;
    EXPECT_EQ(store.Get(c.Candle, c.Layer).Width, c.Width) << c.Candle << "," << c.Layer;
  }
  // A copy (an optimiser worker's chart) keeps the drawn column alone.
  const LayerStore copy = store;
  EXPECT_EQ(copy.ColumnsInUse(), 1);
  EXPECT_EQ(copy.Get(3, 7).Value, 1.25);
  store.Reset(2);
  EXPECT_EQ(store.ColumnsInUse(), 0);
  EXPECT_EQ(store.Get(3, 1).Value, 0);
}
