/*
 * Describes the commands to CLI11, parses argv into a CommandLine and reports a bad option as a
 * CliError with a Russian text. CLI11 is set to be lenient: values stay text, leftover words are
 * kept and missing arguments pass, so the checks after the parse decide what is an error and how
 * it is worded. ParseCommandLine binds the options to fields of its own result, lets CLI11 fill
 * them, then checks leftovers, required arguments and values in that order. Help and version are
 * printed and return early with Which still None.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "common/NumberFormat.h"
#include "cli/Shards.h"
#include "common/Text.h"
#include "settings/Profile.h"
#include "trading/MoneyRules.h"

namespace volmerix::cli {

namespace {

// A raw string, so line breaks and quotes reach the help footer exactly as typed. The exit codes
// listed here repeat the ExitCode enum and must be changed together with it.
constexpr const char* Examples = R"(Примеры:
  volmerix-cli run samples/GBPUSD60.txt --system samples/MACross.pas
  volmerix-cli run samples/EURUSD1.txt --system samples/Channel.js --period "1 час" --json
  volmerix-cli run samples/USDJPYD.txt --system samples/Channel.vbs --param ChannelLen=30 --deposit 5000
  volmerix-cli optimize samples/GBPUSD60.txt --system samples/Channel.pas --jobs 4 --xlsx ~/volmerix-log.xlsx
  volmerix-cli report tests/data/reports/report_one_position.xlsx --history samples/GBPUSD60.txt
  volmerix-cli optimize samples/GBPUSD60.txt --system samples/Channel.pas --shard 1/2 > ~/part1.json
  volmerix-cli merge ~/part1.json ~/part2.json

Коды завершения: 0 успех; 1 файл не найден или не читается; 2 неверный параметр;
3 валюта или период истории не распознаны; 4 ошибка компиляции скрипта ТС;
5 ошибка при выполнении скрипта ТС.

Справочник для авторов скриптов ТС: docs/script-reference.md.)";

// CLI11's help in Russian, with the description column aligned by letters
// rather than bytes (the value names are Cyrillic).
class RussianFormatter final : public CLI::Formatter {
public:
  // The first argument of label is the key CLI11 looks up, so it must keep the library's spelling;
  // a key that does not match leaves the English word in the help.
  RussianFormatter() {
    label("Usage", "Использование");
    label("OPTIONS", "ПАРАМЕТРЫ");
    label("Positionals", "Аргументы");
    label("SUBCOMMAND", "КОМАНДА");
    label("SUBCOMMANDS", "КОМАНДЫ");
    label("REQUIRED", "(обязательно)");
    column_width(34);
  }

  std::string make_option(const CLI::Option* opt, bool isPositional) const override {
    std::string left = "  " + make_option_name(opt, isPositional) + make_option_opts(opt);
    // A Cyrillic letter takes two bytes in UTF-8, so size() would overstate the width. With the
    // column at 34, a left part of 20 letters gets 14 spaces; one of 34 or more puts the
    // description on a new line, indented by 34.
    const size_t width = CodePointCount(left);
    if (width < get_column_width())
      left += std::string(get_column_width() - width, ' ');
    else
      left += "\n" + std::string(get_column_width(), ' ');
    return left + make_option_desc(opt) + "\n";
  }

  // Every positional is required; the check is ours, so CLI11 does not know.
  std::string make_option_usage(const CLI::Option* opt) const override { return opt->get_name(true, false); }
};

[[noreturn]] void UsageError(const std::string& message) { throw CliError{ExitUsage, message}; }

[[noreturn]] void BadValue(const std::string& option, const std::string& value, const std::string& expected) {
  UsageError("Неверное значение " + option + " " + QuotedInput(value) + ": нужно " + expected);
}

// The options the window's edits would silently correct.
void CheckDeposit(const std::optional<std::string>& deposit) {
  // The window's own edit rule decides: Replaced says that it would have put another value in
  // place of the text. A deposit of 0 would turn into 1000 there, so here it is an error.
  if (deposit && StartAccountChange(*deposit).Replaced) BadValue("--deposit", *deposit, "число не меньше 1");
}

void CheckFirst(const std::optional<std::string>& first) {
  // MinCandleValue returns the text the field would end up with; if that differs from the input,
  // the field would have corrected it.
  if (first && MinCandleValue(*first, 0) != *first) BadValue("--first", *first, "целое число не меньше 1");
}

void CheckLast(const std::optional<std::string>& last) {
  // An empty field means "to the end" as 0 does.
  if (last && !last->empty() && CountEditValue(*last) != *last)
    BadValue("--last", *last, "целое число не меньше 0 (0 — до конца истории)");
}

// Checks only the form NAME=NUMBER, before anything is loaded: "ChannelLen=30" splits at position
// 10 into the name and "30", while "=30" is refused. Whether the system has such a parameter is
// found later by ApplyParameter.
void CheckParams(const std::vector<std::string>& params) {
  for (const auto& assignment : params) {
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0)
      UsageError("Параметр --param задаётся как ИМЯ=ЗНАЧЕНИЕ: " + QuotedInput(assignment));
    const std::string value = assignment.substr(eq + 1);
    if (!TryStrToFloat(value))
      BadValue("--param " + assignment.substr(0, eq), value, "число (с точкой перед дробной частью)");
  }
}

// Returns nullopt when the option was not given, so the caller picks the default. Both bounds are
// inclusive.
std::optional<int> WholeNumber(const std::optional<std::string>& text, const std::string& option, int low, int high) {
  if (!text) return std::nullopt;
  const auto number = TryStrToInt(*text);
  // The '$' test refuses Pascal-style hexadecimal such as $10, even where the conversion would
  // accept it. The null test must come first, since *number is read right after it.
  if (!number || *number < low || *number > high || text->find('$') != std::string::npos)
    BadValue(option, *text, "целое число от " + std::to_string(low) + " до " + std::to_string(high));
  return *number;
}

// Every option is taken as text and checked here, so CLI11 never converts
// (its messages are English) and a repeated option is found by its count.
struct RawOptions {
  // These three have typed fields in RunOptions, so their text waits here until the parse is over
  // and it can be converted.
  std::optional<std::string> Jobs, MaxTests, Shard;
};

// With an optional target, an option that was not given stays nullopt and can be told apart from
// an empty value; CheckLast relies on this.
CLI::Option* Text(CLI::App* cmd, const std::string& name, std::optional<std::string>& value, const std::string& help,
                  const std::string& valueName = "ТЕКСТ") {
  return cmd->add_option(name, value, help)->type_name(valueName)->group("Параметры");
}

// With a plain string target, an empty value looks the same as an option that was not given.
CLI::Option* Text(CLI::App* cmd, const std::string& name, std::string& value, const std::string& help,
                  const std::string& valueName = "ФАЙЛ") {
  return cmd->add_option(name, value, help)->type_name(valueName)->group("Параметры");
}

// The run and optimize commands bind to the same RunOptions fields. This works because at most one
// command is accepted per call, so their values can't mix.
void AddChartOptions(CLI::App* cmd, RunOptions& o) {
  Text(cmd, "--system", o.System, "файл торговой системы (скрипт и блок [Config])");
  Text(cmd, "--settings", o.Settings, "файл настроек Volmerix.ini (раздел Config: настройки и профиль по умолчанию)");
  Text(cmd, "--deposit", o.Deposit, "депозит, $ (по умолчанию 1000)", "ЧИСЛО");
  Text(cmd, "--lot", o.Lot, "текст поля \"Управление лотом\" (по умолчанию 10000)");
  // TakeAll keeps each use in order, so --param A=1 --param B=2 gives two entries. RepeatedOption
  // skips options with this policy and does not report them as given twice.
  cmd->add_option("--param", o.Params, "рабочее значение внешнего параметра (можно повторять)")
      ->type_name("ИМЯ=ЗНАЧЕНИЕ")
      ->group("Параметры")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  Text(cmd, "--first", o.First, "обрабатывать свечи с (MinCandle)", "НОМЕР");
  Text(cmd, "--last", o.Last, "обрабатывать свечи по (LastCandle; 0 — до конца истории)", "НОМЕР");
  Text(cmd, "--period", o.Period, "период графика, например \"1 час\" (больший период преобразует историю)",
       "ПЕРИОД");
}

CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& help) {
  CLI::App* cmd = app.add_subcommand(name, help);
  cmd->group("Команды");
  // Unknown words are collected instead of raising CLI11's own error; CheckExtras reports them in
  // Russian after the parse.
  cmd->allow_extras();
  cmd->set_help_flag("-h,--help", "показать эту справку и выйти")->group("Параметры");
  return cmd;
}

void AddHistory(CLI::App* cmd, std::string& history) {
  // Not marked as required for CLI11: a missing history stays empty and is caught by Require after
  // the parse.
  cmd->add_option("HISTORY", history, "файл истории (обязательно)")->type_name("ФАЙЛ");
}

// The option a CLI11 mismatch error is about: its texts begin with the name.
std::string MismatchedOption(const CLI::ParseError& e) {
  const std::string what = e.what();
  const size_t colon = what.find(':');
  // rfind with position 0 is a starts-with test. A text beginning "--lot: " gives "--lot"; one
  // without a colon or a leading dash gives an empty string, and the caller falls back to the
  // general message.
  if (colon == std::string::npos || what.rfind("-", 0) != 0) return std::string();
  return what.substr(0, colon);
}

// A repeated option: the one whose count is above what it takes.
std::string RepeatedOption(const CLI::App& app) {
  // An empty filter lists every command, whether it was parsed or not.
  for (const CLI::App* cmd : app.get_subcommands({})) {
    for (const CLI::Option* opt : cmd->get_options()) {
      if (opt->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll) continue;
      if (opt->count() > 1) return opt->get_name();
    }
  }
  return std::string();
}

[[noreturn]] void TranslateParseError(const CLI::App& app, const CLI::ParseError& e) {
  // The repeat is tested first: CLI11's error for it also begins with the option's name, so
  // MismatchedOption would report it as a missing value.
  if (const std::string repeated = RepeatedOption(app); !repeated.empty())
    UsageError("Параметр " + repeated + " задан больше одного раза");
  const std::string option = MismatchedOption(e);
  if (!option.empty()) UsageError("Для параметра " + option + " не задано значение");
  UsageError("Неверная командная строка (см. volmerix-cli --help)");
}

// What CLI11 left over: an unknown option, or a word no command takes.
void CheckExtras(const CLI::App& cmd, const std::string& where, const std::string& extraWord) {
  // Both branches throw, so only the first leftover is reported. "--foo" counts as an unknown
  // option, while a lone "-" counts as an extra word.
  for (const std::string& extra : cmd.remaining()) {
    if (extra.rfind("-", 0) == 0 && extra.size() > 1) UsageError("Неизвестный параметр " + where + QuotedInput(extra));
    UsageError(extraWord + " " + where + QuotedInput(extra));
  }
}

void Require(const std::string& value, const std::string& message) {
  if (value.empty()) UsageError(message);
}

}  // namespace

// hardware_concurrency may return 0 when the count is unknown; max then makes it 1 and the limit
// 4. With 8 cores the limit is 32.
int MaxJobs() { return 4 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out) {
  CLI::App app{"volmerix-cli: тестирование торговых систем на истории валютной пары без окон", "volmerix-cli"};
  app.formatter(std::make_shared<RussianFormatter>());
  app.set_help_flag("-h,--help", "показать эту справку и выйти")->group("Параметры");
  app.set_version_flag("--version", "volmerix-cli 0.1.0", "показать версию и выйти")->group("Параметры");
  app.footer(Examples);
  app.allow_extras();
  // Zero commands are allowed here, so that a missing command reaches the Russian message at the
  // end of the checks below.
  app.require_subcommand(0, 1);
  CommandLine line;
  // The options are bound by reference to the result itself, so the parse writes straight into
  // line.
  RunOptions& o = line.Options;
  RawOptions raw;

  CLI::App* run = AddCommand(app, "run", "загрузить историю и выполнить \"Цикл\" до конца");
  AddHistory(run, o.History);
  AddChartOptions(run, o);
  run->add_flag("--json", o.Json, "вывести результат одним объектом JSON")->group("Параметры");
  Text(run, "--trades-csv", o.TradesCsv, "записать сделки в CSV для XpressAnal");

  CLI::App* optimize = AddCommand(app, "optimize", "цикл автоподстановок внешних параметров");
  AddHistory(optimize, o.History);
  AddChartOptions(optimize, o);
  Text(optimize, "--jobs", raw.Jobs, "число параллельных потоков (по умолчанию — число ядер)", "ЧИСЛО");
  Text(optimize, "--max-tests", raw.MaxTests, "не более стольких тестов (нужно при отрицательном шаге)", "ЧИСЛО");
  optimize->add_flag("--json", o.Json, "вывести записи журнала статистики массивом объектов JSON")
      ->group("Параметры");
  Text(optimize, "--xlsx", o.Xlsx, "записать журнал статистики в книгу .xlsx");
  Text(optimize, "--shard", raw.Shard,
       "проверить только K-ю из N последовательных частей комбинаций и вывести файл части (JSON)", "K/N");
  Text(optimize, "--carry", o.Carry,
       "начать часть с состояния скрипта, которым кончилась предыдущая (её файл; для систем с состоянием)");

  CLI::App* merge = AddCommand(app, "merge", "собрать журнал статистики из файлов частей (optimize --shard)");
  merge->add_option("SHARD", o.ShardFiles, "файлы частей, все N (обязательно)")->type_name("ФАЙЛ...");
  merge->add_flag("--json", o.Json, "вывести записи журнала статистики массивом объектов JSON")->group("Параметры");
  Text(merge, "--xlsx", o.Xlsx, "записать журнал статистики в книгу .xlsx");

  CLI::App* report = AddCommand(app, "report", "статистика по отчёту о реальных сделках (.xls, .xlsx)");
  report->add_option("REPORT", o.Report, "файл отчёта (обязательно)")->type_name("ФАЙЛ");
  // Here the history is a named option, since the positional argument is the report file; both
  // forms fill the same field.
  Text(report, "--history", o.History, "файл истории (обязательно)");
  Text(report, "--settings", o.Settings, "файл настроек Volmerix.ini");
  report->add_flag("--json", o.Json, "вывести результат одним объектом JSON")->group("Параметры");

  try {
    // The help and version exceptions derive from CLI::ParseError, so their handlers must stay
    // above the general one, or a request for help would end as a usage error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // The help of the command that asked for it.
    const CLI::App* asked = &app;
    // The help flag stops the parse, but the command it was given to is already marked as parsed.
    // With no such command, the general help is printed.
    for (const CLI::App* cmd : {run, optimize, report, merge})
      if (cmd->parsed()) asked = cmd;
    out << (asked == &app ? app.help() : asked->help(app.get_name()));
    return line;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return line;
  } catch (const CLI::CallForVersion&) {
    out << "volmerix-cli 0.1.0\n";
    return line;
  } catch (const CLI::ParseError& e) {
    TranslateParseError(app, e);
  }

  // This must come before the choice of command: a misspelt "rnu" leaves no command parsed and
  // would otherwise be reported as a missing command.
  CheckExtras(app, "", "Неизвестная команда");
  if (run->parsed()) {
    line.Which = Command::Run;
    CheckExtras(*run, "команды run ", "Лишний аргумент");
    Require(o.History, "Не задан файл истории (HISTORY) команды run");
  } else if (optimize->parsed()) {
    line.Which = Command::Optimize;
    CheckExtras(*optimize, "команды optimize ", "Лишний аргумент");
    Require(o.History, "Не задан файл истории (HISTORY) команды optimize");
    Require(o.System, "Для оптимизации нужна торговая система (--system)");
    // Since 1 is the lowest value accepted, 0 is free to mean that --jobs was not given.
    o.Jobs = WholeNumber(raw.Jobs, "--jobs", 1, MaxJobs()).value_or(0);
    o.MaxTests = WholeNumber(raw.MaxTests, "--max-tests", 1, std::numeric_limits<std::int32_t>::max());
    if (raw.Shard) {
      o.Shard = ParseShard(*raw.Shard);
      if (!o.Shard) BadValue("--shard", *raw.Shard, "K/N, где 1 ≤ K ≤ N");
      // With --shard the output is the part's own file, so the options that print or save the log
      // are refused.
      if (o.Json || !o.Xlsx.empty()) UsageError("С --shard журнал не выводится: его выводит merge (--json, --xlsx там)");
    }
    // The test for a missing shard must stand first, because the second one reads it. Part 1 has
    // no predecessor to carry from: 1/4 with --carry is refused, while 2/4 takes the file of part
    // 1.
    if (!o.Carry.empty() && (!o.Shard || o.Shard->first == 1))
      UsageError("--carry задаётся для части 2 и дальше (--shard K/N): файл части K-1");
  } else if (merge->parsed()) {
    line.Which = Command::Merge;
    CheckExtras(*merge, "команды merge ", "Лишний аргумент");
    if (o.ShardFiles.empty()) UsageError("Не заданы файлы частей (SHARD) команды merge");
    // The merge command has no deposit, range or parameter options, so it skips the checks below.
    return line;
  } else if (report->parsed()) {
    line.Which = Command::Report;
    CheckExtras(*report, "команды report ", "Лишний аргумент");
    Require(o.Report, "Не задан файл отчёта (REPORT) команды report");
    Require(o.History, "Не задан файл истории (--history) команды report");
  } else {
    UsageError("Не задана команда: run, optimize, merge или report (справка: volmerix-cli --help)");
  }
  // The report command comes through here too; it does not offer these options, so they are unset
  // and pass.
  CheckDeposit(o.Deposit);
  CheckFirst(o.First);
  CheckLast(o.Last);
  CheckParams(o.Params);
  return line;
}

}  // namespace volmerix::cli
