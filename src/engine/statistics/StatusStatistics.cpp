/*
 * Formats one statistics record as status bar texts; the order inside the braces decides which
 * panel shows which value.
 */
#include "statistics/StatusStatistics.h"

#include "common/NumberFormat.h"

namespace volmerix {

StatusPanels ShowStatusStatistics(const TStatisticsRec& s) {
  return {IntToStr(s.Trades),
          IntToStr(s.Excess),
          IntToStr(s.NetPoints) + "п.",
          FloatToStr(s.NetProfit) + "$",
          FloatToStr(s.NetProfitPct) + "%",
          FloatToStr(s.Drawdown) + "$",
          FloatToStr(s.AdjustedProfitFactor),
          FloatToStr(s.RecoveryFactor)};
}

}  // namespace volmerix
