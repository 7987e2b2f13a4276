#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../test_driver/BacktestFixture.h"
#include "chart_view/OrderMarks.h"

using namespace volmerix;
using namespace volmerix::testing;

namespace {

Chart WithMarks(const std::vector<TOrderMark>& marks) {
  Chart chart;
  chart.Marks.insert(chart.Marks.end(), marks.begin(), marks.end());
  chart.MarkCount = static_cast<int>(marks.size());
  return chart;
}

std::vector<MarkTicks> AllTicks(const Chart& chart) {
  std::vector<MarkTicks> ticks;
  for (int m = 1; m <= chart.MarkCount; ++m) ticks.push_back(OrderMarkTicks(chart, m));
  return ticks;
}

constexpr MarkTicks Both{true, true}, LeftOnly{true, false}, RightOnly{false, true}, None{false, false};

}  // namespace

TEST(OrderMarkTicks, OneOrderLiveFiveCandlesHasATickAtEachEnd) {
  const Chart chart = WithMarks({{10, 1.5, 0}, {11, 1.5, 0}, {12, 1.5, 0}, {13, 1.5, 0}, {14, 1.5, 0}});
  EXPECT_EQ(AllTicks(chart), (std::vector<MarkTicks>{LeftOnly, None, None, None, RightOnly}));
}

TEST(OrderMarkTicks, TwoOrdersAtOnePriceJoin) {
  // Two orders at one price, one candle apart, read as one line.
  EXPECT_EQ(AllTicks(WithMarks({{10, 1.5, 0}, {11, 1.5, 1}})), (std::vector<MarkTicks>{LeftOnly, RightOnly}));
  // With a candle between them the mark that stops the search still counts.
  EXPECT_EQ(AllTicks(WithMarks({{10, 1.5, 0}, {12, 1.5, 0}})), (std::vector<MarkTicks>{LeftOnly, RightOnly}));
}

TEST(OrderMarkTicks, APriceChangeInTheMiddleEndsOneLineAndStartsAnother) {
  const Chart chart = WithMarks({{10, 1.5, 0}, {11, 1.5, 0}, {12, 1.5, 0}, {13, 1.51, 0}, {14, 1.51, 0}});
  EXPECT_EQ(AllTicks(chart), (std::vector<MarkTicks>{LeftOnly, None, RightOnly, LeftOnly, RightOnly}));
}

TEST(OrderMarkTicks, TwoLiveOrdersAtOnceKeepTheirOwnLines) {
  const Chart chart = WithMarks({{10, 1.5, 0}, {10, 1.6, 1}, {11, 1.5, 0}, {11, 1.6, 1}, {12, 1.6, 1}});
  EXPECT_EQ(AllTicks(chart), (std::vector<MarkTicks>{LeftOnly, LeftOnly, RightOnly, None, RightOnly}));
}

TEST(OrderMarkTicks, TheSearchStopsAfterTheFirstDistantMark) {
  // From the last mark back: candle 11 is more than one before 13 and differs,
  // so the equal price at candle 10 is never reached. Forwards from the first,
  // candle 11 is not more than one after 10, so the search goes on to 13.
  const Chart chart = WithMarks({{10, 1.5, 0}, {11, 1.6, 0}, {13, 1.5, 0}});
  EXPECT_EQ(AllTicks(chart), (std::vector<MarkTicks>{LeftOnly, Both, Both}));
  EXPECT_EQ(AllTicks(WithMarks({{10, 1.5, 0}})), (std::vector<MarkTicks>{Both}));
}

TEST(FirstMarkFrom, BisectsTheMarksByCandle) {
  const Chart chart = WithMarks({{3, 1, 0}, {3, 2, 0}, {5, 1, 0}, {8, 1, 0}, {8, 2, 0}, {8, 3, 0}, {9, 1, 0}});
  const struct {
    int candle, mark;
  } cases[] = {{-5, 1}, {1, 1}, {3, 1}, {4, 3}, {5, 3}, {6, 4}, {8, 4}, {9, 7}, {10, 8}, {100000, 8}};
  for (const auto& k : cases) EXPECT_EQ(FirstMarkFrom(chart, k.candle), k.mark) << k.candle;
  EXPECT_EQ(FirstMarkFrom(Chart{}, 1), 1);
}

namespace {

// The sample moving-average system: its stop entries, stops and takes stay
// live for several candles, so every run leaves many marks.
std::string MACross() {
  std::ifstream file(std::string(VOLMERIX_SOURCE_DIR) + "/samples/MACross.pas", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  return all.substr(0, all.find("[Config]"));
}

class MarkOrder : public BacktestFixture {
protected:
  void ExpectOrderedAndBisected() {
    const Chart& chart = TheChart();
    for (int m = 2; m <= chart.MarkCount; ++m) ASSERT_LE(chart.Marks[m - 1].Candle, chart.Marks[m].Candle) << m;
    for (int candle = 0; candle <= chart.CandleCount + 1; ++candle) {
      int linear = 1;
      while (linear <= chart.MarkCount && chart.Marks[linear].Candle < candle) ++linear;
      ASSERT_EQ(FirstMarkFrom(chart, candle), linear) << candle;
    }
  }
};

}  // namespace

TEST_F(MarkOrder, MarksStayOrderedByCandleWhateverWayTheTestGoes) {
  ASSERT_TRUE(Load(MACross(), 400, true));
  ASSERT_GT(TheChart().MarkCount, 100);
  ExpectOrderedAndBisected();
  const int afterLoop = TheChart().MarkCount;

  Driver().acFirstExecute();
  for (int i = 0; i < 150; ++i) Driver().acNextExecute();
  ExpectOrderedAndBisected();
  EXPECT_LT(TheChart().MarkCount, afterLoop);

  const TCandleRec& middle = TheChart().Candle(200);
  Driver().GoToCandle(middle.Date, middle.Time);  // replays in idle mode: no orders until the candle
  ExpectOrderedAndBisected();

  TheProfile().LoopFromFirst = false;
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  ASSERT_GT(TheChart().MarkCount, 50);
  ExpectOrderedAndBisected();
  // At the end of the history a further step repeats the last candle.
  Driver().acNextExecute();
  ExpectOrderedAndBisected();
}
