/*
 * Checks how the driver carries a script through a history: the candle where a run ends, how often
 * the script ran, what it traded, and what reached the log and the prompts. A typical test loads a
 * script, moves with single steps, a loop or a jump to a candle, then reads the chart, the
 * script's globals and the trading state. A successful load already runs a working script on
 * candle 1, so expected values of Runs include that run. Tests that need to interrupt a loop do so
 * from DeliverEvents, which the loop calls on each turn.
 */
#include <gtest/gtest.h>

#include "BacktestFixture.h"
#include "common/DateTime.h"
#include "script_host/Compilation.h"

using namespace volmerix;
using namespace volmerix::testing;

namespace {

// Adds nothing to the base and only names the suite. GoogleTest builds a new fixture object for
// each test, so a test can change its fixture's members without restoring them.
class RunLoop : public BacktestFixture {};

// Buys on candle 3, sells on candle 6, and counts its runs.
constexpr const char* Trader = R"(// Trader
var Runs: integer;
begin
  Runs := Runs + 1;
  if Num = 3 then SetLot := 10000;
  if Num = 6 then SetLot := -10000;
end.)";

}  // namespace

// Runs is 1 from the load and stays 1 after the loop: the chart jumps to candle 30 without running
// the script or logging an end of history.
TEST_F(RunLoop, AScriptOfThreeLinesMovesToTheLastCandleOnly) {
  ASSERT_TRUE(Load("var Runs: integer;\r\nbegin Runs := Runs + 1;\r\nend.", 30));
  ASSERT_EQ(Session().Script.lines().size(), 3u);
  EXPECT_EQ(Global("Runs"), 1);
  const size_t logged = LogLines().size();
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  EXPECT_EQ(TheChart().Num, 30);
  EXPECT_EQ(Global("Runs"), 1);
  EXPECT_EQ(LogLines().size(), logged);
  EXPECT_FALSE(Session().Running);
}

// The nine steps bring the chart to candle 10, past the buy on 3 and the sell on 6, so one trade
// exists before the loop clears it and makes its own.
TEST_F(RunLoop, LoopFromFirstStartsOverWithAClearedTest) {
  ASSERT_TRUE(Load(Trader, 30));
  for (int i = 0; i < 9; ++i) Driver().acNextExecute();
  ASSERT_EQ(TheChart().Num, 10);
  ASSERT_EQ(Session().Trading.Statistics.Trades, 1);
  TheChart().LogMessage("отметка");
  ASSERT_TRUE(TheProfile().LoopFromFirst);
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  EXPECT_EQ(TheChart().Num, 30);
  EXPECT_EQ(LogLines().front(), "Переход к началу истории.");
  // The marker was logged just before the loop, so its absence shows that the restart emptied the
  // log and did not just append to it.
  EXPECT_FALSE(LogHas("отметка"));
  EXPECT_EQ(Session().Trading.Statistics.Trades, 1);  // one run's trade, not two
  // Clearing the test does not reset script variables: 10 runs up to candle 10 plus 30 in the
  // replay make 40.
  EXPECT_EQ(Global("Runs"), 10 + 30);
  EXPECT_EQ(LogLines().back(), "Достигнут конец истории.");
  EXPECT_FALSE(Session().Running);
}

// The load and three steps leave the chart on candle 4 with Runs at 4. The loop adds candles 5 to
// 30, 26 runs, for a total of 30. The single restart message comes from the load, and the
// surviving marker shows that the loop cleared nothing.
TEST_F(RunLoop, WithoutLoopFromFirstTheRunGoesOn) {
  TheProfile().LoopFromFirst = false;
  ASSERT_TRUE(Load(Trader, 30));
  for (int i = 0; i < 3; ++i) Driver().acNextExecute();  // the buy is done
  TheChart().LogMessage("отметка");
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  EXPECT_EQ(TheChart().Num, 30);
  EXPECT_TRUE(LogHas("отметка"));
  EXPECT_EQ(CountLog("Переход к началу истории."), 1);
  EXPECT_EQ(Global("Runs"), 30);  // every candle once
  EXPECT_EQ(Session().Trading.Statistics.Trades, 1);
}

