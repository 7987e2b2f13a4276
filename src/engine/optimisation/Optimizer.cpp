#include "optimisation/Optimizer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "common/Errors.h"
#include "optimisation/ParameterLoop.h"
#include "script_host/Compilation.h"
#include "statistics/ClearStatistic.h"
#include "test_driver/ActionState.h"

namespace volmerix {

namespace {

struct TestOutcome {
  bool HasRecord = false;
  StatisticRow Record;
  std::vector<std::string> Errors;  // the box texts
  std::vector<RuntimeErrorReport> Reports;
};

// Catches the run-time errors of one test. The user's stop and the
// script's messages go on to the prompts of the session's owner, if any, so a
// sequential loop can be stopped inside a candle and shows what the script says.
class RecordingPrompts final : public SessionPrompts {
public:
  explicit RecordingPrompts(SessionPrompts* forward = nullptr) : Forward_(forward) {}
  // A parallel worker's stop: the script polls it, so a test stuck inside one
  // candle ends however the interruption request and the script's run interleave.
  const std::atomic<bool>* Stop = nullptr;
  std::vector<std::string> Errors;
  std::vector<RuntimeErrorReport> Reports;
  bool RuntimeError(const RuntimeErrorReport& report) override {
    Errors.push_back(RuntimeErrorText(report.Message));
    Reports.push_back(report);
    return false;
  }
  bool StopRequested() override {
    if (Stop && Stop->load(std::memory_order_relaxed)) return true;
    return Forward_ && Forward_->StopRequested();
  }
  void ShowMessage(const std::string& text) override {
    if (Forward_) Forward_->ShowMessage(text);
  }

private:
  SessionPrompts* Forward_;
};

void SetWorkingValues(ChartSession& session, const Combination& c) {
  auto& rows = session.Chart.Profile.ForeignParams.Rows;
  for (size_t i = 0; i < rows.size() && i < c.Working.size(); ++i) rows[i][ColWorking] = c.Working[i];
}

// The test values a stopped loop leaves: the next loop starts with `c`.
void KeepTestValues(std::vector<ParamRow>& rows, const Combination& c) {
  for (size_t row = 1; row < rows.size() && row < c.Working.size(); ++row)
    if (rows[row][ColTest] == "1") rows[row][ColTestValue] = c.Working[row];
}

// "В начало истории", then "Цикл" when it is enabled, then the record and the
// reset that "Сбросить статистику в журнал" performs.
TestOutcome RunOneTest(TestDriver& driver, RecordingPrompts& prompts) {
  ChartSession& s = driver.Session();
  prompts.Errors.clear();
  prompts.Reports.clear();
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
  outcome.Reports = std::move(prompts.Reports);
  return outcome;
}

// Where the tests' records go, in sequential order.
class LogWriter {
public:
  LogWriter(ChartSession& main, const OptimizerOptions& options, OptimizerResult& result, std::uint64_t first)
      : Main_(main), Options_(options), Result_(result), Next_(first) {}

