/*
 * Checks how deals and pending orders change the position, the trade records, the account and the
 * log, using small hand-made candles. Deal trades at a given rate directly, while the order tests
 * put orders in the book, add a candle and then step to it, and that step runs the fills. Both
 * paths work on the fixture's shared state, chart and settings, so a test that runs several cases
 * resets them in between. For GBP/USD the buy side lies four points (0.0004) above the chart: the
 * position keeps the rate of the deal, while a long trade record keeps the chart rate. Partial
 * closes and reversals book nothing to the account at once but carry their result in the average
 * rate.
 */
#include <gtest/gtest.h>

#include <string>

#include "TradingFixture.h"
#include "common/Errors.h"
#include "trading/TradingSimulator.h"

using namespace volmerix;
using volmerix::testing::TradingFixture;

// GBP/USD, spread 4, deposit 1000; candle 1 closes at 1.5760.
class TradeExecutionTest : public TradingFixture {};

// The sign of a lot is its side, so the kind follows from comparing the open lot with the deal's
// lot. Flat gives an opening and equal signs an addition. With opposite signs the sizes decide:
// 10000 against -10000 closes, 30000 against -10000 closes partly, and 10000 against -30000
// reverses.
TEST_F(TradeExecutionTest, DealKinds) {
  const struct {
    std::int32_t p, l;
    DealKind kind;
  } cases[] = {
      {0, 10000, DealKind::Opening},           {0, -10000, DealKind::Opening},
      {10000, -10000, DealKind::Closing},      {-10000, 10000, DealKind::Closing},
      {10000, -30000, DealKind::Reversal},     {-10000, 30000, DealKind::Reversal},
      {30000, -10000, DealKind::PartialClose}, {-30000, 10000, DealKind::PartialClose},
      {10000, 10000, DealKind::Addition},      {-10000, -20000, DealKind::Addition},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyDeal(c.p, c.l), c.kind) << c.p << " " << c.l;
  EXPECT_EQ(DealKindName(DealKind::PartialClose), "ЧАСТИЧНОЕ ЗАКРЫТИЕ");
}

TEST_F(TradeExecutionTest, BuyOrderThenSellOrderLosesSeventyFourPoints) {
  // A rate of 0 leaves the choice to the simulator, which takes 1.5774 here, 14 points above the
  // close of 1.5760.
  ASSERT_TRUE(Sim().SetOrder(0, 10000));        // buy 1.5774, "S/L"
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000));  // sell 1.5700, "S/L"
  AddCandle(1.5762, 1.5775, 1.5755, 1.5770);    // its high on the buy side is 1.5779
  AddCandle(1.5765, 1.5768, 1.5690, 1.5695);
  // Candle 2 fills just the buy order: its low of 1.5755 stays above the sell order's 1.5700,
  // which candle 3 reaches with a low of 1.5690.
  StepTo(2);
  EXPECT_EQ(state.Position.OpenLot, 10000);
  EXPECT_DOUBLE_EQ(state.Position.OpenRate, 1.5774);
  ASSERT_EQ(chart.TradeCount, 1);
  EXPECT_DOUBLE_EQ(Trade(1).EntryCandle, 2);
  EXPECT_NEAR(Trade(1).EntryRate, 1.5770, 1e-12);
  EXPECT_EQ(LastLog(), "11.01.2008 12:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5774");
  EXPECT_EQ(state.Orders.Order(0).State, "Исполнен");
  EXPECT_EQ(state.Orders.Order(1).State, "Активный");

  StepTo(3);
  EXPECT_EQ(state.Position.OpenLot, 0);
  EXPECT_DOUBLE_EQ(state.Position.OpenRate, 0);
  EXPECT_DOUBLE_EQ(state.Position.OpenDate, 0);
  ASSERT_EQ(chart.TradeCount, 1);
  EXPECT_DOUBLE_EQ(Trade(1).ExitCandle, 3);
  EXPECT_NEAR(Trade(1).ExitRate, 1.5700, 1e-12);
  // The points come from the deal rates, 1.5700 - 1.5774 = -74, and not from the recorded chart
  // rates, which would give -70. On a lot of 10000 one point is worth one dollar, so the account
  // falls from 1000 to 926.
  EXPECT_DOUBLE_EQ(Trade(1).Points, -74);
  EXPECT_NEAR(Trade(1).Dollars, -74, 1e-9);
  EXPECT_NEAR(state.Statistics.Account, 926, 1e-9);
  EXPECT_EQ(LastLog(),
            "12.01.2008 12:00:00 ИСПОЛНЕН STOP LOSS ЗАКРЫТИЕ -10000 GBP/USD 1.5700 Итог = -74п. (-74$)");
  EXPECT_EQ(state.Statistics.Trades, 1);
  EXPECT_EQ(state.Statistics.NetPoints, -74);
}

