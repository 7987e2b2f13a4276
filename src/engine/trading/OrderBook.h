#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The chart's book of pending orders. Each order is a line of text, which is
// what the debug monitor shows and what the links and labels are searched in;
// next to each line the book keeps the order's fields as they read back from
// that text, so a fill pass never parses. The operations that place, fill and
// remove orders (with their log lines) are methods of TradingSimulator; this
// class is the storage with the lookups those operations share.
//
// Line format, pieces joined by single blanks:
//   ID State Date Time Lot Currency Rate OrderType Label
// An empty OrderType or Label leaves two blanks in a row or a trailing blank.
namespace volmerix {

inline constexpr std::string_view osActive = "Активный";
inline constexpr std::string_view osWaiting = "Ожидание";
inline constexpr std::string_view osExecuted = "Исполнен";
inline constexpr std::string_view osCanceled = "Отменен";

// GetOrder's field selectors; the last two serve the program itself.
enum OrderSelector : int {
  oState = 0,
  oDate = 1,
  oTime = 2,
  oCurrency = 3,
  oLot = 4,
  oRate = 5,
  oLineID = 6,       // the ID of the order on a line numbered from 0
  oDescription = 7,  // "STOP LOSS 10000 GBP/USD 1.5774"
};

// Link tokens of the order type, each followed by an order ID: "П/И/n" waits
// for order n to be executed, "В/О/n" is cancelled when order n is executed.
inline constexpr std::string_view PendingLinkToken = "П/И/";
inline constexpr std::string_view CancelLinkToken = "В/О/";
// Text of the order type that makes a new order wait.
inline constexpr std::string_view PendingLinkMark = "П/И";

inline constexpr std::string_view LabelStopLoss = "S/L";
inline constexpr std::string_view LabelTakeProfit = "T/P";
inline constexpr std::string_view LabelStopTrade = "S/T";

struct TOrderRec {
  std::int32_t ID = 0;
  std::string State;
  double Date = 0;  // as read back from its text: a whole day
  double Time = 0;  // as read back from its text: whole seconds
  std::int32_t Lot = 0;
  std::string Currency;
  double Rate = 0;  // as read back from its text: whole points
  std::string OrderType;
  std::string Label;
};

// The line text of an order.
std::string OrderLine(const TOrderRec& order);

// The rate an order line holds for `rate`: its four-decimal text (two for
// "USD/JPY") read back and rounded to four decimals.
double StoredRate(double rate, std::string_view currency);

// Texts searched for in a whole line. The book keeps, per line, which of them
// occur, so the searches of every candle step cost nothing.
enum class LineText : unsigned {
  Active = 1u << 0,
  Waiting = 1u << 1,
  Executed = 1u << 2,
  Canceled = 1u << 3,
  StopLoss = 1u << 4,
  StopTrade = 1u << 5,
  TakeProfit = 1u << 6,
};

class OrderBook {
 public:
  int Count() const { return static_cast<int>(Entries_.size()); }
  bool Empty() const { return Entries_.empty(); }

  // Lines are numbered from 0, top first; callers keep line in 0..Count()-1.
  const TOrderRec& Order(int line) const { return Entries_[Index(line)].Order; }
  const std::string& Line(int line) const { return Entries_[Index(line)].Line; }
  std::vector<std::string> Lines() const;

  // The first line from the top whose ID equals id, or -1.
  int Find(std::int32_t id) const;
  // The largest ID in the book, executed and cancelled orders included; 0 when empty.
  std::int32_t MaxID() const;

  // Whether the line's text contains the state text or label anywhere.
  bool Has(int line, LineText text) const { return (Entries_[Index(line)].Texts & static_cast<unsigned>(text)) != 0; }
  // Neither "Исполнен" nor "Отменен" occurs in the line.
  bool IsLive(int line) const { return !Has(line, LineText::Executed) && !Has(line, LineText::Canceled); }
  // The line holds token + id not followed by a further digit ("В/О/1" does
  // not name order 12).
  bool RefersTo(int line, std::string_view token, std::int32_t id) const;

  // The long forms of the labels found in the line ("STOP LOSS", "STOP TRADE",
  // "TAKE PROFIT" in that order, no separators), then " " Lot " " Currency " " Rate.
  std::string Description(int line) const;

  void Append(TOrderRec order);
  void Replace(int line, TOrderRec order);
  // Replaces every occurrence of the line's present state text, in any letter
  // case, by `state`.
  void ChangeState(int line, std::string_view state);
  void Remove(int line);
  void Clear() { Entries_.clear(); }

 private:
  struct Entry {
    TOrderRec Order;
    std::string Line;
    unsigned Texts = 0;
  };
  static size_t Index(int line) { return static_cast<size_t>(line); }
  static Entry MakeEntry(TOrderRec order);

  std::vector<Entry> Entries_;
};

// The long form of the labels found in a line, as used in log texts and the
// comment of an executed trade.
std::string LabelLongForms(const OrderBook& book, int line);

}  // namespace volmerix
