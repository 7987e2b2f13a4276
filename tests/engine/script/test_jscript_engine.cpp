// JScript through the whole engine: hoisting, persistent globals, members, new Array, strict
// comparison, switch with expression labels, and compile errors with their positions.
#include <gtest/gtest.h>

#include <string>

#include "script/Script.h"

namespace volmerix::script {
namespace {

// Runs a script a number of times; ShowMessage lines are the output, errors end it.
std::string Js(const std::string& text, int executions = 1) {
  // The unit, the script and the output are created anew for each call, so no case sees the
  // globals of another.
  GlobalUnit unit;
  unit.freeze();
  Script script(unit);
  std::string out;
  // The handler below has no captures, so the address of out travels as the host context and comes
  // back as its first argument.
  script.setHostContext(&out);
  script.setMessageHandler([](void* host, std::string_view line) {
    *static_cast<std::string*>(host) += std::string(line) + "\n";
  });
  // Dialect and text are both set before compile(), which works on what the script holds at that
  // moment.
  script.setDialect("JScript");
  script.setText(text);
  // A script that does not compile is never executed; the "compile: " prefix keeps such a failure
  // apart from one at run time, which starts with "error: ".
  if (!script.compile()) return "compile: " + script.errorMessage() + " @" + script.errorPos();
  // The same Script is executed again without a new compile, so globals can carry a value from one
  // execution to the next.
  for (int k = 0; k < executions; ++k) {
    try {
      script.execute();
    } catch (const ScriptError& e) {
      // What was shown before the error is kept in front of it: a script that shows "b" and then
      // fails gives "b\nerror: ...", which proves how far it ran.
      return out + "error: " + e.what() + " @" + std::to_string(e.line()) + ":" + std::to_string(e.column());
    }
  }
  return out;
}

// One script and the whole text expected from Js(). The name only labels a failure.
struct Case {
  std::string name;
  std::string text;
  std::string output;
};

TEST(JScriptEngine, ConstructsBehave) {
  // The output also shows the order of evaluation. In the switch case, k = 0 calls one() once,
  // matches 1 - 1 and falls through to "from one" without trying the second label; k = 1 calls it
  // twice and matches the second label; k = 2 calls it twice and ends in default. Run-time
  // positions point at the operation and not at the statement: 1:36 is the bracket of s[0], 1:26
  // is the name charAt after the dot.
  const Case cases[] = {
      {"var is hoisted to its function: the global stays untouched",
       "var x = 1;\nfunction f() { x = 5; var x; return x; }\nShowMessage(f()); ShowMessage(x);", "5\n1\n"},
      {"a var used before its declaration is Empty",
       "function f() { var s = VarIsEmpty(t); if (true) { var t = 2; } return s + \" \" + t; "
       "}\nShowMessage(f());",
       "True 2\n"},
      {"a repeated var only assigns",
       "var a = 1; var a; ShowMessage(a); var a = 3; ShowMessage(a);\n"
       "function g(p) { var p; var q = p; var q; return q; }\nShowMessage(g(7));",
       "1\n3\n7\n"},
      {"functions may stand between the top-level statements and are known before",
       "ShowMessage(twice(4));\nfunction twice(n) { return n * 2; }\nShowMessage(twice(5));", "8\n10\n"},
      {"defaults, recursion, a function without return gives Empty",
       "function fib(n, a = 0) { return n < 2 ? n + a : fib(n - 1) + fib(n - 2); }\n"
       "function nothing() { }\nShowMessage(fib(15)); ShowMessage(VarIsEmpty(nothing()));",
       "610\nTrue\n"},
      {"string members are 0-based",
       "var s = \"Hello\";\nShowMessage(s.length); ShowMessage(s.charAt(1)); ShowMessage(s.charAt(9) == "
       "\"\");\n"
       "ShowMessage(s.charCodeAt(0)); ShowMessage(s.indexOf(\"l\")); ShowMessage(s.indexOf(\"z\"));\n"
       "ShowMessage(s.substring(1, 3)); ShowMessage(s.substring(3, 1)); ShowMessage(s.substring(2));\n"
       "ShowMessage(s.toUpperCase() + s.toLowerCase()); ShowMessage(s[4]);",
       "5\ne\nTrue\n72\n2\n-1\nel\nel\nllo\nHELLOhello\no\n"},
      {"push appends and gives the new length; array length",
       "var a = [];\nShowMessage(a.push(10)); ShowMessage(a.push(\"x\")); ShowMessage(a.length); "
       "ShowMessage(a[1]);",
       "1\n2\n2\nx\n"},
      {"new Array with one and two sizes; a[i][j] is a[i, j]",
       "var a = new Array(3); var m = new Array(2, 3);\nm[1][2] = 5; m[0, 0] = 1;\n"
       "ShowMessage(a.length); ShowMessage(High(m, 2)); ShowMessage(m[1, 2] + m[0][0]); "
       "ShowMessage(VarIsEmpty(a[2]));",
       "3\n2\n6\nTrue\n"},
      {"=== compares kinds without conversion, == converts",
       "ShowMessage(1 === 1.0); ShowMessage(\"1\" == 1); ShowMessage(\"1\" === 1); ShowMessage(\"1\" !== "
       "1);\n"
       "ShowMessage(null === null); ShowMessage(true == 1); ShowMessage(true === 1);",
       "True\nTrue\nFalse\nTrue\nTrue\nTrue\nFalse\n"},
      {"switch labels are any expressions, tried in order, falling through",
       "function one() { ShowMessage(\"one?\"); return 1; }\n"
       "for (var k = 0; k < 3; k++) { switch (k) { case one() - 1: ShowMessage(\"zero\"); case one(): "
       "ShowMessage(\"from one\"); break; default: ShowMessage(\"other\"); } }",
       "one?\nzero\nfrom one\none?\none?\nfrom one\none?\none?\nother\n"},
      {"++ and compound assignments on elements and globals",
       "var a = [1, 2]; a[0]++; a[1] *= 10; var s = \"x\"; s += 1; ShowMessage(a[0] + a[1]); ShowMessage(s);",
       "22\nx1\n"},
      {"try, catch with e.message, finally, rethrow",
       "try { throw \"boom\"; } catch (e) { ShowMessage(e + \"/\" + e.message); } finally { "
       "ShowMessage(\"f\"); }\n"
       "try { try { var z = 1 % 0; } catch (e) { throw; } } catch (e2) { ShowMessage(e2); }",
       "boom/boom\nf\nДеление на ноль\n"},
      {"a string element is read, never assigned", "var s = \"abc\"; ShowMessage(s[1]); s[0] = \"x\";",
       "b\nerror: Несовместимые типы @1:36"},
      {"array elements are assigned",
       "var a = [1, [2, 3]]; a[0] = 5; a[1][0] += 1; ShowMessage(a[0] + a[1, 0]);", "8\n"},
      {"a member on the wrong kind fails at run time", "var n = 5; ShowMessage(n.charAt(0));",
       "error: Несовместимые типы @1:26"},
      {"return at the top level ends the execution", "ShowMessage(1); if (true) return; ShowMessage(2);",
       "1\n"},
      {"null and true are literals", "var v = null; ShowMessage(VarIsNull(v)); ShowMessage(TRUE);",
       "True\nTrue\n"},
  };
  // EXPECT_EQ lets the remaining cases run after a failure.
  for (const Case& c : cases) EXPECT_EQ(Js(c.text), c.output) << c.name;
}

// A var with an initializer is assigned again in every execution, one without keeps its value.
// Candles starts Empty, which adds as 0, and so counts 1, 2, 3 over three executions, while PerRun
// goes back to 0 and shows 1 each time. In the second script f() + f() is 1 + 1; a local that
// survived the call would make it 1 + 2 = 3.
TEST(JScriptEngine, GlobalsWithoutInitializerPersist) {
  EXPECT_EQ(Js("var Candles;\nvar PerRun = 0;\nCandles = Candles + 1; PerRun++;\nShowMessage(Candles + \" \" "
               "+ PerRun);",
               3),
            "1 1\n2 1\n3 1\n");
  // A function's locals start Empty on every call.
  EXPECT_EQ(Js("function f() { var n; n++; return n; }\nShowMessage(f() + f());"), "2\n");
}

TEST(JScriptEngine, CompileErrorsReachTheScript) {
  // Names compare without regard to case, but the message quotes the later spelling: f followed by
  // F reports 'F'. A missing symbol is reported right after the token before it, so the missing
  // semicolon is at 1:10, behind "var a = 1", and not on the next line. In the case that is too
  // deep the parentheses start in column 9, so column 264 is the 256th of the 300.
  const Case cases[] = {
      {"assignment in a condition", "var a;\nif (a = 5) a = 1;", "Ожидается ')' @2:6"},
      {"a function without ()", "function f() { return 1; }\nvar x = f;", "Ожидается '(' @2:10"},
      {"unknown name even in dead code", "if (false) y = 1;", "Неизвестный идентификатор: 'y' @1:12"},
      {"an unknown member", "var s = \"a\"; s = s.trim();", "Неизвестный идентификатор: 'trim' @1:20"},
      {"wrong member argument count", "var s = \"a\"; s = s.charAt();", "Неверное число параметров @1:20"},
      {"a reserved word", "var this = 1;", "Ожидается идентификатор @1:5"},
      {"a nested function", "function f() {\n  function g() { }\n}",
       "Оператор 'function' здесь недопустим @2:3"},
      {"return with a value at the top level", "return 5;", "Оператор 'return' здесь недопустим @1:1"},
      {"break outside a loop", "break;", "Оператор 'break' здесь недопустим @1:1"},
      {"two functions of one name", "function f() { }\nfunction F() { }", "Повторное объявление: 'F' @2:10"},
      {"a var named like a function", "function f() { }\nvar f;", "Повторное объявление: 'f' @2:5"},
      {"assigning a constant", "const Lot = 1;\nLot = 2;", "Нельзя присвоить значение: 'Lot' @2:1"},
      {"a constant that does not fold", "var n = 1;\nconst c = n;", "Ожидается константное выражение @2:11"},
      {"too many arguments", "function f(a) { }\nf(1, 2);", "Неверное число параметров @2:1"},
      {"an Inc target that is no variable", "Inc(1 + 1);", "Ожидается переменная @1:5"},
      {"a repeated constant", "const A = 1;\nconst a = 2;", "Повторное объявление: 'a' @2:7"},
      {"a parameter without default after one with", "function f(a = 1, b) { }",
       "Неверное число параметров @1:19"},
      {"a default that does not fold", "var g = 1;\nfunction f(a = g) { }",
       "Ожидается константное выражение @2:16"},
      {"a malformed number", "var x = 1e+;", "Неверное число: '1e+' @1:9"},
      {"too deep", "var x = " + std::string(300, '(') + "1" + std::string(300, ')') + ";",
       "Слишком сложное выражение @1:264"},
      {"a missing semicolon", "var a = 1\nvar b = 2;", "Ожидается ';' @1:10"},
  };
  // The prefix is added here for every case, so a script that compiled and failed only when
  // executed would not match.
  for (const Case& c : cases) EXPECT_EQ(Js(c.text), "compile: " + c.output) << c.name;
}

// Untyped routines and operators with a constant on one side take the short
// paths; values of every kind and the errors with their positions stay the same.
TEST(JScriptEngine, UntypedCallsAndConstantOperands) {
  const Case cases[] = {
      {"recursion", "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
                    "ShowMessage(fib(15));",
       "610\n"},
      {"results of every kind", "function f(v) { return v; }\nShowMessage(f(1) + f(2.5));\n"
                                "ShowMessage(f(\"a\") + f(\"b\"));\nif (f(7) < 8) ShowMessage(\"less\");",
       "3.5\nab\nless\n"},
      {"a text argument survives the call", "function g(t) { t = t + \"!\"; return t; }\n"
                                              "var s = \"hi\";\nShowMessage(g(s));\nShowMessage(s);",
       "hi!\nhi\n"},
      {"a missing result is empty", "function h(n) { if (n > 0) return n; }\nShowMessage(h(0) + 1);", "1\n"},
      {"a text minus a constant", "var s = \"abc\";\nvar x = s - 1;",
       "error: Невозможно преобразовать 'abc' в число @2:11"},
      {"an array compared with a constant", "var a = new Array(2);\nif (a < 2) ShowMessage(1);",
       "error: Несовместимые типы @2:7"},
      {"endless recursion", "function f(n) { return f(n + 1); }\nf(0);", "error: Слишком глубокая рекурсия @1:24"},
  };
  for (const Case& c : cases) EXPECT_EQ(Js(c.text), c.output) << c.name;
}

}  // namespace
}  // namespace volmerix::script
