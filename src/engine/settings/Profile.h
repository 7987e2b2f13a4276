#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ParameterGrid.h"
#include "settings/SignalMap.h"

// The history profile of a chart: how the chart and the debug monitor draw,
// how the run loop starts, the range of candles a test covers (the display
// keys), and the trading system's own settings: candle-coding thresholds, the
// signal map, the load limit and the external parameters (the trading-system
// keys). A second profile without a chart edits the default profile.
//
// Values are kept as the texts the window's edits hold, because that is how
// the readers take them: a width or a count is compared as text in places
// (CandleWidth, ShowFPCount, LastCandle) and converted where it is used, so a
// value that is not a number fails there, not here. Colours are 32-bit colour
// values (0x00BBGGRR; system colours carry 0xFF in the top byte).
//
// The model never reaches the chart: an edit that changes the trading system
// raises TSChanged, which the chart folds into its TSModified; saving the
// trading system clears both.
namespace volmerix {

// The two trading-system keys that belong to the chart rather than to the
// profile: the script's dialect and the number of drawing layers.
struct ChartTSKeys {
  std::string SyntaxType = "PascalScript";  // "PascalScript", "C++Script", "JScript" or "BasicScript"
  int LayersCount = 5;                      // 0..20

  bool operator==(const ChartTSKeys&) const = default;
};

// Entries of the list Code_Mode, by index.
inline constexpr std::string_view CodeModeItems[] = {"среднее элементов N свечей", "максимум элементов N свечей",
                                                     "среднее N свечей"};
// Entries of the list ShowFPType, by index.
inline constexpr std::string_view ShowFPTypeItems[] = {"Имена параметров", "Описания параметров"};

struct Profile {
  // ---- Display keys, in the order they are written. The initializers are the
  // values a new window shows; a key missing from a file reads as the value
  // of DisplayDefaults(), which differs for ExOrderColor, DebugWidth and DebugScale.
  bool ShowCandles = true;
  std::string CandleWidth = "1";
  std::uint32_t WhiteColor = 16711680;  // blue
  std::uint32_t BlackColor = 0;         // black
  std::string BGCandleWidth = "2";
  std::uint32_t BGWhiteColor = 12639424;  // money green
  std::uint32_t BGBlackColor = 12639424;  // money green
  std::string OrderWidth = "1";
  std::uint32_t ExOrderColor = 8421504;  // grey; blue when read missing
  std::uint32_t OrderColor = 128;        // maroon
  bool ShowOrders = false;
  bool ShowPositions = true;
  std::uint32_t ProfitColor = 32768;     // green
  std::uint32_t LossColor = 128;         // maroon
  std::uint32_t ParitetColor = 8388608;  // navy
  std::string ProfitWidth = "2";
  std::string LossWidth = "2";
  std::string ParitetWidth = "2";
  bool PanelVisible = true;
  bool LoopFromFirst = true;
  bool LoopAfterHistoryLoaded = true;
  std::string DebugWidth = "4";  // "1" when read missing
  std::string DebugScale = "4";  // "20" when read missing
  bool ShowGistBargains = true;
  bool ShowGistAccount = true;
  bool ShowMaxAccountValue = true;
  bool ShowAccount = true;
  std::uint32_t GistBargains_color = 0;
  std::uint32_t MaxAccountValue_color = 16711680;
  std::uint32_t Account_color = 32768;
  std::uint32_t GistAccount_positive_color = 32768;
  std::uint32_t GistAccount_negative_color = 255;
  int ShowFPType = 0;  // index into ShowFPTypeItems
  std::string ShowFPCount = "5";
  std::uint32_t ShowFPColor = 16711680;
  std::string MinCandle = "1";   // first candle of the test
  std::string LastCandle = "0";  // last candle of the test; "" or "0": none

  // ---- Trading-system keys (section "Config" of a trading-system file).
  std::string Code_Absent = "20";   // per cent
  std::string Code_Small = "50";    // per cent
  std::string Code_Average = "80";  // per cent; "90" when read missing
  std::string Code_Candles = "20";  // N
  int Code_Mode = 2;                // index into CodeModeItems
  SignalMap Signals;
  std::string LoadCandles = "0";  // load at most this many candles; "0": all
  ParameterGrid ForeignParams;

