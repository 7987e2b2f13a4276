#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliRunner.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Notes(const std::vector<std::string>& lines) {
  std::string notes;
  for (size_t i = 3; i < lines.size(); ++i) {
    const std::string note = lines[i].substr(0, lines[i].find('\t'));
    if (!note.empty()) notes += (notes.empty() ? "" : "; ") + note;
  }
  return notes;
}

// Ctrl+C in an optimisation is "S" whatever --jobs: the log holds the
// combinations from the first on, each once, and none that never ran.
TEST(CliOptimizeStop, CtrlCStopsTheLoopInEveryJobsCount) {
  const fs::path dir = fs::temp_directory_path() / ("volmerix_optimize_stop_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Channel.pas that never ends its first candle of the third combination
  // (ChannelLen=30), so the stop always lands inside that test, however slowly
  // a loaded machine gets through the first two.
  std::stringstream source;
  source << std::ifstream(SamplePath("Channel.pas"), std::ios::binary).rdbuf();
  std::string text = source.str();
  text.replace(text.find("  Len := ChannelLen;"), 20,
               "  if ChannelLen = 30 then while True do ;\r\n  Len := ChannelLen;");
  const std::string slow = (dir / "Slow.pas").string();
  std::ofstream(slow, std::ios::binary) << text;

  const CliResult whole = RunCli({"optimize", SamplePath("GBPUSD60.txt"), "--system", SamplePath("Channel.pas"), "--jobs", "1"});
  ASSERT_EQ(whole.Status, 0) << whole.Err;
  const std::vector<std::string> all = Lines(whole.Out);
  ASSERT_EQ(all.size(), 9u);  // title, empty line, header, six records

  for (const char* jobs : {"1", "4"}) {
    const std::string command = ShellQuote(VOLMERIX_CLI_PATH) + " optimize " + ShellQuote(SamplePath("GBPUSD60.txt")) +
                                " --system " + ShellQuote(slow) + " --jobs " + jobs +
                                " & pid=$!; sleep 8; kill -INT $pid; wait $pid";
    const CliResult r = RunShell(command);
    const std::vector<std::string> got = Lines(r.Out);
    ASSERT_GE(got.size(), 5u) << jobs << r.Err;
    if (std::string(jobs) == "1") {
      // The test under way (ChannelLen=30) was cut inside a candle: it is
      // noted, as after "S", and the interruption is reported; nothing after it ran.
      EXPECT_EQ(r.Status, 5) << r.Err;
      EXPECT_EQ(r.Err.rfind("Ошибка при выполнении скрипта ТС: Выполнение скрипта прервано (свеча ", 0), 0u) << r.Err;
      EXPECT_EQ(r.Err.find("Открыть редактор"), std::string::npos) << r.Err;
      EXPECT_EQ(Notes(got), "ChannelLen=10; ExitLen=5; ChannelLen=20; ExitLen=5; ChannelLen=30; ExitLen=5");
      EXPECT_EQ(got[3], all[3]);
      EXPECT_EQ(got[4].substr(got[4].find('\t')), all[4].substr(all[4].find('\t')));
    } else {
      // A parallel run keeps the whole tests from the first on.
      EXPECT_EQ(r.Status, 0) << r.Err;
      EXPECT_EQ(got, std::vector<std::string>(all.begin(), all.begin() + 5));
    }
  }
  fs::remove_all(dir);
}

// On a terminal stderr shows the progress on one line: done of all, the rate,
// the time left; elsewhere it stays silent.
TEST(CliOptimizeProgress, ATerminalSeesTestsRateAndTimeLeft) {
  const std::string optimize = ShellQuote(VOLMERIX_CLI_PATH) + " optimize " + ShellQuote(SamplePath("GBPUSD60.txt")) +
                               " --system " + ShellQuote(SamplePath("Channel.pas")) + " --jobs 2";
  // `script` gives the command a terminal; only stderr reaches it here.
  const CliResult tty = RunShell("script -qec " + ShellQuote(optimize + " > /dev/null") + " /dev/null");
  ASSERT_EQ(tty.Status, 0) << tty.Err;
  EXPECT_EQ(tty.Out.rfind("\r0 из 6 тестов, 0.0 тестов/с, осталось ?", 0), 0u) << tty.Out;
  const size_t last = tty.Out.rfind("\r6 из 6 тестов, ");
  ASSERT_NE(last, std::string::npos) << tty.Out;
  EXPECT_NE(tty.Out.find(" тестов/с, осталось 0:00:00", last), std::string::npos) << tty.Out;
  EXPECT_TRUE(tty.Out.ends_with("\r\n")) << tty.Out;  // the line is ended once

  const CliResult piped = RunShell(optimize + " > /dev/null");
  EXPECT_EQ(piped.Status, 0);
  EXPECT_EQ(piped.Err, "");
}

}  // namespace
