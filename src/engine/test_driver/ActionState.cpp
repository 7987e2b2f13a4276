/*
 * Derives the enabled states from one snapshot through three shared conditions: a chart exists, no
 * loop runs, candles remain ahead.
 */
#include "test_driver/ActionState.h"

namespace volmerix {

ActionState UpdateActions(const ActionInputs& in) {
  const bool chart = in.HasChart;
  const bool idle = !in.Running;
  const bool notAtEnd = in.Num < in.CandleCount;
  ActionState s;
  s.acStop = in.Running;
  // At the last candle a loop may still start when LoopFromFirst is set, because it then returns
  // to the first test candle.
  s.acLoop = chart && idle && (notAtEnd || in.LoopFromFirst);
  s.acNext = chart && idle && notAtEnd;
  s.acNextPos = s.acNext;
  s.acLoadHistory = in.StartupComplete;
  s.acHistoryUpdate = chart && idle;
  s.Label34 = chart;
  s.Edit3 = chart;
  s.Period = chart && idle;
  s.DateHistory = chart && idle;
  s.TimeHistory = chart && idle;
  s.acGoTo = chart && idle;
  s.acFirst = chart;
  s.acClearStatistic = chart && in.ClosedTrades > 0;
  s.CSVXpressAnal = s.acClearStatistic;
  s.StartAccount = idle;
  s.LotParam = idle;
  s.acVertCorrect = s.acVertAutoCorrect = s.acGoToCurrent = s.acCandlesUpdate = s.acCandlesProfile = s.acTS = chart;
  s.acLoadTS = chart;
  // Without a chart both optionals stay empty, which differs from false.
  if (chart) {
    s.Loop1Run = idle && !in.LoopRunning;
    s.Loop1Stop = in.LoopRunning;
  }
  return s;
}

}  // namespace volmerix
