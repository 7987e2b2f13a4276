// C++Script through the whole engine: the desugared constructs behave as the language says, and
// compile errors reach errorMessage()/errorPos() with their positions.
#include <gtest/gtest.h>

#include <string>

#include "script/Script.h"

namespace volmerix::script {
namespace {

// Runs a script a number of times; ShowMessage lines are the output, errors end it.
std::string Run(std::string_view dialect, const std::string& text, int executions = 1) {
  // No function is added to the unit, so what the scripts call, such as ShowMessage or Length, has
  // to come from the engine itself. A new unit and Script per call keep globals of one test row
  // out of the next.
  GlobalUnit unit;
  unit.freeze();
  Script script(unit);
  std::string out;
  // The handler gets this pointer back as host and appends to the string, so out must live as long
  // as the script executes.
  script.setHostContext(&out);
  script.setMessageHandler([](void* host, std::string_view line) {
    *static_cast<std::string*>(host) += std::string(line) + "\n";
  });
  script.setDialect(dialect);
  script.setText(text);
  // The "compile: " prefix separates these from run-time failures, which start with "error: ".
  // Nothing has been executed yet, so there is no output to keep.
  if (!script.compile()) return "compile: " + script.errorMessage() + " @" + script.errorPos();
  // The same Script object is executed each time without recompiling; this is what lets globals
  // carry their values from one execution to the next.
  for (int k = 0; k < executions; ++k) {
    // A ScriptError ends the remaining executions too. Text shown before it is kept in front of
    // the message, so a test can see how far the script got.
    try {
      script.execute();
    } catch (const ScriptError& e) {
      return out + "error: " + e.what() + " @" + std::to_string(e.line()) + ":" + std::to_string(e.column());
    }
  }
  return out;
}

// Errors come back as text, so a test can compare success and failure with the same EXPECT_EQ.
std::string Cpp(const std::string& text, int executions = 1) {
  return Run("C++Script", text, executions);
}

// One table row, used in two ways: for behaviour tests output is the complete result of Cpp(),
// while for compile errors it leaves out the "compile: " prefix, which the loop adds.
struct Case {
  const char* name;
  const char* text;
  const char* output;
};

// Rows whose point is how often something is evaluated count the calls in a global. In the
// compound assignment row, a[f()] += 5 and a[f()]++ must leave calls at 2; evaluating the target
// for both reading and writing would give 4.
TEST(CppScriptEngine, DesugaredConstructsBehave) {
  // In the first row default stands before case 3, yet k = 3 must still pick case 3; default is
  // taken for k = 2, and falls on into case 3 to give "d3". Shared values need care when editing:
  // (6 & 3) + (6 | 3) * 10 + (6 ^ 3) * 100 is 2 + 70 + 500 = 572, so each digit checks one
  // operator. Run-time positions count columns from 1 and point at the operator, as with the % at
  // 2:14.
  const Case cases[] = {
      {"switch falls through from the match until break",
       "{ for (int k = 0; k < 4; k++) { string s = \"\";\n"
       "  switch (k) { case 0: s += \"0\"; case 1: s += \"1\"; break; default: s += \"d\"; case 3: s += "
       "\"3\"; }\n"
       "  ShowMessage(s); } }",
       "01\n1\nd3\n3\n"},
      {"break in a switch leaves the switch, continue the loop",
       "{ int n = 0; for (int k = 0; k < 3; k++) { switch (k) { case 1: continue; default: break; } n += 10; "
       "}\n"
       "  ShowMessage(n); }",
       "20\n"},
      {"strings index from 0 and take one-character assignments",
       "{ string s = \"abc\"; s[1] = 'X'; ShowMessage(s[0] + s[1] + s[2]); ShowMessage(s); }", "aXc\naXc\n"},
      {"a[i][j] is a[i, j]",
       "int m[2][3];\n{ m[1][2] = 7; m[0, 1] = 5; ShowMessage(m[1, 2] + m[0][1]); ShowMessage(Length(m)); }",
       "12\n2\n"},
      {"++, -- and compound assignments",
       "{ int i = 5; i++; ++i; i--; i += 10; i -= 1; i *= 3; i %= 7; ShowMessage(i);\n"
       "  double d = 1; d /= 4; ShowMessage(d); string s = \"a\"; s += 1; ShowMessage(s); }",
       "3\n0.25\na1\n"},
      {"the target of a compound assignment is evaluated once",
       "int calls; int a[3];\nint f() { calls++; return 1; }\n{ a[f()] += 5; a[f()]++; ShowMessage(a[1]); "
       "ShowMessage(calls); }",
       "6\n2\n"},
      {"?: evaluates only the chosen branch, right to left",
       "int calls;\nint f(int v) { calls++; return v; }\n{ int x = 1 > 0 ? f(1) : f(2); ShowMessage(x);\n"
       "  ShowMessage(calls); ShowMessage(0 ? \"a\" : 1 ? \"b\" : \"c\"); }",
       "1\n1\nb\n"},
      {"&& and || short-circuit, bitwise operators on integers",
       "int calls;\nbool t() { calls++; return true; }\n{ bool b = false && t() || true || t(); "
       "ShowMessage(b);\n"
       "  ShowMessage(calls); ShowMessage((6 & 3) + (6 | 3) * 10 + (6 ^ 3) * 100); ShowMessage(~5);\n"
       "  ShowMessage(1 << 4 >> 2); ShowMessage(!0); }",
       "True\n0\n572\n-6\n4\nTrue\n"},
      {"precedence: shifts below sums, equality below relations",
       "{ ShowMessage(1 << 2 + 1); ShowMessage(2 + 3 * 4 % 5); ShowMessage(1 < 2 == 2 > 1); ShowMessage(-2 * "
       "-3); }",
       "8\n4\nTrue\n6\n"},
      {"/ is real division, % keeps the sign of the left operand",
       "{ ShowMessage(7 / 2); ShowMessage(6 / 2); ShowMessage(-7 % 3); ShowMessage(Trunc(7 / 2)); }",
       "3.5\n3\n-1\n3\n"},
      {"'a' is a string and 017 is decimal",
       "{ ShowMessage('a' + 1); ShowMessage(017 + 0x10); ShowMessage(\"tab\\there\"); ShowMessage(.5 + 1e1); "
       "}",
       "a1\n33\ntab\there\n10.5\n"},
      {"typed declarations convert",
       "{ int i = 2.1; char c = 65; bool b = 2; string s = 1.5; ShowMessage(i); ShowMessage(c); "
       "ShowMessage(b);\n"
       "  ShowMessage(s + 1); }",
       "3\nA\nTrue\n1.51\n"},
      {"by-reference, const and default parameters",
       "void twice(int &x, int by = 2) { x = x * by; }\nint add(const int a, int b = 10) { return a + b; }\n"
       "{ int v = 3; twice(v); twice(v, 5); ShowMessage(v); ShowMessage(add(1)); ShowMessage(add(1, 2)); }",
       "30\n11\n3\n"},
      {"a void function returns early",
       "void p(int n) { if (n > 0) { ShowMessage(\"pos\"); return; } ShowMessage(\"other\"); }\n{ p(1); "
       "p(0); }",
       "pos\nother\n"},
      {"do-while tests after the body, for steps on continue",
       "{ int i = 10; do { i++; } while (i < 5); ShowMessage(i);\n"
       "  string s = \"\"; for (int k = 0; k < 5; k++) { if (k % 2) continue; s += k; } ShowMessage(s);\n"
       "  int n = 0; while (true) { n++; if (n == 3) break; } ShowMessage(n); }",
       "11\n024\n3\n"},
      {"try, catch with the message, finally; catch (...)",
       "{ try { throw \"boom\"; } catch (e) { ShowMessage(\"caught \" + e); ShowMessage(e.message); }\n"
       "  finally { ShowMessage(\"finally\"); }\n"
       "  try { int z = 0; z = 1 / z; } catch (...) { ShowMessage(ExceptionMessage()); }\n"
       "  try { try { throw \"in\"; } catch (string e) { throw; } } catch (e) { ShowMessage(\"again \" + e); "
       "} }",
       "caught boom\nboom\nfinally\nДеление на ноль\nagain in\n"},
      {"array literal and dynamic arrays",
       "int d[];\n{ variant v = [1, \"b\", 2.5]; ShowMessage(v[1]); ShowMessage(Length(v)); SetLength(d, "
       "4);\n"
       "  d[3] = 9; ShowMessage(High(d)); ShowMessage(Format(\"%d-%s\", [d[3], \"x\"])); }",
       "b\n3\n3\n9-x\n"},
      {"return at the top level of the main block ends the execution",
       "{ ShowMessage(\"a\"); if (true) return; ShowMessage(\"b\"); }", "a\n"},
      {"block declarations start at their default on every entry",
       "{ for (int k = 0; k < 2; k++) { int x; x += 5; ShowMessage(x); } }", "5\n5\n"},
      {"run-time errors carry the operator's position", "{ int z = 0;\n  int q = 10 % z; }",
       "error: Деление на ноль @2:14"},
      {"a string index outside the string", "{ string s = \"ab\"; ShowMessage(s[2]); }",
       "error: Индекс вне диапазона @1:33"},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and the row name tells which one
    // failed.
    EXPECT_EQ(Cpp(c.text), c.output) << c.name;
  }
}

TEST(CppScriptEngine, TokenizeLineUsesTheCppScriptLexer) {
  // Carries the lexer's condition from line to line: tokenizeLine reads it and updates it through
  // the reference.
  int state = 0;
  auto tokens = tokenizeLine("C++Script", "int x = 1; /* open", state);
  // The tokens are int, x, =, 1, the semicolon and the unclosed comment. ASSERT is needed because
  // the next lines index the vector, which would be out of bounds if it were shorter.
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[0].type, Token::Keyword);
  EXPECT_EQ(tokens[5].type, Token::Comment);
  // The comment is still open at the end of the line, so the next call has to begin inside it.
  EXPECT_EQ(state, 1);
  tokens = tokenizeLine("C++Script", "*/ function", state);
  ASSERT_EQ(tokens.size(), 2u);
  // The first token is the rest of the comment. The word function is an ordinary identifier in
  // C++Script but a keyword in JScript, which shows that the dialect name selects the lexer.
  EXPECT_EQ(tokens[1].type, Token::Ident);
  // Starts the JScript line outside a comment, whatever the previous call left behind.
  state = 0;
  tokens = tokenizeLine("JScript", "function", state);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].type, Token::Keyword);
}

