#pragma once

#include <cstdint>

// The statistics of a chart's trading since its last reset. Trade execution
// feeds them after every deal, so the record and its two update rules live with
// the simulator; the status-bar texts, the reset (ClearStatistic) and the
// statistics log are in statistics/.
//
// Only full closes count as trades; c is such a close's result in points and M
// its result in dollars. Point sums are 64-bit so that no run of results can
// overflow them. The defaults are those of a reset with the default deposit
// of 1000 dollars (ClearStatistic sets them from the deposit).
namespace volmerix {

struct TStatisticsRec {
  double DepositUnit = 10;             // a hundredth of the starting deposit: the divisor of every percent
  double AccountPeak = 1000;           // highest Account since the reset
  int Trades = 0;                      // "Всего сделок"
  int Won = 0;                         // "Выиграно"
  int Lost = 0;                        // "Проиграно"
  int Excess = 0;                      // "Перевес": Won - Lost
  int MaxWinStreak = 0;                // "Выигр. подряд"
  int MaxLossStreak = 0;               // "Проиг. подряд"
  std::int64_t GrossProfitPoints = 0;  // "Валовая прибыль"
  std::int64_t GrossLossPoints = 0;    // "Валовый убыток", as a positive sum
  std::int64_t NetPoints = 0;          // "Чистая прибыль"
  std::int64_t ExpectationPoints = 0;  // "МО"
  std::int64_t AvgWinPoints = 0;       // "Сред. выигрыш"
  std::int64_t AvgLossPoints = 0;      // "Сред. проигрыш"
  std::int64_t MaxWinPoints = 0;       // "Макс. выигрыш"
  std::int64_t MaxLossPoints = 0;      // "Макс. проигрыш"
  int WinStreak = 0;
  int LossStreak = 0;
  std::int64_t DrawdownPoints = 0;  // "МИДД": largest fall of NetPoints below PeakPoints
  std::int64_t PeakPoints = 0;
  double Account = 1000;  // "Итоговый депозит"; the script variable Account
  double GrossProfit = 0;
  double GrossLoss = 0;  // as a positive sum
  double NetProfit = 0;
  double Drawdown = 0;  // "МИДД", dollars: largest fall of Account below AccountPeak
  double MaxWin = 0;
  double MaxLoss = 0;
  double ProfitFactor = 0;          // "ПФ"
  double AdjustedProfitFactor = 0;  // "ДПФ": without the largest win
  double RecoveryFactor = 0;        // "ФВ"
  double GrossProfitPct = 0;
  double GrossLossPct = 0;
  double NetProfitPct = 0;
  double DrawdownPct = 0;  // DrawdownPoints / DepositUnit
};

// Counts one full close of c points: trades, wins or losses, runs, sums,
// averages (rounded up) and the expectation.
void UpdatePointStats(TStatisticsRec& stats, std::int64_t c);

// Updates the dollar figures, the drawdowns and the ratios after a deal of c
// points and M dollars (both 0 for a deal that is no full close). Runs after
// Account has taken the deal's dollars.
void UpdateMoneyStats(TStatisticsRec& stats, std::int64_t c, double m);

}  // namespace volmerix
