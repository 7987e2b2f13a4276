/*
 * Formats a chart's position, its order book and its statistics record as text, changing none of
 * them. The Text overloads choose integer or real formatting from a field's type, Navy and Red add
 * the colour flag, and Row sets up to three such cells beside a caption. StatisticsTable builds
 * display rows from these helpers, while StatisticsFields pairs plain texts with field names. Both
 * are written out by hand, so a new statistics field appears in neither until it is added there.
 */
#include "statistics/MonitorTexts.h"

#include "common/DateTime.h"
#include "common/NumberFormat.h"

namespace volmerix {

namespace {

// The int overload beside this one is needed: with just the 64-bit and double forms, an int
// argument would convert equally well to both and the call would be ambiguous.
std::string Text(std::int64_t value) {
  return IntToStr(value);
}
std::string Text(int value) {
  return IntToStr(value);
}
std::string Text(double value) {
  return FloatToStr(value);
}

MonitorCell Navy(std::string text) {
  return {std::move(text), false};
}
MonitorCell Red(std::string text) {
  return {std::move(text), true};
}

// A cell left out is a default MonitorCell with empty text, so a row without a points value must
// pass {} in that place to keep its dollars in the second column.
MonitorRow Row(std::string_view caption, MonitorCell points, MonitorCell dollars = {},
               MonitorCell percent = {}) {
  // The caption is stored as a view and must outlive the row, which the string literals used below
  // do.
  return MonitorRow{caption, {std::move(points), std::move(dollars), std::move(percent)}};
}

}  // namespace

std::string PositionInfo(const Chart& chart, const TPosition& p) {
  if (p.OpenLot == 0) return "";
  return DateToStr(p.OpenDate) + " " + TimeToStr(p.OpenTime) + " " + chart.Currency + " " +
         IntToStr(p.OpenLot) + " " + FloatToStr(p.OpenRate);
}

std::string OrdersText(const OrderBook& book) {
  std::string text;
  // The separator goes before every line but the first, so the text has no trailing CR LF and an
  // empty book gives an empty string.
  for (int line = 0; line < book.Count(); ++line) text += (line > 0 ? "\r\n" : "") + book.Line(line);
  return text;
}

std::vector<MonitorRow> StatisticsTable(const TStatisticsRec& s) {
  return {
      Row("Всего сделок", Red(Text(s.Trades))),
      Row("Выиграно", Navy(Text(s.Won))),
      Row("Проиграно", Navy(Text(s.Lost))),
      Row("Перевес", Red(Text(s.Excess))),
      Row("Выигр. подряд", Navy(Text(s.MaxWinStreak))),
      Row("Проиг. подряд", Navy(Text(s.MaxLossStreak))),
      Row("Валовая прибыль", Navy(Text(s.GrossProfitPoints)), Navy(Text(s.GrossProfit)),
          Navy(Text(s.GrossProfitPct))),
      Row("Валовый убыток", Navy(Text(s.GrossLossPoints)), Navy(Text(s.GrossLoss)),
          Navy(Text(s.GrossLossPct))),
      Row("Чистая прибыль", Red(Text(s.NetPoints)), Red(Text(s.NetProfit)), Red(Text(s.NetProfitPct))),
      Row("МИДД", Navy(Text(s.DrawdownPoints)), Red(Text(s.Drawdown)), Navy(Text(s.DrawdownPct))),
      Row("МО", Navy(Text(s.ExpectationPoints))),
      Row("Сред. выигрыш", Navy(Text(s.AvgWinPoints))),
      Row("Сред. проигрыш", Navy(Text(s.AvgLossPoints))),
      Row("Макс. выигрыш", Navy(Text(s.MaxWinPoints)), Navy(Text(s.MaxWin))),
      Row("Макс. проигрыш", Navy(Text(s.MaxLossPoints)), Navy(Text(s.MaxLoss))),
      Row("ПФ", {}, Navy(Text(s.ProfitFactor))),
      Row("ДПФ", {}, Red(Text(s.AdjustedProfitFactor))),
      Row("ФВ", {}, Red(Text(s.RecoveryFactor))),
  };
}

// The keys are views of string literals and stay valid after the return, while the values are
// strings owned by the result. Nothing ties a name to its field, so a renamed or reordered field
// must be matched here by hand.
std::vector<std::pair<std::string_view, std::string>> StatisticsFields(const TStatisticsRec& s) {
  return {
      {"DepositUnit", Text(s.DepositUnit)},
      {"AccountPeak", Text(s.AccountPeak)},
      {"Trades", Text(s.Trades)},
      {"Won", Text(s.Won)},
      {"Lost", Text(s.Lost)},
      {"Excess", Text(s.Excess)},
      {"MaxWinStreak", Text(s.MaxWinStreak)},
      {"MaxLossStreak", Text(s.MaxLossStreak)},
      {"GrossProfitPoints", Text(s.GrossProfitPoints)},
      {"GrossLossPoints", Text(s.GrossLossPoints)},
      {"NetPoints", Text(s.NetPoints)},
      {"ExpectationPoints", Text(s.ExpectationPoints)},
      {"AvgWinPoints", Text(s.AvgWinPoints)},
      {"AvgLossPoints", Text(s.AvgLossPoints)},
      {"MaxWinPoints", Text(s.MaxWinPoints)},
      {"MaxLossPoints", Text(s.MaxLossPoints)},
      {"WinStreak", Text(s.WinStreak)},
      {"LossStreak", Text(s.LossStreak)},
      {"DrawdownPoints", Text(s.DrawdownPoints)},
      {"PeakPoints", Text(s.PeakPoints)},
      {"Account", Text(s.Account)},
      {"GrossProfit", Text(s.GrossProfit)},
      {"GrossLoss", Text(s.GrossLoss)},
      {"NetProfit", Text(s.NetProfit)},
      {"Drawdown", Text(s.Drawdown)},
      {"MaxWin", Text(s.MaxWin)},
      {"MaxLoss", Text(s.MaxLoss)},
      {"ProfitFactor", Text(s.ProfitFactor)},
      {"AdjustedProfitFactor", Text(s.AdjustedProfitFactor)},
      {"RecoveryFactor", Text(s.RecoveryFactor)},
      {"GrossProfitPct", Text(s.GrossProfitPct)},
      {"GrossLossPct", Text(s.GrossLossPct)},
      {"NetProfitPct", Text(s.NetProfitPct)},
      {"DrawdownPct", Text(s.DrawdownPct)},
  };
}

}  // namespace volmerix
