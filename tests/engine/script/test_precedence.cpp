// Operator precedence, associativity and the nesting limit of the four
// dialects: the trees the parsers build (with every node's position), the
// values that show the order, the syntax errors with their positions, and
// where a deep or long expression turns into Слишком сложное выражение.
//
// Besides the tables, a generated set of expressions per dialect (mixed
// operators, signs, brackets, calls, and broken variants of them) is checked
// against tests/data/script_precedence/<dialect>.txt, which holds what the
// parsers gave for it when the file was written. The file is written anew
// only when VOLMERIX_WRITE_PRECEDENCE is set, and never to make this test
// pass: a difference is a change of the parse.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptTestUtil.h"
#include "script/Ast.h"
#include "script/FrontEnd.h"

namespace volmerix::script::testing {
std::string DumpExpr(const ast::Expr& expr);
}  // namespace volmerix::script::testing

namespace volmerix::script {
namespace {

using namespace ast;

// Where the expression stands: the value of an assignment, from column 1 of line 3.
struct Front {
  const char* name;  // as the golden file is named
  std::unique_ptr<Program> (*parse)(const SourceText&);
  std::string before, after;
};

const Front Pascal{"PascalScript", &ParsePascal, "begin\nx :=\n", ";\nend."};
const Front Cpp{"C++Script", &ParseCpp, "{\nx =\n", ";\n}"};
const Front JScript{"JScript", &ParseJScript, "\nx =\n", ";"};
// The underscore continues the statement, which lets the value stand on a line of its own as in
// the other dialects.
const Front Basic{"BasicScript", &ParseBasic, "\nx = _\n", ""};
const Front* const Fronts[] = {&Pascal, &Cpp, &JScript, &Basic};

SourceText Source(const std::string& text) {
  SourceText source;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) source.lines.push_back(line);
  return source;
}

// Every node's position, in the order of the tree.
void Positions(const Expr* e, std::string& out) {
  // A node comes before its children, left to right, and a null child adds nothing. For 2 - 3 - 4
  // that is the outer minus at 3:7, the inner one at 3:3, then 3:1, 3:5 and 3:9 for the numbers.
  if (!e) return;
  out += " " + std::to_string(e->pos.line) + ":" + std::to_string(e->pos.column);
  const auto all = [&](const std::vector<ExprPtr>& list) {
    for (const ExprPtr& item : list) Positions(item.get(), out);
  };
  // There is no default: a kind without a case here would give its own position and leave out its
  // children.
  switch (e->kind) {
    case ExprKind::Literal:
    case ExprKind::Name: break;
    case ExprKind::Call: all(static_cast<const CallExpr*>(e)->args); break;
    case ExprKind::Index:
      Positions(static_cast<const IndexExpr*>(e)->base.get(), out);
      all(static_cast<const IndexExpr*>(e)->indices);
      break;
    case ExprKind::Member:
      Positions(static_cast<const MemberExpr*>(e)->object.get(), out);
      all(static_cast<const MemberExpr*>(e)->args);
      break;
    case ExprKind::Unary: Positions(static_cast<const UnaryExpr*>(e)->operand.get(), out); break;
    case ExprKind::Binary:
      Positions(static_cast<const BinaryExpr*>(e)->left.get(), out);
      Positions(static_cast<const BinaryExpr*>(e)->right.get(), out);
      break;
    case ExprKind::Conditional: {
      const auto* c = static_cast<const ConditionalExpr*>(e);
      Positions(c->condition.get(), out);
      Positions(c->whenTrue.get(), out);
      Positions(c->whenFalse.get(), out);
      break;
    }
    case ExprKind::ArrayLiteral: all(static_cast<const ArrayLiteralExpr*>(e)->elements); break;
    case ExprKind::NewArray: all(static_cast<const NewArrayExpr*>(e)->dims); break;
  }
}

// Returns a pointer into the program, or null when the body is empty or starts with some other
// statement.
const Expr* AssignedValue(const Program& program) {
  if (program.main->body.empty() || program.main->body[0]->kind != StmtKind::Assign) return nullptr;
  return static_cast<const AssignStmt&>(*program.main->body[0]).value.get();
}

// "tree @ positions", or "line:column message" of the first error.
std::string Parse(const Front& front, const std::string& expr, bool withPositions = true) {
  try {
    // Held in a local because value points into it until the string is built.
    const auto program = front.parse(Source(front.before + expr + front.after));
    const Expr* value = AssignedValue(*program);
    if (!value) return "no assignment";
    std::string out = testing::DumpExpr(*value);
    if (withPositions) {
      out += " @";
      Positions(value, out);
    }
    return out;
  } catch (const ScriptError& e) {
    return std::to_string(e.line()) + ":" + std::to_string(e.column()) + " " + e.what();
  }
}

// "" when the text parses, else "line:column message".
std::string ErrorOf(const Front& front, const std::string& expr) {
  try {
    // The tree is dropped at once; only the throw matters, which is enough for the search in
    // FirstFailure.
    front.parse(Source(front.before + expr + front.after));
  } catch (const ScriptError& e) {
    return std::to_string(e.line()) + ":" + std::to_string(e.column()) + " " + e.what();
  }
  return "";
}

struct Case {
  const Front* front;
  std::string expr;
  std::string expected;  // the tree, "tree @ positions", or the error
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The form of expected decides whether positions are compared. The marker has a space on both
    // sides, so the '@' quoted in an error message is not taken for it.
    const bool withPositions = c.expected.find(" @ ") != std::string::npos;
    EXPECT_EQ(Parse(*c.front, c.expr, withPositions), c.expected) << c.front->name << ": " << c.expr;
  }
}

