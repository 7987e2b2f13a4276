// Deals into the position and the trade records, the fill pass of a candle and
// the cancellation of a position.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/Currency.h"
#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "trading/TradingSimulator.h"

namespace volmerix {

namespace {

constexpr std::int64_t MaxPositionLot = std::numeric_limits<std::int32_t>::max();

// Walks of the book on one candle beyond which a fill pass stops even without
// a repeated book (links can in principle make long runs of distinct books).
constexpr int MaxFillWalks = 1000;

// The lines of the book, one after another.
std::string BookText(const OrderBook& book) {
  std::string text;
  for (int line = 0; line < book.Count(); ++line) (text += book.Line(line)) += '\n';
  return text;
}

int Sign(std::int64_t x) {
  return (x > 0) - (x < 0);
}

// A deal lot cut so that the position it leaves stays a 32-bit lot.
std::int32_t FitDealLot(std::int32_t p, std::int32_t l) {
  const std::int64_t n = std::clamp<std::int64_t>(std::int64_t{p} + l, -MaxPositionLot, MaxPositionLot);
  return static_cast<std::int32_t>(n - p);
}

// The result of a full close in whole points: rounded by SimpleRoundTo, one
// point further down for a loss (SimpleRoundTo leaves a negative result one
// step too near zero); 0 when it is no 32-bit whole number.
std::int64_t ClosePoints(std::int32_t p, double rate, double openRate, std::string_view currency) {
  const double x = Sign(p) * (rate - openRate) * PointFactor(currency);
  const double rounded = SimpleRoundTo(x, 0);
  const std::optional<std::int32_t> whole = TryStrToInt(FloatToStr(rounded));
  if (!whole) return 0;
  std::int64_t c = *whole;
  if (c < 0) --c;
  return c < std::numeric_limits<std::int32_t>::min() ? 0 : c;
}

}  // namespace

std::string_view DealKindName(DealKind kind) {
  switch (kind) {
    case DealKind::Opening:
      return "ОТКРЫТИЕ";
    case DealKind::Closing:
      return "ЗАКРЫТИЕ";
    case DealKind::Reversal:
      return "ПЕРЕВОРОТ";
    case DealKind::PartialClose:
      return "ЧАСТИЧНОЕ ЗАКРЫТИЕ";
    case DealKind::Addition:
      return "ДОЛИВКА";
  }
  return "";
}

DealKind ClassifyDeal(std::int32_t p, std::int32_t l) {
  if (p == 0) return DealKind::Opening;
  if (Sign(l) == Sign(p)) return DealKind::Addition;
  const std::int64_t n = std::int64_t{p} + l;
  if (n == 0) return DealKind::Closing;
  return Sign(n) != Sign(p) ? DealKind::Reversal : DealKind::PartialClose;
}

TTradeRec* TradingSimulator::OpenTradeRecord() {
  if (Chart_.TradeCount <= 0) return nullptr;
  TTradeRec& last = Chart_.Trades[static_cast<size_t>(Chart_.TradeCount)];
  return last.ExitCandle == 0 ? &last : nullptr;
}

void TradingSimulator::AddTradeRecord(double entryRate) {
  if (Chart_.TradeCount >= MaxTrades) {
    if (!State_.TradesFullReported)
      Log(CandleStamp(Chart_) + "Достигнут предел записей сделок (" + IntToStr(MaxTrades) +
          "): дальнейшие сделки на графике не сохраняются, счет и статистика ведутся дальше.");
    State_.TradesFullReported = true;
    return;
  }
  ++Chart_.TradeCount;
  const size_t at = static_cast<size_t>(Chart_.TradeCount);
  if (Chart_.Trades.size() <= at) Chart_.Trades.resize(at + 1);
  Chart_.Trades[at] = TTradeRec{};
  Chart_.Trades[at].EntryCandle = Chart_.Num;
  Chart_.Trades[at].EntryRate = entryRate;
}

void TradingSimulator::ClearPosition() {
  State_.Position = TPosition{};
}

void TradingSimulator::ExecuteTrade(std::string_view currency, std::string_view comment, double date,
                                    double time, double rate, bool spreadBased) {
  if (State_.PendingLot == 0) return;
  TPosition& position = State_.Position;
  const std::int32_t p = position.OpenLot;
  const std::int32_t l = FitDealLot(p, State_.PendingLot);
  const double o = position.OpenRate;
  const DealKind kind = ClassifyDeal(p, l);
  const auto sellSide = [&](double x) {
    return spreadBased ? volmerix::SetSpread(x, currency, l < 0, true, Settings_) : x;
  };

  // What can fail (a spread setting that is no number, a zero rate for a
  // dollar-based pair) is worked out before the deal changes anything.
  const double exitRate = sellSide(rate);
  const std::int64_t n = std::int64_t{p} + l;
  double newOpenRate = rate;
  double entryRate = exitRate;
  std::int64_t c = 0;
  double m = 0;
  if (kind == DealKind::Closing) {
    c = ClosePoints(p, rate, o, currency);
    if (c != 0) m = Profit(rate, p, static_cast<std::int32_t>(c), currency);
  } else if (kind != DealKind::Opening) {
    const double r = spreadBased ? volmerix::SetSpread(rate, currency, true, l < 0, Settings_) : rate;
    const double absP = std::fabs(static_cast<double>(p));
    const double absL = std::fabs(static_cast<double>(l));
    const double a = kind == DealKind::Addition ? (absP * o + absL * r) / std::fabs(static_cast<double>(n))
                                                : (absP * o - absL * r) / (absP - absL);
    newOpenRate = SimpleRoundTo(a, -4);
    entryRate = sellSide(newOpenRate);
  }
  const bool endsAtDealRate = kind == DealKind::Opening || kind == DealKind::Closing;
  const double shownRate = endsAtDealRate ? rate : exitRate;

  // The segment this deal ends; none when the trade records ran out.
  if (TTradeRec* ended = kind == DealKind::Opening ? nullptr : OpenTradeRecord()) {
    ended->ExitCandle = Chart_.Num;
    ended->ExitRate = exitRate;
    ended->Points = static_cast<double>(c);
    ended->Dollars = m;
  }
  if (kind == DealKind::Closing) {
    ClearPosition();
    UpdatePointStats(State_.Statistics, c);
  } else {
    position.OpenDate = date;
    position.OpenTime = time;
    position.OpenRate = newOpenRate;
    position.OpenLot = static_cast<std::int32_t>(n);
    AddTradeRecord(entryRate);
  }
  TStatisticsRec& stats = State_.Statistics;
  stats.Account = RoundMoney(stats.Account + m);
  UpdateMoneyStats(stats, c, m);
  NotifyPosition();

  std::string line = DateToStr(date) + " " + TimeToStr(time) + " ";
  if (!comment.empty()) line += std::string(comment) + " ";
  line += std::string(DealKindName(kind)) + " " + IntToStr(l) + " " + std::string(currency) + " " +
          RateText(shownRate, currency);
  if (c != 0) line += " Итог = " + IntToStr(c) + "п. (" + FloatToStr(m) + "$)";
  Log(line);
  if (Observer()) Observer()->StatusStatisticsChanged();
}

namespace {

// From the previous close over the candle's range, on the side of prices an order sees.
template <typename Side>
auto ReachOf(const TCandleRec& candle, double previousClose, Side side) {
  const double c = side(previousClose);
  const double h = side(candle.High);
  const double lo = side(candle.Low);
  return std::pair{std::min(c, lo), std::max(c, h)};
}

}  // namespace

bool TradingSimulator::Reached(const TOrderRec& order, FillCandle& fill) const {
  const bool sell = order.Lot < 0;
  if (!sell && !fill.Buy) {
    SpreadReader spread(Chart_.Currency, Settings_);
    const auto [low, high] =
        ReachOf(fill.Candle, fill.PreviousClose, [&](double x) { return spread.SetSpread(x, true, false); });
    fill.Buy = CandleReach{low, high};
  }
  const CandleReach& reach = sell ? fill.Sell : *fill.Buy;
  return reach.Low - PriceSlack <= order.Rate && order.Rate <= reach.High + PriceSlack;
}

bool TradingSimulator::FillLine(int line, const TCandleRec& candle) {
  OrderBook& book = State_.Orders;
  const TOrderRec order = book.Order(line);
  State_.PendingLot = order.Lot;
  const std::string comment = UpperCase(osExecuted) + " " + LabelLongForms(book, line);
  ExecuteTrade(Chart_.Currency, comment, candle.Date, candle.Time, order.Rate, true);
  ChangeLineState(line, osExecuted);
  bool activated = false;
  for (int other = 0; other < book.Count(); ++other) {
    if (book.RefersTo(other, CancelLinkToken, order.ID)) ChangeLineState(other, osCanceled);
    if (book.RefersTo(other, PendingLinkToken, order.ID)) {
      ChangeLineState(other, osActive);
      activated = true;
    }
  }
  return activated;
}

bool TradingSimulator::WalkBook(FillCandle& fill) {
  OrderBook& book = State_.Orders;
  for (int line = 0; line < book.Count(); ++line) {
    if (!book.Has(line, LineText::Active) || !Reached(book.Order(line), fill)) continue;
    if (FillLine(line, fill.Candle)) return true;
  }
  return false;
}

void TradingSimulator::FillOrders() {
  if (!Chart_.HasCandle(Chart_.Num)) return;
  const TCandleRec& candle = Chart_.Candle(Chart_.Num);
  const double previousClose =
      Chart_.HasCandle(Chart_.Num - 1) ? Chart_.Candle(Chart_.Num - 1).Close : candle.Open;
  // A fill pass changes only the states of the lines, and the walk from a
  // given book on a given candle always goes the same way: a book met again
  // at the start of a walk is a cycle of links that would never end. Such a
  // walk stops there; an order that was merely re-armed fills again.
  // A sell order sees the prices as they are (SetSpread from the sell side to itself).
  const auto [sellLow, sellHigh] = ReachOf(candle, previousClose, [](double x) { return x; });
  FillCandle fill{candle, previousClose, {sellLow, sellHigh}, std::nullopt};
  std::vector<std::string> walkStarts;
  for (int walks = 1; WalkBook(fill); ++walks) {
    std::string start = BookText(State_.Orders);
    if (std::find(walkStarts.begin(), walkStarts.end(), start) != walkStarts.end()) return;
    if (walks == MaxFillWalks) {
      Log(CandleStamp(Chart_) +
          "Ордера активируют друг друга по кругу: исполнение ордеров на свече остановлено после " +
          IntToStr(MaxFillWalks) + " проходов.");
      return;
    }
    walkStarts.push_back(std::move(start));
  }
}

void TradingSimulator::CancelPosition(bool withLog) {
  TPosition& position = State_.Position;
  if (withLog && position.OpenLot != 0)
    Log(CandleStamp(Chart_) + " ОТМЕНА " + IntToStr(position.OpenLot) + " " + Chart_.Currency + " " +
        FloatToStr(position.OpenRate));
  if (TTradeRec* open = OpenTradeRecord()) {
    *open = TTradeRec{};
    --Chart_.TradeCount;
  }
  ClearPosition();
  NotifyPosition();
}

}  // namespace volmerix
