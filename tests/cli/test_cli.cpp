/*
 * Tests volmerix-cli from outside: RunCli starts it as a child process, and the tests look at its
 * exit status, stdout and stderr. The helpers cut the printed text into lines, cells, status
 * panels and the statistics record, while the Cli fixture gives each test its own temporary folder
 * for scripts, histories and settings files. Many checks compare two runs with each other instead
 * of with stored figures, so a changed sample file shifts both sides together. Some expectations
 * do hold fixed facts of the samples, such as the 3000 candles of GBPUSD60.txt, and those have to
 * be changed along with the sample.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRunner.h"

namespace {

// A final line end adds no empty line: "a\nb\n" gives two lines and an empty text gives none. The
// counts of messages and records below rely on this. A '\r' stays at the end of its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits at tabs and keeps empty cells, so positions hold: "a\t\tb" gives three cells. The result
// has at least one cell, which makes index 0 valid even for an empty line.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    cells.push_back(line.substr(start, tab - start));
  cells.push_back(line.substr(start));
  return cells;
}

// What a run prints: the chart's log, then after an empty line the labelled
// status-bar panels and the statistics record ("NAME: text" each).
struct RunText {
  // Labels holds the names of both blocks in printed order, the panels first. With eight panels
  // the record's names start at Labels[8].
  std::vector<std::string> Log, Panels, Record, Labels;
};

// Splits the printed text of a run at its two headings. Output without the first heading, as after
// a failed run, gives an empty RunText, so callers check sizes or the exit status before they
// index.
RunText ParseRun(const CliResult& r) {
  RunText text;
  const auto lines = Lines(r.Out);
  // The line count stands for "not found". The loop does not stop at a match, so the last heading
  // wins and a log line with the same text does no harm.
  size_t heading = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "[Строка состояния]") heading = i;
  // Without a line before the heading there is no log to cut, and heading - 1 below would wrap
  // around.
  if (heading == lines.size() || heading == 0) return text;
  text.Log.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(heading - 1));
  std::vector<std::string>* block = &text.Panels;
  for (size_t i = heading + 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (lines[i] == "[Запись журнала статистики]") {
      block = &text.Record;
      continue;
    }
    // The first ": " separates, so a value may itself contain a colon and a space.
    const size_t colon = lines[i].find(": ");
    if (colon == std::string::npos) {
      // A line without a label still counts in its block, but the "?" keeps it from matching an
      // expected value. It adds nothing to Labels.
      block->push_back("?" + lines[i]);
      continue;
    }
    text.Labels.push_back(lines[i].substr(0, colon));
    block->push_back(lines[i].substr(colon + 2));
  }
  return text;
}

// The fifteen cells of the statistics record. The fields list in
// OptimizeJsonHoldsTheRecordsAsObjects gives their order; the tests here mostly use 7 (the
// trades), 9 (the net points) and 11 (the net profit in per cent).
std::vector<std::string> Record(const CliResult& r) { return ParseRun(r).Record; }

// The panels and the record together.
std::vector<std::string> StatisticsLines(const CliResult& r) {
  // The panels come first, so a full result has 8 + 15 lines.
  RunText text = ParseRun(r);
  text.Panels.insert(text.Panels.end(), text.Record.begin(), text.Record.end());
  return text.Panels;
}

// Compares whole lines, so a longer line that merely contains the text does not count.
bool HasLine(const std::string& out, const std::string& line) {
  for (const auto& l : Lines(out))
    if (l == line) return true;
  return false;
}

// rfind with position 0 can match only at the start of the line, so it works as a prefix test.
bool HasLineStarting(const std::string& out, const std::string& prefix) {
  for (const auto& l : Lines(out))
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

// A folder of its own for the files a test writes.
class Cli : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device seed;
    // Two random numbers in the name keep tests that run at the same time, in one process or
    // several, out of each other's folders.
    Dir = std::filesystem::temp_directory_path() /
          ("volmerix-cli-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    // The error code overload keeps a failed clean-up from throwing and failing a test that had
    // passed.
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  // Binary mode keeps "\r\n" and UTF-16 bytes exactly as given. The temporary stream closes at the
  // end of its statement, so the file is complete before its path is returned. Writing the same
  // name again replaces the earlier content.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (Dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A trading-system file: the script, then its [Config] block.
  std::string System(const std::string& name, const std::string& script, const std::string& config = "") const {
    // The extra text lands after the [Config] keys, so it has to open its own section unless its
    // keys belong to [Config].
    return Write(name, script + "\r\n[Config]\r\nSyntaxType=PascalScript\r\nLayersCount=2\r\n" + config);
  }

  std::filesystem::path Dir;
};

}  // namespace

// The Pascal version of each system is the reference, and the three other dialects have to print
// exactly the same text. Two histories, three systems and four dialects make 24 runs.
TEST_F(Cli, EverySampleGivesTheSameStatisticsInEveryDialect) {
  const char* systems[] = {"MACross", "Channel", "Painter"};
  const char* histories[] = {"GBPUSD60.txt", "USDJPYD.txt"};
  for (const char* history : histories) {
    for (const char* system : systems) {
      const std::vector<std::string> row = {std::string(system) + ".pas", std::string(system) + ".cpp",
                                            std::string(system) + ".js", std::string(system) + ".vbs"};
      const CliResult pascal = RunCli({"run", SamplePath(history), "--system", SamplePath(row[0])});
      ASSERT_EQ(pascal.Status, 0) << row[0] << " " << history << ": " << pascal.Err;
      const auto expected = StatisticsLines(pascal);
      // Eight status panels and fifteen record cells. Without this check two equally empty results
      // would compare as equal.
      ASSERT_EQ(expected.size(), 8u + 15u);
      const auto record = Record(pascal);
      ASSERT_EQ(record.size(), 15u);
      // A system that never trades would make the comparison nearly worthless, so trades are
      // required of all but Painter.
      if (std::string(system) != "Painter") {
        EXPECT_NE(record[7], "0") << row[0] << " " << history << " trades";
      }
      for (size_t i = 1; i < row.size(); ++i) {
        const CliResult other = RunCli({"run", SamplePath(history), "--system", SamplePath(row[i])});
        EXPECT_EQ(other.Status, 0) << row[i] << " " << history << ": " << other.Err;
        EXPECT_EQ(StatisticsLines(other), expected) << row[i] << " " << history;
        EXPECT_EQ(other.Out, pascal.Out) << row[i] << " " << history << ": the logs differ";
      }
    }
  }
}

// Checks the JSON form of a run first by its keys and known sample values, then against the text
// form of the same run.
TEST_F(Cli, JsonHoldsTheWholeResult) {
  const CliResult r = RunCli({"run", SamplePath("GBPUSD60.txt"), "--system", SamplePath("Channel.pas"), "--json"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The whole of stdout is parsed, so a stray line before or after the JSON would throw here and
  // fail the test.
  const auto j = nlohmann::json::parse(r.Out);
  for (const char* key : {"log", "statistics", "record", "position", "trades", "orders", "Num", "CandleCount",
                          "Currency", "Period"})
    EXPECT_TRUE(j.contains(key)) << key;
  for (const char* key : {"Trades", "Won", "Lost", "NetPoints", "NetProfit", "Drawdown", "ProfitFactor", "Account"})
    EXPECT_TRUE(j["statistics"].contains(key)) << key;
  ASSERT_EQ(j["record"].size(), 15u);
  EXPECT_EQ(j["Currency"], "GBP/USD");
  EXPECT_EQ(j["Period"], "1 час");
  EXPECT_EQ(j["CandleCount"], 3000);
  // Num equal to the candle count shows that the run reached the last candle.
  EXPECT_EQ(j["Num"], 3000);
  // The same run as text: the record line holds the same cells.
  const CliResult text = RunCli({"run", SamplePath("GBPUSD60.txt"), "--system", SamplePath("Channel.pas")});
  const auto record = Record(text);
  // In this form the record is an array of strings, so each cell has to match the printed text
  // exactly, number format included.
  for (size_t i = 0; i < record.size(); ++i) EXPECT_EQ(j["record"][i], record[i]) << i;
  EXPECT_EQ(j["statistics"]["Trades"], std::stoi(record[7]));
  EXPECT_EQ(j["log"].get<std::vector<std::string>>(), ParseRun(text).Log);
  // Every closed trade is listed; an open one has no exit yet.
  ASSERT_GE(j["trades"].size(), static_cast<size_t>(j["statistics"]["Trades"].get<int>()));
  EXPECT_GT(j["trades"][0]["ExitCandle"].get<double>(), j["trades"][0]["EntryCandle"].get<double>());
}

// Holds the meaning of the exit codes: 1 for a file that cannot be read, 2 for a wrong option or
// parameter, 3 for an unrecognised currency or period, 4 for a script that does not compile, 5 for
// one that fails while running, and 0 for success.
TEST_F(Cli, ExitCodes) {
  const std::string history = SamplePath("GBPUSD60.txt");
  // The rows are well formed and only the ticker is unknown, so the run gets past reading the file
  // and ends with 3 instead of 1.
  const std::string noPair =
      Write("XAUXAG60.txt", "<TICKER>,<PER>,<DTYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOLUME>\r\n"
                            "XAUXAG,60,20070102,000000,1.4127,1.4128,1.4127,1.4127,24\r\n"
                            "XAUXAG,60,20070102,010000,1.4127,1.4131,1.4119,1.4126,254\r\n");
  // The missing value stands on the third line of the script, hence the "3:" in the expected
  // message.
  const std::string broken = System("Broken.pas", "// Broken\r\nbegin\r\n  SetLot := ;\r\nend.");
  // The divisor is 10 - 10 at candle 10. The hourly history starts at midnight, so candle 1 is
  // 00:00 and candle 10 is 09:00, as the expected message says. The Opt2 parameter gives the
  // optimize case something to vary.
  const std::string divides = System("Divides.pas",
                                     "// Divides\r\nvar X: real;\r\nbegin\r\n  if Num = 10 then X := 1 / (Num - 10);"
                                     "\r\nend.",
                                     "[ForeignParams]\r\nOpt2=1, 1, 1, 2, 1, 1\r\n");
  struct Case {
    std::vector<std::string> Args;
    int Status;
    std::string ErrStart;
  } cases[] = {
      {{"run", (Dir / "none.txt").string()}, 1, ""},
      {{"run", history, "--system", (Dir / "none.pas").string()}, 1, ""},
      {{"run", history, "--settings", (Dir / "none.ini").string()}, 1, ""},
      {{"run", noPair}, 3, "Сведения по валюте / периоду не распознаны..."},
      {{"run", history, "--system", broken}, 4, "Ошибка компиляции в 3:"},
      {{"run", history, "--system", divides}, 5,
       "Ошибка при выполнении скрипта ТС: Деление на ноль (свеча 10, 02.01.2007 09:00:00; строка:столбец 4:"},
      {{"run", history, "--system", SamplePath("Channel.pas"), "--param", "NoSuch=1"}, 2, ""},
      {{"run", history, "--system", SamplePath("Channel.pas"), "--param", "=1"}, 2, ""},
      {{"run", history, "--period", "1 мин"}, 2, ""},
      {{"optimize", history}, 2, ""},
      {{"optimize", history, "--system", divides}, 5,
       "Ошибка при выполнении скрипта ТС: Деление на ноль (свеча 10, 02.01.2007 09:00:00; строка:столбец 4:"},
      {{"run", history}, 0, ""},
  };
  for (const auto& c : cases) {
    std::string args;
    for (const auto& a : c.Args) args += a + " ";
    const CliResult r = RunCli(c.Args);
    EXPECT_EQ(r.Status, c.Status) << args << "\n" << r.Err;
    // Only the start is compared, so the message may go on after the given text.
    EXPECT_EQ(r.Err.rfind(c.ErrStart, 0), 0u) << args << "\n" << r.Err;
    // Nobody is there to answer the box's question.
    EXPECT_EQ(r.Err.find("Открыть редактор"), std::string::npos) << args << "\n" << r.Err;
    // A failure with nothing on stderr would leave the user without a reason.
    if (c.Status != 0) {
      EXPECT_FALSE(r.Err.empty()) << args;
    }
  }
  // A run that fails at run time still prints how far it got.
  const CliResult r = RunCli({"run", history, "--system", divides, "--json"});
  EXPECT_EQ(r.Status, 5);
  const auto j = nlohmann::json::parse(r.Out);
  // The JSON of a failed run is still complete enough to parse, and Num names the candle where it
  // stopped.
  EXPECT_EQ(j["Num"], 10);
}

// Compares runs that differ in one option at a time. A changed value has to alter the statistics,
// while a value equal to the default has to leave the output as it was.
TEST_F(Cli, ParametersAndTheTestRange) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  const CliResult base = RunCli({"run", history, "--system", system});
  const CliResult wide = RunCli({"run", history, "--system", system, "--param", "ChannelLen=30"});
  // Parameter names are matched without regard to case, so this run has to print the same as the
  // one before.
  const CliResult wideCase = RunCli({"run", history, "--system", system, "--param", "channellen=30"});
  // 20 is the sample's own ChannelLen, so naming it must change nothing.
  const CliResult asDefault = RunCli({"run", history, "--system", system, "--param", "ChannelLen=20"});
  ASSERT_EQ(wide.Status, 0) << wide.Err;
  EXPECT_NE(StatisticsLines(wide), StatisticsLines(base));
  EXPECT_EQ(wideCase.Out, wide.Out);
  EXPECT_EQ(asDefault.Out, base.Out);

  const CliResult first = RunCli({"run", history, "--system", system, "--first", "50", "--json"});
  ASSERT_EQ(first.Status, 0) << first.Err;
  const auto j = nlohmann::json::parse(first.Out);
  EXPECT_EQ(j["log"][0], "Переход к точке начала обработки.");
  // Candle 1 is 02.01.2007 00:00 and candle 50 comes 49 hours later, at 01:00 on 04.01.2007.
  EXPECT_EQ(j["record"][3], "04.01.2007");  // the date of candle 50
  // Trading starts after the first candle of the range, so no entry may lie at 50 or before.
  EXPECT_GT(j["trades"][0]["EntryCandle"].get<double>(), 50);

  const CliResult last = RunCli({"run", history, "--system", system, "--last", "1000"});
  ASSERT_EQ(last.Status, 0) << last.Err;
  // Passing the end point does not stop the run: it goes on without trading to the end of the
  // history, so both lines appear in the log.
  EXPECT_TRUE(HasLine(last.Out, "Достигнута точка окончания обработки - включен холостой режим."));
  EXPECT_TRUE(HasLine(last.Out, "Достигнут конец истории."));
  // With trading over at candle 1000 of 3000 there have to be fewer trades than in the full run.
  EXPECT_LT(std::stoi(Record(last)[7]), std::stoi(Record(base)[7]));
  // Neither value sets an end point, so the output has to equal that of a run without the option.
  for (const char* none : {"0", ""}) {
    const CliResult all = RunCli({"run", history, "--system", system, "--last", none});
    EXPECT_EQ(all.Out, base.Out) << "--last '" << none << "'";
  }
}

TEST_F(Cli, PeriodConvertsTheHistory) {
  const std::string history = SamplePath("EURUSD1.txt");
  const CliResult r = RunCli({"run", history, "--system", SamplePath("Channel.js"), "--period", "1 час", "--json"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto j = nlohmann::json::parse(r.Out);
  EXPECT_EQ(j["Period"], "1 час");
  EXPECT_EQ(j["Currency"], "EUR/USD");
  // 5000 / 60 is 83 in whole numbers, so the count has to be 84 or 85. The minutes fill 83 hours
  // and 20 minutes, and the hours cut at either end become candles too.
  EXPECT_GT(j["CandleCount"].get<int>(), 5000 / 60);
  EXPECT_LT(j["CandleCount"].get<int>(), 5000 / 60 + 3);
  EXPECT_EQ(j["record"][2], "1 час");
  // Without the loop starting over the log keeps the load and the conversion.
  const std::string ini = Write("Volmerix.ini", "[Config]\r\nLoopFromFirst=0\r\n");
  const CliResult kept =
      RunCli({"run", history, "--system", SamplePath("Channel.js"), "--period", "1 час", "--settings", ini});
  ASSERT_EQ(kept.Status, 0) << kept.Err;
  EXPECT_TRUE(HasLine(kept.Out, "- Преобразование периода истории 1 мин >> 1 час... ОК!")) << kept.Out;
  // The settings file changes only what the log keeps, so the figures have to match a run without
  // it.
  EXPECT_EQ(StatisticsLines(kept), StatisticsLines(RunCli({"run", history, "--system", SamplePath("Channel.js"),
                                                            "--period", "1 час"})));
  // The period the history already has converts nothing.
  const CliResult same = RunCli({"run", history, "--period", "1 мин", "--settings", ini});
  EXPECT_EQ(same.Status, 0) << same.Err;
  EXPECT_FALSE(HasLineStarting(same.Out, "- Преобразование периода истории"));
}

// The output of a single job is the reference. Tests shared among several jobs may finish in
// another order, yet the records have to come out in the order of the parameter values and with
// the same figures.
TEST_F(Cli, OptimizeGivesTheSameLogForAnyNumberOfJobs) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  const CliResult one = RunCli({"optimize", history, "--system", system, "--jobs", "1"});
  ASSERT_EQ(one.Status, 0) << one.Err;
  const auto lines = Lines(one.Out);
  // Three lines precede the records, so the first record is at index 3.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Результаты тестирования ТС в системе Volmerix");
  // ChannelLen 10, 20, 30 times ExitLen 5, 10: six records after the header.
  std::vector<std::string> notes;
  for (size_t i = 3; i < lines.size(); ++i) notes.push_back(Cells(lines[i])[0]);
  // The first parameter runs fastest: ChannelLen goes through all its values before ExitLen takes
  // its next one.
  EXPECT_EQ(notes, (std::vector<std::string>{"ChannelLen=10; ExitLen=5", "ChannelLen=20; ExitLen=5",
                                             "ChannelLen=30; ExitLen=5", "ChannelLen=10; ExitLen=10",
                                             "ChannelLen=20; ExitLen=10", "ChannelLen=30; ExitLen=10"}));
  for (const char* jobs : {"2", "8"}) {
    const CliResult r = RunCli({"optimize", history, "--system", system, "--jobs", jobs});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, one.Out) << "--jobs " << jobs;
  }
  // A state carried from test to test gives the same log too.
  const std::string counting = System("Counting.pas", R"(// Counting
var Starts: integer;
begin
  if Num = MinCandle then Starts := Starts + 1;
  if (OpenLot = 0) and (Num mod (Hold + Starts mod 4) = 0) then SetLot := 10000;
  if (OpenLot > 0) and (Num mod Hold = 1) then SetLot := -OpenLot;
end.)",
                                      "[ForeignParams]\r\nHold=5, 1, 5, 12, 1, 5 // candles held\r\n");
  const CliResult c1 = RunCli({"optimize", history, "--system", counting, "--jobs", "1"});
  ASSERT_EQ(c1.Status, 0) << c1.Err;
  // Hold runs from 5 to 12 in steps of 1, which gives eight records below the three opening lines.
  EXPECT_EQ(Lines(c1.Out).size(), 3u + 8u);
  for (const char* jobs : {"3", "8"}) EXPECT_EQ(RunCli({"optimize", history, "--system", counting, "--jobs", jobs}).Out,
                                                c1.Out)
      << jobs;
}

// A parameter loop that cannot reach its end has to be refused with exit code 2 unless --max-tests
// limits it.
TEST_F(Cli, OptimizeNeedsANumberOfTestsForALoopThatNeverEnds) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string script = "// Falling\r\nbegin\r\n  if Num = 2 then SetLot := 10000;\r\n  if Num = 10 then SetLot := -10000;\r\nend.";
  // The loop goes from 1 towards 2 in steps of -1, so each step leads further away from the end.
  const std::string falling = System("Falling.pas", script, "[ForeignParams]\r\nDepth=1, 1, 1, 2, -1, 1 // x\r\n");
  // The step is positive but too small to count: in double arithmetic 1 + 1e-17 is still 1, so the
  // value never moves. A check of the step's sign alone would miss this case.
  const std::string frozen = System("Frozen.pas", script, "[ForeignParams]\r\nDepth=1, 1, 1, 2, 1e-17, 1 // x\r\n");
  for (const auto& system : {falling, frozen}) {
    const CliResult endless = RunCli({"optimize", history, "--system", system, "--jobs", "2"});
    EXPECT_EQ(endless.Status, 2) << system;
    EXPECT_NE(endless.Err.find("задайте число тестов"), std::string::npos) << endless.Err;
    const CliResult limited = RunCli({"optimize", history, "--system", system, "--jobs", "2", "--max-tests", "3"});
    EXPECT_EQ(limited.Status, 0) << limited.Err;
    // Three lines precede the records and the limit allows three tests.
    EXPECT_EQ(Lines(limited.Out).size(), 3u + 3u) << system;
  }
}

// JSON text has to be valid UTF-8, while a file name may hold other bytes. The name reaches the
// log through the line about loading the history, which is why LoopFromFirst=0 keeps that line.
TEST_F(Cli, JsonOfAFileNameThatIsNoUtf8) {
  std::ifstream in(SamplePath("GBPUSD60.txt"), std::ios::binary);
  // The byte 0xFF never occurs in valid UTF-8. The content is copied unchanged, so only the name
  // is unusual.
  const std::string history = Write("GBP\xff.txt", std::string(std::istreambuf_iterator<char>(in), {}));
  const std::string ini = Write("Volmerix.ini", "[Config]\r\nLoopFromFirst=0\r\n");
  const CliResult r = RunCli({"run", history, "--settings", ini, "--json"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto j = nlohmann::json::parse(r.Out);
  EXPECT_EQ(j["log"][0].get<std::string>().rfind("- Загрузка данных истории: ", 0), 0u);
  // The three expected bytes are the UTF-8 form of the replacement character, which stands in for
  // the one bad byte.
  EXPECT_NE(j["log"][0].get<std::string>().find("GBP\xEF\xBF\xBD.txt"), std::string::npos);  // U+FFFD
}

TEST_F(Cli, TheSettingsFileGivesTheSpreads) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  const std::string ini = Write("Volmerix.ini", "[Config]\r\nSpreadGBP=10\r\n");
  const auto base = Record(RunCli({"run", history, "--system", system}));
  const auto wide = Record(RunCli({"run", history, "--system", system, "--settings", ini}));
  // Cell 9 is the net points. The trades are the same kind of deals at a higher cost, so the
  // result has to be lower.
  EXPECT_LT(std::stod(wide[9]), std::stod(base[9]));  // every deal costs six points more
}

// Checks that the help is in Russian for the program and for its commands, in the long and the
// short form of the option.
TEST_F(Cli, HelpListsTheCommandsInRussian) {
  const CliResult r = RunCli({"--help"});
  EXPECT_EQ(r.Status, 0);
  for (const char* command : {"run", "optimize", "report"}) EXPECT_NE(r.Out.find(command), std::string::npos) << command;
  EXPECT_NE(r.Out.find("Коды завершения"), std::string::npos);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"run", "--help"}, {"optimize", "-h"}, {"report", "--help"}}) {
    const CliResult help = RunCli(args);
    EXPECT_EQ(help.Status, 0) << args[0];
    EXPECT_NE(help.Out.find("Использование: volmerix-cli"), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find("Параметры:"), std::string::npos) << help.Out;
    // These words belong to the English help texts of CLI11. The search respects case, so each has
    // to be spelled as the library prints it.
    for (const char* english : {"Usage", "Options", "Positionals", "Print this help", "REQUIRED", "TEXT"})
      EXPECT_EQ(help.Out.find(english), std::string::npos) << english << " in\n" << help.Out;
  }
  EXPECT_NE(RunCli({"run", "--help"}).Out.find("--trades-csv"), std::string::npos);
  EXPECT_NE(RunCli({"optimize", "--help"}).Out.find("--jobs ЧИСЛО"), std::string::npos);
}

// Every bad option ends with 2 and one Russian line that names it; CLI11's
// own codes and English texts never show.
TEST_F(Cli, BadOptionsExitTwoNamingTheOption) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  // Twice as long as the part of a value that is quoted; the last case expects 100 characters and
  // then an ellipsis.
  const std::string huge(200, 'x');
  struct Case {
    // Named is the piece of the message that has to point at the culprit. Where a value is wrong
    // it includes that value in quotes, so the user sees what was read.
    std::vector<std::string> Args;
    std::string Named;
  } cases[] = {
      {{}, "run, optimize, merge или report"},
      {{"bogus"}, "'bogus'"},
      {{"run"}, "HISTORY"},
      {{"report", history}, "--history"},
      {{"report", "--history", history}, "REPORT"},
      {{"optimize", history}, "--system"},
      {{"run", history, "--foo"}, "'--foo'"},
      {{"run", history, "other.txt"}, "'other.txt'"},
      {{"run", history, "--jobs", "2"}, "'--jobs'"},
      {{"run", history, "--system"}, "--system"},
      {{"run", history, "--deposit", "1", "--deposit", "2"}, "--deposit"},
      {{"run", history, "--period", "1 час", "--period", "день"}, "--period"},
      {{"run", history, "--deposit", "abc"}, "--deposit 'abc'"},
      {{"run", history, "--deposit", "-1000"}, "--deposit '-1000'"},
      {{"run", history, "--deposit", "0"}, "--deposit '0'"},
      {{"run", history, "--system", system, "--param", "ChannelLen=abc"}, "--param ChannelLen 'abc'"},
      {{"run", history, "--system", system, "--param", "ChannelLen"}, "--param"},
      {{"run", history, "--first", "abc"}, "--first 'abc'"},
      {{"run", history, "--first", "0"}, "--first '0'"},
      {{"run", history, "--last", "-5"}, "--last '-5'"},
      {{"optimize", history, "--system", system, "--jobs", "abc"}, "--jobs 'abc'"},
      {{"optimize", history, "--system", system, "--jobs", "0"}, "--jobs '0'"},
      {{"optimize", history, "--system", system, "--jobs", "100000"}, "--jobs '100000'"},
      {{"optimize", history, "--system", system, "--max-tests", "0"}, "--max-tests '0'"},
      {{"run", history, "--deposit", huge}, "--deposit '" + std::string(100, 'x') + "…'"},
  };
  for (const auto& c : cases) {
    std::string args;
    for (const auto& a : c.Args) args += a + " ";
    const CliResult r = RunCli(c.Args);
    EXPECT_EQ(r.Status, 2) << args << "\n" << r.Err;
    EXPECT_NE(r.Err.find(c.Named), std::string::npos) << args << "\n" << r.Err;
    // One line only: the help text must not follow the message.
    EXPECT_EQ(Lines(r.Err).size(), 1u) << args << "\n" << r.Err;
    // Pieces of CLI11's English messages, which would show up if an error passed through
    // untranslated.
    for (const char* english : {"Run with", "required", "expected", "argument", "convert", "At Most"})
      EXPECT_EQ(r.Err.find(english), std::string::npos) << args << "\n" << r.Err;
    // A bad option has to be found before the run prints anything.
    EXPECT_TRUE(r.Out.empty()) << args;
  }
}

// Changing the deposit and the lot text may change the money figures but not the trades, and the
// net points show that.
TEST_F(Cli, DepositLotAndTradeExport) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  const auto record = [](const CliResult& r) { return Record(r); };
  const auto base = record(RunCli({"run", history, "--system", system}));
  const auto rich = record(RunCli({"run", history, "--system", system, "--deposit", "5000", "--lot", "Дх5"}));
  EXPECT_EQ(rich[5], "5000");
  EXPECT_EQ(rich[6], "Дх5");
  EXPECT_EQ(rich[9], base[9]);  // the same trades
  // The per cent is measured against the deposit. Multiplying by 5 also multiplies the rounding of
  // the printed figure, which the tolerance of 0.05 allows for.
  EXPECT_NEAR(std::stod(rich[11]) * 5, std::stod(base[11]), 0.05);  // a fifth of the per cent
  // The lot text reaches the script as it was typed.
  const std::string echo = System("Echo.pas", "// Echo\r\nbegin\r\n  if Num = 1 then AddToLog('lot ' + LotParam);\r\nend.");
  EXPECT_TRUE(HasLine(RunCli({"run", history, "--system", echo, "--lot", "Дх5"}).Out, "lot Дх5"));

  const std::string csv = (Dir / "trades.csv").string();
  const CliResult exported = RunCli({"run", history, "--system", system, "--trades-csv", csv});
  EXPECT_EQ(exported.Status, 0) << exported.Err;
  ASSERT_TRUE(std::filesystem::exists(csv));
  EXPECT_GT(std::filesystem::file_size(csv), 0u);
}

// Ties the two printed blocks together: the names come in a fixed order, and figures that appear
// in both have to agree.
TEST_F(Cli, RunTextLabelsThePanelsAndTheRecord) {
  const CliResult r = RunCli({"run", SamplePath("GBPUSD60.txt"), "--system", SamplePath("Channel.pas")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const RunText text = ParseRun(r);
  ASSERT_EQ(text.Panels.size(), 8u) << r.Out;
  ASSERT_EQ(text.Record.size(), 15u) << r.Out;
  // The first eight labels belong to the panels. A line printed without a label would shift these
  // names and fail the comparison.
  const std::vector<std::string> panelLabels(text.Labels.begin(), text.Labels.begin() + 8);
  EXPECT_EQ(panelLabels, (std::vector<std::string>{"СДЕЛОК", "ПЕРЕВЕС", "ПРИБЫЛЬ, п.", "ПРИБЫЛЬ, $", "ПРИБЫЛЬ, %",
                                                   "МИДД, $", "ДПФ", "ФВ"}));
  EXPECT_EQ(text.Labels[8], "ПРИМЕЧАНИЕ");
  EXPECT_EQ(text.Labels[9], "ВАЛЮТА");
  EXPECT_EQ(text.Record[1], "GBP/USD");
  EXPECT_EQ(text.Panels[0], text.Record[7]);  // the trades
  // The panel shows the same net points as the record with the unit added.
  EXPECT_EQ(text.Panels[2], text.Record[9] + "п.");
  // Also shows that the empty line between the log and the panels is not taken for a part of the
  // log.
  EXPECT_EQ(text.Log.back(), "Достигнут конец истории.");
}

// One line-end convention for every command and form: LF alone.
TEST_F(Cli, EveryCommandEndsItsLinesWithLf) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::vector<std::vector<std::string>> commands = {
      {"run", history, "--system", SamplePath("MACross.pas")},
      {"run", history, "--system", SamplePath("MACross.pas"), "--json"},
      {"optimize", history, "--system", SamplePath("Channel.pas"), "--jobs", "2"},
      {"optimize", history, "--system", SamplePath("Channel.pas"), "--jobs", "2", "--json"},
      {"report", std::string(VOLMERIX_TEST_DATA) + "/reports/report_one_position.xlsx", "--history", history},
      {"--help"},
  };
  // Each command has to succeed first, since an error message on stderr would leave nothing on
  // stdout to check.
  for (const auto& args : commands) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, 0) << args[0] << ": " << r.Err;
    EXPECT_FALSE(r.Out.empty()) << args[0];
    EXPECT_EQ(r.Out.find('\r'), std::string::npos) << args[0];
    EXPECT_EQ(r.Out.back(), '\n') << args[0];
  }
}

// Checks the JSON of an optimisation against its text form cell by cell, then against a single run
// with the same parameters.
TEST_F(Cli, OptimizeJsonHoldsTheRecordsAsObjects) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  const CliResult text = RunCli({"optimize", history, "--system", system, "--jobs", "2"});
  const CliResult r = RunCli({"optimize", history, "--system", system, "--jobs", "2", "--json"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto j = nlohmann::json::parse(r.Out);
  const auto lines = Lines(text.Out);
  // The text has three lines above its records; the JSON has only the records.
  ASSERT_EQ(j["records"].size(), lines.size() - 3);
  // In the order of the text's columns, because the index below picks both the field and the cell.
  const char* fields[] = {"Note",      "Currency", "Period",    "From",         "To",
                          "StartAccount", "LotParam", "Trades", "Excess",      "NetPoints",
                          "NetProfit", "NetProfitPct", "Drawdown", "AdjustedProfitFactor", "RecoveryFactor"};
  for (size_t i = 0; i < j["records"].size(); ++i) {
    const auto& record = j["records"][i];
    const auto cells = Cells(lines[3 + i]);
    ASSERT_EQ(record.size(), 15u);
    for (size_t f = 0; f < 15; ++f) {
      ASSERT_TRUE(record.contains(fields[f])) << fields[f];
      // The first seven fields are text and are compared as strings; the other eight are JSON
      // numbers and are compared by value, so their printed format does not matter.
      if (f < 7)
        EXPECT_EQ(record[fields[f]], cells[f]) << fields[f];
      else
        EXPECT_DOUBLE_EQ(record[fields[f]].get<double>(), std::stod(cells[f])) << fields[f];
    }
  }
  EXPECT_EQ(j["records"][0]["Note"], "ChannelLen=10; ExitLen=5");
  // A count has to be written as a whole number, not as a fraction such as 5.0.
  EXPECT_TRUE(j["records"][0]["Trades"].is_number_integer());
  // The same figures as the run of that combination.
  const auto run = nlohmann::json::parse(
      RunCli({"run", history, "--system", system, "--param", "ChannelLen=10", "--param", "ExitLen=5", "--json"}).Out);
  // The record of the first combination has to match a run given the same two values by --param.
  EXPECT_EQ(j["records"][0]["Trades"], run["statistics"]["Trades"]);
  EXPECT_DOUBLE_EQ(j["records"][0]["NetProfit"].get<double>(), run["statistics"]["NetProfit"].get<double>());
}

// A fresh clone elsewhere has the history generator beside the project, so
// the benchmarks name it relative to the source folder.
TEST(CliDocuments, BenchmarksNameTheGeneratorBesideTheProject) {
  for (const char* file : {"bench/backtest/CMakeLists.txt", "bench/README.md"}) {
    std::ifstream in(std::string(VOLMERIX_SOURCE_DIR) + "/" + file);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(text.empty()) << file;
    int mentions = 0;
    for (size_t at = text.find("gen_history.py"); at != std::string::npos; at = text.find("gen_history.py", at + 1)) {
      // Only a name with a folder in front is a path; a mention of the script by its bare name is
      // allowed.
      if (text.compare(at - 1, 1, "/") != 0) continue;  // the bare name
      ++mentions;
      // Finds the nearest folder prefix at or before the name. It has to end exactly where the
      // name begins, so it starts 16 characters earlier; any other path in front of the name fails
      // the check.
      const size_t start = text.rfind("../shared/tools/", at);
      EXPECT_EQ(start, at - std::string("../shared/tools/").size()) << file << " at " << at;
    }
    // If the name vanished from the file, the loop would check nothing and pass.
    EXPECT_GT(mentions, 0) << file;
  }
}

// The column of the failing operator: "X := 1 / (Num - 10)" fails at the "/".
TEST_F(Cli, RunTimeErrorNamesTheCandleAndThePlaceInTheScript) {
  const std::string divides = System("Divides.pas", "// Divides\r\nvar X: real;\r\nbegin\r\n  X := 1;\r\n"
                                                    "  if Num = 7 then X := 1 / (Num - 7);\r\nend.");
  const CliResult r = RunCli({"run", SamplePath("GBPUSD60.txt"), "--system", divides});
  EXPECT_EQ(r.Status, 5);
  // The whole text is compared, final line end included, so nothing else may be written to stderr.
  EXPECT_EQ(r.Err, "Ошибка при выполнении скрипта ТС: Деление на ноль (свеча 7, 02.01.2007 06:00:00; "
                   "строка:столбец 5:26)\n");
}

// A spread that is no whole number would fail at every deal, a negative one
// would make every trade win: each is named once with its file, then defaulted.
TEST_F(Cli, BadNumbersOfTheSettingsFileAreReportedAndDefaulted) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  const auto base = Record(RunCli({"run", history, "--system", system}));
  // Each round rewrites the same settings file with one bad key, so each run has exactly one thing
  // to warn about.
  for (const char* line : {"SpreadGBP=abc", "SpreadGBP=-50", "SpreadGBP=4.5", "SpreadGBP=", "VisualLoop=soon"}) {
    const std::string ini = Write("Volmerix.ini", std::string("[Config]\r\n") + line + "\r\n");
    const CliResult r = RunCli({"run", history, "--system", system, "--settings", ini});
    EXPECT_EQ(r.Status, 0) << line << ": " << r.Err;
    // The part before the "=" is the key the warning has to name, for example SpreadGBP.
    const std::string key = std::string(line).substr(0, std::string(line).find('='));
    EXPECT_EQ(Lines(r.Err).size(), 1u) << r.Err;
    EXPECT_EQ(r.Err.rfind("Предупреждение: в файле настроек '" + ini + "' ключ " + key + " = ", 0), 0u) << r.Err;
    // The same record as without a settings file shows that the default was used in place of the
    // bad value.
    EXPECT_EQ(Record(r), base) << line;
  }
}

// A folder named where a file belongs gives one message, whichever option it is.
TEST_F(Cli, AFolderWhereAFileIsExpected) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string folder = (Dir / "folder").string();
  // One folder serves every command below, for files to read and for files to write alike.
  std::filesystem::create_directories(folder);
  const std::vector<std::vector<std::string>> commands = {
      {"run", folder},
      {"run", history, "--system", folder},
      {"run", history, "--settings", folder},
      {"report", folder, "--history", history},
      {"run", history, "--trades-csv", folder},
      {"optimize", history, "--system", SamplePath("Channel.pas"), "--xlsx", folder},
  };
  for (const auto& args : commands) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, 1) << args[2];
    // The full text is the same for all the options, so a different wording in one of them fails
    // here.
    EXPECT_EQ(r.Err, "'" + folder + "' - это папка, а не файл\n") << args[2];
    EXPECT_TRUE(r.Out.empty()) << args[2];
  }
}

// A huge field is quoted by its first hundred characters only.
TEST_F(Cli, QuotedInputIsCutAtAHundredCharacters) {
  // The "x" added to these digits below makes the field no number. Without it the text would be a
  // number, only a very long one.
  const std::string field(50000, '7');
  const std::string history = Write("GBPUSD60.txt", "<TICKER>,<PER>,<DTYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>\r\n"
                                                    "GBPUSD,60,20070102,000000,1.5," + field + "x,1.4,1.5,10\r\n");
  const CliResult r = RunCli({"run", history});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "Строка 2: '" + std::string(100, '7') + "…' не является числом\n");
}

// Warnings go to stderr; the chart's log and the output stay as they were.
TEST_F(Cli, WarningsATraderWouldWant) {
  std::ifstream in(SamplePath("GBPUSD60.txt"), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  auto lines = Lines(text);
  const std::string header = lines[0];
  lines.erase(lines.begin());
  std::string noHeader, repeated = header + "\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    noHeader += lines[i] + "\n";
    repeated += lines[i] + "\n";
    // The copy becomes candle 6 with the time of candle 5, 04:00, which is the one repetition the
    // warning reports.
    if (i == 4) repeated += lines[i] + "\n";  // candle 5 once more, as candle 6
  }
  // Three lines, one fewer than the shortest script that passes without a warning.
  const std::string short3 = Write("Short.pas", "// Short\r\nbegin\r\nend.");
  const std::string limit = Write("Limit.ini", "[Config]\r\nLoadCandles=100\r\n");
  const std::string history = SamplePath("GBPUSD60.txt");
  struct Case {
    std::vector<std::string> Args;
    std::string Warning;
  } cases[] = {
      {{"run", Write("NoHeader.txt", noHeader)}, "первая строка истории читается как свеча"},
      {{"run", Write("Repeated.txt", repeated)},
       "свечи истории идут не по порядку времени или повторяются (1 раз), впервые свеча 6 (02.01.2007 04:00:00)"},
      {{"run", history, "--settings", limit}, "в истории 3000 свечей, загружены последние 100 (предел загрузки 100)"},
      {{"run", history, "--system", short3}, "скрипт ТС короче 4 строк"},
      {{"optimize", history, "--system", SamplePath("MACross.pas")}, "ни один внешний параметр не отмечен"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.Args);
    EXPECT_EQ(r.Status, 0) << c.Warning << ": " << r.Err;
    // A second warning would mean that a case sets off more than it was made for.
    EXPECT_EQ(Lines(r.Err).size(), 1u) << r.Err;
    EXPECT_EQ(r.Err.rfind("Предупреждение: " + c.Warning, 0), 0u) << r.Err;
    EXPECT_EQ(r.Out.find("Предупреждение"), std::string::npos) << c.Warning;
  }
  // A sound history and system warn of nothing.
  EXPECT_EQ(RunCli({"run", history, "--system", SamplePath("MACross.pas")}).Err, "");
}

// Without a SyntaxType key the extension gives the dialect, as it does in the
// desktop program's load.
TEST_F(Cli, TheExtensionGivesTheDialectOfAFileWithoutSyntaxType) {
  const std::string history = SamplePath("GBPUSD60.txt");
  const auto expected = Record(RunCli({"run", history, "--system", SamplePath("MACross.pas")}));
  // The upper-case entry checks that the case of the extension does not matter. The sample is read
  // under its lower-case name, and the copy keeps the spelling from this list.
  for (const char* extension : {".pas", ".cpp", ".js", ".vbs", ".JS"}) {
    std::string ext = extension;
    // tolower is defined only for values of unsigned char and EOF, hence the cast.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::ifstream in(SamplePath("MACross" + ext), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Keeps only the script. The sample has to contain a [Config] block, because resize throws if
    // find returns npos.
    text.resize(text.find("[Config]"));
    const CliResult withoutBlock = RunCli({"run", history, "--system", Write(std::string("NoBlock") + extension, text)});
    EXPECT_EQ(withoutBlock.Status, 0) << extension << ": " << withoutBlock.Err;
    EXPECT_EQ(Record(withoutBlock), expected) << extension;
    // A block without the key reads the same way.
    const CliResult noKey = RunCli(
        {"run", history, "--system", Write(std::string("NoKey") + extension, text + "[Config]\r\nLayersCount=2\r\n")});
    EXPECT_EQ(Record(noKey), expected) << extension << ": " << noKey.Err;
  }
  // Any other extension is Pascal.
  std::ifstream in(SamplePath("MACross.pas"), std::ios::binary);
  // The Pascal script under the name NoBlock.txt has to give the same record as the original.
  std::string text{std::istreambuf_iterator<char>(in), {}};
  text.resize(text.find("[Config]"));
  EXPECT_EQ(Record(RunCli({"run", history, "--system", Write("NoBlock.txt", text)})), expected);
}

// Converts valid UTF-8 to UTF-16 with a byte order mark, FE FF for big endian and FF FE for little
// endian. Malformed input is not checked for.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = b;
    size_t len = 1;
    // The largest lead byte is tested first, because a four-byte lead would also pass the smaller
    // limits. Each branch keeps the payload bits of the lead byte and sets the length of the
    // sequence.
    if (b >= 0xF0) {
      cp = b & 0x07;
      len = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1F;
      len = 2;
    }
    // Each further byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    std::vector<char16_t> units;
    if (cp >= 0x10000) {
      // Code points above 0xFFFF need two units: for 0x10437 the remainder is 0x437, which gives
      // D801 and DC37.
      units = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
    } else {
      units = {static_cast<char16_t>(cp)};
    }
    for (char16_t u : units) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      // Built from a list of characters, so the zero byte in each ASCII unit is kept and does not
      // end the string.
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
  }
  return out;
}

// Notepad's "Unicode" files: history, trading system and settings in UTF-16.
TEST_F(Cli, TextFilesInUtf16AreRead) {
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("MACross.pas");
  // The spread differs from the default, so a settings file that was not understood would show up
  // in the record.
  const std::string ini = "[Config]\r\nSpreadGBP=10\r\n";
  const CliResult plain = RunCli({"run", history, "--system", system, "--settings", Write("Plain.ini", ini), "--json"});
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  const auto expected = nlohmann::json::parse(plain.Out)["record"];
  for (bool bigEndian : {false, true}) {
    // The second round overwrites the files of the first, so both byte orders are read under the
    // same names.
    const CliResult r = RunCli({"run", Write("GBPUSD60.txt", Utf16(read(history), bigEndian)), "--system",
                                Write("MACross.pas", Utf16(read(system), bigEndian)), "--settings",
                                Write("Volmerix.ini", Utf16(ini, bigEndian)), "--json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // Reading UTF-16 is no reason for a warning.
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(nlohmann::json::parse(r.Out)["record"], expected) << (bigEndian ? "big endian" : "little endian");
  }
}

// --trades-csv and --xlsx keep what the path is.
TEST_F(Cli, OutputFilesKeepWhatThePathIs) {
  namespace fs = std::filesystem;
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  // The inode number tells whether a path still leads to the same file or to a new one put in its
  // place.
  const auto inode = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
  };
  const auto exportTo = [&](const fs::path& path) {
    return RunCli({"run", history, "--system", system, "--trades-csv", path.string()});
  };
  // A plain file is replaced by a rename and keeps its mode.
  const fs::path plain = Write("plain.csv", "old");
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto before = inode(plain);
  ASSERT_EQ(exportTo(plain).Status, 0);
  // A new inode means that a new file took the name, as a rename does; writing in place would have
  // kept the number.
  EXPECT_NE(inode(plain), before);
  EXPECT_EQ(fs::status(plain).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The old content had three bytes, so a larger file shows that the export reached it. The checks
  // below work the same way.
  EXPECT_GT(fs::file_size(plain), 3u);
  // A link is written through and stays a link.
  const fs::path target = Write("target.csv", "old");
  const fs::path link = Dir / "link.csv";
  fs::create_symlink(target, link);
  ASSERT_EQ(exportTo(link).Status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_GT(fs::file_size(target), 3u);
  // A file with another hard link is written in place: both names see it.
  const fs::path first = Write("first.csv", "old");
  const fs::path second = Dir / "second.csv";
  fs::create_hard_link(first, second);
  // Exported under the second name and measured under the first. A rename would have cut the link
  // and left the first name with the old text.
  ASSERT_EQ(exportTo(second).Status, 0);
  EXPECT_EQ(fs::hard_link_count(first), 2u);
  EXPECT_GT(fs::file_size(first), 3u);
  // A device is written, never replaced.
  const CliResult toStdout = RunCli({"run", history, "--system", system, "--trades-csv", "/dev/stdout"});
  EXPECT_EQ(toStdout.Status, 0) << toStdout.Err;
  // The header of the trade table has to appear in the captured stdout, which shows that the
  // export went through the device.
  EXPECT_NE(toStdout.Out.find("<Strategy>,<Ticker>,<Position>"), std::string::npos);
  // The workbook follows the same rules.
  const fs::path book = Write("book.xlsx", "old");
  const fs::path bookLink = Dir / "book-link.xlsx";
  fs::create_symlink(book, bookLink);
  // Exports through a link, so the workbook has to reach the target while the link stays.
  const CliResult optimized = RunCli({"optimize", history, "--system", system, "--jobs", "2", "--xlsx", bookLink.string()});
  EXPECT_EQ(optimized.Status, 0) << optimized.Err;
  EXPECT_TRUE(fs::is_symlink(bookLink));
  EXPECT_GT(fs::file_size(book), 1000u);
  EXPECT_EQ(optimized.Err, "");
}

// A path that cannot be written is found before the run: nothing is printed
// and no time spent.
TEST_F(Cli, AWrongOutputPathIsFoundBeforeTheRun) {
  namespace fs = std::filesystem;
  const std::string history = SamplePath("GBPUSD60.txt");
  const std::string system = SamplePath("Channel.pas");
  const fs::path locked = Dir / "locked";
  fs::create_directories(locked);
  // Reading and entering are allowed but not writing, so a new file cannot be created in this
  // folder.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // Root may write in spite of the folder's mode, so the case of the missing right is added only
  // for other users.
  const bool root = ::geteuid() == 0;
  struct Case {
    std::vector<std::string> Args;
    std::string Err;
  };
  std::vector<Case> cases = {
      {{"run", history, "--system", system, "--trades-csv", (Dir / "none" / "t.csv").string()},
       "Не удалось записать файл '" + (Dir / "none" / "t.csv").string() + "': нет такой папки\n"},
      {{"optimize", history, "--system", system, "--xlsx", (Dir / "none" / "b.xlsx").string()},
       "Не удалось записать файл '" + (Dir / "none" / "b.xlsx").string() + "': нет такой папки\n"},
  };
  if (!root)
    cases.push_back({{"run", history, "--system", system, "--trades-csv", (locked / "t.csv").string()},
                     "Не удалось записать файл '" + (locked / "t.csv").string() + "': нет прав на запись\n"});
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.Args);
    EXPECT_EQ(r.Status, 1) << c.Err;
    EXPECT_EQ(r.Err, c.Err);
    // Empty output shows that the path was checked before the run could print its log or records.
    EXPECT_TRUE(r.Out.empty()) << c.Err;
  }
  // The write right comes back before TearDown, because anything left inside the folder could not
  // be deleted without it.
  fs::permissions(locked, fs::perms::owner_all);
}
