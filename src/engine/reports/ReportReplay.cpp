#include "reports/ReportReplay.h"

#include <exception>
#include <new>
#include <unordered_set>

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "reports/ShortReport.h"
#include "reports/WorkbookReader.h"
#include "trading/MoneyRules.h"
#include "trading/TradingSimulator.h"

namespace volmerix {

namespace {

std::vector<std::string> SummaryLines(const ShortReport& report, const TStatisticsRec& s) {
  const int lastRow = report.HasDataRows() ? report.EndRow() - 1 : report.FirstDataRow();
  return {
      "Итоговый депозит: " + FloatToStr(s.Account) + "$",
      "Статистика за период с " + report.DateTimeText(report.FirstDataRow()) + " по " +
          report.DateTimeText(lastRow) + ":",
      "Всего сделок: " + IntToStr(s.Trades) + ", перевес: " + IntToStr(s.Excess),
      "Чистая прибыль: " + IntToStr(s.NetPoints) + "п. " + FloatToStr(s.NetProfit) + "$ " +
          FloatToStr(s.NetProfitPct) + "%",
      "МИДД: " + FloatToStr(s.Drawdown) + "$ ДПФ: " + FloatToStr(s.AdjustedProfitFactor) +
          " ПФ: " + FloatToStr(s.ProfitFactor),
  };
}

class Replay {
public:
  Replay(Chart& chart, TradingState& state, const ProgramSettings& settings, ReportReplayResult& result)
      : Chart_(chart), State_(state), Simulator_(chart, settings, state), Result_(result) {}

  // Replays one closed position: its rows from the opening row to the closing
  // row. A row is replayed once only: a position closed by two "Закрыть
  // позицию" rows would otherwise replay its opening again at the second.
  void Position(const ShortReport& report, int closingRow) {
    const int openingRow = report.FindOpening(closingRow);
    if (openingRow == 0) return;
    for (int row = openingRow; row <= closingRow; ++row)
      if (report.SameInstrument(row, closingRow) && Replayed_.insert(row).second) Deal(report, row);
  }

  int CurrentRow = 0;

private:
  void Deal(const ShortReport& report, int row) {
    CurrentRow = row;
    const ReportDeal deal = report.ReadDeal(row);
    State_.PendingLot = deal.Lot;
    ReopenMarkedSegment();
    Simulator_.ExecuteTrade(deal.Currency, deal.Comment, deal.Date, deal.Time, deal.Rate, false);
    MarkNewestSegment();
    ++Result_.DealsReplayed;
  }

  // Every replayed row leaves the newest segment with ExitCandle 1. While the
  // position is open that segment is still the open one, and the next deal
  // must end it with its exit rate and result, so it is open again for that
  // deal.
  void MarkNewestSegment() {
    MarkedOpen_ = 0;
    if (Chart_.TradeCount <= 0) return;
    TTradeRec& newest = Chart_.Trades[static_cast<size_t>(Chart_.TradeCount)];
    if (newest.ExitCandle == 0 && State_.Position.OpenLot != 0) MarkedOpen_ = Chart_.TradeCount;
    newest.ExitCandle = 1;
  }

  void ReopenMarkedSegment() {
    if (MarkedOpen_ != 0 && MarkedOpen_ == Chart_.TradeCount && State_.Position.OpenLot != 0)
      Chart_.Trades[static_cast<size_t>(MarkedOpen_)].ExitCandle = 0;
    MarkedOpen_ = 0;
  }

  int MarkedOpen_ = 0;  // the open segment that MarkNewestSegment marked
  std::unordered_set<int> Replayed_;

  Chart& Chart_;
  TradingState& State_;
  TradingSimulator Simulator_;
  ReportReplayResult& Result_;
};

}  // namespace

ReportReplayResult ReplayReport(Chart& chart, TradingState& state, const ProgramSettings& settings,
                                RunInputs& inputs, const std::string& path) {
  return ReplayReport(chart, state, settings, path, [&](double deposit) {
    inputs.StartAccount = StartAccountChange(FloatToStr(deposit)).Text;
    chart.Log.Clear(chart.Observer);
    ClearStatistic(chart, state, inputs, false);
  });
}

ReportReplayResult ReplayReport(Chart& chart, TradingState& state, const ProgramSettings& settings,
                                const std::string& path, const ClearAllWithDeposit& clearAll) {
  ReportReplayResult result;
  Replay replay(chart, state, settings, result);
  try {
    const ShortReport report(ReadFirstWorksheet(path));
    replay.CurrentRow = report.FirstDataRow();
    result.StartDeposit = report.StartDeposit();
    if (clearAll) clearAll(result.StartDeposit);
    chart.LogMessage("Стартовый депозит: " + FloatToStr(state.Statistics.Account) + "$");
    for (int row = report.FirstDataRow(); row < report.EndRow(); ++row) {
      replay.CurrentRow = row;
      if (report.IsClosing(row)) replay.Position(report, row);
    }
    result.Summary = SummaryLines(report, state.Statistics);
    for (const std::string& line : result.Summary) chart.LogMessage(line);
    result.Completed = true;
  } catch (const std::exception& error) {
    result.ErrorRow = replay.CurrentRow;
    result.Error = dynamic_cast<const std::bad_alloc*>(&error) ? "Недостаточно памяти" : error.what();
    chart.LogMessage("Ошибка при обработке строки " + IntToStr(result.ErrorRow) + ": " + result.Error);
  }
  state.PendingLot = 0;
  return result;
}

}  // namespace volmerix
