// The untyped operators and statements that pass numbers in registers
// (JScript's variables): the kinds of their results, the general operators'
// results for texts, Empty and Booleans, the errors at their positions, every
// operand evaluated once and in order, the interrupt ticks of their loops.

#include <gtest/gtest.h>

#include <string>

#include "ScriptTestUtil.h"
#include "script/Script.h"

namespace volmerix::script {
namespace {

using scripttest::RunScript;

struct Case {
  const char* text;
  const char* expected;  // ShowMessage lines, then the run-time error if any
};

void RunCases(const Case* begin, const Case* end, const char* dialect = "JScript") {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->text);
    const auto r = RunScript(scripttest::EmptyUnit(), dialect, c->text);
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output + r.runError, c->expected);
  }
}

// A global's kind and text after one run.
struct KindCase {
  const char* text;
  const char* variable;
  Kind kind;
  const char* value;
};

void RunKindCases(const KindCase* begin, const KindCase* end) {
  for (const KindCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->text);
    Script s(scripttest::EmptyUnit());
    s.setDialect("JScript");
    s.setText(c->text);
    ASSERT_TRUE(s.compile()) << s.errorMessage();
    s.execute();
    const Variant v = s.getVariable(c->variable);
    EXPECT_EQ(v.kind(), c->kind) << KindName(v.kind());
    EXPECT_EQ(v.toText(), c->value);
  }
}

// v = e, v = v op e, v op= e and operators inside expressions: an Integer
// stays an Integer, / gives a Real, a 64-bit overflow of + - * gives the Real,
// and a Real anywhere makes the result Real.
TEST(UntypedNumbers, KindsAsTheVariantOperators) {
  const KindCase cases[] = {
      {"var a = 1; var b = 2; var s = a + b;", "s", Kind::Integer, "3"},
      {"var s = 0; for (var i = 1; i <= 4; i++) s = s + i;", "s", Kind::Integer, "10"},
      {"var s = 0; for (var i = 1; i <= 4; i++) s = s + i * 0.5;", "s", Kind::Real, "5"},
      {"var s = 1; for (var i = 1; i <= 4; i++) s = s * i - 1;", "s", Kind::Integer, "-17"},
      {"var s = 10; var d = 4; s = s - d;", "s", Kind::Integer, "6"},
      {"var s = 6; var d = 3; s = s / d;", "s", Kind::Real, "2"},
      {"var s = 7; var d = 2; s /= d;", "s", Kind::Real, "3.5"},
      {"var s = 7; var d = 2; s %= d;", "s", Kind::Integer, "1"},
      {"var s = 7; var d = 2; s *= d;", "s", Kind::Integer, "14"},
      {"var s = 7; var d = 2.5; s -= d;", "s", Kind::Real, "4.5"},
      {"var s = 9223372036854775807; s = s + 1;", "s", Kind::Real, "9.22337203685478E18"},
      {"var s = 9223372036854775807; var one = 1; s += one;", "s", Kind::Real, "9.22337203685478E18"},
      {"var a = 9223372036854775807; var s = a * 2;", "s", Kind::Real, "1.84467440737096E19"},
      {"var a = -9223372036854775807; var b = 10; var s = 0; s = a - b;", "s", Kind::Real, "-9.22337203685478E18"},
      {"var i = 10; var s = i % 7 * 1.5 - i % 3;", "s", Kind::Real, "3.5"},
      {"var i = 9; var s = i % 7;", "s", Kind::Integer, "2"},
      {"var i = -9; var s = i % 7;", "s", Kind::Integer, "-2"},
      {"var i = 4294967301; var s = i % 7;", "s", Kind::Integer, "2"},
      {"var i = 7.5; var s = i % 2;", "s", Kind::Integer, "0"},
      {"var i = 5; var s = i % -1;", "s", Kind::Integer, "0"},
      {"var s = 3; s = s % 2;", "s", Kind::Integer, "1"},
      {"var a = 2; var b = 2.0; var s = a * b;", "s", Kind::Real, "4"},
      {"function f(n) { if (n < 2) return n; return f(n - 1) + f(n - 2); } var s = f(10);", "s", Kind::Integer, "55"},
      {"function f(n) { if (n < 2) return n; return f(n - 1) + f(n - 2); } var s = f(10.5);", "s", Kind::Real,
       "99.5"},
      {"function f(n) { if (n < 2) return n; return f(n - 1) + f(n - 2); } var s = f('7');", "s", Kind::Integer, "13"},
  };
  RunKindCases(std::begin(cases), std::end(cases));
}

