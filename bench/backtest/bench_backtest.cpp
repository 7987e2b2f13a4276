// Whole runs through the engine, the way the CLI builds them (global unit with
// the script interface, chart session, trading system, history load), with
// nothing of the process start-up in the figures:
//
//  - BM_Loop/<dialect>: "В начало истории" and "Цикл" over a 100000-candle
//    one-minute EURUSD history with the moving-average sample of each
//    dialect; candles per second.
//  - BM_Optimisation/jobs:N: the auto-substitution loop over 512 combinations
//    (the channel sample, two test rows of 64 and 8 values) on a 20000-candle
//    history, with 1, 2, 4, 8 and hardware_concurrency() jobs. The summary
//    after the table gives the speed-up over one job and speed-up / jobs, and
//    whether the statistics log came out byte-identical for every jobs value.
//  - BM_IndependentCharts/threads:N: the same 512 tests on N threads with a
//    chart of its own per thread, nothing shared: the ceiling of the optimiser
//    on this machine at the moment of the run.
//  - BM_StopLatency/jobs:N: "S" in the middle of a parallel loop over 288
//    combinations (ChannelLen 10..45, ExitLen 3..10): the time from clearing
//    LoopRunning to RunOptimisation returning.
//
// The histories are written at start-up by gen_history.py (seed 1, from
// 02.01.2007) into a folder of the temporary directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "optimisation/Optimizer.h"
#include "script_host/ScriptInterface.h"
#include "script_host/TradingSystem.h"
#include "statistics/StatisticLog.h"
#include "test_driver/TestDriver.h"

using namespace volmerix;
namespace fs = std::filesystem;