  // Puts a test's record and note into the real log, as the loop does after each test.
  void Apply(const TestOutcome& outcome, const Combination& c) {
    if (Main_.Log)
      AddTestToLog(*Main_.Log, outcome.HasRecord ? &outcome.Record : nullptr, c.Note, Main_.StatisticsListener);
    for (const auto& text : outcome.Errors) {
      Result_.RuntimeErrors.push_back(text);
      Collected_.emplace_back(c.Note, text);
    }
    Result_.RuntimeErrorReports.insert(Result_.RuntimeErrorReports.end(), outcome.Reports.begin(),
                                       outcome.Reports.end());
    if (Options_.TestApplied)
      Options_.TestApplied({Next_, &c, outcome.HasRecord ? &outcome.Record : nullptr, &outcome.Errors});
    ++Next_;
    ++Result_.Tests;
  }
  // The run-time errors met so far, with their combinations' notes.
  std::vector<std::pair<std::string, std::string>> TakeErrors() { return std::move(Collected_); }

private:
  ChartSession& Main_;
  const OptimizerOptions& Options_;
  OptimizerResult& Result_;
  std::uint64_t Next_;
  std::vector<std::pair<std::string, std::string>> Collected_;
};

// Where a run starts: the combination to replay before it, or the state itself.
struct RunStart {
  std::optional<Combination> Replay;
  std::optional<ScriptState> State;
};

struct LoopEnd {
  bool Stopped = false;
  std::optional<Combination> KeepAsTestValues;  // after a stop
  std::exception_ptr Error;                     // a cell that is no number, met on the way
};

LoopEnd RunSequential(TestDriver& driver, CombinationCursor& cursor, const RunStart& start,
                      const OptimizerOptions& options, LogWriter& writer, OptimizerResult& result) {
  ChartSession& s = driver.Session();
  SessionPrompts* prompts = s.Prompts;
  RecordingPrompts recorder(prompts);
  s.Prompts = &recorder;
  if (start.State) RestoreState(s, *start.State);
  if (start.Replay) {
    SetWorkingValues(s, *start.Replay);
    RunOneTest(driver, recorder);
  }
  result.StartState = CaptureState(s);
  LoopEnd end;
  std::optional<Combination> last;
  Combination c;
  try {
    while (s.Chart.Profile.LoopRunning && cursor.Next(c)) {
      SetWorkingValues(s, c);
      const TestOutcome outcome = RunOneTest(driver, recorder);
      s.Prompts = prompts;
      writer.Apply(outcome, c);
      for (const auto& report : outcome.Reports)
        if (prompts && prompts->RuntimeError(report)) prompts->OpenScriptEditor();
      writer.TakeErrors();
      s.Prompts = &recorder;
      last = c;
      if (options.Progress) options.Progress(result.Tests, static_cast<std::int64_t>(result.Total));
    }
  } catch (const ConversionError&) {
    end.Error = std::current_exception();
  } catch (...) {
    s.Prompts = prompts;
    throw;
  }
  s.Prompts = prompts;
  result.EndState = CaptureState(s);
  // "S" clears LoopRunning: the test under way was recorded, and its
  // combination is where the next loop starts.
  end.Stopped = !s.Chart.Profile.LoopRunning;
  if (end.Stopped) end.KeepAsTestValues = last;
  return end;
}

// ---------------------------------------------------------------- parallel

struct Block {
  std::uint64_t First = 0;  // the number of its first combination
  std::vector<Combination> Combos;
  std::optional<Combination> Before;      // replayed first, unless the worker stands right there
  std::optional<ScriptState> ExactStart;  // the state to start from instead of the replay
  std::vector<TestOutcome> Outcomes;      // of the combinations tested, in order
  // It starts where the run starts, or it is tested again from the state the block before it ended in.
  bool Trusted = false;
  ScriptState Start, End;
  enum class Status { Waiting, Running, Done } State = Status::Waiting;
  bool Complete() const { return Outcomes.size() == Combos.size(); }
};

struct Worker {
  ProgramSettings Settings;  // a copy: the settings dialog may change the original meanwhile
  std::unique_ptr<ChartSession> Session;
  std::unique_ptr<TestDriver> Driver;
  RecordingPrompts Prompts;
  std::uint64_t StandsAt = 0;  // the combination its session's state leads to (after a whole block)
  bool Stands = false;
};

class ParallelRun {
public:
  ParallelRun(TestDriver& driver, CombinationCursor& cursor, const RunStart& start, const OptimizerOptions& options,
              LogWriter& writer, OptimizerResult& result, std::uint64_t first)
      : Main_(driver.Session()), Cursor_(cursor), Options_(options), Writer_(writer), Result_(result),
        NextIndex_(first), Before_(start.Replay), StartState_(start.State), First_(first) {
    const size_t jobs = static_cast<size_t>(std::max(1, options.Jobs));
    Workers_.resize(jobs);
    for (Worker& w : Workers_) {
      w.Settings = *Main_.Settings;
      w.Session = std::make_unique<ChartSession>(Main_);
      w.Session->Settings = &w.Settings;
      w.Session->Chart.Profile.LoopRunning = true;
      w.Prompts.Stop = &Stop_;
      w.Session->Prompts = &w.Prompts;
      w.Driver = std::make_unique<TestDriver>(*w.Session);
      TestDriver* d = w.Driver.get();
      w.Driver->DeliverEvents = [this, d] {
        if (Stop_.load(std::memory_order_relaxed)) d->DoLoopCancel();
      };
    }
  }

