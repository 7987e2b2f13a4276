// The worked examples of the trader's documentation, each run the way a trader
// runs it: a history of a few hand-written candles and a small trading system
// through volmerix-cli, compared line by line with the documented texts and
// figures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRunner.h"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// Builds the path of a fixture in the examples directory. Tests pass bare file names through it,
// which keeps the tables below short and independent of the working directory.
std::string Example(const std::string& name) { return std::string(VOLMERIX_TEST_DATA) + "/examples/" + name; }

// Fixture names among the extra options (settings files) become paths.
std::vector<std::string> Resolve(const std::vector<std::string>& args) {
  // The test is on the ending alone: "min_lot_1000.ini" gets the examples directory in front,
  // while "--settings" or "L1=10000" pass through as they are. An argument that is already a full
  // path to an .ini file would get the prefix too, so settings have to be given by bare name.
  std::vector<std::string> out;
  for (const auto& a : args) out.push_back(a.ends_with(".ini") ? Example(a) : a);
  return out;
}

CliResult RunExample(const std::string& history, const std::string& system, const std::vector<std::string>& extra) {
  std::vector<std::string> args{"run", Example(history)};
  if (!system.empty()) {
    args.push_back("--system");
    args.push_back(Example(system));
  }
  for (const auto& a : Resolve(extra)) args.push_back(a);
  return RunCli(args);
}

// Runs an example with --json and parses what it printed. The expected status is a parameter
// because a run ended by a run-time error still prints its JSON, with status 5. The options are
// taken by value so that --json can be added without touching the caller's list.
json RunJson(const std::string& history, const std::string& system, std::vector<std::string> extra = {},
             int status = 0) {
  extra.push_back("--json");
  const CliResult r = RunExample(history, system, extra);
  // EXPECT rather than ASSERT: the ASSERT macros return without a value, which does not compile in
  // a function that returns json.
  EXPECT_EQ(r.Status, status) << r.Err;
  // With exceptions switched off, unreadable output gives a discarded value instead of throwing.
  // Callers have to test is_discarded() before they look up any key.
  return json::parse(r.Out, nullptr, false);
}

// Cuts text at each LF and drops one CR in front of it, so files with either line ending compare
// equal. Blank lines are kept, and a final LF adds no extra entry: "a\r\n\nb" gives "a", "" and
// "b". A last line without LF is kept as it stands, including a CR at its end.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Runs with --trades-csv and gives the lines of the written file.
Lines ExportLines(const std::string& history, const std::string& system, std::vector<std::string> extra = {}) {
  // The process id keeps test processes that run at the same time from writing to one file. Calls
  // inside one process share the name, which works because the file is removed before each call
  // returns.
  const auto path = std::filesystem::temp_directory_path() / ("volmerix_examples_" + std::to_string(::getpid()) + ".csv");
  extra.push_back("--trades-csv");
  extra.push_back(path.string());
  const CliResult r = RunExample(history, system, extra);
  // The function carries on after a failed run, and a file that was never written yields an empty
  // list. Callers therefore check the number of lines before indexing.
  EXPECT_EQ(r.Status, 0) << r.Err;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::filesystem::remove(path);
  return SplitLines(text.str());
}

// ---------------------------------------------------------------------------
// Whole logs of a run.

struct LogCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and has to be unique within the table.
  const char* Name;
  const char* History;
  const char* System;
  // Further command-line arguments in order, each option and its value as separate entries. Names
  // of .ini fixtures are turned into paths by Resolve.
  std::vector<std::string> Extra;
  // The complete log in order. The vectors are compared as a whole, so one missing, extra or
  // swapped line fails the case.
  Lines Log;
  // The order book at the end of the run. Left out, the book is not looked at; an empty Lines{} is
  // a real expectation, namely that no order is left in it.
  std::optional<Lines> Orders = std::nullopt;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints the
// parameter. Without it a failure would show the raw bytes of the structure.
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.Name; }

// The fixture holds no state; it exists to bind the LogCase table to the test body. Each row
// becomes a test of its own with its own run of the CLI.
class WorkedExampleLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(WorkedExampleLog, PrintsTheDocumentedLog) {
  const LogCase& c = GetParam();
  const json j = RunJson(c.History, c.System, c.Extra);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["log"].get<Lines>(), c.Log);
  // Only cases that state an order book have it compared; the others pin the log alone.
  if (c.Orders) {
    EXPECT_EQ(j["orders"].get<Lines>(), *c.Orders);
  }
}

// First line of a run that begins at candle 1. A run started further on with --first logs "Переход
// к точке начала обработки." in its place, so those cases do not use this constant.
const char* const Start = "Переход к началу истории.";
// Last line of a run that went through to the final candle. Runs that the script ends early close
// with "Работа скрипта прервана..." instead, and runs stopped by an error have neither.
const char* const End = "Достигнут конец истории.";

// Expected from the same strategy in each script language. Order 2 carries П/И/1 and waits until
// order 1 has filled. The result is 1.5700 - 1.5774 = -74 points, and with a lot of 10000 a point
// of 0.0001 is worth 1$, hence -74$. It has to stay above LogCases: objects in one source file are
// initialised in order, and the table copies this list.
const Lines StopLossChain{
    Start,
    "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 GBP/USD 1.5774 ",
    "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5700 П/И/1",
    "02.01.2007 01:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5774",
    "02.01.2007 02:00:00 ИСПОЛНЕН STOP LOSS ЗАКРЫТИЕ -10000 GBP/USD 1.5700 Итог = -74п. (-74$)",
    End,
};

// Filled orders stay in the book as "Исполнен" and keep the time they were placed: both show 00:00
// although the log has them filled at 01:00 and 02:00. An order without links leaves that column
// empty, which is why two blanks stand before S/L in the first line.
const Lines StopLossBook{
    "1 Исполнен 02.01.2007 00:00:00 10000 GBP/USD 1.5774  S/L",
    "2 Исполнен 02.01.2007 00:00:00 -10000 GBP/USD 1.5700 П/И/1 S/L",
};

// The script logs the position and the account it sees on every candle.
const Lines LossThenWinSeen{
    Start,
    "1 0 1000 0",
    "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5774",
    "2 10000 1000 0",
    "02.01.2007 01:00:00 ЗАКРЫТИЕ -10000 GBP/USD 1.5700 Итог = -74п. (-74$)",
    "3 0 926 0",
    "02.01.2007 02:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5704",
    "4 10000 926 0",
    "02.01.2007 03:00:00 ЗАКРЫТИЕ -10000 GBP/USD 1.5754 Итог = 50п. (50$)",
    End,
};

