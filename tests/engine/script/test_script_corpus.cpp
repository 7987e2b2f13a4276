#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ScriptTestUtil.h"

// The golden corpus: every case of tests/data/script_corpus is one program
// written in up to four dialects plus the output all of them must print (see
// the README there for the conventions).
namespace volmerix::script {
namespace {

namespace fs = std::filesystem;

struct DialectFile {
  std::string_view extension;
  std::string_view dialect;
};

constexpr DialectFile DialectFiles[] = {
    {".pas", "PascalScript"}, {".cpp.txt", "C++Script"}, {".js", "JScript"}, {".vbs", "BasicScript"}};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// "runs: N" anywhere on the first line (after the dialect's comment mark).
int RunsOf(const std::string& text) {
  const std::string first = text.substr(0, text.find_first_of("\r\n"));
  const auto at = first.find("runs:");
  if (at == std::string::npos) return 1;
  return std::max(1, std::atoi(first.c_str() + at + 5));
}

std::string Normalize(std::string s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') continue;
    out += s[i];
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

// The runner prints what ShowMessage received, one line per call, and an
// uncaught run-time error as a last line "error: <message>" (no position: it
// differs between dialects).
std::string RunCase(std::string_view dialect, const std::string& text) {
  const auto r = scripttest::RunScript(scripttest::EmptyUnit(), dialect, text, RunsOf(text));
  if (!r.compiled) return "compile error: " + r.compileError + "\n";
  std::string out = r.output;
  if (!r.runError.empty()) out += "error: " + r.runError.substr(r.runError.find(' ') + 1) + "\n";
  return out;
}

TEST(ScriptCorpus, EveryDialectPrintsTheExpectedOutput) {
  const fs::path dir = fs::path(VOLMERIX_TEST_DATA) / "script_corpus";
  std::map<std::string, fs::path> cases;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".out") cases[entry.path().stem().string()] = entry.path();
  ASSERT_FALSE(cases.empty());
  int checked = 0;
  for (const auto& [name, outPath] : cases) {
    const std::string expected = Normalize(ReadFile(outPath));
    for (const DialectFile& d : DialectFiles) {
      const fs::path source = dir / (name + std::string(d.extension));
      if (!fs::exists(source)) continue;
      ++checked;
      EXPECT_EQ(RunCase(d.dialect, ReadFile(source)), expected) << "case " << name << " in " << d.dialect;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace volmerix::script
