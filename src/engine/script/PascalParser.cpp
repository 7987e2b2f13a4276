/*
 * Builds the syntax tree of a PascalScript program, or of a single routine heading, by recursive
 * descent. Tokens are pulled from the lexer as they are needed and wait in a queue for lookahead;
 * declarations and statements have a method per construct, while expressions go to a shared
 * precedence routine that is driven by operator tables and calls back for operands. The first
 * error is thrown with a position, with no attempt to recover. The end of the last consumed token
 * is remembered so that a missing word is reported where it belongs, and one nesting counter is
 * shared by types, statements and expressions.
 */
#include "script/PascalParser.h"

#include <deque>

#include "script/FrontEnd.h"
#include "script/PascalLexer.h"
#include "script/Precedence.h"

namespace volmerix::script {

namespace pascal {

namespace {

using namespace ast;

// One instance reads one source from front to back. Its lexer refers to the lines passed in, so
// they must outlive the parser.
class Parser {
public:
  explicit Parser(const std::vector<std::string>& lines) : lexer_(lines) {}

  std::unique_ptr<Program> program();
  std::unique_ptr<Routine> declarationOnly();

private:
  // ---- tokens
  const Token& peek(std::size_t ahead = 0) {
    while (buffer_.size() <= ahead) buffer_.push_back(lexer_.next());
    // Appending to a deque keeps references to its elements valid, so a token held from peek()
    // survives a deeper peek. It does not survive take(), which removes the front element; copy
    // what is needed first.
    return buffer_[ahead];
  }
  // The one place where tokens are consumed, so prevEnd_ stays in step with the input. The peek()
  // makes sure there is a front element.
  Token take() {
    peek();
    Token t = std::move(buffer_.front());
    buffer_.pop_front();
    prevEnd_ = t.end;
    return t;
  }
  // Matches keywords and symbols, not identifiers, and the word must be given in lower case
  // because the lexer folds keywords.
  bool at(std::string_view word) { return peek().is(word); }
  bool accept(std::string_view word) {
    if (!at(word)) return false;
    take();
    return true;
  }
  // Reports at the end of the previous token: a semicolon missing at the end of a line is flagged
  // there, not at the first word of the next line. At the end of the text the message is
  // UnexpectedEnd instead.
  [[noreturn]] void expected(std::string_view word) {
    if (peek().type == Tok::End) ThrowAt(msg::UnexpectedEnd, peek().pos);
    ThrowExpected(word, prevEnd_);
  }
  void expect(std::string_view word) {
    if (!accept(word)) expected(word);
  }
  // Unlike expected(), this points at the token found in place of the name.
  Token ident() {
    if (peek().type == Tok::Ident) return take();
    if (peek().type == Tok::End) ThrowAt(msg::UnexpectedEnd, peek().pos);
    ThrowAt(msg::ExpectedIdentifier, peek().pos);
  }

  // ---- declarations
  void sections(Program& program);
  void constSection(StmtList& out);
  void typeSection(StmtList& out);
  void varSection(StmtList& out, bool allowInit);
  TypePtr type();
  std::unique_ptr<Routine> routineHeader();
  void params(Routine& routine);
  // ---- statements
  std::unique_ptr<BlockStmt> block();
  void statements(StmtList& out, std::initializer_list<std::string_view> terminators);
  StmtPtr statement();
  StmtPtr ifStatement();
  StmtPtr caseStatement();
  StmtPtr whileStatement();
  StmtPtr repeatStatement();
  StmtPtr forStatement();
  StmtPtr tryStatement();
  StmtPtr raiseStatement();
  StmtPtr exitStatement();
  StmtPtr designatorStatement();
  // ---- expressions
  struct OperatorFront;
  ExprPtr expression();
  ExprPtr simple();
  ExprPtr factor();
  ExprPtr designator();
  std::vector<ExprPtr> exprList(std::string_view close);