TEST_F(TradeExecutionTest, AdditionAveragesOnTheBuySide) {
  Deal(10000, 1.5774);
  Deal(10000, 1.5800);
  EXPECT_EQ(state.Position.OpenLot, 20000);
  EXPECT_DOUBLE_EQ(state.Position.OpenRate, 1.5789);  // (1.5774 + 1.5804) / 2
  ASSERT_EQ(chart.TradeCount, 2);
  EXPECT_NEAR(Trade(1).ExitRate, 1.5796, 1e-12);
  // An addition ends the first segment and starts a second one at the new average. The first keeps
  // 0 points because nothing has been realised yet, and an ExitCandle of 0 marks the second as
  // still open.
  EXPECT_DOUBLE_EQ(Trade(1).Points, 0);
  EXPECT_NEAR(Trade(2).EntryRate, 1.5785, 1e-12);
  EXPECT_DOUBLE_EQ(Trade(2).ExitCandle, 0);
  EXPECT_EQ(LastLog(), "10.01.2008 12:00:00 ДОЛИВКА 10000 GBP/USD 1.5796");
  EXPECT_EQ(state.Statistics.Trades, 0);
}

TEST_F(TradeExecutionTest, ReversalAndPartialCloseMoveTheAverageRate) {
  Deal(10000, 1.5774);
  Deal(-30000, 1.5800);
  EXPECT_EQ(state.Position.OpenLot, -20000);
  // The old long gained 26 points on 10000. Spread over the remaining short of 20000 that is 13
  // points, so the average becomes 1.5800 + 0.0013 = 1.5813, a better rate for a short.
  EXPECT_DOUBLE_EQ(state.Position.OpenRate, 1.5813);
  EXPECT_EQ(LastLog(), "10.01.2008 12:00:00 ПЕРЕВОРОТ -30000 GBP/USD 1.5800");

  state = TradingState{};
  chart.TradeCount = 0;
  Deal(30000, 1.5774);
  Deal(-10000, 1.5700);
  EXPECT_EQ(state.Position.OpenLot, 20000);
  // The part closed lost 74 points on 10000, which is 37 points on the 20000 still open: 1.5774 +
  // 0.0037 = 1.5811. The account stays at 1000 until the position is flat.
  EXPECT_DOUBLE_EQ(state.Position.OpenRate, 1.5811);
  EXPECT_EQ(state.Statistics.Trades, 0);
  EXPECT_DOUBLE_EQ(state.Statistics.Account, 1000);
  EXPECT_EQ(chart.TradeCount, 2);
  // The final close realises the result of the whole chain.
  Deal(-20000, 1.5830);
  EXPECT_EQ(state.Statistics.Trades, 1);
  // 1.5830 - 1.5811 = 19 points, or 38 dollars on 20000. That equals the separate results, -74 on
  // the first 10000 and +112 on the other 20000.
  EXPECT_EQ(state.Statistics.NetPoints, 19);
  EXPECT_NEAR(state.Statistics.Account, 1038, 1e-9);
  EXPECT_DOUBLE_EQ(Trade(2).Points, 19);
  EXPECT_DOUBLE_EQ(Trade(1).Points, 0);
}

TEST_F(TradeExecutionTest, ZeroLotDoesNothing) {
  Deal(0, 1.5774);
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(chart.TradeCount, 0);
  EXPECT_DOUBLE_EQ(state.Position.OpenDate, 0);
}

TEST_F(TradeExecutionTest, ReportDealsAreNotSpreadBased) {
  chart.Currency = "USD/JPY";
  // ExecuteTrade takes its lot from PendingLot, so the lot has to be set before each call.
  state.PendingLot = 10000;
  Sim().ExecuteTrade("USD/JPY", "", chart.Candle(1).Date, chart.Candle(1).Time, 110.00, false);
  EXPECT_DOUBLE_EQ(Trade(1).EntryRate, 110.00);
  state.PendingLot = -10000;
  Sim().ExecuteTrade("USD/JPY", "", chart.Candle(1).Date, chart.Candle(1).Time, 110.50, false);
  EXPECT_DOUBLE_EQ(Trade(1).Points, 50);
  // The result is in yen and is converted at the closing rate: 0.50 * 10000 / 110.50 = 45.2489,
  // rounded to cents.
  EXPECT_NEAR(Trade(1).Dollars, 45.25, 1e-9);  // 50 points at 110.50 on 10000
  EXPECT_EQ(LastLog(), "10.01.2008 12:00:00 ЗАКРЫТИЕ -10000 USD/JPY 110.50 Итог = 50п. (45.25$)");
}

