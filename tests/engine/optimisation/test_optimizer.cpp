/*
 * Runs the optimiser over small parameter grids and compares the statistic log, the grid and the
 * counts it leaves behind. A test usually fills the grid, loads a script, runs RunOptimisation and
 * reads the log, whose rows carry a note naming the combination. The sequential run serves as the
 * reference: parallel runs and separately tested slices must give the same log, even when script
 * variables or the random generator carry over from one test to the next. Loading the script again
 * puts that state back to its start, so it comes before each run that is compared with an earlier
 * one. Stops, bad cells and endless steps are checked for what they leave in the grid.
 */
#include <gtest/gtest.h>

#include "../test_driver/BacktestFixture.h"
#include "common/Errors.h"
#include "optimisation/Optimizer.h"
#include "optimisation/ParameterLoop.h"

using namespace volmerix;
using namespace volmerix::testing;

namespace {

// Enters after 1 + Opt2 candles and leaves at candle Opt2 + Opt3.
constexpr const char* AlwaysTrades = R"(// Always
begin
  if Num = 1 + Opt2 then SetLot := 10000;
  if Num = Opt2 + Opt3 then SetLot := -10000;
end.)";

// Trades only while Opt2 is 1.
constexpr const char* TradesForOptTwoOne = R"(// Sometimes
begin
  if (Opt2 = 1) and (Num = 3) then SetLot := 10000;
  if (Opt2 = 1) and (Num = Opt3) then SetLot := -10000;
end.)";

// Its global counter goes on from one test to the next and moves the entry.
constexpr const char* Stateful = R"(// Stateful
var Starts: integer;
begin
  if Num = 1 then Starts := Starts + 1;
  if Num = 1 + Opt2 + Starts mod 3 then SetLot := 10000;
  if Num = Opt2 + Opt3 then SetLot := -10000;
end.)";

class Optimizer : public BacktestFixture {
protected:
  // Row 0 is kept as the heading, so the first parameter is row 1. The cells used here are the
  // name (0), working value (2), test flag (3), minimum (4), maximum (5), step (6) and the test
  // value the loop starts from (7).
  void Grid(std::vector<ParamRow> rows) {
    auto& grid = TheProfile().ForeignParams.Rows;
    grid.resize(1);
    for (auto& r : rows) grid.push_back(std::move(r));
  }
  // Opt2 from 1 to `max2` step 1, Opt3 from 10 to `max3` step 10; the working values are 7 and 8.
  void TwoTestRows(const std::string& max2 = "2", const std::string& max3 = "20") {
    Grid({{"Opt2", "", "7", "1", "1", max2, "1", "1"}, {"Opt3", "", "8", "1", "10", max3, "10", "10"}});
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> notes;
    // Row 0 of the log is its heading. An empty log still has one blank row, which shows up here
    // as a single empty note.
    for (int r = 1; r < Log.RowCount(); ++r) notes.push_back(Log.Row(r)[0]);
    return notes;
  }
  OptimizerResult Optimise(int jobs, std::optional<int> maxTests = std::nullopt) {
    OptimizerOptions options;
    options.Jobs = jobs;
    options.MaxTests = maxTests;
    return RunOptimisation(Driver(), options);
  }
};

}  // namespace

TEST_F(Optimizer, FourTestsOfTwoTestRows) {
  TwoTestRows();
  ASSERT_TRUE(Load(AlwaysTrades));
  const std::vector<ParamRow> before = TheProfile().ForeignParams.Rows;
  const OptimizerResult result = Optimise(1);
  EXPECT_EQ(result.Tests, 4);
  // Opt2 is the first row and changes fastest; Opt3 moves on only after Opt2 has passed its
  // maximum.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1; Opt3=10", "Opt2=2; Opt3=10", "Opt2=1; Opt3=20",
                                               "Opt2=2; Opt3=20"}));
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(Log.Row(r)[1], "GBP/USD") << r;
    EXPECT_EQ(Log.Row(r)[7], "1") << r;  // one trade each
  }
  // Rows 1 and 3 share Opt2 = 1 and so enter on the same candle, but they leave at candle 11 and
  // candle 21.
  EXPECT_NE(Log.Row(1)[9], Log.Row(3)[9]);  // the results differ with the exit
  // The working values are back; the test values stand at the minimums.
  EXPECT_EQ(TheProfile().ForeignParams.Rows, before);
  EXPECT_FALSE(TheProfile().LoopRunning);
  EXPECT_TRUE(TheProfile().TSChanged);
  EXPECT_EQ(Session().Trading.Statistics.Trades, 0);  // the last test was recorded and reset
}

TEST_F(Optimizer, ATestWithoutTradesAddsItsNoteToTheLastRow) {
  TwoTestRows();
  ASSERT_TRUE(Load(TradesForOptTwoOne));
  EXPECT_EQ(Optimise(1).Tests, 4);
  // The two tests with Opt2 = 2 make no trade and get no row of their own. Their notes are joined
  // to the row of the test before them, so four tests leave two rows.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1; Opt3=10; Opt2=2; Opt3=10",
                                               "Opt2=1; Opt3=20; Opt2=2; Opt3=20"}));
}

