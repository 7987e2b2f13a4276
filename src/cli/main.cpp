#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "cli/CliSession.h"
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

constexpr const char* Examples = R"(Примеры:
  volmerix-cli run samples/GBPUSD60.txt --system samples/MACross.pas
  volmerix-cli run samples/EURUSD1.txt --system samples/Channel.js --period "1 час" --json
  volmerix-cli run samples/USDJPYD.txt --system samples/Channel.vbs --param ChannelLen=30 --deposit 5000
  volmerix-cli optimize samples/GBPUSD60.txt --system samples/Channel.pas --jobs 4 --xlsx log.xlsx
  volmerix-cli report tests/data/reports/report_one_position.xlsx --history samples/GBPUSD60.txt

Коды завершения: 0 успех; 1 файл не найден или не читается; 2 неверный параметр;
3 валюта или период истории не распознаны; 4 ошибка компиляции скрипта ТС;
5 ошибка при выполнении скрипта ТС.)";

void AddChartOptions(CLI::App* cmd, RunOptions& o) {
  cmd->add_option("--system", o.System, "файл торговой системы (скрипт и блок [Config])");
  cmd->add_option("--settings", o.Settings, "файл настроек Volmerix.ini (раздел Config: настройки и профиль по умолчанию)");
  cmd->add_option("--deposit", o.Deposit, "депозит, $ (по умолчанию 1000)");
  cmd->add_option("--lot", o.Lot, "текст поля \"Управление лотом\" (по умолчанию 10000)");
  cmd->add_option("--param", o.Params, "рабочее значение внешнего параметра: ИМЯ=ЗНАЧЕНИЕ (можно повторять)");
  cmd->add_option("--first", o.First, "обрабатывать свечи с (MinCandle)");
  cmd->add_option("--last", o.Last, "обрабатывать свечи по (LastCandle; 0 — до конца истории)");
  cmd->add_option("--period", o.Period, "период графика, например \"1 час\" (больший период преобразует историю)");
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
    // A file name need not be UTF-8; its bytes must not cost the whole output.
    std::cout << ChartJson(*c.Session).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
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
  std::cout << c->Log.ClipboardText();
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
  CLI::App app{"volmerix-cli: тестирование торговых систем на истории валютной пары без окон"};
  app.set_version_flag("--version", "volmerix-cli 0.1.0");
  app.footer(Examples);
  app.require_subcommand(1);
  RunOptions o;

  CLI::App* run = app.add_subcommand("run", "загрузить историю и выполнить \"Цикл\" до конца");
  run->add_option("HISTORY", o.History, "файл истории")->required();
  AddChartOptions(run, o);
  run->add_flag("--json", o.Json, "вывести результат одним объектом JSON");
  run->add_option("--trades-csv", o.TradesCsv, "записать сделки в CSV для XpressAnal");

  CLI::App* optimize = app.add_subcommand("optimize", "цикл автоподстановок внешних параметров");
  optimize->add_option("HISTORY", o.History, "файл истории")->required();
  AddChartOptions(optimize, o);
  optimize->add_option("--jobs", o.Jobs, "число параллельных потоков (по умолчанию — число ядер)");
  optimize->add_option("--max-tests", o.MaxTests, "не более стольких тестов (нужно при отрицательном шаге)");
  optimize->add_option("--xlsx", o.Xlsx, "записать журнал статистики в книгу .xlsx");

  CLI::App* report = app.add_subcommand("report", "статистика по отчёту о реальных сделках (.xls, .xlsx)");
  report->add_option("REPORT", o.Report, "файл отчёта")->required();
  report->add_option("--history", o.History, "файл истории")->required();
  report->add_option("--settings", o.Settings, "файл настроек Volmerix.ini");
  report->add_flag("--json", o.Json, "вывести результат одним объектом JSON");

  CLI11_PARSE(app, argc, argv);
  try {
    if (run->parsed()) return Run(o);
    if (optimize->parsed()) {
      if (o.System.empty()) throw CliError{ExitUsage, "Для оптимизации нужна торговая система (--system)"};
      return Optimize(o);
    }
    return Report(o);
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
