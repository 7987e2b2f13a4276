// The parsers of the four dialects on a long script: 20000 lines of
// assignments whose values are long expressions over every level of the
// dialect's precedence table (signs, parentheses, calls, comparisons and
// logical operators). Times the parse alone (text to syntax tree), median of
// the runs; the dialects run in turns.
//
//   bench_parse [runs [lines]]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/FrontEnd.h"

using namespace volmerix::script;
using Clock = std::chrono::steady_clock;

namespace {

// One dialect's parser with the pieces of its test script: the head opens the script, the three
// patterns fill it and the tail closes it where the syntax needs closing.
struct Dialect {
  const char* name;
  std::unique_ptr<ast::Program> (*parse)(const SourceText&);
  const char* head;
  const char* tail;
  // Each pattern must contain one "#", because Generate() replaces the first one it finds without
  // checking that there is one.
  const char* lines[3];  // repeated in turn; "#" stands for the line number
};

const Dialect Dialects[] = {
    {"PascalScript", &ParsePascal, "var a, b, c, d, e, f, x: integer; ok: boolean; s: string;\nbegin", "end.",
     {"  x := -a + b * (c - d) div 3 mod 7 - (e shl 2) + f * f - Abs(a - b) * 2 + # * (a + (b - (c + d)));",
      "  ok := (a < b) and not (c = d) or (e >= f) xor (x <> #) and (a + b * c > d - e div f);",
      "  s := 'n' + IntToStr(a * # + b) + ', ' + IntToStr(-c - -d) + IntToStr(Max(a, b) * (e - f));"}},
    {"C++Script", &ParseCpp, "int a, b, c, d, e, f, x; bool ok; string s;\n{", "}",
     {"  x = -a + b * (c - d) / 3 % 7 - (e << 2) + f * f - Abs(a - b) * 2 + # * (a + (b - (c + d)));",
      "  ok = a < b && !(c == d) || e >= f ^ x != # && a + b * c > d - e / f ? true : a | b & c;",
      "  s = \"n\" + IntToStr(a * # + b) + \", \" + IntToStr(-c - -d) + IntToStr(Max(a, b) * (e - f));"}},
    {"JScript", &ParseJScript, "var a, b, c, d, e, f, x, ok, s;", "",
     {"x = -a + b * (c - d) / 3 % 7 - (e << 2) + f * f - Abs(a - b) * 2 + # * (a + (b - (c + d)));",
      "ok = a < b && !(c == d) || e >= f ^ x !== # && a + b * c > d - e / f ? true : a | b & c;",
      "s = \"n\" + IntToStr(a * # + b) + \", \" + IntToStr(-c - -d) + IntToStr(Max(a, b) * (e - f));"}},
    {"BasicScript", &ParseBasic, "Dim a, b, c, d, e, f, x, ok, s", "",
     {"x = -a + b * (c - d) \\ 3 Mod 7 - (e ^ 2) + f * f - Abs(a - b) * 2 + # * (a + (b - (c + d)))",
      "ok = a < b And Not c = d Or e >= f Xor x <> # AndAlso a + b * c > d - e / f OrElse a = b = c",
      "s = \"n\" & a * # + b & \", \" & -c - -d & Max(a, b) * (e - f) & 2 ^ -a ^ 2"}},
};

// Builds the script as one entry for the head, lineCount pattern lines and one entry for the tail.
// The patterns alternate by i % 3, so i = 3 takes the first pattern again, with "4" in place of
// "#".
SourceText Generate(const Dialect& d, int lineCount) {
  SourceText text;
  text.lines.emplace_back(d.head);
  for (int i = 0; i < lineCount; ++i) {
    std::string line = d.lines[i % 3];
    const std::size_t hash = line.find('#');
    // A pattern without "#" would give npos here, and replace() would throw std::out_of_range.
    line.replace(hash, 1, std::to_string(i + 1));
    text.lines.push_back(std::move(line));
  }
  text.lines.emplace_back(d.tail);
  return text;
}

// Takes a copy because sorting reorders it. The list must not be empty; seven values give index 3,
// the middle one, and an even count gives the upper of the two middle values.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // atoi() yields 0 for text that is no number, so the lower bound of 1 keeps at least one time
  // per dialect for Median().
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const int lineCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20000;
  std::vector<SourceText> texts;
  for (const Dialect& d : Dialects) texts.push_back(Generate(d, lineCount));
  std::vector<std::vector<double>> times(std::size(Dialects));
  for (int run = 0; run < runs; ++run)
    for (std::size_t i = 0; i < std::size(Dialects); ++i) {
      // The script texts are built before this loop, so generating them is not timed.
      const auto start = Clock::now();
      try {
        // The tree lives only inside the try block and is freed before the clock is read again, so
        // the time includes its destruction.
        auto program = Dialects[i].parse(texts[i]);
        if (!program) return 1;
      } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s: %d:%d %s\n", Dialects[i].name, e.line(), e.column(), e.what());
        return 1;
      }
      times[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  std::printf("parse of %d lines, median of %d runs\n", lineCount, runs);
  for (std::size_t i = 0; i < std::size(Dialects); ++i) {
    // Both iterators can be dereferenced because each dialect has at least one time by now.
    const auto [lo, hi] = std::minmax_element(times[i].begin(), times[i].end());
    std::printf("%-13s %8.2f ms  (%.2f-%.2f)\n", Dialects[i].name, Median(times[i]), *lo, *hi);
  }
  return 0;
}