TEST_F(RunLoop, NextPositionStopsWhileAnEntryOrderWaits) {
  // Order 1 far above the market from candle 5; a position from candle 12
  // with order 1 still live does not stop the loop.
  constexpr const char* system = R"(// Entry
begin
  if Num = 5 then SetOrder(1.9, 10000, 0, True, '', 1);
  if Num = 12 then SetLot := 10000;
end.)";
  TheProfile().LoopFromFirst = true;  // acNextPos never starts over
  ASSERT_TRUE(Load(system, 30));
  Driver().acNextExecute();
  Driver().RunLoop(TestDriver::LoopKind::NextPos);
  EXPECT_EQ(TheChart().Num, 5);
  EXPECT_FALSE(Session().Running);
  // Order 1 is still waiting, yet the loop moves on: the stop condition is tested after a step, so
  // each call advances at least one candle.
  Driver().RunLoop(TestDriver::LoopKind::NextPos);
  EXPECT_EQ(TheChart().Num, 6);
  for (int i = 0; i < 5; ++i) Driver().acNextExecute();
  ASSERT_EQ(TheChart().Num, 11);
  Driver().RunLoop(TestDriver::LoopKind::NextPos);  // candle 12 opens the position
  EXPECT_EQ(TheChart().Num, 30);
}

// Order 2 has the same price and lot as the order that stops the loop in the test above. Only the
// id differs, so it is still waiting when the run reaches candle 30.
TEST_F(RunLoop, NextPositionRunsToTheEndWithoutOrderOne) {
  ASSERT_TRUE(Load(R"(// Other id
begin
  if Num = 5 then SetOrder(1.9, 10000, 0, True, '', 2);
end.)",
                   30));
  Driver().RunLoop(TestDriver::LoopKind::NextPos);
  EXPECT_EQ(TheChart().Num, 30);
  EXPECT_FALSE(Session().Trading.Orders.Empty());
  EXPECT_EQ(LogLines().back(), "Достигнут конец истории.");
}

TEST_F(RunLoop, StopEndsTheLoopAfterTheCurrentCandle) {
  ASSERT_TRUE(Load(Trader, 30));
  int turns = 0;
  Driver().DeliverEvents = [&] {
    // Events are delivered before the step, and a cancel on turn 8 prevents that turn's step.
    // Turns 1 to 7 therefore move the chart from candle 1 to candle 8.
    if (++turns == 8) Driver().DoLoopCancel();
  };
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  EXPECT_FALSE(Session().Running);
  // The load's candle 1, candle 1 again, then one candle per turn before the eighth.
  EXPECT_EQ(TheChart().Num, 8);
  EXPECT_EQ(Global("Runs"), 1 + 1 + 7);
}

TEST_F(RunLoop, GoToAnExistingCandleReplaysInIdleModeAndActsThere) {
  // Buys whenever flat: during the search idle mode keeps it from trading,
  // so the only trade is the one on the reached candle.
  ASSERT_TRUE(Load(R"(// Go to
var Runs, AtTarget: integer;
begin
  Runs := Runs + 1;
  if Num = 12 then AtTarget := AtTarget + 1;
  if OpenLot = 0 then SetLot := 10000;
end.)",
                   30));
  ASSERT_EQ(Session().Trading.Position.OpenLot, 10000);  // candle 1 of the load
  const TCandleRec target = TheChart().Candle(12);
  Driver().GoToCandle(target.Date, target.Time);
  EXPECT_EQ(TheChart().Num, 12);
  // Candle 12 is processed twice, once in idle mode by the search and once for real on arrival.
  EXPECT_EQ(Global("AtTarget"), 2);
  // One run from the load, twelve from the replay of candles 1 to 12, and one more on the reached
  // candle.
  EXPECT_EQ(Global("Runs"), 1 + 12 + 1);
  EXPECT_FALSE(Session().Trading.IdleMode);
  EXPECT_FALSE(Session().Running);
  EXPECT_TRUE(LogHas(DateToStr(target.Date) + " " + TimeToStr(target.Time) + " Переход к свече осуществлен..."));
  EXPECT_EQ(Session().Trading.Position.OpenLot, 10000);
  // The position opened on candle 1 by the load is gone, because the jump starts from a cleared
  // test. The trade numbered 1 is the one made on arrival.
  EXPECT_EQ(TheChart().TradeCount, 1);
  EXPECT_EQ(TheChart().Trades[1].EntryCandle, 12);
}

TEST_F(RunLoop, GoToAMissingCandleEndsAtTheLastOne) {
  ASSERT_TRUE(Load(Trader, 30));
  Driver().GoToCandle(EncodeDate(2007, 3, 1), EncodeTime(10, 0, 0));
  EXPECT_EQ(TheChart().Num, 30);
  // The message appears once when the search reaches candle 30 and again when that candle is
  // processed for real, which is why it is also the last line of the log.
  EXPECT_EQ(CountLog("Достигнут конец истории."), 2);
  const TCandleRec last = TheChart().Candle(30);
  EXPECT_TRUE(LogHas(DateToStr(last.Date) + " " + TimeToStr(last.Time) + " Переход к свече осуществлен..."));
  EXPECT_EQ(LogLines().back(), "Достигнут конец истории.");
  EXPECT_EQ(Global("Runs"), 1 + 30 + 1);
  EXPECT_FALSE(Session().Trading.IdleMode);
}