TEST_F(Optimizer, ANoteWrittenBeforeTheFirstRecordIsKept) {
  // Trades only while Opt2 is 2: the note of Opt2=1 waits in the empty first
  // row, and the first record fills that row without wiping it.
  Grid({{"Opt2", "", "0", "1", "1", "3", "1", "1"}});
  ASSERT_TRUE(Load(R"(// Only two
begin
  if (Opt2 = 2) and (Num = 3) then SetLot := 10000;
  if (Opt2 = 2) and (Num = 6) then SetLot := -10000;
end.)"));
  EXPECT_EQ(Optimise(1).Tests, 3);
  // The third test does not trade either, so its note joins the same row and three tests end up in
  // one.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1; Opt2=2; Opt2=3"}));
  EXPECT_EQ(Log.Row(1)[7], "1");
}

TEST_F(Optimizer, NoTestRowClearsTheLogAndRunsNothing) {
  // A flag of "0" and an empty flag both leave the row out of the loop, so there is no combination
  // to test.
  Grid({{"Opt2", "", "1", "0", "1", "5", "1", "1"}, {"Opt3", "", "10", "", "1", "5", "1", "1"}});
  ASSERT_TRUE(Load(AlwaysTrades));
  Log.SetCell(1, 0, "старая запись");
  Log.SetCell(1, 1, "GBP/USD");
  EXPECT_EQ(Optimise(1).Tests, 0);
  // The heading and one blank row: the old record is gone although no test ran.
  EXPECT_EQ(Log.RowCount(), 2);
  EXPECT_EQ(Log.Row(1)[0], "");
}

TEST_F(Optimizer, ACellThatIsNoNumberStopsTheLoopAndRestoresTheRows) {
  for (int jobs : {1, 3}) {
    TwoTestRows("2", "x");  // read only when Opt2 first passes its maximum
    ASSERT_TRUE(Load(AlwaysTrades));
    EXPECT_THROW(Optimise(jobs), ConversionError) << jobs;
    // The working values are back; the test values keep what the loop had set.
    const auto& rows = TheProfile().ForeignParams.Rows;
    // Opt2 has passed 2 and gone back to its minimum, and Opt3 has already stepped from 10 to 20.
    // Only then is 20 compared with the maximum "x", which is where the conversion fails. Several
    // jobs must leave the same half-finished state.
    EXPECT_EQ(rows[1], (ParamRow{"Opt2", "", "7", "1", "1", "2", "1", "1"})) << jobs;
    EXPECT_EQ(rows[2], (ParamRow{"Opt3", "", "8", "1", "10", "x", "10", "20"})) << jobs;
    EXPECT_FALSE(TheProfile().LoopRunning) << jobs;
    EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1; Opt3=10", "Opt2=2; Opt3=10"})) << jobs;
  }
  // A start value that is no number fails before any test.
  Grid({{"Opt2", "", "7", "1", "1", "2", "1", "?"}, {"Opt3", "", "10", "0", "0", "0", "0", "0"}});
  ASSERT_TRUE(Load(AlwaysTrades));
  const std::vector<ParamRow> before = TheProfile().ForeignParams.Rows;
  EXPECT_THROW(Optimise(1), ConversionError);
  EXPECT_EQ(TheProfile().ForeignParams.Rows, before);
  EXPECT_EQ(Notes(), std::vector<std::string>{""});
}

TEST_F(Optimizer, ANegativeStepRunsUntilStopped) {
  // Going down from 1, the value never exceeds the maximum of 2, so the usual end condition is
  // never met.
  Grid({{"Opt2", "", "7", "1", "1", "2", "-1", "1"}, {"Opt3", "", "10", "0", "0", "0", "0", "0"}});
  ASSERT_TRUE(Load(R"(// Fixed
begin
  if Num = 2 then SetLot := 10000;
  if Num = 5 then SetLot := -10000;
end.)"));
  // The copy is put back before the later runs as well, because a limited or stopped run leaves
  // the test value where it ended and the next run would go on from there.
  const std::vector<ParamRow> before = TheProfile().ForeignParams.Rows;
  EXPECT_THROW(Optimise(1), VolmerixError);  // it would never end
  EXPECT_EQ(TheProfile().ForeignParams.Rows, before);

  EXPECT_EQ(Optimise(1, 5).Tests, 5);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1", "Opt2=0", "Opt2=-1", "Opt2=-2", "Opt2=-3"}));
  EXPECT_EQ(TheProfile().ForeignParams.Rows[1][ColWorking], "7");
  EXPECT_EQ(TheProfile().ForeignParams.Rows[1][ColTestValue], "-3");

  // "S" in the middle of the third test: that test is still recorded, then the loop ends.
  TheProfile().ForeignParams.Rows = before;
  int turns = 0;
  // Clearing Running ends the current test and clearing LoopRunning ends the whole loop. The
  // callback acts only on its 100th call, which falls in the third test; later calls do nothing.
  Driver().DeliverEvents = [&] {
    if (++turns != 100) return;
    Session().Running = false;
    TheProfile().LoopRunning = false;
  };
  EXPECT_EQ(Optimise(1, 1000).Tests, 3);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1", "Opt2=0", "Opt2=-1"}));
  EXPECT_FALSE(TheProfile().LoopRunning);
  EXPECT_EQ(TheProfile().ForeignParams.Rows[1][ColWorking], "7");
  EXPECT_EQ(TheProfile().ForeignParams.Rows[1][ColTestValue], "-1");  // the interrupted combination

  // "Остановить" ends only the current test: it is recorded where it stopped.
  TheProfile().ForeignParams.Rows = before;
  // The counter is already past 100 after the previous run, so without this reset the new callback
  // would never reach its condition.
  turns = 0;
  Driver().DeliverEvents = [&] {
    if (++turns == 100) Session().Running = false;
  };
  EXPECT_EQ(Optimise(1, 5).Tests, 5);
  ASSERT_EQ(Log.RowCount(), 6);
  // Column 4 is the same for the tests that ran to the end of the chart, so only the third row may
  // differ.
  EXPECT_EQ(Log.Row(1)[4], Log.Row(2)[4]);
  EXPECT_NE(Log.Row(3)[4], Log.Row(2)[4]);  // the date of the candle it stopped on
  EXPECT_EQ(Log.Row(4)[4], Log.Row(2)[4]);
}

TEST_F(Optimizer, ParallelJobsLeaveTheLogAsTheSequentialLoop) {
  struct Case {
    const char* Name;
    const char* System;
  } cases[] = {{"stateless", AlwaysTrades}, {"stateful", Stateful}};
  for (const auto& c : cases) {
    TwoTestRows("6", "30");
    ASSERT_TRUE(Load(c.System));
    const OptimizerResult sequential = Optimise(1);
    ASSERT_EQ(sequential.Tests, 18) << c.Name;
    const std::string expected = Log.ClipboardText();
    const std::vector<ParamRow> grid = TheProfile().ForeignParams.Rows;
    // Eighteen tests divide evenly among 2 or 3 jobs but not among 7, so both kinds of split are
    // covered.
    for (int jobs : {2, 3, 7}) {
      ASSERT_TRUE(Load(c.System));
      const OptimizerResult parallel = Optimise(jobs);
      EXPECT_EQ(parallel.Tests, 18) << c.Name << " " << jobs;
      EXPECT_EQ(Log.ClipboardText(), expected) << c.Name << " " << jobs;
      EXPECT_EQ(TheProfile().ForeignParams.Rows, grid) << c.Name << " " << jobs;
      // This compares pointers, not text, which works because the table holds the very pointer
      // that Stateful names. A script that carries a counter cannot be split without running some
      // tests again, while one without state must not cost any repeated run.
      if (c.System == Stateful)
        EXPECT_GT(parallel.RepeatedRuns, 0) << jobs;
      else
        EXPECT_EQ(parallel.RepeatedRuns, 0) << jobs;
    }
  }
}

TEST_F(Optimizer, TheStatefulSystemReallyDependsOnItsHistory) {
  // Without the carried counter every test of the same combination would
  // trade alike; with it, the first and a later run of Opt2=1, Opt3=10 differ.
  Grid({{"Opt2", "", "7", "1", "1", "1", "1", "1"}, {"Opt3", "", "10", "0", "0", "0", "0", "0"}});
  ASSERT_TRUE(Load(Stateful));
  // Starts is 1 in the first run and 2 in the second. The entry is at 1 + Opt2 + Starts mod 3, so
  // it moves from candle 3 to candle 4 while the exit stays at candle 11.
  Optimise(1);
  const std::string first = Log.Row(1)[9];
  Optimise(1);
  EXPECT_NE(Log.Row(1)[9], first);
}

TEST_F(Optimizer, RunTimeErrorsAreReportedInTheOrderOfTheTests) {
  TwoTestRows("4", "30");
  ASSERT_TRUE(Load(R"(// Fails for Opt2 = 3
var X: real;
begin
  if Num = 2 then SetLot := 10000;
  if Num = 4 then SetLot := -10000;
  if (Opt2 = 3) and (Num = Opt3 div 2) then X := 1 / (Opt2 - 3);
end.)"));
  const OptimizerResult sequential = Optimise(1);
  const std::string expectedLog = Log.ClipboardText();
  // Of the twelve combinations three have Opt2 = 3. They divide by zero at candles 5, 10 and 15,
  // that is Opt3 div 2, after the trade has closed at candle 4.
  ASSERT_EQ(sequential.RuntimeErrors.size(), 3u);
  EXPECT_EQ(Prompts.RuntimeErrors, sequential.RuntimeErrors);
  // Emptied so that the count below covers the parallel run alone.
  Prompts.RuntimeErrors.clear();
  ASSERT_TRUE(Load(R"(// Fails for Opt2 = 3
var X: real;
begin
  if Num = 2 then SetLot := 10000;
  if Num = 4 then SetLot := -10000;
  if (Opt2 = 3) and (Num = Opt3 div 2) then X := 1 / (Opt2 - 3);
end.)"));
  // In parallel the log comes out the same, and the errors come after it in
  // one box, in the order of the tests; Yes opens the editor once.
  Prompts.AnswerYes = true;
  const OptimizerResult parallel = Optimise(3);
  EXPECT_EQ(parallel.RuntimeErrors, sequential.RuntimeErrors);
  EXPECT_EQ(Log.ClipboardText(), expectedLog);
  ASSERT_EQ(Prompts.RuntimeErrors.size(), 1u);
  const std::string& box = Prompts.RuntimeErrors[0];
  EXPECT_TRUE(box.starts_with("Ошибка при выполнении скрипта ТС (тестов: 3):\r\nOpt2=3; Opt3=10: ")) << box;
  EXPECT_NE(box.find("\r\nOpt2=3; Opt3=20: "), std::string::npos) << box;
  EXPECT_LT(box.find("Opt3=20: "), box.find("Opt3=30: "));
  EXPECT_TRUE(box.ends_with("\r\nОткрыть редактор скрипта ТС?")) << box;
  EXPECT_EQ(box.find("Ошибка при выполнении скрипта ТС: "), std::string::npos);  // the messages without their frame
  EXPECT_EQ(Prompts.EditorOpened, 1);
  // The run must leave the session with the prompts it had before.
  EXPECT_EQ(Session().Prompts, &Prompts);
}

// Covers the kinds of state that pass from test to test: a global counter in each script language,
// the random generator, and a string with an array. In the last script the first test makes Trail
// one character long and Seen[1] equal to 1, which moves both the entry and the exit by one
// candle.
TEST_F(Optimizer, StateCarriedInEveryDialectAndKind) {
  struct Case {
    const char* Name;
    const char* Dialect;
    const char* System;
  } cases[] = {
      {"C++Script counter", "C++Script", R"(// Stateful
int Starts;
{
  if (Num == 1) Starts = Starts + 1;
  if (Num == 1 + Opt2 + Starts % 5) SetLot = 10000;
  if (Num == Opt2 + Opt3) SetLot = -10000;
})"},
      {"JScript counter", "JScript", R"(// Stateful
var Starts;
if (Num == 1) Starts = Starts + 1;
if (Num == 1 + Opt2 + Starts % 5) SetLot = 10000;
if (Num == Opt2 + Opt3) SetLot = -10000;)"},
      {"BasicScript counter", "BasicScript", R"(' Stateful
Dim Starts As Integer
If Num = 1 Then
  Starts = Starts + 1
End If
If Num = 1 + Opt2 + Starts Mod 5 Then
  SetLot = 10000
End If
If Num = Opt2 + Opt3 Then
  SetLot = -10000
End If)"},
      {"PascalScript random", "PascalScript", R"(// Random
begin
  if (OpenLot = 0) and (Random(10) < 3) then SetLot := 10000
  else if (OpenLot <> 0) and (Random(10) < Opt2) then SetLot := -OpenLot;
end.)"},
      // Nothing but the generator carries over here, so only its seed tells
      // a replayed run from the real one.
      {"PascalScript random seed alone", "PascalScript", R"(// Random seed
begin
  if (Random(100) < 10) and (Opt2 > 2) and (OpenLot = 0) then SetLot := 10000
  else if (OpenLot <> 0) and (Num mod 7 = 0) then SetLot := -OpenLot;
end.)"},
      {"PascalScript text and array", "PascalScript", R"(// Text and array
var Trail: string;
  Seen: array[0..2] of integer;
begin
  if Num = 1 then
  begin
    Trail := Trail + 'x';
    Seen[Length(Trail) mod 3] := Seen[Length(Trail) mod 3] + 1;
  end;
  if Num = 1 + Opt2 + Seen[1] mod 5 then SetLot := 10000;
  if Num = Opt2 + Opt3 + Length(Trail) mod 5 then SetLot := -10000;
end.)"},
  };
  for (const auto& c : cases) {
    TwoTestRows("6", "30");
    ASSERT_TRUE(Load(c.System, 40, false, c.Dialect)) << c.Name << ": " << Session().Script.errorMessage();
    Optimise(1);
    const std::string sequential = Log.ClipboardText();
    Optimise(1);  // the state goes on: a second loop gives another log
    EXPECT_TRUE(Log.ClipboardText() != sequential) << c.Name;
    for (int jobs : {3, 7}) {
      // The comparison with the first log holds only because loading puts the variables and the
      // generator back to where they stood before that run.
      ASSERT_TRUE(Load(c.System, 40, false, c.Dialect)) << c.Name;
      const OptimizerResult parallel = Optimise(jobs);
      EXPECT_TRUE(Log.ClipboardText() == sequential) << c.Name << " " << jobs;
      EXPECT_GT(parallel.RepeatedRuns, 0) << c.Name << " " << jobs;
    }
  }
}

TEST_F(Optimizer, AStepTooSmallToMoveTheValueNeverEndsByItself) {
  // In double precision 1 + 1e-17 is exactly 1, since the step is far below the spacing of numbers
  // near 1. The value therefore stays at 1 and never passes 2, although the step is positive.
  Grid({{"Opt2", "", "7", "1", "1", "2", "1e-17", "1"}, {"Opt3", "", "10", "0", "0", "0", "0", "0"}});
  ASSERT_TRUE(Load(AlwaysTrades));
  const std::vector<ParamRow> before = TheProfile().ForeignParams.Rows;
  EXPECT_THROW(Optimise(1), VolmerixError);
  EXPECT_EQ(TheProfile().ForeignParams.Rows, before);
  EXPECT_FALSE(TheProfile().LoopRunning);
  // With a number of tests it repeats the one combination it cannot leave.
  EXPECT_EQ(Optimise(2, 3).Tests, 3);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1", "Opt2=1", "Opt2=1"}));
}

TEST_F(Optimizer, AStoppedLoopStartsAgainWithTheInterruptedCombination) {
  TwoTestRows("6", "20");
  ASSERT_TRUE(Load(AlwaysTrades));
  OptimizerOptions options;
  options.Progress = [&](int done, int) {
    if (done == 3) TheProfile().LoopRunning = false;  // "S" after the third test
  };
  EXPECT_EQ(RunOptimisation(Driver(), options).Tests, 3);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1; Opt3=10", "Opt2=2; Opt3=10", "Opt2=3; Opt3=10"}));
  // A reference to the live grid, not a copy: the checks further down read what the later runs
  // have written into it.
  const auto& rows = TheProfile().ForeignParams.Rows;
  EXPECT_EQ(rows[1], (ParamRow{"Opt2", "", "7", "1", "1", "6", "1", "3"}));
  EXPECT_EQ(rows[2], (ParamRow{"Opt3", "", "8", "1", "10", "20", "10", "10"}));
  // The next loop starts with that combination and runs to the end.
  const OptimizerResult rest = Optimise(1);
  // Opt2 runs from 3 to 6 while Opt3 is 10, which is four tests, and then from 1 to 6 while Opt3
  // is 20. The combination tested last before the stop is tested again.
  EXPECT_EQ(rest.Tests, 4 + 6);
  EXPECT_EQ(Notes().front(), "Opt2=3; Opt3=10");
  EXPECT_EQ(Notes().back(), "Opt2=6; Opt3=20");
  // A loop that runs to its end leaves the test values at the minimums, ready for a full run.
  EXPECT_EQ(rows[1][ColTestValue], "1");
  EXPECT_EQ(rows[2][ColTestValue], "10");

  // Stopped before it reaches a cell that is no number, the loop meets no error.
  TwoTestRows("2", "x");
  ASSERT_TRUE(Load(AlwaysTrades));
  options.Progress = [&](int done, int) {
    if (done == 1) TheProfile().LoopRunning = false;
  };
  // The maximum "x" is read only when Opt2 passes 2, and the stop comes after Opt2 = 1.
  EXPECT_EQ(RunOptimisation(Driver(), options).Tests, 1);
  EXPECT_EQ(rows[1][ColTestValue], "1");
  EXPECT_EQ(rows[2][ColTestValue], "10");
}

namespace {

// AlwaysTrades with some work in every candle, so that a stop meets the workers busy.
constexpr const char* BusyAlwaysTrades = R"(// Busy
var I, X: integer;
begin
  for I := 1 to 1000 do X := X + I mod 7;
  if Num = 1 + Opt2 then SetLot := 10000;
  if Num = Opt2 + Opt3 then SetLot := -10000;
end.)";

// Copies the heading too, so index r here is row r of the log. As each test of the busy script
// trades, row r is also the record of test number r.
std::vector<StatisticRow> Rows(const StatisticLog& log) {
  std::vector<StatisticRow> rows;
  for (int r = 0; r < log.RowCount(); ++r) rows.push_back(log.Row(r));
  return rows;
}

}  // namespace

// Workers may finish tests out of order, so a stop keeps only the unbroken run of tests from the
// start. The grid is then left on the first combination without a record, unlike the sequential
// loop, which stays on the one it tested last. How many tests are kept depends on timing, so the
// checks take the number from the result.
TEST_F(Optimizer, AParallelStopKeepsTheLongestTestedRunAndStartsAfterIt) {
  TwoTestRows("6", "30");
  ASSERT_TRUE(Load(BusyAlwaysTrades));
  ASSERT_EQ(Optimise(1).Tests, 18);
  const std::vector<StatisticRow> sequential = Rows(Log);
  for (int jobs : {2, 7}) {
    ASSERT_TRUE(Load(BusyAlwaysTrades));
    OptimizerOptions options;
    options.Jobs = jobs;
    options.ProgressInterval = std::chrono::milliseconds(1);
    options.Progress = [&](std::int64_t done, std::int64_t total) {
      EXPECT_EQ(total, 18);
      if (done >= 3) TheProfile().LoopRunning = false;  // "S"
    };
    const OptimizerResult result = RunOptimisation(Driver(), options);
    ASSERT_TRUE(result.Stopped) << jobs;
    const std::vector<StatisticRow> rows = Rows(Log);
    const auto k = static_cast<size_t>(result.Tests);
    // Stopping has to take effect before the end. The bound also keeps sequential[k + 1] inside
    // the 19 copied rows.
    ASSERT_LT(k, 18u) << jobs;
    if (k == 0) {
      // Stopped before the first block was whole: the cleared log keeps its one empty row.
      ASSERT_EQ(rows.size(), 2u) << jobs;
      EXPECT_EQ(rows[0], sequential[0]);
      EXPECT_EQ(rows[1], StatisticRow{});
    } else {
      ASSERT_EQ(rows.size(), k + 1) << jobs;
      EXPECT_TRUE(std::equal(rows.begin(), rows.end(), sequential.begin())) << jobs;  // the first k rows, byte for byte
    }
    // The test values hold combination k + 1, the first without a record.
    const auto& grid = TheProfile().ForeignParams.Rows;
    // Builds the note from the grid's test values in the log's own format, so it can be compared
    // with the row that the sequential run wrote for that test.
    EXPECT_EQ("Opt2=" + grid[1][ColTestValue] + "; Opt3=" + grid[2][ColTestValue], sequential[k + 1][0]) << jobs;
    EXPECT_EQ(grid[1][ColWorking], "7");
    EXPECT_EQ(grid[2][ColWorking], "8");
    EXPECT_FALSE(TheProfile().LoopRunning);
    // The next loop starts there and finishes the log.
    const OptimizerResult rest = Optimise(jobs);
    EXPECT_EQ(rest.Tests, static_cast<std::int64_t>(18 - k)) << jobs;
    EXPECT_EQ(Log.Row(1), sequential[k + 1]) << jobs;
  }
}

TEST_F(Optimizer, AParallelStopEndsAScriptStuckInsideACandle) {
  TwoTestRows("6", "30");
  // The third combination, Opt2 = 3 with Opt3 = 10, never leaves candle 5. Other workers can get
  // past it, but their tests lie behind the gap and are dropped, so just two records remain.
  ASSERT_TRUE(Load(R"(// Stuck for Opt2 = 3
begin
  if Num = 2 then SetLot := 10000;
  if Num = 4 then SetLot := -10000;
  if (Opt2 = 3) and (Num = 5) then while True do ;
end.)"));
  for (int jobs : {3, 7}) {
    OptimizerOptions options;
    options.Jobs = jobs;
    options.ProgressInterval = std::chrono::milliseconds(5);
    const auto start = std::chrono::steady_clock::now();
    options.Progress = [&](std::int64_t, std::int64_t) {
      // The delay gives the first two tests time to finish, which the expected notes rely on.
      // After it, the stop has to reach a worker that is inside an endless loop and not between
      // two candles.
      if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300)) TheProfile().LoopRunning = false;
    };
    const OptimizerResult result = RunOptimisation(Driver(), options);
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1; Opt3=10", "Opt2=2; Opt3=10"})) << jobs;
    EXPECT_TRUE(result.RuntimeErrors.empty());  // the interrupted tests count for nothing
    EXPECT_TRUE(Prompts.RuntimeErrors.empty());
    EXPECT_EQ(TheProfile().ForeignParams.Rows[1][ColTestValue], "3");
    EXPECT_EQ(TheProfile().ForeignParams.Rows[2][ColTestValue], "10");
    // The stop left the test values at Opt2 = 3, so the grid is filled again to start the next
    // round from the first combination.
    TwoTestRows("6", "30");
  }
}

TEST_F(Optimizer, ANegativeStepRunsUntilStoppedWhenTheWindowAsks) {
  Grid({{"Opt2", "", "7", "1", "1", "2", "-1", "1"}, {"Opt3", "", "10", "0", "0", "0", "0", "0"}});
  ASSERT_TRUE(Load(R"(// Fixed
begin
  if Num = 2 then SetLot := 10000;
  if Num = 5 then SetLot := -10000;
end.)"));
  OptimizerOptions options;
  // With this option the endless step is accepted without a number of tests, and only the Progress
  // callback below ends the loop.
  options.RunUntilStopped = true;
  options.Progress = [&](std::int64_t done, std::int64_t total) {
    EXPECT_EQ(total, 0);  // not known
    if (done == 3) TheProfile().LoopRunning = false;
  };
  const OptimizerResult result = RunOptimisation(Driver(), options);
  EXPECT_EQ(result.Tests, 3);
  EXPECT_TRUE(result.Stopped);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Opt2=1", "Opt2=0", "Opt2=-1"}));
  EXPECT_EQ(TheProfile().ForeignParams.Rows[1][ColWorking], "7");
  EXPECT_EQ(TheProfile().ForeignParams.Rows[1][ColTestValue], "-1");
  // Several jobs keep refusing it.
  options.Jobs = 2;
  try {
    RunOptimisation(Driver(), options);
    ADD_FAILURE() << "no refusal";
  } catch (const VolmerixError& e) {
    EXPECT_EQ(std::string(e.what()), NegativeStepMessage);
  }
}

TEST_F(Optimizer, ACellThatIsNoNumberIsReportedWithItsParameter) {
  for (int jobs : {1, 3}) {
    // The leading digit does not help: "1x" must be refused as a whole, and the message names the
    // parameter and quotes the cell.
    TwoTestRows("2", "1x");
    ASSERT_TRUE(Load(AlwaysTrades));
    try {
      Optimise(jobs);
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "Значение параметра «Opt3» не является числом: 1x") << jobs;
    }
  }
}

// The expected log comes from a sequential run made before the spread changes. A worker that read
// the settings while testing would pick up the spread of 40 and write different results.
TEST_F(Optimizer, WorkersTestWithTheSettingsTheRunStartedWith) {
  TwoTestRows("6", "30");
  ASSERT_TRUE(Load(AlwaysTrades));
  Optimise(1);
  const std::string expected = Log.ClipboardText();
  ASSERT_TRUE(Load(AlwaysTrades));
  OptimizerOptions options;
  options.Jobs = 3;
  options.ProgressInterval = std::chrono::milliseconds(1);
  // The settings dialog changes the spread while the workers test.
  options.Progress = [&](std::int64_t, std::int64_t) { Settings.SpreadGBP = "40"; };
  RunOptimisation(Driver(), options);
  EXPECT_EQ(Log.ClipboardText(), expected);
  Settings.SpreadGBP = "4";
}

TEST_F(Optimizer, SlicesTestedApartMakeTheLogOfOneRun) {
  struct Case {
    const char* Name;
    const char* System;
    bool CarriesState;
  } cases[] = {{"stateless", AlwaysTrades, false}, {"stateful", Stateful, true}};
  // Half-open ranges over the 18 combinations, 5, 6 and 7 tests long, so each slice begins where
  // the one before it ended.
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> slices = {{0, 5}, {5, 11}, {11, 18}};
  for (const auto& c : cases) {
    TwoTestRows("6", "30");
    ASSERT_TRUE(Load(c.System));
    Optimise(1);
    const std::string expected = Log.ClipboardText();
    struct Test {
      std::optional<StatisticRow> Record;
      std::string Note;
    };
    std::vector<Test> tests;
    std::optional<ScriptState> previousEnd;
    for (const auto& [first, last] : slices) {
      for (int jobs : {1, 2}) {
        // Each slice on a fresh chart, as on another machine.
        TwoTestRows("6", "30");
        ASSERT_TRUE(Load(c.System));
        OptimizerOptions options;
        options.Jobs = jobs;
        options.Slice = OptimizerOptions::Range{first, last};
        std::vector<Test> got;
        std::uint64_t next = first;
        options.TestApplied = [&](const AppliedTest& t) {
          // The tests must be reported in order at any number of jobs, and the index counts within
          // the whole grid, not within the slice.
          EXPECT_EQ(t.Index, next++);
          got.push_back({t.Record ? std::optional<StatisticRow>(*t.Record) : std::nullopt, t.Values->Note});
        };
        OptimizerResult result = RunOptimisation(Driver(), options);
        ASSERT_TRUE(result.StartState && result.EndState);
        // A slice fits its predecessor only if it started from the state the predecessor ended in.
        // The stateful script ends the first slice with Starts = 5, but a freshly loaded script
        // starts at 0, so the second slice does not fit. The first slice has no predecessor and
        // fits by definition.
        const bool chained = !previousEnd || SameState(*result.StartState, *previousEnd);
        EXPECT_EQ(chained, !previousEnd || !c.CarriesState) << c.Name << " " << first;
        // The fingerprints must agree with the full comparison. For the first slice the state is
        // compared with itself.
        EXPECT_EQ(StateFingerprint(*result.StartState) == StateFingerprint(previousEnd ? *previousEnd : *result.StartState),
                  chained);
        if (!chained) {  // run again from the previous slice's end
          TwoTestRows("6", "30");
          ASSERT_TRUE(Load(c.System));
          options.StartState = previousEnd;
          // The callback writes through references to these two variables, so the first attempt's
          // tests and index must be cleared before the slice runs again.
          got.clear();
          next = first;
          result = RunOptimisation(Driver(), options);
          EXPECT_TRUE(SameState(*result.StartState, *previousEnd));
        }
        EXPECT_EQ(result.Tests, static_cast<std::int64_t>(last - first));
        // Both job counts are checked against the same previous end, but only one of them may add
        // its tests, or each slice would be merged twice.
        if (jobs == 2) {
          tests.insert(tests.end(), got.begin(), got.end());
          previousEnd = result.EndState;
        }
      }
    }
    StatisticLog merged;
    // A test without a record passes a null pointer and adds only its note, so the merged log
    // joins notes across slice borders just as a single run does.
    for (const Test& t : tests) AddTestToLog(merged, t.Record ? &*t.Record : nullptr, t.Note);
    EXPECT_EQ(merged.ClipboardText(), expected) << c.Name;
  }
}

// The cursor steps through the grid as the loop does, while the index reaches combination k
// directly. The two must agree for odd grids as well. In doubles, for instance, 0.1 added three
// times comes out slightly above 0.3, so a count by plain division could differ from the walk.
TEST(Combinations, TheIndexFindsEveryCombinationTheLoopVisits) {
  struct Case {
    const char* Name;
    std::vector<ParamRow> Rows;
  } cases[] = {
      {"two rows", {{"A", "", "0", "1", "1", "3", "1", "1"}, {"B", "", "0", "1", "10", "30", "10", "10"}}},
      {"start above the maximum", {{"A", "", "0", "1", "1", "3", "1", "5"}, {"B", "", "0", "1", "1", "3", "1", "1"}}},
      {"start between the steps", {{"A", "", "0", "1", "1", "3", "1", "1.5"}, {"B", "", "0", "1", "1", "2", "1", "1"}}},
      {"second row above its maximum", {{"A", "", "0", "1", "1", "2", "1", "1"}, {"B", "", "0", "1", "1", "2", "1", "9"}}},
      {"minimum above the maximum", {{"A", "", "0", "1", "4", "3", "1", "1"}, {"B", "", "0", "1", "1", "3", "1", "1"}}},
      {"fractions and step 0", {{"A", "", "0", "1", "1", "2", "0.3", "1"}, {"B", "", "0", "1", "0", "0.3", "0.1", "0"},
                                {"C", "", "0", "1", "1", "2", "0", "2"}}},
      {"a row left out", {{"A", "", "5", "0", "1", "3", "1", "1"}, {"B", "", "0", "1", "1", "4", "1", "2"}}},
      {"no test rows", {{"A", "", "5", "0", "1", "3", "1", "1"}}},
  };
  for (const auto& c : cases) {
    std::vector<ParamRow> grid(1, ParamRow{});
    grid.insert(grid.end(), c.Rows.begin(), c.Rows.end());
    CombinationCursor cursor(grid, std::nullopt);
    std::vector<Combination> walked;
    for (Combination x; cursor.Next(x);) walked.push_back(x);
    const CombinationIndex index(grid);
    ASSERT_EQ(index.Count(), walked.size()) << c.Name;
    for (size_t k = 0; k < walked.size(); ++k) {
      EXPECT_EQ(index.At(k).Working, walked[k].Working) << c.Name << " " << k;
      EXPECT_EQ(index.At(k).Note, walked[k].Note) << c.Name << " " << k;
    }
    // A cursor set after combination k goes on as the full walk does.
    for (size_t k = 0; k + 1 < walked.size(); ++k) {
      CombinationCursor resumed(grid, std::nullopt);
      resumed.SeekAfter(walked[k].Working);
      Combination x;
      ASSERT_TRUE(resumed.Next(x)) << c.Name << " " << k;
      EXPECT_EQ(x.Note, walked[k + 1].Note) << c.Name << " " << k;
    }
  }
  // Rows that never end cannot be indexed.
  std::vector<ParamRow> endless(1, ParamRow{});
  endless.push_back({"A", "", "0", "1", "1", "3", "-1", "1"});
  // The braces matter: with parentheses the statement would declare a variable called endless and
  // not build an index from the grid.
  EXPECT_THROW(CombinationIndex{endless}, EndlessLoopError);
  endless[1][ColStep] = "1e-17";
  EXPECT_THROW(CombinationIndex{endless}, EndlessLoopError);
  // The tiny step is still in place, so this also shows that the unreadable maximum is reported
  // ahead of the endless loop.
  endless[1][ColMax] = "z";
  EXPECT_THROW(CombinationIndex{endless}, ConversionError);
}

namespace {

// The window's prompts: "Остановить" pressed after a number of questions, and the messages shown.
class StoppingPrompts final : public SessionPrompts {
public:
  int StopAfter = 0;
  int Questions = 0;
  std::vector<std::string> Messages;
  // The increment comes first, so questions are counted even when StopAfter is 0, which means
  // never stop.
  bool StopRequested() override { return ++Questions >= StopAfter && StopAfter > 0; }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
};

}  // namespace

TEST_F(Optimizer, TheSequentialLoopKeepsTheUsersStopAndMessages) {
  TwoTestRows("6", "30");
  ASSERT_TRUE(Load(R"(// Stuck for Opt2 = 2
begin
  if Num = 2 then SetLot := 10000;
  if Num = 4 then SetLot := -10000;
  if Num = 3 then ShowMessage('x' + IntToStr(Opt2));
  if (Opt2 = 2) and (Num = 5) then while True do ;
end.)"));
  StoppingPrompts prompts;
  Session().Prompts = &prompts;
  // "S" and "Остановить" together, as the window's stop does, while the second test is stuck.
  prompts.StopAfter = 50;
  // Questions goes up while the script hangs in the second test. This callback and Progress check
  // the same condition, so the loop is marked as stopped whichever of them is called first after
  // the 50th question.
  Driver().DeliverEvents = [&] {
    if (prompts.Questions >= prompts.StopAfter) {
      Session().Running = false;
      TheProfile().LoopRunning = false;
    }
  };
  OptimizerOptions options;
  options.Progress = [&](std::int64_t, std::int64_t) {
    if (prompts.Questions >= prompts.StopAfter) TheProfile().LoopRunning = false;
  };
  const OptimizerResult result = RunOptimisation(Driver(), options);
  EXPECT_TRUE(result.Stopped);
  EXPECT_EQ(result.Tests, 2);  // the interrupted test is still recorded
  // Both tests reach candle 3 and show their message through the session's own prompts; no third
  // message may follow, since the loop ends with the second test.
  EXPECT_EQ(prompts.Messages, (std::vector<std::string>{"x1", "x2"}));
  EXPECT_GE(prompts.Questions, 50);
  EXPECT_EQ(Session().Prompts, &prompts);
  // The local prompts object is destroyed at the end of this test, so the session must not keep
  // pointing to it.
  Session().Prompts = &Prompts;
}

TEST_F(Optimizer, AFailingProgressCallEndsAParallelRunAndRestoresTheGrid) {
  TwoTestRows("6", "30");
  ASSERT_TRUE(Load(BusyAlwaysTrades));
  const std::vector<ParamRow> before = TheProfile().ForeignParams.Rows;
  OptimizerOptions options;
  options.Jobs = 4;
  options.ProgressInterval = std::chrono::milliseconds(1);
  // The exception must reach the caller with its own type, but only after the grid is restored.
  // Unlike a stop, which leaves the test values at the next combination, a failure puts the whole
  // grid back as it was.
  options.Progress = [](std::int64_t, std::int64_t) { throw std::runtime_error("окно закрыто"); };
  EXPECT_THROW(RunOptimisation(Driver(), options), std::runtime_error);
  EXPECT_EQ(TheProfile().ForeignParams.Rows, before);
  EXPECT_FALSE(TheProfile().LoopRunning);
}
