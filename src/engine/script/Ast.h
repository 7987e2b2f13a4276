#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/Variant.h"

// The one syntax tree that all four front ends produce. Dialect differences are
// desugared here, so the checker and the evaluator never ask which dialect a
// node came from. Every node carries the position of its first character
// (line and column 1-based, columns in code points, a tab counting one);
// binary and unary operators carry the position of the operator itself, calls
// the position of the called name, so run-time errors point where the reference of
// the language says.
//
// How the dialects map (P = PascalScript, C = C++Script, J = JScript, B = BasicScript):
//
//  Program              P: const/type/var sections and routines -> Program::declarations and ::routines,
//                          the final begin..end -> Program::main (mainScope = Globals is never used: the
//                          Pascal main block declares nothing).
//                       C: global declarations -> declarations (in text order), the last { } -> main
//                          with mainScope = Locals (variables declared in the main block are locals that
//                          start at their default on every execution).
//                       J, B: every top-level statement, including var/const/Dim, -> main with
//                          mainScope = Globals: top-level declarations (also inside nested top-level
//                          blocks) are script globals; functions/Subs -> routines.
//  Globals persist:     a VarDecl with an initializer assigns on every execution where it stands
//                       (P, C: Program::declarations run in order before main); without one it never resets.
//  Option (B)           dropped by the front end.
//  Pascal case          -> SwitchStmt{fallThrough = false, constantLabels = true}; else part -> defaultBody.
//  C switch             -> SwitchStmt{fallThrough = true, constantLabels = true}; `default:` is an arm with
//                          isDefault = true in its textual place; `break` inside uses JumpTarget::LoopOrSwitch.
//  J switch             -> as C with constantLabels = false (labels are any expressions, tried in order).
//  B Select Case        -> SwitchStmt{fallThrough = false, constantLabels = false}; `1 To 5` -> CaseLabel
//                          Range, `Is > 5` -> CaseLabel Is with the operator, Case Else -> defaultBody.
//  for-to / downto      P: ForStmt{step = null, descending}; B: ForStmt{step = the Step expression or null}.
//                          Start, end and step are evaluated once in this order; afterwards the variable
//                          holds the first value that failed the test; B Step 0 -> Шаг цикла равен нулю.
//  C-style for          C, J: CForStmt (init list, condition or null, step list); C `for (int i...` -> the
//                          declarations are in init and scoped to the for.
//  while / Do While /   WhileStmt{until = false}; B `Do Until c ... Loop` -> WhileStmt{until = true};
//  While..Wend             loopKind: B `While..Wend` = While, B `Do..Loop` = Do, others Any.
//  repeat / do-while /  RepeatStmt{condition, untilTrue}: P repeat..until c -> untilTrue = true;
//  Do..Loop While/Until    C/J do..while (c) -> untilTrue = false; B Do..Loop While c / Until c; B `Do..Loop`
//                          with no condition -> WhileStmt with condition null (endless).
//  break / continue     P, C, J break/continue -> JumpStmt Break/Continue; P break inside case addresses the
//                          loop (JumpTarget::Loop); C/J break -> LoopOrSwitch; continue -> Loop.
//                       B Exit For/Do/While, Continue For/Do/While -> JumpTarget::ForLoop/DoLoop/WhileLoop:
//                          the innermost loop of that kind, through inner loops of other kinds.
//  Exit / return        P `Exit` -> ReturnStmt{value = null}; `Exit(v)` -> ReturnStmt{value = v};
//                       C/J `return [v];`; B `Return [v]`, `Exit Sub` -> ReturnStmt{requires = Sub},
//                          `Exit Function` -> {requires = Function}. At the top level of main: ends the
//                          execution (a value there is Оператор 'X' здесь недопустим).
//  result assignment    P `Result := v`, `F := v` inside F, B `F = v` inside F: an AssignStmt whose target is
//                          a NameExpr; the checker binds it to the result slot.
//  try                  TryStmt: P try..except (handler, optional `on E: Exception do` -> handlerVar "E"),
//                          try..finally; C/J/B try/catch/finally (both parts allowed). The handler
//                          variable is a String local to the handler.
//  raise / throw        RaiseStmt{value}; P `raise Exception.Create(x)` -> value x; bare raise/throw/Throw ->
//                          value null (re-raise, only inside a handler).
//  E.Message            P `E.Message`, J `e.message` -> MemberExpr "Message" on the variable (gives the text).
//  IIf (B)              a library call IIf(c, a, b): a library function evaluates all its arguments.
//  ?: (C, J)            ConditionalExpr (only the chosen branch is evaluated).
//  J members            `s.length`, `s.charAt(i)`, `a.push(v)` -> MemberExpr{object, name, args}; the checker
//                          binds it to the member built-in of that name (object = first argument).
//  new Array (J)        NewArrayExpr{dims}; `new Array()` -> no dims (an empty array).
//  array literal        P, C `[a, b]`, J `[a, b]`, B `Array(a, b)` (library call) -> ArrayLiteralExpr:
//                          [0..count-1] of Variant.
//  indexing             `a[i, j]`, C/J `a[i][j]`, B `a(i, j)`/`a(i)(j)`: ONE IndexExpr with all indices in
//                          order (front ends merge chained brackets); the first dimCount indices index the
//                          array, the rest apply to the element. stringBase: 1 (P), 0 (C, J), -1 (B: a String
//                          there is Несовместимые типы).
//  B Name(...)          CallExpr{mayIndex = true}: the checker makes it an index when Name is a variable.
//  call without ()      P, B `F` alone -> NameExpr (the checker makes it a call of a routine); C, J need ().
//  assignment ops       C/J `x += e` etc. -> AssignStmt{op}; `x++`/`++x` -> AssignStmt{op = Add, value = 1};
//                          `x--` -> op = Sub. Targets are evaluated once.
//  declared types       TypeRef: a scalar ElemType, a name to resolve (P type sections), or an array with
//                          dimensions (fixed: constant bounds; dynamic: no bounds) of an element TypeRef.
//                          P `array[1..3] of array[1..5] of T` may stay nested; the checker flattens it.
//                          C `int a[10]` -> fixed [0..9]; `int d[]` -> one dynamic dimension; B `Dim a(10)`
//                          -> fixed [0..10], `Dim a(1 To 5)`, `Dim d()` -> dynamic.
//  by-ref / const       Param{byRef} (P var, C &, B ByRef), Param{isConst} (P const, C const).
//  defaults             Param::defaultValue (a constant expression).
//  prototypes           P `forward;`, C `T f(...);` -> Routine{body = null}; the body comes as a second
//                          Routine with the same name (the checker pairs them; none -> Не найдено тело функции).
//  ReDim (B)            ReDimStmt{preserve}; each bound: low (null = 0) and high, any expressions.
//  B `Dim a, b As T`    front end gives each name its TypeRef (the As applies back to the previous As).
//  scope rules          Program::localScope: Routine (P: whole routine), Block (C: declaration to end of
//                          block), Hoisted (J: whole function, a repeated var only assigns), FromDeclaration
//                          (B: from the Dim to the end of the routine, whatever block it stands in).
namespace volmerix::script::ast {

enum class Dialect : std::uint8_t { Pascal, Cpp, JScript, Basic };

struct Pos {
  int line = 0, column = 0;
};

// ---------------------------------------------------------------- types

struct TypeRef;
using TypePtr = std::unique_ptr<TypeRef>;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct ArrayDim {
  ExprPtr low, high;   // both null: a dynamic dimension
};

struct TypeRef {
  enum class Form : std::uint8_t { Scalar, Named, Array };
  Form form = Form::Scalar;
  ElemType scalar = ElemType::Variant;  // Form::Scalar
  std::string name;                     // Form::Named (as written)
  std::vector<ArrayDim> dims;           // Form::Array (1..8 dimensions, all fixed or all dynamic)
  TypePtr element;                      // Form::Array; null means Variant
  Pos pos;
};

// ---------------------------------------------------------------- expressions

enum class ExprKind : std::uint8_t {
  Literal, Name, Call, Index, Member, Unary, Binary, Conditional, ArrayLiteral, NewArray
};

enum class UnaryOp : std::uint8_t {
  Negate,      // unary -
  Plus,        // unary + (to number)
  Not,         // P/B not: rule L (Integer -> bitwise complement, else Boolean negation)
  LogicalNot,  // C/J !: Boolean result
  BitNot,      // C/J ~: Integer complement
};

enum class BinaryOp : std::uint8_t {
  Add, Sub, Mul, Divide,  // Divide: always Real
  IntDiv,                 // P div, B \ (operands to Integer, truncated quotient)
  Mod,                    // P mod, C/J %, B Mod
  Power,                  // B ^
  Concat,                 // B &
  Eq, Ne, Lt, Le, Gt, Ge,
  StrictEq, StrictNe,     // J === !==
  And, Or, Xor,           // P/B and or xor: rule L
  BitAnd, BitOr, BitXor,  // C/J & | ^
  Shl, Shr,               // P shl shr, C/J << >>
  AndAlso, OrElse,        // C/J && ||, B AndAlso OrElse: short-circuit, Boolean result
};

struct Expr {
  ExprKind kind;
  Pos pos;
  explicit Expr(ExprKind k, Pos p) : kind(k), pos(p) {}
  virtual ~Expr() = default;
};

struct LiteralExpr : Expr {
  Variant value;
  LiteralExpr(Pos p, Variant v) : Expr(ExprKind::Literal, p), value(std::move(v)) {}
};

// A bare name: variable, constant, or (P, B) a routine called without ().
struct NameExpr : Expr {
  std::string name;  // as written
  NameExpr(Pos p, std::string n) : Expr(ExprKind::Name, p), name(std::move(n)) {}
};

struct CallExpr : Expr {
  std::string name;  // as written
  std::vector<ExprPtr> args;
  bool mayIndex = false;  // B Name(...): an index when Name is a variable
  CallExpr(Pos p, std::string n) : Expr(ExprKind::Call, p), name(std::move(n)) {}
};

struct IndexExpr : Expr {
  ExprPtr base;
  std::vector<ExprPtr> indices;
  int stringBase = 1;  // 1 (P), 0 (C, J), -1 (B: no string indexing)
  explicit IndexExpr(Pos p) : Expr(ExprKind::Index, p) {}
};

// J members of §10.7 and P/J `.Message` of a handler variable.
struct MemberExpr : Expr {
  ExprPtr object;
  std::string name;  // as written
  std::vector<ExprPtr> args;
  bool hasParens = false;
  explicit MemberExpr(Pos p) : Expr(ExprKind::Member, p) {}
};

struct UnaryExpr : Expr {
  UnaryOp op;
  ExprPtr operand;
  UnaryExpr(Pos p, UnaryOp o, ExprPtr e) : Expr(ExprKind::Unary, p), op(o), operand(std::move(e)) {}
};

struct BinaryExpr : Expr {
  BinaryOp op;
  ExprPtr left, right;
  BinaryExpr(Pos p, BinaryOp o, ExprPtr l, ExprPtr r)
      : Expr(ExprKind::Binary, p), op(o), left(std::move(l)), right(std::move(r)) {}
};

struct ConditionalExpr : Expr {  // c ? a : b
  ExprPtr condition, whenTrue, whenFalse;
  explicit ConditionalExpr(Pos p) : Expr(ExprKind::Conditional, p) {}
};

struct ArrayLiteralExpr : Expr {
  std::vector<ExprPtr> elements;
  explicit ArrayLiteralExpr(Pos p) : Expr(ExprKind::ArrayLiteral, p) {}
};

struct NewArrayExpr : Expr {  // J new Array(n1, n2, ...)
  std::vector<ExprPtr> dims;
  explicit NewArrayExpr(Pos p) : Expr(ExprKind::NewArray, p) {}
};

// ---------------------------------------------------------------- statements

enum class StmtKind : std::uint8_t {
  Block, VarDecl, ConstDecl, TypeDecl, Assign, Call, If, While, Repeat, For, CFor, Switch, Jump, Return,
  Try, Raise, ReDim, Empty
};

// Which loop a Basic Exit/Continue addresses; Any for the other dialects' loops.
enum class LoopKind : std::uint8_t { Any, For, Do, While };

enum class JumpTarget : std::uint8_t {
  Loop,          // innermost loop of any kind (P break/continue, C/J continue)
  LoopOrSwitch,  // innermost loop or C/J switch (C/J break)
  ForLoop, DoLoop, WhileLoop,  // B: innermost loop of that kind
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using StmtList = std::vector<StmtPtr>;

struct Stmt {
  StmtKind kind;
  Pos pos;
  explicit Stmt(StmtKind k, Pos p) : kind(k), pos(p) {}
  virtual ~Stmt() = default;
};

struct EmptyStmt : Stmt {
  explicit EmptyStmt(Pos p) : Stmt(StmtKind::Empty, p) {}
};

struct BlockStmt : Stmt {
  StmtList body;
  bool scoped = false;  // C: a { } block opens a scope for declarations
  explicit BlockStmt(Pos p) : Stmt(StmtKind::Block, p) {}
};

// One declared variable. A declaration of several names becomes several VarDecls.
struct VarDeclStmt : Stmt {
  std::string name;
  TypePtr type;      // null: untyped (Variant)
  ExprPtr init;      // null: no initializer
  VarDeclStmt(Pos p, std::string n) : Stmt(StmtKind::VarDecl, p), name(std::move(n)) {}
};

struct ConstDeclStmt : Stmt {
  std::string name;
  TypePtr type;      // null: the constant takes the value's kind
  ExprPtr value;     // must fold
  ConstDeclStmt(Pos p, std::string n) : Stmt(StmtKind::ConstDecl, p), name(std::move(n)) {}
};

struct TypeDeclStmt : Stmt {  // P type section entry
  std::string name;
  TypePtr type;
  TypeDeclStmt(Pos p, std::string n) : Stmt(StmtKind::TypeDecl, p), name(std::move(n)) {}
};

struct AssignStmt : Stmt {
  ExprPtr target;  // NameExpr, IndexExpr, or CallExpr{mayIndex}
  // Set for plain assignment; Add/Sub/Mul/Divide/Mod for C/J compound assignment and ++/--.
  enum class Op : std::uint8_t { Set, Add, Sub, Mul, Divide, Mod } op = Op::Set;
  ExprPtr value;
  Pos opPos;       // position of the assignment operator
  explicit AssignStmt(Pos p) : Stmt(StmtKind::Assign, p) {}
};

// A call used as a statement (P designator without :=, B `Call X`, `AddToLog "x"`).
struct CallStmt : Stmt {
  ExprPtr call;  // CallExpr, NameExpr (P/B call without ()), or MemberExpr (J a.push(v))
  explicit CallStmt(Pos p) : Stmt(StmtKind::Call, p) {}
};

struct IfStmt : Stmt {
  ExprPtr condition;
  StmtPtr thenBranch, elseBranch;  // elseBranch may be null; B ElseIf chains nest IfStmts
  explicit IfStmt(Pos p) : Stmt(StmtKind::If, p) {}
};

struct WhileStmt : Stmt {  // condition tested before each iteration
  ExprPtr condition;  // null: endless (B Do..Loop)
  bool until = false; // B Do Until: loop while the condition is false
  LoopKind loopKind = LoopKind::Any;
  StmtPtr body;
  explicit WhileStmt(Pos p) : Stmt(StmtKind::While, p) {}
};

struct RepeatStmt : Stmt {  // condition tested after each iteration
  StmtPtr body;
  ExprPtr condition;
  bool untilTrue = true;  // true: stop when the condition is true (repeat..until, Loop Until)
  LoopKind loopKind = LoopKind::Any;
  explicit RepeatStmt(Pos p) : Stmt(StmtKind::Repeat, p) {}
};

struct ForStmt : Stmt {
  ExprPtr variable;  // NameExpr
  ExprPtr start, end;
  ExprPtr step;      // null: +1, or -1 when descending
  bool descending = false;  // P downto
  LoopKind loopKind = LoopKind::Any;  // B: For
  StmtPtr body;
  explicit ForStmt(Pos p) : Stmt(StmtKind::For, p) {}
};

struct CForStmt : Stmt {
  StmtList init;       // VarDecls or simple statements
  ExprPtr condition;   // null: true
  StmtList step;
  StmtPtr body;
  explicit CForStmt(Pos p) : Stmt(StmtKind::CFor, p) {}
};

struct CaseLabel {
  enum class Form : std::uint8_t { Value, Range, Is } form = Form::Value;
  ExprPtr value;        // Value, Is; Range: low
  ExprPtr high;         // Range
  BinaryOp relation = BinaryOp::Eq;  // Is: Eq, Ne, Lt, Le, Gt, Ge
  Pos pos;
};

struct CaseArm {
  std::vector<CaseLabel> labels;
  bool isDefault = false;  // C/J default: in its textual place
  StmtList body;
  Pos pos;
};

struct SwitchStmt : Stmt {
  ExprPtr selector;
  std::vector<CaseArm> arms;
  bool hasDefaultBody = false;  // P else, B Case Else
  StmtList defaultBody;
  bool fallThrough = false;     // C/J
  bool constantLabels = true;   // P, C: labels fold and must not repeat
  explicit SwitchStmt(Pos p) : Stmt(StmtKind::Switch, p) {}
};

struct JumpStmt : Stmt {
  enum class Form : std::uint8_t { Break, Continue } form = Form::Break;
  JumpTarget target = JumpTarget::Loop;
  std::string word;  // as the dialect spells it, for Оператор 'X' здесь недопустим ("break", "Exit For")
  explicit JumpStmt(Pos p) : Stmt(StmtKind::Jump, p) {}
};

struct ReturnStmt : Stmt {
  ExprPtr value;  // null: leave without a value
  enum class Requires : std::uint8_t { Any, Sub, Function } requires_ = Requires::Any;  // B Exit Sub / Exit Function
  std::string word;  // "Exit", "return", "Return", "Exit Sub", ...
  explicit ReturnStmt(Pos p) : Stmt(StmtKind::Return, p) {}
};

struct TryStmt : Stmt {
  StmtPtr body;
  bool hasHandler = false;
  std::string handlerVar;  // "" when the handler names no variable
  Pos handlerVarPos;
  StmtPtr handler;
  StmtPtr finallyBody;     // null when absent
  explicit TryStmt(Pos p) : Stmt(StmtKind::Try, p) {}
};

struct RaiseStmt : Stmt {
  ExprPtr value;     // null: re-raise the handled error
  std::string word;  // "raise", "throw", "Throw"
  explicit RaiseStmt(Pos p) : Stmt(StmtKind::Raise, p) {}
};

struct ReDimStmt : Stmt {
  ExprPtr target;  // NameExpr
  bool preserve = false;
  std::vector<ArrayDim> bounds;  // low null: 0
  explicit ReDimStmt(Pos p) : Stmt(StmtKind::ReDim, p) {}
};

// ---------------------------------------------------------------- routines and program

struct Param {
  std::string name;
  TypePtr type;         // null: Variant
  bool byRef = false;   // P var, C &, B ByRef
  bool isConst = false; // P const, C const
  ExprPtr defaultValue; // null: required
  Pos pos;
};

struct Routine {
  std::string name;
  Pos pos;              // of the name
  std::vector<Param> params;
  bool isFunction = false;  // false: procedure / void / Sub
  TypePtr resultType;       // null: Variant (for functions)
  StmtList locals;          // P var/const sections of the routine (VarDecl / ConstDecl)
  std::unique_ptr<BlockStmt> body;  // null: forward declaration or prototype
};

enum class ScopeRule : std::uint8_t { Routine, Block, Hoisted, FromDeclaration };
enum class MainScope : std::uint8_t { Locals, Globals };

struct Program {
  Dialect dialect = Dialect::Pascal;
  ScopeRule localScope = ScopeRule::Routine;
  MainScope mainScope = MainScope::Locals;
  StmtList declarations;  // P, C: globals, constants, types in text order (their initializers run first)
  std::vector<std::unique_ptr<Routine>> routines;  // in text order
  std::unique_ptr<BlockStmt> main;
};

// Deep copies, for declarations that give one type or default to several names.
ExprPtr Clone(const Expr& expr);
TypePtr Clone(const TypeRef& type);

}  // namespace volmerix::script::ast
