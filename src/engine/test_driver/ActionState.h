#pragma once

#include <optional>

// Which commands of the main window may be used, computed in one pass from
// the state of the test. Stateless: the windows call it whenever they update
// their actions and apply the result.
namespace volmerix {

struct ActionInputs {
  bool HasChart = false;         // a chart window is active
  bool Running = false;          // a loop runs
  int Num = 0;                   // the active chart's current candle
  int CandleCount = 0;
  bool LoopFromFirst = false;    // the active chart's profile check box
  int ClosedTrades = 0;          // the active chart's Trades
  bool LoopRunning = false;      // the active chart's optimisation loop runs
  bool StartupComplete = false;  // the desktop has been restored
};

// Enabled states by element name. The profile buttons "A" and "S" are touched
// only when a chart is active (nothing otherwise).
struct ActionState {
  bool acStop = false, acLoop = false, acNext = false, acNextPos = false;
  bool acLoadHistory = false, acHistoryUpdate = false;
  bool Label34 = false, Edit3 = false, Period = false, DateHistory = false, TimeHistory = false;
  bool acGoTo = false, acFirst = false, acClearStatistic = false, CSVXpressAnal = false;
  bool StartAccount = false, LotParam = false;
  bool acVertCorrect = false, acVertAutoCorrect = false, acGoToCurrent = false, acCandlesUpdate = false;
  bool acCandlesProfile = false, acTS = false, acLoadTS = false;
  std::optional<bool> Loop1Run, Loop1Stop;
};

ActionState UpdateActions(const ActionInputs& in);

}  // namespace volmerix