TEST_F(RunLoop, ARunTimeErrorStopsTheLoopAfterItsCandle) {
  ASSERT_TRUE(Load(R"(// Divide
var Runs: integer;
  X: real;
begin
  Runs := Runs + 1;
  if Num = 10 then
  begin
    SetLot := 10000;
    X := 1 / (Num - 10);
  end;
end.)",
                   30));
  Prompts.AnswerYes = true;
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  // The divisor Num - 10 is zero on candle 10 only, so the nine candles before it pass and the
  // loop goes no further.
  EXPECT_EQ(TheChart().Num, 10);
  EXPECT_EQ(Global("Runs"), 1 + 10);
  EXPECT_FALSE(Session().Running);
  ASSERT_EQ(Prompts.RuntimeErrors.size(), 1u);
  const std::string& box = Prompts.RuntimeErrors[0];
  // A search with rfind limited to position 0 is a prefix test. The box text is streamed so that a
  // failure shows it.
  EXPECT_EQ(box.rfind("Ошибка при выполнении скрипта ТС: ", 0), 0u) << box;
  EXPECT_EQ(box, "Ошибка при выполнении скрипта ТС: Деление на ноль\r\nОткрыть редактор скрипта ТС?");
  EXPECT_TRUE(box.ends_with("\r\nОткрыть редактор скрипта ТС?")) << box;
  EXPECT_EQ(Prompts.EditorOpened, 1);
  // The step goes on with what the script had set before it failed.
  EXPECT_EQ(Session().Trading.Position.OpenLot, 10000);
}

TEST_F(RunLoop, ARunawayScriptEndsAtItsMemoryBudgetAndTheLoopStops) {
  Settings.ScriptMemoryLimitMB = 16;
  ASSERT_TRUE(Load(R"(// Doubling
var S: string; I: integer;
begin
  if Num = 3 then
  begin
    S := 'x';
    for I := 1 to 26 do S := S + S;  // 64 MB without a budget
  end;
end.)",
                   30));
  // Twenty-six doublings of one character give 2^26 = 67108864, far over the 16 MB budget, so the
  // assignment fails partway through the for loop on candle 3.
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  EXPECT_EQ(TheChart().Num, 3);
  EXPECT_FALSE(Session().Running);
  ASSERT_EQ(Prompts.RuntimeErrors.size(), 1u);
  EXPECT_EQ(Prompts.RuntimeErrors[0], "Ошибка при выполнении скрипта ТС: Недостаточно памяти\r\nОткрыть редактор скрипта ТС?");
  // The setting is in megabytes and the script's limit in bytes: 16 shifted left by 20 is
  // 16777216.
  EXPECT_EQ(Session().Script.memoryLimit(), std::int64_t{16} << 20);
}

TEST_F(RunLoop, ACompileErrorShowsTheBoxAndEveryStepLogsIt) {
  EXPECT_FALSE(Load(R"(// Broken
begin
  SetLot := ;
end.)",
                    30));
  const std::string pos = Session().Script.errorPos();
  const std::string message = Session().Script.errorMessage();
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(pos.rfind("3:", 0), 0u) << pos;
  EXPECT_EQ(Prompts.CompileErrors, std::vector<std::string>{"Ошибка компиляции в " + pos + " - " + message});
  EXPECT_EQ(Prompts.EditorOpened, 1);
  EXPECT_EQ(LogLines().back(), "- Компиляция скрипта ТС... ОК!");
  EXPECT_EQ(TheChart().Num, 1);
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  // The loop gives up after one attempt, with one logged error and the chart still on candle 1.
  // The script never ran, so there is no run-time error box.
  EXPECT_EQ(CountLogStarting("Ошибка в скрипте ТС ("), 1);
  EXPECT_TRUE(LogHas("Ошибка в скрипте ТС (" + pos + "): " + message));
  EXPECT_EQ(TheChart().Num, 1);
  EXPECT_FALSE(Session().Running);
  EXPECT_EQ(Prompts.RuntimeErrors.size(), 0u);
}

