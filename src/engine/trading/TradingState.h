#pragma once

#include <cstdint>

#include "trading/OrderBook.h"
#include "trading/TradeStatistics.h"

// What the simulator keeps for one chart besides the chart's own stores
// (candles, trade records, order marks, log): the book, the position, the
// statistics and the two test flags the simulator shares with the candle step.
// A plain value: copying a Chart together with its TradingState gives an
// independent worker for the optimiser.
namespace volmerix {

// The chart's one net position; the script sees it as OpenLot, OpenRate,
// OpenDate and OpenTime.
struct TPosition {
  std::int32_t OpenLot = 0;  // positive long, negative short, 0 flat
  double OpenRate = 0;       // average rate, four decimals; 0 when flat
  double OpenDate = 0;       // date of the last deal that left a position open
  double OpenTime = 0;
};

struct TradingState {
  OrderBook Orders;
  TPosition Position;
  TStatisticsRec Statistics;

  // While set, SetOrder places nothing and the candle step's SetLot opens
  // nothing. Set by LotValid, by the end of the processing range and during the
  // search of GoToCandle; cleared by ClearStatistic.
  bool IdleMode = false;
  // The signed lot of the deal the next ExecuteTrade carries out.
  std::int32_t PendingLot = 0;

  // Whether the log already said that the trade records or the order marks of
  // the chart are used up (said once until the next reset).
  bool TradesFullReported = false;
  bool MarksFullReported = false;
};

}  // namespace volmerix