TEST(Precedence, PascalLevels) {
  // not binds tighter than the relations, so not a = b compares not a with b. and does too: a > 0
  // and b > 0 takes 0 and b as the right side of the first >, and parsing stops at 3:12, before
  // the second one.
  Check({
      {&Pascal, "2 - 3 - 4", "(- (- 2 3) 4) @ 3:7 3:3 3:1 3:5 3:9"},
      {&Pascal, "a + b * c", "(+ a (* b c))"},
      {&Pascal, "a * b + c * d", "(+ (* a b) (* c d))"},
      {&Pascal, "a / b div c mod d * e", "(* (% (div (/ a b) c) d) e)"},
      {&Pascal, "a shl b shr c and d", "(and (>> (<< a b) c) d)"},
      {&Pascal, "a and b or c", "(or (and a b) c)"},
      {&Pascal, "a or b and c", "(or a (and b c))"},
      {&Pascal, "a xor b or c", "(or (xor a b) c)"},
      {&Pascal, "not a = b", "(== (not a) b)"},
      {&Pascal, "not not a and b", "(and (not (not a)) b)"},
      {&Pascal, "-2 * 3", "(* (neg 2) 3)"},
      {&Pascal, "- - +a", "(neg (neg (plus a)))"},
      {&Pascal, "a * -b", "(* a (neg b))"},
      {&Pascal, "a - -b", "(- a (neg b))"},
      {&Pascal, "a + b = c - d", "(== (+ a b) (- c d))"},
      {&Pascal, "a <> b", "(!= a b)"},
      {&Pascal, "(a < b) and (c >= d) or (e <= f)", "(or (and (< a b) (>= c d)) (<= e f))"},
      {&Pascal, "a > b", "(> a b)"},
      {&Pascal, "'a' + 'b' + c", "(+ (+ \"a\" \"b\") c)"},
      {&Pascal, "f(a + b, -c)[i + 1] * 2", "(* (idx1 (call f (+ a b) (neg c)) (+ i 1)) 2)"},
      {&Pascal, "[a, b + 1]", "[a (+ b 1)]"},
      {&Pascal, "not (a or b) and -(c - d)", "(and (not (or a b)) (neg (- c d)))"},
      {&Pascal, "-a * b + not c @ d", "3:16 Недопустимый символ: '@'"},
      // one relation per expression: the second one is text after the value
      {&Pascal, "a = b = c", "3:6 Ожидается ';'"},
      {&Pascal, "a > 0 and b > 0", "3:12 Ожидается ';'"},
      {&Pascal, "a +", "3:4 Ожидается выражение"},
      {&Pascal, "a * * b", "3:5 Ожидается выражение"},
      {&Pascal, "(a + b", "3:7 Ожидается ')'"},
      {&Pascal, "not", "3:4 Ожидается выражение"},
  });
}