  Lexer lexer_;
  std::deque<Token> buffer_;
  // Stands at the start of the text until the first token is taken.
  Pos prevEnd_{1, 1};
  // Shared by the guards in type(), statement(), factor() and designator() and, through
  // OperatorFront, by the precedence routine, so mixed nesting counts against one total.
  int depth_ = 0;
};

// Tokens that may follow an empty statement. raiseStatement uses the same test to recognise a
// raise without a value.
bool StartsStatementEnd(const Token& t) {
  return t.type == Tok::End || t.is(";") || t.is("end") || t.is("else") || t.is("until") || t.is("except") ||
         t.is("finally");
}

// Program = [ "program" Ident ";" ] [ "uses" Ident { "," Ident } ";" ] { ConstSec | TypeSec | VarSec | Routine } Block "." .
std::unique_ptr<Program> Parser::program() {
  auto program = std::make_unique<Program>();
  program->dialect = Dialect::Pascal;
  program->localScope = ScopeRule::Routine;
  program->mainScope = MainScope::Locals;
  // The program name and the used units are checked for form and then dropped; the tree doesn't
  // record them.
  if (accept("program")) {
    ident();
    expect(";");
  }
  if (accept("uses")) {
    ident();
    while (accept(",")) ident();
    expect(";");
  }
  sections(*program);
  if (!at("begin")) expected("begin");
  program->main = block();
  // The last token asked for, so the lexer isn't called again after the final point.
  expect(".");
  return program;
}

// Sections may come in any order and repeat. Constants, types and variables go into one list in
// source order, while routines are collected separately.
void Parser::sections(Program& program) {
  for (;;) {
    if (at("const")) {
      constSection(program.declarations);
    } else if (at("type")) {
      typeSection(program.declarations);
    } else if (at("var")) {
      varSection(program.declarations, true);
    } else if (at("procedure") || at("function")) {
      auto routine = routineHeader();
      expect(";");
      // Accepts the word whether the lexer delivers it as an identifier or as a keyword. A forward
      // routine is stored without a body, and its later full definition is added as a second
      // entry, so a name can occur twice in routines.
      if (peek().type == Tok::Ident && SameName(peek().text, "forward")) {
        take();
        expect(";");
      } else if (accept("forward")) {
        expect(";");
      } else {
        // Local sections are limited to const and var. Anything else before the body, such as a
        // nested routine, fails with "begin" expected.
        while (at("const") || at("var")) {
          if (at("const")) constSection(routine->locals);
          else varSection(routine->locals, true);
        }
        if (!at("begin")) expected("begin");
        routine->body = block();
        expect(";");
      }
      program.routines.push_back(std::move(routine));
    } else {
      return;
    }
  }
}

// ConstSec = "const" Ident "=" ConstExpr ";" { Ident "=" ConstExpr ";" } .
void Parser::constSection(StmtList& out) {
  take();
  do {
    Token name = ident();
    auto decl = std::make_unique<ConstDeclStmt>(name.pos, name.text);
    if (accept(":")) decl->type = type();
    expect("=");
    decl->value = expression();
    expect(";");
    out.push_back(std::move(decl));
  } while (peek().type == Tok::Ident);
}

// TypeSec = "type" Ident "=" Type ";" { Ident "=" Type ";" } .
void Parser::typeSection(StmtList& out) {
  take();
  do {
    Token name = ident();
    auto decl = std::make_unique<TypeDeclStmt>(name.pos, name.text);
    expect("=");
    decl->type = type();
    expect(";");
    out.push_back(std::move(decl));
  } while (peek().type == Tok::Ident);
}

// VarSec = "var" VarDecl { VarDecl } .  VarDecl = Ident { "," Ident } ":" Type [ "=" Expr ] ";" .
void Parser::varSection(StmtList& out, bool allowInit) {
  take();
  do {
    std::vector<Token> names;
    names.push_back(ident());
    while (accept(",")) names.push_back(ident());
    expect(":");
    TypePtr declared = type();
    ExprPtr init;
    // An initial value is accepted for a single name only. In "a, b: Integer = 1" the = is left in
    // place and the expect(";") below fails.
    if (allowInit && names.size() == 1 && accept("=")) init = expression();
    expect(";");
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto decl = std::make_unique<VarDeclStmt>(names[i].pos, names[i].text);
      // The last name takes over the parsed type and the others get clones. The order matters:
      // moving it earlier would leave nothing to clone.
      decl->type = i + 1 == names.size() ? std::move(declared) : Clone(*declared);
      if (i + 1 == names.size()) decl->init = std::move(init);
      out.push_back(std::move(decl));
    }
  } while (peek().type == Tok::Ident);
}

// Type = Ident | "array" [ "[" Range { "," Range } "]" ] "of" Type .   Range = ConstExpr ".." ConstExpr .
TypePtr Parser::type() {
  NestingGuard guard(depth_, peek().pos);
  auto t = std::make_unique<TypeRef>();
  t->pos = peek().pos;
  if (accept("array")) {
    t->form = TypeRef::Form::Array;
    if (accept("[")) {
      do {
        ArrayDim dim;
        // Bounds are read with simple(), which leaves out relations, so a comparison needs
        // parentheses here.
        dim.low = simple();
        expect("..");
        dim.high = simple();
        t->dims.push_back(std::move(dim));
      } while (accept(","));
      expect("]");
    } else {
      // An open array gets one dimension with no bounds, which tells it apart from a ranged one.
      t->dims.emplace_back();
    }
    expect("of");
    if (accept("const")) {
      t->element = nullptr;  // array of const: Variant elements
    } else {
      t->element = type();
    }
    return t;
  }
  Token name = ident();
  if (auto builtin = BuiltinType(Dialect::Pascal, name.text)) {
    t->form = TypeRef::Form::Scalar;
    t->scalar = *builtin;
  } else {
    // A name that isn't built in is kept as written; whether such a type exists isn't checked
    // here.
    t->form = TypeRef::Form::Named;
    t->name = name.text;
  }
  return t;
}

// ( "procedure" Ident [ Params ] | "function" Ident [ Params ] ":" Type )
std::unique_ptr<Routine> Parser::routineHeader() {
  auto routine = std::make_unique<Routine>();
  // Keyword text is already lower case, so FUNCTION compares equal as well.
  routine->isFunction = take().text == "function";
  Token name = ident();
  routine->name = name.text;
  routine->pos = name.pos;
  if (at("(")) params(*routine);
  if (routine->isFunction) {
    expect(":");
    routine->resultType = type();
  }
  return routine;
}

// Params = "(" [ Group { ";" Group } ] ")" .  Group = [ "var" | "const" ] Ident { "," Ident } ":" Type [ "=" ConstExpr ] .
void Parser::params(Routine& routine) {
  expect("(");
  if (accept(")")) return;
  do {
    const bool byRef = accept("var");
    // var and const exclude each other; after var, a const fails in ident().
    const bool isConst = !byRef && accept("const");
    std::vector<Token> names;
    names.push_back(ident());
    while (accept(",")) names.push_back(ident());
    expect(":");
    TypePtr declared = type();
    ExprPtr def;
    if (accept("=")) def = expression();
    // Every name gets its own Param, but only the last one receives the type and default at first.
    // The loop below fills in the others, whose type is null until then.
    for (std::size_t i = 0; i < names.size(); ++i) {
      Param p;
      p.name = names[i].text;
      p.pos = names[i].pos;
      p.byRef = byRef;
      p.isConst = isConst;
      if (i + 1 == names.size()) {
        p.type = std::move(declared);
        p.defaultValue = std::move(def);
      }
      routine.params.push_back(std::move(p));
    }
    // Earlier names of a group share the type and the default.
    const Param& last = routine.params.back();
    // Starts at the first name of this group and stops before the last. With one earlier parameter
    // and the group "b, c: Integer" the size is 3, so only index 1 is filled. Nothing is appended
    // in this loop, so the reference to the last entry stays valid.
    for (std::size_t i = routine.params.size() - names.size(); i + 1 < routine.params.size(); ++i) {
      routine.params[i].type = Clone(*last.type);
      if (last.defaultValue) routine.params[i].defaultValue = Clone(*last.defaultValue);
    }
  } while (accept(";"));
  expect(")");
}

// Block = "begin" Stmts "end" .
std::unique_ptr<BlockStmt> Parser::block() {
  auto b = std::make_unique<BlockStmt>(peek().pos);
  expect("begin");
  statements(b->body, {"end"});
  expect("end");
  return b;
}

// Stmts = Stmt { ";" Stmt } .
void Parser::statements(StmtList& out, std::initializer_list<std::string_view> terminators) {
  for (;;) {
    StmtPtr s = statement();
    if (s) out.push_back(std::move(s));
    if (accept(";")) continue;
    for (std::string_view t : terminators)
      if (at(t)) return;
    if (peek().type == Tok::End) ThrowAt(msg::UnexpectedEnd, peek().pos);
    expected(";");
  }
}

// Returns null for an empty statement. Callers that need a node, such as the loops, put an
// EmptyStmt in its place.
StmtPtr Parser::statement() {
  NestingGuard guard(depth_, peek().pos);
  // Refers into the token queue, so t must not be used once a token is taken; the break and
  // continue case works on its own copy.
  const Token& t = peek();
  if (t.type == Tok::Keyword) {
    if (t.text == "begin") return block();
    if (t.text == "if") return ifStatement();
    if (t.text == "case") return caseStatement();
    if (t.text == "while") return whileStatement();
    if (t.text == "repeat") return repeatStatement();
    if (t.text == "for") return forStatement();
    if (t.text == "try") return tryStatement();
    if (t.text == "raise") return raiseStatement();
    if (t.text == "exit") return exitStatement();
    if (t.text == "break" || t.text == "continue") {
      Token word = take();
      auto j = std::make_unique<JumpStmt>(word.pos);
      j->form = word.text == "break" ? JumpStmt::Form::Break : JumpStmt::Form::Continue;
      j->target = JumpTarget::Loop;
      j->word = word.text;
      return j;
    }
  }
  if (t.type == Tok::Ident) return designatorStatement();
  if (StartsStatementEnd(t)) return nullptr;  // the empty statement
  // A keyword that can't begin a statement, such as var, is taken as the sign of a missing end and
  // reported behind the previous token.
  if (t.type == Tok::Keyword) ThrowAt(msg::Expected("end"), prevEnd_);
  ThrowAt(msg::ExpectedIdentifier, t.pos);
}

// "if" Expr "then" Stmt [ "else" Stmt ]
StmtPtr Parser::ifStatement() {
  auto s = std::make_unique<IfStmt>(take().pos);
  s->condition = expression();
  expect("then");
  s->thenBranch = statement();
  if (accept("else")) s->elseBranch = statement();
  return s;
}

// "case" Expr "of" Arm { ";" Arm } [ ";" ] [ "else" Stmts ] "end"   Arm = Label { "," Label } ":" Stmt .
StmtPtr Parser::caseStatement() {
  auto s = std::make_unique<SwitchStmt>(take().pos);
  s->fallThrough = false;
  s->constantLabels = true;
  s->selector = expression();
  expect("of");
  // An arm without a semicolon after it must be the last one. In "1: if a then b; else c" the
  // semicolon ends the if, so the else belongs to the case; without it the else would belong to
  // the if.
  while (!at("else") && !at("end")) {
    CaseArm arm;
    arm.pos = peek().pos;
    do {
      CaseLabel label;
      label.pos = peek().pos;
      label.value = expression();
      if (accept("..")) {
        label.form = CaseLabel::Form::Range;
        label.high = expression();
      }
      arm.labels.push_back(std::move(label));
    } while (accept(","));
    expect(":");
    // An arm with an empty statement is kept with an empty body, so its labels still count.
    if (StmtPtr body = statement()) arm.body.push_back(std::move(body));
    s->arms.push_back(std::move(arm));
    if (!accept(";")) break;
  }
  if (accept("else")) {
    // Set even when nothing follows the else, so an empty default differs from a missing one.
    s->hasDefaultBody = true;
    statements(s->defaultBody, {"end"});
  }
  expect("end");
  return s;
}

// "while" Expr "do" Stmt
StmtPtr Parser::whileStatement() {
  auto s = std::make_unique<WhileStmt>(take().pos);
  s->condition = expression();
  expect("do");
  s->body = statement();
  // Gives the loop a body even for "while x do ;", placed just after the do.
  if (!s->body) s->body = std::make_unique<EmptyStmt>(prevEnd_);
  return s;
}

// "repeat" Stmts "until" Expr
StmtPtr Parser::repeatStatement() {
  // The loop and its body block share the position of the repeat keyword. It is read with peek()
  // first because the next line consumes the token.
  auto s = std::make_unique<RepeatStmt>(peek().pos);
  auto body = std::make_unique<BlockStmt>(take().pos);
  statements(body->body, {"until"});
  expect("until");
  s->body = std::move(body);
  s->condition = expression();
  // The condition ends the loop when it is true, the reverse of while.
  s->untilTrue = true;
  return s;
}

// "for" Ident ":=" Expr ( "to" | "downto" ) Expr "do" Stmt
StmtPtr Parser::forStatement() {
  auto s = std::make_unique<ForStmt>(take().pos);
  // Checked here instead of with ident() to give the message for a missing variable. Only a plain
  // name is accepted, not an indexed one.
  if (peek().type != Tok::Ident) {
    if (peek().type == Tok::End) ThrowAt(msg::UnexpectedEnd, peek().pos);
    ThrowAt(msg::ExpectedVariable, peek().pos);
  }
  Token var = take();
  s->variable = std::make_unique<NameExpr>(var.pos, var.text);
  expect(":=");
  s->start = expression();
  // Without downto, the word to is mandatory; the direction is recorded as a flag, not by swapping
  // the bounds.
  if (accept("downto")) s->descending = true;
  else expect("to");
  s->end = expression();
  expect("do");
  s->body = statement();
  if (!s->body) s->body = std::make_unique<EmptyStmt>(prevEnd_);
  return s;
}

// "try" Stmts ( "except" [ "on" [ Ident ":" ] Ident "do" ] | "finally" ) Stmts "end"
StmtPtr Parser::tryStatement() {
  auto s = std::make_unique<TryStmt>(take().pos);
  // The body, handler and finally blocks have no begin of their own, so each is placed just after
  // the keyword that opens it.
  auto body = std::make_unique<BlockStmt>(prevEnd_);
  statements(body->body, {"except", "finally"});
  s->body = std::move(body);
  if (accept("except")) {
    s->hasHandler = true;
    auto handler = std::make_unique<BlockStmt>(prevEnd_);
    // This on is matched as an identifier, and only directly after except; elsewhere it remains an
    // ordinary name.
    if (peek().type == Tok::Ident && SameName(peek().text, "on")) {
      take();
      Token first = ident();
      // In "on E: Exception do" E becomes the handler variable and the class name is read and
      // dropped. In "on Exception do" the single name is dropped too, so the tree records no class
      // for the handler.
      if (accept(":")) {
        s->handlerVar = first.text;
        s->handlerVarPos = first.pos;
        ident();
      }
      expect("do");
    }
    statements(handler->body, {"end"});
    s->handler = std::move(handler);
  } else if (accept("finally")) {
    auto fin = std::make_unique<BlockStmt>(prevEnd_);
    statements(fin->body, {"end"});
    s->finallyBody = std::move(fin);
  } else {
    expected("except");
  }
  expect("end");
  return s;
}

// "raise" [ Expr | "Exception" "." "Create" "(" Expr ")" ]
StmtPtr Parser::raiseStatement() {
  Token word = take();
  auto s = std::make_unique<RaiseStmt>(word.pos);
  s->word = word.text;
  // A raise on its own keeps a null value.
  if (StartsStatementEnd(peek())) return s;
  // Needs three tokens of lookahead, each read only if the one before fits. The constructor form
  // is reduced to its argument, so "raise Exception.Create('x')" and "raise 'x'" both store the
  // literal; other expressions take the path below.
  if (peek().type == Tok::Ident && SameName(peek().text, "Exception") && peek(1).is(".") &&
      peek(2).type == Tok::Ident && SameName(peek(2).text, "Create")) {
    take();
    take();
    take();
    expect("(");
    s->value = expression();
    expect(")");
    return s;
  }
  s->value = expression();
  return s;
}

// "exit" [ "(" Expr ")" ]
StmtPtr Parser::exitStatement() {
  Token word = take();
  auto s = std::make_unique<ReturnStmt>(word.pos);
  // A fixed spelling, whatever case the source uses.
  s->word = "Exit";
  if (accept("(")) {
    // Exit and Exit() both leave the value null.
    if (!accept(")")) {
      s->value = expression();
      expect(")");
    }
  }
  return s;
}

// Designator ":=" Expr | Designator
StmtPtr Parser::designatorStatement() {
  const Pos start = peek().pos;
  ExprPtr target = designator();
  if (at(":=")) {
    auto s = std::make_unique<AssignStmt>(start);
    s->opPos = take().pos;
    s->target = std::move(target);
    s->value = expression();
    return s;
  }
  // An indexed element or a member can't stand alone as a statement, so := is demanded. A bare
  // name or a name with arguments becomes a call: "Foo;" stores a NameExpr as the call.
  if (target->kind == ExprKind::Index || target->kind == ExprKind::Member) expected(":=");
  auto s = std::make_unique<CallStmt>(start);
  s->call = std::move(target);
  return s;
}

// The operators, highest level first: not - + (prefix); * / div mod and shl shr;
// + - or xor; one relation = <> < <= > >=, which does not chain.
constexpr int SimpleLevel = 1;  // Simple = Term { ( "+" | "-" | "or" | "xor" ) Term } .
// Above all binary levels, so -a * b groups as (-a) * b and "not a = b" as (not a) = b.
constexpr int PrefixLevel = 3;

// The number is the level, and higher binds tighter; false marks the relations as not chaining.
// Since and sits with *, "x > 0 and y < 5" would group as x > (0 and y) and stop at the <, so each
// comparison needs parentheses.
constexpr precedence::BinaryRow<std::string_view> Binary[] = {
    {"*", BinaryOp::Mul, 2},          {"/", BinaryOp::Divide, 2},    {"div", BinaryOp::IntDiv, 2},
    {"mod", BinaryOp::Mod, 2},        {"and", BinaryOp::And, 2},     {"shl", BinaryOp::Shl, 2},
    {"shr", BinaryOp::Shr, 2},        {"+", BinaryOp::Add, 1},       {"-", BinaryOp::Sub, 1},
    {"or", BinaryOp::Or, 1},          {"xor", BinaryOp::Xor, 1},     {"=", BinaryOp::Eq, 0, false},
    {"<>", BinaryOp::Ne, 0, false},   {"<", BinaryOp::Lt, 0, false}, {"<=", BinaryOp::Le, 0, false},
    {">", BinaryOp::Gt, 0, false},    {">=", BinaryOp::Ge, 0, false}};

constexpr precedence::PrefixRow<std::string_view> Prefix[] = {
    {"not", UnaryOp::Not, PrefixLevel}, {"-", UnaryOp::Negate, PrefixLevel}, {"+", UnaryOp::Plus, PrefixLevel}};

constexpr precedence::Grammar<std::string_view> Operators{Binary, Prefix, precedence::Links::PerLevel};

// The parser as the precedence routine reads it: operators are keywords and symbols.
struct Parser::OperatorFront {
  using Key = std::string_view;
  // A reference, so the adapter has no state of its own and can be made anew for each expression.
  Parser& parser;
  const Token& token() { return parser.peek(); }
  static bool is(const Token& t, Key token) { return t.is(token); }
  Pos pos() { return parser.peek().pos; }
  void take() { parser.take(); }
  // Closes the recursion: the precedence routine asks for an operand, and factor() may call
  // expression() again for brackets and arguments.
  ExprPtr operand() { return parser.factor(); }
  void expect(Key token) { parser.expect(token); }
  int& depth() { return parser.depth_; }
};

// Expr = Simple [ RelOp Simple ] .
ExprPtr Parser::expression() {
  OperatorFront front{*this};
  return precedence::ParseExpression(front, Operators);
}

// Starts one level above the relations, so an = or < after it is left unread for the caller.
ExprPtr Parser::simple() {
  OperatorFront front{*this};
  return precedence::ParseOperators(front, Operators, SimpleLevel);
}

// Factor = Number | String | "(" Expr ")" | "[" [ ExprList ] "]" | Designator, after the prefix operators.
ExprPtr Parser::factor() {
  // Refers into the queue, so the branches use t.pos before they take the token.
  const Token& t = peek();
  if (t.type == Tok::Number || t.type == Tok::String) {
    Token lit = take();
    return std::make_unique<LiteralExpr>(lit.pos, std::move(lit.value));
  }
  if (t.is("(")) {
    NestingGuard guard(depth_, t.pos);
    take();
    ExprPtr inner = expression();
    expect(")");
    // Parentheses leave no node; they show only in the shape of the tree.
    return inner;
  }
  if (t.is("[")) {
    NestingGuard guard(depth_, t.pos);
    auto list = std::make_unique<ArrayLiteralExpr>(take().pos);
    // Handles [] here, because exprList requires at least one expression.
    if (!accept("]")) {
      list->elements = exprList("]");
    }
    return list;
  }
  if (t.type == Tok::Ident) return designator();
  if (t.type == Tok::End) ThrowAt(msg::UnexpectedEnd, t.pos);
  ThrowAt(msg::ExpectedExpression, t.pos);
}

// ExprList up to and including the closing bracket.
std::vector<ExprPtr> Parser::exprList(std::string_view close) {
  std::vector<ExprPtr> list;
  do list.push_back(expression());
  while (accept(","));
  expect(close);
  return list;
}

// Designator = Ident [ "(" [ ExprList ] ")" ] { "[" ExprList "]" } [ "." "Message" ] .
ExprPtr Parser::designator() {
  Token name = ident();
  ExprPtr e;
  if (at("(")) {
    NestingGuard guard(depth_, peek().pos);
    take();
    auto call = std::make_unique<CallExpr>(name.pos, name.text);
    if (!accept(")")) call->args = exprList(")");
    e = std::move(call);
  } else {
    e = std::make_unique<NameExpr>(name.pos, name.text);
  }
  NestingChain chain(depth_);  // the index and the member node each wrap the one before
  if (at("[")) {
    chain.link(peek().pos);
    auto index = std::make_unique<IndexExpr>(peek().pos);
    // Pascal counts the characters of a string from 1.
    index->stringBase = 1;
    index->base = std::move(e);
    while (at("[")) {
      NestingGuard guard(depth_, peek().pos);
      take();
      auto more = exprList("]");
      // All index groups go into one node, so a[1][2] and a[1, 2] give the same two indices.
      for (auto& i : more) index->indices.push_back(std::move(i));
    }
    e = std::move(index);
  }
  if (at(".")) {
    chain.link(peek().pos);
    take();
    Token member = ident();
    // Placed at the member name, not at the start of the designator. Any identifier is accepted as
    // the name at this stage.
    auto m = std::make_unique<MemberExpr>(member.pos);
    m->object = std::move(e);
    m->name = member.text;
    e = std::move(m);
  }
  return e;
}

// Reads a heading without a body: the semicolon is optional, and anything but blanks and comments
// after it is an error.
std::unique_ptr<Routine> Parser::declarationOnly() {
  if (!at("procedure") && !at("function")) {
    if (peek().type == Tok::End) ThrowAt(msg::UnexpectedEnd, peek().pos);
    ThrowAt(msg::Expected("function"), peek().pos);
  }
  auto routine = routineHeader();
  accept(";");
  if (peek().type != Tok::End) ThrowAt(msg::TextAfterProgram, peek().pos);
  return routine;
}

}  // namespace

std::unique_ptr<Routine> ParseDeclaration(std::string_view text) {
  const std::vector<std::string> lines{std::string(text)};
  Parser parser(lines);
  return parser.declarationOnly();
}

}  // namespace pascal

// The parser refers to source.lines directly, without a copy, and is gone when this returns.
std::unique_ptr<ast::Program> ParsePascal(const SourceText& source) {
  pascal::Parser parser(source.lines);
  return parser.program();
}

// Start with state 0 and pass the same variable for each following line, so that a comment opened
// on one line is carried on. The result is the general highlighting Token, not the lexer's own
// type.
std::vector<Token> TokenizePascalLine(std::string_view line, int& state) {
  return pascal::Lexer::TokenizeLine(line, state);
}

}  // namespace volmerix::script