TEST(CppScriptEngine, GlobalsWithoutInitializerPersist) {
  // Three executions of one script: Candles has no initializer and counts 1, 2, 3, while PerRun is
  // set to 0 again before each run and shows 1 every time.
  EXPECT_EQ(
      Cpp("int Candles;\nint PerRun = 0;\n{ Candles++; PerRun++; ShowMessage(Candles + \" \" + PerRun); }",
          3),
      "1 1\n2 1\n3 1\n");
  // A variable declared inside the main block does not persist, even without an initializer: the
  // sums are 1 + 1 = 2 and then 1 + 2 = 3. If local were kept, the second would be 4.
  EXPECT_EQ(Cpp("int Calls;\n{ int local; local++; Calls++; ShowMessage(local + Calls); }", 2), "2\n3\n");
}

TEST(CppScriptEngine, RecursionAndForwardUse) {
  // The main block ends the program, so the definition of fib behind it is an error at 3:1. That
  // is the message expected here although Later is also undeclared.
  EXPECT_EQ(Cpp("int fib(int n);\n{ ShowMessage(fib(20)); ShowMessage(Later); }\n"
                "int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\n{ }"),
            "compile: Лишний текст после конца программы @3:1");
  // A prototype followed by its definition is not a repeated declaration. Later may come after the
  // routine as long as it precedes the main block.
  EXPECT_EQ(Cpp("int fib(int n);\nint fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\n"
                "const int Later = 5;\n{ ShowMessage(fib(20)); ShowMessage(Later); }"),
            "6765\n5\n");
}

