#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

#include "script_host/ChartSession.h"
#include "statistics/StatisticLog.h"

// What the CLI prints of a chart after a run.
namespace volmerix::cli {

// Every line the CLI prints ends with LF alone, whatever the command.
//
// The chart's log lines; then, after an empty line, "[Строка состояния]" with
// the eight status-bar panels and "[Запись журнала статистики]" with the 15
// cells of the statistics record, one "NAME: text" line each, named by the
// statistics log's header.
void PrintText(std::ostream& out, const ChartSession& session);

// The headings of the two labelled blocks.
inline constexpr std::string_view StatusPanelsHeading = "[Строка состояния]";
inline constexpr std::string_view RecordHeading = "[Запись журнала статистики]";

// The statistics log as the clipboard export holds it, with LF line ends.
void PrintStatisticLog(std::ostream& out, const StatisticLog& log);

// One JSON object: log, statistics (every field by its name), record,
// position, trades, orders, Num, CandleCount, Currency, Period.
nlohmann::ordered_json ChartJson(const ChartSession& session);

// The statistics log's records as {"records": [...]}, one object per record
// keyed by the fields the cells hold (Note, Currency, Period, From, To,
// StartAccount, LotParam, then the TStatisticsRec names Trades ... RecoveryFactor);
// the figures are numbers, the rest texts. The empty row of a fresh log is no record.
nlohmann::ordered_json StatisticLogJson(const StatisticLog& log);

// A JSON value dumped the CLI's way: indented, bytes that are no UTF-8
// replaced (a file name need not be UTF-8), and a line end.
void PrintJson(std::ostream& out, const nlohmann::ordered_json& value);

}  // namespace volmerix::cli