TEST(Precedence, CFamilyLevels) {
  // In the long row each of the ten operators binds tighter than the one before it, so the tree
  // leans wholly to the right. The conditional groups to the right as well, and its position is
  // the question mark: in the nested row the outer one is at 3:3 and the inner at 3:11.
  Check({
      {&Cpp, "2 - 3 - 4", "(- (- 2 3) 4) @ 3:7 3:3 3:1 3:5 3:9"},
      {&Cpp, "a || b && c | d ^ e & f == g < h << i + j * k",
       "(|| a (&& b (| c (^ d (& e (== f (< g (<< h (+ i (* j k))))))))))"},
      {&Cpp, "a * b + c * d", "(+ (* a b) (* c d))"},
      {&Cpp, "a == b != c", "(!= (== a b) c)"},
      {&Cpp, "a < b == c > d", "(== (< a b) (> c d))"},
      {&Cpp, "!a == b", "(== (! a) b)"},
      {&Cpp, "-2 * 3", "(* (neg 2) 3)"},
      {&Cpp, "~-!+a", "(~ (neg (! (plus a))))"},
      {&Cpp, "a ? b : c ? d : e", "(? a b (? c d e)) @ 3:3 3:1 3:5 3:11 3:9 3:13 3:17"},
      {&Cpp, "a || b ? c + 1 : d && e", "(? (|| a b) (+ c 1) (&& d e))"},
      {&Cpp, "a ? b ? c : d : e", "(? a (? b c d) e)"},
      {&Cpp, "\"a\" + 1 + 2", "(+ (+ \"a\" 1) 2)"},
      {&Cpp, "f(a, b)[1][2] - -c", "(- (idx0 (call f a b) 1 2) (neg c))"},
      {&JScript, "a === b || a !== c", "(|| (=== a b) (!== a c))"},
      {&JScript, "s.length * 2 + t.charAt(0 + 1)", "(+ (* (. s length) 2) (.() t charAt (+ 0 1)))"},
      {&JScript, "-a.length", "(neg (. a length))"},
      {&JScript, "a ? b : c", "(? a b c)"},
      // === and !== are JScript's own
      {&Cpp, "a === b", "3:2 Ожидается ';'"},
      {&Cpp, "a +", "3:4 Ожидается выражение"},
      {&Cpp, "a ? b", "3:6 Ожидается ':'"},
      {&Cpp, "a ? b : ", "3:9 Ожидается выражение"},
      {&Cpp, "(a + b", "3:7 Ожидается ')'"},
      {&JScript, "a * / b", "3:5 Ожидается выражение"},
      {&JScript, "a = b", "3:2 Ожидается ';'"},
  });
}

TEST(Precedence, BasicLevels) {
  Check({
      {&Basic, "2 - 3 - 4", "(- (- 2 3) 4) @ 3:7 3:3 3:1 3:5 3:9"},
      {&Basic, "2 ^ 3 ^ 2", "(pow (pow 2 3) 2)"},
      {&Basic, "-2 ^ 2", "(neg (pow 2 2))"},
      {&Basic, "2 ^ -2 ^ 2", "(pow (pow 2 (neg 2)) 2) @ 3:8 3:3 3:1 3:5 3:6 3:10"},
      {&Basic, "2 ^ - + 2", "(pow 2 (neg (plus 2)))"},
      {&Basic, "a * -b ^ 2", "(* a (neg (pow b 2)))"},
      {&Basic, "x & y + z", "(concat x (+ y z))"},
      {&Basic, "x + y & z", "(concat (+ x y) z)"},
      {&Basic, "a & b = c & d", "(== (concat a b) (concat c d))"},
      {&Basic, "a Mod b \\ c * d", "(% a (div b (* c d)))"},
      {&Basic, "a * b \\ c Mod d", "(% (div (* a b) c) d)"},
      {&Basic, "a + b Mod c - d", "(- (+ a (% b c)) d)"},
      {&Basic, "a = b = c", "(== (== a b) c)"},
      {&Basic, "a < b <> c >= d", "(>= (!= (< a b) c) d)"},
      {&Basic, "Not a = b", "(not (== a b))"},
      {&Basic, "Not a And Not b Or c", "(or (and (not a) (not b)) c)"},
      {&Basic, "a And b Or c", "(or (and a b) c)"},
      {&Basic, "a Or b And c", "(or a (and b c))"},
      {&Basic, "a Or b Xor c And d", "(xor (or a b) (and c d))"},
      {&Basic, "a AndAlso b OrElse c And d", "(|| (&& a b) (and c d))"},
      {&Basic, "-a * b", "(* (neg a) b)"},
      {&Basic, "\"n\" & -a & f(b, c)(1)", "(concat (concat \"n\" (neg a)) (idx-1 (call f b c) 1))"},
      // Not stands below the comparisons: an operand of one cannot begin with it
      {&Basic, "a = Not b", "3:5 Ожидается выражение"},
      {&Basic, "a ^ Not b", "3:5 Ожидается выражение"},
      {&Basic, "a +", "3:4 Ожидается выражение"},
      {&Basic, "a * * b", "3:5 Ожидается выражение"},
      {&Basic, "(a + b", "3:7 Ожидается ')'"},
      {&Basic, "a b", "3:2 Ожидается конец строки"},
  });
}

