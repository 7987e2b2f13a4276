#pragma once

#include <array>
#include <string>

#include "trading/TradeStatistics.h"

// The eight panels of a chart's status bar. Trade execution and ClearStatistic
// tell the chart's observer StatusStatisticsChanged; the window then shows
// these texts.
namespace volmerix {

using StatusPanels = std::array<std::string, 8>;

// Trades, Excess, NetPoints "п.", NetProfit "$", NetProfitPct "%", Drawdown "$",
// AdjustedProfitFactor, RecoveryFactor; reals in the general number format.
StatusPanels ShowStatusStatistics(const TStatisticsRec& stats);

}  // namespace volmerix
