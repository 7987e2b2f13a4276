/*
 * Throws damaged programs at the engine and checks only that it ends in an orderly way, not what
 * the programs print. SeedsIn() loads programs from a folder, Mutate() damages a copy, and
 * Exercise() compiles it and, if that succeeds, runs it within bounds. The three tests differ in
 * where their texts come from: kept files, random mutations of the corpus, and hand-built deep
 * nesting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ScriptTestUtil.h"

// Random mutations of the corpus programs through all four front ends, the
// checker and (bounded) the evaluator: whatever the text, compile() reports a
// ScriptError or succeeds, and execute() ends with a ScriptError or normally.
// Texts that once broke the engine are kept in tests/data/script_fuzz and
// replayed first.
namespace volmerix::script {
namespace {

namespace fs = std::filesystem;

struct Seed {
  std::string dialect;
  std::string text;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares whole suffixes because path::extension() would give only ".txt" for a .cpp.txt file. An
// empty result marks a file that is no program, such as the corpus's .out files.
std::string DialectOf(const fs::path& path) {
  const std::string name = path.filename().string();
  auto ends = [&](std::string_view suffix) {
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (ends(".pas")) return "PascalScript";
  if (ends(".cpp.txt")) return "C++Script";
  if (ends(".js")) return "JScript";
  if (ends(".vbs")) return "BasicScript";
  return "";
}

std::vector<Seed> SeedsIn(const fs::path& dir) {
  std::vector<Seed> seeds;
  if (!fs::exists(dir)) return seeds;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
  // directory_iterator has no specified order, and the mutation test picks seeds by index, so
  // unsorted files would make the same random seed choose different programs.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string d = DialectOf(f);
    if (!d.empty()) seeds.push_back({d, ReadFile(f)});
  }
  return seeds;
}

// Compiles and runs one text; any exception other than ScriptError escapes
// and fails the test with the text.
void Exercise(const std::string& dialect, const std::string& text) {
  Script s(scripttest::EmptyUnit());
  s.setDialect(dialect);
  s.setText(text);
  s.setVariable("Layers", Variant::array({{1, 2}, {1, 5}}, ElemType::Real));
  // Static because the callback is a lambda without captures and could not reach an ordinary
  // local.
  static thread_local int polls;
  polls = 0;
  // Ends runaway loops: the callback asks to stop from its 21st poll on, with 1000 as the polling
  // interval. The count is not reset between the two runs below, so they share one budget.
  s.setInterruptCallback([](void*) { return ++polls > 20; }, 1000);
  // Keeps recursion created by a mutation shallow.
  s.setMaxCallDepth(64);
  if (!s.compile()) {
    EXPECT_FALSE(s.errorMessage().empty());
    EXPECT_GT(s.errorLine(), 0) << dialect << ": " << s.errorMessage() << "\n" << text;
    return;
  }
  try {
    s.execute();
    // The second run starts from the globals the first one left; it is skipped if the first one
    // throws.
    s.execute();
  } catch (const ScriptError&) {
  }
}

// Pieces of all four dialects, inserted whatever the seed's dialect is. They include openers
// without closers, broken or oversized numbers, and a byte that is never valid in UTF-8.
const char* const Fragments[] = {
    "begin", "end", ";", "(", ")", "[", "]", "{", "}", "'", "\"", "/*", "*)", "(*", ":=", "=", "..", ",",
    "if", "then", "else", "for", "to", "do", "while", "case", "of", "try", "except", "finally", "raise",
    "function", "procedure", "var", "const", "array", "x", "1", "1e", "$", "0x", "&H", "\n", " _\n", ":",
    "Dim", "Sub", "End Sub", "Next", "Loop", "switch", "default", "break", "return", "throw", "new Array(",
    "99999999999999999999", "-", "not", "Exit", "#", "\t", "Привет", "\xFF", "SetLength(", "ReDim Preserve",
};

std::string Mutate(std::string text, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    // The position may equal the text's length, which suits inserting and truncating; the edits
    // that need an existing character check for it themselves.
    const std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
    switch (rng() % 5) {
      case 0:  // delete a run
        if (!text.empty() && at < text.size()) text.erase(at, 1 + rng() % 8);
        break;
      case 1:  // insert a fragment
        text.insert(at, Fragments[rng() % std::size(Fragments)]);
        break;
      case 2:  // duplicate a slice
        if (!text.empty() && at < text.size()) text.insert(rng() % (text.size() + 1), text.substr(at, 1 + rng() % 40));
        break;
      case 3:  // truncate
        text.resize(at);
        break;
      default:  // flip a byte
        // Writes any value from 0 to 127, including a zero byte, and may break a multi-byte
        // character.
        if (!text.empty() && at < text.size()) text[at] = static_cast<char>(rng() % 128);
        break;
    }
  }
  return text;
}

TEST(ScriptFuzz, KeptCrashersStayFixed) {
  // A missing or emptied folder would pass without running anything.
  const auto crashers = SeedsIn(fs::path(VOLMERIX_TEST_DATA) / "script_fuzz");
  ASSERT_FALSE(crashers.empty());
  for (const Seed& s : crashers) Exercise(s.dialect, s.text);
}

TEST(ScriptFuzz, RandomMutationsOfTheCorpus) {
  const auto seeds = SeedsIn(fs::path(VOLMERIX_TEST_DATA) / "script_corpus");
  ASSERT_FALSE(seeds.empty());
  // VOLMERIX_FUZZ_ITERATIONS and VOLMERIX_FUZZ_SEED run a longer search by hand.
  const char* iterations = std::getenv("VOLMERIX_FUZZ_ITERATIONS");
  const char* seedText = std::getenv("VOLMERIX_FUZZ_SEED");
  const int count = iterations ? std::atoi(iterations) : 3000;
  // A constant default makes ordinary runs start from the same generator state.
  std::mt19937 rng(seedText ? static_cast<unsigned>(std::atoi(seedText)) : 20261223u);
  for (int i = 0; i < count; ++i) {
    const Seed& seed = seeds[rng() % seeds.size()];
    const std::string text = Mutate(seed.text, rng);
    SCOPED_TRACE(seed.dialect + " mutation " + std::to_string(i));
    Exercise(seed.dialect, text);
    // Stops at the first bad mutation, whose number and text are then in the report, rather than
    // flooding it with later ones.
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }
}

TEST(ScriptFuzz, DeepNestingInEveryDialect) {
  // Most rows never close what they open. Either outcome is accepted; what matters is that
  // thousands of levels do not exhaust the stack.
  const std::pair<const char*, std::string> cases[] = {
      {"PascalScript", "begin\n ShowMessage(" + std::string(5000, '(') + "1);\nend."},
      {"PascalScript", "begin\n" + std::string(5000, '-') + "1;\nend."},
      {"C++Script", "{ int x = " + std::string(5000, '(') + "1; }"},
      {"C++Script", "{ " + std::string(5000, '{') + " }"},
      {"JScript", "var x = " + std::string(5000, '[') + ";"},
      {"JScript", std::string(5000, '!') + "1;"},
      {"BasicScript", "x = " + std::string(5000, '(') + "1\n"},
      {"BasicScript", std::string(3000, ' ') + "If 1 Then If 1 Then If 1 Then\n"},
  };
  for (const auto& [dialect, text] : cases) Exercise(dialect, text);
}

}  // namespace
}  // namespace volmerix::script
