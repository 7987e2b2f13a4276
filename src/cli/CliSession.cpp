/*
 * Builds a chart session from the parsed options, runs the history through it and turns failures
 * into CliError with an exit code. PrepareChart comes first: it applies the settings, the trading
 * system and the command-line overrides in that order, so a later source replaces an earlier one,
 * and creates the driver last. LoadAndRun then uses that driver to load the history and, if asked,
 * run the loop. Script errors gather in the chart's Prompts, where run-time errors wait until
 * CheckRuntimeErrors is called.
 */
#include "cli/CliSession.h"

#include <algorithm>
#include <iostream>

#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "common/Errors.h"
#include "common/IniStore.h"
#include "common/Text.h"
#include "script_host/ScriptInterface.h"
#include "script_host/TradingSystem.h"
#include "settings/ProfileKeys.h"
#include "trading/MoneyRules.h"

namespace volmerix::cli {

namespace {

void ApplySettingsFile(CliChart& c, const std::string& path) {
  if (IsFolder(path)) throw CliError{ExitFileError, FolderInsteadOfFile(path)};
  if (!FileExists(path)) throw CliError{ExitFileError, "Файл настроек не найден: " + QuotedInput(path)};
  try {
    const IniStore ini = IniStore::Load(path);
    c.Settings = LoadProgramSettings(ini, std::string());
    // ResetInvalidNumbers has already put the defaults into c.Settings; the returned list serves
    // only to tell the user which keys were replaced.
    for (const ReplacedSetting& r : ResetInvalidNumbers(c.Settings))
      Warn("в файле настроек " + QuotedInput(path) + " ключ " + r.Key + " = " + QuotedInput(r.Text) +
           " не является целым неотрицательным числом; взято значение по умолчанию " + r.Default);
    Profile& profile = c.Session->Chart.Profile;
    LoadDisplayProfile(profile, ini, "Config");
    // The keys go in with the session's current dialect and layer count and may come back changed.
    // They are copied to the session only when a default profile was applied; otherwise the
    // session keeps its own values.
    ChartTSKeys keys{std::string(c.Session->Script.dialect()), c.Session->Chart.LayersCount};
    if (ApplyDefaultTSProfile(profile, ini, &keys)) {
      c.Session->Script.setDialect(keys.SyntaxType);
      c.Session->Chart.LayersCount = keys.LayersCount;
    }
  } catch (const VolmerixError& e) {
    throw CliError{ExitFileError, e.what()};
  }
}

// Without a settings file the trading-system keys take the values a missing
// key reads as (the built-in signal map, Code_Average 90), not the empty map
// of a new profile window.
void ApplyBuiltInTSProfile(CliChart& c) {
  ChartTSKeys keys{std::string(c.Session->Script.dialect()), c.Session->Chart.LayersCount};
  LoadTSProfile(c.Session->Chart.Profile, IniStore::FromText("[Config]\r\nCode_Mode=2\r\n"), &keys);
  // Only the layer count is copied back here; the session's dialect stays as it was, unlike in
  // ApplySettingsFile.
  c.Session->Chart.LayersCount = keys.LayersCount;
}

void ApplyParameter(Profile& profile, const std::string& assignment) {
  // The split is at the first '=', so "A=1=2" sets A to "1=2". An empty name is refused.
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0)
    throw CliError{ExitUsage, "Параметр задаётся как ИМЯ=ЗНАЧЕНИЕ: " + QuotedInput(assignment)};
  const std::string name = assignment.substr(0, eq);
  auto& rows = profile.ForeignParams.Rows;
  // Row 0 is skipped. Column 0 holds the name and column 2 the working value; the first matching
  // row is changed and the search ends.
  for (size_t row = 1; row < rows.size(); ++row) {
    if (!SameText(rows[row][0], name)) continue;
    rows[row][2] = assignment.substr(eq + 1);
    return;
  }
  throw CliError{ExitUsage, "У торговой системы нет внешнего параметра " + QuotedInput(name)};
}

// An option that was not given leaves the value from the settings or the system untouched. This
// must follow LoadTradingSystem, because ApplyParameter looks names up in the rows present by
// then. A parameter given twice keeps its last value.
void ApplyOverrides(CliChart& c, const RunOptions& o) {
  ChartSession& s = *c.Session;
  Profile& profile = s.Chart.Profile;
  if (o.First) profile.MinCandle = *o.First;
  if (o.Last) profile.LastCandle = CountEditValue(*o.Last);
  for (const auto& p : o.Params) ApplyParameter(profile, p);
  if (o.Deposit) s.Inputs.StartAccount = StartAccountChange(*o.Deposit).Text;
  if (o.Lot) s.Inputs.LotParam = LotParamChange(*o.Lot, c.Settings).Text;
}

// Called after LoadHistory returned false. It comes back without throwing when the history did
// load and no compile error was recorded, so the caller then carries on.
void ThrowLoadFailure(const CliChart& c, const TestDriver& driver) {
  const LoadResult& r = driver.LastLoad();
  switch (r.Status) {
    case LoadStatus::NotRecognised: throw CliError{ExitNotRecognised, r.Message};
    case LoadStatus::ReadFailed: throw CliError{ExitFileError, r.Message};
    case LoadStatus::ParseFailed:
    case LoadStatus::NoCandles: throw CliError{ExitFileError, r.Message};
    case LoadStatus::Loaded: break;
  }
  if (!c.Prompts.CompileError.empty()) throw CliError{ExitCompileError, c.Prompts.CompileError};
}

void WarnOfTheLoad(const CliChart& c, bool runLoop) {
  for (const std::string& warning : c.Driver->LastLoad().Warnings) Warn(warning);
  if (runLoop && c.Session->Script.lines().size() < MinLoopScriptLines)
    Warn("скрипт ТС короче " + std::to_string(MinLoopScriptLines) + " строк: \"Цикл\" его не выполняет");
}

void LoadAndRunOnce(CliChart& c, const RunOptions& options, bool runLoop) {
  ChartSession& s = *c.Session;
  TestDriver& driver = *c.Driver;
  Profile& profile = s.Chart.Profile;
  s.Chart.HistoryFileName = options.History;
  const bool convert = !options.Period.empty();
  // With a period to convert to, the loop is held back during the first load, or the script would
  // loop over the unconverted history as well.
  profile.LoopAfterHistoryLoaded = runLoop && !convert;
  if (!driver.LoadHistory(true)) ThrowLoadFailure(c, driver);
  if (!convert) return;
  if (options.Period == s.Chart.Period) {
    // What the load does after positioning when the box is checked.
    profile.LoopAfterHistoryLoaded = runLoop;
    // The loop starts only if candles remain or it restarts from the first one: at Num 500 of 500
    // with LoopFromFirst off, nothing runs.
    if (runLoop && (s.Chart.Num < s.Chart.CandleCount || profile.LoopFromFirst))
      driver.RunLoop(TestDriver::LoopKind::Loop);
    return;
  }
  // The periods on offer are known only after a load, so a wrong --period can't be refused
  // earlier.
  const auto& offered = driver.LastLoad().PeriodBox;
  if (std::find(offered.begin(), offered.end(), options.Period) == offered.end()) {
    std::string list;
    for (const auto& p : offered) list += (list.empty() ? "" : ", ") + p;
    throw CliError{ExitUsage, "Период " + QuotedInput(options.Period) + " недоступен для этой истории (возможны: " + list + ")"};
  }
  // The period box of the main window: a new Period, then "Обновить историю".
  // Whatever the script met on the unconverted history is not this run's.
  c.Prompts.RuntimeErrors.clear();
  s.Chart.Period = options.Period;
  profile.LoopAfterHistoryLoaded = runLoop;
  if (!driver.LoadHistory(false, true)) ThrowLoadFailure(c, driver);
}

}  // namespace

