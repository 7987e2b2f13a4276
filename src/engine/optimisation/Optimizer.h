#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "test_driver/TestDriver.h"

// The auto-substitution loop run to its end: one whole test per combination
// of the test rows' values ("В начало истории", then "Цикл"), each recorded
// into the statistics log with the combination in its note. A combination
// whose test made no trade adds no row of its own: its note goes after "; "
// into the note of the row last in the log.
//
// With several jobs the combinations are cut into consecutive runs, one per
// worker, each worker testing on its own copy of the chart and its script.
// The sequential loop hands the script's state (its globals, host variables,
// random seed and layer array) from one test to the next, so a worker first
// replays the combination before its run to reach that state, and its results
// count only when the state it reached equals the one the previous run really
// ended in; otherwise its run is tested again after the previous one. The log
// therefore ends exactly as the sequential loop leaves it, whatever the jobs.
namespace volmerix {

struct OptimizerOptions {
  int Jobs = 1;
  // Stop after this many tests; a test row with a negative step never ends
  // the loop by itself and needs it.
  std::optional<int> MaxTests;
  // (tests done, tests in all), from the calling thread only.
  std::function<void(int, int)> Progress;
};

struct OptimizerResult {
  int Tests = 0;
  // Texts of the run-time error boxes in the order the sequential loop shows them.
  std::vector<std::string> RuntimeErrors;
  // Consecutive runs that had to be tested again (their replayed state differed).
  int RepeatedRuns = 0;
};

// Runs the loop on the driver's chart, which must hold a loaded history and a
// compiled trading system. Clears the statistics log first. The parameter grid
// ends as the sequential loop leaves it (working values back, the last tested
// values in the test-value column). Clearing the profile's LoopRunning during
// a test ("S") ends the loop after that test, which keeps its combination as
// the test values. Throws ConversionError for a test row
// whose cells are not numbers (the grid is restored first) and VolmerixError
// for a loop that would never end without MaxTests.
OptimizerResult RunOptimisation(TestDriver& driver, const OptimizerOptions& options);

}  // namespace volmerix
