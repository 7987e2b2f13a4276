#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Runs volmerix-cli as a separate process, the way a trader runs it. A child
// that does not end within CliTimeoutSeconds is killed (Status 124), so a
// fault that makes it spin fails the test instead of leaving it behind.
inline constexpr int CliTimeoutSeconds = 240;

struct CliResult {
  int Status = -1;
  std::string Out;
  std::string Err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

inline CliResult RunCli(const std::vector<std::string>& args) {
  const auto errPath = std::filesystem::temp_directory_path() /
                       ("volmerix_cli_err_" + std::to_string(::getpid()) + ".txt");
  std::string command = "timeout -k 5 " + std::to_string(CliTimeoutSeconds) + " " + ShellQuote(VOLMERIX_CLI_PATH);
  for (const auto& a : args) command += " " + ShellQuote(a);
  command += " 2>" + ShellQuote(errPath.string());
  CliResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.Out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errPath);
  std::stringstream ss;
  ss << err.rdbuf();
  result.Err = ss.str();
  std::filesystem::remove(errPath);
  return result;
}

// The values of a labelled block of a run's text: the "NAME: text" lines after
// the heading line, up to an empty line or the end.
inline std::vector<std::string> LabelledBlock(const std::string& out, const std::string& heading) {
  std::vector<std::string> values;
  std::istringstream in(out);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!inside) {
      inside = line == heading;
      continue;
    }
    if (line.empty()) break;
    const size_t colon = line.find(": ");
    values.push_back(colon == std::string::npos ? "?" + line : line.substr(colon + 2));
  }
  return values;
}

// A shell command line, as a trader types it (pipes, redirections, `parallel`);
// its stderr is collected through a file beside.
inline CliResult RunShell(const std::string& command) {
  const auto errPath = std::filesystem::temp_directory_path() /
                       ("volmerix_shell_err_" + std::to_string(::getpid()) + ".txt");
  CliResult result;
  FILE* pipe = ::popen(("(" + command + ") 2>'" + errPath.string() + "'").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.Out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream ss;
  ss << std::ifstream(errPath).rdbuf();
  result.Err = ss.str();
  std::filesystem::remove(errPath);
  return result;
}

inline std::string SamplePath(const std::string& name) { return std::string(VOLMERIX_SOURCE_DIR) + "/samples/" + name; }
