#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "optimisation/Combinations.h"
#include "optimisation/ScriptState.h"
#include "test_driver/TestDriver.h"

// The auto-substitution loop run to its end: one whole test per combination
// of the test rows' values ("В начало истории", then "Цикл"), each recorded
// into the statistics log with the combination in its note. A combination
// whose test made no trade adds no row of its own: its note goes after "; "
// into the note of the row last in the log. The combinations are walked as
// they are tested (Combinations.h), so a grid of any size starts at once.
//
// With several jobs the combinations are cut into consecutive blocks, which
// the workers take in order, each testing on its own copy of the chart, its
// script and the program settings. The sequential loop hands the script's
// state (ScriptState.h) from one test to the next, so a worker first replays
// the combination before its block to reach that state, and the block counts
// only when the state it started from equals the one the previous block
// really ended in; otherwise it is tested again from that state. The log
// therefore ends exactly as the sequential loop leaves it, whatever the jobs.
namespace volmerix {

// One test as it enters the log, for a caller that keeps the tests apart
// (the shards of the CLI).
struct AppliedTest {
  std::uint64_t Index = 0;  // the combination's number in the whole loop, from 0
  const Combination* Values = nullptr;
  const StatisticRow* Record = nullptr;  // null: the test made no trade
  const std::vector<std::string>* Errors = nullptr;  // its run-time error boxes
};

struct OptimizerOptions {
  int Jobs = 1;
  // Stop after this many tests; a test row with a negative step never ends
  // the loop by itself and needs it (or RunUntilStopped).
  std::optional<int> MaxTests;
  // The window's "A": with one job and no MaxTests a loop that never ends by
  // itself runs until the profile's LoopRunning is cleared. Several jobs still
  // refuse such a loop.
  bool RunUntilStopped = false;
  // How often a parallel run reports progress and looks at LoopRunning; the
  // calling thread waits in between (the window asks for 25 ms).
  std::chrono::milliseconds ProgressInterval{100};
  // (tests done, tests in all or 0 when that is not known), from the calling thread only.
  std::function<void(std::int64_t, std::int64_t)> Progress;
  // Only the combinations [First, Last) of the loop (a shard). The state at
  // First is reached by replaying combination First - 1, or is StartState.
  struct Range {
    std::uint64_t First = 0, Last = 0;
  };
  std::optional<Range> Slice;
  std::optional<ScriptState> StartState;
  // Every test in sequential order as it enters the log.
  std::function<void(const AppliedTest&)> TestApplied;
};

struct OptimizerResult {
  std::int64_t Tests = 0;
  // Texts of the run-time error boxes in the order the sequential loop shows them.
  std::vector<std::string> RuntimeErrors;
  // The same errors with their candles and places in the script.
  std::vector<RuntimeErrorReport> RuntimeErrorReports;
  // Blocks that had to be tested again (their replayed state differed).
  int RepeatedRuns = 0;
  // The loop was stopped ("S") before its end.
  bool Stopped = false;
  // The number of combinations the loop (or the slice) holds; 0 when unknown.
  std::uint64_t Total = 0;
  // The script's state before the first test and after the last recorded one.
  std::optional<ScriptState> StartState, EndState;
};

// Runs the loop on the driver's chart, which must hold a loaded history and a
// compiled trading system. Clears the statistics log first. The parameter grid
// ends as the sequential loop leaves it (working values back, the last tested
// values in the test-value column).
//
// Clearing the profile's LoopRunning ("S") stops the loop. Sequentially the
// test under way ends at its next candle and is still recorded, and the test
// values keep its combination. A parallel run stops every worker at its next
// candle (a script inside one candle is interrupted); the log then holds the
// longest run of combinations from the first that were all tested, and the
// test values hold the first combination without a record, where the next
// loop starts. A sequential run shows a run-time error box per error; a
// parallel one shows one box listing them all after the log is complete.
//
// Throws ConversionError for a test row whose cells are not numbers (the
// grid is restored first), EndlessLoopError for a loop that would never end.
OptimizerResult RunOptimisation(TestDriver& driver, const OptimizerOptions& options);

// The size of the next block of a parallel run with `remaining` combinations
// left (0: not known): the blocks shrink towards the end, so the workers
// finish together, but stay large enough that the replay before each costs
// little.
std::uint64_t OptimiserBlockSize(std::uint64_t remaining, int jobs);

// Writes one test into the log as the loop does: its record as a new row when
// it made a trade, then its note appended to the last row's note.
void AddTestToLog(StatisticLog& log, const StatisticRow* record, const std::string& note,
                  StatisticsObserver* listener = nullptr);

// The one box of a parallel run's run-time errors: each combination's note
// and message, in sequential order.
std::string RuntimeErrorListText(const std::vector<std::pair<std::string, std::string>>& noteAndBoxText);

}  // namespace volmerix
