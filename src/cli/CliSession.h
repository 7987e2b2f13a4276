#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/Script.h"
#include "script_host/ChartSession.h"
#include "settings/ProgramSettings.h"
#include "statistics/StatisticLog.h"
#include "test_driver/TestDriver.h"

// The back-tester without windows: the options a terminal gives it, the chart
// session they build, and how a failure ends the process.
namespace volmerix::cli {

enum ExitCode : int {
  ExitOk = 0,
  ExitFileError = 1,      // a missing or unreadable history, trading-system, settings or report file
  ExitUsage = 2,          // an option that does not fit (unknown parameter, period not offered)
  ExitNotRecognised = 3,  // the history's pair or period is not recognised
  ExitCompileError = 4,   // the trading system does not compile
  ExitRuntimeError = 5,   // the trading system failed while it ran
};

struct RunOptions {
  std::string History;
  std::string System;    // trading-system file; empty: the default script
  std::string Settings;  // "Volmerix.ini"; empty: the built-in defaults
  std::optional<std::string> Deposit;
  std::optional<std::string> Lot;
  std::vector<std::string> Params;  // NAME=VALUE
  std::optional<std::string> First, Last;
  std::string Period;
  bool Json = false;
  std::string TradesCsv;
  // optimize
  int Jobs = 0;
  std::optional<int> MaxTests;
  std::string Xlsx;
  std::optional<std::pair<int, int>> Shard;  // --shard K/N
  std::string Carry;                         // --carry PREVIOUS_SHARD_FILE
  // merge
  std::vector<std::string> ShardFiles;
  // report
  std::string Report;
};

// An error that ends the command with a code and a message for stderr.
struct CliError {
  ExitCode Code;
  std::string Message;
};

// The boxes of the desktop program, printed instead; a run-time error is
// kept with its candle and place, and nobody is asked to open the editor. A running script stops once Interrupted is set (Ctrl+C).
class CliPrompts final : public SessionPrompts {
public:
  std::string CompileError;
  std::vector<RuntimeErrorReport> RuntimeErrors;
  std::string Error;
  const std::atomic<bool>* Interrupted = nullptr;
  bool StopRequested() override { return Interrupted && Interrupted->load(); }
  void CompileErrorBox(const std::string& text) override { CompileError = text; }
  bool RuntimeError(const RuntimeErrorReport& report) override {
    RuntimeErrors.push_back(report);
    return false;
  }
  void ErrorBox(const std::string& text) override { Error = text; }
};

// Everything one command works on.
struct CliChart {
  script::GlobalUnit Unit;
  ProgramSettings Settings;
  StatisticLog Log;
  CliPrompts Prompts;
  std::unique_ptr<ChartSession> Session;
  std::unique_ptr<TestDriver> Driver;
};

// A wrong --trades-csv or --xlsx path is found before the run, so no run is
// lost to it. Throws CliError{ExitFileError}.
void CheckOutputPaths(const RunOptions& options);

// Builds the chart from the options: program settings and the default profile
// from --settings, the trading system, the deposit and lot texts, the test
// range and the parameters. Throws CliError.
std::unique_ptr<CliChart> PrepareChart(const RunOptions& options);

// Loads the history as "Загрузить историю..." does; with runLoop the profile's
// "Запускать цикл после загрузки истории" is checked, so the loop runs to its
// end. A --period converts through the period box afterwards. Throws CliError
// for every failure the desktop program would show in a box.
void LoadAndRun(CliChart& chart, const RunOptions& options, bool runLoop);

// "Ошибка при выполнении скрипта ТС: Деление на ноль (свеча 10, 02.01.2007
// 09:00:00; строка:столбец 4:40)": the message, the candle and the script's place.
std::string RuntimeErrorMessage(const RuntimeErrorReport& report);

// The first run-time error of a finished run or optimisation, if any.
void CheckRuntimeErrors(const CliChart& chart);

// A warning on stderr: "Предупреждение: " and the text. Warnings never go
// into the chart's log, which stays the program's.
void Warn(const std::string& text);

}  // namespace volmerix::cli