// One row per documented run: test name, history, script, extra options, full log and, where it
// matters, the final order book. Results in dollars follow from the closing rate when the dollar
// is the base currency. In the franc row a short from 1.2500 to 1.2454 gains 46 points; on 10000
// that is 46 francs, and 46 / 1.2454 = 36.94$. Rows that share a script differ only in history or
// options, so changing a fixture script can affect several rows at once.
const LogCase LogCases[] = {
    // Order book.
    {"OrderLabelsAndMinimumDistance", "gbp_flat.txt", "orders.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 GBP/USD 1.5774 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5700 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 3: -10000 GBP/USD 1.5800 ", "Активный", "1.5774", End},
     Lines{"1 Активный 02.01.2007 00:00:00 10000 GBP/USD 1.5774  S/L",
           "2 Активный 02.01.2007 00:00:00 -10000 GBP/USD 1.5700  S/L",
           "3 Активный 02.01.2007 00:00:00 -10000 GBP/USD 1.5800  T/P"}},
    {"OrderBookEdits", "gbp_flat.txt", "order_book.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.5700 ",
      // 5 points from order 1: moved to 10 points on its own side.
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5710 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 7: -20000 GBP/USD 1.5800 П/И/1 В/О/3",
      "Ожидание -20000 GBP/USD 0 1.57",
      // A change by 5 points goes 10 points from the previous rate.
      "02.01.2007 00:00:00 ИЗМЕНИТЬ STOP LOSS -10000 GBP/USD 1.5700 НА -10000 GBP/USD 1.5690",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 8: 10000 GBP/USD 1.5774 ",
      "02.01.2007 00:00:00 СНЯТЬ STOP LOSS -10000 GBP/USD 1.5710", "False True",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 9: 10000 GBP/USD 1.5784 ", "02.01.2007 01:00:00 СНЯТЬ ВСЕ ОРДЕРА",
      "True False", End},
     Lines{}},
    {"EachReferenceIsExaminedOnce", "gbp_flat.txt", "order_distances.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.5700 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5712 ",
      // Moved up from order 1, then down from order 2; order 1 is not looked at again.
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 3: -10000 GBP/USD 1.5702 ",
      // Exactly 10 points from the buy price stays.
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 4: 10000 GBP/USD 1.5774 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 5: 10000 GBP/USD 1.5787 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 6: 10000 GBP/USD 1.5750 ", "10 20 -20", End}},
    {"ExecutedIdPlacedAgainAppendsALine", "gbp_stop_loss.txt", "order_reuse.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 GBP/USD 1.5774 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5700 П/И/1",
      "02.01.2007 01:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5774",
      "02.01.2007 02:00:00 ИСПОЛНЕН STOP LOSS ЗАКРЫТИЕ -10000 GBP/USD 1.5700 Итог = -74п. (-74$)",
      "02.01.2007 02:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.5600 ", "Исполнен 1.5774",
      "02.01.2007 02:00:00 СНЯТЬ STOP LOSS 10000 GBP/USD 1.5774",
      "02.01.2007 02:00:00 ВЫСТАВИТЬ ОРДЕР 3: 10000 GBP/USD 1.5650 ", End},
     Lines{"2 Исполнен 02.01.2007 00:00:00 -10000 GBP/USD 1.5700 П/И/1 S/L",
           "1 Активный 02.01.2007 02:00:00 -10000 GBP/USD 1.5600  S/L",
           "3 Активный 02.01.2007 02:00:00 10000 GBP/USD 1.5650  T/P"}},
    {"RemovedIdComesBackAndMinimalLotOfOneThousand", "gbp_flat.txt", "ids_come_back.pas", {"--settings", "min_lot_1000.ini"},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.5600 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5500 ",
      "02.01.2007 00:00:00 СНЯТЬ STOP LOSS -10000 GBP/USD 1.5500",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5400 ", "1000 1000 1000 -1000", End}},
    {"YenRatesHaveTwoDecimals", "usdjpy_flat.txt", "jpy.pas", {},
     {Start, "6 110.29 110.45", "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 USD/JPY 110.39 ", End}},

    // Fills and deals.
    {"StopLossChainPascalScript", "gbp_stop_loss.txt", "stop_loss.pas", {}, StopLossChain, StopLossBook},
    // The file format of the desktop program: code page 1251 and CR LF.
    {"StopLossChainCodePage1251", "gbp_stop_loss.txt", "stop_loss_cp1251.pas", {}, StopLossChain, StopLossBook},
    {"StopLossChainJScript", "gbp_stop_loss.txt", "stop_loss.js", {}, StopLossChain, StopLossBook},
    {"StopLossChainCppScript", "gbp_stop_loss.txt", "stop_loss.cpp", {}, StopLossChain, StopLossBook},
    {"StopLossChainBasicScript", "gbp_stop_loss.txt", "stop_loss.vbs", {}, StopLossChain, StopLossBook},
    {"LossThenWinJScript", "gbp_loss_win.txt", "loss_then_win.js", {}, LossThenWinSeen},
    {"LossThenWinBasicScript", "gbp_loss_win.txt", "loss_then_win.vbs", {}, LossThenWinSeen},
    {"LossThenWinCppScript", "gbp_loss_win.txt", "loss_then_win.cpp", {}, LossThenWinSeen},
    {"ActivatedOrderFillsOnTheSameCandle", "gbp_chain.txt", "fill_chain.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 GBP/USD 1.5774 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5784 П/И/1",
      "02.01.2007 01:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5774",
      "02.01.2007 01:00:00 ИСПОЛНЕН TAKE PROFIT ЗАКРЫТИЕ -10000 GBP/USD 1.5784 Итог = 10п. (10$)", End}},
    {"StopAndTakeOnOneCandleBothFillInBookOrder", "gbp_both_reached.txt", "both_reached.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.5820 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5720 ", "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5774",
      "02.01.2007 01:00:00 ИСПОЛНЕН TAKE PROFIT ЗАКРЫТИЕ -10000 GBP/USD 1.5820 Итог = 46п. (46$)",
      "02.01.2007 01:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ -10000 GBP/USD 1.5720", End}},
    // Order 2 makes order 1 active again on the candle that filled it, and 1 fills again; its fill
    // brings the book back to the state after the first one, a cycle, so the walk stops there and
    // order 2 closes on the next candle.
    {"LinkCycleStopsWhenTheBookRepeats", "gbp_chain.txt", "link_cycle.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 GBP/USD 1.5774 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5784 П/И/1",
      "02.01.2007 00:00:00 ИЗМЕНИТЬ STOP LOSS 10000 GBP/USD 1.5774 НА 10000 GBP/USD 1.5778",
      "02.01.2007 01:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5778",
      "02.01.2007 01:00:00 ИСПОЛНЕН TAKE PROFIT ЗАКРЫТИЕ -10000 GBP/USD 1.5784 Итог = 6п. (6$)",
      "02.01.2007 01:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5778",
      "02.01.2007 02:00:00 ИСПОЛНЕН TAKE PROFIT ЗАКРЫТИЕ -10000 GBP/USD 1.5784 Итог = 6п. (6$)", End},
     Lines{"1 Активный 02.01.2007 00:00:00 10000 GBP/USD 1.5778 П/И/2 S/L",
           "2 Исполнен 02.01.2007 00:00:00 -10000 GBP/USD 1.5784 П/И/1 T/P"}},
    {"GapFillsAtTheOrderRate", "gbp_gap.txt", "gap.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 GBP/USD 1.5776 ",
      "02.01.2007 01:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5776", End}},
    {"Addition", "gbp_deals.txt", "deals.pas", {"--param", "L1=10000", "--param", "L2=10000"},
     {Start, "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5774", "02.01.2007 01:00:00 ДОЛИВКА 10000 GBP/USD 1.5796",
      End}},
    {"Reversal", "gbp_deals.txt", "deals.pas", {"--param", "L1=10000", "--param", "L3=-30000"},
     {Start, "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5774", "02.01.2007 02:00:00 ПЕРЕВОРОТ -30000 GBP/USD 1.5800",
      End}},
    {"PartialClose", "gbp_deals.txt", "deals.pas", {"--param", "L1=30000", "--param", "L4=-10000"},
     {Start, "02.01.2007 00:00:00 ОТКРЫТИЕ 30000 GBP/USD 1.5774",
      "02.01.2007 03:00:00 ЧАСТИЧНОЕ ЗАКРЫТИЕ -10000 GBP/USD 1.5700", End}},
    {"LossThenWin", "gbp_loss_win.txt", "deals.pas",
     {"--param", "L1=10000", "--param", "L2=-10000", "--param", "L3=10000", "--param", "L4=-10000"},
     {Start, "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5774",
      "02.01.2007 01:00:00 ЗАКРЫТИЕ -10000 GBP/USD 1.5700 Итог = -74п. (-74$)",
      "02.01.2007 02:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5704",
      "02.01.2007 03:00:00 ЗАКРЫТИЕ -10000 GBP/USD 1.5754 Итог = 50п. (50$)", End}},

    {"YenDealInPointsOfOneHundredth", "usdjpy_deal.txt", "deals.pas", {"--param", "L1=10000", "--param", "L2=-10000"},
     // 46 points / 110.75 × 10000 / 100
     {Start, "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 USD/JPY 110.29",
      "02.01.2007 01:00:00 ЗАКРЫТИЕ -10000 USD/JPY 110.75 Итог = 46п. (41.53$)", End}},
    {"FrancDealConvertedAtTheClosingRate", "usdchf_deal.txt", "deals.pas",
     {"--param", "L1=-10000", "--param", "L2=10000"},
     {Start, "02.01.2007 00:00:00 ОТКРЫТИЕ -10000 USD/CHF 1.2500",
      "02.01.2007 01:00:00 ЗАКРЫТИЕ 10000 USD/CHF 1.2454 Итог = 46п. (36.94$)", End}},

    // Money rules and the script interface, printed by the script itself.
    {"MoneyRulesAndInterfaceFunctions", "gbp_flat.txt", "functions.pas", {},
     {Start, "SetSpread 1.5763 1.576 1.57604 110.29", "AddItems 1.578 1.5784 1.578", "ItemsBetween 21 -20 21",
      "Profit 50 50 40 45.45 -33", "USDIsBased True True False False",
      "TrimLot 9000 10000 90000 1230000 10000000 0 1000 5000 0 120000", "LotValid 10000 -20000 0",
      "SimpleRoundTo 1.23 1.2346 -1.23 3 -2", "Fibo 1.5382 1.55", "Get 1.576 0 16 0 False False", "Open 0 0 0 0",
      "GetPeriodCandle 0", End}},
    {"AccountTooSmallForTheRestOfTheLot", "gbp_stop_loss.txt", "idle.pas", {"--deposit", "2"},
     {Start, "02.01.2007 00:00:00 ОТКРЫТИЕ 20000 GBP/USD 1.5764",
      "Текущий счет слишком мал для работы минимальным лотом (10000) - включен холостой ход...",
      // The position was cancelled, so the second call is served again.
      "LotValid 0 20000 False", End},
     Lines{}},
    {"AccountLostSwitchesIdleModeOn", "gbp_loss_win.txt", "deals.pas",
     {"--deposit", "1", "--param", "L1=10000", "--param", "L2=-10000", "--param", "L3=10000"},
     {Start, "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5774",
      "02.01.2007 01:00:00 ЗАКРЫТИЕ -10000 GBP/USD 1.5700 Итог = -74п. (-74$)",
      "Текущий счет слишком мал для работы минимальным лотом (10000) - включен холостой ход...", End}},
    {"ExternalParameters", "gbp_flat.txt", "parameters.pas", {}, {Start, "1.5 0", "Работа скрипта прервана..."}},

    // Candle coding, indicators and larger-period candles.
    {"CandleCoding", "gbp_coding.txt", "coding.pas", {},
     {Start,
      "1: code 51 type 0 body 0 up 0 down 0 signal 0 top 0 col2 0 body2 0 level 0 p14 0 high3 1.5 low3 1.5 open3 1.5 "
      "vol3 10",
      "2: code 63 type 0 body 0 up 3 down 0 signal 3 top -3 col2 0 body2 0 level 1 p14 0 high3 1.51 low3 1.5 open3 1.5 "
      "vol3 20",
      "3: code 91 type 1 body 1 up 2 down 0 signal 2 top -1 col2 0 body2 1 level 1 p14 0 high3 1.51 low3 1.5 open3 1.5 "
      "vol3 30",
      "4: code 115 type 1 body 3 up 0 down 0 signal 3 top 3 col2 0 body2 3 level 1 p14 0 high3 1.51 low3 1.5 open3 1.5 "
      "vol3 30",
      "5: code 51 type 0 body 0 up 0 down 0 signal 0 top 0 col2 0 body2 3 level 2 p14 0 high3 1.51 low3 1.5 open3 1.5 "
      "vol3 30",
      End}},
    // Upper shadow / body / lower shadow class in the modes 0, 1, 2 and an unknown mode 3.
    {"CodingModes", "gbp_modes.txt", "coding_modes.pas", {}, {Start, "3/3/3 2/3/3 1/1/1 3/3/3 ", End}},
    {"IndicatorsAndTwentyCandleCoding", "gbp_20.txt", "indicators.pas", {},
     {Start, "Move 1.5095 1.5092 0 1.506", "PriceChannel 1.513 1.507 0", "Code 19 -255 -255", "Code 20 90 0", End}},
    {"DailyHistoryAsWeeks", "gbp_daily.txt", "dump.pas", {"--period", "неделя", "--settings", "no_loop_from_first.ini"},
     {"- Загрузка данных истории: " + Example("gbp_daily.txt") + "... ОК!", "- Компиляция скрипта ТС... ОК!", Start,
      "1 01.01.2007 00:00:00 1.96 1.965 1.958 1.962 100",
      "- Загрузка данных истории: " + Example("gbp_daily.txt") + "... ОК!",
      "- Преобразование периода истории день >> неделя... ОК!", "- Компиляция скрипта ТС... ОК!", Start,
      "1 05.01.2007 00:00:00 1.96 1.972 1.948 1.954 600", "2 12.01.2007 00:00:00 1.954 1.98 1.94 1.96 860",
      "3 16.01.2007 00:00:00 1.96 1.961 1.95 1.958 410", End}},
    // Saturday candles and a Sunday at the end of a month still land in exactly one larger
    // candle: the volumes (powers of two) add up to 4095 in every conversion.
    {"WeeksWithSaturdays", "gbp_daily_weekends.txt", "dump.pas", {"--period", "неделя"},
     {Start, "1 27.01.2007 00:00:00 1.96 1.97 1.958 1.969 3", "2 03.02.2007 00:00:00 1.969 1.972 1.94 1.945 124",
      "3 05.02.2007 00:00:00 1.945 1.98 1.942 1.975 384", "4 01.03.2007 00:00:00 1.975 1.98 1.947 1.975 3584", End}},
    {"MonthsWithASundayAtTheEnd", "gbp_daily_weekends.txt", "dump.pas", {"--period", "месяц"},
     {Start, "1 30.01.2007 00:00:00 1.96 1.972 1.948 1.954 31", "2 26.02.2007 00:00:00 1.954 1.98 1.94 1.975 2016",
      "3 01.03.2007 00:00:00 1.975 1.98 1.947 1.975 2048", End}},
    {"OneYear", "gbp_daily_weekends.txt", "dump.pas", {"--period", "год"},
     {Start, "1 01.03.2007 00:00:00 1.96 1.98 1.94 1.975 4095", End}},
    {"MinutesAsHours", "eur_minutes.txt", "dump.pas", {"--period", "1 час"},
     {Start, "1 02.01.2007 01:00:00 1.32 1.323 1.3195 1.3225 18", "2 02.01.2007 02:00:00 1.3225 1.3226 1.318 1.3198 27",
      End}},
    {"UnfinishedWeekIsInvalid", "gbp_daily.txt", "weekly_close.pas", {},
     {Start, "1 -255 0 -255 0", "2 -255 -255 -255 0", "3 -255 -255 -255 0", "4 -255 -255 -255 0",
      "5 -255 -255 -255 0", "6 -255 1.954 -255 0", "7 -255 -255 -255 0", "8 -255 -255 -255 0", "9 -255 -255 -255 0",
      "10 -255 -255 -255 0", "11 -255 -255 -255 0", "12 -255 1.96 -255 0", "13 1.958 1.958 1.958 0", End}},

    // History loading.
    {"AllLinesWithoutALimit", "gbp_10.txt", "dump.pas", {},
     {Start, "1 03.01.2007 00:00:00 1.501 1.5024 1.5 1.5015 1", "2 03.01.2007 01:00:00 1.502 1.5038 1.501 1.5025 2",
      "3 03.01.2007 02:00:00 1.503 1.504 1.502 1.5035 3", "4 03.01.2007 03:00:00 1.504 1.5054 1.503 1.5045 4",
      "5 03.01.2007 04:00:00 1.505 1.5068 1.504 1.5055 5", "6 03.01.2007 05:00:00 1.506 1.507 1.505 1.5065 6",
      "7 03.01.2007 06:00:00 1.507 1.5084 1.506 1.5075 7", "8 03.01.2007 07:00:00 1.508 1.5098 1.507 1.5085 8",
      "9 03.01.2007 08:00:00 1.509 1.51 1.508 1.5095 9", "10 03.01.2007 09:00:00 1.51 1.5114 1.509 1.5105 10", End}},
    {"LoadLimitKeepsTheLastLines", "gbp_10.txt", "dump_load3.pas", {},
     {Start, "1 03.01.2007 07:00:00 1.508 1.5098 1.507 1.5085 8", "2 03.01.2007 08:00:00 1.509 1.51 1.508 1.5095 9",
      "3 03.01.2007 09:00:00 1.51 1.5114 1.509 1.5105 10", End}},
    {"LoadLimitAboveTheLength", "gbp_10.txt", "dump_load20.pas", {},
     {Start, "1 03.01.2007 00:00:00 1.501 1.5024 1.5 1.5015 1", "2 03.01.2007 01:00:00 1.502 1.5038 1.501 1.5025 2",
      "3 03.01.2007 02:00:00 1.503 1.504 1.502 1.5035 3", "4 03.01.2007 03:00:00 1.504 1.5054 1.503 1.5045 4",
      "5 03.01.2007 04:00:00 1.505 1.5068 1.504 1.5055 5", "6 03.01.2007 05:00:00 1.506 1.507 1.505 1.5065 6",
      "7 03.01.2007 06:00:00 1.507 1.5084 1.506 1.5075 7", "8 03.01.2007 07:00:00 1.508 1.5098 1.507 1.5085 8",
      "9 03.01.2007 08:00:00 1.509 1.51 1.508 1.5095 9", "10 03.01.2007 09:00:00 1.51 1.5114 1.509 1.5105 10", End}},
    {"DateAndTimeFields", "gbp_date_time.txt", "dump.pas", {},
     {Start, "1 15.03.2007 14:30:00 1.575 1.5765 1.5745 1.576 10", "2 02.01.2007 01:00:00 1.576 1.5765 1.5755 1.576 10",
      End}},

    // Candle step and run loop.
    {"TerminateStopsBeforeTheMarketTrade", "gbp_stop_loss.txt", "terminate.pas", {},
     {Start, "candle 1 lot 0", "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 10000 GBP/USD 1.5774 ",
      "02.01.2007 01:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ 10000 GBP/USD 1.5774",
      // The order filled before the script ran is already the position.
      "candle 2 lot 10000", "candle 3 lot 10000", "Работа скрипта прервана..."}},
    {"EndOfTheProcessingRange", "gbp_stop_loss.txt", "range_end.pas", {"--last", "2"},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.5600 ", "candle 1 True",
      "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5764",
      "02.01.2007 01:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5610 ", "candle 2 True",
      "02.01.2007 01:00:00  ОТМЕНА 10000 GBP/USD 1.5764", "02.01.2007 01:00:00 СНЯТЬ ВСЕ ОРДЕРА",
      "Достигнута точка окончания обработки - включен холостой режим.", "candle 3 False", "candle 4 False", End},
     Lines{}},
    {"LastCandleZeroRunsToTheEnd", "gbp_stop_loss.txt", "range_end.pas", {"--last", "0"},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.5600 ", "candle 1 True",
      "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5764",
      "02.01.2007 01:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5610 ", "candle 2 True",
      "02.01.2007 02:00:00 ВЫСТАВИТЬ ОРДЕР 3: -10000 GBP/USD 1.5620 ", "candle 3 True",
      "02.01.2007 02:00:00 ДОЛИВКА 10000 GBP/USD 1.5700",
      "02.01.2007 03:00:00 ВЫСТАВИТЬ ОРДЕР 4: -10000 GBP/USD 1.5630 ", "candle 4 True", End}},
    {"FirstCandleInsideTheHistory", "gbp_stop_loss.txt", "dump.pas", {"--first", "3"},
     {"Переход к точке начала обработки.", "3 02.01.2007 02:00:00 1.577 1.5775 1.5695 1.57 10",
      "4 02.01.2007 03:00:00 1.57 1.5705 1.5695 1.57 10", End}},
    {"FirstCandleZeroIsOne", "gbp_stop_loss.txt", "dump.pas", {"--settings", "first_candle_zero.ini"},
     {Start, "1 02.01.2007 00:00:00 1.575 1.5765 1.5745 1.576 10", "2 02.01.2007 01:00:00 1.576 1.5775 1.5755 1.577 10",
      "3 02.01.2007 02:00:00 1.577 1.5775 1.5695 1.57 10", "4 02.01.2007 03:00:00 1.57 1.5705 1.5695 1.57 10", End}},
    {"FirstCandleBeyondTheHistoryIsTheLast", "gbp_stop_loss.txt", "dump.pas", {"--first", "99"},
     {"Переход к точке начала обработки.", "4 02.01.2007 03:00:00 1.57 1.5705 1.5695 1.57 10", End}},
    {"ZeroLotOrderStillTriggersItsLinks", "gbp_stop_loss.txt", "zero_lot_links.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: 0 GBP/USD 1.5774 ",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 2: -10000 GBP/USD 1.5700 П/И/1 В/О/3",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 3: -10000 GBP/USD 1.5900 П/И/1 В/О/2",
      // Without a label the description begins with a blank.
      "02.01.2007 00:00:00 STOP LOSS -10000 GBP/USD 1.5700| 0 GBP/USD 1.5774|2 0 0", "1 0 Активный Ожидание Ожидание",
      // Order 1 filled without a trade, yet it activated its followers.
      "2 0 Исполнен Активный Активный", "02.01.2007 02:00:00 ИСПОЛНЕН STOP LOSS ОТКРЫТИЕ -10000 GBP/USD 1.5700",
      "02.01.2007 02:00:00 ОТМЕНЕН TAKE PROFIT -10000 GBP/USD 1.5900", "3 -10000 Исполнен Исполнен Отменен",
      "4 -10000 Исполнен Исполнен Отменен", End}},

    {"StopTradeLabelAndLinkTokens", "gbp_stop_trade.txt", "stop_trade.pas", {},
     {Start, "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 5: -10000 GBP/USD 1.5600 В/О/12",
      "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 6: -10000 GBP/USD 1.5500 П/И/9",
      "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.5774",
      "02.01.2007 01:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.5780 В/О/5",
      "02.01.2007 01:00:00 ИЗМЕНИТЬ STOP LOSS -10000 GBP/USD 1.5500 НА -10000 GBP/USD 1.5450",
      "02.01.2007 02:00:00 ИСПОЛНЕН STOP TRADE ЗАКРЫТИЕ -10000 GBP/USD 1.5780 Итог = 6п. (6$)", End},
     // В/О/12 does not name order 1; a changed order keeps its state.
     Lines{"5 Активный 02.01.2007 00:00:00 -10000 GBP/USD 1.5600 В/О/12 S/L",
           "6 Ожидание 02.01.2007 01:00:00 -10000 GBP/USD 1.5450  S/L",
           "1 Исполнен 02.01.2007 01:00:00 -10000 GBP/USD 1.5780 В/О/5 S/T"}},
    {"LargestLotOfASmallAccount", "gbp_flat.txt", "lot_limit.pas", {"--deposit", "500"},
     {Start, "5000000 -5000000", "Работа скрипта прервана..."}},
    {"LargestLotOfALargeAccount", "gbp_flat.txt", "lot_limit.pas", {"--deposit", "300000"},
     {Start, "10000000 -10000000", "Работа скрипта прервана..."}},
    {"InterfaceVariables", "gbp_daily.txt", "variables.pas", {"--first", "2", "--lot", "Дх5", "--deposit", "1500"},
     // The load's own step on candle 2 already set the colour of layer 2.
     {"Переход к точке начала обработки.", "1500 Дх5 GBP/USD день 2 2 13 3 -1 0 False 3 7",
      "1500 Дх5 GBP/USD день 3 2 13 3 -1 0 False 3 7", "Работа скрипта прервана..."}},
    {"SignalSideIsRoundedUp", "gbp_coding.txt", "signal_side.pas", {}, {Start, "-3 -3 3", End}},

    // Coding thresholds and signal map from the trading-system file.
    // Without a settings file the CLI starts from the built-in trading-system keys
    // (Code_Average 90, the built-in signal map), which a file without a block keeps.
    {"ThresholdsWithoutAProfileBlock", "gbp_thresholds.txt", "thresholds_no_block.pas", {}, {Start, "2", "0", End}},
    {"AverageThresholdMissingFromTheBlockIsNinety", "gbp_thresholds.txt", "thresholds_default_block.pas", {},
     {Start, "2 2 -2", "0 0 0", End}},
    {"ShortSignalMapChangesTheFirstRows", "gbp_thresholds.txt", "thresholds_custom.pas", {},
     {Start, "3 3 -3", "0 5 6", End}},

    {"EmptyScriptEndsAtTheFirstCandle", "gbp_flat.txt", "empty.pas", {}, {Start, "Работа скрипта прервана..."}},
    {"NoTradingSystemEndsAtTheFirstCandle", "gbp_flat.txt", "", {}, {Start, "Работа скрипта прервана..."}},
};

