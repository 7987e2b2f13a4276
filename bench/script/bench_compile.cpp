// Compile time of a long script: a generated trading system of about 20000
// lines in PascalScript (typed variables: every expression has a static type
// worth knowing) and in JScript (untyped), each routine with typed locals,
// long arithmetic chains, comparisons, loops, string building and calls.
// compile() only (lexer, parser, compiler), median of the runs.
//
//   bench_compile [runs]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/Script.h"

using namespace volmerix::script;
using Clock = std::chrono::steady_clock;

namespace {

// Times compile() on two generated scripts of the same shape, one per dialect. Pascal() and
// JScript() write one routine pattern 870 times with long expressions from Chain(), and MedianMs()
// compiles the text repeatedly and returns the middle time. The scripts are never run, so the
// values they would compute do not matter. 870 * 23 gives 20010 lines, plus a short main part.
constexpr int Routines = 870;  // 23 lines each

// a1 op a2 op ... op aN over the routine's variables and constants.
std::string Chain(const char* const* terms, int count, const char* const* ops, int opCount, int seed) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    if (i) s += std::string(" ") + ops[(seed + i) % opCount] + " ";
    // The 6 is the length of both terms tables and must change with them: a shorter table would be
    // read past its end. Seed 1 with count 3 gives "b * x + (a + 1)".
    s += terms[(seed * 7 + i) % 6];
  }
  return s;
}

std::string Pascal() {
  static const char* const terms[] = {"a", "b", "x", "(a + 1)", "(x * 0.5)", "i"};
  static const char* const ops[] = {"+", "-", "*"};
  std::string s;
  for (int r = 0; r < Routines; ++r) {
    const std::string n = std::to_string(r);
    s += "function F" + n + "(a, b: integer; x: real): real;\n";
    s += "var\n  i, k: integer;\n  y, z: real;\n  t: string;\n  ok: boolean;\nbegin\n";
    // Seeds r to r + 3 make the four chains start at different terms and operators. The pattern
    // repeats after six seeds, so F6 gets the same chains as F0.
    s += "  y := 0;\n  z := " + Chain(terms, 12, ops, 3, r) + ";\n  t := '';\n  k := a mod 7;\n";
    s += "  for i := 1 to b do\n  begin\n";
    s += "    y := y + " + Chain(terms, 16, ops, 3, r + 1) + ";\n";
    s += "    if (i mod 3 = 0) and (y > " + Chain(terms, 6, ops, 3, r + 2) + ") then\n";
    s += "      k := k + (i div 2) - (a mod 5);\n";
    s += "    ok := (z < y) or (k >= i);\n";
    s += "    if Length(t) < 50 then t := t + IntToStr(k);\n";
    s += "  end;\n";
    s += "  z := z + " + Chain(terms, 20, ops, 3, r + 3) + ";\n";
    // A routine calls the one before it, so the callee is already declared; F0 has none to call.
    s += r ? "  Result := y + z + F" + std::to_string(r - 1) + "(k, 1, x) * 0.001;\n" : "  Result := y + z;\n";
    s += "end;\n\n";
  }
  s += "var\n  r: real;\nbegin\n  r := F" + std::to_string(Routines - 1) + "(3, 4, 1.5);\nend.\n";
  return s;
}

std::string JScript() {
  static const char* const terms[] = {"a", "b", "x", "(a + 1)", "(x * 0.5)", "i"};
  static const char* const ops[] = {"+", "-", "*"};
  std::string s;
  for (int r = 0; r < Routines; ++r) {
    const std::string n = std::to_string(r);
    s += "function F" + n + "(a, b, x)\n{\n";
    s += "  var i, k, y, z, t, ok;\n";
    s += "  y = 0;\n  z = " + Chain(terms, 12, ops, 3, r) + ";\n  t = \"\";\n  k = a % 7;\n";
    s += "  for (i = 1; i <= b; i++)\n  {\n";
    s += "    y = y + " + Chain(terms, 16, ops, 3, r + 1) + ";\n";
    s += "    if ((i % 3 == 0) && (y > " + Chain(terms, 6, ops, 3, r + 2) + "))\n";
    s += "      k = k + Trunc(i / 2) - (a % 5);\n";
    s += "    ok = (z < y) || (k >= i);\n";
    s += "    if (Length(t) < 50) t = t + IntToStr(k);\n";
    s += "  }\n";
    s += "  z = z + " + Chain(terms, 20, ops, 3, r + 3) + ";\n";
    s += r ? "  return y + z + F" + std::to_string(r - 1) + "(k, 1, x) * 0.001;\n" : "  return y + z;\n";
    // Five empty lines bring this routine from 18 lines to Pascal's 23, keeping the two scripts
    // nearly equal in length.
    s += "}\n\n\n\n\n\n";
  }
  s += "var r = F" + std::to_string(Routines - 1) + "(3, 4, 1.5);\n";
  return s;
}

double MedianMs(const GlobalUnit& unit, const char* dialect, const std::string& text, int runs, std::size_t& lines) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    // A new Script for each run, with its text set before the clock starts, so only compile() is
    // timed.
    Script script(unit);
    script.setDialect(dialect);
    script.setText(text);
    lines = script.lines().size();
    const auto start = Clock::now();
    const bool ok = script.compile();
    const auto stop = Clock::now();
    if (!ok) {
      std::fprintf(stderr, "%s: %s %s\n", dialect, script.errorPos().c_str(), script.errorMessage().c_str());
      std::exit(1);
    }
    times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::sort(times.begin(), times.end());
  // With 11 runs this is index 5, the sixth time; an even number gives the upper of the two middle
  // ones. runs must be at least 1, or times is empty.
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that is not a number becomes 0 in atoi and is raised to 1.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  GlobalUnit unit;
  std::size_t lines = 0;
  const double pascal = MedianMs(unit, "PascalScript", Pascal(), runs, lines);
  std::printf("PascalScript %zu lines: %.1f ms\n", lines, pascal);
  const double js = MedianMs(unit, "JScript", JScript(), runs, lines);
  std::printf("JScript      %zu lines: %.1f ms\n", lines, js);
  return 0;
}
