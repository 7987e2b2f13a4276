/*
 * Writes the results of a run or an optimisation as labelled text or as JSON. PrintText and
 * ChartJson read the same session and both take the record from StatisticsRecord, so the two forms
 * agree on it. The functions that return JSON only build a value with its keys in insertion order;
 * PrintJson turns that value into text. The session and the log are taken by const reference and
 * are not changed.
 */
#include "cli/Output.h"

#include <cmath>
#include <cstdint>

#include "common/Cp1251.h"
#include "common/NumberFormat.h"
#include "statistics/ClearStatistic.h"
#include "statistics/StatusStatistics.h"

namespace volmerix::cli {

namespace {

// The record's cells by column: the field each holds, and whether it is a figure.
struct RecordField {
  const char* Name;
  bool Figure;
};

// The order must follow the log's columns, because RecordJson pairs entry and cell by index: entry
// 7, Trades, is the first figure. If a column is added without an entry here, that entry's Name is
// null and can't serve as a key.
constexpr RecordField RecordFields[StatisticLogColumns] = {
    {"Note", false},     {"Currency", false},  {"Period", false},           {"From", false},
    {"To", false},       {"StartAccount", false}, {"LotParam", false},      {"Trades", true},
    {"Excess", true},    {"NetPoints", true},  {"NetProfit", true},         {"NetProfitPct", true},
    {"Drawdown", true},  {"AdjustedProfitFactor", true}, {"RecoveryFactor", true},
};

// The status-bar panels show the figures of the record's columns 7 to 14.
constexpr int FirstPanelColumn = 7;

void PrintLabelled(std::ostream& out, std::string_view label, const std::string& text) {
  out << label << ": " << text << '\n';
}

nlohmann::ordered_json RecordJson(const StatisticRow& row) {
  nlohmann::ordered_json j;
  for (int column = 0; column < StatisticLogColumns; ++column) {
    const RecordField& field = RecordFields[column];
    const std::string& cell = row[static_cast<size_t>(column)];
    // Cells not marked as figures are never converted, so a LotParam of "10000" stays a string. A
    // figure cell that does not read as a number also falls back to its text.
    const auto figure = field.Figure ? TryStrToFloat(cell) : std::nullopt;
    // Whole values are stored as integers, so "12" is written as 12 and not 12.0, while "1.5"
    // stays a fraction. The 1e15 bound keeps the cast well within int64 and in the range where a
    // double holds whole numbers exactly.
    if (figure && std::floor(*figure) == *figure && std::abs(*figure) < 1e15)
      j[field.Name] = static_cast<std::int64_t>(*figure);
    else if (figure)
      j[field.Name] = *figure;
    else
      j[field.Name] = cell;
  }
  return j;
}

// Takes the numbers straight from the statistics, without the trip through formatted text that
// RecordJson makes. The keys are part of the output format, so renaming one changes what readers
// of the JSON get.
nlohmann::ordered_json StatisticsJson(const TStatisticsRec& s) {
  nlohmann::ordered_json j;
  j["DepositUnit"] = s.DepositUnit;
  j["AccountPeak"] = s.AccountPeak;
  j["Trades"] = s.Trades;
  j["Won"] = s.Won;
  j["Lost"] = s.Lost;
  j["Excess"] = s.Excess;
  j["MaxWinStreak"] = s.MaxWinStreak;
  j["MaxLossStreak"] = s.MaxLossStreak;
  j["GrossProfitPoints"] = s.GrossProfitPoints;
  j["GrossLossPoints"] = s.GrossLossPoints;
  j["NetPoints"] = s.NetPoints;
  j["ExpectationPoints"] = s.ExpectationPoints;
  j["AvgWinPoints"] = s.AvgWinPoints;
  j["AvgLossPoints"] = s.AvgLossPoints;
  j["MaxWinPoints"] = s.MaxWinPoints;
  j["MaxLossPoints"] = s.MaxLossPoints;
  j["WinStreak"] = s.WinStreak;
  j["LossStreak"] = s.LossStreak;
  j["DrawdownPoints"] = s.DrawdownPoints;
  j["PeakPoints"] = s.PeakPoints;
  j["Account"] = s.Account;
  j["GrossProfit"] = s.GrossProfit;
  j["GrossLoss"] = s.GrossLoss;
  j["NetProfit"] = s.NetProfit;
  j["Drawdown"] = s.Drawdown;
  j["MaxWin"] = s.MaxWin;
  j["MaxLoss"] = s.MaxLoss;
  j["ProfitFactor"] = s.ProfitFactor;
  j["AdjustedProfitFactor"] = s.AdjustedProfitFactor;
  j["RecoveryFactor"] = s.RecoveryFactor;
  j["GrossProfitPct"] = s.GrossProfitPct;
  j["GrossLossPct"] = s.GrossLossPct;
  j["NetProfitPct"] = s.NetProfitPct;
  j["DrawdownPct"] = s.DrawdownPct;
  return j;
}

}  // namespace

void PrintText(std::ostream& out, const ChartSession& session) {
  for (const auto& line : session.Chart.Log.Lines()) out << line << '\n';
  const StatisticRow& header = StatisticLogHeader();
  out << '\n' << StatusPanelsHeading << '\n';
  const StatusPanels panels = ShowStatusStatistics(session.Trading.Statistics);
  // Panel i belongs to column 7 + i, so panel 0 takes the label of column 7.
  for (size_t i = 0; i < panels.size(); ++i) PrintLabelled(out, header[FirstPanelColumn + i], panels[i]);
  out << '\n' << RecordHeading << '\n';
  const StatisticRow record = StatisticsRecord(session.Chart, session.Trading.Statistics, session.Inputs);
  for (size_t i = 0; i < record.size(); ++i) PrintLabelled(out, header[i], record[i]);
}

void PrintStatisticLog(std::ostream& out, const StatisticLog& log) {
  for (const auto& line : SplitLines(log.ClipboardText())) out << line << '\n';
}

nlohmann::ordered_json StatisticLogJson(const StatisticLog& log) {
  auto records = nlohmann::ordered_json::array();
  // Row 0 is not a record, so the count starts at 1.
  for (int row = 1; row < log.RowCount(); ++row) {
    if (log.Row(row)[1].empty()) continue;  // the fresh log's empty row
    records.push_back(RecordJson(log.Row(row)));
  }
  nlohmann::ordered_json j;
  // The list was created as an array, so a log without records gives an empty list and not null.
  j["records"] = records;
  return j;
}

void PrintJson(std::ostream& out, const nlohmann::ordered_json& value) {
  out << value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

nlohmann::ordered_json ChartJson(const ChartSession& session) {
  const Chart& chart = session.Chart;
  nlohmann::ordered_json j;
  j["log"] = chart.Log.Lines();
  j["statistics"] = StatisticsJson(session.Trading.Statistics);
  const StatisticRow record = StatisticsRecord(chart, session.Trading.Statistics, session.Inputs);
  // Here the record is a plain list of texts in column order, without the names and number
  // conversion of RecordJson.
  j["record"] = std::vector<std::string>(record.begin(), record.end());
  const TPosition& p = session.Trading.Position;
  j["position"] = {{"OpenLot", p.OpenLot}, {"OpenRate", p.OpenRate}, {"OpenDate", p.OpenDate}, {"OpenTime", p.OpenTime}};
  auto trades = nlohmann::ordered_json::array();
  // Trades are counted from 1: with TradeCount 2 the loop reads elements 1 and 2, and element 0 is
  // passed over.
  for (int i = 1; i <= chart.TradeCount; ++i) {
    const TTradeRec& t = chart.Trades[static_cast<size_t>(i)];
    trades.push_back({{"EntryCandle", t.EntryCandle}, {"EntryRate", t.EntryRate}, {"ExitCandle", t.ExitCandle},
                      {"ExitRate", t.ExitRate}, {"Points", t.Points}, {"Dollars", t.Dollars}});
  }
  j["trades"] = trades;
  j["orders"] = session.Trading.Orders.Lines();
  j["Num"] = chart.Num;
  j["CandleCount"] = chart.CandleCount;
  j["Currency"] = chart.Currency;
  j["Period"] = chart.Period;
  j["HistoryPeriod"] = chart.HistoryPeriod;
  j["Caption"] = chart.Caption;
  return j;
}

}  // namespace volmerix::cli