// Values that only the right order gives.
TEST(Precedence, ValuesShowTheOrder) {
  struct Run {
    const char* dialect;
    std::string text;
    const char* expected;
  };
  const Run runs[] = {
      {"PascalScript",
       "begin ShowMessage(2 - 3 - 4); ShowMessage(2 + 3 * 4); ShowMessage(7 div 2 * 2); ShowMessage(-2 * -3);\n"
       "ShowMessage(not 1 = 2); ShowMessage(12 and 10 or 1); ShowMessage(1 shl 2 + 1); ShowMessage('a' + 'b' + 'c') end.",
       "-5\n14\n6\n6\nFalse\n9\n5\nabc\n"},
      {"C++Script",
       "{ ShowMessage(2 - 3 - 4); ShowMessage(2 + 3 * 4); ShowMessage(1 << 2 + 1); ShowMessage(6 & 3 ^ 1 | 8);\n"
       "ShowMessage(1 < 2 == 2 < 3); ShowMessage(0 ? 1 : 0 ? 2 : 3); ShowMessage(\"a\" + 1 + 2); ShowMessage(-2 % 3 * 2); }",
       "-5\n14\n8\n11\nTrue\n3\na12\n-4\n"},
      {"JScript",
       "ShowMessage(2 - 3 - 4); ShowMessage(1 + 2 + \"a\"); ShowMessage(1 === 1.0 && 2 !== \"2\"); "
       "ShowMessage(!0 + 1); ShowMessage(true ? 5 - 1 - 1 : 0);",
       "-5\n3a\nTrue\n2\n3\n"},
      {"BasicScript",
       "ShowMessage 2 - 3 - 4\nShowMessage 2 ^ 3 ^ 2\nShowMessage -2 ^ 2\nShowMessage 2 ^ -1\n"
       "ShowMessage \"x\" & 1 + 2\nShowMessage 7 \\ 2 * 2\nShowMessage 7 Mod 4 \\ 2\nShowMessage Not 1 = 2\n"
       "ShowMessage 1 = 1 = True\nShowMessage 12 And 10 Or 1",
       "-5\n64\n-4\n0.5\nx3\n1\n1\nTrue\nTrue\n9\n"},
  };
  for (const Run& r : runs) {
    const auto result = scripttest::RunScript(scripttest::EmptyUnit(), r.dialect, r.text);
    EXPECT_EQ(result.compileError, "") << r.dialect;
    EXPECT_EQ(result.output, r.expected) << r.dialect;
  }
}

