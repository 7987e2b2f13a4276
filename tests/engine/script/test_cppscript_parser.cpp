// The C++Script front end: the trees it builds for every construct, and its compile errors with
// their exact messages and positions.
#include <gtest/gtest.h>

#include <string>

#include "script/Ast.h"
#include "script/FrontEnd.h"

namespace volmerix::script::testing {
// The dumps are prefix notation: the operator or construct comes first, then its operands, as in
// "(+ 1 (* 2 3))". Real literals carry an r, as in r1.5, which tells them from integers.
std::string DumpExpr(const ast::Expr& expr);
std::string DumpStmt(const ast::Stmt& stmt);
std::string DumpProgram(const ast::Program& program);
}  // namespace volmerix::script::testing

namespace volmerix::script {
namespace {

using testing::DumpProgram;

// Cuts the text at each '\n' without keeping it. The positions the tests expect count from these
// lines, so even an empty text needs its one empty line to give an error at 1:1.
SourceText Source(const std::string& text) {
  SourceText source;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    source.lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return source;
}

// Dumps the whole program, declarations first and the main block last. A ScriptError is not caught
// here, so a text that fails to parse fails the test.
std::string Program(const std::string& text) {
  return DumpProgram(*ParseCpp(Source(text)));
}

// The tree of the value assigned in "{ x = <expr>; }".
std::string Expr(const std::string& expr) {
  auto program = ParseCpp(Source("{ x = " + expr + "; }"));
  // The cast is unchecked. It holds because the text built above starts with "x =", which makes
  // the first statement an assignment.
  const auto& assign = static_cast<const ast::AssignStmt&>(*program->main->body.at(0));
  return testing::DumpExpr(*assign.value);
}

// The tree of the one statement in the main block.
std::string Stmt(const std::string& stmt) {
  auto program = ParseCpp(Source("{ " + stmt + " }"));
  // A wrong count is reported but does not stop the helper; at(0) below then throws if the block
  // is empty. Declarations of several names become several statements, which is why their tests
  // use MainBody instead.
  EXPECT_EQ(program->main->body.size(), 1u) << stmt;
  return testing::DumpStmt(*program->main->body.at(0));
}

// The trees of all statements of the main block "{ <stmts> }".
std::string MainBody(const std::string& stmts) {
  auto program = ParseCpp(Source("{ " + stmts + " }"));
  std::string all;
  // Joins the dumps with single spaces, so "int a, b = 2;" reads as two trees side by side.
  for (const auto& stmt : program->main->body) all += (all.empty() ? "" : " ") + testing::DumpStmt(*stmt);
  return all;
}

// Builds inputs nested or chained too deeply to write out; a count of 0 gives an empty string.
std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += piece;
  return out;
}

// Searching backwards from position 0 can match only at the start, so this tests for a prefix. It
// leaves the position open, for inputs where only the kind of error matters.
bool TooComplex(const std::string& error) {
  return error.rfind("Слишком сложное выражение @", 0) == 0;
}

// Turns the outcome of a parse into one string, "message @line:column", or "no error" when nothing
// is thrown. Only ScriptError is caught; another exception escapes and fails the test. The tree
// itself is discarded.
std::string Error(const std::string& text) {
  try {
    ParseCpp(Source(text));
  } catch (const ScriptError& e) {
    return std::string(e.what()) + " @" + std::to_string(e.line()) + ":" + std::to_string(e.column());
  }
  return "no error";
}

TEST(CppScriptParser, PrecedenceFollowsTheTable) {
  struct Case {
    const char* expr;
    const char* tree;
  };
  // Binary operators of one level group to the left, so a - b - c is (a - b) - c, while the
  // conditional groups to the right. Unary operators bind tighter than binary ones but looser than
  // an index: -a[1] negates the element. In "- -+a" the space matters, because "--" is a single
  // token.
  const Case cases[] = {
      {"1 + 2 * 3", "(+ 1 (* 2 3))"},
      {"a - b - c", "(- (- a b) c)"},
      {"a / b % c * d", "(* (% (/ a b) c) d)"},
      {"a << 1 + 2", "(<< a (+ 1 2))"},
      {"a < b << c", "(< a (<< b c))"},
      {"a == b < c", "(== a (< b c))"},
      {"a & b == c", "(& a (== b c))"},
      {"a ^ b & c", "(^ a (& b c))"},
      {"a | b ^ c", "(| a (^ b c))"},
      {"a && b | c", "(&& a (| b c))"},
      {"a || b && c", "(|| a (&& b c))"},
      {"a || b ? c : d", "(? (|| a b) c d)"},
      {"a ? b : c ? d : e", "(? a b (? c d e))"},
      {"a ? b ? c : d : e", "(? a (? b c d) e)"},
      {"-a * b", "(* (neg a) b)"},
      {"!a && ~b", "(&& (! a) (~ b))"},
      {"- -+a", "(neg (neg (plus a)))"},
      {"-a[1]", "(neg (idx0 a 1))"},
      {"(a + b) * c", "(* (+ a b) c)"},
      {"a != b", "(!= a b)"},
      {"a >= b && a <= c && a > d", "(&& (&& (>= a b) (<= a c)) (> a d))"},
      {"a >> 2", "(>> a 2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.expr), c.tree) << c.expr;
}

TEST(CppScriptParser, PrimariesLiteralsCallsAndIndices) {
  struct Case {
    const char* expr;
    const char* tree;
  };
  // Brackets in a row and commas inside one pair add to the same index node, so a[i, j][k] gives
  // one idx0 with three indices rather than nested nodes. In "a\\tb" C++ removes one backslash;
  // the script's lexer then decodes \t, and the dump shows a real tab.
  const Case cases[] = {
      {"42", "42"},
      {"0x10", "16"},
      {"017", "17"},
      {"1.5", "r1.5"},
      {".5", "r0.5"},
      {"\"a\\tb\"", "\"a\tb\""},
      {"'a' + 1", "(+ \"a\" 1)"},
      {"true", "true"},
      {"FALSE", "false"},
      {"f()", "(call f)"},
      {"Max(a, b + 1)", "(call Max a (+ b 1))"},
      {"a[i][j]", "(idx0 a i j)"},
      {"a[i, j][k]", "(idx0 a i j k)"},
      {"s[Length(s) - 1]", "(idx0 s (- (call Length s) 1))"},
      {"f(x)[0]", "(idx0 (call f x) 0)"},
      {"[1, \"b\", c]", "[1 \"b\" c]"},
      {"[]", "[]"},
      {"Move(10, _Close)", "(call Move 10 _Close)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.expr), c.tree) << c.expr;
}

// Neither an assignment nor an increment has a value, so x++ and ++x need no nodes of their own:
// both become "+= 1", and the decrements "-= 1". A call standing as a statement is wrapped in
// "do".
TEST(CppScriptParser, AssignmentsAreStatements) {
  struct Case {
    const char* stmt;
    const char* tree;
  };
  const Case cases[] = {
      {"x = 1;", "(= x 1)"},
      {"a[1][2] = b[0];", "(= (idx0 a 1 2) (idx0 b 0))"},
      {"x += 2;", "(+= x 2)"},
      {"x -= 2;", "(-= x 2)"},
      {"x *= 2;", "(*= x 2)"},
      {"x /= 2;", "(/= x 2)"},
      {"x %= 2;", "(%= x 2)"},
      {"x++;", "(+= x 1)"},
      {"x--;", "(-= x 1)"},
      {"++a[i];", "(+= (idx0 a i) 1)"},
      {"--x;", "(-= x 1)"},
      {"AddToLog(\"x\");", "(do (call AddToLog \"x\"))"},
      {"Layers[1][3] = clRed;", "(= (idx0 Layers 1 3) clRed)"},
      {";", ";"},
  };
  for (const Case& c : cases) EXPECT_EQ(Stmt(c.stmt), c.tree) << c.stmt;
}

TEST(CppScriptParser, ControlStatements) {
  struct Case {
    const char* stmt;
    const char* tree;
  };
  // An else belongs to the nearest if. A for dumps as its list of starts, its condition, its list
  // of steps and its body, with "-" for a missing condition. Case bodies are kept apart without
  // merging, so falling through stays visible: "case 1:" is empty before "case 2:". A default may
  // stand between cases. The type in catch (string e) leaves no trace in the tree, and the braces
  // of the last row form a block inside the main one.
  const Case cases[] = {
      {"if (a) x = 1;", "(if a (= x 1))"},
      {"if (a) if (b) x = 1; else x = 2;", "(if a (if b (= x 1) else (= x 2)))"},
      {"if (a) { x = 1; } else if (b) x = 2; else { }", "(if a {(= x 1)} else (if b (= x 2) else {}))"},
      {"while (i < 10) i++;", "(while (< i 10) (+= i 1))"},
      {"do { i++; } while (i < 10);", "(repeat {(+= i 1)} while (< i 10))"},
      {"for (int i = 0; i < n; i++) s += i;", "(for ( (var i int 0) ) (< i n) ( (+= i 1) ) (+= s i))"},
      {"for (i = 0, j = 1; ; i++, j--) break;", "(for ( (= i 0) (= j 1) ) - ( (+= i 1) (-= j 1) ) break)"},
      {"for (;;) continue;", "(for ( ) - ( ) continue)"},
      {"for (int i = 0, j; i < 1; ) ;", "(for ( (var i int 0) (var j int) ) (< i 1) ( ) ;)"},
      {"return;", "(return)"},
      {"return a + 1;", "(return (+ a 1))"},
      {"throw \"bad\";", "(throw \"bad\")"},
      {"throw;", "(throw)"},
      {"switch (k) { case 1: case 2: x = 1; break; default: x = 0; case 3: x = 3; }",
       "(switch k (case 1:) (case 2: (= x 1) break) (default: (= x 0)) (case 3: (= x 3)))"},
      {"switch (k) { }", "(switch k)"},
      {"try { x = 1; } catch (e) { y = e; }", "(try {(= x 1)} (catch e {(= y e)}))"},
      {"try { } catch (string e) { } finally { z = 1; }", "(try {} (catch e {}) (finally {(= z 1)}))"},
      {"try { } catch (...) { throw; }", "(try {} (catch ... {(throw)}))"},
      {"try { } finally { }", "(try {} (finally {}))"},
      {"{ int x; { x = e.message; } }", "{(var x int) {(= x (. e message))}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Stmt(c.stmt), c.tree) << c.stmt;
}

TEST(CppScriptParser, DeclarationsAndTypes) {
  struct Case {
    const char* stmts;
    const char* trees;
  };
  // Each name gets its own statement. The size n of an array becomes the bounds 0..(- n 1), left
  // as an expression, so a constant such as N works as well as a number. Empty brackets give an
  // array without bounds. int and long share one type, as do double and float. A declaration used
  // as the body of an if or while is wrapped in a block, since it may yield several statements
  // where one is expected.
  const Case cases[] = {
      {"int a, b = 2;", "(var a int) (var b int 2)"},
      {"long l; double d; float f; bool b; string s; char c; variant v;",
       "(var l int) (var d real) (var f real) (var b bool) (var s str) (var c char) (var v variant)"},
      {"int a[10];", "(var a int[0..(- 10 1)])"},
      {"double m[3][N];", "(var m real[0..(- 3 1)][0..(- N 1)])"},
      {"int d[];", "(var d int[])"},
      {"string t[2] = [\"a\", \"b\"];", "(var t str[0..(- 2 1)] [\"a\" \"b\"])"},
      {"const double Lot = 0.1, Two = 2;", "(const Lot real r0.1) (const Two real 2)"},
      {"VARIANT v = Null;", "(var v variant Null)"},
      {"while (a) double d;", "(while a {(var d real)})"},
      {"if (a) int x = 1, y;", "(if a {(var x int 1) (var y int)})"},
  };
  for (const Case& c : cases) EXPECT_EQ(MainBody(c.stmts), c.trees) << c.stmts;
}

TEST(CppScriptParser, ProgramStructure) {
  // Declarations before the main block keep their order in the dump.
  EXPECT_EQ(Program("const int Lot = 10000;\n"
                    "double PrevFast, PrevSlow;\n"
                    "int PerRun = 0;\n"
                    "{ PerRun++; }"),
            "(const Lot int 10000) (var PrevFast real) (var PrevSlow real) (var PerRun int 0) "
            "main: {(+= PerRun 1)}");
  // A prototype and the later definition stay two separate nodes; the parser does not merge them.
  // A void function dumps as a procedure, with "-" when it has no parameters. Each parameter keeps
  // its const, reference, open array and default value.
  EXPECT_EQ(Program("int f(int a, const string s, double &r, int v[], variant d = 5);\n"
                    "void p() { return; }\n"
                    "int f(int a, const string s, double &r, int v[], variant d = 5) { return a; }\n"
                    "{ p(); }"),
            "(function f (int a, const str s, real& r, int[] v, variant d=5) int prototype) "
            "(procedure p () - {(return)}) "
            "(function f (int a, const str s, real& r, int[] v, variant d=5) int {(return a)}) "
            "main: {(do (call p))}");
  EXPECT_EQ(Program("{ }"), "main: {}");
  // Comments may stand before and after the main block, though any token after it is an error.
  EXPECT_EQ(Program("// only a comment\n{ } /* and after */ // more\n"), "main: {}");
}

TEST(CppScriptParser, NodesCarryThePositionsOfTheirOperators) {
  auto program = ParseCpp(Source("{\n  x = a +\n    f(1) * b[2];\n}"));
  const auto& assign = static_cast<const ast::AssignStmt&>(*program->main->body.at(0));
  EXPECT_EQ(assign.pos.line, 2);
  EXPECT_EQ(assign.pos.column, 3);
  EXPECT_EQ(assign.opPos.column, 5);
  const auto& sum = static_cast<const ast::BinaryExpr&>(*assign.value);
  EXPECT_EQ(sum.pos.line, 2);
  EXPECT_EQ(sum.pos.column, 9);
  const auto& product = static_cast<const ast::BinaryExpr&>(*sum.right);
  EXPECT_EQ(product.pos.line, 3);
  EXPECT_EQ(product.pos.column, 10);
  EXPECT_EQ(product.left->pos.column, 5);    // the call: its name
  EXPECT_EQ(product.right->pos.column, 13);  // the index: its bracket
}

// The expected strings include the position, so a change of wording or of the reported place
// breaks a row. A missing token is reported right after the one before it: in "{ x = 1 }" the 1 is
// at column 7, so the error is at 8, not at the brace.
TEST(CppScriptParser, CompileErrorsWithTheirPositions) {
  struct Case {
    const char* text;
    const char* error;
  };
  // An assignment is no expression, so "if (a = 5)" stops after a and wants ')'. A bare name must
  // be assigned or called, hence the '=' expected after "x". When the text ends early, that error
  // takes the place of a missing token: "{ x = 1" reports the end at 1:8 rather than a missing
  // semicolon. Empty brackets are allowed only as the sole dimension, and eight dimensions is the
  // limit: with brackets at 8, 11 and so on, the ninth is at 32.
  const Case cases[] = {
      // Ожидается 'X': just after the previous token
      {"{ x = 1 }", "Ожидается ';' @1:8"},
      {"{ if (a = 5) x = 1; }", "Ожидается ')' @1:8"},
      {"{ if a) x = 1; }", "Ожидается '(' @1:5"},
      {"{ x = f(1; }", "Ожидается ')' @1:10"},
      {"{ x = a[1; }", "Ожидается ']' @1:10"},
      {"{ x = a ? b c; }", "Ожидается ':' @1:12"},
      {"{ x; }", "Ожидается '=' @1:4"},
      {"{ x == 1; }", "Ожидается '=' @1:4"},
      {"{ do x++; until (x); }", "Ожидается 'while' @1:10"},
      {"{ try { } x = 1; }", "Ожидается 'catch' @1:10"},
      {"{ switch (k) { x = 1; } }", "Ожидается 'case' @1:15"},
      {"{ switch (k) { case 1 x = 1; } }", "Ожидается ':' @1:22"},
      {"int x\n{ }", "Ожидается ';' @1:6"},
      {"x = 1;\n{ }", "Ожидается '{' @1:1"},
      {"int f() x = 1;\n{ }", "Ожидается '{' @1:8"},
      {"void v;\n{ }", "Ожидается '(' @1:7"},
      {"const int N 5;\n{ }", "Ожидается '=' @1:12"},
      {"{ x = a === b; }", "Ожидается ';' @1:8"},  // === is JScript's own
      // the offending token itself
      {"{ x = ; }", "Ожидается выражение @1:7"},
      {"{ x = (1 + ); }", "Ожидается выражение @1:12"},
      {"{ x = int; }", "Ожидается выражение @1:7"},
      {"{ 5; }", "Ожидается идентификатор @1:3"},
      {"{ (x) = 1; }", "Ожидается идентификатор @1:3"},
      {"{ ++5; }", "Ожидается идентификатор @1:5"},
      {"{ int 5; }", "Ожидается идентификатор @1:7"},
      {"{ x = a.b; }", "Неизвестный идентификатор: 'b' @1:9"},
      {"{ integer x; }", "Неизвестный тип: 'integer' @1:3"},
      {"{ for (integer i = 0; ; ) ; }", "Неизвестный тип: 'integer' @1:8"},
      {"real x;\n{ }", "Неизвестный тип: 'real' @1:1"},
      {"void f(integer a) { }\n{ }", "Неизвестный тип: 'integer' @1:8"},
      {"const N = 5;\n{ }", "Неизвестный тип: 'N' @1:7"},
      {"{ try { } catch (Exception e) { } }", "Неизвестный тип: 'Exception' @1:18"},
      {"{ f() = 1; }", "Нельзя присвоить значение: 'f' @1:3"},
      {"{ f()++; }", "Нельзя присвоить значение: 'f' @1:3"},
      {"{ case 1: x = 1; }", "Оператор 'case' здесь недопустим @1:3"},
      {"{ default: ; }", "Оператор 'default' здесь недопустим @1:3"},
      {"{ else x = 1; }", "Оператор 'else' здесь недопустим @1:3"},
      {"{ switch (k) { default: break; default: break; } }", "Повторная метка выбора @1:32"},
      {"{ int a[2][]; }", "Неверные границы массива @1:11"},
      {"{ int a[]; int b[][1]; }", "Неверные границы массива @1:19"},
      {"{ int a[1][1][1][1][1][1][1][1][1]; }", "Неверные границы массива @1:32"},
      {"{ }\nx = 1;", "Лишний текст после конца программы @2:1"},
      {"{ }  { }", "Лишний текст после конца программы @1:6"},
      {"{ }\n\"open", "Лишний текст после конца программы @2:1"},
      {"{ } @", "Лишний текст после конца программы @1:5"},
      {"{ } /* open", "Незавершённый комментарий @1:5"},
      // the end of the text
      {"", "Неожиданный конец текста @1:1"},
      {"int x;", "Неожиданный конец текста @1:7"},
      {"{ x = 1;", "Неожиданный конец текста @1:9"},
      {"{ x = 1;\n  ", "Неожиданный конец текста @2:3"},
      {"{ x = ", "Неожиданный конец текста @1:7"},
      {"{ x = 1", "Неожиданный конец текста @1:8"},
      {"{ if (a", "Неожиданный конец текста @1:8"},
      {"{ switch (k) { case 1: x = 1;", "Неожиданный конец текста @1:30"},
      // lexical errors
      {"{ s = \"abc; }", "Незавершённая строка @1:7"},
      {"{ /* open\n }", "Незавершённый комментарий @1:3"},
      {"{ x = 1 @ 2; }", "Недопустимый символ: '@' @1:9"},
      {"{ x = 1e+; }", "Неверное число: '1e+' @1:7"},
      {"{ x = 0x; }", "Неверное число: '0x' @1:7"},
      {"{ x = 0x12345678901234567; }", "Неверное число: '0x12345678901234567' @1:7"},
      // a syntax error before a lexical one wins
      {"{ x = ; @ }", "Ожидается выражение @1:7"},
      // columns count code points
      {"{ s = \"Привет\" x; }", "Ожидается ';' @1:15"},
      {"{\ts = 1 }", "Ожидается ';' @1:8"},
  };
  // Whichever error comes first in the text is the one reported: "{ x = ; @ }" fails at the
  // semicolon, before the bad character. After the closing brace, a bad character or open string
  // counts as surplus text, while an open comment keeps its own message.
  for (const Case& c : cases) EXPECT_EQ(Error(c.text), c.error) << c.text;
}

TEST(CppScriptParser, NestingDeeperThanTheLimitIsTooComplex) {
  // Builds an assignment whose value is the number 1 inside the given number of parentheses.
  auto parens = [](int depth) {
    return "{ x = " + std::string(depth, '(') + "1" + std::string(depth, ')') + "; }";
  };
  EXPECT_EQ(Error(parens(200)), "no error");
  // The first parenthesis is at column 7, so the one at 262 is the 256th. The statement uses one
  // level and 255 parentheses the rest, which makes 256 levels the most allowed.
  EXPECT_EQ(Error(parens(300)), "Слишком сложное выражение @1:262");  // 1 statement + 255 parentheses
  // The space keeps the minus signs apart; without it they would lex as "--". The cases that
  // follow reach the limit through array literals, blocks, nested ifs and conditionals; blocks and
  // ifs give the same message although they are no expressions.
  EXPECT_TRUE(TooComplex(Error("{ x = " + Repeat("- ", 1000) + "1; }")));
  EXPECT_TRUE(TooComplex(Error("{ x = " + std::string(1000, '[') + "1" + std::string(1000, ']') + "; }")));
  EXPECT_TRUE(TooComplex(Error(std::string(1000, '{') + std::string(1000, '}'))));
  EXPECT_TRUE(TooComplex(Error("{ " + Repeat("if (a) ", 1000) + "x = 1; }")));
  EXPECT_TRUE(TooComplex(Error("{ x = " + Repeat("a ? b : ", 1000) + "c; }")));
  // an operator chain grows the tree as deep as parentheses do
  EXPECT_EQ(Error("{ x = 1" + Repeat(" + 1", 200) + "; }"), "no error");
  // The k-th plus stands at column 4k + 5, so 1029 is the 256th. The loop over a chain must
  // therefore count towards the limit just as recursion does, or later walks over the tree would
  // go 20000 levels deep.
  EXPECT_EQ(Error("{ x = 1" + Repeat(" + 1", 20000) + "; }"), "Слишком сложное выражение @1:1029");
  // Switching between two precedence levels must not reset the count.
  EXPECT_TRUE(TooComplex(Error("{ x = 1" + Repeat(" * 2 - 1", 20000) + "; }")));
}

}  // namespace
}  // namespace volmerix::script
