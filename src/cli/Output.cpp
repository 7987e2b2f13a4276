#include "cli/Output.h"

#include "statistics/ClearStatistic.h"
#include "statistics/StatusStatistics.h"

namespace volmerix::cli {

namespace {

template <typename Cells>
void PrintTabbed(std::ostream& out, const Cells& cells) {
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) out << '\t';
    out << cell;
    first = false;
  }
  out << '\n';
}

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
  PrintTabbed(out, ShowStatusStatistics(session.Trading.Statistics));
  PrintTabbed(out, StatisticsRecord(session.Chart, session.Trading.Statistics, session.Inputs));
}

nlohmann::ordered_json ChartJson(const ChartSession& session) {
  const Chart& chart = session.Chart;
  nlohmann::ordered_json j;
  j["log"] = chart.Log.Lines();
  j["statistics"] = StatisticsJson(session.Trading.Statistics);
  const StatisticRow record = StatisticsRecord(chart, session.Trading.Statistics, session.Inputs);
  j["record"] = std::vector<std::string>(record.begin(), record.end());
  const TPosition& p = session.Trading.Position;
  j["position"] = {{"OpenLot", p.OpenLot}, {"OpenRate", p.OpenRate}, {"OpenDate", p.OpenDate}, {"OpenTime", p.OpenTime}};
  auto trades = nlohmann::ordered_json::array();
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
