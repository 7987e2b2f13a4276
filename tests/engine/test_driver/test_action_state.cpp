/*
 * Passes input records to UpdateActions and checks which controls come back enabled; inputs a case
 * does not name keep their defaults.
 */
#include <gtest/gtest.h>

#include "test_driver/ActionState.h"

using namespace volmerix;

TEST(ActionState, NoChartLeavesOnlyTheDepositAndLotFollowingRunning) {
  for (bool running : {false, true}) {
    const ActionState s = UpdateActions({.HasChart = false, .Running = running, .StartupComplete = true});
    EXPECT_EQ(s.acStop, running);
    // Joined with "or", so a single enabled control fails the check.
    EXPECT_FALSE(s.acLoop || s.acNext || s.acNextPos || s.acHistoryUpdate || s.acGoTo || s.acFirst || s.acTS ||
                 s.acLoadTS || s.Period || s.Edit3 || s.acClearStatistic);
    EXPECT_EQ(s.StartAccount, !running);
    EXPECT_EQ(s.LotParam, !running);
    // Without a chart these hold no value at all, which differs from false.
    EXPECT_FALSE(s.Loop1Run.has_value());
    EXPECT_FALSE(s.Loop1Stop.has_value());
    EXPECT_TRUE(s.acLoadHistory);
  }
}

TEST(ActionState, LastCandleDisablesSteppingUnlessTheLoopStartsOver) {
  // Num equal to CandleCount means the last candle. LoopFromFirst enables the loop again, but
  // single steps stay off since nothing follows.
  ActionInputs in{.HasChart = true, .Num = 100, .CandleCount = 100, .LoopFromFirst = false};
  ActionState s = UpdateActions(in);
  EXPECT_FALSE(s.acLoop);
  EXPECT_FALSE(s.acNext);
  EXPECT_FALSE(s.acNextPos);
  in.LoopFromFirst = true;
  s = UpdateActions(in);
  EXPECT_TRUE(s.acLoop);
  EXPECT_FALSE(s.acNext);
}

TEST(ActionState, DuringALoop) {
  const ActionState s = UpdateActions({.HasChart = true, .Running = true, .Num = 5, .CandleCount = 100});
  EXPECT_TRUE(s.acStop);
  EXPECT_FALSE(s.acLoop || s.acNext || s.acNextPos || s.acGoTo || s.acHistoryUpdate || s.Period);
  EXPECT_TRUE(s.acFirst);
  // Comparing the optional with false also fails when it is empty.
  EXPECT_EQ(s.Loop1Run, false);
}

TEST(ActionState, ClosedTradesAndOptimisationLoop) {
  ActionInputs in{.HasChart = true, .Num = 1, .CandleCount = 10};
  EXPECT_FALSE(UpdateActions(in).acClearStatistic);
  EXPECT_FALSE(UpdateActions(in).CSVXpressAnal);
  in.ClosedTrades = 1;
  EXPECT_TRUE(UpdateActions(in).acClearStatistic);
  EXPECT_TRUE(UpdateActions(in).CSVXpressAnal);
  // LoopRunning is separate from Running: it swaps the Loop1 pair, run off and stop on.
  in.LoopRunning = true;
  EXPECT_EQ(UpdateActions(in).Loop1Run, false);
  EXPECT_EQ(UpdateActions(in).Loop1Stop, true);
  EXPECT_FALSE(UpdateActions({.HasChart = true}).acLoadHistory);  // start-up not complete
}
