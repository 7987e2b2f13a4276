#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliRunner.h"

namespace {

// Ctrl+C while the trading system is stuck inside one candle: the script is
// interrupted, and what the run did is printed with the run-time error.
TEST(CliStop, CtrlCEndsAScriptStuckInsideACandle) {
  const auto dir = std::filesystem::temp_directory_path() / ("volmerix_cli_stop_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string system = (dir / "Stuck.pas").string();
  std::ofstream(system) << "// Stuck\r\nbegin\r\n  if Num > 1 then\r\n    while True do ;\r\nend.\r\n";
  const std::string errFile = (dir / "err.txt").string();
  // The shell starts the run, gives it time to reach the second candle, then
  // sends the signal a terminal's Ctrl+C sends.
  const std::string command = ShellQuote(VOLMERIX_CLI_PATH) + " run " + ShellQuote(SamplePath("GBPUSD60.txt")) +
                              " --system " + ShellQuote(system) + " 2>" + ShellQuote(errFile) +
                              " & pid=$!; sleep 3; kill -INT $pid; wait $pid";
  CliResult r;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 4096> buffer{};
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.Out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream err;
  err << std::ifstream(errFile).rdbuf();
  r.Err = err.str();
  std::filesystem::remove_all(dir);
  EXPECT_EQ(r.Status, 5) << r.Err;
  EXPECT_EQ(r.Err.rfind("Ошибка при выполнении скрипта ТС: Выполнение скрипта прервано (свеча ", 0), 0u) << r.Err;
  EXPECT_EQ(r.Err.find("Открыть редактор"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Out.rfind("Переход к началу истории.\n", 0), 0u) << r.Out;
}

}  // namespace
