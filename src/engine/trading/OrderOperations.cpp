// The money rules in the chart's currency, LotValid and the order book
// operations of TradingSimulator.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Currency.h"
#include "common/DateTime.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "trading/TradingSimulator.h"

namespace volmerix {

namespace {

constexpr int MinimumDistance = 10;  // points between an order and the price or another order

// "Текущий счет ... включен холостой ход..." ends this way; a log already
// ending so does not get the message again.
constexpr std::string_view IdleMessageEnd = "ход...";

int Sign(std::int64_t x) {
  return (x > 0) - (x < 0);
}

// A date or a time as it reads back from its text in an order line.
double ReadBack(double value, bool isDate) {
  double result = value;
  const bool ok = isDate ? TryStrToDate(DateToStr(value), result) : TryStrToTime(TimeToStr(value), result);
  return ok ? result : value;
}

}  // namespace

std::string CandleStamp(const Chart& chart) {
  if (!chart.HasCandle(chart.Num)) return "";
  const TCandleRec& candle = chart.Candle(chart.Num);
  return DateToStr(candle.Date) + " " + TimeToStr(candle.Time) + " ";
}

// With no observer attached, the change simply goes unannounced.
void TradingSimulator::NotifyOrders() const {
  if (Observer()) Observer()->OrdersChanged();
}

void TradingSimulator::NotifyPosition() const {
  if (Observer()) Observer()->PositionChanged();
}

// Without a current candle the price is 0, and SetOrder then measures its distance and label from
// that.
double TradingSimulator::CurrentClose() const {
  return Chart_.HasCandle(Chart_.Num) ? Chart_.Candle(Chart_.Num).Close : 0.0;
}

// The namespace qualifier is needed: the member's own name hides the free function it forwards to.
// The same holds for the three methods below it that do so.
double TradingSimulator::AddItems(double rate, int items, int spreadLot) const {
  return volmerix::AddItems(rate, items, spreadLot, Chart_.Currency, Settings_);
}

std::int32_t TradingSimulator::ItemsBetween(double rate1, double rate2, bool absItems) const {
  return volmerix::ItemsBetween(rate1, rate2, absItems, Chart_.Currency);
}

double TradingSimulator::SetSpread(double rate, std::string_view currency, bool ratePriceBid,
                                   bool convertPriceBid) const {
  const std::string_view pair = currency.empty() ? std::string_view(Chart_.Currency) : currency;
  return volmerix::SetSpread(rate, pair, ratePriceBid, convertPriceBid, Settings_);
}

std::string TradingSimulator::FormatRate(double rate, std::string_view currency) const {
  return RateText(rate, currency.empty() ? std::string_view(Chart_.Currency) : currency);
}

std::int32_t TradingSimulator::LotValid(std::int32_t lot) {
  thread_local CachedInt minLotText;  // every candle step asks for the minimal lot
  const std::int64_t minLot = minLotText.Read(Settings_.MinLot);
  // Capped before the cut: any account of 1000 dollars or more allows the largest lot.
  std::int64_t accountLot = TrimLot(std::min<std::int64_t>(Round(State_.Statistics.Account * 10000), MaxLot));
  std::int64_t wanted = minLot;
  int sign = 1;
  if (lot != MinimalLotRequest) {
    // Widened before abs, because the lowest 32-bit lot has no positive 32-bit counterpart.
    wanted = std::abs(static_cast<std::int64_t>(lot));
    // A lot of 0 gets sign 0, so the product at the end is 0 even though wanted is raised to the
    // minimal lot.
    sign = Sign(lot);
    const std::int64_t open = State_.Position.OpenLot;
    // A deal on the side of the open position shares its allowance, while an opposite deal can
    // first close it. With 50000 allowed and 20000 bought, a further buy may take 30000 and a sell
    // 70000. A minimal lot request skips this step.
    if (open != 0) accountLot += Sign(open) == sign ? -std::abs(open) : std::abs(open);
  }
  if (minLot > accountLot) {
    EnterIdleMode();
    return 0;
  }
  // The minimal lot is known to fit the allowance here, so raising first and capping second keeps
  // wanted within both limits.
  wanted = std::min(std::max(wanted, minLot), accountLot);
  return TrimLot(wanted) * sign;
}

void TradingSimulator::EnterIdleMode() {
  if (State_.IdleMode) return;
  // Set before the cleanup, so that a repeated call returns at once.
  State_.IdleMode = true;
  CancelPosition(false);
  DeleteOrders(0);
  // Read after DeleteOrders, which logs a line of its own when the book holds orders. An earlier
  // idle message is therefore still the last line only if nothing was removed.
  const std::vector<std::string>& lines = Chart_.Log.Lines();
  if (!lines.empty() && lines.back().find(IdleMessageEnd) != std::string::npos) return;
  Log("Текущий счет слишком мал для работы минимальным лотом (" + Settings_.MinLot +
      ") - включен холостой ход...");
}

// Compares the order's rate r with the price p0, both on the order's own side. With the price at
// 1.2000, a sell at 1.1950 is a stop loss and one at 1.2050 a take profit; buys mirror this. A
// rate equal to the price, or a lot of 0, leaves the label empty.
std::string TradingSimulator::ChooseLabel(std::int32_t ordLot, double r, double p0) const {
  std::string label;
  if (ordLot < 0) {
    if (r < p0) label = LabelStopLoss;
    if (r > p0) label = LabelTakeProfit;
  } else if (ordLot > 0) {
    if (r < p0) label = LabelTakeProfit;
    if (r > p0) label = LabelStopLoss;
  }
  if (State_.Position.OpenLot == 0) return label;
  const double openRate = State_.Position.OpenRate;
  // An order exactly at the position's rate stops the trade.
  if (ordLot < 0 && openRate - PriceSlack <= r && r < p0) label = LabelStopTrade;
  // With a position at 1.2100 and the price at 1.2000, a buy at 1.2050 lies between them and
  // becomes a stop trade. Only the position's rate is looked at, not its direction.
  if (ordLot > 0 && p0 < r && r <= openRate + PriceSlack) label = LabelStopTrade;
  return label;
}

bool TradingSimulator::SetOrder(double ordRate, std::int32_t ordLot, int items, bool spread,
                                std::string_view orderType, std::int32_t id) {
  const std::int32_t lot = LotValid(ordLot);
  // Tested after LotValid, since that call may itself have just entered the idle mode and emptied
  // the book.
  if (State_.IdleMode) return false;
  const bool sell = ordLot < 0;
  // The close is a sell-side price; for a buy it is converted to the buy side, so that r and p0
  // are comparable.
  const double p0 = SetSpread(CurrentClose(), {}, true, sell);
  // A rate of 0 takes the current price and ignores items and spread.
  double r = ordRate == 0 ? p0 : AddItems(ordRate, items, spread ? ordLot : 0);
  // Thrown before the book or the log is touched.
  if (!std::isfinite(r)) throw VolmerixError("Курс ордера не является числом: " + FloatToStr(r));

  // Each reference is examined once, in turn; a later move may come near an
  // earlier reference again, as the trader's program always did.
  const auto keepDistance = [&](double q) {
    // Exactly 10 points is far enough. On a four-decimal pair with q at 1.2000, a rate of 1.1995
    // moves to 1.1990, while 1.2000 itself moves up to 1.2010, for a sell as well as a buy.
    if (ItemsBetween(r, q, true) < MinimumDistance)
      r = AddItems(q, r < q ? -MinimumDistance : MinimumDistance);
  };
  keepDistance(p0);
  OrderBook& book = State_.Orders;
  int changed = -1;
  bool idSeen = false;
  for (int line = 0; line < book.Count(); ++line) {
    const TOrderRec& order = book.Order(line);
    // Each line counts whatever its state, the one being changed included: moving an order from
    // 1.1900 to 1.1904 ends at 1.1910. The other order's rate is first brought to this order's
    // side of the spread.
    keepDistance(SetSpread(order.Rate, {}, order.Lot < 0, sell));
    // Only the first line with the ID decides. If that one is neither active nor waiting, a new
    // line with the same ID is appended.
    if (idSeen || order.ID != id) continue;
    idSeen = true;
    if (order.State == osActive || order.State == osWaiting) changed = line;
  }
  // At the top of the 32-bit range the highest ID is used again instead of overflowing.
  if (id == 0)
    id = book.MaxID() == std::numeric_limits<std::int32_t>::max() ? book.MaxID() : book.MaxID() + 1;

  TOrderRec order;
  order.ID = id;
  // A changed order keeps its state, whatever links the new orderType carries; the pending mark
  // matters only for a new one.
  if (changed >= 0)
    order.State = book.Order(changed).State;
  else
    order.State = orderType.find(PendingLinkMark) != std::string_view::npos ? osWaiting : osActive;
  if (Chart_.HasCandle(Chart_.Num)) {
    order.Date = ReadBack(Chart_.Candle(Chart_.Num).Date, true);
    order.Time = ReadBack(Chart_.Candle(Chart_.Num).Time, false);
  }
  order.Lot = lot;
  order.Currency = Chart_.Currency;
  order.Rate = StoredRate(r, Chart_.Currency);
  order.OrderType = orderType;
  // Uses the rate after the distance moves, so the label fits where the order really stands.
  order.Label = ChooseLabel(ordLot, r, p0);

  const std::string orderText = IntToStr(lot) + " " + Chart_.Currency + " " + FormatRate(r);
  if (changed >= 0) {
    // Logged before Replace, while the line still describes the old order.
    Log(CandleStamp(Chart_) + "ИЗМЕНИТЬ " + book.Description(changed) + " НА " + orderText);
    book.Replace(changed, std::move(order));
  } else {
    Log(CandleStamp(Chart_) + "ВЫСТАВИТЬ ОРДЕР " + IntToStr(id) + ": " + orderText + " " +
        std::string(orderType));
    book.Append(std::move(order));
  }
  NotifyOrders();
  return true;
}

// A missing order gives the integer 0 for every selector, so a caller expecting a text or a real
// must check which alternative the variant holds.
OrderValue GetOrder(const OrderBook& book, int param, std::int32_t id) {
  if (book.Empty()) return std::int32_t{0};
  if (param == oLineID) return id >= 0 && id < book.Count() ? book.Order(id).ID : std::int32_t{0};
  const int line = book.Find(id);
  if (line < 0) return std::int32_t{0};
  const TOrderRec& order = book.Order(line);
  switch (param) {
    case oState:
      return order.State;
    case oDate:
      return order.Date;
    case oTime:
      return order.Time;
    case oCurrency:
      return order.Currency;
    case oLot:
      return order.Lot;
    case oRate:
      return SimpleRoundTo(order.Rate, -4);
    case oDescription:
      return book.Description(line);
    default:
      return std::int32_t{0};
  }
}

OrderValue TradingSimulator::GetOrder(int param, std::int32_t id) const {
  return volmerix::GetOrder(State_.Orders, param, id);
}

bool TradingSimulator::DeleteOrders(std::int32_t id) {
  OrderBook& book = State_.Orders;
  if (book.Empty()) return false;
  if (id > 0) {
    const int line = book.Find(id);
    if (line < 0) return false;
    // The description has to be taken before Remove takes the line away.
    Log(CandleStamp(Chart_) + "СНЯТЬ " + book.Description(line));
    book.Remove(line);
  } else {
    Log(CandleStamp(Chart_) + "СНЯТЬ ВСЕ ОРДЕРА");
    book.Clear();
  }
  NotifyOrders();
  return true;
}

void TradingSimulator::ChangeLineState(int line, std::string_view state) {
  OrderBook& book = State_.Orders;
  book.ChangeState(line, state);
  // Logged after the change, so the description is read from the updated line. Other states are
  // not logged here.
  if (SameText(state, osCanceled)) Log(CandleStamp(Chart_) + UpperCase(state) + " " + book.Description(line));
  NotifyOrders();
}

bool TradingSimulator::SetOrderState(std::int32_t id, std::string_view state) {
  const int line = State_.Orders.Find(id);
  if (line < 0) return false;
  ChangeLineState(line, state);
  return true;
}

void TradingSimulator::MarkOrders() {
  const OrderBook& book = State_.Orders;
  SpreadReader spread(Chart_.Currency, Settings_);
  for (int line = 0; line < book.Count(); ++line) {
    if (!book.IsLive(line)) continue;
    // Checked only once a live order needs a mark, so a full chart with no live orders reports
    // nothing.
    if (Chart_.MarkCount >= MaxOrderMarks) {
      if (!State_.MarksFullReported)
        Log(CandleStamp(Chart_) + "Достигнут предел отметок ордеров (" + IntToStr(MaxOrderMarks) +
            "): дальнейшие отметки на графике не сохраняются.");
      State_.MarksFullReported = true;
      return;
    }
    const TOrderRec& order = book.Order(line);
    ++Chart_.MarkCount;
    // Marks count from 1 and slot 0 stays unused. Starting from an empty vector, the first mark
    // resizes it to 2 and the next one appends slot 2.
    const size_t at = static_cast<size_t>(Chart_.MarkCount);
    if (Chart_.Marks.size() == at)
      Chart_.Marks.emplace_back();
    else if (Chart_.Marks.size() < at)
      Chart_.Marks.resize(at + 1);
    // The rate is stored as a sell-side price, so a buy order's mark has the spread taken off.
    Chart_.Marks[at] =
        TOrderMark{static_cast<double>(Chart_.Num), spread.SetSpread(order.Rate, order.Lot < 0, true),
                   book.Has(line, LineText::Waiting) ? 1.0 : 0.0};
  }
}

}  // namespace volmerix
