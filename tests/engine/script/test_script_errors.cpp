/*
 * Feeds short script texts to the engine and compares the reported position and message, or the
 * printed output, with literal expectations. Compile errors go through Compile(), which drives a
 * Script directly, and Pascal run-time errors through RunError(), which uses RunScript; both
 * reduce the outcome to one string, so most tests are tables walked by a loop. Two tables also
 * cover the other dialects, for the nesting limit and for arithmetic on typed operands. The tests
 * that need one Script to live through several compile() or execute() calls drive it by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestUtil.h"

// Compile and run-time errors of PascalScript with their positions.
namespace volmerix::script {
namespace {

using scripttest::RunScript;

// One table row, used for compile-time and run-time errors alike. The label is printed when the
// row fails; in the compile table an expected "ok" means the text must compile.
struct ErrorCase {
  std::string what;
  std::string text;
  std::string expected;  // "line:column message"
};

// Compiles without running and folds the outcome into one string comparable with
// ErrorCase::expected. No dialect is set, so the PascalScript texts rely on the one a new Script
// starts with.
std::string Compile(const std::string& text, const GlobalUnit& unit = scripttest::EmptyUnit()) {
  Script s(unit);
  s.setText(text);
  if (s.compile()) return "ok";
  return s.errorPos() + " " + s.errorMessage();
}

TEST(PascalCompileErrors, MessageAndPosition) {
  const ErrorCase cases[] = {
      {"missing ;", "var x: integer;\nbegin\n  x := 1\n  x := 2;\nend.", "3:9 Ожидается ';'"},
      {"missing )", "begin\n  ShowMessage((1 + 2);\nend.", "2:22 Ожидается ')'"},
      {"relations bind loosest", "var a, b: integer;\nbegin\n  if a > 0 and b > 0 then a := 1;\nend.",
       "3:17 Ожидается 'then'"},
      {"missing identifier", "var 5: integer;\nbegin\nend.", "1:5 Ожидается идентификатор"},
      {"missing operand", "begin\n  ShowMessage(1 + );\nend.", "2:19 Ожидается выражение"},
      {"by-ref argument not a variable",
       "procedure P(var x: integer);\nbegin\nend;\nbegin\n  P(1 + 2);\nend.", "5:5 Ожидается переменная"},
      {"loop variable is a constant", "const C = 1;\nbegin\n  for C := 1 to 2 do;\nend.", "3:7 Ожидается переменная"},
      {"constant from a variable", "var x: integer;\nconst C = x + 1;\nbegin\nend.",
       "2:11 Ожидается константное выражение"},
      {"case label not constant", "var x: integer;\nbegin\n  case 1 of x: ; end;\nend.",
       "3:13 Ожидается константное выражение"},
      {"unknown identifier", "begin\n  Foo(1);\nend.", "2:3 Неизвестный идентификатор: 'Foo'"},
      {"unknown identifier in dead code", "begin\n  if False then Bar;\nend.",
       "2:17 Неизвестный идентификатор: 'Bar'"},
      {"unknown type", "var x: TFoo;\nbegin\nend.", "1:8 Неизвестный тип: 'TFoo'"},
      {"redeclared global", "var x: integer;\n    x: real;\nbegin\nend.", "2:5 Повторное объявление: 'x'"},
      {"redeclared case-insensitively", "var Abc: integer;\nconst ABC = 1;\nbegin\nend.",
       "2:7 Повторное объявление: 'ABC'"},
      {"named like a type", "var integer: real;\nbegin\nend.", "1:5 Повторное объявление: 'integer'"},
      {"redeclared local", "procedure P(a: integer);\nvar a: real;\nbegin\nend;\nbegin\nend.",
       "2:5 Повторное объявление: 'a'"},
      {"repeated case label", "begin\n  case 1 of\n    1: ;\n    2, 1: ;\n  end;\nend.", "4:8 Повторная метка выбора"},
      {"case label inside a range", "begin\n  case 1 of\n    1..5: ;\n    3: ;\n  end;\nend.",
       "4:5 Повторная метка выбора"},
      {"too many arguments", "function F(a: integer): integer;\nbegin\nend;\nbegin\n  F(1, 2);\nend.",
       "5:3 Неверное число параметров"},
      {"too few arguments", "procedure P(a, b: integer);\nbegin\nend;\nbegin\n  P(1);\nend.",
       "5:3 Неверное число параметров"},
      {"required after default", "procedure P(a: integer = 1; b: integer);\nbegin\nend;\nbegin\nend.",
       "1:29 Неверное число параметров"},
      {"too few indices", "var m: array[1..2, 1..2] of integer;\nbegin\n  m[1] := 0;\nend.",
       "3:3 Неверное число индексов"},
      {"bad bounds", "var a: array[5..3] of integer;\nbegin\nend.", "1:14 Неверные границы массива"},
      {"empty dimension is fine", "var a: array[5..4] of integer;\nbegin\nend.", "ok"},
      {"array into a scalar", "var a: array[1..3] of integer;\n    i: integer;\nbegin\n  i := a;\nend.",
       "4:8 Несовместимые типы"},
      {"scalar into an array", "var a: array[1..3] of integer;\nbegin\n  a := 1;\nend.", "3:8 Несовместимые типы"},
      {"indexing a scalar", "var i: integer;\nbegin\n  i[1] := 2;\nend.", "3:3 Несовместимые типы"},
      {"assign to a constant", "const C = 1;\nbegin\n  C := 2;\nend.", "3:3 Нельзя присвоить значение: 'C'"},
      {"assign to a const parameter", "procedure P(const x: integer);\nbegin\n  x := 1;\nend;\nbegin\nend.",
       "3:3 Нельзя присвоить значение: 'x'"},
      {"assign to a routine", "procedure P;\nbegin\nend;\nbegin\n  P := 1;\nend.",
       "5:3 Нельзя присвоить значение: 'P'"},
      {"procedure as a value", "procedure P;\nbegin\nend;\nbegin\n  ShowMessage(P);\nend.",
       "5:15 Процедура не возвращает значение: 'P'"},
      {"library procedure as a value", "var s: string;\nbegin\n  s := ShowMessage('x');\nend.",
       "3:8 Процедура не возвращает значение: 'ShowMessage'"},
      {"break outside a loop", "begin\n  break;\nend.", "2:3 Оператор 'break' здесь недопустим"},
      {"continue outside a loop", "begin\n  if True then continue;\nend.", "2:16 Оператор 'continue' здесь недопустим"},
      {"bare raise outside a handler", "begin\n  raise;\nend.", "2:3 Оператор 'raise' здесь недопустим"},
      {"Exit with a value in a procedure", "procedure P;\nbegin\n  Exit(1);\nend;\nbegin\nend.",
       "3:3 Оператор 'Exit' здесь недопустим"},
      {"forward without body", "function F: integer; forward;\nbegin\nend.", "1:10 Не найдено тело функции: 'F'"},
      {"forward used but never defined", "function F: integer; forward;\nbegin\n  ShowMessage(F);\nend.",
       "1:10 Не найдено тело функции: 'F'"},
      {"forward then body",
       "function G: integer; forward;\nfunction F: integer;\nbegin\n  Result := G + 1;\nend;\n"
       "function G: integer;\nbegin\n  Result := 1;\nend;\nbegin\n  ShowMessage(F);\nend.",
       "ok"},
      {"unterminated string", "begin\n  ShowMessage('abc);\nend.", "2:15 Незавершённая строка"},
      {"unterminated comment", "begin\n  { open\nend.", "2:3 Незавершённый комментарий"},
      {"unterminated (* comment", "begin\n  (* open\nend.", "2:3 Незавершённый комментарий"},
      {"end of text", "begin\n  ShowMessage(1);\n", "2:18 Неожиданный конец текста"},
      {"bad character", "begin\n  @;\nend.", "2:3 Недопустимый символ: '@'"},
      {"Cyrillic in an identifier", "var x: integer;\nbegin\n  х := 1;\nend.", "3:3 Недопустимый символ: 'х'"},
      {"exponent without digits", "begin\n  ShowMessage(1e);\nend.", "2:15 Неверное число: '1e'"},
      {"lone $", "begin\n  ShowMessage($);\nend.", "2:15 Неверное число: '$'"},
      {"17 hex digits", "begin\n  ShowMessage($12345678901234567);\nend.", "2:15 Неверное число: '$12345678901234567'"},
      {"text after end. is ignored", "begin\nend.\ngarbage 'unterminated { comment", "ok"},
      {"columns count code points", "begin\n  ShowMessage('Привет' 1);\nend.", "2:23 Ожидается ')'"},
      {"a tab counts as one column", "begin\n\tx;\nend.", "2:2 Неизвестный идентификатор: 'x'"},
      {"the message keeps the spelling", "begin\n  ShowMessage(UnknownThing);\nend.",
       "2:15 Неизвестный идентификатор: 'UnknownThing'"},
      {"designator statement must be a call", "var v: integer;\nbegin\n  v;\nend.", "3:4 Ожидается ':='"},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, so one run shows every position that
  // moved.
  for (const ErrorCase& c : cases) EXPECT_EQ(Compile(c.text), c.expected) << c.what;
}

// Parentheses and begin blocks both nest recursively and both must hit the limit. Only the message
// is searched for here; the exact token is pinned by the next test.
TEST(PascalCompileErrors, NestingBeyondTheLimitIsReportedNotCrashing) {
  const std::string deep = "begin\n  ShowMessage(" + std::string(300, '(') + "1" + std::string(300, ')') + ");\nend.";
  EXPECT_NE(Compile(deep).find("Слишком сложное выражение"), std::string::npos);
  std::string blocks = "begin\n";
  // Every begin gets its end, so nesting depth is the only thing wrong with this text.
  for (int i = 0; i < 300; ++i) blocks += "begin ";
  for (int i = 0; i < 300; ++i) blocks += "end; ";
  blocks += "\nend.";
  EXPECT_NE(Compile(blocks).find("Слишком сложное выражение"), std::string::npos);
  // The counterpart within the limit: 100 levels must still compile, so a limit lowered too far
  // fails here.
  const std::string fine = "begin\n  ShowMessage(" + std::string(100, '(') + "1" + std::string(100, ')') + ");\nend.";
  EXPECT_EQ(Compile(fine), "ok");
}

// The nesting limit counts the same levels in every dialect: an expression
// standing at column 1 of line 4 fails at the same token everywhere, and a
// long flat sum is a compile error, never a crash of a later pass.
TEST(EveryDialectCompileErrors, TooComplexExpressionFailsAtTheSameToken) {
  // The text in before must contain exactly three line breaks, the last at its end, so that the
  // expression starts at 4:1. Otherwise the shared expected positions no longer hold.
  struct Dialect {
    const char* name;
    std::string before, after;  // around the expression, which starts line 4
  };
  const Dialect dialects[] = {
      {"PascalScript", "var x: integer;\nbegin\nx :=\n", ";\nend."},
      {"C++Script", "int x;\n{\nx =\n", ";\n}"},
      {"JScript", "var x;\n\nx =\n", ";"},
      {"BasicScript", "Dim x\n\nx = _\n", ""},
  };
  // Repeats pieces of several characters, which the std::string count constructor cannot do.
  const auto repeat = [](const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
  };
  struct Shape {
    const char* what;
    std::string expr;
    std::string expected;
  };
  // Each failing shape is reported at its 256th nested level, so the column follows from the width
  // of one level: parentheses are 1 wide, giving 256; "Abs(" is 4 wide with the parenthesis last,
  // giving 4 * 256 = 1024; "- " is 2 wide with the sign first, giving 2 * 256 - 1 = 511. The
  // 255-deep rows stay just inside the limit.
  const Shape shapes[] = {
      // the statement is one level, so the 256th link is one too many: column 4 * 256 - 1
      {"a sum of 150000 terms", "1" + repeat(" + 1", 149999), "4:1023 Слишком сложное выражение"},
      {"a product of 300 factors", "1" + repeat(" * 1", 299), "4:1023 Слишком сложное выражение"},
      {"a sum of 255 terms", "1" + repeat(" + 1", 254), "ok"},
      {"300 parentheses", std::string(300, '(') + "1" + std::string(300, ')'), "4:256 Слишком сложное выражение"},
      {"255 parentheses", std::string(255, '(') + "1" + std::string(255, ')'), "ok"},
      {"300 nested calls", repeat("Abs(", 300) + "1" + std::string(300, ')'), "4:1024 Слишком сложное выражение"},
      {"300 signs", repeat("- ", 300) + "1", "4:511 Слишком сложное выражение"},
  };
  for (const Shape& shape : shapes)
    for (const Dialect& d : dialects) {
      const auto r = RunScript(scripttest::EmptyUnit(), d.name, d.before + shape.expr + d.after);
      // Only the compile result is compared; a run-time error in an "ok" row would not show here.
      EXPECT_EQ(r.compiled ? "ok" : r.compileError, shape.expected) << d.name << ": " << shape.what;
    }
}

// Operators on typed operands (read in place, Integer mod and div, Reals)
// give the values and the errors, with the operator's position, that the
// Variant operators give; a conversion on the store fails at the :=.
TEST(TypedOperators, ValuesAndErrorsAsTheVariantOperators) {
  struct OpCase {
    const char* dialect;
    const char* text;
    const char* expected;  // ShowMessage lines, or the run-time error
  };
  // Takes up exactly two lines, so the Pascal rows start at 3:1 and their expected positions begin
  // with "3:". Adding a line here shifts them all.
  const char* pascalVars = "var i, j, n: integer; r, q: real;\nbegin\n";
  // div and mod truncate toward zero: -7 mod 3 is -1, -7 div 3 is -2, and 7 mod -3 is 1. The
  // target decides what an Integer overflow does. With n Integer, n + 1 past the maximum fails at
  // the + (3:34), while i + j stored in the Real r gives 9.22337203685478E18. If one operand is
  // Real, as in n := i + r, the sum itself succeeds and the conversion fails at the := (3:39).
  const OpCase cases[] = {
      {"PascalScript", "i := -7; j := 3; ShowMessage(i mod j); ShowMessage(i div j); ShowMessage(7 mod -j)", "-1\n-2\n1\n"},
      {"PascalScript", "i := 10000000000; j := 7; ShowMessage(i mod j); ShowMessage(i div j)", "4\n1428571428\n"},
      {"PascalScript", "i := 5; j := -1; ShowMessage(i mod j); ShowMessage(i div j)", "0\n-5\n"},
      {"PascalScript", "i := 4294967295; ShowMessage(i mod 7); ShowMessage(i div 7); i := i + 1; ShowMessage(i mod 7); "
                       "ShowMessage(i div 7); i := -10; ShowMessage(i mod 7); ShowMessage(i div 7); ShowMessage(i mod 1)",
       "3\n613566756\n4\n613566756\n-3\n-1\n0\n"},
      {"PascalScript", "r := 2; r := r * 3; r := r - 0.5; r := r / 2; n := 7; n := n * 3; n := n - i; ShowMessage(r); "
                       "ShowMessage(n)", "2.75\n21\n"},
      {"PascalScript", "r := 1; q := 0; r := r / q", "3:24 Деление на ноль"},
      {"PascalScript", "r := 1e308; r := r * 10", "3:20 Переполнение при вычислении с плавающей точкой"},
      {"PascalScript", "n := 9223372036854775807; n := n + 1", "3:34 Переполнение целого числа"},
      {"JScript", "var s = 9223372036854775807; s = s + 1; ShowMessage(s); var t = 1; t = t + 0.5; t = t + 'a'; "
                  "ShowMessage(t); var u = 1e308; u = u + 1e308;",
       "9.22337203685478E18\n1.5a\n1:131 Переполнение при вычислении с плавающей точкой"},
      {"JScript", "for (var i = 0; i < 5; i++) { if (i == 2) i = 3.5; ShowMessage(i); }", "0\n1\n3.5\n4.5\n"},
      {"JScript", "for (var i = 10; i >= 0; i -= 4) { ShowMessage(i); if (i == 6) i = 'x'; }",
       "10\n6\n1:26 Невозможно преобразовать 'x' в число"},
      {"C++Script", "int i; { for (i = 0; i != 6; i += 2) ShowMessage(i); ShowMessage(i); }", "0\n2\n4\n6\n"},
      {"C++Script", "int i, n; { n = 0; for (i = 1; i <= 5; i++) n = n + i; for (i = 9223372036854775806; i > 0; i += 1) n++; }",
       "1:93 Переполнение целого числа"},
      {"PascalScript", "i := -9223372036854775807 - 1; j := -1; r := i div j; ShowMessage(r)",
       "9.22337203685478E18\n"},
      {"PascalScript", "i := -9223372036854775807 - 1; j := -1; n := i div j", "3:48 Переполнение целого числа"},
      {"PascalScript", "i := 1; j := 0; n := i mod j", "3:24 Деление на ноль"},
      {"PascalScript", "i := 1; j := 0; r := i div j", "3:24 Деление на ноль"},
      {"PascalScript", "r := 1; q := 0; r := r / q", "3:24 Деление на ноль"},
      {"PascalScript", "r := 1e308; q := 10; r := r * q", "3:29 Переполнение при вычислении с плавающей точкой"},
      {"PascalScript", "i := 9223372036854775807; r := 0.5; n := i + r", "3:39 Переполнение целого числа"},
      {"PascalScript", "i := 9223372036854775807; j := 1; r := i + j; ShowMessage(r)", "9.22337203685478E18\n"},
      {"PascalScript", "i := 3; r := 2.5; ShowMessage(r < i); ShowMessage(i * r); ShowMessage(i - 0.5 >= r)",
       "True\n7.5\nTrue\n"},
      {"JScript", "var a = -7, b = 3; ShowMessage(a % b); ShowMessage(a / b * 3); ShowMessage(a % 0);",
       "-1\n-7\n1:78 Деление на ноль"},
      {"JScript", "var a = 'x', b = 2; ShowMessage(b * 2 + a); ShowMessage(a < b);", "4x\n1:59 Невозможно преобразовать 'x' в число"},
  };
  for (const OpCase& c : cases) {
    const std::string dialect = c.dialect;
    const std::string text = dialect == "PascalScript" ? pascalVars + std::string(c.text) + ";\nend." : c.text;
    SCOPED_TRACE(c.text);
    const auto r = RunScript(scripttest::EmptyUnit(), dialect, text);
    ASSERT_TRUE(r.compiled) << c.text << ": " << r.compileError;
    // Output and error are joined, so a row can require lines printed before the failure as well
    // as the error; a row without an error expects the output alone.
    EXPECT_EQ(r.output + r.runError, c.expected) << c.text;
  }
}

// A variable set by the host occupies its name: a script may assign to it but not declare it
// again. The same Script is then reused to show that a failed compile leaves nothing behind.
TEST(PascalCompileErrors, GlobalNamedLikeAHostVariable) {
  Script s(scripttest::EmptyUnit());
  // Set before compile(), so that the declaration in the text meets a name already taken.
  s.setVariable("Terminate", false);
  s.setText("var Terminate: boolean;\nbegin\nend.");
  EXPECT_FALSE(s.compile());
  EXPECT_EQ(s.errorPos(), "1:5");
  EXPECT_EQ(s.errorMessage(), "Повторное объявление: 'Terminate'");
  // The host variable outlives the change of text; without it Terminate would be an unknown
  // identifier here.
  s.setText("begin\n  Terminate := True;\nend.");
  EXPECT_TRUE(s.compile());
  // A successful compile() must clear the position and message of the failed one before it.
  EXPECT_EQ(s.errorPos(), "");
  EXPECT_EQ(s.errorMessage(), "");
}

// Returns the run-time error as "line:column message", or an empty string if the script ended
// normally. The "compile: " prefix keeps a text that did not even compile from passing for a
// run-time error.
std::string RunError(const std::string& text) {
  const auto r = RunScript(scripttest::EmptyUnit(), "PascalScript", text);
  if (!r.compiled) return "compile: " + r.compileError;
  return r.runError;
}

TEST(PascalRunTimeErrors, MessageAndPosition) {
  const ErrorCase cases[] = {
      {"div by zero at the operator", "var i: integer;\nbegin\n  i := 0;\n  i := 5 div i;\nend.", "4:10 Деление на ноль"},
      {"/ by zero", "var r: real;\nbegin\n  r := 0;\n  r := 1 / r;\nend.", "4:10 Деление на ноль"},
      {"mod by zero", "var i: integer;\nbegin\n  i := 7 mod i;\nend.", "3:10 Деление на ноль"},
      {"index out of range on read", "var a: array[1..2] of integer;\n    i: integer;\nbegin\n  i := a[3];\nend.",
       "4:9 Индекс вне диапазона"},
      {"index out of range on write", "var a: array[1..2] of integer;\nbegin\n  a[0] := 1;\nend.",
       "3:4 Индекс вне диапазона"},
      {"text that is no number", "begin\n  ShowMessage('abc' * 2);\nend.",
       "2:21 Невозможно преобразовать 'abc' в число"},
      {"long text is cut to 100 characters",
       "var s: string;\nbegin\n  s := '" + std::string(120, 'a') + "';\n  s := s - 1;\nend.",
       "4:10 Невозможно преобразовать '" + std::string(100, 'a') + "...' в число"},
      {"text that is no Boolean", "begin\n  if 'maybe' then ShowMessage(1);\nend.",
       "2:6 Невозможно преобразовать 'maybe' в логическое значение"},
      {"integer overflow on assignment", "var i: integer;\nbegin\n  i := 1E19;\nend.", "3:5 Переполнение целого числа"},
      {"floating overflow", "var r: real;\nbegin\n  r := 1E300;\n  r := r * r;\nend.",
       "4:10 Переполнение при вычислении с плавающей точкой"},
      {"array in arithmetic", "var a: array[1..2] of integer;\n    v: variant;\nbegin\n  v := a;\n  v := v + 1;\nend.",
       "5:10 Несовместимые типы"},
      {"indexing a non-array", "var v: variant;\nbegin\n  v := 5;\n  ShowMessage(v[1]);\nend.",
       "4:16 Несовместимые типы"},
      {"an error inside a routine points into it",
       "function F(x: integer): integer;\nbegin\n  Result := 10 div x;\nend;\nbegin\n  ShowMessage(F(0));\nend.",
       "3:16 Деление на ноль"},
      {"raised text", "begin\n  raise 'stop here';\nend.", "2:3 stop here"},
      {"recursion limit", "procedure P;\nbegin\n  P;\nend;\nbegin\n  P;\nend.", "3:3 Слишком глубокая рекурсия"},
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(RunError(c.text), c.expected) << c.what;
}

// Globals persist between execute() calls on one Script and are not rolled back by an error. So n
// is 1 after the first run, 2 when the second run raises, and 3 after the third.
TEST(PascalRunTimeErrors, GlobalsKeepTheirValuesWhenAnErrorStrikes) {
  Script s(scripttest::EmptyUnit());
  s.setText("var n: integer;\nbegin\n  n := n + 1;\n  if n = 2 then raise 'second';\nend.");
  ASSERT_TRUE(s.compile());
  s.execute();
  // The increment comes before the raise in the script, so this run changes n and then fails.
  EXPECT_THROW(s.execute(), ScriptError);
  EXPECT_EQ(s.getVariable("n").toInt(), 2);
  // An error must not leave the Script unusable: the same compiled program runs again without
  // another compile().
  s.execute();
  EXPECT_EQ(s.getVariable("n").toInt(), 3);
}

}  // namespace
}  // namespace volmerix::script