// The lambda names each test after its row, so a single case can be picked with a filter by name.
// With the default naming the tests would be numbered, and inserting a row would shift the numbers
// of those after it.
INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleLog, ::testing::ValuesIn(LogCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Positions and trade segments after the deals.

struct PositionCase {
  // Serves as the test's name suffix, under the same naming limits as in LogCase.
  const char* Name;
  // Values for the script's parameters in the form "L1=10000". The test puts --param in front of
  // each one.
  std::vector<std::string> Params;
  // Signed position left at the end of the run: positive is long, negative is short.
  int OpenLot;
  // Rate of the remaining position after all deals are netted; it need not be a rate at which any
  // deal was made.
  double OpenRate;
  // One entry per stretch of unchanged position, oldest first. A stretch that is still open at the
  // end has zeros for its exit candle and exit rate.
  std::vector<std::array<double, 6>> Trades;  // entry candle, entry rate, exit candle, exit rate, points, dollars
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.Name; }

// Binds the PositionCase table to its test. All rows use one history and one script, so the lots
// alone make the difference between them.
class WorkedExamplePosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(WorkedExamplePosition, KeepsTheDocumentedPositionAndSegments) {
  const PositionCase& c = GetParam();
  std::vector<std::string> extra;
  // Each value needs its own --param in front, so two parameters become four arguments.
  for (const auto& p : c.Params) {
    extra.push_back("--param");
    extra.push_back(p);
  }
  const json j = RunJson("gbp_deals.txt", "deals.pas", extra);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["position"]["OpenLot"], c.OpenLot);
  EXPECT_NEAR(j["position"]["OpenRate"].get<double>(), c.OpenRate, 1e-9);
  // A fatal check, because the loops below index the JSON array by the expected count.
  ASSERT_EQ(j["trades"].size(), c.Trades.size());
  // The order has to match the six columns of PositionCase::Trades, since the same index f is used
  // for both.
  const char* const fields[] = {"EntryCandle", "EntryRate", "ExitCandle", "ExitRate", "Points", "Dollars"};
  for (size_t t = 0; t < c.Trades.size(); ++t)
    for (size_t f = 0; f < 6; ++f)
      EXPECT_NEAR(j["trades"][t][fields[f]].get<double>(), c.Trades[t][f], 1e-9) << "trade " << t + 1 << " " << fields[f];
}