  LoopEnd Run() {
    std::exception_ptr coordinatorFailure;  // the progress call's own, or a cursor's that ends the loop
    {
      std::vector<std::jthread> threads;
      for (Worker& w : Workers_) threads.emplace_back([this, &w] { WorkerLoop(w); });
      try {
        Coordinate();
      } catch (...) {
        coordinatorFailure = std::current_exception();
        StopWorkers();
      }
      {
        std::lock_guard lock(M_);
        Closing_ = true;
      }
      WorkCv_.notify_all();
    }
    if (coordinatorFailure) std::rethrow_exception(coordinatorFailure);
    if (Failure_) std::rethrow_exception(Failure_);
    LoopEnd end;
    end.Error = CursorError_;
    end.Stopped = Stopped_;
    if (Stopped_) {
      ApplyStoppedPrefix(end);
    }
    if (ChainEnd_) {
      // The chart's own script goes on from where the last recorded test left it, as after a sequential loop.
      RestoreState(Main_, *ChainEnd_);
      Result_.EndState = ChainEnd_;
    }
    return end;
  }

private:
  Block* FirstWaiting() {
    for (auto& b : Window_)
      if (b->State == Block::Status::Waiting) return b.get();
    return nullptr;
  }

  void WorkerLoop(Worker& w) {
    for (;;) {
      Block* b = nullptr;
      {
        std::unique_lock lock(M_);
        WorkCv_.wait(lock, [&] { return Closing_ || Stop_.load() || (b = FirstWaiting()) != nullptr; });
        if (!b || Stop_.load()) return;
        b->State = Block::Status::Running;
      }
      try {
        RunBlock(w, *b);
      } catch (...) {
        std::lock_guard lock(M_);
        if (!Failure_) Failure_ = std::current_exception();
        Stop_.store(true);
      }
      {
        std::lock_guard lock(M_);
        b->State = Block::Status::Done;
      }
      DoneCv_.notify_all();
      WorkCv_.notify_all();
    }
  }

  void RunBlock(Worker& w, Block& b) {
    ChartSession& s = *w.Session;
    if (b.ExactStart) {
      RestoreState(s, *b.ExactStart);
    } else if (b.Before && !(w.Stands && w.StandsAt == b.First)) {
      SetWorkingValues(s, *b.Before);
      RunOneTest(*w.Driver, w.Prompts);
    }
    w.Stands = false;
    b.Start = CaptureState(s);
    for (const Combination& c : b.Combos) {
      if (Stop_.load()) break;
      SetWorkingValues(s, c);
      TestOutcome outcome = RunOneTest(*w.Driver, w.Prompts);
      if (Stop_.load()) break;  // cut short by the stop: it does not count
      b.Outcomes.push_back(std::move(outcome));
      ++Tested_;
    }
    if (b.Complete()) {
      b.End = CaptureState(s);
      w.Stands = true;
      w.StandsAt = b.First + b.Combos.size();
    }
  }

  // Takes the next block of combinations from the cursor; false when there are no more.
  bool Issue() {
    auto b = std::make_unique<Block>();
    b->First = NextIndex_;
    const std::uint64_t issued = NextIndex_ - First_;
    const std::uint64_t size =
        OptimiserBlockSize(Result_.Total > issued ? Result_.Total - issued : 0, static_cast<int>(Workers_.size()));
    try {
      Combination c;
      while (b->Combos.size() < size && Cursor_.Next(c)) b->Combos.push_back(c);
    } catch (const ConversionError&) {
      CursorError_ = std::current_exception();
      Exhausted_ = true;
    }
    if (b->Combos.size() < size) Exhausted_ = true;
    if (b->Combos.empty()) return false;
    if (IssuedAny_) {
      b->Before = LastIssued_;
    } else {
      b->Before = Before_;
      b->ExactStart = StartState_;
      b->Trusted = true;
      IssuedAny_ = true;
    }
    LastIssued_ = b->Combos.back();
    NextIndex_ += b->Combos.size();
    std::lock_guard lock(M_);
    Window_.push_back(std::move(b));
    return true;
  }

  // The first block of the run starts where the loop really starts; a later
  // one counts when it started where the block before it ended.
  bool StartsRight(const Block& b) const { return b.Trusted || (ChainEnd_ && SameState(*ChainEnd_, b.Start)); }

  void ApplyWhole(Block& b) {
    if (!ChainEnd_) Result_.StartState = b.Start;
    for (size_t i = 0; i < b.Outcomes.size(); ++i) Writer_.Apply(b.Outcomes[i], b.Combos[i]);
    ChainEnd_ = b.End;
  }

