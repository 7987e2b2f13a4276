/*
 * Applies the edit rules to a profile's texts and records whether an edit touched the trading
 * system. Typed text passes through a rule function where one applies, is stored, and for
 * trading-system values is followed by TSChange. Removing, renaming and moving parameters is left
 * to ForeignParams, and the flag is raised only when it reports a change. TakeTSChange hands
 * TSChanged to the caller and resets it, while the number readers convert the stored texts only
 * when asked.
 */
#include "settings/Profile.h"

#include "common/NumberFormat.h"
#include "common/Text.h"

namespace volmerix {

// An accepted text comes back as typed, not rebuilt from the number, so the caller sees no
// replacement for it. "-3" and "abc" both give "0".
std::string CountEditValue(std::string_view text) {
  const auto number = TryStrToInt(text);
  if (!number || *number < 0) return "0";
  return std::string(text);
}

// Typing "500" with 300 candles gives "300"; with no candles it stays "500".
std::string MinCandleValue(std::string_view text, int candleCount) {
  const auto number = TryStrToInt(text);
  if (!number || *number < 1) return "1";
  // Without candles there is no count to clamp to: the history that comes
  // next is checked by the loader, and a saved range survives a restart.
  if (candleCount >= 1 && *number > candleCount) return std::to_string(candleCount);
  return std::string(text);
}

std::string AtLeastOneText(std::string_view text) {
  // This compares characters, not numbers: "05" and "-2" sort before "1" and are replaced, while
  // "10" and even "abc" pass.
  if (text < std::string_view("1")) return "1";
  return std::string(text);
}

std::string ZeroWhenEmpty(std::string_view text) {
  if (text.empty()) return "0";
  return std::string(text);
}

const Profile& Profile::DisplayDefaults() {
  static const Profile defaults = [] {
    Profile p;
    p.ExOrderColor = 16711680;
    p.DebugWidth = "1";
    p.DebugScale = "20";
    return p;
  }();
  return defaults;
}

std::string Profile::BGPeriod() const {
  // The index can be -1 or point past a list that now holds fewer items; both give an empty text.
  if (BGPeriodIndex < 0 || BGPeriodIndex >= static_cast<int>(BGPeriodItems.size())) return {};
  return BGPeriodItems[static_cast<size_t>(BGPeriodIndex)];
}

void Profile::SelectBGPeriod(std::string_view name) {
  // Cleared first, so a name that is not in the list leaves nothing selected.
  BGPeriodIndex = -1;
  for (size_t i = 0; i < BGPeriodItems.size(); ++i)
    if (SameText(BGPeriodItems[i], name)) {
      BGPeriodIndex = static_cast<int>(i);
      return;
    }
}

void Profile::TSChange() {
  if (BelongsToChart) TSChanged = true;
}

bool Profile::TakeTSChange() {
  const bool changed = TSChanged;
  TSChanged = false;
  return changed;
}

int Profile::MinCandleNumber() const { return StrToInt(MinCandle); }
int Profile::LoadCandlesNumber() const { return StrToInt(LoadCandles); }
int Profile::LastCandleNumber() const {
  if (LastCandle.empty() || LastCandle == "0") return 0;
  return StrToInt(LastCandle);
}
int Profile::CodeAbsentNumber() const { return StrToInt(Code_Absent); }
int Profile::CodeSmallNumber() const { return StrToInt(Code_Small); }
int Profile::CodeAverageNumber() const { return StrToInt(Code_Average); }
int Profile::CodeCandlesNumber() const { return StrToInt(Code_Candles); }

namespace {

// Stores the validated form of `text`; true when it differs from what was typed.
bool StoreValidated(std::string& edit, std::string text, std::string validated) {
  const bool replaced = validated != text;
  edit = std::move(validated);
  return replaced;
}

}  // namespace

bool Profile::ChangeLoadCandles(std::string text) {
  // Computed in its own statement because text is moved in the next one; within a single call the
  // move could run before the rule reads it.
  std::string validated = CountEditValue(text);
  const bool replaced = StoreValidated(LoadCandles, std::move(text), std::move(validated));
  TSChange();
  return replaced;
}

bool Profile::ChangeLastCandle(std::string text) {
  std::string validated = CountEditValue(text);
  return StoreValidated(LastCandle, std::move(text), std::move(validated));
}

Profile::MinCandleResult Profile::ChangeMinCandle(std::string text, int candleCount, int currentCandle, bool byUser) {
  MinCandleResult result;
  std::string validated = MinCandleValue(text, candleCount);
  result.Replaced = StoreValidated(MinCandle, std::move(text), std::move(validated));
  // Uses the stored value, after clamping: "500" typed with 300 candles and the current candle at
  // 300 is stored as "300" and restarts nothing.
  result.RestartTest = byUser && StrToInt(MinCandle) > currentCandle;
  return result;
}

void Profile::ChangeCoding(std::string Profile::*edit, std::string text) {
  this->*edit = std::move(text);
  TSChange();
}

void Profile::ChangeCodeMode(int index) {
  Code_Mode = index;
  TSChange();
}

void Profile::LeaveCodingEdits() {
  Code_Absent = ZeroWhenEmpty(Code_Absent);
  Code_Small = ZeroWhenEmpty(Code_Small);
  Code_Average = ZeroWhenEmpty(Code_Average);
  Code_Candles = AtLeastOneText(Code_Candles);
}

void Profile::LeaveShowFPCount() { ShowFPCount = ZeroWhenEmpty(ShowFPCount); }

void Profile::LeaveWidthEdits() {
  for (std::string* edit : {&CandleWidth, &BGCandleWidth, &OrderWidth, &ProfitWidth, &LossWidth, &ParitetWidth,
                            &DebugWidth, &DebugScale})
    *edit = AtLeastOneText(*edit);
}

void Profile::ChangeSignal(int row, int column, std::string text) {
  Signals.Cell(row, column) = std::move(text);
  TSChange();
}

void Profile::ChangeParamCell(int row, size_t column, std::string text) {
  // Both at calls throw std::out_of_range for a bad index, a negative row included since it turns
  // into a huge size_t; the flag is then not raised.
  ForeignParams.Rows.at(static_cast<size_t>(row)).at(column) = std::move(text);
  TSChange();
}

int Profile::AddParameter() {
  const int row = ForeignParams.Add();
  TSChange();
  return row;
}

bool Profile::RemoveParameter(int row) {
  if (!ForeignParams.Remove(row)) return false;
  TSChange();
  return true;
}

void Profile::RenameParameter(int row, std::string name) {
  if (ForeignParams.SetName(row, std::move(name))) TSChange();
}

void Profile::DescribeParameter(int row, std::string description) {
  if (ForeignParams.SetDescription(row, std::move(description))) TSChange();
}

int Profile::MoveParameterUp(int row) {
  const int current = ForeignParams.MoveUp(row);
  // A returned row equal to the given one means no exchange took place, so the flag stays as it
  // was.
  if (current != row) TSChange();
  return current;
}

int Profile::MoveParameterDown(int row) {
  const int current = ForeignParams.MoveDown(row);
  if (current != row) TSChange();
  return current;
}

void Profile::FillRandomDefaults(std::string_view volatility, std::string_view gap) {
  const auto fill = [](std::string& edit, std::string_view value) {
    // Only empty edits are filled, so values already entered survive repeated calls.
    if (edit.empty()) edit = std::string(value);
  };
  fill(RndVolatile, volatility);
  fill(RndShadowDelim, "1.3");
  fill(RndGap, gap);
  fill(RndBalWhite, "3");
  fill(RndBalBlack, "2");
}

}  // namespace volmerix