// Texts, Empty, Null and Booleans through the same nodes: the general
// operators' results, texts appended as before.
TEST(UntypedNumbers, OtherKindsTakeTheGeneralOperators) {
  const KindCase cases[] = {
      {"var a = 'x'; var s = a + 1;", "s", Kind::String, "x1"},
      {"var a = 'x'; var s = 1 + a;", "s", Kind::String, "1x"},
      {"var s = 1; var t = 'a'; s = s + t;", "s", Kind::String, "1a"},
      {"var s = 'a'; s = s + 1;", "s", Kind::String, "a1"},
      {"var s = 'ab'; var u = 'c'; s += u;", "s", Kind::String, "abc"},
      {"var s = 'ab'; for (var i = 0; i < 3; i++) s = s + i;", "s", Kind::String, "ab012"},
      {"var a = '1'; var b = '2'; var s = (a + b) + (b + a);", "s", Kind::String, "1221"},
      {"var a = '6'; var s = a * 2;", "s", Kind::Integer, "12"},
      {"var a = '6'; var s = 0; s = s + a * 0.5;", "s", Kind::Real, "3"},
      {"var s = '6'; s = s - 1;", "s", Kind::Integer, "5"},
      {"var s = '6'; var d = '4'; s -= d;", "s", Kind::Integer, "2"},
      {"var e; var s = e + 1;", "s", Kind::Integer, "1"},
      {"var e; e = e + 2.5;", "e", Kind::Real, "2.5"},
      {"var e; var d = 2; e *= d;", "e", Kind::Integer, "0"},
      {"var b = true; var s = b + 1;", "s", Kind::Integer, "2"},
      {"var b = true; var s = 2; s = s * b;", "s", Kind::Integer, "2"},
      {"var n = null; var s = 3; s = s - n;", "s", Kind::Integer, "3"},
  };
  RunKindCases(std::begin(cases), std::end(cases));
}