// Both failures must come before anything is written, so the short opened first keeps its lot,
// rate and open segment, and its opening stays the single log line.
TEST_F(TradeExecutionTest, FailingDealChangesNothing) {
  Deal(-10000, 1.5774);
  settings.SpreadGBP = "четыре";
  EXPECT_THROW(Deal(10000, 1.5800), ConversionError);  // a buy reads the spread
  settings.SpreadGBP = "4";
  chart.Currency = "USD/CHF";
  state.PendingLot = 10000;
  EXPECT_THROW(Sim().ExecuteTrade("USD/CHF", "", 0, 0, 0, false), VolmerixError);  // a zero rate
  EXPECT_EQ(state.Position.OpenLot, -10000);
  EXPECT_DOUBLE_EQ(state.Position.OpenRate, 1.5774);
  EXPECT_EQ(chart.TradeCount, 1);
  EXPECT_DOUBLE_EQ(Trade(1).ExitCandle, 0);
  EXPECT_EQ(state.Statistics.Trades, 0);
  EXPECT_DOUBLE_EQ(state.Statistics.Account, 1000);
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(TradeExecutionTest, GapFillAtTheOrdersRate) {
  // An order inside the gap between the close of 1.5760 and the next candle fills at its own rate.
  const struct {
    double rate;
    std::int32_t lot;
    double open, high, low, close;
  } cases[] = {
      {1.5780, 10000, 1.5800, 1.5820, 1.5795, 1.5810},   // gap up, a buy (on the buy side 1.5764..1.5824)
      {1.5740, -10000, 1.5720, 1.5725, 1.5700, 1.5710},  // gap down, a sell (1.5700..1.5760)
  };
  for (const auto& c : cases) {
    state = TradingState{};
    // Candles count from 1, so a size of 2 keeps slot 0 and candle 1 and drops the candle added by
    // the previous case.
    chart.Candles.resize(2);
    chart.CandleCount = 1;
    chart.Num = 1;
    ASSERT_TRUE(Sim().SetOrder(c.rate, c.lot, 0, false));
    AddCandle(c.open, c.high, c.low, c.close);
    StepTo(2);
    EXPECT_EQ(state.Position.OpenLot, c.lot) << c.rate;
    EXPECT_DOUBLE_EQ(state.Position.OpenRate, c.rate);
  }
}

TEST_F(TradeExecutionTest, PriceEqualToTheOrderReachesIt) {
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000));
  AddCandle(1.5760, 1.5765, 1.5700, 1.5750);  // the low touches the rate exactly
  StepTo(2);
  EXPECT_EQ(state.Position.OpenLot, -10000);
}

// Candle 1 has no earlier close to measure a gap from, so its range starts at its own open and a
// buy sees 1.5759..1.5774. Starting from a close of 0 would put 1.5740 inside the range and fill
// the order.
TEST_F(TradeExecutionTest, FirstCandleMeasuresFromItsOpen) {
  chart.Candle(1) =
      TCandleRec{chart.Candle(1).Date, chart.Candle(1).Time, 1.5760, 1.5770, 1.5755, 1.5760, 0, -1};
  ASSERT_TRUE(Sim().SetOrder(1.5740, 10000, 0, false));  // below the whole first candle
  Sim().FillOrders();
  EXPECT_EQ(state.Position.OpenLot, 0);
  EXPECT_EQ(state.Orders.Order(0).State, "Активный");
}

