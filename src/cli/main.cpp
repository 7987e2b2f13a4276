#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/Output.h"
#include "common/DateTime.h"
#include "common/Errors.h"
#include "optimisation/Optimizer.h"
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

extern "C" void OnInterrupt(int) {
  Interrupted.store(true);
  std::signal(SIGINT, SIG_DFL);
}

void WatchForStop(CliChart& c) {
  std::signal(SIGINT, OnInterrupt);
  c.Prompts.Interrupted = &Interrupted;
  TestDriver& driver = *c.Driver;
  driver.DeliverEvents = [&driver] {
    if (Interrupted.load()) driver.DoLoopCancel();
  };
}

void ShowProgress(int done, int total) {
  if (total <= 0) return;
  const int width = 40;
  const int filled = done * width / total;
  std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(static_cast<size_t>(filled), '#').c_str(),
               std::string(static_cast<size_t>(width - filled), ' ').c_str(), done, total);
  if (done == total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

void PrintChart(const CliChart& c, const RunOptions& o) {
  if (o.Json)
    PrintJson(std::cout, ChartJson(*c.Session));
  else
    PrintText(std::cout, *c.Session);
}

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

int Optimize(const RunOptions& o) {
  auto c = PrepareChart(o);
  WatchForStop(*c);
  LoadAndRun(*c, o, false);
  OptimizerOptions options;
  options.Jobs = o.Jobs > 0 ? o.Jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  options.MaxTests = o.MaxTests;
  if (::isatty(STDERR_FILENO)) options.Progress = ShowProgress;
  const OptimizerResult result = RunOptimisation(*c->Driver, options);
  if (o.Json)
    PrintJson(std::cout, StatisticLogJson(c->Log));
  else
    PrintStatisticLog(std::cout, c->Log);
  std::cout.flush();
  if (!o.Xlsx.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < c->Log.RowCount(); ++r) rows.emplace_back(c->Log.Row(r).begin(), c->Log.Row(r).end());
    WriteStatisticsWorkbook(o.Xlsx, rows);
  }
  if (!result.RuntimeErrors.empty()) throw CliError{ExitRuntimeError, result.RuntimeErrors.front()};
  return ExitOk;
}

int Report(const RunOptions& o) {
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

int main(int argc, char** argv) {
  try {
    const CommandLine line = ParseCommandLine(argc, argv, std::cout);
    switch (line.Which) {
      case Command::None: return ExitOk;
      case Command::Run: return Run(line.Options);
      case Command::Optimize: return Optimize(line.Options);
      case Command::Report: return Report(line.Options);
    }
    return ExitOk;
  } catch (const CliError& e) {
    std::cerr << e.Message << '\n';
    return e.Code;
  } catch (const FileError& e) {
    std::cerr << e.what() << '\n';
    return ExitFileError;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return ExitUsage;
  }
}