// Comparisons: Integers, Reals, an Integer against a Real, texts, Empty.
TEST(UntypedNumbers, ComparisonsAsTheVariantComparison) {
  const Case cases[] = {
      {"var i = 2; var r = 2.0; ShowMessage(i == r); ShowMessage(i < 2.5); ShowMessage(r >= i);",
       "True\nTrue\nTrue\n"},
      {"var i = 3; var r = 2.5; if (i > r) ShowMessage('gt'); if (r < i) ShowMessage('lt');", "gt\nlt\n"},
      {"var a = 'abc'; if (a < 'abd') ShowMessage('lt'); if (a == 'abc') ShowMessage('eq');", "lt\neq\n"},
      {"var a = '10'; var b = 9; ShowMessage(a > b); ShowMessage(b < a);", "True\nTrue\n"},
      {"var e; ShowMessage(e == 0); ShowMessage(e < 1); ShowMessage(e == '');", "True\nTrue\nTrue\n"},
      {"var s = 0; var i = 0; while (i < 5.5) { s += i; i++; } ShowMessage(s); ShowMessage(i);", "15\n6\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// Errors of the fast nodes come from the general operators at the operator's
// position (the statement's for v op= e), in a routine as at the top level.
TEST(UntypedNumbers, ErrorsAtTheirPositions) {
  const Case cases[] = {
      {"var a = 1e308;\nvar s = a * 10;", "2:11 Переполнение при вычислении с плавающей точкой"},
      {"var s = 1e308;\ns = s + s;", "2:7 Переполнение при вычислении с плавающей точкой"},
      {"var s = 1e308;\nvar t = 1e308;\ns += t;", "3:1 Переполнение при вычислении с плавающей точкой"},
      {"var s = 1; var z = 0;\ns = s / z;", "2:7 Деление на ноль"},
      {"var s = 5; var z = 0;\ns %= z;", "2:1 Деление на ноль"},
      {"var s = 5; var z = 0;\nvar t = s % z;", "2:11 Деление на ноль"},
      {"var a = 'x';\nvar s = a - 1;", "2:11 Невозможно преобразовать 'x' в число"},
      {"var s = 'x';\ns = s * 2;", "2:7 Невозможно преобразовать 'x' в число"},
      {"var s = 2; var t = 'y';\ns = s - t;", "2:7 Невозможно преобразовать 'y' в число"},
      {"var s = 2; var t = 'y';\ns -= t;", "2:1 Невозможно преобразовать 'y' в число"},
      {"var a = new Array(2);\nvar s = 1 + a;", "2:11 Несовместимые типы"},
      {"function f(v) {\n  var s = 1;\n  s = s / v;\n  return s;\n}\nShowMessage(f(4));\nShowMessage(f(0));",
       "0.25\n3:9 Деление на ноль"},
      {"var s = 0; var t;\ntry { t = 'q'; s = s + t * 2; } catch (e) { ShowMessage(e.message); }\nShowMessage(s);",
       "Невозможно преобразовать 'q' в число\n0\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// Every operand is evaluated once, left to right; v = v op e reads v before e,
// v op= e reads v after e, as the general nodes do.
TEST(UntypedNumbers, OperandsOnceAndInOrder) {
  const Case cases[] = {
      {"function f(v) { ShowMessage(v); return v; }\nvar s = f(1) - f(2.5) * f('3');\nShowMessage(s);",
       "1\n2.5\n3\n-6.5\n"},
      {"function f(v) { ShowMessage(v); return v; }\nvar s = f('a') + f(2) + f(3);\nShowMessage(s);",
       "a\n2\n3\na23\n"},
      {"function f() { s = 100; return 1; }\nvar s = 5;\ns = s + f();\nShowMessage(s);", "6\n"},
      {"function f() { s = 100; return 1; }\nvar s = 5;\ns += f();\nShowMessage(s);", "101\n"},
      {"function f() { s = 100; return 1; }\nvar s = 5;\nvar t = s * f();\nShowMessage(t); ShowMessage(s);",
       "5\n100\n"},
      {"function g() { s = 'zz'; return 'b'; }\nvar s = 'a';\ns = s + g();\nShowMessage(s);", "ab\n"},
      {"function g() { s = 'zz'; return 'b'; }\nvar s = 'a';\ns += g();\nShowMessage(s);", "zzb\n"},
      {"function g() { s = 'zz'; return 2; }\nvar s = 3;\ns = s - g();\nShowMessage(s);", "1\n"},
      {"var c = 0;\nfunction f() { c++; return 2; }\nvar s = 1;\ns = s * f() + f();\ns += f();\nShowMessage(s); "
       "ShowMessage(c);",
       "6\n3\n"},
      {"var c = 0;\nfunction f() { c++; return 'x'; }\nvar s = 1;\ns = s + f();\nShowMessage(s); ShowMessage(c);",
       "1x\n1\n"},
      {"function k(n) { var s = 0; for (var i = 0; i < n; i++) { s = s + i * 1.5; s -= i; } return s; }\n"
       "ShowMessage(k(5));",
       "5\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// Loops over the fast statements tick once per turn, calls once per call;
// an interrupt leaves the variables as the turns before it left them.
TEST(UntypedNumbers, InterruptTicks) {
  struct TickCase {
    const char* text;
    int ticks;         // of a whole run
    const char* sAfterFive;  // s when stopped at the fifth tick, or null
  };
  const TickCase cases[] = {
      {"var s = 0;\nfor (var i = 0; i < 40; i++) s = s + i * 0.5;", 40, "5"},
      {"var s = 0;\nfor (var i = 0; i < 40; i++) { s = s + (i % 7) * 1.5 - (i % 3); }", 40, "11"},
      {"var s = 0; var i = 0;\nwhile (i < 40) { s += i; i++; }", 40, "10"},
      {"var s = 0; var d = 2;\nfor (var i = 0; i < 40; i++) s = s + i / d;", 40, "5"},
      {"function f(n) { if (n < 2) return n; return f(n - 1) + f(n - 2); }\nvar s = f(10);", 177, nullptr},
  };
  static int polls;
  static int stopAt;
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.text);
    Script s(scripttest::EmptyUnit());
    s.setDialect("JScript");
    s.setText(c.text);
    ASSERT_TRUE(s.compile()) << s.errorMessage();
    polls = 0;
    stopAt = 0;
    s.setInterruptCallback([](void*) { return ++polls == stopAt; }, 1);
    s.execute();
    EXPECT_EQ(polls, c.ticks);
    polls = 0;
    stopAt = 5;
    try {
      s.execute();
      ADD_FAILURE() << "not interrupted";
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), "Выполнение скрипта прервано");
    }
    if (c.sAfterFive) {
      EXPECT_EQ(s.getVariable("s").toText(), c.sAfterFive);
    }
  }
}

// v = v + l op r and v = v - l op r with leaves l and r (one node): the two
// operators' kinds, results and errors, the inner one's at its own position.
TEST(UntypedNumbers, AccumulationOfLeaves) {
  const KindCase kinds[] = {
      {"var s = 0; var d = 2; for (var i = 1; i <= 4; i++) s = s - i % d;", "s", Kind::Integer, "-2"},
      {"var s = 0; for (var i = 1; i <= 4; i++) s = s + 3 * i;", "s", Kind::Integer, "30"},
      {"var s = 0; for (var i = 1; i <= 4; i++) s = s + i / 2;", "s", Kind::Real, "5"},
      {"var s = 9223372036854775807; var a = 1; var b = 1; s = s + a * b;", "s", Kind::Real, "9.22337203685478E18"},
      {"var s = 0; var a = 9223372036854775807; s = s + a * 2;", "s", Kind::Real, "1.84467440737096E19"},
      {"var s = 'a'; var i = 3; s = s + i * 2;", "s", Kind::String, "a6"},
      {"var s = 1; var t = 'b'; s = s + (t + 2);", "s", Kind::String, "1b2"},
      {"var s = 1; var t = '4'; s = s - t * 2;", "s", Kind::Integer, "-7"},
      {"var e; var i = 2; e = e - i * 3;", "e", Kind::Integer, "-6"},
      {"var s = true; var i = 2; s = s + i * 3;", "s", Kind::Integer, "7"},
  };
  RunKindCases(std::begin(kinds), std::end(kinds));
  const Case errors[] = {
      {"var s = 1; var z = 0;\ns = s + 1 / z;", "2:11 Деление на ноль"},
      {"var s = 1; var z = 0;\ns = s - z % z;", "2:11 Деление на ноль"},
      {"var s = 1e308; var t = 1e308;\ns = s + t * 1;", "2:7 Переполнение при вычислении с плавающей точкой"},
      {"var s = 1; var t = 1e308;\ns = s - t * t;", "2:11 Переполнение при вычислении с плавающей точкой"},
      {"var s = 0; var t = 'x';\ns = s + t * 2;", "2:11 Невозможно преобразовать 'x' в число"},
      {"var s = 'x'; var t = 2;\ns = s - t * 2;", "2:7 Невозможно преобразовать 'x' в число"},
  };
  RunCases(std::begin(errors), std::end(errors));
}

// if over a comparison of leaves (if (n < 2) ..., with and without else, and
// "if (c) s; rest"): numbers compared in place, anything else as the
// comparison's node compares it, with its errors.
TEST(UntypedNumbers, IfOverComparisonOfLeaves) {
  const Case cases[] = {
      {"function t(n) { if (n < 2) return 'lt'; return 'ge'; }\n"
       "ShowMessage(t(1)); ShowMessage(t(2)); ShowMessage(t(1.5)); ShowMessage(t(2.5)); ShowMessage(t('10'));\n"
       "ShowMessage(t('1')); var u; ShowMessage(t(u)); ShowMessage(t(true));",
       "lt\nge\nlt\nge\nge\nlt\nlt\nlt\n"},
      {"var a = 3; var b = 3.0;\nif (a == b) ShowMessage('eq'); else ShowMessage('ne');\n"
       "if (a != b) ShowMessage('ne'); else ShowMessage('eq');\nif (a >= 3) ShowMessage('ge');\n"
       "if (b > 3) ShowMessage('gt'); else ShowMessage('le');",
       "eq\neq\nge\nle\n"},
      {"var a = 'abc'; var b = 'abd';\nif (a < b) ShowMessage('lt'); else ShowMessage('ge');\n"
       "if (b <= a) ShowMessage('le'); else ShowMessage('gt');",
       "lt\ngt\n"},
      {"var e; var z = 0;\nif (e == z) ShowMessage('empty is 0');\nif (e < 1) ShowMessage('empty below 1');",
       "empty is 0\nempty below 1\n"},
      {"function t(n) { if (n > 9223372036854775806) return 'big'; return 'small'; }\n"
       "ShowMessage(t(9223372036854775807)); ShowMessage(t(9223372036854775806)); ShowMessage(t(1e19));",
       "big\nsmall\nbig\n"},
      {"var a = new Array(2); var b = 1;\nif (a < b) ShowMessage('x');", "2:7 Несовместимые типы"},
      {"function t(n) {\n  if (n < 2) return n;\n  return 'x';\n}\nShowMessage(t(1));\nShowMessage(t(new Array(1)));",
       "1\n2:9 Несовместимые типы"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// Variant variables of the typed dialects take the same nodes.
TEST(UntypedNumbers, VariantVariablesOfOtherDialects) {
  const Case cases[] = {
      {"var s, d: variant; i: integer;\nbegin\n  s := 0; d := 2;\n  for i := 1 to 4 do s := s + i / d;\n"
       "  ShowMessage(s);\n  s := 'a';\n  s := s + i;\n  ShowMessage(s);\n  d := 0;\n  s := 1;\n  s := s / d;\nend.",
       "5\na5\n11:10 Деление на ноль"},
  };
  RunCases(std::begin(cases), std::end(cases), "PascalScript");
}

}  // namespace
}  // namespace volmerix::script
