/*
 * Runs one command of the CLI and turns its outcome into an exit code. main parses the command
 * line and hands the options to Run, Optimize, Report or Merge; errors come back as exceptions,
 * and main prints their text to stderr. The commands that need a chart prepare it, load it, do
 * their work and print, in that order, and results go to stdout before a run-time error is raised,
 * so partial work is not lost. Ctrl+C travels through the shared flag Interrupted, which the
 * signal handler sets and the driver's event hook and the progress callback read.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <thread>

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/Output.h"
#include "cli/Shards.h"
#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "common/Errors.h"
#include "common/Text.h"
#include "optimisation/Optimizer.h"
#include "optimisation/ParameterLoop.h"
#include "reports/ReaderErrors.h"
#include "reports/ReportReplay.h"
#include "reports/StatisticsWorkbook.h"
#include "reports/TradeExport.h"

using namespace volmerix;
using namespace volmerix::cli;

namespace {

// Ctrl+C stops a run the way "Остановить" does: the running script is
// interrupted, the loop ends after its candle and what was done is printed.
// A second Ctrl+C ends the process at once.
std::atomic<bool> Interrupted{false};

// A signal handler may do very little, so it sets the flag and leaves the stopping to code that
// polls it. Restoring the default action is what lets the second Ctrl+C end the process.
extern "C" void OnInterrupt(int) {
  Interrupted.store(true);
  std::signal(SIGINT, SIG_DFL);
}

// Call it before LoadAndRun, so that the flag is already watched while the script runs. The hook
// keeps a reference to the driver inside c, so c must outlive the run.
void WatchForStop(CliChart& c) {
  std::signal(SIGINT, OnInterrupt);
  c.Prompts.Interrupted = &Interrupted;
  TestDriver& driver = *c.Driver;
  // In an optimisation Ctrl+C is "S" as well: no further combination starts.
  driver.DeliverEvents = [&driver] {
    if (!Interrupted.load()) return;
    driver.DoLoopCancel();
    driver.Session().Chart.Profile.LoopRunning = false;
  };
}

// "120 из 288 тестов, 45.3 тестов/с, осталось 0:00:04" on one line of a
// terminal's stderr, at most ten times a second.
class ProgressLine {
public:
  // When stderr is not a terminal, Show returns at once and Finish has no line to end, so a
  // redirected stderr gets no carriage returns.
  ProgressLine() : Shown_(::isatty(STDERR_FILENO) != 0) {}

  void Show(std::int64_t done, std::int64_t total) {
    if (!Shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // The last turn (done == total) skips the limit, so the line does not stop at an older count.
    // Last_ is read only after something was printed, as it has no meaningful value before.
    if (done != total && Printed_ && now - Last_ < std::chrono::milliseconds(100)) return;
    Last_ = now;
    Printed_ = true;
    const double seconds = std::chrono::duration<double>(now - Start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    char line[160];
    if (total > 0) {
      std::string left = "?";
      if (rate > 0) {
        // Rounded to whole seconds: with 120 of 288 done at 45.3 per second, 168 / 45.3 + 0.5 =
        // 4.2 gives 4, shown as 0:00:04.
        const auto rest = static_cast<long long>(static_cast<double>(total - done) / rate + 0.5);
        char t[40];
        std::snprintf(t, sizeof t, "%lld:%02lld:%02lld", rest / 3600, rest / 60 % 60, rest % 60);
        left = t;
      }
      // The carriage return rewrites the same line, and the blanks at the end cover what a longer
      // text left behind.
      std::snprintf(line, sizeof line, "\r%lld из %lld тестов, %.1f тестов/с, осталось %s   ",
                    static_cast<long long>(done), static_cast<long long>(total), rate, left.c_str());
    } else {
      std::snprintf(line, sizeof line, "\r%lld тестов, %.1f тестов/с   ", static_cast<long long>(done), rate);
    }
    std::fputs(line, stderr);
    std::fflush(stderr);
  }
  // Ends the line once something was shown.
  void Finish() {
    if (Printed_) std::fputc('\n', stderr);
    Printed_ = false;
  }

private:
  bool Shown_;
  bool Printed_ = false;
  // The clock starts with the object, so the rate is the average since then and not the current
  // speed.
  std::chrono::steady_clock::time_point Start_ = std::chrono::steady_clock::now(), Last_;
};

void PrintChart(const CliChart& c, const RunOptions& o) {
  if (o.Json)
    PrintJson(std::cout, ChartJson(*c.Session));
  else
    PrintText(std::cout, *c.Session);
}

// The trade file is written first and the run-time errors are checked last, so both outputs are
// made whatever that check finds.
int Run(const RunOptions& o) {
  auto c = PrepareChart(o);
  WatchForStop(*c);
  LoadAndRun(*c, o, true);
  const ChartSession& s = *c->Session;
  if (!o.TradesCsv.empty()) WriteTradeExport(o.TradesCsv, s.Chart, s.LogCaption, s.Trading.Position.OpenLot, NowDateTime());
  PrintChart(*c, o);
  CheckRuntimeErrors(*c);
  return ExitOk;
}

// A run-time error box's text without the question nobody is there to answer.
std::string WithoutTheQuestion(const std::string& boxText) { return boxText.substr(0, boxText.find("\r\n")); }

// The log as the command prints it, then the workbook; `firstError`, when not
// empty, ends the command as a run-time error.
void PrintStatistics(const StatisticLog& log, const std::string& firstError, const RunOptions& o) {
  if (o.Json)
    PrintJson(std::cout, StatisticLogJson(log));
  else
    PrintStatisticLog(std::cout, log);
  // Flushed before the workbook is written and the error is thrown, so the log is already out if
  // either of them ends the command.
  std::cout.flush();
  if (!o.Xlsx.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < log.RowCount(); ++r) rows.emplace_back(log.Row(r).begin(), log.Row(r).end());
    WriteStatisticsWorkbook(o.Xlsx, rows);
  }
  if (!firstError.empty()) throw CliError{ExitRuntimeError, firstError};
}

// What makes two shards parts of one run: the files and every option that
// changes the tests.
std::string RunFingerprint(const RunOptions& o) {
  std::vector<std::string> parts;
  try {
    // File contents are hashed, not paths, so shards made from copies in different folders still
    // match. A file that was not given counts as an empty text.
    for (const std::string* path : {&o.History, &o.System, &o.Settings})
      parts.push_back(path->empty() ? std::string() : ReadFileBytes(*path));
  } catch (const VolmerixError& e) {
    throw CliError{ExitFileError, e.what()};
  }
  // An option left out gets a marker of its own, so it differs from one given as an empty text.
  // Values are compared as typed: "1" and "1.0" make two different runs.
  for (const auto* value : {&o.Deposit, &o.Lot, &o.First, &o.Last}) parts.push_back(value->value_or("\x01"));
  parts.insert(parts.end(), o.Params.begin(), o.Params.end());
  parts.push_back(o.Period);
  parts.push_back(o.MaxTests ? std::to_string(*o.MaxTests) : "-");
  return TextFingerprint(parts);
}

// Tests one slice and prints it as a shard file. Run-time errors do not change the exit code here:
// they are stored with their tests, and Merge reports the first one. An interrupted shard is
// printed too, marked as stopped, and can then be neither merged nor carried from.
int OptimizeShard(CliChart& c, const RunOptions& o, OptimizerOptions& options) {
  const auto [k, n] = *o.Shard;
  ShardFile shard;
  shard.Run = RunFingerprint(o);
  shard.Shard = k;
  shard.Of = n;
  if (!o.Carry.empty()) {
    ShardFile previous = ReadShardFile(o.Carry);
    // Shard 1 can carry from no file, since a readable shard file has a number of at least 1 and
    // never k - 1 = 0.
    if (previous.Run != shard.Run || previous.Of != n || previous.Shard != k - 1 || previous.Stopped || !previous.End)
      throw CliError{ExitUsage, "Файл " + QuotedInput(o.Carry) + " не является законченной частью " +
                                    std::to_string(k - 1) + " из " + std::to_string(n) + " этого запуска"};
    options.StartState = std::move(previous.End);
    shard.Carried = true;
  }
  std::uint64_t total = 0;
  try {
    // Slicing needs a finite number of combinations, so an endless loop is refused even when a
    // test limit is given.
    total = CombinationIndex(c.Session->Chart.Profile.ForeignParams.Rows).Count();
  } catch (const EndlessLoopError& e) {
    throw CliError{ExitUsage, o.MaxTests ? "С --shard цикл автоподстановок должен кончаться сам: " + std::string(e.what())
                                         : std::string(e.what())};
  }
  // The limit cuts the whole run before it is sliced: 10 combinations limited to 7 give three
  // shards [0,3), [3,5) and [5,7).
  if (o.MaxTests) total = std::min<std::uint64_t>(total, static_cast<std::uint64_t>(*o.MaxTests));
  shard.Total = total;
  std::tie(shard.First, shard.Last) = ShardSlice(total, k, n);
  options.Slice = OptimizerOptions::Range{shard.First, shard.Last};
  // The test arrives as pointers, so its record, note and errors are copied into the shard at
  // once.
  options.TestApplied = [&shard](const AppliedTest& t) {
    shard.Tests.push_back({t.Record ? std::optional<StatisticRow>(*t.Record) : std::nullopt, t.Values->Note, *t.Errors});
  };
  const OptimizerResult result = RunOptimisation(*c.Driver, options);
  shard.Stopped = result.Stopped;
  if (result.StartState) shard.StartState = StateFingerprint(*result.StartState);
  if (result.EndState) {
    shard.EndState = StateFingerprint(*result.EndState);
    shard.End = result.EndState;
  }
  std::cout << ShardJson(shard).dump() << '\n';
  std::cout.flush();
  return ExitOk;
}

int Optimize(const RunOptions& o) {
  auto c = PrepareChart(o);
  WatchForStop(*c);
  LoadAndRun(*c, o, false);
  if (!ParameterLoop(c->Session->Chart.Profile.ForeignParams.Rows).HasTestRows())
    Warn("ни один внешний параметр не отмечен для тестирования: оптимизации нечего перебирать");
  OptimizerOptions options;
  // hardware_concurrency may return 0 when the number is unknown; at least one job is used then.
  options.Jobs = o.Jobs > 0 ? o.Jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  options.MaxTests = o.MaxTests;
  ProgressLine progress;
  Profile& profile = c->Session->Chart.Profile;
  // A parallel run looks at LoopRunning on each progress turn: Ctrl+C is "S" there too.
  options.Progress = [&](std::int64_t done, std::int64_t total) {
    if (Interrupted.load()) profile.LoopRunning = false;
    progress.Show(done, total);
  };
  if (o.Shard) {
    const int code = OptimizeShard(*c, o, options);
    progress.Finish();
    return code;
  }
  const OptimizerResult result = RunOptimisation(*c->Driver, options);
  progress.Finish();
  std::string firstError;
  // A structured report takes precedence over the box text, which is used only when there is no
  // report.
  if (!result.RuntimeErrorReports.empty())
    firstError = RuntimeErrorMessage(result.RuntimeErrorReports.front());
  else if (!result.RuntimeErrors.empty())
    firstError = WithoutTheQuestion(result.RuntimeErrors.front());
  PrintStatistics(c->Log, firstError, o);
  return ExitOk;
}

int Merge(const RunOptions& o) {
  // Output paths are checked before the shard files are read.
  CheckOutputPaths(o);
  MergedRun merged;
  MergeShards(o.ShardFiles, merged);
  PrintStatistics(merged.Log, merged.RuntimeErrors.empty() ? std::string() : WithoutTheQuestion(merged.RuntimeErrors.front()), o);
  return ExitOk;
}

// The chart is printed before an incomplete replay is raised as a file error, so the user sees how
// far the report got.
int Report(const RunOptions& o) {
  // The report is read after the history has loaded; a wrong path is named first.
  if (!FileExists(o.Report)) reader_errors::Missing(o.Report);
  auto c = PrepareChart(o);
  LoadAndRun(*c, o, false);
  ChartSession& s = *c->Session;
  c->Driver->acFirstExecute();
  const ReportReplayResult result = ReplayReport(s.Chart, s.Trading, c->Settings, s.Inputs, o.Report);
  PrintChart(*c, o);
  if (!result.Completed) throw CliError{ExitFileError, result.Error};
  return ExitOk;
}

}  // namespace

// The handlers run from the particular to the general: std::bad_alloc is a std::exception too, and
// the last handler would take it for an internal error.
int main(int argc, char** argv) {
  try {
    const CommandLine line = ParseCommandLine(argc, argv, std::cout);
    switch (line.Which) {
      case Command::None: return ExitOk;
      case Command::Run: return Run(line.Options);
      case Command::Optimize: return Optimize(line.Options);
      case Command::Report: return Report(line.Options);
      case Command::Merge: return Merge(line.Options);
    }
    return ExitOk;
  } catch (const CliError& e) {
    std::cerr << e.Message << '\n';
    return e.Code;
  } catch (const FileError& e) {
    std::cerr << e.what() << '\n';
    return ExitFileError;
  } catch (const std::bad_alloc&) {
    std::cerr << "Недостаточно памяти\n";  // never the platform's text
    return ExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "Внутренняя ошибка volmerix-cli: " << QuotedInput(e.what()) << '\n';
    return ExitUsage;
  }
}