TEST_F(TradeExecutionTest, ActivationWalksTheBookAgain) {
  // The waiting order stands above the order it waits for: only a second walk reaches it.
  ASSERT_TRUE(Sim().SetOrder(1.5800, -10000, 0, true, "П/И/2", 1));
  // Filling this order at 1.5780 activates order 1 and cancels order 3. Order 1 then closes at
  // 1.5800 for 20 points on the same candle, and the log shows fill, cancellation and fill in that
  // order.
  ASSERT_TRUE(Sim().SetOrder(1.5780, 10000, 0, false, "", 2));
  ASSERT_TRUE(Sim().SetOrder(1.5650, -10000, 0, true, "В/О/2", 3));
  AddCandle(1.5765, 1.5810, 1.5760, 1.5790);
  StepTo(2);
  EXPECT_EQ(state.Orders.Order(0).State, "Исполнен");
  EXPECT_EQ(state.Orders.Order(1).State, "Исполнен");
  EXPECT_EQ(state.Orders.Order(2).State, "Отменен");
  EXPECT_EQ(state.Position.OpenLot, 0);
  EXPECT_EQ(state.Statistics.NetPoints, 20);
  const size_t n = LogLines().size();
  EXPECT_EQ(LogLines()[n - 3], "11.01.2008 12:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5780");
  EXPECT_EQ(LogLines()[n - 2], Stamp(2) + "ОТМЕНЕН STOP LOSS -10000 GBP/USD 1.5650");
  EXPECT_EQ(LogLines()[n - 1],
            "11.01.2008 12:00:00 ИСПОЛНЕН TAKE PROFIT ЗАКРЫТИЕ -10000 GBP/USD 1.5800 Итог = 20п. (20$)");
}

TEST_F(TradeExecutionTest, ReArmedExitFillsAgainOnTheSameCandle) {
  // Order 1 opens and arms 2; 2 closes; 3 opens again and re-arms 2, which closes again.
  ASSERT_TRUE(Sim().SetOrder(1.5020, 10000, 0, false, "", 1));
  ASSERT_TRUE(Sim().SetOrder(1.5030, -10000, 0, false, "П/И/1 П/И/3", 2));
  ASSERT_TRUE(Sim().SetOrder(1.5050, 10000, 0, false, "", 3));
  AddCandle(1.5000, 1.5060, 1.4990, 1.5040);
  StepTo(2);
  EXPECT_EQ(state.Position.OpenLot, 0);
  EXPECT_EQ(state.Statistics.Trades, 2);
  // The first round trip gains 10 points (1.5020 to 1.5030) and the second loses 20 (1.5050 to
  // 1.5030), so the account ends at 990.
  EXPECT_EQ(state.Statistics.NetPoints, -10);
  EXPECT_NEAR(state.Statistics.Account, 990, 1e-9);
  EXPECT_EQ(chart.TradeCount, 2);
  for (int line = 0; line < 3; ++line) EXPECT_EQ(state.Orders.Order(line).State, "Исполнен") << line;
  EXPECT_EQ(LastLog(),
            "11.01.2008 12:00:00 ИСПОЛНЕН STOP LOSS ЗАКРЫТИЕ -10000 GBP/USD 1.5030 Итог = -20п. (-20$)");
}

TEST_F(TradeExecutionTest, LinksThatFormACycleEndTheWalk) {
  ASSERT_TRUE(Sim().SetOrder(1.5780, 10000, 0, false, "П/И/2", 1));
  ASSERT_TRUE(Sim().SetOrder(1.5800, -10000, 0, true, "П/И/1", 2));
  // The links leave both orders waiting for each other, so they are activated by hand to start the
  // cycle.
  ASSERT_TRUE(Sim().SetOrderState(1, osActive));
  ASSERT_TRUE(Sim().SetOrderState(2, osActive));
  const size_t before = LogLines().size();
  AddCandle(1.5765, 1.5810, 1.5760, 1.5790);
  StepTo(2);  // must return: 1, 2, then 1 again brings the book back to where 2 was active
  // The three new lines are the fills: order 1 opens, order 2 closes, order 1 opens again. This
  // leaves one finished trade and a second segment still open.
  EXPECT_EQ(LogLines().size(), before + 3);
  EXPECT_EQ(state.Statistics.Trades, 1);
  EXPECT_EQ(chart.TradeCount, 2);
  EXPECT_EQ(state.Position.OpenLot, 10000);
  EXPECT_EQ(state.Orders.Order(0).State, "Исполнен");
  EXPECT_EQ(state.Orders.Order(1).State, "Активный");
  // The next candle goes on with the order that the cycle left active.
  AddCandle(1.5790, 1.5805, 1.5785, 1.5795);
  // Order 2 closes at 1.5800 and activates order 1 again, but the buy side of this candle spans
  // 1.5789..1.5809. The rate of 1.5780 lies below it, so the position stays flat.
  StepTo(3);
  EXPECT_EQ(state.Position.OpenLot, 0);
  EXPECT_EQ(state.Statistics.Trades, 2);
}