namespace {

constexpr int LoopCandles = 100000;
constexpr int OptimisationCandles = 20000;

const fs::path& WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("volmerix_bench_backtest_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// The history file is named as the loader recognises pair and period: EURUSD1.txt.
std::string GenerateHistory(int count) {
  const fs::path dir = WorkDir() / std::to_string(count);
  fs::create_directories(dir);
  const fs::path file = dir / "EURUSD1.txt";
  const std::string command = std::string("\"") + VOLMERIX_PYTHON + "\" \"" + VOLMERIX_GEN_HISTORY +
                              "\" --ticker EURUSD --period 1 --count " + std::to_string(count) +
                              " --seed 1 --start 20070102 > \"" + file.string() + "\"";
  if (std::system(command.c_str()) != 0 || !fs::exists(file) || fs::file_size(file) == 0)
    throw std::runtime_error("gen_history.py failed: " + command);
  return file.string();
}

const std::string& History(int count) {
  static std::map<int, std::string> files;
  auto it = files.find(count);
  if (it == files.end()) it = files.emplace(count, GenerateHistory(count)).first;
  return it->second;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordingPrompts final : public SessionPrompts {
public:
  std::vector<std::string> Errors;
  void CompileErrorBox(const std::string& text) override { Errors.push_back(text); }
  bool RuntimeErrorBox(const std::string& text) override {
    Errors.push_back(text);
    return false;
  }
  void ErrorBox(const std::string& text) override { Errors.push_back(text); }
};

// One chart as the CLI prepares it, history loaded and trading system compiled.
struct Bench {
  script::GlobalUnit Unit;
  ProgramSettings Settings;
  StatisticLog Log;
  RecordingPrompts Prompts;
  std::unique_ptr<ChartSession> Session;
  std::unique_ptr<TestDriver> Driver;

  Bench(const std::string& system, const std::string& history) {
    RegisterScriptInterface(Unit);
    Unit.freeze();
    Session = std::make_unique<ChartSession>(Unit, Settings);
    Session->Log = &Log;
    Session->Prompts = &Prompts;
    Session->Chart.Profile.BelongsToChart = true;
    LoadTradingSystem(*Session, system);
    Session->Chart.HistoryFileName = history;
    Session->Chart.Profile.LoopAfterHistoryLoaded = false;
    Driver = std::make_unique<TestDriver>(*Session);
    if (!Driver->LoadHistory(true) || !Prompts.Errors.empty())
      throw std::runtime_error("load failed: " + (Prompts.Errors.empty() ? std::string() : Prompts.Errors.front()));
  }
};

std::string SamplePath(const std::string& name) { return std::string(VOLMERIX_SOURCE_DIR) + "/samples/" + name; }

// A chart that could not be prepared (no generator, a load or compile error)
// fails its benchmark with the reason instead of ending the program.
template <typename SystemPath>
std::unique_ptr<Bench> Prepare(benchmark::State& state, SystemPath system, int candles) {
  try {
    return std::make_unique<Bench>(system(), History(candles));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

void BM_Loop(benchmark::State& state, const std::string& sample) {
  const auto prepared = Prepare(state, [&sample] { return SamplePath(sample); }, LoopCandles);
  if (!prepared) return;
  Bench& b = *prepared;
  Chart& chart = b.Session->Chart;
  const int candles = chart.CandleCount - chart.FirstTestCandle() + 1;
  for (auto _ : state) {
    b.Driver->acFirstExecute();
    b.Driver->RunLoop(TestDriver::LoopKind::Loop);
  }
  if (chart.Num != chart.CandleCount || !b.Prompts.Errors.empty()) {
    state.SkipWithError(("the run did not reach the end: " +
                         (b.Prompts.Errors.empty() ? std::string("stopped early") : b.Prompts.Errors.front()))
                            .c_str());
    return;
  }
  state.SetItemsProcessed(state.iterations() * candles);
  state.counters["candles"] = candles;
  state.counters["trades"] = b.Session->Trading.Statistics.Trades;
  state.counters["net_points"] = static_cast<double>(b.Session->Trading.Statistics.NetPoints);
  state.counters["candles_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * candles,
                                                       benchmark::Counter::kIsRate);
}

// Channel.pas with two test rows: ChannelLen 10..maxChannel step 1, ExitLen
// 3..10 step 1 (8 values).
std::string ChannelGrid(int maxChannel) {
  std::string text = ReadBytes(SamplePath("Channel.pas"));
  const auto replaceLine = [&text](const std::string& key, const std::string& value) {
    const size_t at = text.find(key + "=");
    if (at == std::string::npos) throw std::runtime_error("Channel.pas has no " + key);
    const size_t end = text.find_first_of("\r\n", at);
    text.replace(at, end == std::string::npos ? std::string::npos : end - at, key + "=" + value);
  };
  replaceLine("ChannelLen", "20, 1, 10, " + std::to_string(maxChannel) + ", 1, 10 // длина канала входа");
  replaceLine("ExitLen", "10, 1, 3, 10, 1, 3 // длина канала выхода");
  const fs::path file = WorkDir() / ("Channel" + std::to_string(maxChannel) + ".pas");
  std::ofstream(file, std::ios::binary) << text;
  return file.string();
}

constexpr int OptimisationTests = 64 * 8;

const std::string& OptimisationSystem() {
  static const std::string path = ChannelGrid(73);  // 64 x 8 = 512 combinations
  return path;
}

const std::string& StopSystem() {
  static const std::string path = ChannelGrid(45);  // 36 x 8 = 288 combinations
  return path;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The best speed-up the optimiser's blocks allow: every block but the first
// replays the combination before it (the block size as Optimizer.cpp chooses it).
double IdealSpeedUp(int combinations, int jobs) {
  if (jobs <= 1 || combinations < 2) return 1;
  int blocks = 0;
  for (std::uint64_t left = static_cast<std::uint64_t>(combinations); left > 0; ++blocks)
    left -= std::min(left, OptimiserBlockSize(left, jobs));
  return static_cast<double>(combinations) * jobs / (combinations + blocks - 1);
}

struct OptimisationRun {
  int Jobs = 0;
  double Seconds = 0;     // real time per run
  double CpuSeconds = 0;  // process CPU time per run
  int Tests = 0, RepeatedRuns = 0;
  std::string Clipboard;
};
std::vector<OptimisationRun>& OptimisationRuns() {
  static std::vector<OptimisationRun> runs;
  return runs;
}
// Real time per run of BM_IndependentCharts by thread count.
std::map<int, double>& IndependentSeconds() {
  static std::map<int, double> seconds;
  return seconds;
}

void BM_Optimisation(benchmark::State& state, int jobs) {
  const auto prepared = Prepare(state, OptimisationSystem, OptimisationCandles);
  if (!prepared) return;
  Bench& b = *prepared;
  OptimizerOptions options;
  options.Jobs = jobs;
  OptimizerResult result;
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    result = RunOptimisation(*b.Driver, options);
    cpu += ProcessCpuSeconds() - cpuStart;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (!result.RuntimeErrors.empty()) {
    state.SkipWithError(result.RuntimeErrors.front().c_str());
    return;
  }
  const auto iterations = static_cast<double>(state.iterations());
  OptimisationRun run{jobs, seconds / iterations, cpu / iterations, static_cast<int>(result.Tests), result.RepeatedRuns,
                      b.Log.ClipboardText()};
  state.counters["tests"] = result.Tests;
  state.counters["repeated_runs"] = result.RepeatedRuns;
  state.counters["log_rows"] = b.Log.RowCount() - 1;
  state.counters["candles_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * result.Tests *
                             (b.Session->Chart.CandleCount - b.Session->Chart.FirstTestCandle() + 1),
                         benchmark::Counter::kIsRate);
  // The framework may call a benchmark more than once (a probe, then the
  // measured run): the last call stands.
  auto& runs = OptimisationRuns();
  auto it = std::find_if(runs.begin(), runs.end(), [jobs](const OptimisationRun& r) { return r.Jobs == jobs; });
  if (it != runs.end())
    *it = std::move(run);
  else
    runs.push_back(std::move(run));
}

// The ceiling for the optimiser: the same 64 tests on `threads` threads, each
// thread with a chart of its own built from scratch (its own unit, settings,
// script and history), so that nothing at all is shared between the threads.
void BM_IndependentCharts(benchmark::State& state, int threads) {
  constexpr int tests = OptimisationTests;
  std::vector<std::unique_ptr<Bench>> charts;
  for (int t = 0; t < threads; ++t) {
    charts.push_back(Prepare(state, OptimisationSystem, OptimisationCandles));
    if (!charts.back()) return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t)
      workers.emplace_back([&, t] {
        for (int k = t; k < tests; k += threads) {
          charts[t]->Driver->acFirstExecute();
          charts[t]->Driver->RunLoop(TestDriver::LoopKind::Loop);
        }
      });
    workers.clear();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  IndependentSeconds()[threads] = seconds / static_cast<double>(state.iterations());
  const Chart& chart = charts.front()->Session->Chart;
  state.counters["candles_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * tests *
                             (chart.CandleCount - chart.FirstTestCandle() + 1),
                         benchmark::Counter::kIsRate);
}

std::map<int, std::vector<double>>& StopLatencies() {
  static std::map<int, std::vector<double>> ms;
  return ms;
}

// "S" once the run has gone on for a while, from the progress call as the
// window's does it; the figure runs from there to the return.
void BM_StopLatency(benchmark::State& state, int jobs) {
  const auto prepared = Prepare(state, StopSystem, OptimisationCandles);
  if (!prepared) return;
  Bench& b = *prepared;
  for (auto _ : state) {
    OptimizerOptions options;
    options.Jobs = jobs;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point cleared;
    options.Progress = [&](std::int64_t, std::int64_t) {
      if (!b.Session->Chart.Profile.LoopRunning || std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300))
        return;
      b.Session->Chart.Profile.LoopRunning = false;
      cleared = std::chrono::steady_clock::now();
    };
    const OptimizerResult result = RunOptimisation(*b.Driver, options);
    const auto end = std::chrono::steady_clock::now();
    if (!result.Stopped) {
      state.SkipWithError("the loop ended before the stop");
      return;
    }
    StopLatencies()[jobs].push_back(std::chrono::duration<double, std::milli>(end - cleared).count());
    state.counters["tests_kept"] = static_cast<double>(result.Tests);
  }
}

void PrintStopSummary() {
  for (const auto& [jobs, ms] : StopLatencies()) {
    if (ms.empty()) continue;
    double sum = 0;
    for (double m : ms) sum += m;
    std::printf("Stop latency, %d jobs, 288 combinations: mean %.1f ms, max %.1f ms over %zu stops\n", jobs,
                sum / static_cast<double>(ms.size()), *std::max_element(ms.begin(), ms.end()), ms.size());
  }
}

void PrintOptimisationSummary() {
  const auto& runs = OptimisationRuns();
  if (runs.empty()) return;
  const auto one = std::find_if(runs.begin(), runs.end(), [](const OptimisationRun& r) { return r.Jobs == 1; });
  std::printf("\nOptimisation of %d combinations on %d candles (hardware_concurrency %u)\n", runs.front().Tests,
              OptimisationCandles, std::thread::hardware_concurrency());
  std::printf("%5s %8s %8s %9s %8s %7s %12s %10s %9s %11s\n", "jobs", "time, s", "cpu, s", "speed-up", "scaling",
              "ideal", "independent", "vs indep.", "repeated", "log");
  bool allSame = true;
  for (const auto& r : runs) {
    const bool same = one == runs.end() || r.Clipboard == one->Clipboard;
    allSame = allSame && same;
    const double speedUp = one == runs.end() ? 0 : one->Seconds / r.Seconds;
    const auto& independent = IndependentSeconds();
    const auto single = independent.find(1), own = independent.find(r.Jobs);
    const double ceiling =
        single == independent.end() || own == independent.end() ? 0 : single->second / own->second;
    const double versus = own == independent.end() ? 0 : own->second / r.Seconds;
    std::printf("%5d %8.3f %8.3f %9.2f %8.2f %7.2f %12.2f %10.2f %9d %11s\n", r.Jobs, r.Seconds, r.CpuSeconds,
                speedUp, speedUp / r.Jobs, IdealSpeedUp(r.Tests, r.Jobs), ceiling, versus, r.RepeatedRuns,
                one == runs.end() ? "?" : (same ? "identical" : "DIFFERENT"));
  }
  std::printf("Statistics log ClipboardText %s for every jobs value (%zu bytes).\n",
              allSame ? "identical" : "NOT identical", runs.front().Clipboard.size());
  std::printf("ideal: the blocks' limit (one replay before every block but the first); independent: the speed-up\n"
              "of the same 512 tests on as many threads with a chart of their own (BM_IndependentCharts), measured\n"
              "right after; vs indep.: the optimiser's tests per second over theirs at the same thread count.\n");
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* sample : {"MACross.pas", "MACross.cpp", "MACross.js", "MACross.vbs"})
    benchmark::RegisterBenchmark((std::string("BM_Loop/") + sample).c_str(), BM_Loop, std::string(sample))
        ->Unit(benchmark::kMillisecond);
  std::vector<int> jobs{1, 2, 4, 8};
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (std::find(jobs.begin(), jobs.end(), cores) == jobs.end()) jobs.push_back(cores);
  // Each jobs value right beside its ceiling, so that both meet the same load of the machine.
  for (int j : jobs) {
    benchmark::RegisterBenchmark(("BM_Optimisation/jobs:" + std::to_string(j)).c_str(), BM_Optimisation, j)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark(("BM_IndependentCharts/threads:" + std::to_string(j)).c_str(), BM_IndependentCharts,
                                 j)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Iterations(3);
  }
  for (int j : {8, 15})
    benchmark::RegisterBenchmark(("BM_StopLatency/jobs:" + std::to_string(j)).c_str(), BM_StopLatency, j)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintOptimisationSummary();
  PrintStopSummary();
  std::error_code ignored;
  fs::remove_all(WorkDir(), ignored);
  return 0;
}
