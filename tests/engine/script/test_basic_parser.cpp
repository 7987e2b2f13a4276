/*
 * Checks the BasicScript parser by turning source text into a syntax tree and comparing a printed
 * form of it with a literal. Source splits the text into lines, ParseBasic builds the Program, and
 * Dumper walks it recursively; Dump joins the main block and the routines into one string.
 * Rejected text takes the other path, where Error turns the thrown ScriptError into a position and
 * message. Tables of cases go through CheckDumps or CheckErrors, while separate tests look at node
 * positions, the nesting limit and pseudo-random input.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/NumberFormat.h"
#include "script/Ast.h"
#include "script/FrontEnd.h"

// The BasicScript front end against the shared syntax tree: every construct
// is parsed and printed in a compact form, so a case shows at a glance what the
// Basic text desugars into.
namespace volmerix::script {
namespace {

using namespace ast;

// Prints the element type stored in the tree, not the Basic spelling: Long comes out as Integer,
// and both Double and Single come out as Real.
std::string ElemName(ElemType t) {
  switch (t) {
    case ElemType::Variant: return "Variant";
    case ElemType::Integer: return "Integer";
    case ElemType::Byte: return "Byte";
    case ElemType::Word: return "Word";
    case ElemType::Real: return "Real";
    case ElemType::DateTime: return "Date";
    case ElemType::Boolean: return "Boolean";
    case ElemType::String: return "String";
    case ElemType::Char: return "Char";
  }
  return "?";
}

const char* BinaryName(BinaryOp op) {
  switch (op) {
    case BinaryOp::Add: return "+";
    case BinaryOp::Sub: return "-";
    case BinaryOp::Mul: return "*";
    case BinaryOp::Divide: return "/";
    case BinaryOp::IntDiv: return "\\";
    case BinaryOp::Mod: return "Mod";
    case BinaryOp::Power: return "^";
    case BinaryOp::Concat: return "&";
    case BinaryOp::Eq: return "=";
    case BinaryOp::Ne: return "<>";
    case BinaryOp::Lt: return "<";
    case BinaryOp::Le: return "<=";
    case BinaryOp::Gt: return ">";
    case BinaryOp::Ge: return ">=";
    case BinaryOp::And: return "And";
    case BinaryOp::Or: return "Or";
    case BinaryOp::Xor: return "Xor";
    case BinaryOp::AndAlso: return "AndAlso";
    case BinaryOp::OrElse: return "OrElse";
    // An operator missing from the list prints a marker that matches no expected text, so the case
    // fails visibly instead of passing by chance.
    default: return "?op";
  }
}

// Prints nodes in prefix form with explicit parentheses, so grouping chosen by the parser is
// visible: a + b * c would read (+ a (* b c)). It holds no state and can be created on the spot.
// The methods Expr, Stmt and Routine hide the tree types of the same names inside the class, which
// is why parameters are written ast::Expr and so on.
class Dumper {
public:
  // Accepts null and prints it as "null", which is how an omitted For step, a Do without a
  // condition or a ReDim without a lower bound shows up. The casts are unchecked and rely on kind
  // naming the real node type.
  std::string Expr(const ast::Expr* e) {
    if (!e) return "null";
    switch (e->kind) {
      case ExprKind::Literal: return Literal(static_cast<const LiteralExpr&>(*e).value);
      case ExprKind::Name: return static_cast<const NameExpr&>(*e).name;
      case ExprKind::Call: {
        const auto& c = static_cast<const CallExpr&>(*e);
        // The question mark shows mayIndex: a(1, 2) inside an expression could be a call or an
        // array access, so it prints call?(a 1 2). List starts each item with a blank, so a call
        // without arguments closes right after the name.
        return std::string(c.mayIndex ? "call?" : "call") + "(" + c.name + List(c.args) + ")";
      }
      case ExprKind::Index: {
        const auto& x = static_cast<const IndexExpr&>(*e);
        // The number glued to idx is stringBase, so idx-1 means a base of -1 and not a
        // subtraction.
        return "idx" + std::to_string(x.stringBase) + "(" + Expr(x.base.get()) + List(x.indices) + ")";
      }
      case ExprKind::Member: {
        const auto& m = static_cast<const MemberExpr&>(*e);
        // The extra "()" keeps a member written with empty parentheses apart from one written
        // without, since the argument list is empty in both.
        return "mem(" + Expr(m.object.get()) + " " + m.name + (m.hasParens ? "()" : "") + List(m.args) + ")";
      }
      case ExprKind::Unary: {
        const auto& u = static_cast<const UnaryExpr&>(*e);
        const char* name = u.op == UnaryOp::Negate ? "neg" : u.op == UnaryOp::Plus ? "pos" : u.op == UnaryOp::Not ? "Not" : "?";
        return std::string("(") + name + " " + Expr(u.operand.get()) + ")";
      }
      case ExprKind::Binary: {
        const auto& b = static_cast<const BinaryExpr&>(*e);
        return std::string("(") + BinaryName(b.op) + " " + Expr(b.left.get()) + " " + Expr(b.right.get()) + ")";
      }
      case ExprKind::ArrayLiteral: {
        const auto& a = static_cast<const ArrayLiteralExpr&>(*e);
        // List puts a blank before the first element as well, and substr(1) removes it. For an
        // empty list the string is empty and substr(1) would throw std::out_of_range, so the
        // offset is 0 then.
        return "array(" + List(a.elements).substr(a.elements.empty() ? 0 : 1) + ")";
      }
      default: return "?expr";
    }
  }

  std::string Literal(const Variant& v) {
    switch (v.kind()) {
      // A name before :: is looked up among types and namespaces only, so the static method Kind
      // further down does not hide the Kind type used in these labels.
      case Kind::Integer: return std::to_string(v.asInt());
      // The r prefix separates a Real from an Integer of equal value, which would otherwise print
      // the same digits.
      case Kind::Real: return "r" + volmerix::FloatToStr(v.asReal());
      case Kind::String: return "\"" + std::string(v.str()) + "\"";
      case Kind::Boolean: return v.asBool() ? "#true" : "#false";
      case Kind::Empty: return "#empty";
      default: return "?lit";
    }
  }

  std::string List(const std::vector<ExprPtr>& list) {
    std::string s;
    for (const ExprPtr& e : list) s += " " + Expr(e.get());
    return s;
  }

  std::string Type(const TypeRef* t) {
    // The question mark tells a missing type from a written one: "Dim a" gives Variant?, while "v
    // As Variant" gives Variant.
    if (!t) return "Variant?";
    switch (t->form) {
      case TypeRef::Form::Scalar: return ElemName(t->scalar);
      case TypeRef::Form::Named: return "named:" + t->name;
      case TypeRef::Form::Array: {
        std::string s = "array[";
        for (std::size_t i = 0; i < t->dims.size(); ++i) {
          if (i) s += ",";
          // A dimension with neither bound prints nothing, so "Dim d()" gives array[]. "Dim a(10)"
          // prints 0..10 because the parser has already filled in the lower bound.
          if (t->dims[i].low || t->dims[i].high) s += Expr(t->dims[i].low.get()) + ".." + Expr(t->dims[i].high.get());
        }
        return s + "] of " + Type(t->element.get());
      }
    }
    return "?type";
  }

  std::string Block(const StmtList& list) {
    std::string s = "{";
    for (std::size_t i = 0; i < list.size(); ++i) s += (i ? "; " : "") + Stmt(list[i].get());
    return s + "}";
  }

  // A block gets braces and a single statement does not, which makes the shape of an else branch
  // visible: ElseIf prints "else if b {...}", whereas an If inside an Else block prints "else {if
  // b {...}}".
  std::string Body(const ast::Stmt* s) {
    if (!s) return "null";
    if (s->kind == StmtKind::Block) return Block(static_cast<const BlockStmt&>(*s).body);
    return Stmt(s);
  }

  // The suffix tells apart loops that share one node type: "Do While a" prints while.Do and "While
  // a" prints while.While.
  static const char* Kind(LoopKind k) {
    switch (k) {
      case LoopKind::For: return "For";
      case LoopKind::Do: return "Do";
      case LoopKind::While: return "While";
      default: return "Any";
    }
  }

  static const char* Target(JumpTarget t) {
    switch (t) {
      case JumpTarget::ForLoop: return "For";
      case JumpTarget::DoLoop: return "Do";
      case JumpTarget::WhileLoop: return "While";
      default: return "?";
    }
  }

  // The high bound is read just for a Range and the relation just for Is, as in "5 To 9" and "Is
  // >= 20".
  std::string Label(const CaseLabel& l) {
    switch (l.form) {
      case CaseLabel::Form::Value: return Expr(l.value.get());
      case CaseLabel::Form::Range: return Expr(l.value.get()) + " To " + Expr(l.high.get());
      case CaseLabel::Form::Is: return std::string("Is ") + BinaryName(l.relation) + " " + Expr(l.value.get());
    }
    return "?";
  }

  // Expects a non-null statement, since it reads the kind at once; branches and bodies that may be
  // absent go through Body instead.
  std::string Stmt(const ast::Stmt* s) {
    switch (s->kind) {
      case StmtKind::Block: return Block(static_cast<const BlockStmt&>(*s).body);
      case StmtKind::VarDecl: {
        const auto& d = static_cast<const VarDeclStmt&>(*s);
        return "dim " + d.name + ":" + Type(d.type.get()) + (d.init ? " = " + Expr(d.init.get()) : "");
      }
      case StmtKind::ConstDecl: {
        const auto& d = static_cast<const ConstDeclStmt&>(*s);
        return "const " + d.name + (d.type ? ":" + Type(d.type.get()) : "") + " = " + Expr(d.value.get());
      }
      case StmtKind::Assign: {
        const auto& a = static_cast<const AssignStmt&>(*s);
        return "set " + Expr(a.target.get()) + " " + Expr(a.value.get());
      }
      case StmtKind::Call: return "do " + Expr(static_cast<const CallStmt&>(*s).call.get());
      case StmtKind::If: {
        const auto& i = static_cast<const IfStmt&>(*s);
        return "if " + Expr(i.condition.get()) + " " + Body(i.thenBranch.get()) +
               (i.elseBranch ? " else " + Body(i.elseBranch.get()) : "");
      }
      case StmtKind::While: {
        const auto& w = static_cast<const WhileStmt&>(*s);
        // An endless "Do ... Loop" also arrives here, with a null condition, and prints "while.Do
        // null".
        return std::string(w.until ? "until" : "while") + "." + Kind(w.loopKind) + " " + Expr(w.condition.get()) +
               " " + Body(w.body.get());
      }
      case StmtKind::Repeat: {
        const auto& r = static_cast<const RepeatStmt&>(*s);
        // Body comes before the condition in the text because this loop tests after running;
        // untilTrue separates Loop Until from Loop While.
        return std::string("repeat.") + Kind(r.loopKind) + " " + Body(r.body.get()) +
               (r.untilTrue ? " until " : " while ") + Expr(r.condition.get());
      }
      case StmtKind::For: {
        const auto& f = static_cast<const ForStmt&>(*s);
        return std::string("for.") + Kind(f.loopKind) + " " + Expr(f.variable.get()) + " " + Expr(f.start.get()) +
               " " + Expr(f.end.get()) + " step " + Expr(f.step.get()) + " " + Body(f.body.get());
      }
      case StmtKind::Switch: {
        const auto& w = static_cast<const SwitchStmt&>(*s);
        // Both flags are printed when set, so an expected text starting with a plain "select" also
        // asserts that the parser left fallThrough and constantLabels false.
        std::string out = std::string("select") + (w.fallThrough ? ".fall" : "") +
                          (w.constantLabels ? ".const" : "") + " " + Expr(w.selector.get());
        for (const CaseArm& arm : w.arms) {
          out += " case";
          for (std::size_t i = 0; i < arm.labels.size(); ++i) out += (i ? ", " : " ") + Label(arm.labels[i]);
          out += " " + Block(arm.body);
        }
        // The flag is tested instead of the list, so a Case Else without statements would still
        // print "else {}" and differ from a Select that has none.
        if (w.hasDefaultBody) out += " else " + Block(w.defaultBody);
        return out;
      }
      case StmtKind::Jump: {
        const auto& j = static_cast<const JumpStmt&>(*s);
        return std::string(j.form == JumpStmt::Form::Break ? "break." : "continue.") + Target(j.target) + "'" +
               j.word + "'";
      }
      case StmtKind::Return: {
        const auto& r = static_cast<const ReturnStmt&>(*s);
        // Exit Sub and Exit Function become returns that carry the kind of routine they need,
        // while a plain Return carries no such demand. The quoted word after it is the one stored
        // in the node, such as 'Exit Sub'.
        const char* req = r.requires_ == ReturnStmt::Requires::Sub        ? ".Sub"
                          : r.requires_ == ReturnStmt::Requires::Function ? ".Function"
                                                                           : "";
        return std::string("return") + req + "'" + r.word + "'" + (r.value ? " " + Expr(r.value.get()) : "");
      }
      case StmtKind::Try: {
        const auto& t = static_cast<const TryStmt&>(*s);
        std::string out = "try " + Body(t.body.get());
        // The handler is recognised by its flag and not by the variable name, because a bare Catch
        // has an empty name and prints "catch()".
        if (t.hasHandler) out += " catch(" + t.handlerVar + ") " + Body(t.handler.get());
        if (t.finallyBody) out += " finally " + Body(t.finallyBody.get());
        return out;
      }
      case StmtKind::Raise: {
        const auto& r = static_cast<const RaiseStmt&>(*s);
        return "throw'" + r.word + "'" + (r.value ? " " + Expr(r.value.get()) : "");
      }
      case StmtKind::ReDim: {
        const auto& r = static_cast<const ReDimStmt&>(*s);
        // A lower bound left out stays null here, so "ReDim d(5)" prints null..5, unlike Dim,
        // where it prints 0..5.
        std::string out = std::string("redim") + (r.preserve ? ".preserve " : " ") + Expr(r.target.get()) + "(";
        for (std::size_t i = 0; i < r.bounds.size(); ++i)
          out += (i ? "," : "") + Expr(r.bounds[i].low.get()) + ".." + Expr(r.bounds[i].high.get());
        return out + ")";
      }
      default: return "?stmt";
    }
  }

  // A result type is printed for functions alone, with Variant? when none was written. A parameter
  // marked Optional but given no default looks like an ordinary one, so the dump cannot show that
  // difference.
  std::string Routine(const ast::Routine& r) {
    std::string out = std::string(r.isFunction ? "Function " : "Sub ") + r.name + "(";
    for (std::size_t i = 0; i < r.params.size(); ++i) {
      const Param& p = r.params[i];
      out += (i ? ", " : "") + std::string(p.byRef ? "ByRef " : "") + p.name + ":" + Type(p.type.get());
      if (p.defaultValue) out += " = " + Expr(p.defaultValue.get());
    }
    out += ")";
    if (r.isFunction) out += ":" + Type(r.resultType.get());
    return out + " " + Body(r.body.get());
  }
};

SourceText Source(const std::string& text) {
  SourceText source;
  std::istringstream in(text);
  // std::getline adds no line for a final newline: "a\n" gives one line and "a\n\n" gives two, the
  // second empty. Empty text gives no lines at all.
  for (std::string line; std::getline(in, line);) source.lines.push_back(line);
  return source;
}

// The main block, then every routine on its own line.
std::string Dump(const std::string& text) {
  // A ScriptError is not caught here, so source that unexpectedly fails to parse ends the whole
  // test at that row and the later rows do not run.
  const std::unique_ptr<Program> program = ParseBasic(Source(text));
  Dumper d;
  std::string out = d.Block(program->main->body);
  for (const auto& r : program->routines) out += "\n" + d.Routine(*r);
  return out;
}

// "line:column message" of the first compile error, or "ok".
std::string Error(const std::string& text) {
  // The tree is thrown away, since just the exception matters. An exception of another type passes
  // through and fails the test.
  try {
    ParseBasic(Source(text));
  } catch (const ScriptError& e) {
    return std::to_string(e.line()) + ":" + std::to_string(e.column()) + " " + e.what();
  }
  return "ok";
}

// One row of a table; expected holds a dump for CheckDumps and a "line:column message" string, or
// "ok", for CheckErrors.
struct Case {
  const char* source;
  const char* expected;
};

void CheckDumps(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Dump(c.source), c.expected) << c.source;
}

void CheckErrors(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Error(c.source), c.expected) << c.source;
}

TEST(BasicParser, ProgramShape) {
  // Statements on both sides of the routine end up in one main block, in source order. The
  // routine's position is that of its name, column 5 after "Sub ", not of the keyword.
  const std::unique_ptr<Program> program = ParseBasic(Source("x = 1\nSub P\nEnd Sub\ny = 2"));
  EXPECT_EQ(program->dialect, Dialect::Basic);
  EXPECT_EQ(program->localScope, ScopeRule::FromDeclaration);
  EXPECT_EQ(program->mainScope, MainScope::Globals);
  EXPECT_TRUE(program->declarations.empty());
  ASSERT_EQ(program->routines.size(), 1u);
  EXPECT_EQ(program->routines[0]->pos.line, 2);
  EXPECT_EQ(program->routines[0]->pos.column, 5);
  EXPECT_EQ(Dumper().Block(program->main->body), "{set x 1; set y 2}");
}

TEST(BasicParser, OperatorPrecedenceAndAssociativity) {
  // The rows fix this order, tightest first: ^, then * and /, \, Mod, + and -, &, comparisons,
  // Not, And, Or, Xor. Equal levels group to the left, even for powers, so 2 ^ 3 ^ 2 is 8 ^ 2 =
  // 64. A sign before a power applies to the whole power, making -2 ^ 2 equal -4, while a sign
  // after ^ belongs to the exponent and takes in just the next operand.
  CheckDumps({
      {"x = 2 ^ -2", "{set x (^ 2 (neg 2))}"},
      {"x = -2 ^ 2", "{set x (neg (^ 2 2))}"},
      {"x = 2 ^ 3 ^ 2", "{set x (^ (^ 2 3) 2)}"},
      {"x = 2 ^ - + 2 ^ 2", "{set x (^ (^ 2 (neg (pos 2))) 2)}"},
      {"x = a * -b", "{set x (* a (neg b))}"},
      {"x = a * b / c", "{set x (/ (* a b) c)}"},
      {"x = a \\ b * c", "{set x (\\ a (* b c))}"},
      {"x = a Mod b \\ c", "{set x (Mod a (\\ b c))}"},
      {"x = a + b Mod c", "{set x (+ a (Mod b c))}"},
      {"x = a - b + c", "{set x (+ (- a b) c)}"},
      {"x = a & b + c", "{set x (& a (+ b c))}"},
      {"x = a = b & c", "{set x (= a (& b c))}"},
      {"x = a < b <> c", "{set x (<> (< a b) c)}"},
      {"x = Not a = b", "{set x (Not (= a b))}"},
      {"x = Not Not a And b", "{set x (And (Not (Not a)) b)}"},
      {"x = a Or b And c", "{set x (Or a (And b c))}"},
      {"x = a OrElse b AndAlso c", "{set x (OrElse a (AndAlso b c))}"},
      {"x = a Xor b Or c", "{set x (Xor a (Or b c))}"},
      {"x = a <= b >= c > d", "{set x (> (>= (<= a b) c) d)}"},
      {"x = (a + b) * c", "{set x (* (+ a b) c)}"},
      {"x = \"a\" & 1.5 & &HFF & .5", "{set x (& (& (& \"a\" r1.5) 255) r0.5)}"},
  });
}

TEST(BasicParser, NamesCallsAndIndexing) {
  // Parentheses after a name give the undecided call? node, square brackets an index node.
  // Subscripts following an index node are merged into it, so a[1][2](3) becomes one node with
  // three indices, but a(1)(2) wraps an index around the call. Array becomes a literal in either
  // letter case, and a name without parentheses stays a plain name.
  CheckDumps({
      {"x = f", "{set x f}"},
      {"x = f()", "{set x call?(f)}"},
      {"x = a(1, 2)", "{set x call?(a 1 2)}"},
      {"x = a(1)(2)", "{set x idx-1(call?(a 1) 2)}"},
      {"x = a[1, 2]", "{set x idx-1(a 1 2)}"},
      {"x = a[1][2](3)", "{set x idx-1(a 1 2 3)}"},
      {"Layers[1, 1] = Fast", "{set idx-1(Layers 1 1) Fast}"},
      {"Layers(1, 3) = clRed", "{set call?(Layers 1 3) clRed}"},
      {"x = e.Message", "{set x mem(e Message)}"},
      {"x = IIf(a > 0, \"p\", \"n\")", "{set x call?(IIf (> a 0) \"p\" \"n\")}"},
      {"x = Array(1, \"b\")", "{set x array(1 \"b\")}"},
      {"x = ARRAY()", "{set x array()}"},
      {"x = Array(1, 2)(0)", "{set x idx-1(array(1 2) 0)}"},
      {"Fmt = Format(\"%d\", Array(Array(1)))", "{set Fmt call?(Format \"%d\" array(array(1)))}"},
  });
}

TEST(BasicParser, CallStatements) {
  // A call statement may put its arguments in parentheses or leave them bare, so what follows the
  // closing parenthesis decides. In AddToLog ("a") & b it is just part of the first argument, and
  // in P (1), (2) each pair wraps one argument. These nodes print call without the question mark,
  // because a statement cannot be an array access. P alone stays a name, while P() and Call P both
  // give a call node.
  CheckDumps({
      {"AddToLog \"text\"", "{do call(AddToLog \"text\")}"},
      {"AddToLog(\"text\")", "{do call(AddToLog \"text\")}"},
      {"AddToLog (\"a\") & b", "{do call(AddToLog (& \"a\" b))}"},
      {"P (1), (2)", "{do call(P 1 2)}"},
      {"P(1), 2", "{do call(P 1 2)}"},
      {"P -1", "{do call(P (neg 1))}"},
      {"P", "{do P}"},
      {"P()", "{do call(P)}"},
      {"Call P", "{do call(P)}"},
      {"Call P(1, 2)", "{do call(P 1 2)}"},
      {"Call P 1", "{do call(P 1)}"},
      {"P 1 : Q", "{do call(P 1); do Q}"},
      {"Randomize", "{do Randomize}"},
  });
}

TEST(BasicParser, Declarations) {
  // An As clause covers the names before it that have no type yet: in "Dim a, b As Double, c" both
  // a and b are Real and c has none. For an array it sets the element type. Option Explicit leaves
  // no statement in the tree, yet Option can still be assigned to like an ordinary name.
  CheckDumps({
      {"Dim a", "{dim a:Variant?}"},
      {"Dim a, b As Double, c", "{dim a:Real; dim b:Real; dim c:Variant?}"},
      {"Dim a As Integer, b, c As String", "{dim a:Integer; dim b:String; dim c:String}"},
      {"Dim n As Long = 5, s = \"x\"", "{dim n:Integer = 5; dim s:Variant? = \"x\"}"},
      {"Dim d As Date, f As Single, b As Boolean, v As Variant",
       "{dim d:Date; dim f:Real; dim b:Boolean; dim v:Variant}"},
      {"Dim a(10)", "{dim a:array[0..10] of Variant?}"},
      {"Dim a(1 To 5) As Double", "{dim a:array[1..5] of Real}"},
      {"Dim m(1 To 3, 1 To 5), k(2) As Integer",
       "{dim m:array[1..3,1..5] of Integer; dim k:array[0..2] of Integer}"},
      {"Dim d()", "{dim d:array[] of Variant?}"},
      {"Dim x As Integer = Move(10, _Close)", "{dim x:Integer = call?(Move 10 _Close)}"},
      {"Const Lot = 10000", "{const Lot = 10000}"},
      {"Const A As Integer = 1, B = A + 1", "{const A:Integer = 1; const B = (+ A 1)}"},
      {"ReDim d(5)", "{redim d(null..5)}"},
      {"ReDim Preserve d(1 To n, 3), e(2)", "{redim.preserve d(1..n,null..3); redim.preserve e(null..2)}"},
      {"Option Explicit\nx = 1", "{set x 1}"},
      {"Option Explicit On : x = 1", "{set x 1}"},
      {"Option = 2", "{set Option 2}"},
  });
}

TEST(BasicParser, IfForms) {
  // Text after Then on the same line selects the single-line form, which needs no End If and whose
  // branches take several statements joined by colons. A comment after Then does not count as such
  // text, so the block form follows. An Else in nested single-line Ifs belongs to the inner one.
  // "Else If" inside a block is an Else holding a new single-line If, so one End If closes the
  // whole.
  CheckDumps({
      {"If a Then x = 1", "{if a {set x 1}}"},
      {"If a Then x = 1 Else x = 2", "{if a {set x 1} else {set x 2}}"},
      {"If a Then x = 1 : y = 2 Else z = 3 : w = 4", "{if a {set x 1; set y 2} else {set z 3; set w 4}}"},
      {"If a Then If b Then x = 1 Else x = 2", "{if a {if b {set x 1} else {set x 2}}}"},
      {"If a Then P Else Q 1", "{if a {do P} else {do call(Q 1)}}"},
      {"If a Then Return", "{if a {return'Return'}}"},
      {"If a Then\n x = 1\nEnd If", "{if a {set x 1}}"},
      {"If a Then ' note\n x = 1\nElseIf b Then\n x = 2\nElseIf c Then\nElse\n x = 4\nEnd If",
       "{if a {set x 1} else if b {set x 2} else if c {} else {set x 4}}"},
      {"If a Then\nElse If b Then x = 1\nEnd If", "{if a {} else {if b {set x 1}}}"},
      {"IF a THEN\n x = 1\nend if", "{if a {set x 1}}"},
  });
}

TEST(BasicParser, SelectCase) {
  // Comments may stand before the first Case, arms may be empty, and a Select without arms is
  // accepted. One arm can mix values, ranges and Is relations, in the order written.
  CheckDumps({
      {"Select Case x\n' none\nCase 1, 3\n y = 1\nCase 5 To 9, Is >= 20\n y = 2\nCase Is <> k : y = 4\nCase Else\n y = 3\nEnd Select",
       "{select x case 1, 3 {set y 1} case 5 To 9, Is >= 20 {set y 2} case Is <> k {set y 4} else {set y 3}}"},
      {"Select Case s & \"\"\nEnd Select", "{select (& s \"\")}"},
      {"Select Case x\nCase \"a\" To \"c\"\nEnd Select", "{select x case \"a\" To \"c\" {}}"},
  });
}

TEST(BasicParser, Loops) {
  // An omitted Step stays null and is not filled in with 1. A Do with no condition at either end
  // becomes a while node without a condition, not a repeat. Wend and End While close the same
  // loop. Exit and Continue name their loop kind, so inside a Do they can reach the For around it.
  CheckDumps({
      {"For i = 1 To 10\n s = s + i\nNext", "{for.For i 1 10 step null {set s (+ s i)}}"},
      {"For i = 10 To 1 Step -2\nNext i", "{for.For i 10 1 step (neg 2) {}}"},
      {"For i = 1 To 3 : x = i : Next", "{for.For i 1 3 step null {set x i}}"},
      {"Do While i < 3\n i = i + 1\nLoop", "{while.Do (< i 3) {set i (+ i 1)}}"},
      {"Do Until i >= 3\nLoop", "{until.Do (>= i 3) {}}"},
      {"Do\n i = i + 1\nLoop While i < 3", "{repeat.Do {set i (+ i 1)} while (< i 3)}"},
      {"Do\nLoop Until i = 3", "{repeat.Do {} until (= i 3)}"},
      {"Do\n Exit Do\nLoop", "{while.Do null {break.Do'Exit Do'}}"},
      {"While a\n Continue While\nWend", "{while.While a {continue.While'Continue While'}}"},
      {"While a\n Exit While\nEnd While", "{while.While a {break.While'Exit While'}}"},
      {"For i = 1 To 2\n Do\n  Exit For\n  Continue For\n  Continue Do\n Loop\nNext",
       "{for.For i 1 2 step null {while.Do null {break.For'Exit For'; continue.For'Continue For'; "
       "continue.Do'Continue Do'}}}"},
  });
}

TEST(BasicParser, TryAndThrow) {
  // Either Catch or Finally may be missing, and an empty one is still kept in the tree. The type
  // in "Catch ex As Exception" does not show in the dump, which prints just the variable.
  CheckDumps({
      {"Try\n x = 1\nCatch e\n y = e\nEnd Try", "{try {set x 1} catch(e) {set y e}}"},
      {"Try\nCatch ex As Exception\nFinally\n z = 1\nEnd Try", "{try {} catch(ex) {} finally {set z 1}}"},
      {"Try\n x = 1\nFinally\nEnd Try", "{try {set x 1} finally {}}"},
      {"Try\nCatch\n Throw\nEnd Try", "{try {} catch() {throw'Throw'}}"},
      {"Throw \"bad \" & x", "{throw'Throw' (& \"bad \" x)}"},
  });
}

TEST(BasicParser, Routines) {
  // The leading {} is the empty main block that Dump prints before the routines. Assigning to the
  // function's own name gives an ordinary set statement, with no special node for the result.
  // ByVal prints nothing, so it looks the same as no mode at all.
  CheckDumps({
      {"Sub P\nEnd Sub", "{}\nSub P() {}"},
      {"Sub P()\n Exit Sub\nEnd Sub", "{}\nSub P() {return.Sub'Exit Sub'}"},
      {"Function F(ByVal a As Integer, ByRef b, Optional c As String = \"x\", d() As Double) As Double\n"
       " F = a * 2\n If a > 0 Then Exit Function\n Return a\nEnd Function",
       "{}\nFunction F(a:Integer, ByRef b:Variant?, c:String = \"x\", d:array[] of Real):Real "
       "{set F (* a 2); if (> a 0) {return.Function'Exit Function'}; return'Return' a}"},
      {"Function G\n G = 1\nEnd Function\nx = G", "{set x G}\nFunction G():Variant? {set G 1}"},
      {"Sub P(Optional x)\nEnd Sub", "{}\nSub P(x:Variant?) {}"},
  });
}

TEST(BasicParser, LinesSeparatorsAndContinuations) {
  // Extra colons and blank lines add no empty statements. Blocks may be written on one line with
  // colons, even a whole For ... Next inside a single-line If, where the Else after Next goes to
  // the If.
  CheckDumps({
      {"x = 1 : y = 2 ::", "{set x 1; set y 2}"},
      {"x = 1 + _\n    2", "{set x (+ 1 2)}"},
      {"AddToLog \"a\" & _\n  \"b\" ' end", "{do call(AddToLog (& \"a\" \"b\"))}"},
      {"Rem header\nx = 1 ' one\n\n   \nRem", "{set x 1}"},
      {"x = _Close", "{set x _Close}"},
      {"If a Then For i = 1 To 2 : x = i : Next Else y = 1",
       "{if a {for.For i 1 2 step null {set x i}} else {set y 1}}"},
      {"Select Case x : Case 1 : y = 1 : Case Else : y = 2 : End Select",
       "{select x case 1 {set y 1} else {set y 2}}"},
      {"Do While a : Loop : While b : Wend", "{while.Do a {}; while.While b {}}"},
      {"Try : x = 1 : Catch e : Finally : End Try", "{try {set x 1} catch(e) {} finally {}}"},
  });
}

TEST(BasicParser, TheCrossoverExample) {
  const char* text =
      "' MA Cross 10/30\n"
      "Const Lot = 10000\n"
      "Dim PrevFast, PrevSlow As Double        ' no initializer: kept from candle to candle\n"
      "Dim Fast As Double = Move(10, _Close)   ' initializer: assigned on every execution\n"
      "Dim Slow As Double = Move(30, _Close)\n"
      "Layers[1, 1] = Fast\n"
      "Layers(1, 3) = clRed                    ' Basic may also index with parentheses\n"
      "If Num > MinCandle And Num > 30 Then\n"
      "  If PrevFast <= PrevSlow And Fast > Slow And OpenLot <= 0 Then\n"
      "    SetLot = Lot - OpenLot\n"
      "    AddToLog(\"Покупка: MA10 \" & FormatFloat(\"0.0000\", Fast) & \" выше MA30 \" & FormatFloat(\"0.0000\", Slow))\n"
      "  ElseIf PrevFast >= PrevSlow And Fast < Slow And OpenLot >= 0 Then\n"
      "    SetLot = -Lot - OpenLot\n"
      "    AddToLog \"Продажа: MA10 \" & FormatFloat(\"0.0000\", Fast) & _\n"
      "             \" ниже MA30 \" & FormatFloat(\"0.0000\", Slow)\n"
      "  End If\n"
      "End If\n"
      "PrevFast = Fast\n"
      "PrevSlow = Slow\n";
  // AddToLog is called once with parentheses and once without, and both give the same call node.
  // The two ways of writing Layers stay different, idx-1 for brackets and call? for parentheses.
  // The continued line joins one chain of & grouped to the left, and -Lot - OpenLot negates Lot
  // before subtracting.
  EXPECT_EQ(Dump(text),
            "{const Lot = 10000; dim PrevFast:Real; dim PrevSlow:Real; dim Fast:Real = call?(Move 10 _Close); "
            "dim Slow:Real = call?(Move 30 _Close); set idx-1(Layers 1 1) Fast; set call?(Layers 1 3) clRed; "
            "if (And (> Num MinCandle) (> Num 30)) {if (And (And (<= PrevFast PrevSlow) (> Fast Slow)) (<= OpenLot 0)) "
            "{set SetLot (- Lot OpenLot); do call(AddToLog (& (& (& \"Покупка: MA10 \" call?(FormatFloat \"0.0000\" Fast)) "
            "\" выше MA30 \") call?(FormatFloat \"0.0000\" Slow)))} else if (And (And (>= PrevFast PrevSlow) (< Fast Slow)) "
            "(>= OpenLot 0)) {set SetLot (- (neg Lot) OpenLot); do call(AddToLog (& (& (& \"Продажа: MA10 \" "
            "call?(FormatFloat \"0.0000\" Fast)) \" ниже MA30 \") call?(FormatFloat \"0.0000\" Slow)))}}; "
            "set PrevFast Fast; set PrevSlow Slow}");
}

TEST(BasicParser, PositionsOfNodes) {
  const std::unique_ptr<Program> program = ParseBasic(Source("x = a +\tb(1)\n  For i = 1 To 2 : Next"));
  // The casts are unchecked, so the source text and the expected node types have to be changed
  // together.
  const auto& assign = static_cast<const AssignStmt&>(*program->main->body[0]);
  EXPECT_EQ(assign.pos.column, 1);
  EXPECT_EQ(assign.opPos.column, 3);
  const auto& sum = static_cast<const BinaryExpr&>(*assign.value);
  // A binary node is placed at its operator, not at its left operand: + stands in column 7, and
  // with the tab counted as one column b stands in column 9.
  EXPECT_EQ(sum.pos.column, 7);
  EXPECT_EQ(sum.right->pos.column, 9);
  const auto& loop = *program->main->body[1];
  EXPECT_EQ(loop.pos.line, 2);
  EXPECT_EQ(loop.pos.column, 3);
}

TEST(BasicParser, LexicalErrors) {
  // A bad token is reported in the scanner's own words and at its own start: "x = 1 $ 2" complains
  // about the symbol at column 7, where "x = 1 2" would report a missing line end. An open string
  // is placed at its opening quote.
  CheckErrors({
      {"x = 1\ny = \"open", "2:5 Незавершённая строка"},
      {"x = 1 $ 2", "1:7 Недопустимый символ: '$'"},
      {"x = 1e+", "1:5 Неверное число: '1e+'"},
      {"x = &H12345678901234567", "1:5 Неверное число: '&H12345678901234567'"},
      {"x = Ёлка", "1:5 Недопустимый символ: 'Ё'"},
      // The syntax error before it wins.
      {"If x\ny = $", "1:5 Ожидается 'Then'"},
  });
}

TEST(BasicParser, SyntaxErrorsAndTheirPositions) {
  // A missing fixed word or symbol is reported right after the previous token, even if the wrong
  // one is on a later line: for "End Sub" closing an If after " x = 1" that is 2:7. A missing
  // expression or name is reported at the token found instead, as in "x = Then" at 1:5, or after
  // the last token when the line ends there, as in "x = " at 1:4. Where several words would do,
  // the message names one, so a bare Exit asks for 'For'.
  CheckErrors({
      {"If a Then\n x = 1\nEnd Sub", "2:7 Ожидается 'End If'"},
      {"If a Then\n x = 1", "2:7 Неожиданный конец текста"},
      {"If a Then\n x = 1\n\n", "2:7 Неожиданный конец текста"},
      {"If a\n x = 1\nEnd If", "1:5 Ожидается 'Then'"},
      {"If a Then\nElse\nElseIf b Then\nEnd If", "2:5 Ожидается 'End If'"},
      {"For i = 1 To 3\nLoop", "1:15 Ожидается 'Next'"},
      {"For i = 1 To 3\nNext j", "2:5 Ожидается 'i'"},
      {"For i 1 To 3\nNext", "1:6 Ожидается '='"},
      {"For i = 1 3\nNext", "1:10 Ожидается 'To'"},
      {"For 1 = 1 To 3\nNext", "1:5 Ожидается переменная"},
      {"Do\nWend", "1:3 Ожидается 'Loop'"},
      {"Do While a\nLoop Until b", "2:5 Ожидается конец строки"},
      {"While a\nLoop", "1:8 Ожидается 'Wend'"},
      {"Select x\nEnd Select", "1:7 Ожидается 'Case'"},
      {"Select Case x\n y = 1\nEnd Select", "1:14 Ожидается 'Case'"},
      {"Select Case x\nCase Else\nCase 1\nEnd Select", "2:10 Ожидается 'End Select'"},
      {"Select Case x\nCase Is 5\nEnd Select", "2:9 Ожидается выражение"},
      {"Try\nCatch\nCatch\nEnd Try", "2:6 Ожидается 'End Try'"},
      {"Sub P\n x = 1\nEnd Function", "2:7 Ожидается 'End Sub'"},
      {"Function F()\nEnd Sub", "1:13 Ожидается 'End Function'"},
      {"Sub P() As Integer\nEnd Sub", "1:8 Ожидается конец строки"},
      {"Sub P\n Sub Q\n End Sub\nEnd Sub", "2:2 Оператор 'Sub' здесь недопустим"},
      {"If a Then\n Function F\n End Function\nEnd If", "2:2 Оператор 'Function' здесь недопустим"},
      {"x = 1\nEnd If", "2:1 Оператор 'End If' здесь недопустим"},
      {"Next", "1:1 Оператор 'Next' здесь недопустим"},
      {"If a Then Loop", "1:11 Оператор 'Loop' здесь недопустим"},
      {"Wend", "1:1 Оператор 'Wend' здесь недопустим"},
      {"End", "1:1 Оператор 'End' здесь недопустим"},
      {"x = 1 2", "1:6 Ожидается конец строки"},
      {"x = ", "1:4 Ожидается выражение"},
      {"x = (1 + 2", "1:11 Ожидается ')'"},
      {"x = a(1, ", "1:9 Ожидается выражение"},
      {"x = a[]", "1:7 Ожидается выражение"},
      {"x = 1 +  ' comment", "1:8 Ожидается выражение"},
      {"x = Then", "1:5 Ожидается выражение"},
      {"5 = x", "1:1 Ожидается идентификатор"},
      {"Then", "1:1 Ожидается идентификатор"},
      {"Dim 5", "1:5 Ожидается идентификатор"},
      {"Dim a, b As Integer = 5", "1:20 Ожидается конец строки"},
      {"Dim a, b = 5", "1:9 Ожидается конец строки"},
      {"Dim a As Integr", "1:10 Неизвестный тип: 'Integr'"},
      {"Dim a As", "1:9 Ожидается идентификатор"},
      {"Dim a(1 To 2", "1:13 Ожидается ')'"},
      {"Const A", "1:8 Ожидается '='"},
      {"ReDim d", "1:8 Ожидается '('"},
      {"Layers[1, 1]", "1:13 Ожидается '='"},
      {"x(1)(2)", "1:8 Ожидается '='"},
      {"P(1) 2", "1:5 Ожидается конец строки"},
      {"Call 5", "1:6 Ожидается идентификатор"},
      {"Call P(1) = 2", "1:10 Ожидается конец строки"},
      {"Exit", "1:5 Ожидается 'For'"},
      {"Exit Loop", "1:5 Ожидается 'For'"},
      {"Continue Sub", "1:9 Ожидается 'For'"},
      {"If a Then x = 1 Else y = 2 Else z = 3", "1:27 Ожидается конец строки"},
      {"Sub P(ByRef)\nEnd Sub", "1:12 Ожидается идентификатор"},
      {"Sub P(a b)\nEnd Sub", "1:8 Ожидается ')'"},
      {"Function F(a() As Integer) As Strin\nEnd Function", "1:31 Неизвестный тип: 'Strin'"},
      {"Try\nCatch e As\nEnd Try", "2:11 Ожидается идентификатор"},
  });
}

TEST(BasicParser, NestingTooDeep) {
  // The parentheses balance, so depth is the sole reason to reject the text. The message is
  // searched for without a position, which would depend on where the limit is hit.
  const std::string deep = "x = " + std::string(300, '(') + "1" + std::string(300, ')');
  EXPECT_NE(Error(deep).find("Слишком сложное выражение"), std::string::npos);
  std::string blocks;
  for (int i = 0; i < 300; ++i) blocks += "If a Then\n";
  for (int i = 0; i < 300; ++i) blocks += "End If\n";
  EXPECT_NE(Error(blocks).find("Слишком сложное выражение"), std::string::npos);
  // The lower side of the limit: sixty levels of blocks or parentheses have to be accepted, so
  // tightening the limit below that breaks this test.
  std::string fine;
  for (int i = 0; i < 60; ++i) fine += "If a Then\n";
  for (int i = 0; i < 60; ++i) fine += "End If\n";
  EXPECT_EQ(Error("x = " + std::string(60, '(') + "1" + std::string(60, ')')), "ok");
  EXPECT_EQ(Error(fine), "ok");
  EXPECT_NE(Error("x = " + std::string(300, '-') + "1").find("Слишком сложное выражение"), std::string::npos);
  // Long operator chains and ElseIf chains are as deep as the tree they make.
  const auto chain = [](int terms, const std::string& op) {
    // Builds an assignment with the given number of ones, so there is one operator fewer: 200
    // terms make 199 nested binary nodes. Grouping to the left puts each new operator above the
    // earlier ones, so the tree deepens although the text has no parentheses.
    std::string s = "x = 1";
    for (int i = 1; i < terms; ++i) s += op + "1";
    return s;
  };
  EXPECT_EQ(Error(chain(200, " + ")), "ok");
  EXPECT_EQ(Error(chain(200, " ^ ")), "ok");
  // A chain this long checks that the limit is applied while the tree grows, and not just for
  // lengths slightly above it.
  EXPECT_NE(Error(chain(20000, " + ")).find("Слишком сложное выражение"), std::string::npos);
  EXPECT_NE(Error(chain(300, " & ")).find("Слишком сложное выражение"), std::string::npos);
  EXPECT_NE(Error(chain(300, " ^ ")).find("Слишком сложное выражение"), std::string::npos);
  // Each ElseIf sits in the else branch of the If before it, so 300 of them nest 300 deep although
  // a single End If closes them all.
  std::string elseIfs = "If a Then\n";
  for (int i = 0; i < 300; ++i) elseIfs += "ElseIf a Then\n";
  EXPECT_NE(Error(elseIfs + "End If").find("Слишком сложное выражение"), std::string::npos);
  // Prefix operators nest as well: each Not is the operand of the one before it.
  EXPECT_NE(Error("x = " + [] {
              std::string s;
              for (int i = 0; i < 300; ++i) s += "Not ";
              return s;
            }() + "a").find("Слишком сложное выражение"),
            std::string::npos);
}

}  // namespace
}  // namespace volmerix::script

namespace volmerix::script {
namespace {

// Scrambled text never crashes the front end: it parses or reports an error
// with a position inside the text (or just after its end).
TEST(BasicParser, ScrambledTextGivesPositionedErrors) {
  // The pieces include a lone quote, bare and line-ending underscores and an invalid symbol, so
  // scanner errors and broken joins occur as well as misplaced keywords. The newline is listed
  // twice, which doubles its chance of being picked.
  const char* const pieces[] = {
      "If", "Then", "Else", "ElseIf", "End", "For", "Next", "To", "Step", "Do", "Loop", "While", "Until", "Wend",
      "Select", "Case", "Is", "Sub", "Function", "Dim", "As", "Integer", "ReDim", "Preserve", "Try", "Catch",
      "Finally", "Throw", "Exit", "Continue", "Return", "Call", "Const", "Not", "And", "Or", "Xor", "Mod", "x",
      "y", "f", "1", "2.5", "&H1F", "\"s\"", "\"", "(", ")", "[", "]", ",", ":", "=", "<>", "<", "+", "-", "*",
      "/", "\\", "^", "&", ".", "'c", "Rem", "_", " _\n", "\n", "\n", "$", "Option"};
  const int count = static_cast<int>(sizeof(pieces) / sizeof(pieces[0]));
  // The fixed seed gives the same texts on each run, so a failing round can be repeated, and the
  // text itself is printed with the failure.
  std::uint32_t seed = 12345;
  // A linear congruential generator; unsigned arithmetic wraps modulo 2^32 by definition. The
  // shift drops the low bits, which repeat after short periods in such a generator and would make
  // the choice of pieces less varied.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Gives 1 to 24 pieces, so the text is not empty.
    const int length = 1 + static_cast<int>(next() % 24);
    for (int i = 0; i < length; ++i) text += std::string(pieces[next() % count]) + " ";
    const SourceText source = Source(text);
    try {
      // Parsing without an error is also a pass. Any exception other than ScriptError leaves the
      // loop and fails the test.
      ParseBasic(source);
    } catch (const ScriptError& e) {
      ASSERT_GE(e.line(), 1) << text;
      // One line past the last is allowed for errors at the end of the text. The column is checked
      // from below only. ASSERT stops at the first bad round, so one fault does not print
      // thousands of failures.
      ASSERT_LE(e.line(), static_cast<int>(source.lines.size()) + 1) << text;
      ASSERT_GE(e.column(), 1) << text;
    }
  }
}

}  // namespace
}  // namespace volmerix::script
