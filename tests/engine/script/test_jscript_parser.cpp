// The JScript front end: hoisting of var, functions between top-level statements, members,
// new Array, strict comparison, reserved words, and its compile errors with their positions.
#include <gtest/gtest.h>

#include <string>

#include "script/Ast.h"
#include "script/FrontEnd.h"

namespace volmerix::script::testing {
// The dumps write a tree as text with the operator first, so "s.LENGTH + 1" is (+ (. s LENGTH) 1).
// The tests compare these texts, so a change to the notation changes the expected strings here as
// well.
std::string DumpExpr(const ast::Expr& expr);
std::string DumpStmt(const ast::Stmt& stmt);
std::string DumpProgram(const ast::Program& program);
}  // namespace volmerix::script::testing

namespace volmerix::script {
namespace {

// Splits the text at each '\n' into lines without the line ends. At least one line results: an
// empty text gives one empty line, and "a\n" gives "a" and an empty line.
SourceText Source(const std::string& text) {
  SourceText source;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    source.lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    // The loop must end before start is advanced, because npos + 1 wraps to 0 and the text would
    // be read again from its beginning.
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return source;
}

// Meant for texts that parse: a ScriptError is not caught here and fails the test that called it.
std::string Program(const std::string& text) {
  return testing::DumpProgram(*ParseJScript(Source(text)));
}

// The tree of the value assigned in "x = <expr>;".
std::string Expr(const std::string& expr) {
  // The program is kept in a local variable because the reference taken below points into its
  // tree.
  auto program = ParseJScript(Source("x = " + expr + ";"));
  // x is not declared with var, so no hoisted declaration comes first and statement 0 is the
  // assignment. The cast does not check this itself.
  const auto& assign = static_cast<const ast::AssignStmt&>(*program->main->body.at(0));
  return testing::DumpExpr(*assign.value);
}

// Gives the message and position of the first compile error, or "no error" when the text parses.
// The tree itself is dropped.
std::string Error(const std::string& text) {
  try {
    ParseJScript(Source(text));
  } catch (const ScriptError& e) {
    return std::string(e.what()) + " @" + std::to_string(e.line()) + ":" + std::to_string(e.column());
  }
  return "no error";
}

TEST(JScriptParser, ExpressionsMembersAndArrays) {
  struct Case {
    const char* expr;
    const char* tree;
  };
  // The trees fix how tightly things bind. The comparison is done before ===, and the member
  // before the minus sign, so "-s.length" negates the length. Neighbouring indexes join into one
  // node, a[i][j] becoming (idx0 a i j), while a member between them would start a new one. The
  // spelling of a member is kept as written, as in LENGTH, and "new array" is accepted like "new
  // Array".
  const Case cases[] = {
      {"a === b", "(=== a b)"},
      {"a !== b && a == c", "(&& (!== a b) (== a c))"},
      {"a < b === c", "(=== (< a b) c)"},
      {"null", "null"},
      {"s.length", "(. s length)"},
      {"s.LENGTH + 1", "(+ (. s LENGTH) 1)"},
      {"s.charAt(i + 1)", "(.() s charAt (+ i 1))"},
      {"s.substring(1, 3).toUpperCase()", "(.() (.() s substring 1 3) toUpperCase)"},
      {"a[1].length", "(. (idx0 a 1) length)"},
      {"f(x).indexOf(\"a\")", "(.() (call f x) indexOf \"a\")"},
      {"-s.length", "(neg (. s length))"},
      {"\"abc\".charCodeAt(0)", "(.() \"abc\" charCodeAt 0)"},
      {"new Array(3)", "(new 3)"},
      {"new array(n1, n2)", "(new n1 n2)"},
      {"new Array()", "(new)"},
      {"new Array(2)[1]", "(idx0 (new 2) 1)"},
      {"[1, [2, 3]]", "[1 [2 3]]"},
      {"a[i][j]", "(idx0 a i j)"},
      {"c ? 1 : 2", "(? c 1 2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.expr), c.tree) << c.expr;
}

TEST(JScriptParser, TopLevelStatementsAreTheMainBlockAndVarsAreHoisted) {
  // Hoisting splits "var PerRun = 0" in two: the declaration moves to the front of the block and
  // the assignment stays where the var stood. A var without a value leaves only the declaration.
  EXPECT_EQ(
      Program("var Candles;\nvar PerRun = 0;\nCandles = Candles + 1; PerRun++;"),
      "main: (block (var Candles -) (var PerRun -) (= PerRun 0) (= Candles (+ Candles 1)) (+= PerRun 1))");
  // A repeated var only assigns; vars in nested top-level blocks are script globals too.
  EXPECT_EQ(Program("var a = 1, b;\nif (a) { var a = 2; var c; }\nfor (var i = 0; i < 2; i++) { }"),
            "main: (block (var a -) (var b -) (var c -) (var i -) (= a 1) (if a (block (= a 2))) "
            "(for ( (= i 0) ) (< i 2) ( (+= i 1) ) (block)))");
  // A constant is not split like a var; its value stays in the declaration.
  EXPECT_EQ(Program("const Lot = 10000, Two = 2;"), "main: (block (const Lot - 10000) (const Two - 2))");
  EXPECT_EQ(Program(""), "main: (block)");
}

TEST(JScriptParser, FunctionsStandBetweenStatementsAndHoistTheirVars) {
  // Both functions are listed before main, and the statements around them, x = f(1) and y = 2,
  // join into one main block in their order. "else var u;" has nothing left after hoisting, so an
  // empty statement ";" holds the place of the branch. Inside f only t and u are declared.
  EXPECT_EQ(Program("x = f(1);\n"
                    "function f(a, b = 2) {\n"
                    "  if (a) { var t = a; } else var u;\n"
                    "  var a = 5;\n"  // a var of a parameter's name is the parameter
                    "  VAR T = 3;\n"  // names are case-insensitive: the same t
                    "  return t;\n"
                    "}\n"
                    "function g() { return; }\n"
                    "y = 2;"),
            "(function f (- a, - b=2) - (block (var t -) (var u -) (if a (block (= t a)) else ;) (= a 5) "
            "(= T 3) (return t))) "
            "(function g () - (block (return))) "
            "main: (block (= x (call f 1)) (= y 2))");
}

TEST(JScriptParser, StatementsOfTheSharedGrammar) {
  struct Case {
    const char* text;
    const char* tree;
  };
  // A do loop becomes a repeat node that keeps its "while" condition as written, without negating
  // it. An element that is assigned is dumped as idx-1 and one that is read as idx0, which
  // "a[i]++; x = a[i];" shows side by side.
  const Case cases[] = {
      {"a.push(5);", "main: (block (do (.() a push 5)))"},
      {"s.charAt(0);", "main: (block (do (.() s charAt 0)))"},
      {"switch (s) { case f(1): x = 1; default: x = 2; }",
       "main: (block (switch* s (case (call f 1): (= x 1)) (default: (= x 2))))"},
      {"do x++; while (x < 3);", "main: (block (repeat (+= x 1) while (< x 3)))"},
      {"try { throw \"e\"; } catch (e) { msg = e.message; } finally { }",
       "main: (block (try (block (throw \"e\")) (catch e (block (= msg (. e message)))) (finally (block))))"},
      {"while (true) { break; continue; }", "main: (block (while true (block break continue)))"},
      {"a[0][1] = new Array(2, 2);", "main: (block (= (idx-1 a 0 1) (new 2 2)))"},
      {"a[i]++; x = a[i];", "main: (block (+= (idx-1 a i) 1) (= x (idx0 a i)))"},
  };
  for (const Case& c : cases) EXPECT_EQ(Program(c.text), c.tree) << c.text;
}

TEST(JScriptParser, CompileErrorsWithTheirPositions) {
  struct Case {
    const char* text;
    const char* error;
  };
  // There are two rules for positions. A missing symbol is reported right behind the token before
  // it: in "if (a = 5)" that is column 6, after the a, and in "int x;" column 4, after int. A
  // missing identifier is reported at the token found instead: in "var x, ;" that is the semicolon
  // in column 8. At the end of the text the column is one past the last character, comments and
  // blanks included. Unfinished strings and comments are reported where they open.
  const Case cases[] = {
      {"x = 1", "Неожиданный конец текста @1:6"},  // semicolons are required
      {"x = 1 // no semicolon", "Неожиданный конец текста @1:22"},
      {"x = 1\ny = 2;", "Ожидается ';' @1:6"},
      {"if (a = 5) x = 1;", "Ожидается ')' @1:6"},
      {"x = s.charAt(0;", "Ожидается ')' @1:15"},
      {"var x = new Array 3;", "Ожидается '(' @1:18"},
      {"function f(a { }", "Ожидается ')' @1:13"},
      {"function f() return 1;", "Ожидается '{' @1:13"},
      {"x.length = 3;", "Нельзя присвоить значение: 'length' @1:3"},
      {"s.length;", "Ожидается '=' @1:9"},
      {"x = new Date();", "Неизвестный идентификатор: 'Date' @1:9"},
      {"x = new 5;", "Ожидается идентификатор @1:9"},
      {"var = 1;", "Ожидается идентификатор @1:5"},
      {"var x, ;", "Ожидается идентификатор @1:8"},
      {"function (a) { }", "Ожидается идентификатор @1:10"},
      {"function f(1) { }", "Ожидается идентификатор @1:12"},
      {"const c;", "Ожидается '=' @1:8"},
      {"x = s.;", "Ожидается идентификатор @1:7"},
      // reserved words of JavaScript are rejected
      {"var this = 1;", "Ожидается идентификатор @1:5"},
      {"x = typeof y;", "Ожидается выражение @1:5"},
      {"let x = 1;", "Ожидается идентификатор @1:1"},
      {"class A { }", "Ожидается идентификатор @1:1"},
      {"function f(in) { }", "Ожидается идентификатор @1:12"},
      {"x = a.void;", "Ожидается идентификатор @1:7"},
      // C++Script words are plain names here, and C++ forms are not JScript
      {"int x;", "Ожидается '=' @1:4"},
      {"try { } catch (...) { }", "Ожидается идентификатор @1:16"},
      {"try { } catch (string e) { }", "Ожидается ')' @1:22"},
      // misplaced statements
      {"function f() { function g() { } }", "Оператор 'function' здесь недопустим @1:16"},
      {"if (a) { function g() { } }", "Оператор 'function' здесь недопустим @1:10"},
      {"case 1: x = 1;", "Оператор 'case' здесь недопустим @1:1"},
      {"}", "Ожидается идентификатор @1:1"},
      {"switch (k) { default: default: }", "Повторная метка выбора @1:23"},
      // the end of the text
      {"function f() {", "Неожиданный конец текста @1:15"},
      {"x = ", "Неожиданный конец текста @1:5"},
      {"if (a) ", "Неожиданный конец текста @1:8"},
      {"x = 1; /* open", "Незавершённый комментарий @1:8"},
      {"x = 'it\\'s;", "Незавершённая строка @1:5"},
      {"x = 1.5.3;", "Ожидается ';' @1:8"},
      {"x = 3 # 4;", "Недопустимый символ: '#' @1:7"},
  };
  for (const Case& c : cases) EXPECT_EQ(Error(c.text), c.error) << c.text;
}

TEST(JScriptParser, LongChainsAreTooComplexNotAStackOverflow) {
  std::string members = "x = s";
  // Each link is 14 characters long and the first starts in column 6, so the dot of the 255th is
  // in column 6 + 254 * 14 = 3562 and its opening parenthesis in column 3574, the position
  // expected below.
  for (int k = 0; k < 2000; ++k) members += ".toUpperCase()";
  // 1 statement + 255 links, then the parentheses of the 255th call are one level too many
  EXPECT_EQ(Error(members + ";"), "Слишком сложное выражение @1:3574");
  std::string mixed = "x = a";
  for (int k = 0; k < 2000; ++k) mixed += "[0].charAt(0)";
  // rfind with position 0 can match only at the start, so this checks the message and leaves the
  // position open.
  EXPECT_EQ(Error(mixed + ";").rfind("Слишком сложное выражение", 0), 0u);
  // Here the depth comes from the operators: 2000 additions make one long chain without any
  // parentheses.
  std::string sum = "x = 1";
  for (int k = 0; k < 2000; ++k) sum += " + s.length";
  EXPECT_EQ(Error(sum + ";").rfind("Слишком сложное выражение", 0), 0u);
  // The counterpart: a chain of 100 links is still accepted, so the limit may not be lowered below
  // that unnoticed.
  std::string fine = "x = s";
  for (int k = 0; k < 100; ++k) fine += ".toUpperCase()";
  EXPECT_EQ(Error(fine + ";"), "no error");
}

TEST(JScriptParser, TokenizeLineReadsWhatTheCompilerReads) {
  // The state is passed by reference and links one line to the next: 1 after a line that ends
  // inside a comment, 0 otherwise.
  int state = 0;
  auto tokens = TokenizeJScriptLine("var s = \"Жук\"; /* a", state);
  // The count is asserted first because the checks below index the vector without a test of their
  // own.
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[0].type, Token::Keyword);
  EXPECT_EQ(tokens[0].column, 1);
  EXPECT_EQ(tokens[0].length, 3);
  EXPECT_EQ(tokens[1].type, Token::Ident);
  EXPECT_EQ(tokens[3].type, Token::String);
  EXPECT_EQ(tokens[3].column, 9);
  EXPECT_EQ(tokens[3].length, 5);  // code points
  EXPECT_EQ(tokens[4].type, Token::Operator);
  EXPECT_EQ(tokens[4].column, 14);
  EXPECT_EQ(tokens[5].type, Token::Comment);
  EXPECT_EQ(tokens[5].column, 16);
  EXPECT_EQ(state, 1);

  tokens = TokenizeJScriptLine("b */ this.x = 0x; int", state);
  EXPECT_EQ(state, 0);
  ASSERT_EQ(tokens.size(), 8u);
  EXPECT_EQ(tokens[0].type, Token::Comment);
  EXPECT_EQ(tokens[0].length, 4);
  EXPECT_EQ(tokens[1].type, Token::Keyword);  // a reserved word
  EXPECT_EQ(tokens[5].type, Token::Error);    // 0x
  EXPECT_EQ(tokens[7].type, Token::Ident);    // int is no JScript word

  // The state is reset so that the C++Script line starts outside any comment, whatever the line
  // before left behind.
  state = 0;
  tokens = TokenizeCppLine("int x = 017; // c", state);
  ASSERT_EQ(tokens.size(), 6u);
  // The same word int that is an Ident for JScript is a Keyword here.
  EXPECT_EQ(tokens[0].type, Token::Keyword);
  EXPECT_EQ(tokens[3].type, Token::Number);
  EXPECT_EQ(tokens[5].type, Token::Comment);
  EXPECT_EQ(tokens[5].column, 14);
  EXPECT_EQ(tokens[5].length, 4);
  EXPECT_EQ(state, 0);
}

}  // namespace
}  // namespace volmerix::script
