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
  for (auto [text, expected] : {std::pair{"7", 7}, {"", 1}, {"0", 1}, {"x", 1}, {"-2", 1}}) {
    chart.Profile.MinCandle = text;
    EXPECT_EQ(chart.FirstTestCandle(), expected) << text;
  }
}