std::string Repeat(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

// A deep shape: open repeated n times, the core, close repeated n times.
struct Shape {
  std::string open, core, close;
  // The closing pieces are repeated, not mirrored, so every level has to close alike. With "(a ?
  // ", "b" and " : c)", Text(2) is (a ? (a ? b : c) : c).
  std::string Text(int n) const { return Repeat(open, n) + core + Repeat(close, n); }
};

// The n at which the shape stops parsing, with its error (n - 1 parses), found
// by halving between 1 and 400; "none" when 400 still parses.
std::string FirstFailure(const Front& front, const Shape& shape) {
  // The search needs a lower end that is known to parse, so a shape that fails at once is reported
  // here.
  if (const std::string error = ErrorOf(front, shape.Text(1)); !error.empty()) return "1: " + error;
  int parses = 1, fails = 400;
  if (ErrorOf(front, shape.Text(fails)).empty()) return "none";
  // parses holds an n that parses and fails one that does not; the loop stops when they are
  // neighbours. This rests on a shape that failed once failing for each larger n too. With the
  // first failure at 256 it tries 200, 300, 250, 275, 262, 256, 253, 254 and 255.
  while (fails - parses > 1) {
    const int n = (parses + fails) / 2;
    (ErrorOf(front, shape.Text(n)).empty() ? parses : fails) = n;
  }
  // Parsed once more, because the loop keeps only the numbers and not the message. Any syntax
  // error counts, not only the nesting one: a = b = b in Pascal stops at 2.
  return std::to_string(fails) + ": " + ErrorOf(front, shape.Text(fails));
}

// The nesting limit at and just past it. The statement is one level; each
// operator of a chain, each sign and each bracket one more.
TEST(Precedence, NestingLimitAtAndPastIt) {
  // The number that opens expected is the repeat count, which equals the depth only where one
  // repeat costs one level.
  struct Deep {
    const Front* front;
    Shape shape;
    const char* expected;
  };
  // The columns follow from the pieces. Operator k of the flat chain is at 4k - 1, so the 256th is
  // at 1023. The shape that opens with (a ? spends two levels per repeat, a bracket and a
  // conditional, and goes over at the 128th question mark, column 127 * 5 + 4 = 639. With ^ -2 the
  // 255 powers use up the levels and the last sign is one too many, at 1275.
  const Deep cases[] = {
      // a flat chain: the 256th operator is one too many
      {&Pascal, {"", "1", " + 1"}, "256: 3:1023 Слишком сложное выражение"},
      {&Basic, {"", "1", " + 1"}, "256: 3:1023 Слишком сложное выражение"},
      {&Cpp, {"", "1", " + 1"}, "256: 3:1023 Слишком сложное выражение"},
      {&JScript, {"", "1", " + 1"}, "256: 3:1023 Слишком сложное выражение"},
      // a sum of products: Pascal and Basic count the operators of one level
      // in a row, the C family every operator of its climb, so there the *
      // of the first product still counts at the last +
      {&Pascal, {"", "1", " * 1 + 1"}, "256: 3:2043 Слишком сложное выражение"},
      {&Basic, {"", "1", " * 1 + 1"}, "256: 3:2043 Слишком сложное выражение"},
      {&Cpp, {"", "1", " * 1 + 1"}, "255: 3:2035 Слишком сложное выражение"},
      {&JScript, {"", "1", " * 1 + 1"}, "255: 3:2035 Слишком сложное выражение"},
      // signs and brackets
      {&Pascal, {"-", "1", ""}, "256: 3:256 Слишком сложное выражение"},
      {&Basic, {"Not ", "a", ""}, "256: 3:1021 Слишком сложное выражение"},
      {&Cpp, {"!", "a", ""}, "256: 3:256 Слишком сложное выражение"},
      {&Pascal, {"(", "1", ")"}, "256: 3:256 Слишком сложное выражение"},
      {&Cpp, {"(a ? ", "b", " : c)"}, "128: 3:639 Слишком сложное выражение"},
      {&Basic, {"", "2", " ^ -2"}, "255: 3:1275 Слишком сложное выражение"},
      {&Basic, {"", "a", " = b"}, "256: 3:1023 Слишком сложное выражение"},
      {&Pascal, {"", "a", " = b"}, "2: 3:6 Ожидается ';'"},
  };
  for (const Deep& d : cases) EXPECT_EQ(FirstFailure(*d.front, d.shape), d.expected) << d.front->name << ": " << d.shape.Text(2);
}

// ---------------------------------------------------------------- generated expressions

struct Vocabulary {
  // operands are whole texts such as f(a) that Generate puts out as one token. junk is used only
  // to break an expression.
  std::vector<std::string> operands, binary, prefix, junk;
  bool conditional = false;
};

// Pick turns a random number into an index by the length of a list, so adding, removing or moving
// an entry changes the generated expressions and with them the pinned files.
const Vocabulary& VocabularyOf(const Front& front) {
  static const Vocabulary pascal{
      {"a", "b", "1", "2.5", "'s'", "f(a)", "g(a, b)", "v[1]", "[1, b]", "c"},
      {"+", "-", "or", "xor", "*", "/", "div", "mod", "and", "shl", "shr", "=", "<>", "<", "<=", ">", ">="},
      {"not", "-", "+"},
      {")", "(", ",", ":=", "]", "?", "then"}};
  static const Vocabulary cpp{
      {"a", "b", "1", "2.5", "\"s\"", "f(a)", "g(a, b)", "v[1]", "[1, b]", "true"},
      {"||", "&&", "|", "^", "&", "==", "!=", "<", "<=", ">", ">=", "<<", ">>", "+", "-", "*", "/", "%", "==="},
      {"!", "~", "-", "+"},
      {")", "(", ",", "=", "]", "?", ":", "++"},
      true};
  static const Vocabulary js{
      {"a", "b", "1", "2.5", "\"s\"", "f(a)", "s.length", "s.charAt(1)", "[1, b]", "null"},
      {"||", "&&", "|", "^", "&", "==", "!=", "===", "!==", "<", "<=", ">", ">=", "<<", ">>", "+", "-", "*", "/",
       "%"},
      {"!", "~", "-", "+"},
      {")", "(", ",", "=", "]", "?", ":", "."},
      true};
  static const Vocabulary basic{
      {"a", "b", "1", "2.5", "\"s\"", "f(a)", "g(a, b)", "v(1)", "w[1]", "&H10"},
      {"Xor", "Or", "OrElse", "And", "AndAlso", "=", "<>", "<", "<=", ">", ">=", "&", "+", "-", "Mod", "\\", "*",
       "/", "^"},
      {"Not", "-", "+"},
      {")", "(", ",", ":", "Then", "_", "."}};
  // Chosen by address: front has to be one of the four constants above, and anything but the first
  // three, a copy included, gets the Basic lists.
  if (&front == &Pascal) return pascal;
  if (&front == &Cpp) return cpp;
  if (&front == &JScript) return js;
  return basic;
}

// std::mt19937's sequence is the same everywhere (the distributions are not).
class Dice {
public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  // n must be above zero. The remainder is taken in unsigned arithmetic, which keeps the result in
  // 0 to n - 1, and each call uses up one number of the sequence.
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  const std::string& Pick(const std::vector<std::string>& list) { return list[Below(static_cast<int>(list.size()))]; }

private:
  std::mt19937 engine_;
};

// Every dice call moves the sequence, so the order of the draws is part of the pinned result; a
// draw added here changes all that follows. Recursion ends at depth 3, where neither a bracket nor
// a conditional can open.
void Generate(Dice& dice, const Vocabulary& v, int depth, std::vector<std::string>& out) {
  const int terms = 1 + dice.Below(depth > 1 ? 3 : 6);
  for (int t = 0; t < terms; ++t) {
    if (t > 0) out.push_back(dice.Pick(v.binary));
    while (dice.Chance(20)) out.push_back(dice.Pick(v.prefix));
    if (depth < 3 && dice.Chance(25)) {
      out.push_back("(");
      Generate(dice, v, depth + 1, out);
      out.push_back(")");
    } else {
      out.push_back(dice.Pick(v.operands));
    }
  }
  // The tokens already put out at this level become the condition, with both branches one level
  // deeper. For dialects without a conditional no number is drawn.
  if (v.conditional && depth < 3 && dice.Chance(15)) {
    out.push_back("?");
    Generate(dice, v, depth + 1, out);
    out.push_back(":");
    Generate(dice, v, depth + 1, out);
  }
}

// Mostly whole expressions; one in four broken by a token left out, doubled or put in.
std::string RandomExpression(Dice& dice, const Vocabulary& v) {
  std::vector<std::string> tokens;
  Generate(dice, v, 0, tokens);
  // A broken text may still parse, as when a sign is doubled; either outcome is pinned.
  if (dice.Chance(25)) {
    // Generate puts out at least one operand, so there is an element to point at.
    const auto at = tokens.begin() + dice.Below(static_cast<int>(tokens.size()));
    switch (dice.Below(4)) {
      case 0: tokens.erase(at); break;
      case 1: tokens.insert(at, *at); break;
      case 2: tokens.insert(at, dice.Pick(v.binary)); break;
      default: tokens.insert(at, dice.Pick(v.junk)); break;
    }
  }
  std::string text;
  // A space between tokens keeps them apart: two minus signs stay two signs and do not join into
  // --.
  for (const std::string& t : tokens) text += (text.empty() ? "" : " ") + t;
  return text;
}

// Chains of one operator, of two, with signs, and brackets around them.
std::vector<Shape> DeepShapes(Dice& dice, const Vocabulary& v) {
  std::vector<Shape> shapes;
  for (const std::string& op : v.binary) shapes.push_back({"", "a", " " + op + " a"});
  for (const std::string& op : v.prefix) shapes.push_back({op + " ", "a", ""});
  for (int i = 0; i < 24; ++i) {
    // All three are drawn before the switch, even where a case uses fewer, so each round takes the
    // same four numbers. Separate statements fix their order, which C++ leaves open for the
    // arguments of one call.
    const std::string& first = dice.Pick(v.binary);
    const std::string& second = dice.Pick(v.binary);
    const std::string& sign = dice.Pick(v.prefix);
    switch (dice.Below(4)) {
      case 0: shapes.push_back({"", "a", " " + first + " a " + second + " a"}); break;
      case 1: shapes.push_back({"", "a", " " + first + " " + sign + " a"}); break;
      case 2: shapes.push_back({"(a " + first + " ", "a", ")"}); break;
      // With -, + and * as sign, second and first, Text(2) is - (- (a + a) * a) * a.
      default: shapes.push_back({sign + " (", "a " + second + " a", ") " + first + " a"}); break;
    }
  }
  if (v.conditional) {
    shapes.push_back({"a ? b : ", "c", ""});
    shapes.push_back({"a ? ", "b", " : c"});
    shapes.push_back({"(a ? b : c) + ", "a", ""});
  }
  return shapes;
}

std::vector<std::string> GeneratedResults(const Front& front) {
  const Vocabulary& v = VocabularyOf(front);
  // Each dialect starts its own dice from the same seed, so its results do not depend on which
  // others ran before. The shapes go on from where the expressions leave off, and so depend on
  // their number as well.
  Dice dice(20261226);
  std::vector<std::string> lines;
  for (int i = 0; i < 500; ++i) {
    const std::string expr = RandomExpression(dice, v);
    lines.push_back(expr + " => " + Parse(front, expr));
  }
  for (const Shape& shape : DeepShapes(dice, v))
    lines.push_back("deep [" + shape.open + "|" + shape.core + "|" + shape.close + "] => " + FirstFailure(front, shape));
  return lines;
}

TEST(Precedence, GeneratedExpressionsParseAsPinned) {
  for (const Front* front : Fronts) {
    const std::vector<std::string> lines = GeneratedResults(*front);
    const std::string path = std::string(VOLMERIX_TEST_DATA) + "/script_precedence/" + front->name + ".txt";
    // Being set is enough, whatever the value. The dialect is then written and not compared, so
    // such a run proves nothing about the parse.
    if (std::getenv("VOLMERIX_WRITE_PRECEDENCE")) {
      // Binary mode here and in the reading below keeps the line ends a bare newline on every
      // platform, so the lines compare byte for byte.
      std::ofstream out(path, std::ios::binary);
      for (const std::string& line : lines) out << line << '\n';
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<std::string> pinned;
    for (std::string line; std::getline(in, line);) pinned.push_back(line);
    // The loop below indexes both lists by i, so their lengths must agree first.
    ASSERT_EQ(pinned.size(), lines.size()) << path;
    int differences = 0;
    // Reports at most ten differences for a dialect; one change of the parse can alter hundreds of
    // lines.
    for (std::size_t i = 0; i < lines.size() && differences < 10; ++i)
      if (lines[i] != pinned[i]) {
        ++differences;
        ADD_FAILURE() << front->name << " line " << i + 1 << "\n  pinned: " << pinned[i] << "\n  now:    " << lines[i];
      }
  }
}

}  // namespace
}  // namespace volmerix::script