  void Coordinate() {
    const size_t window = 2 * Workers_.size();
    std::unique_lock lock(M_);
    for (;;) {
      lock.unlock();
      bool issued = false;
      while (!Stopped_ && !Exhausted_ && WindowSize() < window) issued = Issue() || issued;
      if (issued) WorkCv_.notify_all();
      lock.lock();
      // Apply the finished blocks in order.
      while (!Window_.empty() && Window_.front()->State == Block::Status::Done && !Failure_) {
        Block& b = *Window_.front();
        if (!b.Complete()) break;
        if (!StartsRight(b)) {
          if (Stopped_) break;
          // Its replay did not reach the real state: test it again from there.
          ++Result_.RepeatedRuns;
          b.Outcomes.clear();
          b.ExactStart = ChainEnd_;
          b.Trusted = true;
          b.State = Block::Status::Waiting;
          WorkCv_.notify_all();
          break;
        }
        lock.unlock();
        ApplyWhole(b);
        lock.lock();
        Window_.pop_front();
      }
      if (Failure_) Stop_.store(true);
      if (Window_.empty() && Exhausted_) return;
      if ((Stopped_ || Failure_) && !AnyRunning()) return;
      lock.unlock();
      if (Options_.Progress) Options_.Progress(Tested_.load(), static_cast<std::int64_t>(Result_.Total));
      if (!Stopped_ && !Main_.Chart.Profile.LoopRunning) StopWorkers();
      lock.lock();
      DoneCv_.wait_for(lock, Options_.ProgressInterval, [&] {
        return Failure_ || (!Window_.empty() && Window_.front()->State == Block::Status::Done);
      });
    }
  }

  size_t WindowSize() {
    std::lock_guard lock(M_);
    return Window_.size();
  }

  bool AnyRunning() const {
    return std::any_of(Window_.begin(), Window_.end(),
                       [](const auto& b) { return b->State == Block::Status::Running; });
  }

  void StopWorkers() {
    Stopped_ = true;
    Stop_.store(true);
    // A script inside one candle hears of it at its next interruption check.
    for (Worker& w : Workers_) w.Session->Script.requestInterrupt();
    WorkCv_.notify_all();
  }

  // After a stop: the tests of the longest run from the first combination
  // that were all tested, and where the next loop starts.
  void ApplyStoppedPrefix(LoopEnd& end) {
    while (!Window_.empty()) {
      Block& b = *Window_.front();
      if (b.State != Block::Status::Done || !StartsRight(b)) {
        end.KeepAsTestValues = b.Combos.front();
        return;
      }
      if (!ChainEnd_) Result_.StartState = b.Start;
      for (size_t i = 0; i < b.Outcomes.size(); ++i) Writer_.Apply(b.Outcomes[i], b.Combos[i]);
      if (!b.Complete()) {
        end.KeepAsTestValues = b.Combos[b.Outcomes.size()];
        return;
      }
      ChainEnd_ = b.End;
      Window_.pop_front();
    }
    try {
      Combination c;
      if (Cursor_.Next(c)) end.KeepAsTestValues = c;
    } catch (const ConversionError&) {
    }
  }

  ChartSession& Main_;
  CombinationCursor& Cursor_;
  const OptimizerOptions& Options_;
  LogWriter& Writer_;
  OptimizerResult& Result_;
  std::uint64_t NextIndex_;
  std::optional<Combination> Before_;
  std::optional<ScriptState> StartState_;
  std::uint64_t First_;
  std::vector<Worker> Workers_;

  std::mutex M_;
  std::condition_variable WorkCv_, DoneCv_;
  std::deque<std::unique_ptr<Block>> Window_;
  std::atomic<bool> Stop_{false};
  std::atomic<std::int64_t> Tested_{0};
  bool Closing_ = false;
  std::exception_ptr Failure_;

