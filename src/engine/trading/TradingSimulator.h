#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "market_data/Chart.h"
#include "settings/ProgramSettings.h"
#include "trading/MoneyRules.h"
#include "trading/OrderBook.h"
#include "trading/TradingState.h"

// The trading simulator of one chart: the money rules in the chart's currency,
// the order book operations, trade execution into the position and the trade
// records, and the fill pass of a candle. A TradingSimulator is a light view on
// a chart, the program settings and the chart's TradingState; make one where
// it is needed, it holds nothing itself.
//
// The current candle is the chart's Num. Log lines go to the chart's log; the
// chart's observer hears OrdersChanged after every change of the book,
// PositionChanged after every deal and cancellation (the debug monitor's
// refresh) and StatusStatisticsChanged after every deal (the status bar; its
// texts come from ShowStatusStatistics in statistics/StatusStatistics.h).
//
// A spread or MinLot setting that is not a whole number throws ConversionError
// from the operation that reads it.
namespace volmerix {

// GetOrder's result: an integer (lot, ID, or 0 for nothing to give), a real
// (date, time, rate) or a text (state, currency, description).
using OrderValue = std::variant<std::int32_t, double, std::string>;

// The five kinds of deal, named by their log words.
enum class DealKind { Opening, Closing, Reversal, PartialClose, Addition };
std::string_view DealKindName(DealKind kind);  // "ОТКРЫТИЕ", "ЗАКРЫТИЕ", ...
// The kind of a deal of lot l on a position of lot p (l != 0).
DealKind ClassifyDeal(std::int32_t p, std::int32_t l);

// GetOrder on a book alone, for readers that hold the state read-only.
OrderValue GetOrder(const OrderBook& book, int param = oRate, std::int32_t id = 1);

// The date and the time of the chart's current candle, each followed by a
// blank: the prefix of the order book's log lines. Empty without a current candle.
std::string CandleStamp(const Chart& chart);

class TradingSimulator {
 public:
  TradingSimulator(Chart& chart, const ProgramSettings& settings, TradingState& state)
      : Chart_(chart), Settings_(settings), State_(state) {}

  // --- Money rules in the chart's currency (see trading/MoneyRules.h) ---

  double AddItems(double rate, int items = 0, int spreadLot = 0) const;
  std::int32_t ItemsBetween(double rate1, double rate2 = 0, bool absItems = false) const;
  // An empty currency is the chart's.
  double SetSpread(double rate, std::string_view currency = {}, bool ratePriceBid = true,
                   bool convertPriceBid = false) const;
  // Four decimals (two for "USD/JPY"); an empty currency is the chart's.
  std::string FormatRate(double rate, std::string_view currency = {}) const;

  // The lot that the settings, the account and the open position allow for a
  // wanted lot; 255 asks for the minimal lot. When the account is too small
  // for the minimal lot the result is 0 and, the first time, the idle mode is
  // set, the position cancelled, the orders removed and the idle message
  // logged (once: not when the last log line already ends the same way).
  std::int32_t LotValid(std::int32_t lot = MinimalLotRequest);

  // --- Order book ---

  // Places an order, or changes the live order with that ID, keeping 10 points
  // from the current price and from every order of the book; labels it "S/L",
  // "T/P" or "S/T" and logs it. False in the idle mode (nothing changes).
  bool SetOrder(double ordRate = 0, std::int32_t ordLot = 10000, int items = 0, bool spread = true,
                std::string_view orderType = {}, std::int32_t id = 0);
  // A field of the first order with that ID (selectors of OrderSelector;
  // oLineID takes a line number from 0); the integer 0 for nothing to give.
  OrderValue GetOrder(int param = oRate, std::int32_t id = 1) const;
  // Removes the first order with that ID, or every order for id <= 0, and logs
  // it. False for an empty book or a missing order (nothing logged).
  bool DeleteOrders(std::int32_t id = 0);
  // Sets the state of the first order with that ID (the state text replaced in
  // its line ignoring case); a cancellation is logged. False when missing.
  bool SetOrderState(std::int32_t id, std::string_view state);
  // Records one order mark at the current candle per live order. When the
  // chart's marks are used up, no more are kept and the log says so once.
  void MarkOrders();

  // --- Positions and trade execution ---

  // Carries out one deal of State.PendingLot at `rate` (a dealing price: a buy
  // at sell price plus spread when spreadBased). Nothing at all for lot 0.
  // Moves the position, the trade records, the account and the statistics and
  // logs the deal. When the trade records are used up, the position, account
  // and statistics go on and the log says once that no more records are kept.
  // A deal that would take the position beyond the 32-bit lot range is cut to it.
  void ExecuteTrade(std::string_view currency, std::string_view comment, double date, double time,
                    double rate, bool spreadBased);

  // Fills every active order that the current candle reached, at the order's
  // rate, from the top of the book, then applies its links; a "П/И" activation
  // walks the book again, so an order made active again by a later fill fills
  // again on the same candle. Links that activate each other in a cycle end
  // the walk when the book comes back to a state it already had at the start
  // of a walk on this candle (or, as a last bound, after 1000 walks, with a
  // log line). On the first candle of the history the candle's open stands in
  // for the previous close.
  //
  // A filled line is read and changed as a line, not by its ID: a live line
  // that reuses the ID of an executed one fills with its own lot, rate and
  // state, and only that line becomes "Исполнен" (looking the order up by ID
  // would find the executed line and deal again on every candle).
  void FillOrders();

  // Discards the open position without a result (and its open trade segment).
  // withLog: the debug monitor's or the candle step's cancellation, which logs it.
  void CancelPosition(bool withLog);

 private:
  void Log(const std::string& line) { Chart_.LogMessage(line); }
  ChartObserver* Observer() const { return Chart_.Observer; }
  void NotifyOrders() const;
  void NotifyPosition() const;
  double CurrentClose() const;

  void EnterIdleMode();
  void ChangeLineState(int line, std::string_view state);
  std::string ChooseLabel(std::int32_t ordLot, double r, double p0) const;

  // The candle's reach as the orders of either side see it (a buy order's
  // side has the spread added), worked out once per fill pass.
  struct CandleReach {
    double Low, High;
  };
  struct FillCandle {
    const TCandleRec& Candle;
    double PreviousClose;
    CandleReach Sell;
    std::optional<CandleReach> Buy;
  };
  bool Reached(const TOrderRec& order, FillCandle& fill) const;
  bool FillLine(int line, const TCandleRec& candle);
  // One walk from the top; true when a fill made an order active (walk again).
  bool WalkBook(FillCandle& fill);

  TTradeRec* OpenTradeRecord();
  void AddTradeRecord(double entryRate);
  void ClearPosition();

  Chart& Chart_;
  const ProgramSettings& Settings_;
  TradingState& State_;
};

}  // namespace volmerix
