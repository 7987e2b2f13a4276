/*
 * Replays dealer reports from .xls and .xlsx workbooks into a chart and a trading state, then
 * checks the log, the statistics, the trade segments and the returned result. Replayed runs one
 * report in its constructor and keeps everything the replay touched, so a test only has to inspect
 * it. Other tests call ReplayReport directly, either to supply their own clearing callback or to
 * start from a chart that has candles. The same expectations are applied to both file formats
 * where a report exists in both.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Cp1251.h"
#include "reports/ReportReplay.h"

using namespace volmerix;

namespace {

std::string DataFile(const std::string& name) { return std::string(VOLMERIX_TEST_DATA) + "/reports/" + name; }

// The old log line and the start account "5" are markers. A report that reads replaces them with
// its own deposit; one that cannot be read must leave them as they are.
struct Replayed {
  Chart Chart_;
  TradingState State;
  ProgramSettings Settings;
  RunInputs Inputs;
  ReportReplayResult Result;

  explicit Replayed(const std::string& file) {
    Chart_.Currency = "EUR/USD";
    Chart_.LogMessage("строка прошлого прогона");
    Inputs.StartAccount = "5";
    Result = ReplayReport(Chart_, State, Settings, Inputs, DataFile(file));
  }

  const std::vector<std::string>& Log() const { return Chart_.Log.Lines(); }
  // Counts lines that contain the word anywhere, so "ЗАКРЫТИЕ" also counts the "ЧАСТИЧНОЕ
  // ЗАКРЫТИЕ" lines. A line holding the word twice counts once.
  int LinesWith(const std::string& word) const {
    return static_cast<int>(std::count_if(Log().begin(), Log().end(),
                                          [&](const std::string& line) { return line.find(word) != std::string::npos; }));
  }
  // The count is capped at the log size, as a larger one would put the start of the range before
  // begin().
  std::vector<std::string> LastLines(size_t count) const {
    return {Log().end() - static_cast<std::ptrdiff_t>(std::min(count, Log().size())), Log().end()};
  }
};

}  // namespace

TEST(ReportReplay, OnePositionGivesOneClosedTrade) {
  for (const char* file : {"report_one_position.xls", "report_one_position.xlsx"}) {
    const std::string before = ReadFileBytes(DataFile(file));
    const Replayed r(file);
    EXPECT_EQ(ReadFileBytes(DataFile(file)), before) << file;  // the dealer's file is only read
    ASSERT_TRUE(r.Result.Completed) << file << ": " << r.Result.Error;
    EXPECT_EQ(r.Result.StartDeposit, 1000);
    EXPECT_EQ(r.Result.DealsReplayed, 2);
    EXPECT_EQ(r.Log().front(), "Стартовый депозит: 1000$") << file;  // the old log is gone
    EXPECT_EQ(r.Inputs.StartAccount, "1000");
    EXPECT_EQ(r.LinesWith("ОТКРЫТИЕ"), 1) << file;
    EXPECT_EQ(r.LinesWith("ЗАКРЫТИЕ"), 1) << file;
    EXPECT_EQ(r.Log()[1], "15.03.2024 10:30:00 SL ОТКРЫТИЕ 10000 GBP/USD 1.5774") << file;
    EXPECT_EQ(r.State.Statistics.Trades, 1);
    EXPECT_EQ(r.State.Position.OpenLot, 0);
    EXPECT_EQ(r.State.PendingLot, 0);
    // Trades are numbered from 1, so the only trade is Trades[1]. The assertion stops the test
    // before that element is read if the trade is missing.
    ASSERT_EQ(r.Chart_.TradeCount, 1);
    EXPECT_EQ(r.Chart_.Trades[1].ExitCandle, 1);
    EXPECT_EQ(r.Chart_.Trades[1].Points, -74);
    // The figures follow from one another: a loss of 74$ takes 1000$ to 926$, and 74 of 1000 is
    // 7.4%.
    const std::vector<std::string> summary = {
        "Итоговый депозит: 926$",
        "Статистика за период с 15.03.2024 10:30 по 15.03.2024 14:05:",
        "Всего сделок: 1, перевес: -1",
        "Чистая прибыль: -74п. -74$ -7.4%",
        "МИДД: 74$ ДПФ: 0 ПФ: 0",
    };
    EXPECT_EQ(r.Result.Summary, summary) << file;
    EXPECT_EQ(r.LastLines(5), summary) << file;
  }
}

TEST(ReportReplay, InterleavedInstrumentsEachReplayedAtTheirOwnClose) {
  for (const char* file : {"report_interleaved.xls", "report_interleaved.xlsx"}) {
    const Replayed r(file);
    ASSERT_TRUE(r.Result.Completed) << file << ": " << r.Result.Error;
    // USD/CHF closes without an opening row: nothing. EUR/USD: 2 rows; GBP/USD: 3 rows.
    // The rows after the repeated header "Сообщение" are not read.
    EXPECT_EQ(r.Result.DealsReplayed, 5) << file;
    EXPECT_EQ(r.LinesWith("USD/CHF"), 0) << file;
    EXPECT_EQ(r.LinesWith("19.03.2024"), 0) << file;
    // Ends the test here if the log is too short for the indexed reads up to Log()[5].
    ASSERT_GE(r.Log().size(), 6u);
    // Replayed in the order of the closes, each instrument's rows together.
    EXPECT_NE(r.Log()[1].find("ОТКРЫТИЕ 10000 EUR/USD 1.0850"), std::string::npos) << r.Log()[1];
    EXPECT_NE(r.Log()[2].find("ЗАКРЫТИЕ -10000 EUR/USD 1.0900 Итог = 50п. (50$)"), std::string::npos) << r.Log()[2];
    EXPECT_NE(r.Log()[3].find("ОТКРЫТИЕ -20000 GBP/USD 1.2700"), std::string::npos) << r.Log()[3];
    EXPECT_NE(r.Log()[4].find("ЧАСТИЧНОЕ ЗАКРЫТИЕ 10000 GBP/USD"), std::string::npos) << r.Log()[4];
    EXPECT_NE(r.Log()[5].find("ЗАКРЫТИЕ 10000 GBP/USD 1.2650 Итог = 70п. (70$)"), std::string::npos) << r.Log()[5];
    // The two results, 50$ and 70$, add up to 120$, which takes the deposit of 2000$ to 2120$, a
    // gain of 6%.
    const std::vector<std::string> summary = {
        "Итоговый депозит: 2120$",
        "Статистика за период с 18,03,2024 09:00 по 18,03,2024 16:45:",
        "Всего сделок: 2, перевес: 2",
        "Чистая прибыль: 120п. 120$ 6%",
        "МИДД: 0$ ДПФ: 0 ПФ: 0",
    };
    EXPECT_EQ(r.Result.Summary, summary) << file;
  }
}

TEST(ReportReplay, APositionClosedByTwoRowsReplaysItsOpeningOnce) {
  const Replayed r("report_two_closes.xlsx");
  ASSERT_TRUE(r.Result.Completed) << r.Result.Error;
  // One opening and two closing rows make three deals. Both closing rows belong to the same
  // opening, which must not be replayed a second time for the later one.
  EXPECT_EQ(r.Result.DealsReplayed, 3);
  EXPECT_EQ(r.LinesWith("ОТКРЫТИЕ"), 1);
  EXPECT_EQ(r.LinesWith("ЧАСТИЧНОЕ ЗАКРЫТИЕ"), 1);
  EXPECT_EQ(r.State.Position.OpenLot, 0);
  // The partial close does not count as a trade of its own; the position counts once, when it is
  // fully closed.
  EXPECT_EQ(r.State.Statistics.Trades, 1);
  EXPECT_EQ(r.State.Statistics.NetPoints, 70);
  EXPECT_EQ(r.State.Statistics.Account, 1070);
}

TEST(ReportReplay, ABadCellEndsTheReplayAndKeepsTheTradesSoFar) {
  for (const char* file : {"report_bad_cell.xls", "report_bad_cell.xlsx"}) {
    const Replayed r(file);
    EXPECT_FALSE(r.Result.Completed) << file;
    // The row number is the worksheet row, the same 7 as in the cell address C7 of the message.
    EXPECT_EQ(r.Result.ErrorRow, 7) << file;
    EXPECT_EQ(r.Log().back(), "Ошибка при обработке строки 7: Ячейка C7: 'десять' не является целым числом") << file;
    // The trade completed before the bad row stays in the statistics and the account, but no
    // summary is built or logged.
    EXPECT_EQ(r.State.Statistics.Trades, 1) << file;
    EXPECT_EQ(r.State.Statistics.Account, 1050) << file;
    EXPECT_EQ(r.LinesWith("Итоговый депозит"), 0) << file;
    EXPECT_TRUE(r.Result.Summary.empty());
  }
}

TEST(ReportReplay, UnreadableWorkbooksAreLoggedAsRowZeroAndLeftUnchanged) {
  for (const char* file : {"corrupt.xlsx", "corrupt.xls", "not_a_workbook.xls", "missing.xlsx", "cells.xls"}) {
    const std::string path = DataFile(file);
    // missing.xlsx has no bytes to compare; for it the later check shows that the replay did not
    // create the file.
    const bool exists = FileExists(path);
    const std::string before = exists ? ReadFileBytes(path) : "";
    const Replayed r(file);
    EXPECT_FALSE(r.Result.Completed) << file;
    EXPECT_EQ(r.Result.ErrorRow, 0) << file;
    // The two lines are the marker from Replayed and the error. The assertion also guards the read
    // of Log()[1] below.
    ASSERT_EQ(r.Log().size(), 2u) << file;  // nothing cleared before the report reads
    EXPECT_EQ(r.Inputs.StartAccount, "5");
    // rfind with position 0 can only match at the start of the line, so this is a prefix test.
    EXPECT_EQ(r.Log()[1].rfind("Ошибка при обработке строки 0: ", 0), 0u) << r.Log()[1];
    EXPECT_EQ(FileExists(path), exists) << file;
    if (exists) {
      EXPECT_EQ(ReadFileBytes(path), before) << file;
    }
  }
  EXPECT_NE(Replayed("cells.xls").Log()[1].find("нет строки заголовка «Дата»"), std::string::npos);
}

TEST(ReportReplay, TheShellClearsWithTheReportsDeposit) {
  Chart chart;
  TradingState state;
  state.Statistics.Account = 5;
  chart.LogMessage("старая строка");
  std::vector<double> deposits;
  // This overload takes a callback in place of RunInputs and hands it the report's deposit. The
  // checks below need it to run exactly once, and before the deposit line is logged, since
  // clearing the log later would remove that line.
  const ReportReplayResult result =
      ReplayReport(chart, state, ProgramSettings{}, DataFile("report_interleaved.xlsx"), [&](double deposit) {
        // The shell's "Очистить все": a cleared log and statistics reset with the deposit.
        deposits.push_back(deposit);
        chart.Log.Clear(nullptr);
        state = TradingState{};
        state.Statistics.Account = state.Statistics.AccountPeak = deposit;
        state.Statistics.DepositUnit = deposit / 100;
      });
  ASSERT_TRUE(result.Completed) << result.Error;
  EXPECT_EQ(deposits, std::vector<double>{2000});
  EXPECT_EQ(chart.Log.Lines().front(), "Стартовый депозит: 2000$");
  EXPECT_EQ(state.Statistics.Account, 2120);
}

TEST(ReportReplay, SegmentsGetTheirExitsWhileMarkedWithCandleOne) {
  // A chart at its first candle, as "В начало истории" leaves it.
  Chart chart;
  // Candles are numbered from 1, so three candles need four elements, with element 0 unused.
  chart.Candles.resize(4);
  chart.CandleCount = 3;
  chart.Num = 1;
  TradingState state;
  RunInputs inputs;
  const ReportReplayResult result =
      ReplayReport(chart, state, ProgramSettings{}, inputs, DataFile("report_interleaved.xls"));
  ASSERT_TRUE(result.Completed) << result.Error;
  // EUR/USD: one segment; GBP/USD: opening, then the partial close starts a second.
  ASSERT_EQ(chart.TradeCount, 3);
  // The partial close at 1.268 earns 20 points on half of the short from 1.27. The second
  // segment's entry is moved by those 20 points to 1.272, so the close at 1.265 gives 70 points
  // for the whole position. The first segment itself carries 0.
  const struct { double entry, exit, points, dollars; } expected[] = {
      {1.085, 1.09, 50, 50}, {1.27, 1.268, 0, 0}, {1.272, 1.265, 70, 70}};
  for (int n = 1; n <= 3; ++n) {
    const TTradeRec& t = chart.Trades[static_cast<size_t>(n)];
    // The chart stays on candle 1 during the replay, so entries and exits all get that number,
    // whatever the deal dates are.
    EXPECT_EQ(t.EntryCandle, 1) << n;
    EXPECT_EQ(t.ExitCandle, 1) << n;
    EXPECT_DOUBLE_EQ(t.EntryRate, expected[n - 1].entry) << n;
    EXPECT_DOUBLE_EQ(t.ExitRate, expected[n - 1].exit) << n;
    EXPECT_EQ(t.Points, expected[n - 1].points) << n;
    EXPECT_EQ(t.Dollars, expected[n - 1].dollars) << n;
  }
}