// A zero lot makes no deal and no trade record, yet the order is still marked executed, and that
// is what cancels the order linked to it.
TEST_F(TradeExecutionTest, ZeroLotOrderCountsAsExecutedForItsLinks) {
  ASSERT_TRUE(Sim().SetOrder(1.5780, 0, 0, false, "", 1));
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000, 0, true, "В/О/1", 2));
  AddCandle(1.5765, 1.5790, 1.5760, 1.5785);
  StepTo(2);
  EXPECT_EQ(state.Orders.Order(0).State, "Исполнен");
  EXPECT_EQ(state.Orders.Order(1).State, "Отменен");
  EXPECT_EQ(chart.TradeCount, 0);
}

TEST_F(TradeExecutionTest, DuplicateIdFillsItsOwnLineOnce) {
  ASSERT_TRUE(Sim().SetOrder(1.5780, 10000, 0, false, "", 1));
  // This must run while ID 1 is still unique, because the state is set by ID and not by line.
  ASSERT_TRUE(Sim().SetOrderState(1, osExecuted));
  ASSERT_TRUE(Sim().SetOrder(1.5800, 20000, 0, false, "", 1));  // a second line with ID 1
  AddCandle(1.5765, 1.5810, 1.5760, 1.5790);
  StepTo(2);
  EXPECT_EQ(state.Position.OpenLot, 20000);
  EXPECT_DOUBLE_EQ(state.Position.OpenRate, 1.5800);
  EXPECT_EQ(state.Orders.Order(1).State, "Исполнен");
  AddCandle(1.5790, 1.5810, 1.5780, 1.5800);
  // The candle crosses 1.5800 again. If the fill had marked the first line with ID 1 instead of
  // its own, the second line would still be active and the lot would grow to 40000.
  StepTo(3);
  EXPECT_EQ(state.Position.OpenLot, 20000);
}

// Cancelling takes the position back as if it had never been opened: the open segment is removed
// and its record zeroed, with no result booked to the account or the trade count.
TEST_F(TradeExecutionTest, CancelPositionFromTheMonitor) {
  Deal(10000, 1.5774);
  Sim().CancelPosition(true);
  EXPECT_EQ(LastLog(), Stamp(1) + " ОТМЕНА 10000 GBP/USD 1.5774");
  EXPECT_EQ(chart.TradeCount, 0);
  EXPECT_DOUBLE_EQ(chart.Trades[1].EntryCandle, 0);
  EXPECT_DOUBLE_EQ(chart.Trades[1].EntryRate, 0);
  EXPECT_EQ(state.Position.OpenLot, 0);
  EXPECT_DOUBLE_EQ(state.Statistics.Account, 1000);
  EXPECT_EQ(state.Statistics.Trades, 0);
  const size_t n = LogLines().size();
  Sim().CancelPosition(true);  // flat: nothing to say
  EXPECT_EQ(LogLines().size(), n);
}

// With the position already flat, a cancel must not take the last record for an open segment; the
// closed trade keeps its 26 points.
TEST_F(TradeExecutionTest, CancelKeepsClosedSegments) {
  Deal(10000, 1.5774);
  Deal(-10000, 1.5800);
  Sim().CancelPosition(false);
  EXPECT_EQ(chart.TradeCount, 1);
  EXPECT_DOUBLE_EQ(Trade(1).Points, 26);
}

TEST_F(TradeExecutionTest, TradeRecordsRunOutButMoneyGoesOn) {
  // Slot 0 is not counted, so MaxTrades records need MaxTrades + 1 slots. They are filled with
  // closed trades so that a stray write into the last one would show.
  chart.Trades.resize(MaxTrades + 1, TTradeRec{1, 1.2, 1, 1.3, 5, 5});
  chart.TradeCount = MaxTrades;
  Deal(10000, 1.5774);
  Deal(10000, 1.5800);
  Deal(-20000, 1.5700);
  EXPECT_EQ(chart.TradeCount, MaxTrades);
  EXPECT_EQ(chart.Trades.size(), static_cast<size_t>(MaxTrades) + 1);
  EXPECT_DOUBLE_EQ(chart.Trades.back().ExitRate, 1.3);  // the last record stays as it was
  EXPECT_DOUBLE_EQ(chart.Trades.back().Points, 5);
  EXPECT_EQ(state.Statistics.Trades, 1);
  EXPECT_EQ(state.Statistics.NetPoints, -89);  // 1.5700 - 1.5789
  // The position is still tracked without records: 89 points lost on 20000 are 178 dollars. Three
  // deals find the table full, but the notice is logged once.
  EXPECT_NEAR(state.Statistics.Account, 1000 - 178, 1e-9);
  int notices = 0;
  for (const std::string& line : LogLines()) notices += line.find("записей сделок") != std::string::npos;
  EXPECT_EQ(notices, 1);
  Sim().CancelPosition(false);  // no open segment to remove
  EXPECT_EQ(chart.TradeCount, MaxTrades);
}