  // ---- Kept by the chart's section of the settings file, not a display key.
  std::vector<std::string> BGPeriodItems;  // the period table fills them
  int BGPeriodIndex = -1;                  // -1: no background chart

  // ---- The random history generator; held only while the window exists.
  std::string RndVolatile;
  std::string RndShadowDelim;
  std::string RndGap;
  std::string RndBalWhite;
  std::string RndBalBlack;

  // ---- State of the window.
  bool BelongsToChart = true;  // false for the editor of the default profile
  bool LoopRunning = false;    // the auto-substitution loop runs
  bool TSChanged = false;      // set by TSChange; the chart folds it into TSModified

  // The display values a key missing from a file reads as.
  static const Profile& DisplayDefaults();

  // The selected background period, "" when none.
  std::string BGPeriod() const;
  // Selects the item equal to `name` (letter case ignored); none when absent.
  void SelectBGPeriod(std::string_view name);

  // Marks the trading system changed, only for a profile that belongs to a chart.
  void TSChange();
  // Returns TSChanged and clears it.
  bool TakeTSChange();

  // ---- Typed readers. Each throws ConversionError for a text that is not a
  // whole number, as the readers of the profile expect.
  int MinCandleNumber() const;
  int LoadCandlesNumber() const;
  // The last candle of the test, or 0 when LastCandle is "" or "0".
  int LastCandleNumber() const;
  int CodeAbsentNumber() const;
  int CodeSmallNumber() const;
  int CodeAverageNumber() const;
  int CodeCandlesNumber() const;

  // ---- Edits, as the window applies them. Each returns true when the typed
  // text was replaced (the window then selects the text).

  // LoadCandles and LastCandle, on every change: empty, not an integer or
  // negative becomes "0". LoadCandles also marks the trading system changed.
  bool ChangeLoadCandles(std::string text);
  bool ChangeLastCandle(std::string text);

  struct MinCandleResult {
    bool Replaced = false;
    bool RestartTest = false;  // run "В начало истории"
  };
  // MinCandle, on every change: empty, not an integer or below 1 becomes "1";
  // above candleCount becomes candleCount (a chart without candles keeps the
  // number, which the history loader checks later). A change by the user
  // to a value beyond the chart's current candle restarts the test.
  MinCandleResult ChangeMinCandle(std::string text, int candleCount, int currentCandle, bool byUser);

  // Code_Absent, Code_Small, Code_Average, Code_Candles and Code_Mode: store
  // and mark the trading system changed.
  void ChangeCoding(std::string Profile::*edit, std::string text);
  void ChangeCodeMode(int index);

  // On leaving: Code_Absent, Code_Small, Code_Average and ShowFPCount empty
  // become "0"; Code_Candles and the width edits sorting before "1" as text
  // (empty, or beginning with "0") become "1".
  void LeaveCodingEdits();
  void LeaveShowFPCount();
  void LeaveWidthEdits();

  // A typed key in the signal map or the parameter grid: store and mark changed.
  void ChangeSignal(int row, int column, std::string text);
  void ChangeParamCell(int row, size_t column, std::string text);

  // Parameter-grid buttons; each marks the trading system changed when it
  // changed the grid ("+", "-", "R", move up, move down).
  int AddParameter();
  bool RemoveParameter(int row);
  void RenameParameter(int row, std::string name);
  void DescribeParameter(int row, std::string description);
  int MoveParameterUp(int row);
  int MoveParameterDown(int row);

  // Empty random-generator edits get their defaults: "1.3", "3", "2" and, for
  // the volatility and the gap, the values the period table gives for the
  // active chart's period (empty without an active chart).
  void FillRandomDefaults(std::string_view volatility, std::string_view gap);

  bool operator==(const Profile&) const = default;
};

// Edit rules on their own, for callers that validate a text they set.
std::string CountEditValue(std::string_view text);                   // "0" for empty, non-integer, negative
std::string MinCandleValue(std::string_view text, int candleCount);  // "1" below 1; clamped to a count >= 1
std::string AtLeastOneText(std::string_view text);                   // "1" when text < "1" as a string
std::string ZeroWhenEmpty(std::string_view text);                    // "0" for an empty text

}  // namespace volmerix
