#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../ScriptTestUtil.h"

// Conformance with other implementations of the languages. Every case of
// tests/data/script_conformance is one program in one or more dialects and
// the output all of them must print:
//   reference/  outputs produced by Free Pascal (<case>.pas) or Node.js
//               (<case>.js) with make_expected.sh, on programs whose meaning
//               those languages share with ours;
//   document/   outputs written from our own rules where the languages differ
//               by design (loop variable after the loop, rule R, text of reals).
// Output lines are what ShowMessage received; an uncaught run-time error adds
// "error: <message>".
namespace volmerix::script {
namespace {

namespace fs = std::filesystem;

struct DialectFile {
  const char* extension;
  const char* dialect;
};

constexpr DialectFile DialectFiles[] = {
    {".pas", "PascalScript"}, {".cpp.txt", "C++Script"}, {".js", "JScript"}, {".vbs", "BasicScript"}};

struct CaseFile {
  std::string folder;
  std::string name;
  std::string dialect;
  fs::path source;
  fs::path expected;
};

fs::path DataDir() { return fs::path(VOLMERIX_TEST_DATA) / "script_conformance"; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string WithoutCarriageReturns(const std::string& s) {
  std::string out;
  std::copy_if(s.begin(), s.end(), std::back_inserter(out), [](char c) { return c != '\r'; });
  return out;
}

std::vector<CaseFile> AllCases() {
  std::vector<CaseFile> cases;
  for (const char* folder : {"reference", "document"}) {
    const fs::path dir = DataDir() / folder;
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> outs;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".out") outs.push_back(entry.path());
    std::sort(outs.begin(), outs.end());
    for (const fs::path& out : outs)
      for (const DialectFile& d : DialectFiles) {
        const std::string name = out.stem().string();
        const fs::path source = dir / (name + d.extension);
        if (fs::exists(source)) cases.push_back({folder, name, d.dialect, source, out});
      }
  }
  return cases;
}

std::string RunCase(const CaseFile& c) {
  const auto r = scripttest::RunScript(scripttest::EmptyUnit(), c.dialect, ReadFile(c.source));
  if (!r.compiled) return "compile error: " + r.compileError + "\n";
  std::string out = r.output;
  if (!r.runError.empty()) out += "error: " + r.runError.substr(r.runError.find(' ') + 1) + "\n";
  return out;
}

class Conformance : public testing::TestWithParam<CaseFile> {};

TEST_P(Conformance, PrintsTheExpectedOutput) {
  const CaseFile& c = GetParam();
  EXPECT_EQ(RunCase(c), WithoutCarriageReturns(ReadFile(c.expected))) << c.source.string();
}

std::string CaseName(const testing::TestParamInfo<CaseFile>& info) {
  std::string name = info.param.folder + "_" + info.param.name + "_" + info.param.dialect;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Conformance, testing::ValuesIn(AllCases()), CaseName);

// Guards against a moved data folder silently turning the suite into nothing.
TEST(ConformanceData, CasesArePresentInEveryFolder) {
  const auto cases = AllCases();
  for (const char* folder : {"reference", "document"}) {
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const CaseFile& c) { return c.folder == folder; }))
        << folder;
  }
}

}  // namespace
}  // namespace volmerix::script