// The position is checked as strictly as the message. A missing bracket is reported directly
// behind the token before it: in "  if (a = 5)" the a is in column 7 and the error at 8, not at
// the = in column 9. An unknown or repeated name is reported where that name starts.
TEST(CppScriptEngine, CompileErrorsReachTheScript) {
  // Several rows look alike but pin different scopes: a name is unknown after its block, after the
  // for that declared it, and after an if whose body is the declaration. Names are also checked in
  // branches that never run.
  const Case cases[] = {
      {"assignment in a condition", "{ int a;\n  if (a = 5) a = 1; }", "Ожидается ')' @2:8"},
      {"a function without ()", "int f() { return 1; }\n{ int x = f; }", "Ожидается '(' @2:12"},
      {"unknown name", "{ x = 1; }", "Неизвестный идентификатор: 'x' @1:3"},
      {"unknown even in code that never runs", "{ if (false) y++; }", "Неизвестный идентификатор: 'y' @1:14"},
      {"a name after its block", "{ { int x; } x = 1; }", "Неизвестный идентификатор: 'x' @1:14"},
      {"a declaration as an if body ends with it", "{ if (true) int x = 1; x = 2; }",
       "Неизвестный идентификатор: 'x' @1:24"},
      {"a for variable after the for", "{ for (int i = 0; i < 1; i++) { } i = 1; }",
       "Неизвестный идентификатор: 'i' @1:35"},
      {"two declarations in one block", "{ int x; double x; }", "Повторное объявление: 'x' @1:17"},
      {"a global named like a type", "int string;\n{ }", "Ожидается идентификатор @1:5"},
      {"assigning a constant", "const int N = 1;\n{ N = 2; }", "Нельзя присвоить значение: 'N' @2:3"},
      {"assigning a const parameter", "void p(const int a) { a = 1; }\n{ }",
       "Нельзя присвоить значение: 'a' @1:23"},
      {"a procedure used as a value", "void p() { }\n{ int x; x = p() + 1; }",
       "Процедура не возвращает значение: 'p' @2:14"},
      {"a procedure as an initializer", "void p() { }\n{ int x = p(); }",
       "Процедура не возвращает значение: 'p' @2:11"},
      {"return with a value in a procedure", "void p() { return 1; }\n{ }",
       "Оператор 'return' здесь недопустим @1:12"},
      {"return with a value in the main block", "{ return 1; }", "Оператор 'return' здесь недопустим @1:3"},
      {"break outside a loop", "{ break; }", "Оператор 'break' здесь недопустим @1:3"},
      {"continue in a switch outside a loop", "{ switch (1) { case 1: continue; } }",
       "Оператор 'continue' здесь недопустим @1:24"},
      {"throw without operand outside a handler", "{ throw; }", "Оператор 'throw' здесь недопустим @1:3"},
      {"a prototype without body", "void p();\n{ p(); }", "Не найдено тело функции: 'p' @1:6"},
      {"too many arguments", "void p(int a) { }\n{ p(1, 2); }", "Неверное число параметров @2:3"},
      {"too few arguments", "void p(int a, int b = 1) { }\n{ p(); }", "Неверное число параметров @2:3"},
      {"a repeated constant case label", "{ switch (1) { case 1: break; case 1: break; } }",
       "Повторная метка выбора @1:36"},
      {"a case label that does not fold", "{ int k; switch (1) { case k: break; } }",
       "Ожидается константное выражение @1:28"},
      {"a bound that does not fold", "{ int n = 2; int a[n]; }", "Ожидается константное выражение @1:20"},
      {"negative bound", "int a[-1];\n{ }", "Неверные границы массива @1:7"},
      {"indexing a scalar", "{ int i; i[0] = 1; }", "Несовместимые типы @1:10"},
      {"too many indices", "int a[3];\n{ a[1][2] = 0; }", "Неверное число индексов @2:3"},
      {"an array into a scalar", "int a[3];\n{ int i = a; }", "Несовместимые типы @2:11"},
      {"text after the main block", "{ }\n// fine\nint x;", "Лишний текст после конца программы @3:1"},
      {"no main block", "int x;\n", "Неожиданный конец текста @1:7"},
      {"a Pascal type", "{ integer i; }", "Неизвестный тип: 'integer' @1:3"},
      {"a by-reference argument that is no variable", "void p(int &a) { }\n{ p(1 + 2); }",
       "Ожидается переменная @2:5"},
      {"an Inc target that is no variable", "{ Inc(5); }", "Ожидается переменная @1:7"},
      {"a parameter without default after one with", "void p(int a = 1, int b) { }\n{ }",
       "Неверное число параметров @1:23"},
      {"assigning a routine", "int f() { return 1; }\n{ f = 2; }", "Нельзя присвоить значение: 'f' @2:3"},
      {"a routine defined twice", "void p() { }\nvoid p() { }\n{ }", "Повторное объявление: 'p' @2:6"},
      {"a global twice", "int a;\ndouble a;\n{ }", "Повторное объявление: 'a' @2:8"},
  };
  // Since Run adds "compile: " only when compile() fails, a match also proves that the error was
  // found before execution. The prefix is a std::string because two char pointers cannot be joined
  // with +.
  for (const Case& c : cases) EXPECT_EQ(Cpp(c.text), std::string("compile: ") + c.output) << c.name;
}

}  // namespace
}  // namespace volmerix::script