void CheckOutputPaths(const RunOptions& options) {
  for (const std::string* output : {&options.TradesCsv, &options.Xlsx}) {
    // An empty path means the option was not given.
    if (output->empty()) continue;
    try {
      CheckWritable(*output);
    } catch (const FileError& e) {
      throw CliError{ExitFileError, e.what()};
    }
  }
}

std::unique_ptr<CliChart> PrepareChart(const RunOptions& options) {
  CheckOutputPaths(options);
  auto c = std::make_unique<CliChart>();
  RegisterScriptInterface(c->Unit);
  c->Unit.freeze();
  c->Session = std::make_unique<ChartSession>(c->Unit, c->Settings);
  ChartSession& s = *c->Session;
  // The session keeps raw pointers into the CliChart, so that object must stay at one address.
  // Holding it in a unique_ptr ensures this: moving the pointer does not move the chart.
  s.Log = &c->Log;
  s.Prompts = &c->Prompts;
  s.Chart.Profile.BelongsToChart = true;
  if (options.Settings.empty())
    ApplyBuiltInTSProfile(*c);
  else
    ApplySettingsFile(*c, options.Settings);
  if (!options.System.empty()) {
    try {
      LoadTradingSystem(s, options.System);
    } catch (const VolmerixError& e) {
      throw CliError{ExitFileError, e.what()};
    }
  }
  ApplyOverrides(*c, options);
  c->Driver = std::make_unique<TestDriver>(s);
  return c;
}

void LoadAndRun(CliChart& c, const RunOptions& options, bool runLoop) {
  LoadAndRunOnce(c, options, runLoop);
  WarnOfTheLoad(c, runLoop);
}

std::string RuntimeErrorMessage(const RuntimeErrorReport& report) {
  std::string text = "Ошибка при выполнении скрипта ТС: " + report.Message + " (свеча " + std::to_string(report.Candle);
  // A zero date or a line number of 0 means the detail is unknown and is left out: candle 10 with
  // neither gives "(свеча 10)".
  if (report.Date != 0) text += ", " + DateToStr(report.Date) + " " + TimeToStr(report.Time);
  if (report.Line > 0)
    text += "; строка:столбец " + std::to_string(report.Line) + ":" + std::to_string(report.Column);
  return text + ")";
}

void CheckRuntimeErrors(const CliChart& c) {
  // Reports are appended as they occur, so the front one is the earliest; later ones are not
  // shown.
  if (!c.Prompts.RuntimeErrors.empty())
    throw CliError{ExitRuntimeError, RuntimeErrorMessage(c.Prompts.RuntimeErrors.front())};
}

void Warn(const std::string& text) { std::cerr << "Предупреждение: " << text << '\n'; }

}  // namespace volmerix::cli