TEST_F(TradeExecutionTest, HugeLotsDoNotOverflowThePosition) {
  Deal(2000000000, 1.5774);
  Deal(2000000000, 1.5774);
  // The sum of 4000000000 does not fit in 32 bits, so the lot stops at the largest value instead
  // of wrapping to a negative one, which would turn the long into a short.
  EXPECT_EQ(state.Position.OpenLot, 2147483647);
  state.Position = TPosition{};
  state.Statistics.Account = 1e300;
  // Even with a practically unlimited account, the lot is capped at 10000000.
  EXPECT_EQ(Sim().LotValid(2147483647), 10000000);
}

TEST_F(TradeExecutionTest, ObserverHearsDealsAndStatistics) {
  struct Recorder : ChartObserver {
    int positions = 0, statistics = 0;
    void PositionChanged() override { ++positions; }
    void StatusStatisticsChanged() override { ++statistics; }
  } recorder;
  chart.Observer = &recorder;
  Deal(10000, 1.5774);
  Deal(-10000, 1.5800);
  EXPECT_EQ(recorder.positions, 2);
  EXPECT_EQ(recorder.statistics, 2);
  // The recorder is local to the test while the chart belongs to the fixture and outlives it, so
  // the pointer is cleared before it can dangle.
  chart.Observer = nullptr;
}

namespace {

// Builds an order that is already active and has no links, ready to be appended to the book
// without going through SetOrder.
TOrderRec ActiveOrder(std::int32_t id, std::int32_t lot, double rate) {
  TOrderRec order;
  order.ID = id;
  order.State = std::string(osActive);
  order.Lot = lot;
  order.Currency = "GBP/USD";
  order.Rate = rate;
  return order;
}

}  // namespace

TEST_F(TradeExecutionTest, OrdersOfBothSidesOnOneCandleSeeTheirOwnSide) {
  // From the close of 1.5760 over 1.5740..1.5790: a sell order sees exactly
  // that, a buy order the same four points higher (1.5744..1.5794).
  const struct {
    std::int32_t lot;
    double rate;
    bool filled;
  } cases[] = {
      {10000, 1.5792, true},    // only the buy side reaches it
      {-10000, 1.5742, true},   // only the sell side
      {10000, 1.5742, false},   // below the buy side
      {-10000, 1.5792, false},  // above the sell side
      {10000, 1.5794, true},    // the buy side's top
      {10000, 1.5795, false},
      {-10000, 1.5740, true},   // the sell side's bottom
  };
  std::int32_t id = 0;
  // IDs start at 1 and lines at 0. Appending in table order keeps line i matched to cases[i],
  // which the check below relies on.
  for (const auto& c : cases) state.Orders.Append(ActiveOrder(++id, c.lot, c.rate));
  AddCandle(1.5760, 1.5790, 1.5740, 1.5770);
  StepTo(2);
  for (int line = 0; line < state.Orders.Count(); ++line)
    EXPECT_EQ(state.Orders.Order(line).State, cases[line].filled ? osExecuted : osActive) << line;
}

TEST_F(TradeExecutionTest, TheSpreadIsReadOnlyForABuyOrder) {
  // A sell order needs no spread: a spread text that is no number fails only
  // the pass that has a buy order to check or mark.
  settings.SpreadGBP = "четыре";
  // A rate of 1.5900 is out of reach on both sides of the candle, so neither order fills and both
  // stay in the book for the repeated passes.
  state.Orders.Append(ActiveOrder(1, -10000, 1.5900));
  AddCandle(1.5760, 1.5790, 1.5740, 1.5770);
  EXPECT_NO_THROW(StepTo(2));
  EXPECT_NO_THROW(Sim().MarkOrders());
  state.Orders.Append(ActiveOrder(2, 10000, 1.5900));
  // Stepping to the same candle again repeats the pass, this time with a buy order to check. The
  // last step shows that a failed pass does not block a later one once the spread can be read.
  EXPECT_THROW(StepTo(2), ConversionError);
  EXPECT_THROW(Sim().MarkOrders(), ConversionError);
  settings.SpreadGBP = "4";
  EXPECT_NO_THROW(StepTo(2));
}
