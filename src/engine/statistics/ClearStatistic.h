#pragma once

#include <string>

#include "market_data/Chart.h"
#include "statistics/StatisticLog.h"
#include "trading/TradingState.h"

// The reset of a chart for the next test run, with the statistics record it
// may first write into the statistics log. Callers: "Сбросить статистику в
// журнал" and every pass of the optimisation loop with the log; loading a
// history, "Очистить все", a change of the deposit (for every open chart) and
// the trading-system action without it.
namespace volmerix {

// The inputs of a test run that the main window's controls (or the CLI's
// options) hold: the deposit text of "Депозит" and the text of "Управление лотом".
struct RunInputs {
  std::string StartAccount = "1000";
  std::string LotParam = "10000";
};

// What ClearStatistic tells beyond the chart's observer (which hears
// OrdersChanged, PositionChanged, StatusStatisticsChanged and RepaintWanted).
class StatisticsObserver {
 public:
  virtual ~StatisticsObserver() = default;
  // The debug monitor sets its vertical scroll bar to 0, its horizontal one to
  // 1, and refreshes.
  virtual void StatisticsReset() {}
  // A record went into the statistics log at this grid row.
  virtual void StatisticLogRowWritten(int /*row*/) {}
};

// The 15 cells of the chart's statistics record: an empty note, currency,
// period name, the dates of the profile's first test candle and of the
// current candle, the deposit and lot texts, Trades, Excess, NetPoints,
// NetProfit, NetProfitPct, Drawdown, AdjustedProfitFactor, RecoveryFactor.
StatisticRow StatisticsRecord(const Chart& chart, const TStatisticsRec& stats, const RunInputs& inputs);

// Resets the chart: with withLog, a log given and at least one trade, first
// puts the record into the log. Then the statistics start again from the
// deposit, the book is emptied (no log line), the position made flat, candle
// colours and layer values wiped, trade records and order marks dropped, and
// the idle mode cleared. Returns the log row written, or 0.
int ClearStatistic(Chart& chart, TradingState& state, const RunInputs& inputs, bool withLog,
                   StatisticLog* log = nullptr, StatisticsObserver* observer = nullptr);

}  // namespace volmerix
