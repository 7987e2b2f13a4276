/*
 * Follows orders through the book: placing, labelling, spacing, changing, cancelling, removing and
 * marking on the chart. SetOrder settles the final rate and the label and writes both a book line
 * and a log line; the tests then read the result from the record, the line text, GetOrder or the
 * log. Later steps name an order by its ID, while Order() and Line() take a position counted from
 * 0. Assigning a fresh TradingState empties the book in the middle of a test, but the chart and
 * its log carry on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "TradingFixture.h"
#include "common/Errors.h"
#include "trading/OrderBook.h"

using namespace volmerix;
using volmerix::testing::TradingFixture;

namespace {

// These helpers unwrap a GetOrder result. A value of another type turns into one that no test
// expects, so the check fails with a readable difference instead of an exception. This also tells
// a missing order, which is the integer 0, from a real rate.
std::string Text(const OrderValue& v) {
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "?";
}
double Real(const OrderValue& v) {
  return std::holds_alternative<double>(v) ? std::get<double>(v) : -1e300;
}
std::int32_t Int(const OrderValue& v) {
  return std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v) : -2147483647;
}

}  // namespace

// GBP/USD, close 1.5760, spread 4.
class OrderBookTest : public TradingFixture {};

// A rate of 0 asks for the market price. For a buy that is 1.5760 plus the spread of 4, and the
// minimum distance of 10 points then moves it to 1.5774.
TEST_F(OrderBookTest, MarketOrderKeepsTenPointsFromThePrice) {
  ASSERT_TRUE(Sim().SetOrder(0, 10000));
  ASSERT_EQ(state.Orders.Count(), 1);
  const TOrderRec& order = state.Orders.Order(0);
  EXPECT_EQ(order.ID, 1);
  EXPECT_DOUBLE_EQ(Real(Sim().GetOrder()), 1.5774);  // P0 1.5764 + 10 points
  EXPECT_EQ(order.Label, "S/L");
  // The order text stands between rate and label; being empty here, it leaves two blanks. The log
  // line ends in a blank for the same reason and carries no label.
  EXPECT_EQ(state.Orders.Line(0), "1 Активный 10.01.2008 12:00:00 10000 GBP/USD 1.5774  S/L");
  EXPECT_EQ(LastLog(), "10.01.2008 12:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 GBP/USD 1.5774 ");
}

TEST_F(OrderBookTest, LabelsFollowTheSideOfTheMarket) {
  // With false as the fourth argument the rate is taken as it stands, also for buys. All four
  // rates lie more than 10 points from the market, so the distance rule does not move them either.
  const struct {
    double rate;
    std::int32_t lot;
    const char* label;
  } cases[] = {
      {1.5700, -10000, "S/L"},
      {1.5800, -10000, "T/P"},  // sells against P0 1.5760
      {1.5700, 10000, "T/P"},
      {1.5800, 10000, "S/L"},  // buys against P0 1.5764
  };
  for (const auto& c : cases) {
    state = TradingState{};
    ASSERT_TRUE(Sim().SetOrder(c.rate, c.lot, 0, false));
    EXPECT_EQ(state.Orders.Order(0).Label, c.label) << c.rate << " " << c.lot;
    EXPECT_DOUBLE_EQ(state.Orders.Order(0).Rate, c.rate);
  }
  state = TradingState{};
  ASSERT_TRUE(Sim().SetOrder(1.5800, 0));  // a lot of 0 places an order without a label
  EXPECT_EQ(state.Orders.Order(0).Label, "");
  EXPECT_EQ(state.Orders.Order(0).Lot, 0);
}

// A stop that closes the position no worse than at its open rate is labelled S/T instead of S/L: a
// long from 1.5740 sold at 1.5745 still gains 5 points. The open rate itself belongs to the S/T
// range.
TEST_F(OrderBookTest, StopTradeWhileAPositionIsOpen) {
  // A long position below the price (P0 1.5760 for sells), a short one above it (P0 1.5764 for buys).
  const struct {
    std::int32_t position;
    double openRate, rate;
    std::int32_t lot;
    const char* label;
  } cases[] = {
      {10000, 1.5740, 1.5745, -10000, "S/T"},   // OpenRate <= R < P0
      {10000, 1.5740, 1.5740, -10000, "S/T"},   // exactly at the position's rate
      {10000, 1.5740, 1.5720, -10000, "S/L"},   // below the open rate: a plain stop loss
      {-10000, 1.5790, 1.5780, 10000, "S/T"},   // P0 < R <= OpenRate
      {-10000, 1.5790, 1.5790, 10000, "S/T"},   // exactly at the position's rate
      {-10000, 1.5790, 1.5800, 10000, "S/L"},   // above the open rate
  };
  for (const auto& c : cases) {
    state = TradingState{};
    Deal(c.position, c.openRate);
    // The boundary rows depend on the position holding exactly this rate.
    ASSERT_DOUBLE_EQ(state.Position.OpenRate, c.openRate);
    ASSERT_TRUE(Sim().SetOrder(c.rate, c.lot, 0, false));
    EXPECT_EQ(state.Orders.Order(0).Label, c.label) << c.position << " " << c.rate;
  }
}

// An order closer than 10 points to a reference is moved to exactly 10 points from it, on the side
// where it already lay. The references are the market price and the other orders.
TEST_F(OrderBookTest, MinimumDistanceFromOtherOrders) {
  ASSERT_TRUE(Sim().SetOrder(0, 10000));                 // 1.5774
  ASSERT_TRUE(Sim().SetOrder(1.5779, 10000, 0, false));  // 5 points above it
  EXPECT_DOUBLE_EQ(state.Orders.Order(1).Rate, 1.5784);
  // 7 points from P0 1.5764: up to 1.5774, onto order 1: up to 1.5784, onto
  // order 2: up to 1.5794. Each reference pushes it on in turn.
  ASSERT_TRUE(Sim().SetOrder(1.5771, 10000, 0, false));
  EXPECT_NEAR(state.Orders.Order(2).Rate, 1.5794, 1e-12);
  ASSERT_TRUE(Sim().SetOrder(1.5758, 10000, 0, false));  // below the price: pushed down from P0
  // 1.5758 is 6 points under 1.5764, so it goes down to 1.5754.
  EXPECT_NEAR(state.Orders.Order(3).Rate, 1.5754, 1e-12);
  // A sell order's reference is a buy order's rate on the sell side (1.5774 -> 1.5770).
  state = TradingState{};
  ASSERT_TRUE(Sim().SetOrder(0, 10000));
  ASSERT_TRUE(Sim().SetOrder(1.5775, -10000));
  // This is 1.5770 plus 10 points; measured from the unconverted 1.5774 it would be 1.5784.
  EXPECT_DOUBLE_EQ(state.Orders.Order(1).Rate, 1.5780);
}

TEST_F(OrderBookTest, ChangingALiveOrderInPlace) {
  ASSERT_TRUE(Sim().SetOrder(0, 10000));
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000));
  // Passing the ID of a live order changes that order instead of adding one. Its own old rate
  // counts as a reference too: 1.5778 is 14 points from the market but 4 from 1.5774, hence
  // 1.5784.
  ASSERT_TRUE(Sim().SetOrder(1.5778, 10000, 0, false, "", 1));  // 4 points from its previous rate
  ASSERT_EQ(state.Orders.Count(), 2);
  EXPECT_EQ(state.Orders.Order(0).ID, 1);
  EXPECT_DOUBLE_EQ(state.Orders.Order(0).Rate, 1.5784);
  EXPECT_EQ(LastLog(), Stamp(1) + "ИЗМЕНИТЬ STOP LOSS 10000 GBP/USD 1.5774 НА 10000 GBP/USD 1.5784");

  // The П/И link in the text makes the new order wait. The later change passes an empty text,
  // which drops the link from the line but does not activate the order.
  ASSERT_TRUE(Sim().SetOrder(1.5700, -20000, 0, true, "П/И/1 В/О/3"));
  EXPECT_EQ(Text(Sim().GetOrder(oState, 3)), "Ожидание");
  ASSERT_TRUE(Sim().SetOrder(1.5690, -20000, 0, true, "", 3));  // a change keeps the waiting state
  EXPECT_EQ(Text(Sim().GetOrder(oState, 3)), "Ожидание");
  EXPECT_EQ(state.Orders.Line(2), "3 Ожидание 10.01.2008 12:00:00 -20000 GBP/USD 1.5690  S/L");
}

// An order may bring its own ID, and one placed without an ID continues the numbering: after 5
// comes 6.
TEST_F(OrderBookTest, IdsAndExecutedOrders) {
  ASSERT_TRUE(Sim().SetOrder(0, 10000, 0, true, "", 5));
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000));
  EXPECT_EQ(state.Orders.Order(1).ID, 6);
  ASSERT_TRUE(Sim().SetOrderState(6, osExecuted));
  ASSERT_TRUE(Sim().SetOrder(1.5650, -10000));
  EXPECT_EQ(state.Orders.Order(2).ID, 7);  // executed orders count
  // The ID of an executed order: a second line; lookups read the older one.
  ASSERT_TRUE(Sim().SetOrder(1.5600, -10000, 0, true, "", 6));
  ASSERT_EQ(state.Orders.Count(), 4);
  EXPECT_EQ(state.Orders.Order(3).ID, 6);
  EXPECT_DOUBLE_EQ(Real(Sim().GetOrder(oRate, 6)), 1.5700);
  EXPECT_EQ(Text(Sim().GetOrder(oState, 6)), "Исполнен");
  // Removed orders no longer count.
  ASSERT_TRUE(Sim().DeleteOrders(7));
  // Two lines carry ID 6 and each call removes one of them. Only order 5 is left, so the next
  // order gets 6 again.
  ASSERT_TRUE(Sim().DeleteOrders(6));
  ASSERT_TRUE(Sim().DeleteOrders(6));
  ASSERT_TRUE(Sim().SetOrder(1.5600, -10000));
  EXPECT_EQ(state.Orders.Order(1).ID, 6);
}

// Every miss gives the integer 0, whatever the type of the field: an empty book, an unknown ID, a
// line outside the book or an unknown field number. For oLineID the second argument is a line
// position from 0, so 1 finds the order with ID 7.
TEST_F(OrderBookTest, GetOrderFields) {
  EXPECT_EQ(Int(Sim().GetOrder()), 0);  // empty book
  ASSERT_TRUE(Sim().SetOrder(0, 10000));
  ASSERT_TRUE(Sim().SetOrder(1.5700, -20000, 0, true, "В/О/1", 7));
  EXPECT_DOUBLE_EQ(Real(Sim().GetOrder()), 1.5774);
  EXPECT_EQ(Int(Sim().GetOrder(oLot, 7)), -20000);
  EXPECT_EQ(Text(Sim().GetOrder(oCurrency, 7)), "GBP/USD");
  EXPECT_EQ(Text(Sim().GetOrder(oState, 7)), "Активный");
  EXPECT_DOUBLE_EQ(Real(Sim().GetOrder(oDate, 7)), EncodeDate(2008, 1, 10));
  EXPECT_NEAR(Real(Sim().GetOrder(oTime, 7)), EncodeTime(12, 0, 0), 1e-9);
  EXPECT_EQ(Text(Sim().GetOrder(oDescription, 7)), "STOP LOSS -20000 GBP/USD 1.5700");
  EXPECT_EQ(Int(Sim().GetOrder(oLineID, 1)), 7);
  EXPECT_EQ(Int(Sim().GetOrder(oLineID, 2)), 0);
  EXPECT_EQ(Int(Sim().GetOrder(oLineID, -1)), 0);
  EXPECT_EQ(Int(Sim().GetOrder(oRate, 99)), 0);
  EXPECT_EQ(Int(Sim().GetOrder(8, 7)), 0);
}

TEST_F(OrderBookTest, DescriptionWithoutLabelBeginsWithABlank) {
  // With no label there are no words in front, but the blank that would follow them stays.
  ASSERT_TRUE(Sim().SetOrder(1.5800, 0));
  EXPECT_EQ(Text(Sim().GetOrder(oDescription, 1)), " 0 GBP/USD 1.5800");
  // Labels typed into the order type count wherever the line is searched.
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000, 0, true, "T/P"));
  // The line holds the typed T/P and the S/L chosen for this sell. Both are spelled out with no
  // blank between them, stop loss first although T/P comes earlier in the line.
  EXPECT_EQ(Text(Sim().GetOrder(oDescription, 2)), "STOP LOSSTAKE PROFIT -10000 GBP/USD 1.5700");
}

// Without an argument or with 0 the whole book is cleared. When nothing matches, the result is
// false and the log stays as it was.
TEST_F(OrderBookTest, DeleteOrders) {
  EXPECT_FALSE(Sim().DeleteOrders());
  EXPECT_TRUE(LogLines().empty());
  ASSERT_TRUE(Sim().SetOrder(0, 10000));
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000));
  const size_t lines = LogLines().size();
  EXPECT_FALSE(Sim().DeleteOrders(5));
  EXPECT_EQ(LogLines().size(), lines);
  EXPECT_TRUE(Sim().DeleteOrders(1));
  EXPECT_EQ(LastLog(), Stamp(1) + "СНЯТЬ STOP LOSS 10000 GBP/USD 1.5774");
  EXPECT_EQ(state.Orders.Count(), 1);
  EXPECT_TRUE(Sim().DeleteOrders(0));
  EXPECT_EQ(LastLog(), Stamp(1) + "СНЯТЬ ВСЕ ОРДЕРА");
  EXPECT_TRUE(state.Orders.Empty());
}

TEST_F(OrderBookTest, SetOrderStateReplacesTheStateTextAndLogsCancellations) {
  EXPECT_FALSE(Sim().SetOrderState(1, osExecuted));
  // П/И makes the order wait, and its text also holds the state word in lower case, so the later
  // state change finds two places to replace.
  ASSERT_TRUE(Sim().SetOrder(0, 10000, 0, true, "П/И/2 ожидание"));
  const size_t lines = LogLines().size();
  EXPECT_FALSE(Sim().SetOrderState(9, osCanceled));
  ASSERT_TRUE(Sim().SetOrderState(1, osCanceled));
  // Every occurrence of the present state text, in any case, is replaced.
  EXPECT_EQ(state.Orders.Line(0), "1 Отменен 10.01.2008 12:00:00 10000 GBP/USD 1.5774 П/И/2 Отменен S/L");
  EXPECT_EQ(state.Orders.Order(0).State, "Отменен");
  EXPECT_EQ(LogLines().size(), lines + 1);
  EXPECT_EQ(LastLog(), Stamp(1) + "ОТМЕНЕН STOP LOSS 10000 GBP/USD 1.5774");
  ASSERT_TRUE(Sim().SetOrderState(1, osActive));  // other states are not logged
  EXPECT_EQ(LogLines().size(), lines + 1);
}

// A plain text search for В/О/1 would also hit В/О/12, so the number has to match up to its end.
// The two link tokens are kept apart as well: 3 is only a pending link, 12 only a cancel link.
TEST_F(OrderBookTest, LinkReferencesNameWholeNumbers) {
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000, 0, true, "В/О/12 П/И/3"));
  const OrderBook& book = state.Orders;
  EXPECT_TRUE(book.RefersTo(0, CancelLinkToken, 12));
  EXPECT_FALSE(book.RefersTo(0, CancelLinkToken, 1));
  EXPECT_FALSE(book.RefersTo(0, CancelLinkToken, 2));
  EXPECT_TRUE(book.RefersTo(0, PendingLinkToken, 3));
  EXPECT_FALSE(book.RefersTo(0, PendingLinkToken, 12));
}

TEST_F(OrderBookTest, MarkOrdersRecordsLiveOrdersOnTheSellSide) {
  ASSERT_TRUE(Sim().SetOrder(0, 10000));                          // buy at 1.5774
  ASSERT_TRUE(Sim().SetOrder(1.5700, -10000, 0, true, "П/И/1"));  // waiting sell
  ASSERT_TRUE(Sim().SetOrder(1.5650, -10000));
  ASSERT_TRUE(Sim().SetOrderState(3, osExecuted));
  // The executed order gets no mark, which leaves two. Marks are counted from 1. The buy is drawn
  // at 1.5774 less the spread of 4, the sell at its own rate.
  Sim().MarkOrders();
  ASSERT_EQ(chart.MarkCount, 2);
  EXPECT_DOUBLE_EQ(chart.Marks[1].Candle, 1);
  EXPECT_NEAR(chart.Marks[1].Rate, 1.5770, 1e-12);
  EXPECT_DOUBLE_EQ(chart.Marks[1].Waiting, 0);
  EXPECT_NEAR(chart.Marks[2].Rate, 1.5700, 1e-12);
  EXPECT_DOUBLE_EQ(chart.Marks[2].Waiting, 1);
}

TEST_F(OrderBookTest, MarksRunOutOnceAndNothingIsOverwritten) {
  // One element more than the maximum is needed because slot 0 is unused. The second MarkOrders
  // call must add neither a mark nor another warning.
  chart.Marks.resize(MaxOrderMarks + 1, TOrderMark{7, 1.2345, 0});
  chart.MarkCount = MaxOrderMarks;
  ASSERT_TRUE(Sim().SetOrder(0, 10000));
  const size_t lines = LogLines().size();
  Sim().MarkOrders();
  Sim().MarkOrders();
  EXPECT_EQ(chart.MarkCount, MaxOrderMarks);
  EXPECT_EQ(chart.Marks.size(), static_cast<size_t>(MaxOrderMarks) + 1);
  EXPECT_DOUBLE_EQ(chart.Marks.back().Rate, 1.2345);
  ASSERT_EQ(LogLines().size(), lines + 1);
  EXPECT_NE(LastLog().find("отметок ордеров"), std::string::npos);
}

TEST_F(OrderBookTest, UsdJpyRatesHoldWholePoints) {
  chart.Currency = "USD/JPY";
  // The fixture's close of 1.5760 would be no sensible yen price. Against 110.25 the sell lies 25
  // points above the market, which makes it T/P.
  chart.Candle(1).Close = 110.25;
  ASSERT_TRUE(Sim().SetOrder(110.503, -10000, 0, false));
  EXPECT_NEAR(state.Orders.Order(0).Rate, 110.50, 1e-12);
  EXPECT_EQ(state.Orders.Line(0), "1 Активный 10.01.2008 12:00:00 -10000 USD/JPY 110.50  T/P");
}

// The refusal comes before anything is stored or logged. Comparisons with NaN are false, so
// distance checks alone could not be relied on to catch it. Formatting such a rate does not throw.
TEST_F(OrderBookTest, RateThatIsNoNumberIsRefused) {
  EXPECT_THROW(Sim().SetOrder(std::nan(""), 10000), VolmerixError);
  EXPECT_THROW(Sim().SetOrder(HUGE_VAL, -10000), VolmerixError);
  EXPECT_TRUE(state.Orders.Empty());
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(Sim().FormatRate(std::nan("")), "NAN");
}

TEST_F(OrderBookTest, ObserverHearsBookChanges) {
  struct Recorder : ChartObserver {
    int orders = 0;
    void OrdersChanged() override { ++orders; }
  } recorder;
  chart.Observer = &recorder;
  ASSERT_TRUE(Sim().SetOrder(0, 10000));
  // This state change writes no log line, yet the observer is told; placing, changing state and
  // removing give one call each.
  ASSERT_TRUE(Sim().SetOrderState(1, osWaiting));
  ASSERT_TRUE(Sim().DeleteOrders(1));
  EXPECT_EQ(recorder.orders, 3);
  // The recorder is local and dies before the fixture's chart, which must not keep a pointer to
  // it.
  chart.Observer = nullptr;
}
