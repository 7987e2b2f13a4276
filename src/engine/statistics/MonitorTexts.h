#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "market_data/Chart.h"
#include "trading/OrderBook.h"
#include "trading/TradingState.h"

// The texts the debug monitor shows for a chart, and the statistics by field
// name for printing. The window and the CLI only lay these out.
namespace volmerix {

// The position line: date, time, the chart's currency, OpenLot and OpenRate in
// the general number format; empty while flat.
std::string PositionInfo(const Chart& chart, const TPosition& position);

// The book's text: its lines joined by CR LF, as the memo "Ордера" holds it.
std::string OrdersText(const OrderBook& book);

// One cell of the statistics table: its text and whether it is shown red
// (the others are navy).
struct MonitorCell {
  std::string Text;
  bool Red = false;
};

// One row of the statistics table: the caption and the cells of the columns
// "пункты", "$" and "%" (empty text: no field in that column).
struct MonitorRow {
  std::string_view Caption;
  std::array<MonitorCell, 3> Cells;
};

// The 18 rows from "Всего сделок" to "ФВ", in the window's order.
std::vector<MonitorRow> StatisticsTable(const TStatisticsRec& stats);

// Every field of TStatisticsRec by its name, in declaration order, as text
// (integers in decimal, reals in the general number format).
std::vector<std::pair<std::string_view, std::string>> StatisticsFields(const TStatisticsRec& stats);

}  // namespace volmerix
