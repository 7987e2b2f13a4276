#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

#include "script_host/ChartSession.h"

// What the CLI prints of a chart after a run.
namespace volmerix::cli {

// The chart's log lines, then the eight status-bar panel texts and the 15
// cells of the statistics record, each on one line, tab-separated.
void PrintText(std::ostream& out, const ChartSession& session);

// One JSON object: log, statistics (every field by its name), record,
// position, trades, orders, Num, CandleCount, Currency, Period.
nlohmann::ordered_json ChartJson(const ChartSession& session);

}  // namespace volmerix::cli