TEST_F(RunLoop, AnEmptyScriptEndsTheTestAtItsFirstCandle) {
  // Passing true as the third argument makes the load start the loop itself. An empty text is
  // replaced by DefaultScript, and the run ends on candle 1 of 30.
  ASSERT_TRUE(Load("", 30, true));
  EXPECT_EQ(Session().Script.text(), std::string(DefaultScript));
  EXPECT_EQ(TheChart().Num, 1);
  EXPECT_EQ(LogLines().back(), "Работа скрипта прервана...");
  EXPECT_EQ(Session().LogCaption, "Скрипт ТС отсутствует");
  EXPECT_FALSE(Session().Running);
}

TEST_F(RunLoop, ExternalParametersReachTheScriptAsNumbers) {
  auto& rows = TheProfile().ForeignParams.Rows;
  // Row 0 is not read as a parameter, so the test's own rows start at index 1. In each, column 0
  // is the name and column 2 the working value.
  rows.resize(1);
  rows.push_back({"Depth", "", "1.5", "0", "0", "0", "0", "0"});
  rows.push_back({"", "", "7", "0", "0", "0", "0", "0"});
  rows.push_back({"Width", "", "abc", "0", "0", "0", "0", "0"});
  // The grid takes any name; one that is no identifier cannot reach a script.
  rows.push_back({"my param", "", "2", "0", "0", "0", "0", "0"});
  rows.push_back({"1st", "", "2", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(Load(R"(// Params
var A, B: real;
begin
  A := Depth * 2;
  B := Width + 1;
end.)"));
  EXPECT_DOUBLE_EQ(Global("A"), 3.0);
  // The text "abc" is no number and reaches the script as 0, so B is 0 + 1.
  EXPECT_DOUBLE_EQ(Global("B"), 1.0);
  // A new working value reaches the script at the next candle.
  rows[1][2] = "4";
  Driver().acNextExecute();
  EXPECT_DOUBLE_EQ(Global("A"), 8.0);
  EXPECT_TRUE(Prompts.CompileErrors.empty());
  EXPECT_TRUE(Prompts.RuntimeErrors.empty());
}

// The first three characters are dropped whatever they are, then the rest is trimmed: "//   Канал
// " loses "// " and then its outer spaces. A Cyrillic letter counts as one character, so "абвгд"
// leaves "гд". Lines of three characters or fewer give an empty caption.
TEST(LogCaption, FirstLineWithoutItsFirstThreeCharacters) {
  struct Case {
    const char* Line;
    const char* Caption;
  } cases[] = {{"// MA Cross", "MA Cross"}, {"//", ""},        {"abcde", "de"},     {"   ", ""},
               {"//   Канал  ", "Канал"},   {"абвгд", "гд"}, {"#1 x", "x"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(LogCaptionOf(c.Line), c.Caption) << c.Line;
}

TEST_F(RunLoop, FirstAndClearAllStartTheTestAgain) {
  ASSERT_TRUE(Load(Trader, 30, true));
  ASSERT_EQ(Session().Trading.Statistics.Trades, 1);
  TheProfile().LastCandle = "10";
  Driver().acFirstExecute();
  EXPECT_EQ(TheChart().Num, 1);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Переход к началу истории."});
  EXPECT_EQ(Session().Trading.Statistics.Trades, 0);
  EXPECT_EQ(TheChart().TradeCount, 0);
  for (int i = 0; i < 12; ++i) Driver().acNextExecute();
  // Twelve steps from candle 1 reach candle 13, beyond the LastCandle of 10, where trading has
  // gone idle. ClearAll must lift that mode as well as empty the log and statistics.
  EXPECT_TRUE(Session().Trading.IdleMode);
  Driver().ClearAll();
  EXPECT_TRUE(LogLines().empty());
  EXPECT_FALSE(Session().Trading.IdleMode);
  EXPECT_EQ(Session().Trading.Statistics.Trades, 0);
  // Stepping past the last candle processes the last one again.
  Driver().MoveToCandle(30);
  Driver().acNextExecute();
  EXPECT_EQ(TheChart().Num, 30);
  // ClearAll emptied the log, so the two messages are from the move to candle 30 and from the
  // repeated processing of it.
  EXPECT_EQ(CountLog("Достигнут конец истории."), 2);
}

TEST_F(RunLoop, ClearStatisticWithTheLogWritesARecordOnlyAfterATrade) {
  ASSERT_TRUE(Load(Trader, 30, true));
  Driver().ClearStatistic(true);
  EXPECT_EQ(Log.Row(1)[1], "GBP/USD");
  EXPECT_EQ(Log.Row(1)[7], "1");
  EXPECT_EQ(Session().Trading.Statistics.Trades, 0);
  Driver().ClearStatistic(true);  // nothing to record now
  // Row 1 holds the single record, and the second call added none because the first had already
  // reset the trade count to 0.
  EXPECT_EQ(Log.RowCount(), 2);
}

TEST_F(RunLoop, ACompileErrorOnALoadWithTheLoopCheckedRunsNothing) {
  EXPECT_FALSE(Load("// Broken\nvar Runs: integer;\nbegin\n  Runs := ;\nend.", 30, true));
  // With the loop checked, a failed compilation leaves the chart on the last candle, whereas the
  // same failure without it leaves candle 1.
  EXPECT_EQ(TheChart().Num, 30);
  EXPECT_FALSE(LogHas("Переход к началу истории."));
  EXPECT_EQ(CountLogStarting("Ошибка в скрипте ТС ("), 0);
  EXPECT_EQ(Prompts.CompileErrors.size(), 1u);
  // Mending the script and loading again runs the test.
  Session().Script.setText("// Mended\nvar Runs: integer;\nbegin\n  Runs := Runs + 1;\nend.");
  EXPECT_TRUE(Driver().LoadHistory(false, false, HistoryText(30)));
  EXPECT_EQ(TheChart().Num, 30);
  // Recompiling starts Runs afresh: one run on candle 1 from the load, then 30 from the loop.
  EXPECT_EQ(Global("Runs"), 31);
  EXPECT_EQ(Session().LogCaption, "Mended");
}

TEST_F(RunLoop, AHistoryThatDoesNotLoadShowsTheBox) {
  Session().Script.setText(Trader);
  TheProfile().LoopAfterHistoryLoaded = false;
  EXPECT_FALSE(Driver().LoadHistory(true, false, HistoryText(5, "XAUXAG")));
  // The pair XAUXAG is not recognised, so the load returns false and reports through the error
  // box. The next load fails on a malformed row and adds a second box.
  EXPECT_EQ(Prompts.Errors, std::vector<std::string>{"Сведения по валюте / периоду не распознаны..."});
  EXPECT_FALSE(Driver().LoadHistory(true, false, std::string("<TICKER>\r\nGBPUSD,60,20070102,000000,1.5,x\r\n")));
  ASSERT_EQ(Prompts.Errors.size(), 2u);
  EXPECT_EQ(Prompts.CompileErrors.size(), 0u);
  EXPECT_EQ(TheChart().CandleCount, 0);
}

TEST_F(RunLoop, ALoopWithoutCandlesEndsAtOnce) {
  // A chart whose history never loaded has no candle to step onto.
  Session().Script.setText(Trader);
  int turns = 0;
  Driver().DeliverEvents = [&] {
    if (++turns == 1000) Driver().DoLoopCancel();  // keeps a faulty loop from hanging the test
  };
  for (auto kind : {TestDriver::LoopKind::Loop, TestDriver::LoopKind::NextPos}) {
    // The callback captures turns by reference, so the reset gives each loop kind its own count.
    turns = 0;
    Driver().RunLoop(kind);
    EXPECT_LE(turns, 1);
    EXPECT_FALSE(Session().Running);
    EXPECT_EQ(TheChart().Num, 0);
  }
}

TEST_F(RunLoop, AStoppedGoToActsOnTheCandleItReached) {
  ASSERT_TRUE(Load(R"(// Go to
var Runs: integer;
begin
  Runs := Runs + 1;
  if OpenLot = 0 then SetLot := 10000;
end.)",
                   30));
  int turns = 0;
  Driver().DeliverEvents = [&] {
    if (++turns == 5) Driver().DoLoopCancel();
  };
  const TCandleRec target = TheChart().Candle(20);
  Driver().GoToCandle(target.Date, target.Time);
  // Turns 1 to 4 step from candle 1 to candle 5, and the cancel on turn 5 ends the search there,
  // well before the target, candle 20.
  EXPECT_EQ(TheChart().Num, 5);
  const TCandleRec reached = TheChart().Candle(5);
  EXPECT_TRUE(LogHas(DateToStr(reached.Date) + " " + TimeToStr(reached.Time) + " Переход к свече осуществлен..."));
  EXPECT_EQ(Session().Trading.Position.OpenLot, 10000);
  // A cancelled search still leaves idle mode and processes the reached candle for real, so the
  // entry is on candle 5.
  EXPECT_EQ(TheChart().Trades[1].EntryCandle, 5);
  EXPECT_FALSE(Session().Running);
  EXPECT_FALSE(Session().Trading.IdleMode);
}