// The open rate is the net cost divided by the net lot. Reversal: (10000 × 1.5774 - 30000 ×
// 1.5800) / -20000 = 1.5813. PartialClose: (30000 × 1.5774 - 10000 × 1.5700) / 20000 = 1.5811, so
// closing a part at a loss moves the open rate of the rest up instead of booking a result. Points
// and dollars are therefore 0 in every segment here, and each change of the position ends one
// segment and starts the next on the same candle.
const PositionCase PositionCases[] = {
    // (10000 × 1.5774 + 10000 × 1.5804) / 20000
    {"Addition", {"L1=10000", "L2=10000"}, 20000, 1.5789, {{1, 1.5770, 2, 1.5796, 0, 0}, {2, 1.5785, 0, 0, 0, 0}}},
    {"Reversal", {"L1=10000", "L3=-30000"}, -20000, 1.5813, {{1, 1.5770, 3, 1.5800, 0, 0}, {3, 1.5813, 0, 0, 0, 0}}},
    {"PartialClose", {"L1=30000", "L4=-10000"}, 20000, 1.5811, {{1, 1.5770, 4, 1.5700, 0, 0}, {4, 1.5811, 0, 0, 0, 0}}},
    {"Opening", {"L1=10000"}, 10000, 1.5774, {{1, 1.5770, 0, 0, 0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExamplePosition, ::testing::ValuesIn(PositionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Statistics.

TEST(WorkedExampleStatistics, OneLosingClose) {
  // The history and script of the stop-loss chain above: one long position of 10000, opened at
  // 1.5774 and stopped out at 1.5700.
  const json j = RunJson("gbp_stop_loss.txt", "stop_loss.pas");
  ASSERT_FALSE(j.is_discarded());
  const json& s = j["statistics"];
  EXPECT_EQ(s["Trades"], 1);
  EXPECT_EQ(s["Lost"], 1);
  // Winning trades minus losing trades, here 0 - 1.
  EXPECT_EQ(s["Excess"], -1);
  EXPECT_EQ(s["NetPoints"], -74);
  // Losses are reported as positive amounts in the average, maximum, gross and drawdown figures;
  // only the net figures carry a sign.
  EXPECT_EQ(s["AvgLossPoints"], 74);
  EXPECT_EQ(s["MaxLossPoints"], 74);
  EXPECT_EQ(s["MaxLossStreak"], 1);
  EXPECT_EQ(s["ExpectationPoints"], 0);
  EXPECT_DOUBLE_EQ(s["GrossLoss"].get<double>(), 74);
  // Percentages are taken from the starting deposit of 1000: 74 / 1000 = 7.4%.
  EXPECT_DOUBLE_EQ(s["GrossLossPct"].get<double>(), 7.4);
  EXPECT_NEAR(s["NetProfit"].get<double>(), -74, 1e-9);
  EXPECT_NEAR(s["NetProfitPct"].get<double>(), -7.4, 1e-9);
  // Gross profit is 0, so the quotient with the gross loss of 74 is 0 too.
  EXPECT_EQ(s["ProfitFactor"], 0);
  EXPECT_EQ(s["AdjustedProfitFactor"], 0);
  EXPECT_EQ(s["DrawdownPoints"], 74);
  EXPECT_DOUBLE_EQ(s["Drawdown"].get<double>(), 74);
  EXPECT_NEAR(s["DrawdownPct"].get<double>(), 7.4, 1e-9);
  // A run that ends in a loss gives 0 here, not the negative quotient -74 / 74.
  EXPECT_EQ(s["RecoveryFactor"], 0);
  // The starting 1000 less the loss of 74.
  EXPECT_DOUBLE_EQ(s["Account"].get<double>(), 926);
  EXPECT_EQ(j["position"]["OpenLot"], 0);
  ASSERT_EQ(j["trades"].size(), 1u);
  // The segment begins at 1.5770, four points below the deal's own rate of 1.5774. Its two rates
  // are thus 70 points apart, while Points below still has the full -74 of the deals, so one
  // cannot be worked out from the other.
  EXPECT_NEAR(j["trades"][0]["EntryRate"].get<double>(), 1.5770, 1e-9);
  EXPECT_NEAR(j["trades"][0]["ExitRate"].get<double>(), 1.5700, 1e-9);
  EXPECT_EQ(j["trades"][0]["Points"], -74);
  EXPECT_EQ(j["trades"][0]["Dollars"], -74);
}

// Checks one run in its three forms: the status bar, the record of the statistics log and the JSON
// figures. The trades are -74 and +50 points.
TEST(WorkedExampleStatistics, StatusBarAndRecordAfterALossAndAWin) {
  const CliResult r = RunExample("gbp_loss_win.txt", "deals.pas",
                                 {"--param", "L1=10000", "--param", "L2=-10000", "--param", "L3=10000", "--param",
                                  "L4=-10000"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The eight cells have the order of the record's last eight fields: trades, excess, points,
  // dollars, percent, drawdown and the two factors. Here they carry their units, in the record
  // they do not.
  EXPECT_EQ(LabelledBlock(r.Out, "[Строка состояния]"), (Lines{"2", "0", "-24п.", "-24$", "-2.4%", "74$", "0", "0"}));
  // Fifteen fields, the same as the columns of ClipboardHeader further down. The first is the
  // note, which stays empty outside an optimisation.
  EXPECT_EQ(LabelledBlock(r.Out, "[Запись журнала статистики]"),
            (Lines{"", "GBP/USD", "1 час", "02.01.2007", "02.01.2007", "1000", "10000", "2", "0", "-24", "-24", "-2.4",
                   "74", "0", "0"}));

  // A second run with the same options, because --json replaces the labelled text blocks read
  // above.
  const json j = RunJson("gbp_loss_win.txt", "deals.pas",
                         {"--param", "L1=10000", "--param", "L2=-10000", "--param", "L3=10000", "--param", "L4=-10000"});
  ASSERT_FALSE(j.is_discarded());
  const json& s = j["statistics"];
  EXPECT_EQ(s["Trades"], 2);
  EXPECT_EQ(s["Won"], 1);
  // One win and one loss cancel out.
  EXPECT_EQ(s["Excess"], 0);
  EXPECT_EQ(s["NetPoints"], -24);
  EXPECT_EQ(s["AvgWinPoints"], 50);
  EXPECT_DOUBLE_EQ(s["GrossProfit"].get<double>(), 50);
  EXPECT_DOUBLE_EQ(s["MaxWin"].get<double>(), 50);
  EXPECT_NEAR(s["NetProfit"].get<double>(), -24, 1e-9);
  EXPECT_NEAR(s["NetProfitPct"].get<double>(), -2.4, 1e-9);
  // 50 / 74 = 0.6757, reported with two decimals.
  EXPECT_DOUBLE_EQ(s["ProfitFactor"].get<double>(), 0.68);
  EXPECT_EQ(s["AdjustedProfitFactor"], 0);
  // The account falls from 1000 to 926 and then recovers to 976, so the deepest fall stays at the
  // first loss and the later win does not reduce it.
  EXPECT_EQ(s["DrawdownPoints"], 74);
  EXPECT_DOUBLE_EQ(s["Drawdown"].get<double>(), 74);
}

// The same loss as in OneLosingClose, seen through the status bar. The excess is negative here,
// and the sign is part of the cell's text.
TEST(WorkedExampleStatistics, StatusBarAfterOneLoss) {
  const CliResult r = RunExample("gbp_stop_loss.txt", "stop_loss.pas", {});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(LabelledBlock(r.Out, "[Строка состояния]"), (Lines{"1", "-1", "-74п.", "-74$", "-7.4%", "74$", "0", "0"}));
}

// Three wins totalling 55 points: 55 / 3 = 18.33 is reported as 19, where ordinary rounding would
// give 18. The rounded average then goes into the expectation, so 3 / 100 × 3 × 19 = 1.71 becomes
// 2.
TEST(WorkedExampleStatistics, AverageWinIsRoundedUp) {
  const json j = RunJson("gbp_three_wins.txt", "deals.pas",
                         {"--param", "L1=10000", "--param", "L2=-10000", "--param", "L3=10000", "--param", "L4=-10000",
                          "--param", "L5=10000", "--param", "L6=-10000"});
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["statistics"]["Won"], 3);
  EXPECT_EQ(j["statistics"]["GrossProfitPoints"], 55);
  EXPECT_EQ(j["statistics"]["AvgWinPoints"], 19);
  EXPECT_EQ(j["statistics"]["MaxWinStreak"], 3);
  EXPECT_EQ(j["statistics"]["ExpectationPoints"], 2);  // Round(3 / 100 × 3 × 19)
}

// A loss of 74 points followed by a win of 100. The net result is positive, so the recovery factor
// is no longer held at 0 as it is after a net loss.
TEST(WorkedExampleStatistics, FactorsAfterTheAccountRecovers) {
  const json j = RunJson("gbp_loss_big_win.txt", "deals.pas",
                         {"--param", "L1=10000", "--param", "L2=-10000", "--param", "L3=10000", "--param", "L4=-10000"});
  ASSERT_FALSE(j.is_discarded());
  const json& s = j["statistics"];
  EXPECT_EQ(s["NetPoints"], 26);
  EXPECT_EQ(s["ExpectationPoints"], 1);  // Round(2 / 100 × 100 − 2 / 100 × 74)
  // The highest running total: -74 after the first trade, then 26 after the second.
  EXPECT_EQ(s["PeakPoints"], 26);
  // The starting 1000 plus the net 26.
  EXPECT_DOUBLE_EQ(s["AccountPeak"].get<double>(), 1026);
  // 100 / 74 = 1.3514, reported with two decimals.
  EXPECT_DOUBLE_EQ(s["ProfitFactor"].get<double>(), 1.35);
  EXPECT_EQ(s["AdjustedProfitFactor"], 0);
  // The tolerance of 1e-9 means the value itself has to be rounded to two decimals; the raw
  // quotient 0.35135 would fail.
  EXPECT_NEAR(s["RecoveryFactor"].get<double>(), 0.35, 1e-9);  // 26 / 74
  EXPECT_NEAR(s["NetProfitPct"].get<double>(), 2.6, 1e-9);
}

// The lots go 30000, 40000, 30000, so the position never returns to zero. No trade is counted and
// the account keeps its 1000, even though part of the position was sold.
TEST(WorkedExampleStatistics, AdditionsAndPartialClosesAreNoTrades) {
  const json j = RunJson("gbp_deals.txt", "deals.pas", {"--param", "L1=30000", "--param", "L3=10000", "--param", "L4=-10000"});
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["statistics"]["Trades"], 0);
  EXPECT_DOUBLE_EQ(j["statistics"]["Account"].get<double>(), 1000);
}

// ---------------------------------------------------------------------------
// Failures of the trading system and of the history.

TEST(WorkedExampleErrors, CompileErrorBox) {
  // Status 4 stands for a script that does not compile. Elsewhere in these tests 1 is a history
  // that cannot be read, 2 a refused option, 3 an unrecognised pair or period, and 5 a run-time
  // error.
  const CliResult r = RunExample("gbp_flat.txt", "broken.pas", {});
  EXPECT_EQ(r.Status, 4);
  // Only the fixed parts of the message are compared: its opening and the dash between the
  // position and the reason.
  EXPECT_TRUE(r.Err.starts_with("Ошибка компиляции в ")) << r.Err;
  EXPECT_NE(r.Err.find(" - "), std::string::npos) << r.Err;
}

// The script writes its candle number before the division fails on candle 10. That line has to be
// in the log, nothing may follow it, and the line for the end of the history has to be missing.
TEST(WorkedExampleErrors, RunTimeErrorStopsTheLoopAfterItsCandle) {
  // The last argument is the expected status; the JSON has to be complete even though the run
  // failed.
  const json j = RunJson("gbp_20.txt", "division.pas", {}, 5);
  ASSERT_FALSE(j.is_discarded());
  Lines expected{Start};
  // Ten lines only, although the history has 20 candles.
  for (int n = 1; n <= 10; ++n) expected.push_back("candle " + std::to_string(n));
  EXPECT_EQ(j["log"].get<Lines>(), expected);
  EXPECT_EQ(j["Num"], 10);
  // A second run without --json, because RunJson gives back only the parsed output and the error
  // text is needed here.
  const CliResult r = RunExample("gbp_20.txt", "division.pas", {});
  EXPECT_EQ(r.Status, 5);
  // The box's question is left out: nobody is there to answer it.
  EXPECT_EQ(r.Err, "Ошибка при выполнении скрипта ТС: Деление на ноль (свеча 10, 03.01.2007 09:00:00; "
                   "строка:столбец 7:41)\n");
}

// The order and the market lot were set before the error. Both still take effect on that candle:
// the log shows the order placed and the position opened, and the position is still there when the
// run stops.
TEST(WorkedExampleErrors, RunTimeErrorKeepsWhatTheScriptDecidedBefore) {
  const json j = RunJson("gbp_daily.txt", "failing_decision.pas", {"--first", "2"}, 5);
  ASSERT_FALSE(j.is_discarded());
  // The log ends with the deal. There is no line for an end of the history, since the loop does
  // not go on to the next candle.
  EXPECT_EQ(j["log"].get<Lines>(), (Lines{"Переход к точке начала обработки.",
                                          "02.01.2007 00:00:00 ВЫСТАВИТЬ ОРДЕР 1: -10000 GBP/USD 1.9700 ",
                                          "02.01.2007 00:00:00 ОТКРЫТИЕ 10000 GBP/USD 1.9694"}));
  EXPECT_EQ(j["position"]["OpenLot"], 10000);
  EXPECT_EQ(j["Num"], 2);
}

// The start date in the record moves with --first: the daily history begins on 01.01.2007, so
// candle 3 is 03.01.2007. The end date stays that of the last candle.
TEST(WorkedExampleStatistics, RecordSpansTheProcessingRange) {
  const json j = RunJson("gbp_daily.txt", "dump.pas", {"--first", "3"});
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["record"][2], "день");
  EXPECT_EQ(j["record"][3], "03.01.2007");
  EXPECT_EQ(j["record"][4], "16.01.2007");
}

// The candle number ends at 20 while the script's own output holds just "1". That pair of facts
// shows that the candles in between were skipped, not processed without output. The log also has
// the two loading lines here, which the other cases in the table mostly do not show.
TEST(WorkedExampleErrors, ThreeLineScriptJumpsToTheLastCandle) {
  const json j = RunJson("gbp_20.txt", "three_lines.pas");
  ASSERT_FALSE(j.is_discarded());
  // Only the positioning of the load processed a candle.
  EXPECT_EQ(j["log"].get<Lines>(),
            (Lines{"- Загрузка данных истории: " + Example("gbp_20.txt") + "... ОК!", "- Компиляция скрипта ТС... ОК!",
                   Start, "1"}));
  // The last candle of this 20-candle history, reached without the script running on it.
  EXPECT_EQ(j["Num"], 20);
}

// One history file and what should be read from it about the pair and the period. No trading
// system is involved.
struct RecognitionCase {
  const char* Name;
  const char* History;
  // Expected exit status. When it is not 0, the pair and the period below are not compared and are
  // left empty in the table.
  int Status;
  const char* Currency;
  const char* Period;
};

void PrintTo(const RecognitionCase& c, std::ostream* os) { *os << c.Name; }

// Binds the recognition table to its test; calls the CLI directly, without RunExample, as there is
// no script or option to add.
class WorkedExampleRecognition : public ::testing::TestWithParam<RecognitionCase> {};

TEST_P(WorkedExampleRecognition, RecognisesPairAndPeriod) {
  const RecognitionCase& c = GetParam();
  const CliResult r = RunCli({"run", Example(c.History), "--json"});
  ASSERT_EQ(r.Status, c.Status) << r.Err;
  // A refused history gives only the message on the error stream, so the test ends before it tries
  // to parse any JSON.
  if (c.Status != 0) {
    EXPECT_EQ(r.Err, "Сведения по валюте / периоду не распознаны...\n");
    return;
  }
  const json j = json::parse(r.Out, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["Currency"], c.Currency);
  EXPECT_EQ(j["Period"], c.Period);
}

// The rows cover the edges of recognition: a ticker with two known codes resolves to USD/JPY and
// not EUR/USD, and a period code is accepted in lower case, while a period written by name is
// refused with the same status as an unknown ticker.
const RecognitionCase RecognitionCases[] = {
    {"TickerWithGbp", "gbp_flat.txt", 0, "GBP/USD", "1 час"},
    {"EurAndJpyGiveTheLaterPair", "eurjpy.txt", 0, "USD/JPY", "1 час"},
    {"NoKnownCode", "unknown_ticker.txt", 3, "", ""},
    {"PeriodGivenByName", "period_name.txt", 3, "", ""},
    {"PeriodCodeInLowerCase", "period_lower_case.txt", 0, "GBP/USD", "день"},
};

// As with the other tables, each test takes its name from the row.
INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleRecognition, ::testing::ValuesIn(RecognitionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A field that is no number stops the load; the volume runs to the end of the
// line, so a decimal comma in a price ends up in the volume.
TEST(WorkedExampleHistory, UnreadableFieldStopsTheLoad) {
  for (const char* history : {"short_line.txt", "bad_price.txt"}) {
    const CliResult r = RunCli({"run", Example(history)});
    EXPECT_EQ(r.Status, 1) << history;
    EXPECT_TRUE(r.Err.starts_with("Строка 3: ")) << r.Err;
  }
}

TEST(WorkedExampleHistory, PeriodBoxOfFourMinutes) {
  // The source candles last 4 minutes, so 5 minutes cannot be built from whole candles. The list
  // offers the source period itself and longer ones that are multiples of it, such as 12 = 3 × 4
  // and 20 = 5 × 4.
  const CliResult r = RunCli({"run", Example("eur_4min.txt"), "--period", "5 мин"});
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("(возможны: 4 мин, 12 мин, 20 мин, 1 час, 2 часа, 3 часа, 4 часа, 6 часов, 8 часов, 12 часов, "
                       "день, неделя, месяц, год)"),
            std::string::npos)
      << r.Err;
}

// Writes 150000 one-minute candles and checks that the load keeps the newest 100000. The volume
// field carries the line number, which lets the script report exactly which lines survived.
TEST(WorkedExampleHistory, LongHistoryKeepsTheLastHundredThousandCandles) {
  const auto path = std::filesystem::temp_directory_path() / ("volmerix_examples_" + std::to_string(::getpid()) + ".txt");
  {
    // The inner block closes the stream, so everything is on disk before the CLI opens the file.
    std::ofstream out(path, std::ios::binary);
    out << "<TICKER>,<PER>,<DTYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOLUME>\r\n";
    // One-minute candles of 28-day months from 01.01.2000 00:00; the volume counts the lines.
    for (int i = 0; i < 150000; ++i) {
      // 1440 minutes make a day. Months of 28 days keep each date valid without a calendar: the
      // last line has i = 149999, so dayIndex = 104 and minute = 239, which is written as 20000421
      // and 035900.
      const int dayIndex = i / 1440;
      const int minute = i % 1440;
      // The longest line is 61 characters with its CR LF. snprintf would cut a longer one short,
      // so more fields would need a larger buffer.
      char line[96];
      std::snprintf(line, sizeof line, "EURUSD,1,%04d%02d%02d,%02d%02d00,1.2000,1.2010,1.1990,1.2005,%d\r\n",
                    2000 + dayIndex / (28 * 12), 1 + dayIndex / 28 % 12, 1 + dayIndex % 28, minute / 60, minute % 60,
                    i + 1);
      out << line;
    }
  }
  // Starts at candle 100000, the last one kept, so the script has to run on a single candle only.
  const CliResult r = RunCli({"run", path.string(), "--system", Example("first_and_last.pas"), "--first", "100000", "--json"});
  // Removed before the first ASSERT, so a failing check does not leave the large file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(r.Status, 0) << r.Err;
  const json j = json::parse(r.Out, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["CandleCount"], 100000);
  EXPECT_EQ(j["log"].get<Lines>(), (Lines{"Переход к точке начала обработки.", "50001 150000", "Работа скрипта прервана..."}));
}

// ---------------------------------------------------------------------------
// Optimisation loop and the statistics log on the clipboard.

const char* const ClipboardTitle = "Результаты тестирования ТС в системе Volmerix";
// Fifteen columns, each followed by a tab, including the last. The records below end in a tab for
// the same reason, and the empty record is exactly fifteen tabs.
const char* const ClipboardHeader =
    "ПРИМЕЧАНИЕ\tВАЛЮТА\tМАСШТАБ\tПЕРИОД С\tПЕРИОД ПО\tДЕПОЗИТ\tКОЛ-ВО\tСДЕЛОК\tПЕРЕВЕС\tПРИБЫЛЬ, п.\tПРИБЫЛЬ, "
    "$\tПРИБЫЛЬ, %\tМИДД, $\tДПФ\tФВ\t";

// A trading system with parameters marked for optimisation, and the notes its records should
// carry.
struct OptimiseCase {
  const char* Name;
  const char* System;
  // Expected first column of each record, in output order. The number of notes is also the
  // expected number of records.
  Lines Notes;
};

void PrintTo(const OptimiseCase& c, std::ostream* os) { *os << c.Name; }

// Binds the optimisation table to its test. The plain TEST further down must not reuse this suite
// name with a different fixture kind, which GoogleTest rejects at run time; it relies on its own
// registration.
class WorkedExampleOptimisation : public ::testing::TestWithParam<OptimiseCase> {};

TEST_P(WorkedExampleOptimisation, WritesOneRecordPerCombination) {
  const OptimiseCase& c = GetParam();
  const CliResult r = RunCli({"optimize", Example("gbp_flat.txt"), "--system", Example(c.System), "--jobs", "1"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Has to be checked on the raw output, because SplitLines removes a CR before each LF and would
  // hide it.
  EXPECT_EQ(r.Out.find('\r'), std::string::npos);
  const Lines lines = SplitLines(r.Out);
  // Title, blank line and header come before the records. The check is fatal since the loop
  // indexes lines by the expected count.
  ASSERT_EQ(lines.size(), 3 + c.Notes.size());
  EXPECT_EQ(lines[0], ClipboardTitle);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], ClipboardHeader);
  // The parameters do not influence the trading in these fixtures, so all records share the same
  // figures: one trade that loses 4 points, which is 4$ or 0.4% of the deposit of 1000. Only the
  // note differs.
  for (size_t i = 0; i < c.Notes.size(); ++i)
    EXPECT_EQ(lines[3 + i], c.Notes[i] + "\tGBP/USD\t1 час\t02.01.2007\t02.01.2007\t1000\t10000\t1\t-1\t-4\t-4\t-0.4\t4\t0\t0\t");
}

// The first parameter changes fastest: Opt2 runs through its values before Opt3 takes its next
// step. A step that does not land on the maximum stops below it. In the case without trades, three
// combinations yield just one record, whose note joins all three.
const OptimiseCase OptimiseCases[] = {
    {"TwoParameters", "optimised.pas", {"Opt2=1; Opt3=10", "Opt2=2; Opt3=10", "Opt2=1; Opt3=20", "Opt2=2; Opt3=20"}},
    {"StepNotHittingTheMaximum", "optimised_frac.pas", {"Opt2=1", "Opt2=1.3", "Opt2=1.6", "Opt2=1.9"}},
    {"StepZeroBecomesOne", "optimised_step0.pas", {"Opt2=1", "Opt2=2", "Opt2=3"}},
    {"StartBelowTheMinimum", "optimised_below.pas", {"Opt2=1", "Opt2=2"}},
    {"CombinationWithoutATradeJoinsTheLastNote", "optimised_no_trade.pas", {"Opt2=1; Opt2=2; Opt2=3"}},
    {"StartAboveTheMaximumCarries", "optimised_above.pas",
     {"Opt2=1; Opt3=20", "Opt2=2; Opt3=20", "Opt2=1; Opt3=30", "Opt2=2; Opt3=30"}},
};

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleOptimisation, ::testing::ValuesIn(OptimiseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(WorkedExampleOptimisation, NothingMarkedGivesTheFreshLog) {
  const CliResult r = RunCli({"optimize", Example("gbp_flat.txt"), "--system", Example("optimised_none.pas")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Even with nothing to optimise the command succeeds and prints the title, the header and one
  // record whose fifteen fields are all empty.
  EXPECT_EQ(r.Out, std::string(ClipboardTitle) + "\n\n" + ClipboardHeader + "\n" + std::string(15, '\t') + "\n");
}

// ---------------------------------------------------------------------------
// Trade export.

TEST(WorkedExampleExport, PositionAndGainOfEverySegment) {
  // The settings file takes the spread out, so the gains can be worked out from the candle rates
  // alone.
  const Lines lines = ExportLines("gbp_export.txt", "export.pas", {"--settings", "zero_spread.ini"});
  // Seven lines of heading and seven segments. Being fatal, it also guards the fixed indexes and
  // the iterator offset below.
  ASSERT_EQ(lines.size(), 14u);
  // Only the beginning and the end of this line are compared; the text between them is left open.
  EXPECT_TRUE(lines[0].starts_with("; The file is created ")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" with the Volmerix Export to .CSV function")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("; "));
  EXPECT_EQ(lines[2], ";%A=QOR");
  EXPECT_EQ(lines[3], ";%S=Trend 1_2; fast");
  EXPECT_EQ(lines[4], ";%T=GBP/USD_D");
  // The expected bytes are written as escapes because this source file is UTF-8 and a plain
  // literal would not match the exported code page.
  EXPECT_EQ(lines[5], ";%P=\xE4\xE5\xED\xFC");  // "день" in code page 1251
  EXPECT_EQ(lines[6], "<Strategy>,<Ticker>,<Position>,<EnterDate>,<ExitDate>,<Gain>");
  const Lines segments(lines.begin() + 7, lines.end());
  // Gain is the result relative to the entry rate: the long makes 0.0150 / 1.5000 = 0.01, the
  // short 0.0150 / 1.5150 = 0.0099. Position is 1 or -1 whatever the lot. The last two rows meet
  // on 20070116, where an addition ended one segment and began the next.
  EXPECT_EQ(segments, (Lines{
                          "Trend 1_2; fast,GBP/USD_D,1,20070101,20070102,0.01",       // long 1.5000 -> 1.5150
                          "Trend 1_2; fast,GBP/USD_D,-1,20070103,20070104,0.0099",    // short 1.5150 -> 1.5000
                          "Trend 1_2; fast,GBP/USD_D,1,20070105,20070108,-0.0002",    // -0.00023
                          "Trend 1_2; fast,GBP/USD_D,1,20070109,20070110,-0.0003",    // -0.00027
                          "Trend 1_2; fast,GBP/USD_D,1,20070111,20070112,0",          // -0.00012
                          "Trend 1_2; fast,GBP/USD_D,1,20070115,20070116,0.0067",     // ended by an addition
                          "Trend 1_2; fast,GBP/USD_D,1,20070116,20070117,0.01",
                      }));
}

// ---------------------------------------------------------------------------
// The trading system's title, the deposit and the profile block.

struct TitleCase {
  const char* Name;
  const char* System;
  // Expected text after ";%S=" in the export. It may be empty.
  const char* Strategy;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.Name; }

// Binds the title table to its test.
class WorkedExampleTitle : public ::testing::TestWithParam<TitleCase> {};

// The title reaches the outside world as the strategy of the trade export.
TEST_P(WorkedExampleTitle, FirstLineWithoutItsFirstThreeCharacters) {
  const TitleCase& c = GetParam();
  const Lines lines = ExportLines("gbp_flat.txt", c.System);
  // Guards the access to the fourth line, as ExportLines returns an empty list when no file was
  // written.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], std::string(";%S=") + c.Strategy);
}

// Three characters are dropped whatever they are: the comment mark "// " disappears, but a script
// that opens with "begin" is titled "in", and a line of two characters leaves nothing. What
// remains is cut to twenty characters, counting the blank at the end of "A very long trading ".
const TitleCase TitleCases[] = {
    {"TwoCharacters", "title_two_chars.pas", ""},
    {"FiveLetters", "title_begin.pas", "in"},
    {"LongTitleCutToTwentyCharacters", "title_long.pas", "A very long trading "},
    {"SeparatorsReplaced", "export.pas", "Trend 1_2; fast"},
};

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleTitle, ::testing::ValuesIn(TitleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The window replaces such texts; on the command line nobody sees that, so
// they are refused.
TEST(WorkedExampleDeposit, UnreadableDepositTextsAreRefused) {
  // Covers empty text, zero, a fraction below one, letters and a negative amount. The message has
  // to name the option, so the user can see which argument was refused.
  for (const char* typed : {"", "0", "0.5", "abc", "-1000"}) {
    const CliResult r = RunExample("gbp_flat.txt", "", {"--deposit", typed});
    EXPECT_EQ(r.Status, 2) << "deposit '" << typed << "'";
    EXPECT_NE(r.Err.find("--deposit"), std::string::npos) << r.Err;
  }
  // The counterpart to the refusals: a small whole number is accepted and is taken over unchanged
  // into the record, where field 5 is the deposit.
  const json j = RunJson("gbp_flat.txt", "", {"--deposit", "5"});
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["record"][5], "5");
}

// Unlike an empty deposit, an empty lot is not refused. Field 6 of the record shows the minimal
// lot of 10000 that is used in its place.
TEST(WorkedExampleDeposit, EmptyLotTextTakesTheMinimalLot) {
  const json j = RunJson("gbp_flat.txt", "", {"--lot", ""});
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["record"][6], "10000");
}

TEST(WorkedExampleTradingSystemFile, BlankBeforeTheBlockHeaderDoesNotCut) {
  // The line " [Config]" stays in the script, where it does not compile.
  const CliResult r = RunExample("gbp_flat.txt", "config_after_blank.js", {});
  EXPECT_EQ(r.Status, 4);
  EXPECT_TRUE(r.Err.starts_with("Ошибка компиляции в 3:")) << r.Err;
}

// The period code of the trade export's ticker is the period table's code.
TEST(WorkedExampleExport, TickerCarriesThePeriodCode) {
  // Each row gives a history, its ticker line and its period line. The ticker carries a code,
  // minutes for the intraday periods (6 hours = 360) and D for the day, while the period line
  // carries the name.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"gbp_6hours.txt", ";%T=GBP/USD_360", ";%P=6 \xF7\xE0\xF1\xEE\xE2"},  // "6 часов" in code page 1251
      {"gbp_6min.txt", ";%T=GBP/USD_6", ";%P=6 \xEC\xE8\xED"},               // "6 мин"
      {"gbp_daily.txt", ";%T=GBP/USD_D", ";%P=\xE4\xE5\xED\xFC"},           // "день"
  };
  for (const auto& [history, ticker, period] : cases) {
    const Lines lines = ExportLines(history, "title_begin.pas");
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], ticker) << history;
    EXPECT_EQ(lines[5], period) << history;
  }
}

// ---------------------------------------------------------------------------
// Real-trade report.

TEST(WorkedExampleReport, ReplaysEachPositionAtItsClosingRow) {
  // Replays a spreadsheet of real trades. The report has two pairs in it while the history given
  // is for GBP/USD.
  const CliResult r = RunCli({"report", Example("report_two_pairs.xlsx"), "--history", Example("gbp_flat.txt"), "--json"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const json j = json::parse(r.Out, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  // The log goes by position, not by time: EUR/USD was opened at 11:00, before GBP/USD closed at
  // 14:05, yet its lines follow those of GBP/USD. The totals are 1000 - 74 + 50 = 976$, a net -24$
  // or -2.4%, and a profit factor of 50 / 74 = 0.68. The period runs from the first opening to the
  // last closing.
  EXPECT_EQ(j["log"].get<Lines>(),
            (Lines{
                "Стартовый депозит: 1000$",
                "15.03.2024 10:30:00 SL ОТКРЫТИЕ 10000 GBP/USD 1.5774",
                "15.03.2024 14:05:00 ЗАКРЫТИЕ -10000 GBP/USD 1.5700 Итог = -74п. (-74$)",
                // Written with "," between the parts of the date and "." in the price.
                "15.03.2024 11:00:00 ОТКРЫТИЕ -10000 EUR/USD 1.3050",
                "15.03.2024 15:00:00 TP ЗАКРЫТИЕ 10000 EUR/USD 1.3000 Итог = 50п. (50$)",
                // The rows after the repeated header are not read.
                "Итоговый депозит: 976$",
                "Статистика за период с 15.03.2024 10:30 по 15.03.2024 15:00:",
                "Всего сделок: 2, перевес: 0",
                "Чистая прибыль: -24п. -24$ -2.4%",
                "МИДД: 74$ ДПФ: 0 ПФ: 0.68",
            }));
  EXPECT_EQ(j["statistics"]["Trades"], 2);
}

}  // namespace
