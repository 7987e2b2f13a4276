/*
 * Drives ParameterLoop over small text grids and checks both the order of the combinations and the
 * cells left in the grid. RunLoop takes the loop through Prepare, repeated Next and Note calls,
 * and Finish, and returns the notes. The grid is passed by reference and changed in place, so the
 * tests read working values, steps and test values back from it after the run.
 */
#include <gtest/gtest.h>

#include "common/Errors.h"
#include "optimisation/ParameterLoop.h"

using namespace volmerix;

namespace {

// The rows below list their cells in this order: name, description, working value, test flag,
// minimum, maximum, step, test value. The header takes index 0, so the first parameter is grid[1].
const ParamRow Header = {"имя", "описание", "рабочее", "тест", "мин", "макс", "шаг", "тестовое"};

// The limit is compared before Next is called, so a run that reaches it does not advance once
// more, and Finish follows either way.
std::vector<std::string> RunLoop(std::vector<ParamRow>& grid, int limit = 100) {
  ParameterLoop loop(grid);
  loop.Prepare();
  std::vector<std::string> notes;
  while (static_cast<int>(notes.size()) < limit && loop.Next()) notes.push_back(loop.Note());
  loop.Finish();
  return notes;
}

}  // namespace

TEST(ParameterLoop, TwoTestRowsRunEveryCombinationFirstRowFastest) {
  std::vector<ParamRow> grid = {Header,
                                {"Opt2", "", "7", "1", "1", "2", "1", "1"},
                                {"Fixed", "", "5", "0", "0", "0", "0", "0"},
                                {"Opt3", "", "8", "1", "10", "20", "10", "10"}};
  // Opt2 turns like the lowest digit of a counter: it runs 1, 2, then returns to 1 as Opt3 moves
  // from 10 to 20. Fixed has test flag 0 and stays out of the notes.
  EXPECT_EQ(RunLoop(grid), (std::vector<std::string>{"Opt2=1; Opt3=10", "Opt2=2; Opt3=10", "Opt2=1; Opt3=20",
                                                 "Opt2=2; Opt3=20"}));
  // Working values come back; the test values stand at the minimums again.
  EXPECT_EQ(grid[1][ColWorking], "7");
  EXPECT_EQ(grid[1][ColTestValue], "1");
  EXPECT_EQ(grid[3][ColWorking], "8");
  EXPECT_EQ(grid[3][ColTestValue], "10");
  EXPECT_EQ(grid[2][ColWorking], "5");
}

TEST(ParameterLoop, StepsThatMissTheMaximumNeverPassIt) {
  std::vector<ParamRow> grid = {Header, {"Opt2", "", "0", "1", "1", "2", "0.3", "1"}};
  // After 1.9 the next value would be 2.2, above the maximum of 2, so the run ends without testing
  // 2 itself.
  EXPECT_EQ(RunLoop(grid), (std::vector<std::string>{"Opt2=1", "Opt2=1.3", "Opt2=1.6", "Opt2=1.9"}));
}

TEST(ParameterLoop, PreparationRaisesStartAndZeroStep) {
  // The test value -5 lies below the minimum, so the run starts at 3. A step of 0 would never
  // advance; it becomes 1 and is written back to the grid.
  std::vector<ParamRow> grid = {Header, {"Opt2", "", "0", "1", "3", "4", "0", "-5"}};
  EXPECT_EQ(RunLoop(grid), (std::vector<std::string>{"Opt2=3", "Opt2=4"}));
  EXPECT_EQ(grid[1][ColStep], "1");
}

TEST(ParameterLoop, StartAboveMaximumCarriesBeforeTheFirstTest) {
  std::vector<ParamRow> grid = {Header,
                                {"Opt2", "", "0", "1", "1", "2", "1", "5"},
                                {"Opt3", "", "0", "1", "10", "30", "10", "10"}};
  // Opt2 starts at 5, above its maximum of 2, so it returns to 1 and carries Opt3 from 10 to 20
  // before the first note. No combination with Opt3=10 runs.
  EXPECT_EQ(RunLoop(grid), (std::vector<std::string>{"Opt2=1; Opt3=20", "Opt2=2; Opt3=20", "Opt2=1; Opt3=30",
                                                 "Opt2=2; Opt3=30"}));
}

TEST(ParameterLoop, NoTestRowsRunNothing) {
  std::vector<ParamRow> grid = {Header, {"Opt2", "", "1", "0", "1", "2", "1", "1"}};
  EXPECT_TRUE(RunLoop(grid).empty());
  EXPECT_FALSE(ParameterLoop(grid).HasTestRows());
}

TEST(ParameterLoop, NegativeStepRunsUntilStopped) {
  std::vector<ParamRow> grid = {Header, {"Opt2", "", "1", "1", "1", "2", "-1", "1"}};
  ParameterLoop probe(grid);
  EXPECT_TRUE(probe.RunsForever());
  const auto notes = RunLoop(grid, 4);  // the caller's stop ends it
  EXPECT_EQ(notes, (std::vector<std::string>{"Opt2=1", "Opt2=0", "Opt2=-1", "Opt2=-2"}));
  EXPECT_EQ(grid[1][ColWorking], "1");
  EXPECT_EQ(grid[1][ColTestValue], "-2");  // the interrupted combination is kept
}

TEST(ParameterLoop, ACellThatIsNoNumberStopsAndRestores) {
  std::vector<ParamRow> grid = {Header,
                                {"Opt2", "", "7", "1", "1", "2", "1", "1"},
                                {"Opt3", "", "8", "1", "x", "20", "10", "10"}};
  ParameterLoop loop(grid);
  // The minimum "x" makes Prepare throw. Finish is still called afterwards, and both rows must
  // then show their working values.
  EXPECT_THROW(loop.Prepare(), ConversionError);
  loop.Finish();
  EXPECT_EQ(grid[1][ColWorking], "7");
  EXPECT_EQ(grid[2][ColWorking], "8");
  EXPECT_EQ(grid[2][ColTestValue], "10");
}

TEST(ParameterLoop, AppendNoteSeparatesWithSemicolon) {
  std::string cell;
  AppendNote(cell, "Opt2=1");
  AppendNote(cell, "Opt3=10");
  EXPECT_EQ(cell, "Opt2=1; Opt3=10");
}
