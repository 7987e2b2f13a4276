#include "optimisation/Optimizer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "common/Errors.h"
#include "optimisation/ParameterLoop.h"
#include "optimisation/VariantIdentity.h"
#include "statistics/ClearStatistic.h"
#include "test_driver/ActionState.h"

namespace volmerix {

namespace {

using script::Variant;

struct Combination {
  std::vector<std::string> Working;  // column 2 of every grid row
  std::string Note;
};

struct Enumeration {
  std::vector<Combination> Combinations;
  std::vector<ParamRow> FinalGrid;
  std::exception_ptr Error;  // a cell that is no number, met after these combinations
};

struct TestOutcome {
  bool HasRecord = false;
  StatisticRow Record;
  std::vector<std::string> Errors;
};

// Catches the run-time error boxes of one test.
class RecordingPrompts final : public SessionPrompts {
public:
  std::vector<std::string> Errors;
  bool RuntimeErrorBox(const std::string& text) override {
    Errors.push_back(text);
    return false;
  }
};

// What one test hands to the next in the sequential loop.
struct CarriedState {
  std::vector<std::pair<std::string, Variant>> Variables;
  Variant Layers;
};

CarriedState Capture(const ChartSession& session) {
  CarriedState state;
  for (const auto& v : session.Script.catalogue().variables)
    state.Variables.emplace_back(v.name, session.Script.getVariable(v.name));
  state.Variables.emplace_back("RandSeed", Variant(static_cast<std::int64_t>(session.Script.randomSeed())));
  state.Layers = session.ScriptLayers;
  return state;
}

bool Same(const CarriedState& a, const CarriedState& b) {
  if (a.Variables.size() != b.Variables.size() || !IdenticalValues(a.Layers, b.Layers)) return false;
  for (size_t i = 0; i < a.Variables.size(); ++i)
    if (a.Variables[i].first != b.Variables[i].first || !IdenticalValues(a.Variables[i].second, b.Variables[i].second))
      return false;
  return true;
}

Enumeration Enumerate(const std::vector<ParamRow>& grid, std::optional<int> maxTests) {
  Enumeration e;
  e.FinalGrid = grid;
  ParameterLoop loop(e.FinalGrid);
  if (loop.RunsForever() && !maxTests)
    throw VolmerixError("Шаг параметра отрицателен: цикл автоподстановок не закончится сам (задайте число тестов)");
  try {
    loop.Prepare();
    while ((!maxTests || static_cast<int>(e.Combinations.size()) < *maxTests) && loop.Next()) {
      Combination c;
      for (const auto& row : e.FinalGrid) c.Working.push_back(row[ColWorking]);
      c.Note = loop.Note();
      // A step too small to change the value's text gives the same combination
      // again, and then for ever.
      if (!maxTests && !e.Combinations.empty() && e.Combinations.back().Working == c.Working)
        throw VolmerixError(
            "Шаг параметра не меняет его значения: цикл автоподстановок не закончится сам (задайте число тестов)");
      e.Combinations.push_back(std::move(c));
    }
  } catch (const ConversionError&) {
    e.Error = std::current_exception();
  }
  loop.Finish();
  return e;
}

void SetWorkingValues(ChartSession& session, const Combination& c) {
  auto& rows = session.Chart.Profile.ForeignParams.Rows;
  for (size_t i = 0; i < rows.size() && i < c.Working.size(); ++i) rows[i][ColWorking] = c.Working[i];
}

// "В начало истории", then "Цикл" when it is enabled, then the record and the
// reset that "Сбросить статистику в журнал" performs.
TestOutcome RunOneTest(TestDriver& driver, RecordingPrompts& prompts) {
  ChartSession& s = driver.Session();
  prompts.Errors.clear();
  driver.acFirstExecute();
  const ActionState actions = UpdateActions({.HasChart = true,
                                             .Running = s.Running,
                                             .Num = s.Chart.Num,
                                             .CandleCount = s.Chart.CandleCount,
                                             .LoopFromFirst = s.Chart.Profile.LoopFromFirst,
                                             .StartupComplete = true});
  if (actions.acLoop) driver.RunLoop(TestDriver::LoopKind::Loop);
  TestOutcome outcome;
  if (s.Trading.Statistics.Trades > 0) {
    outcome.HasRecord = true;
    outcome.Record = StatisticsRecord(s.Chart, s.Trading.Statistics, s.Inputs);
  }
  driver.ClearStatistic(false);
  outcome.Errors = std::move(prompts.Errors);
  return outcome;
}

// Puts a test's record and note into the real log, as the loop does after each test.
void Apply(ChartSession& main, SessionPrompts* prompts, const TestOutcome& outcome, const Combination& c,
           OptimizerResult& result) {
  if (StatisticLog* log = main.Log) {
    if (outcome.HasRecord) {
      const int row = log->AddRecord(outcome.Record);
      if (main.StatisticsListener) main.StatisticsListener->StatisticLogRowWritten(row);
    }
    const int last = log->RowCount() - 1;
    std::string note = log->Row(last)[0];
    AppendNote(note, c.Note);
    log->SetCell(last, 0, note);
  }
  for (const auto& text : outcome.Errors) {
    result.RuntimeErrors.push_back(text);
    if (prompts && prompts->RuntimeErrorBox(text)) prompts->OpenScriptEditor();
  }
  ++result.Tests;
}

struct Worker {
  std::unique_ptr<ChartSession> Session;
  RecordingPrompts Prompts;
  CarriedState Start, End;
  size_t First = 0, Last = 0;  // combinations [First, Last)
};

std::unique_ptr<TestDriver> DriverFor(Worker& w) {
  auto driver = std::make_unique<TestDriver>(*w.Session);
  w.Session->Prompts = &w.Prompts;
  return driver;
}

void RunSequential(TestDriver& driver, const std::vector<Combination>& combos, SessionPrompts* prompts,
                   const OptimizerOptions& options, OptimizerResult& result) {
  ChartSession& s = driver.Session();
  RecordingPrompts recorder;
  s.Prompts = &recorder;
  for (size_t k = 0; k < combos.size() && s.Chart.Profile.LoopRunning; ++k) {
    SetWorkingValues(s, combos[k]);
    const TestOutcome outcome = RunOneTest(driver, recorder);
    s.Prompts = prompts;
    Apply(s, prompts, outcome, combos[k], result);
    s.Prompts = &recorder;
    if (options.Progress) options.Progress(static_cast<int>(k + 1), static_cast<int>(combos.size()));
  }
  s.Prompts = prompts;
}

void RunWorkerRange(Worker& w, const std::vector<Combination>& combos, std::vector<TestOutcome>& outcomes,
                    std::atomic<int>& done) {
  auto driver = DriverFor(w);
  if (w.First > 0) {  // replays the combination before the run
    SetWorkingValues(*w.Session, combos[w.First - 1]);
    RunOneTest(*driver, w.Prompts);
  }
  w.Start = Capture(*w.Session);
  for (size_t k = w.First; k < w.Last; ++k) {
    SetWorkingValues(*w.Session, combos[k]);
    outcomes[k] = RunOneTest(*driver, w.Prompts);
    ++done;
  }
  w.End = Capture(*w.Session);
}

void RunParallel(TestDriver& driver, const std::vector<Combination>& combos, SessionPrompts* prompts,
                 const OptimizerOptions& options, OptimizerResult& result) {
  ChartSession& main = driver.Session();
  const size_t n = combos.size();
  const size_t jobs = std::min<size_t>(static_cast<size_t>(options.Jobs), n);
  // Every run but the first replays one combination before its own, so the
  // first takes one combination more and the others share the rest.
  std::vector<Worker> workers(jobs);
  const size_t base = (n - 1) / jobs, extra = (n - 1) % jobs;
  size_t next = 0;
  for (size_t w = 0; w < jobs; ++w) {
    const size_t size = w == 0 ? base + 1 : base + (w <= extra ? 1 : 0);
    workers[w].First = next;
    workers[w].Last = next + size;
    next = workers[w].Last;
    workers[w].Session = std::make_unique<ChartSession>(main);
    workers[w].Session->Chart.Profile.LoopRunning = true;
  }
  std::vector<TestOutcome> outcomes(n);
  std::atomic<int> done{0};
  std::vector<std::exception_ptr> failures(jobs);
  {
    std::vector<std::jthread> threads;
    for (size_t w = 0; w < jobs; ++w)
      threads.emplace_back([&, w] {
        try {
          RunWorkerRange(workers[w], combos, outcomes, done);
        } catch (...) {
          failures[w] = std::current_exception();
        }
      });
    while (options.Progress && done.load() < static_cast<int>(n)) {
      bool anyFailed = false;
      for (const auto& f : failures) anyFailed = anyFailed || f;
      if (anyFailed) break;
      options.Progress(done.load(), static_cast<int>(n));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  for (const auto& f : failures)
    if (f) std::rethrow_exception(f);
  // A run counts only when it started from the state the previous run ended in.
  for (size_t w = 1; w < jobs; ++w) {
    if (Same(workers[w - 1].End, workers[w].Start)) continue;
    ++result.RepeatedRuns;
    Worker& exact = workers[w - 1];
    auto d = DriverFor(exact);
    for (size_t k = workers[w].First; k < workers[w].Last; ++k) {
      SetWorkingValues(*exact.Session, combos[k]);
      outcomes[k] = RunOneTest(*d, exact.Prompts);
    }
    workers[w].End = Capture(*exact.Session);
    workers[w].Session = std::move(exact.Session);
  }
  for (size_t k = 0; k < n; ++k) Apply(main, prompts, outcomes[k], combos[k], result);
  if (options.Progress) options.Progress(static_cast<int>(n), static_cast<int>(n));
}

// The test values a loop stopped before its end leaves: the values of the
// combination it was testing, so the next loop starts with it.
void KeepInterruptedCombination(std::vector<ParamRow>& rows, const Combination& c) {
  for (size_t row = 1; row < rows.size() && row < c.Working.size(); ++row)
    if (rows[row][ColTest] == "1") rows[row][ColTestValue] = c.Working[row];
}

}  // namespace

OptimizerResult RunOptimisation(TestDriver& driver, const OptimizerOptions& options) {
  ChartSession& session = driver.Session();
  Profile& profile = session.Chart.Profile;
  if (session.Log) session.Log->ClearLog();
  const Enumeration e = Enumerate(profile.ForeignParams.Rows, options.MaxTests);
  profile.LoopRunning = true;
  SessionPrompts* prompts = session.Prompts;
  OptimizerResult result;
  auto finish = [&] {
    session.Prompts = prompts;
    profile.LoopRunning = false;
    profile.ForeignParams.Rows = e.FinalGrid;
    profile.TSChange();
  };
  try {
    if (options.Jobs <= 1 || e.Combinations.size() < 2)
      RunSequential(driver, e.Combinations, prompts, options, result);
    else
      RunParallel(driver, e.Combinations, prompts, options, result);
  } catch (...) {
    finish();
    throw;
  }
  // "S" clears LoopRunning: the loop ends where it stood, before the cells
  // it did not reach could fail.
  const bool stopped = !profile.LoopRunning;
  finish();
  if (stopped && result.Tests > 0)
    KeepInterruptedCombination(profile.ForeignParams.Rows, e.Combinations[static_cast<size_t>(result.Tests) - 1]);
  if (e.Error && !stopped) std::rethrow_exception(e.Error);
  return result;
}

}  // namespace volmerix
