/*
 * Stores each order as its fields, its text line and a set of flags for the state and label texts
 * found in that line. Append, Replace and ChangeState all build the entry anew through MakeEntry,
 * which keeps the three in agreement. Lookups by ID walk the entries from the top, and label and
 * state questions are answered from the flags. Line numbers are plain positions that are not
 * checked, and they shift when a line is removed.
 */
#include "trading/OrderBook.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/Currency.h"
#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "trading/MoneyRules.h"

namespace volmerix {

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The whole line is searched, so a state or label text inside the order type or label sets its
// flag too, and several flags can be set at once.
unsigned ScanTexts(std::string_view line) {
  unsigned texts = 0;
  const auto mark = [&](std::string_view part, LineText flag) {
    if (Contains(line, part)) texts |= static_cast<unsigned>(flag);
  };
  mark(osActive, LineText::Active);
  mark(osWaiting, LineText::Waiting);
  mark(osExecuted, LineText::Executed);
  mark(osCanceled, LineText::Canceled);
  mark(LabelStopLoss, LineText::StopLoss);
  mark(LabelStopTrade, LineText::StopTrade);
  mark(LabelTakeProfit, LineText::TakeProfit);
  return texts;
}

// Every occurrence of `from` in any letter case replaced by `to`. Case folding
// keeps the byte length of Latin and Cyrillic letters, so offsets found in the
// folded text hold in the original.
std::string ReplaceIgnoringCase(const std::string& text, std::string_view from, std::string_view to) {
  // An empty needle would match at the same offset again and again, and the loop below would not
  // end.
  if (from.empty()) return text;
  const std::string folded = LowerCase(text);
  const std::string needle = LowerCase(from);
  std::string result;
  size_t at = 0;
  for (size_t hit = folded.find(needle); hit != std::string::npos; hit = folded.find(needle, at)) {
    result.append(text, at, hit - at);
    result.append(to);
    // The search resumes behind the match in the original text, so inserted text is not searched
    // again, even if it contains the needle.
    at = hit + needle.size();
  }
  result.append(text, at, std::string::npos);
  return result;
}

}  // namespace

std::string OrderLine(const TOrderRec& order) {
  return IntToStr(order.ID) + " " + order.State + " " + DateToStr(order.Date) + " " + TimeToStr(order.Time) +
         " " + IntToStr(order.Lot) + " " + order.Currency + " " + RateText(order.Rate, order.Currency) + " " +
         order.OrderType + " " + order.Label;
}

// Gives the value that survives the trip through the line text: 1.57743 comes back as 1.5774, and
// 110.254 for "USD/JPY" as 110.25.
double StoredRate(double rate, std::string_view currency) {
  if (!std::isfinite(rate)) return rate;
  std::string text = FormatRate(rate, currency);
  // Thousands are grouped by a blank, which the reader does not take.
  std::erase(text, ' ');
  return SimpleRoundTo(StrToFloat(text), -4);
}

std::vector<std::string> OrderBook::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(Entries_.size());
  for (const Entry& e : Entries_) lines.push_back(e.Line);
  return lines;
}

int OrderBook::Find(std::int32_t id) const {
  for (size_t i = 0; i < Entries_.size(); ++i)
    if (Entries_[i].Order.ID == id) return static_cast<int>(i);
  return -1;
}

std::int32_t OrderBook::MaxID() const {
  std::int32_t largest = 0;
  for (const Entry& e : Entries_) largest = std::max(largest, e.Order.ID);
  return largest;
}

bool OrderBook::RefersTo(int line, std::string_view token, std::int32_t id) const {
  const std::string& text = Entries_[Index(line)].Line;
  const std::string wanted = std::string(token) + IntToStr(id);
  for (size_t hit = text.find(wanted); hit != std::string::npos; hit = text.find(wanted, hit + 1)) {
    const size_t after = hit + wanted.size();
    // A digit behind the match means a longer ID, so the search goes on: in "В/О/12 В/О/1" order 1
    // is found at the second hit. The cast is needed because isdigit is undefined for negative
    // values, which bytes of Cyrillic text can be.
    if (after >= text.size() || !std::isdigit(static_cast<unsigned char>(text[after]))) return true;
  }
  return false;
}

std::string OrderBook::Description(int line) const {
  const TOrderRec& order = Order(line);
  return LabelLongForms(*this, line) + " " + IntToStr(order.Lot) + " " + order.Currency + " " +
         RateText(order.Rate, order.Currency);
}

// The fields are stored as given, without rounding, so the caller must pass a rate that already
// equals its text (see StoredRate). The move comes last because the line is built from the same
// record.
OrderBook::Entry OrderBook::MakeEntry(TOrderRec order) {
  Entry entry;
  entry.Line = OrderLine(order);
  entry.Texts = ScanTexts(entry.Line);
  entry.Order = std::move(order);
  return entry;
}

void OrderBook::Append(TOrderRec order) {
  Entries_.push_back(MakeEntry(std::move(order)));
}

void OrderBook::Replace(int line, TOrderRec order) {
  Entries_[Index(line)] = MakeEntry(std::move(order));
}

void OrderBook::ChangeState(int line, std::string_view state) {
  // Works on a copy; the stored entry stays as it was until the last statement replaces line,
  // flags and fields together.
  TOrderRec order = Order(line);
  // State texts hold no blank, so no occurrence spans two pieces of the line:
  // replacing piece by piece is replacing in the whole line.
  const std::string present = order.State;
  // The old state was copied first because this assignment overwrites it, and the two replacements
  // after it still have to search for the old text.
  order.State = ReplaceIgnoringCase(order.State, present, state);
  order.OrderType = ReplaceIgnoringCase(order.OrderType, present, state);
  order.Label = ReplaceIgnoringCase(order.Label, present, state);
  Entries_[Index(line)] = MakeEntry(std::move(order));
}

void OrderBook::Remove(int line) {
  // Lines below move up by one, so line numbers held by a caller beyond this one no longer fit.
  Entries_.erase(Entries_.begin() + static_cast<std::ptrdiff_t>(line));
}

std::string LabelLongForms(const OrderBook& book, int line) {
  // Two labels run together, as in "STOP LOSSTAKE PROFIT"; without a label the text is empty and
  // Description then starts with a blank.
  std::string forms;
  if (book.Has(line, LineText::StopLoss)) forms += "STOP LOSS";
  if (book.Has(line, LineText::StopTrade)) forms += "STOP TRADE";
  if (book.Has(line, LineText::TakeProfit)) forms += "TAKE PROFIT";
  return forms;
}

}  // namespace volmerix
