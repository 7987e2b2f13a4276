/*
 * Plays deals through the trading simulator and checks the figures that come out, then the texts,
 * log rows and notifications made from them. The chart, settings, state and inputs are shared by
 * the steps of one test, and GoogleTest builds a new fixture for the next, so nothing carries
 * over. A deal puts its lot into the state and executes it, which updates the statistics;
 * ClearStatistic then writes them to a log if asked and starts the state afresh. The last group
 * works on StatisticLog alone, whose row 0 is the header and whose data begins at row 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "market_data/Chart.h"
#include "statistics/ClearStatistic.h"
#include "statistics/MonitorTexts.h"
#include "statistics/StatisticLog.h"
#include "statistics/StatusStatistics.h"
#include "trading/TradingSimulator.h"

using namespace volmerix;

namespace {

// A GBP/USD chart (spread 4) with three daily candles, on candle 3, reset for
// a deposit of 1000.
class StatisticsTest : public ::testing::Test {
 protected:
  // The reset has to come before the first deal, since it sets the starting account. With the
  // record flag false and no log it writes nothing. The deposit of 1000 makes DepositUnit 10, one
  // per cent of it, so a loss of 74 reads as 7.4 per cent.
  StatisticsTest() {
    chart.Currency = "GBP/USD";
    chart.Period = "день";
    for (int i = 0; i < 3; ++i) {
      TCandleRec candle;
      candle.Date = EncodeDate(2008, 1, 10) + i;
      candle.Close = 1.5760;
      chart.Candles.push_back(candle);
    }
    chart.CandleCount = 3;
    // Candles are numbered from 1, so this is the last one, dated 12.01.2008.
    chart.Num = 3;
    ClearStatistic(chart, state, inputs, false);
  }

  // A full close of `points` on 10000 units of a long position.
  void Close(int points) {
    // On 10000 units a point of 0.0001 is worth 1 in the account, so points and money agree: -74
    // closes at 1.5774 - 0.0074 = 1.5700 and loses 74.
    Deal(10000, 1.5774);
    Deal(-10000, 1.5774 + points / 10000.0);
  }
  void Deal(std::int32_t lot, double rate) {
    // ExecuteTrade has no lot argument and takes the signed lot from here, so it must be set
    // before each call. The simulator is a temporary; the open position lives on in state for the
    // next deal.
    state.PendingLot = lot;
    TradingSimulator(chart, settings, state).ExecuteTrade(chart.Currency, "", 0, 0, rate, true);
  }

  Chart chart;
  ProgramSettings settings;
  TradingState state;
  RunInputs inputs;
};

}  // namespace

TEST_F(StatisticsTest, LossThenWin) {
  Close(-74);
  // A reference, so the checks after the second close read the updated record.
  const TStatisticsRec& s = state.Statistics;
  EXPECT_EQ(s.Trades, 1);
  EXPECT_EQ(s.Lost, 1);
  EXPECT_EQ(s.Won, 0);
  EXPECT_EQ(s.Excess, -1);
  EXPECT_EQ(s.NetPoints, -74);
  EXPECT_EQ(s.AvgLossPoints, 74);
  EXPECT_EQ(s.MaxLossPoints, 74);
  EXPECT_EQ(s.MaxLossStreak, 1);
  EXPECT_EQ(s.ExpectationPoints, 0);  // Round(-0.74)
  EXPECT_NEAR(s.GrossLoss, 74, 1e-9);
  EXPECT_NEAR(s.GrossLossPct, 7.4, 1e-9);
  EXPECT_NEAR(s.NetProfit, -74, 1e-9);
  EXPECT_NEAR(s.NetProfitPct, -7.4, 1e-9);
  EXPECT_DOUBLE_EQ(s.ProfitFactor, 0);
  EXPECT_DOUBLE_EQ(s.AdjustedProfitFactor, 0);
  EXPECT_EQ(s.DrawdownPoints, 74);
  EXPECT_NEAR(s.Drawdown, 74, 1e-9);
  EXPECT_NEAR(s.DrawdownPct, 7.4, 1e-9);
  // -74 / 74 would be -1, but with a net loss the factor is expected to stay at 0.
  EXPECT_DOUBLE_EQ(s.RecoveryFactor, 0);
  EXPECT_NEAR(s.Account, 926, 1e-9);
  // The panels run from trades through the excess of wins, net points, money and per cent to the
  // drawdown in money; the last two are 0 here.
  const StatusPanels expected = {"1", "-1", "-74п.", "-74$", "-7.4%", "74$", "0", "0"};
  EXPECT_EQ(ShowStatusStatistics(s), expected);

  Close(50);
  EXPECT_EQ(s.Trades, 2);
  EXPECT_EQ(s.Won, 1);
  EXPECT_EQ(s.Excess, 0);
  EXPECT_EQ(s.NetPoints, -24);
  EXPECT_EQ(s.AvgWinPoints, 50);
  EXPECT_EQ(s.MaxWinStreak, 1);
  EXPECT_EQ(s.LossStreak, 0);
  EXPECT_NEAR(s.GrossProfit, 50, 1e-9);
  EXPECT_NEAR(s.MaxWin, 50, 1e-9);
  EXPECT_NEAR(s.NetProfit, -24, 1e-9);
  EXPECT_NEAR(s.NetProfitPct, -2.4, 1e-9);
  // 50 / 74 is 0.6757; the tight tolerance holds the factor to its value rounded to two decimals.
  EXPECT_NEAR(s.ProfitFactor, 0.68, 1e-12);
  EXPECT_DOUBLE_EQ(s.AdjustedProfitFactor, 0);
  // The account went 1000, 926, 976. The drawdown keeps the deepest fall from the peak, so a
  // partial recovery does not reduce it.
  EXPECT_EQ(s.DrawdownPoints, 74);
  EXPECT_NEAR(s.Drawdown, 74, 1e-9);
  EXPECT_NEAR(s.Account, 976, 1e-9);
  EXPECT_EQ(ShowStatusStatistics(s)[4], "-2.4%");
}

TEST_F(StatisticsTest, AveragesRoundUp) {
  for (int points : {10, 20, 25}) Close(points);
  const TStatisticsRec& s = state.Statistics;
  EXPECT_EQ(s.AvgWinPoints, 19);  // 55 / 3
  EXPECT_EQ(s.MaxWinPoints, 25);
  EXPECT_EQ(s.MaxWinStreak, 3);
  EXPECT_EQ(s.GrossProfitPoints, 55);
  EXPECT_EQ(s.ExpectationPoints, 2);  // Round(3 / 100 * 3 * 19 = 1.71)
  // The running total only rises (10, 30, 55), so the peak is the final sum and there is no fall
  // to measure.
  EXPECT_EQ(s.PeakPoints, 55);
  EXPECT_EQ(s.DrawdownPoints, 0);
  EXPECT_DOUBLE_EQ(s.ProfitFactor, 0);  // kept while nothing was lost
}

// Feeds UpdatePointStats directly, without simulator or reset. The expectation is n/100 * won *
// avgWin - n/100 * lost * avgLoss, built from the already rounded averages.
TEST(PointStatisticsTest, AveragesAndExpectationInWholeNumbers) {
  // A quotient whose exact value is whole stays whole; the rest goes up.
  const struct {
    std::vector<std::int64_t> closes;
    // Up means towards plus infinity, also below zero: -3.2 gives -3 and -0.74 gives 0.
    std::int64_t avgWin, avgLoss, expectation;
  } cases[] = {
      {{20, 20, 20, -10, -10}, 20, 10, 2},  // 5/100*3*20 - 5/100*2*10 is 2 (3 in doubles)
      {{10, 20, 25}, 19, 0, 2},             // 1.71
      {{-74}, 0, 74, 0},                    // -0.74
      {{10, -30, -30, -30}, 10, 30, -3},    // -3.2
      {{-10, -10, -10, -10, -10, -10, -10, -10, -10, -10}, 0, 10, -10},
      {{7, 7, 7, 7, 7, 7, 7}, 7, 0, 4},  // 3.43
      {{1, 2}, 2, 0, 1},                 // 2/100*2*2 = 0.08
  };
  for (const auto& c : cases) {
    // The record accumulates, so each case needs a new one.
    TStatisticsRec s;
    for (std::int64_t close : c.closes) UpdatePointStats(s, close);
    EXPECT_EQ(s.AvgWinPoints, c.avgWin) << ::testing::PrintToString(c.closes);
    EXPECT_EQ(s.AvgLossPoints, c.avgLoss) << ::testing::PrintToString(c.closes);
    EXPECT_EQ(s.ExpectationPoints, c.expectation) << ::testing::PrintToString(c.closes);
  }
}

// The account runs 1000, 960, 1060, 1090: the only fall is the 40 below the starting deposit,
// which counts as the first peak.
TEST_F(StatisticsTest, FactorsAfterRecovery) {
  Close(-40);
  Close(100);
  Close(30);
  const TStatisticsRec& s = state.Statistics;
  EXPECT_NEAR(s.ProfitFactor, 3.25, 1e-12);          // 130 / 40
  // The largest single win is left out of the profit, which shows how far the result hangs on one
  // trade.
  EXPECT_NEAR(s.AdjustedProfitFactor, 0.75, 1e-12);  // (130 - 100) / 40
  EXPECT_NEAR(s.Drawdown, 40, 1e-9);
  EXPECT_NEAR(s.RecoveryFactor, 2.25, 1e-12);  // 90 / 40
  EXPECT_NEAR(s.AccountPeak, 1090, 1e-9);
  EXPECT_EQ(s.MaxWinStreak, 2);
  EXPECT_EQ(s.MaxLossStreak, 1);
}

// A close at the opening rate is neither won nor lost, and it starts no streak on either side.
TEST_F(StatisticsTest, ZeroPointCloseCountsOnlyAsATrade) {
  Close(0);
  const TStatisticsRec& s = state.Statistics;
  EXPECT_EQ(s.Trades, 1);
  EXPECT_EQ(s.Won + s.Lost, 0);
  EXPECT_EQ(s.WinStreak + s.LossStreak, 0);
}

TEST_F(StatisticsTest, RecordIntoTheLogAndReset) {
  StatisticLog log;
  Close(-74);
  // Leave things behind that the reset wipes.
  TradingSimulator sim(chart, settings, state);
  ASSERT_TRUE(sim.SetOrder(0, 10000));
  // Opens a position that is never closed. It must vanish in the reset and not count in the
  // record, which shows one trade.
  Deal(10000, 1.5774);
  sim.MarkOrders();
  state.IdleMode = true;
  chart.Candle(2).CandleColor = 255;
  chart.Layers.Set(2, 1, LayerPoint{1.5, 2, 3, 4, 5});
  chart.Candle(3).CandleColor = 65535;  // the last candle too
  chart.Layers.Set(3, 1, LayerPoint{2.5, 2, 3, 4, 5});
  // Counted after all the preparation, so only lines added by the reset itself could change it.
  const size_t logLines = chart.Log.Lines().size();

  // The return value is the number of the log row written, or 0 when there was no trade to record.
  EXPECT_EQ(ClearStatistic(chart, state, inputs, true, &log), 1);
  const StatisticRow expected = {"",   "GBP/USD", "день", "10.01.2008", "12.01.2008", "1000", "10000", "1",
                                 "-1", "-74",     "-74",  "-7.4",       "74",         "0",    "0"};
  EXPECT_EQ(log.Row(1), expected);
  // The header counts as a row, so one record makes two.
  EXPECT_EQ(log.RowCount(), 2);
  EXPECT_EQ(log.CurrentRow(), 1);

  EXPECT_EQ(chart.Log.Lines().size(), logLines);  // the book goes without a log line
  EXPECT_TRUE(state.Orders.Empty());
  EXPECT_EQ(state.Position.OpenLot, 0);
  EXPECT_EQ(state.Statistics.Trades, 0);
  EXPECT_EQ(state.Statistics.NetPoints, 0);
  EXPECT_DOUBLE_EQ(state.Statistics.Drawdown, 0);
  EXPECT_DOUBLE_EQ(state.Statistics.Account, 1000);
  EXPECT_DOUBLE_EQ(state.Statistics.AccountPeak, 1000);
  EXPECT_DOUBLE_EQ(state.Statistics.DepositUnit, 10);
  EXPECT_FALSE(state.IdleMode);
  EXPECT_EQ(chart.TradeCount, 0);
  EXPECT_EQ(chart.MarkCount, 0);
  EXPECT_DOUBLE_EQ(chart.Candle(2).CandleColor, -1);
  EXPECT_DOUBLE_EQ(chart.Layers.Get(2, 1).Value, 0);
  // Only the layer's value is wiped; its width, a pen setting, survives the reset.
  EXPECT_DOUBLE_EQ(chart.Layers.Get(2, 1).Width, 2);
  EXPECT_DOUBLE_EQ(chart.Candle(3).CandleColor, -1);
  EXPECT_DOUBLE_EQ(chart.Layers.Get(3, 1).Value, 0);
  const StatusPanels zeros = {"0", "0", "0п.", "0$", "0%", "0$", "0", "0"};
  EXPECT_EQ(ShowStatusStatistics(state.Statistics), zeros);

  // Pressed again at once: no trade, nothing written.
  EXPECT_EQ(ClearStatistic(chart, state, inputs, true, &log), 0);
  EXPECT_EQ(log.RowCount(), 2);
  // A second record goes below the first.
  Close(50);
  EXPECT_EQ(ClearStatistic(chart, state, inputs, true, &log), 2);
  // Column 9 holds the net points.
  EXPECT_EQ(log.Row(2)[9], "50");
}

TEST_F(StatisticsTest, RecordDatesFollowTheProfileAndTheCurrentCandle) {
  // The profile keeps the first candle as text. It gives the record's start date, while the
  // chart's current candle gives the end date.
  chart.Profile.MinCandle = "2";
  chart.Num = 2;
  inputs.LotParam = "Дх5";
  const StatisticRow row = StatisticsRecord(chart, state.Statistics, inputs);
  EXPECT_EQ(row[3], "11.01.2008");
  EXPECT_EQ(row[4], "11.01.2008");
  EXPECT_EQ(row[6], "Дх5");
  chart.Profile.MinCandle = "99";  // beyond the history: its last candle
  EXPECT_EQ(StatisticsRecord(chart, state.Statistics, inputs)[3], "12.01.2008");
}

TEST_F(StatisticsTest, ResetTakesTheNewDeposit) {
  // The deposit is also text, and it takes effect with the next reset. One per cent of 2500 is 25,
  // so losing 50 is -2 per cent.
  inputs.StartAccount = "2500";
  ClearStatistic(chart, state, inputs, false);
  EXPECT_DOUBLE_EQ(state.Statistics.Account, 2500);
  EXPECT_DOUBLE_EQ(state.Statistics.DepositUnit, 25);
  Close(-50);
  EXPECT_NEAR(state.Statistics.NetProfitPct, -2, 1e-9);
}

TEST_F(StatisticsTest, ObserversHearTheReset) {
  struct ChartRecorder : ChartObserver {
    int statistics = 0, repaints = 0;
    void StatusStatisticsChanged() override { ++statistics; }
    void RepaintWanted() override { ++repaints; }
  } chartRecorder;
  struct Recorder : StatisticsObserver {
    int resets = 0, row = 0;
    void StatisticsReset() override { ++resets; }
    void StatisticLogRowWritten(int r) override { row = r; }
  } recorder;
  chart.Observer = &chartRecorder;
  StatisticLog log;
  Close(10);
  // The close has already reported changed statistics, so the counter restarts to count the reset
  // alone. The repaint counter is not restarted, so its total of 1 covers the close as well.
  chartRecorder.statistics = 0;
  ClearStatistic(chart, state, inputs, true, &log, &recorder);
  EXPECT_EQ(chartRecorder.statistics, 1);
  EXPECT_EQ(chartRecorder.repaints, 1);
  EXPECT_EQ(recorder.resets, 1);
  EXPECT_EQ(recorder.row, 1);
  // The recorder is a local and dies before the fixture's chart, which must not be left pointing
  // at it.
  chart.Observer = nullptr;
}

TEST_F(StatisticsTest, MonitorTexts) {
  EXPECT_EQ(PositionInfo(chart, state.Position), "");
  // Executed by hand because Deal passes 0 for date and time, and this text shows both.
  state.PendingLot = 10000;
  TradingSimulator(chart, settings, state)
      .ExecuteTrade(chart.Currency, "", EncodeDate(2008, 1, 12), EncodeTime(9, 30, 0), 1.5774, true);
  EXPECT_EQ(PositionInfo(chart, state.Position), "12.01.2008 09:30:00 GBP/USD 10000 1.5774");
  TradingSimulator sim(chart, settings, state);
  // Against a long position opened at 1.5774, a sell order below that rate is labelled S/L and one
  // above it T/P.
  ASSERT_TRUE(sim.SetOrder(1.5700, -10000));
  ASSERT_TRUE(sim.SetOrder(1.5800, -10000, 0, true, "В/О/1"));
  // Rates of orders keep four decimals, and an empty parameter leaves two spaces in a row. No line
  // break follows the last order.
  EXPECT_EQ(OrdersText(state.Orders),
            "1 Активный 12.01.2008 00:00:00 -10000 GBP/USD 1.5700  S/L\r\n"
            "2 Активный 12.01.2008 00:00:00 -10000 GBP/USD 1.5800 В/О/1 T/P");
  Deal(-10000, 1.5700);  // -74
  const std::vector<MonitorRow> table = StatisticsTable(state.Statistics);
  ASSERT_EQ(table.size(), 18u);
  EXPECT_EQ(table[0].Caption, "Всего сделок");
  EXPECT_EQ(table[8].Caption, "Чистая прибыль");
  EXPECT_EQ(table[8].Cells[0].Text, "-74");
  EXPECT_EQ(table[8].Cells[2].Text, "-7.4");
  EXPECT_TRUE(table[8].Cells[1].Red);
  EXPECT_EQ(table[9].Cells[1].Text, "74");
  // The cell is red though its number is positive, so the colour does not simply follow the sign.
  EXPECT_TRUE(table[9].Cells[1].Red);
  EXPECT_FALSE(table[9].Cells[0].Red);
  EXPECT_EQ(table[17].Caption, "ФВ");
  EXPECT_EQ(table[17].Cells[0].Text, "");

  const auto fields = StatisticsFields(state.Statistics);
  ASSERT_EQ(fields.size(), 34u);
  // An unknown name yields "?", so a missing field fails its comparison with a readable value.
  const auto value = [&](std::string_view name) {
    for (const auto& [n, v] : fields)
      if (n == name) return v;
    return std::string("?");
  };
  EXPECT_EQ(value("Trades"), "1");
  EXPECT_EQ(value("NetPoints"), "-74");
  EXPECT_EQ(value("Drawdown"), "74");
  EXPECT_EQ(value("ProfitFactor"), "0");
  EXPECT_EQ(value("Account"), "926");
  EXPECT_EQ(value("DepositUnit"), "10");

  // A short position: the lot with its sign.
  state.PendingLot = -20000;
  TradingSimulator(chart, settings, state)
      .ExecuteTrade(chart.Currency, "", EncodeDate(2008, 1, 12), EncodeTime(10, 0, 0), 1.5750, true);
  // Unlike the order list, the position text drops trailing zeros: 1.5750 becomes 1.575.
  EXPECT_EQ(PositionInfo(chart, state.Position), "12.01.2008 10:00:00 GBP/USD -20000 1.575");
}

// --- The statistics log model ---

TEST(StatisticLogModel, FreshLogOnTheClipboard) {
  StatisticLog log;
  std::string expected = "Результаты тестирования ТС в системе Volmerix\r\n\r\n";
  // Every cell is followed by a tab, the last one included, so the empty row of 15 columns is 15
  // tabs.
  for (const std::string& header : StatisticLogHeader()) expected += header + "\t";
  expected += "\r\n" + std::string(15, '\t') + "\r\n";
  EXPECT_EQ(log.ClipboardText(), expected);
  EXPECT_EQ(StatisticLogHeader()[0], "ПРИМЕЧАНИЕ");
  EXPECT_EQ(StatisticLogHeader()[9], "ПРИБЫЛЬ, п.");
  EXPECT_EQ(StatisticLogHeader()[14], "ФВ");
}

TEST(StatisticLogModel, DeleteAndClear) {
  StatisticLog log;
  StatisticRow record;
  record[1] = "GBP/USD";
  record[7] = "1";
  EXPECT_EQ(log.AddRecord(record), 1);  // fills the empty first row
  record[7] = "2";
  EXPECT_EQ(log.AddRecord(record), 2);
  record[7] = "3";
  EXPECT_EQ(log.AddRecord(record), 3);
  log.SetCurrentRow(2);
  // Row 3 moves up into the gap, so the current row keeps its number 2 but now holds the third
  // record.
  log.DeleteRecord();
  ASSERT_EQ(log.RowCount(), 3);
  EXPECT_EQ(log.Row(2)[7], "3");
  EXPECT_EQ(log.CurrentRow(), 2);
  log.DeleteRecord();  // the last row: the current row moves up
  EXPECT_EQ(log.RowCount(), 2);
  EXPECT_EQ(log.CurrentRow(), 1);
  log.DeleteRecord();  // the only data row stays, emptied
  EXPECT_EQ(log.RowCount(), 2);
  EXPECT_EQ(log.Row(1), StatisticRow{});
  EXPECT_EQ(log.Row(0), StatisticLogHeader());

  // The first of these fills the emptied row and the second adds one, so ClearLog has more than
  // one row to remove.
  log.AddRecord(record);
  log.AddRecord(record);
  log.ClearLog();
  EXPECT_EQ(log.RowCount(), 2);
  EXPECT_EQ(log.Row(1), StatisticRow{});
  EXPECT_EQ(log.AddRecord(record), 1);  // the first record after clearing fills the empty row
  EXPECT_EQ(log.RowCount(), 2);
}

TEST(StatisticLogModel, NoteInTheFirstRowStillLetsARecordFillIt) {
  StatisticLog log;
  log.SetCell(1, 0, "заметка");
  StatisticRow record;
  record[1] = "EUR/USD";
  EXPECT_EQ(log.AddRecord(record), 1);
  EXPECT_EQ(log.Row(1)[0], "заметка");  // the note stays, the record fills the rest
  EXPECT_EQ(log.Row(1)[1], "EUR/USD");
  // Writes outside the table are dropped without adding rows. Row 9 does not exist, and column 15
  // is one past the last, 14.
  log.SetCell(9, 0, "ignored");
  log.SetCell(1, 15, "ignored");
  EXPECT_EQ(log.RowCount(), 2);
}

TEST(StatisticLogModel, RevisionMovesWithEveryChangeOfTheRows) {
  StatisticLog log;
  StatisticRow record;
  record[1] = "GBP/USD";
  struct Step {
    const char* Name;
    std::function<void()> Do;
    bool Changes;
  };
  // The steps share one log and their order matters: two records are added so that the first
  // deletion removes a row and the second empties the only one left. ClearLog then meets an
  // already empty log and must still move the revision.
  const Step steps[] = {
      {"AddRecord", [&] { log.AddRecord(record); }, true},
      {"AddRecord again", [&] { log.AddRecord(record); }, true},
      {"SetCell", [&] { log.SetCell(1, 0, "заметка"); }, true},
      {"SetCell outside", [&] { log.SetCell(7, 0, "x"); }, false},
      {"SetCurrentRow", [&] { log.SetCurrentRow(1); }, false},
      {"ClipboardText", [&] { (void)log.ClipboardText(); }, false},
      {"DeleteRecord", [&] { log.DeleteRecord(); }, true},
      {"DeleteRecord of the only row", [&] { log.DeleteRecord(); }, true},
      {"ClearLog", [&] { log.ClearLog(); }, true},
  };
  for (const Step& step : steps) {
    const std::uint64_t before = log.Revision();
    step.Do();
    // Only growth is required, so a change may raise the revision by more than one.
    if (step.Changes)
      EXPECT_GT(log.Revision(), before) << step.Name;
    else
      EXPECT_EQ(log.Revision(), before) << step.Name;
  }
}
