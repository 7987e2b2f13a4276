// The fused nodes of the typed dialects (an accumulation reading its operator
// in place, loops testing and stepping their counter in place) give the
// values, errors, positions and interrupt ticks of the general nodes.

#include <gtest/gtest.h>

#include <string>

#include "ScriptTestUtil.h"
#include "script/Script.h"

namespace volmerix::script {
namespace {

using scripttest::RunScript;

struct Case {
  const char* dialect;
  const char* text;
  const char* expected;  // ShowMessage lines, then the run-time error if any
};

void RunCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->text);
    const auto r = RunScript(scripttest::EmptyUnit(), c->dialect, c->text);
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output + r.runError, c->expected);
  }
}

// s := s + l op r and s := s - l op r with leaves l and r, globals and a
// routine's locals: the inner operator's results and errors at its own
// position, the outer ones at the + or -.
TEST(FusedAccumulation, ValuesAndErrorsAsTheTwoOperators) {
  const Case cases[] = {
      {"PascalScript",
       "var s, r: real; i: integer;\nbegin\n  s := 1; r := 0.25;\n"
       "  for i := 1 to 4 do s := s + i * 0.5;\n  ShowMessage(s);\n"
       "  s := s - 3 / i; ShowMessage(s);\n  s := s + 0.5 * r; ShowMessage(s);\n"
       "  s := s - (i + r); ShowMessage(s);\n  s := s + s * 2; ShowMessage(s);\n"
       "  s := s + (r - i); ShowMessage(s);\n  s := s + i / 8; ShowMessage(s);\nend.",
       "6\n5.4\n5.525\n0.275\n0.825000000000001\n-3.925\n-3.3\n"},
      {"PascalScript",
       "function F(n: integer): real;\nvar s: real; i: integer;\nbegin\n  s := 0;\n"
       "  for i := 1 to n do s := s - i * 1.5;\n  Result := s;\nend;\nbegin\n  ShowMessage(F(4));\nend.",
       "-15\n"},
      {"PascalScript", "var s, r, q: real;\nbegin\n  r := 1; q := 0;\n  s := s + r / q;\nend.",
       "4:14 Деление на ноль"},
      {"PascalScript", "var s, r: real;\nbegin\n  r := 1e200;\n  s := s - r * r;\nend.",
       "4:14 Переполнение при вычислении с плавающей точкой"},
      {"PascalScript", "var s, r: real;\nbegin\n  s := 1e308; r := 1e308;\n  s := s + r * 1;\n  ShowMessage(s);\nend.",
       "4:10 Переполнение при вычислении с плавающей точкой"},
      {"PascalScript",
       "var s, r: real;\nbegin\n  s := 5; r := 1e308;\n  try\n    s := s + r * 10;\n  except\n  end;\n"
       "  ShowMessage(s);\nend.",
       "5\n"},
      {"C++Script",
       "double s; int i;\n{\n  s = 0;\n  for (i = 1; i <= 4; i++) s = s + i * 0.5;\n  ShowMessage(s);\n"
       "  s = s - 2.5 * i; ShowMessage(s);\n}",
       "5\n-7.5\n"},
      {"C++Script", "double s, q;\n{\n  q = 0;\n  s = s + 2 / q;\n}", "4:13 Деление на ноль"},
      {"BasicScript",
       "Dim s As Double\nDim i As Integer\ns = 0\nFor i = 1 To 4\n  s = s + i * 0.5\nNext\nShowMessage(s)\n"
       "s = s - i / 2\nShowMessage(s)",
       "5\n2.5\n"},
      {"BasicScript", "Dim s, r As Double\nr = 1E300\ns = s + r * r", "3:11 Переполнение при вычислении с плавающей точкой"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// An Integer function's own name as the target: the values of the general
// assignment, an Integer operator's overflow converted at the statement (a
// Real that rounds back into the Integers stored), errors of the operands
// where they strike.
TEST(FunctionNameResult, ValuesAndErrorsAsTheGeneralAssignment) {
  const std::string basic =
      "Function G(a As Integer) As Integer\n  G = 10 \\ a + a\nEnd Function\n"
      "Function F(a As Integer, b As Integer) As Integer\n  If a = 0 Then\n    F = G(a) + 1\n"
      "  ElseIf a = 1 Then\n    F = G(b) * G(b)\n  ElseIf a = 2 Then\n    F = G(b) - G(1)\n  Else\n"
      "    F = G(a) + G(b)\n  End If\nEnd Function\nShowMessage(F(";
  const std::string args[][2] = {
      {"5, 10", "18\n"},
      {"1, 3", "36\n"},
      {"2, -9223372036854775807 - 1", "-9223372036854775808\n"},
      {"1, 3037000500", "8:5 Переполнение целого числа"},
      {"0, 0", "2:10 Деление на ноль"},
  };
  for (const auto& [call, expected] : args) {
    const std::string text = basic + call + "))";
    const Case c{"BasicScript", text.c_str(), expected.c_str()};
    RunCases(&c, &c + 1);
  }
  const Case cases[] = {
      {"BasicScript", "Function F(a As Integer) As Integer\n  F = a + 9223372036854775807\nEnd Function\n"
                      "ShowMessage(F(-1))\nShowMessage(F(1))",
       "9223372036854775806\n2:3 Переполнение целого числа"},
      {"BasicScript", "Function F(a As Integer) As Integer\n  F = a * 0.5\nEnd Function\nShowMessage(F(3))", "2\n"},
      {"BasicScript", "Function F(a As Double) As Integer\n  F = a\nEnd Function\nShowMessage(F(1e30))",
       "2:3 Переполнение целого числа"},
      {"PascalScript", "function G(a: integer): integer;\nbegin\n  G := a * 2;\nend;\n"
                       "function F(a: integer): integer;\nbegin\n  F := G(a) * G(a);\nend;\n"
                       "begin\n  ShowMessage(F(3));\n  ShowMessage(F(2147483648));\nend.",
       "36\n7:3 Переполнение целого числа"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// mod and div of an Integer + - * and an Integer constant ((i + 13) mod 20):
// the Integer results for negative, 32-bit and wider dividends and every
// divisor, read as Integer, Real and Variant; an overflow of the inner
// operator takes the untyped mod and div, with their values and errors.
// and / or of two Booleans: rule L's values, the right side only when needed.
TEST(IntegerOperatorOperands, ModDivAndLogicAsTheUntypedOperators) {
  const Case cases[] = {
      {"PascalScript",
       "var i, j, n: integer; r: real; b, c: boolean;\nbegin\n"
       "  i := -10; ShowMessage((i + 3) mod 4); ShowMessage((i * 3) div 4);\n"
       "  i := 10000000000; ShowMessage((i + 1) mod 7); ShowMessage((i - 1) div 7);\n"
       "  i := 5; ShowMessage((i - 1) mod 1); ShowMessage((i + 1) mod -4); ShowMessage((i + 1) div -4);\n"
       "  r := (i + 2) div 2; ShowMessage(r); n := (i * 7) mod 20 + 1; ShowMessage(n);\n"
       "  i := 4294967295; ShowMessage((i + 0) mod 10); ShowMessage((i + 1) mod 10); ShowMessage((i + 1) div 10);\n"
       "  j := 0; b := True; c := False;\n"
       "  ShowMessage((i > 0) and (j = 0)); ShowMessage((i < 0) and (1 div j = 0)); ShowMessage((j = 0) or (1 div j = 0));\n"
       "  ShowMessage(b and c); ShowMessage(b or c); ShowMessage(c or (i > j)); ShowMessage(i and 6);\n"
       "  if (i > 0) and not c then ShowMessage('both');\n"
       "  i := 9223372036854775807; ShowMessage((i + 1) mod 7);\nend.",
       "-3\n-7\n5\n1428571428\n0\n2\n-1\n3\n16\n5\n6\n429496729\nTrue\nFalse\nTrue\nFalse\nTrue\nTrue\n6\n"
       "both\n12:49 Переполнение целого числа"},
      {"PascalScript", "var i, j: integer;\nbegin\n  i := 9223372036854775807; j := 2;\n  ShowMessage((i * j) div 3);\nend.",
       "4:23 Переполнение целого числа"},
      {"PascalScript", "var i: integer; r: real;\nbegin\n  i := -9223372036854775807 - 1;\n"
                       "  r := (i - 1) div 3; ShowMessage(r); ShowMessage((i - 1) mod 3);\nend.",
       "-3.07445734561826E18\n-2\n"},
      {"PascalScript", "var i, n: integer;\nbegin\n  i := -9223372036854775807 - 1;\n  n := (i - 1) mod 3; ShowMessage(n);\n"
                       "  n := (i - 1) div 3; ShowMessage(n);\n  i := 9223372036854775807;\n  n := (i + 1) div 7;\nend.",
       "-2\n-3074457345618258602\n7:16 Переполнение целого числа"},
      {"PascalScript", "var i, j: integer;\nbegin\n  i := 1; j := 0;\n  ShowMessage((i > 0) and (1 div j = 0));\nend.",
       "4:30 Деление на ноль"},
      {"PascalScript",
       "var i, j, k: integer; b: boolean;\nbegin\n  i := 1; j := 2; k := 0;\n"
       "  ShowMessage((i > 0) and (j > 1) and (k = 0));\n  ShowMessage((i > 0) and (j > 5) and (1 div k = 0));\n"
       "  ShowMessage((i > 5) or (j > 5) or (k = 0));\n  ShowMessage(((i > 0) and (j > 0)) or (1 div k = 0));\n"
       "  b := (i > 0) and (j > 0) and (k > 0); ShowMessage(b);\n  ShowMessage(((i > 0) or (j > 0)) and 6);\n"
       "  ShowMessage((i > 0) and (j > 0) and (1 div k = 0));\nend.",
       "True\nFalse\nTrue\nTrue\nFalse\nTrue\n10:42 Деление на ноль"},
      {"C++Script", "int i; { i = 7; ShowMessage((i + 13) % 20); ShowMessage((i - 20) % 6); ShowMessage((i * 5) / 3); }",
       "0\n-1\n11.6666666666667\n"},
      {"BasicScript", "Dim i As Integer\nDim b As Boolean\ni = 7\nShowMessage(((i + 13) Mod 20) + 1)\n"
                      "ShowMessage((i > 0) And (i < 5))\nShowMessage((i > 0) Or (i < 5))\nb = (i > 6) And (i < 8)\n"
                      "ShowMessage(b)",
       "1\nFalse\nTrue\nTrue\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// A number stored into an element of an array of Real: the indices before
// the value, Integers and an Integer overflow stored as Reals, the value's
// errors at its operator, index errors at the target, the dynamic arrays of
// BasicScript with their index count checked at run time.
TEST(RealElementStore, ValuesOrderAndErrorsAsTheGeneralStore) {
  const Case cases[] = {
      {"PascalScript",
       "var a: array[1..3] of real; m: array[1..2, 1..2] of real; i, j: integer; r, q: real;\n"
       "function F(k: integer): integer;\nbegin\n  ShowMessage('index ' + IntToStr(k)); Result := k;\nend;\n"
       "function G(v: real): real;\nbegin\n  ShowMessage('value'); Result := v;\nend;\nbegin\n"
       "  i := 7; a[1] := 2; a[2] := i * 0.5; a[3] := i div 2;\n"
       "  ShowMessage(a[1]); ShowMessage(a[2]); ShowMessage(a[3]);\n"
       "  m[F(2), F(1)] := G(1.25); ShowMessage(m[2, 1]);\n"
       "  i := 9223372036854775807; j := 1; a[1] := i + j; ShowMessage(a[1]);\n  r := 1; q := 0;\n"
       "  try a[2] := r / q; except ShowMessage(ExceptionMessage); end;\n  ShowMessage(a[2]);\n  a[4] := 1.5;\nend.",
       "2\n3.5\n3\nindex 2\nindex 1\nvalue\n1.25\n9.22337203685478E18\nДеление на ноль\n3.5\n18:4 Индекс вне диапазона"},
      {"BasicScript",
       "Dim m(1 To 2, 1 To 2) As Double\nDim d() As Double\nDim i As Integer\ni = 3\nm(1, 2) = i * 2\n"
       "ShowMessage(m(1, 2))\nReDim d(2)\nd(2) = i / 4\nShowMessage(d(2))\nd(1, 1) = 5",
       "6\n0.75\n10:1 Неверное число индексов"},
      {"BasicScript", "Dim m(1 To 2, 1 To 2) As Double\nm(3, 1) = 1", "2:1 Индекс вне диапазона"},
      {"C++Script", "double a[3];\n{\n  a[1] = 4 / 8;\n  ShowMessage(a[1]);\n  a[-1] = 2;\n}", "0.5\n5:4 Индекс вне диапазона"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// if over an Integer comparison of a variable with a variable or constant,
// alone, with else, as "if (c) s; rest" in a routine and inside loops whose
// break and continue pass through it.
TEST(FusedIfComparison, BranchesAsTheGeneralIf) {
  const Case cases[] = {
      {"C++Script",
       "int g, k;\nint Sign(int n) { if (n < 0) return -1; if (n == 0) return 0; return 1; }\n"
       "int Count(int n) { int c; c = 0; while (true) { if (n <= 0) break; c++; n--; } return c; }\n{\n"
       "  g = 3; k = 3;\n  if (g == k) ShowMessage(\"eq\"); else ShowMessage(\"ne\");\n"
       "  if (g != 4) ShowMessage(\"ne4\");\n  if (g > k) ShowMessage(\"gt\"); else ShowMessage(\"not gt\");\n"
       "  if (g >= k) ShowMessage(\"ge\");\n  if (g < 2) ShowMessage(\"lt2\"); else if (g <= 3) ShowMessage(\"le3\");\n"
       "  ShowMessage(Sign(-5)); ShowMessage(Sign(0)); ShowMessage(Sign(9));\n  ShowMessage(Count(4));\n"
       "  for (k = 0; k < 6; k++) { if (k == 1) continue; if (k >= 4) break; ShowMessage(k); }\n}",
       "eq\nne4\nnot gt\nge\nle3\n-1\n0\n1\n4\n0\n2\n3\n"},
      {"PascalScript",
       "var i, j: integer;\nfunction Fib(n: integer): integer;\nbegin\n"
       "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\nend;\nbegin\n"
       "  i := 5; j := -9223372036854775807 - 1;\n  if i > j then ShowMessage('i > min');\n"
       "  if j >= i then ShowMessage('wrong') else ShowMessage('min < i');\n  if i <> 5 then ShowMessage('wrong');\n"
       "  ShowMessage(Fib(15));\n"
       "  for i := 1 to 5 do begin if i = 3 then Continue; if i > 4 then Break; ShowMessage(i); end;\nend.",
       "i > min\nmin < i\n610\n1\n2\n4\n"},
      {"BasicScript",
       "Function Fib(n As Integer) As Integer\n  If n < 2 Then\n    Fib = n\n  Else\n    Fib = Fib(n - 1) + Fib(n - 2)\n"
       "  End If\nEnd Function\nShowMessage(Fib(20))",
       "6765\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
  // Every call of a routine whose body is a fused if ticks once: Fib(10)
  // makes 177 calls.
  Script s(scripttest::EmptyUnit());
  s.setDialect("C++Script");
  s.setText("int Fib(int n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }\nint r;\n{ r = Fib(10); }");
  ASSERT_TRUE(s.compile()) << s.errorMessage();
  static int polls;
  polls = 0;
  s.setInterruptCallback([](void*) { return ++polls == 0; }, 1);
  s.execute();
  EXPECT_EQ(polls, 177);
  EXPECT_EQ(s.getVariable("r").toInt(), 55);
}

// C for loops whose test compares the counter with an Integer constant and
// whose step adds or subtracts one: every relation, a counter changed by the
// body, steps that are no addition, the ends of the Integer range.
TEST(CountedCLoops, TurnsAsTheGeneralLoop) {
  const Case cases[] = {
      {"C++Script", "int i; { for (i = 0; i < 3; i++) ShowMessage(i); ShowMessage(i); }", "0\n1\n2\n3\n"},
      {"C++Script", "int i; { for (i = 10; i > 0; i -= 3) ShowMessage(i); ShowMessage(i); }", "10\n7\n4\n1\n-2\n"},
      {"C++Script", "int i; { for (i = 0; i <= 6; i += 2) ShowMessage(i); }", "0\n2\n4\n6\n"},
      {"C++Script", "int i; { for (i = 5; i >= 5; i--) ShowMessage(i); ShowMessage(i); }", "5\n4\n"},
      {"C++Script", "int i; { for (i = 0; i == 0; i++) ShowMessage(i); ShowMessage(i); }", "0\n1\n"},
      {"C++Script", "int i; { for (i = 0; i < 6; i++) { ShowMessage(i); i = i + 1; } }", "0\n2\n4\n"},
      {"C++Script", "int i; { for (i = 1; i < 100; i *= 3) ShowMessage(i); }", "1\n3\n9\n27\n81\n"},
      {"C++Script", "int i; { for (i = 0; i < 10; i++) { if (i == 1) continue; if (i == 3) break; ShowMessage(i); } "
                    "ShowMessage(i); }",
       "0\n2\n3\n"},
      {"C++Script", "int i; { for (i = 0; i < -9223372036854775807 - 1; i++) ShowMessage(i); ShowMessage('none'); }",
       "none\n"},
      {"C++Script", "int i; { for (i = 9223372036854775807; i > 9223372036854775807; i--) ShowMessage(i); "
                    "ShowMessage('none'); }",
       "none\n"},
      {"C++Script", "int i; { for (i = -9223372036854775800; i > -9223372036854775807 - 1; i -= 8) ShowMessage(i); "
                    "ShowMessage(i); }",
       "-9223372036854775800\n-9223372036854775808\n"},
      {"C++Script", "int i; { for (i = 9223372036854775800; i <= 9223372036854775807; i += 4) ShowMessage(i); }",
       "9223372036854775800\n9223372036854775804\n1:66 Переполнение целого числа"},
      {"C++Script", "int i; { for (i = 3; i != 0; i--) ShowMessage(i); }", "3\n2\n1\n"},
      {"JScript", "for (var i = 0; i < 4; i += 2) { ShowMessage(i); if (i == 2) i = 'x'; }",
       "0\n2\n1:19 Невозможно преобразовать 'x2' в число"},
      {"JScript", "for (var i = 0; i < 3; i++) { ShowMessage(i); if (i == 1) i = 1.5; }", "0\n1\n2.5\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// A fused loop ticks the interrupt counter once per turn as the general one
// does, and an interrupt leaves the variables as the turns before it left them.
TEST(FusedLoopInterrupt, OneTickPerTurnAndTheValuesOfTheTurnsDone) {
  struct TickCase {
    const char* dialect;
    const char* text;
    int ticks;  // of a whole run
  };
  const TickCase cases[] = {
      {"PascalScript", "var s: real; i: integer;\nbegin\n  for i := 1 to 40 do s := s + i * 0.5;\nend.", 40},
      {"C++Script", "double s; int i;\n{\n  for (i = 0; i < 40; i++) s = s + i * 0.5;\n}", 40},
      {"C++Script", "double s; int i;\n{\n  for (i = 40; i > 0; i -= 2) s = s - i * 0.5;\n}", 20},
      {"BasicScript", "Dim s As Double\nDim i As Integer\nFor i = 1 To 40\n  s = s + i * 0.5\nNext", 40},
  };
  static int polls;
  static int stopAt;
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.text);
    Script s(scripttest::EmptyUnit());
    s.setDialect(c.dialect);
    s.setText(c.text);
    ASSERT_TRUE(s.compile()) << s.errorMessage();
    polls = 0;
    stopAt = 0;
    s.setInterruptCallback([](void*) { return ++polls == stopAt; }, 1);
    s.execute();
    EXPECT_EQ(polls, c.ticks);
    // Stopped at the fifth tick: five turns done, the sixth not begun.
    polls = 0;
    stopAt = 5;
    s.setVariable("s", 0.0);
    try {
      s.execute();
      ADD_FAILURE() << "not interrupted";
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), "Выполнение скрипта прервано");
      EXPECT_EQ(e.line(), 3);
    }
    const double turn = std::string(c.text).find("i -= 2") != std::string::npos ? -(40 + 38 + 36 + 34 + 32) * 0.5
                        : std::string(c.dialect) == "C++Script"                  ? (0 + 1 + 2 + 3 + 4) * 0.5
                                                                                  : (1 + 2 + 3 + 4 + 5) * 0.5;
    EXPECT_EQ(s.getVariable("s").toReal(), turn);
  }
}

}  // namespace
}  // namespace volmerix::script