  // The calling thread's own.
  bool Stopped_ = false, Exhausted_ = false, IssuedAny_ = false;
  std::optional<Combination> LastIssued_;
  std::optional<ScriptState> ChainEnd_;
  std::exception_ptr CursorError_;
};

void ShowCollectedErrors(SessionPrompts* prompts, std::vector<std::pair<std::string, std::string>> errors) {
  if (!prompts || errors.empty()) return;
  if (prompts->RuntimeErrorBox(RuntimeErrorListText(errors))) prompts->OpenScriptEditor();
}

}  // namespace

std::uint64_t OptimiserBlockSize(std::uint64_t remaining, int jobs) {
  if (remaining == 0) return 64;
  return std::clamp<std::uint64_t>(remaining / (3 * static_cast<std::uint64_t>(std::max(1, jobs))), 4, 256);
}

void AddTestToLog(StatisticLog& log, const StatisticRow* record, const std::string& note,
                  StatisticsObserver* listener) {
  if (record) {
    const int row = log.AddRecord(*record);
    if (listener) listener->StatisticLogRowWritten(row);
  }
  const int last = log.RowCount() - 1;
  std::string cell = log.Row(last)[0];
  AppendNote(cell, note);
  log.SetCell(last, 0, cell);
}

std::string RuntimeErrorListText(const std::vector<std::pair<std::string, std::string>>& noteAndBoxText) {
  // The single box's text wraps the message the same way.
  const std::string shape = RuntimeErrorText("\x1f");
  const size_t mark = shape.find('\x1f');
  const std::string prefix = shape.substr(0, mark), suffix = shape.substr(mark + 1);
  auto message = [&](const std::string& text) {
    if (text.size() >= prefix.size() + suffix.size() && text.starts_with(prefix) && text.ends_with(suffix))
      return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    return text;
  };
  constexpr size_t Shown = 20;
  std::string list;
  for (size_t i = 0; i < noteAndBoxText.size() && i < Shown; ++i)
    list += "\r\n" + noteAndBoxText[i].first + ": " + message(noteAndBoxText[i].second);
  if (noteAndBoxText.size() > Shown) list += "\r\n… и ещё " + std::to_string(noteAndBoxText.size() - Shown);
  return prefix.substr(0, prefix.find(':')) + " (тестов: " + std::to_string(noteAndBoxText.size()) + "):" + list +
         suffix;
}

OptimizerResult RunOptimisation(TestDriver& driver, const OptimizerOptions& options) {
  ChartSession& session = driver.Session();
  Profile& profile = session.Chart.Profile;
  if (session.Log) session.Log->ClearLog();
  const std::vector<ParamRow> grid = profile.ForeignParams.Rows;
  const bool parallel = options.Jobs > 1;
  const bool untilStopped = options.RunUntilStopped && !parallel && !options.MaxTests;
  OptimizerResult result;

  // The number of tests, where the grid tells it.
  std::optional<CombinationIndex> index;
  try {
    index.emplace(grid);
    result.Total = index->Count();
  } catch (const EndlessLoopError&) {
    if (options.Slice || (!options.MaxTests && !untilStopped)) throw;
  } catch (const VolmerixError&) {
    if (options.Slice) throw;  // a slice needs the count
  }
  if (options.MaxTests) result.Total = index ? std::min<std::uint64_t>(result.Total, *options.MaxTests) : *options.MaxTests;
  if (untilStopped && !index) result.Total = 0;

  std::optional<std::uint64_t> limit;
  if (options.MaxTests) limit = static_cast<std::uint64_t>(std::max(0, *options.MaxTests));
  if (untilStopped) limit = std::numeric_limits<std::uint64_t>::max();
  RunStart start;
  std::uint64_t first = 0;
  if (options.Slice) {
    first = std::min(options.Slice->First, result.Total);
    const std::uint64_t last = std::clamp(options.Slice->Last, first, result.Total);
    limit = last - first;
    result.Total = last - first;
    if (first > 0 && !options.StartState) start.Replay = index->At(first - 1);
  }
  start.State = options.StartState;
  CombinationCursor cursor(grid, limit);
  if (cursor.RunsForever() && !limit) throw EndlessLoopError(NegativeStepMessage);
  if (first > 0) {
    try {
      cursor.SeekAfter(index->At(first - 1).Working);
    } catch (...) {
      profile.ForeignParams.Rows = grid;
      throw;
    }
  }

  profile.LoopRunning = true;
  SessionPrompts* prompts = session.Prompts;
  LogWriter writer(session, options, result, first);
  auto finish = [&] {
    session.Prompts = prompts;
    profile.LoopRunning = false;
    profile.ForeignParams.Rows = cursor.FinalGrid();
    profile.TSChange();
  };
  LoopEnd end;
  try {
    if (!parallel) {
      end = RunSequential(driver, cursor, start, options, writer, result);
    } else {
      end = ParallelRun(driver, cursor, start, options, writer, result, first).Run();
      if (options.Progress && !end.Stopped) options.Progress(result.Tests, static_cast<std::int64_t>(result.Total));
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  result.Stopped = end.Stopped;
  if (end.Stopped && end.KeepAsTestValues) KeepTestValues(profile.ForeignParams.Rows, *end.KeepAsTestValues);
  if (parallel) ShowCollectedErrors(prompts, writer.TakeErrors());
  // A stop ends the loop before the cells it did not reach could fail.
  if (end.Error && !end.Stopped) std::rethrow_exception(end.Error);
  return result;
}

}  // namespace volmerix
