#pragma once

#include <functional>
#include <string>
#include <vector>

#include "market_data/Chart.h"
#include "settings/ProgramSettings.h"
#include "statistics/ClearStatistic.h"
#include "trading/TradingState.h"

// "Статистика реальных сделок по краткому отчету IDSystem": the dealer's short
// report of real trades (reports/ShortReport.h) is replayed through the
// simulator's trade execution into a chart, and the statistics of the result
// are written into the chart's log.
//
// A position is replayed when its closing row is reached: the nearest opening
// row of the same instrument above it, and every row of that instrument from
// there down to the closing row (additions, partial closes), in report order.
// A closing row without an opening row replays nothing, and no row is
// replayed twice (a position closed by two closing rows replays its opening
// once, at the first). Every replayed row is
// one ExecuteTrade with the report's rate as it stands (not spread-based); the
// newest trade record then gets ExitCandle 1.
//
// The workbook is only read, never saved or changed.
namespace volmerix {

// "Очистить все" of the shell with the report's starting deposit: the deposit
// edit takes the deposit, the chart's log is cleared and the statistics reset
// with it (ClearStatistic without a log record).
using ClearAllWithDeposit = std::function<void(double deposit)>;

struct ReportReplayResult {
  bool Completed = false;  // every data row was read and the summary logged
  double StartDeposit = 0;  // the balance of the first data row
  int DealsReplayed = 0;    // rows handed to ExecuteTrade
  // The row being read when the replay failed (0 before any row) and the
  // error text; Error is empty when Completed.
  int ErrorRow = 0;
  std::string Error;
  // The five summary lines, as logged; empty when not Completed.
  std::vector<std::string> Summary;
};

// Replays the report at `path` (".xls" or ".xlsx") into the chart and its
// trading state. The caller has stopped any running test and put the chart at
// the beginning of its history ("В начало истории"): the replay's trade
// records take the current candle as their entry candle.
//
// Steps: read the workbook; find the header and the data rows; "Очистить все"
// with the first data row's balance as the deposit; log "Стартовый депозит: "
// + the account + "$"; replay the rows; log the five summary lines:
//   "Итоговый депозит: " + Account + "$"
//   "Статистика за период с " + column 1 of the first data row + " по " + column 1 of the last + ":"
//   "Всего сделок: " + Trades + ", перевес: " + Excess
//   "Чистая прибыль: " + NetPoints + "п. " + NetProfit + "$ " + NetProfitPct + "%"
//   "МИДД: " + Drawdown + "$ ДПФ: " + AdjustedProfitFactor + " ПФ: " + ProfitFactor
// Numbers in the general format. Each line is a line of the chart's log.
//
// Any failure (a missing or damaged workbook, a sheet without the header row,
// a cell that is not a date, time or number) ends the replay and logs
// "Ошибка при обработке строки " + row + ": " + the error text, where row is
// the sheet row whose cell failed (0 when no row was read yet). The trades
// replayed so far stay in the chart; no summary is logged. Nothing is thrown.
// PendingLot is 0 afterwards.
//
// This form does "Очистить все" itself: inputs.StartAccount takes the balance
// as the deposit edit takes a text (StartAccountChange: below 1 it becomes
// "1000"), the chart's log is cleared and ClearStatistic runs without a record.
ReportReplayResult ReplayReport(Chart& chart, TradingState& state, const ProgramSettings& settings,
                                RunInputs& inputs, const std::string& path);

// The same with the shell's own "Очистить все", which is handed the balance
// and must leave the statistics reset to the deposit it takes from it.
ReportReplayResult ReplayReport(Chart& chart, TradingState& state, const ProgramSettings& settings,
                                const std::string& path, const ClearAllWithDeposit& clearAll);

}  // namespace volmerix
