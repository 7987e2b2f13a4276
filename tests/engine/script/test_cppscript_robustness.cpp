// Damaged texts in the C-family dialects: every prefix of a rich script and many deterministic
// mutations must either parse or fail with a ScriptError whose position lies inside the text;
// the line tokenizer must cover only what is on the line.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "script/FrontEnd.h"
#include "script/Utf8.h"

namespace volmerix::script {
namespace {

// A raw string, so escapes such as \t reach the script's lexer undecoded. The text must stay valid
// as a whole: SeedsParse checks that, and the other tests start from it. The Ж puts a two-byte
// character into the text.
const char* const kCppSeed = R"(// all constructs
const int N = 3, M = 0x10;
double total = 0.5;
string names[N];
int grid[2][3];
int twice(int x, const string s = "a\tb", double &out = 0) { out = x * 2; return x << 1; }
void note(variant v[]) { AddToLog("note: " + v[0]); }
int later(int a);
int later(int a) { return a > 0 ? later(a - 1) + 1 : 0; }
{
  int i, j = 1;
  char c = 'x';
  for (int k = 0; k < N; k++) { names[k] = "n" + k; if (k % 2 == 0) continue; else break; }
  while (j < 10 && !(j == 5)) j += 2;
  do { j--; } while (j > 0);
  switch (j) { case 1: i = 1; case 2: i = 2; break; default: i = -1; }
  try { throw "bad"; } catch (string e) { AddToLog(e.message); } finally { total /= 2; }
  try { grid[1][2] = ~i | 3 ^ 4 & 5; } catch (...) { }
  ++i; --i; i %= 7; i *= 2; i -= .5e1;
  /* a block
     comment */ total = [1, 2.5, "Ж"][0] + twice(i, "s");
  { int inner = i >= 0 || i <= -1; }
  return;
}
)";

// The JScript counterpart, with untyped declarations, new Array, method calls, strict comparison
// and a case label that is a call.
const char* const kJsSeed = R"(// all constructs
const Lot = 10000;
var Candles, Fast = Move(10, _Close);
function f(a, b = 2) {
  var t = a.length + b;
  if (a === null || b !== 2) return t;
  for (var i = 0; i < a.length; i++) t += a.charCodeAt(i);
  return a.substring(1, 3).toUpperCase() + a.indexOf("x");
}
var arr = new Array(2, 3), list = [];
list.push(f("abc"));
arr[1][2] = list[0];
switch (Candles) { case f("a"): Candles = 1; default: Candles++; }
try { throw 'oops\u0416'; } catch (e) { AddToLog(e.message); } finally { Candles--; }
do { Candles -= 1; } while (Candles > 0);
while (false) { break; }
Fast = Candles ? -Fast : ~Fast >> 1;
/* the end */
)";

// Returns at least one line, even for an empty text, so an error at 1:1 has a line to point at.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

using Parser = std::unique_ptr<ast::Program> (*)(const SourceText&);

// Parses and checks that an error, if any, points inside the text (or just after its end).
void CheckParses(Parser parse, const std::string& text) {
  SourceText source;
  source.lines = SplitLines(text);
  try {
    parse(source);
  } catch (const ScriptError& e) {
    // The line is checked before it is used as an index below; a failed ASSERT leaves the function
    // at once. That form of return also requires the helper to be void.
    ASSERT_GE(e.line(), 1) << text;
    ASSERT_LE(e.line(), static_cast<int>(source.lines.size())) << e.what() << "\n" << text;
    int width = static_cast<int>(CodePointCount(source.lines[e.line() - 1]));
    ASSERT_GE(e.column(), 1) << e.what() << "\n" << text;
    // One column past the last character is allowed, because errors at the end of a text point
    // there: "{ x = 1" is seven wide and fails at column 8.
    ASSERT_LE(e.column(), width + 1) << e.what() << "\n" << text;
  }
}

void CheckTokens(std::vector<Token> (*tokenize)(std::string_view, int&), const std::string& text) {
  // Carried from line to line, so a block comment opened on one line affects the next.
  int state = 0;
  for (const std::string& line : SplitLines(text)) {
    int width = static_cast<int>(CodePointCount(line));
    int last = 0;
    for (const Token& token : tokenize(line, state)) {
      // Tokens must come in order and not overlap. After a token at column 3 with length 2, last
      // is 4, and the next may start at 5 at the earliest. Starting from 0 also forces the first
      // column to be at least 1.
      ASSERT_GT(token.column, last) << line;
      ASSERT_GE(token.length, 1) << line;
      ASSERT_LE(token.column + token.length - 1, width) << line;
      last = token.column + token.length - 1;
    }
    ASSERT_TRUE(state == 0 || state == 1);
  }
}

TEST(CFamilyRobustness, SeedsParse) {
  SourceText cpp;
  cpp.lines = SplitLines(kCppSeed);
  EXPECT_NO_THROW(ParseCpp(cpp));
  SourceText js;
  js.lines = SplitLines(kJsSeed);
  EXPECT_NO_THROW(ParseJScript(js));
}

TEST(CFamilyRobustness, EveryPrefixFailsCleanly) {
  const std::string cpp = kCppSeed, js = kJsSeed;
  // Cuts by bytes and includes both the empty and the full text. One cut falls in the middle of Ж,
  // so the parser and CodePointCount also meet incomplete UTF-8.
  for (std::size_t n = 0; n <= cpp.size(); ++n) CheckParses(ParseCpp, cpp.substr(0, n));
  for (std::size_t n = 0; n <= js.size(); ++n) CheckParses(ParseJScript, js.substr(0, n));
}

TEST(CFamilyRobustness, MutatedTextsFailCleanly) {
  // The fixed seed makes a failing round come up again when the test is rerun.
  std::mt19937 random(20261223);
  // Mostly openers without closers, unfinished numbers and stray keywords; \xFF is a byte that
  // never occurs in valid UTF-8.
  const std::string pieces[] = {"(",  ")",    "[",    "]",         "{",     "}",    ";",    ",",
                                "\"", "'",    "/*",   "*/",        "//",    "=",    "++",   "?",
                                ":",  ".",    "0x",   "1e",        "\\",    "Ж",    "\xFF", "\t",
                                "\n", "var ", "int ", "function ", "case ", "new ", "this"};
  for (int round = 0; round < 1000; ++round) {
    // Odd rounds use JScript and even ones C++Script; the parser and tokenizer below are picked by
    // the same test and must stay in step with it.
    std::string text = round % 2 ? kJsSeed : kCppSeed;
    int edits = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < edits; ++k) {
      // May equal the size: inserting there appends, and erasing there removes nothing.
      std::size_t at = random() % (text.size() + 1);
      switch (random() % 3) {
        case 0:
          text.erase(at, 1 + random() % 8);
          break;
        case 1:
          text.insert(at, pieces[random() % std::size(pieces)]);
          break;
        default:
          // Copies up to 11 bytes from elsewhere in the text. The modulo cannot divide by zero,
          // since at most four edits remove at most 32 bytes from a much longer seed.
          text.insert(at, text.substr(random() % text.size(), random() % 12));
          break;
      }
    }
    CheckParses(round % 2 ? ParseJScript : ParseCpp, text);
    CheckTokens(round % 2 ? TokenizeJScriptLine : TokenizeCppLine, text);
    // A failed ASSERT only leaves the helper it is in, so the loop has to stop here itself to
    // avoid piling up failures.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace volmerix::script
