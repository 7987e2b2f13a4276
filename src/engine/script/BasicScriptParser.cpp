#include "script/BasicScriptParser.h"

#include <optional>
#include <utility>

#include "script/Messages.h"
#include "script/Precedence.h"

namespace volmerix::script {

std::unique_ptr<ast::Program> ParseBasic(const SourceText& source) {
  return basic::Parser(source).ParseProgram();
}

}  // namespace volmerix::script

namespace volmerix::script::basic {
namespace {

using namespace ast;

// A statement followed by more text on its line. Not one token is missing but
// the end of the statement, so the message names it in words.
constexpr std::string_view ExpectedLineEnd = "Ожидается конец строки";

template <typename T>
std::unique_ptr<T> Make(auto&&... args) {
  return std::make_unique<T>(std::forward<decltype(args)>(args)...);
}

// An operator token: a keyword (And, Mod, ...) or a symbol.
struct OperatorToken {
  Keyword keyword = Keyword::None;
  Op op = Op::None;
};
constexpr OperatorToken Word(Keyword keyword) { return {keyword, Op::None}; }
constexpr OperatorToken Symbol(Op op) { return {Keyword::None, op}; }

// The operators from the lowest level up: Xor; Or OrElse; And AndAlso; Not
// (prefix); the relations, which chain (a = b = c is (a = b) = c); &; + -;
// Mod; \; * /; the signs (prefix); ^, whose right operand may carry signs
// that bind tighter than the ^ after it (2 ^ -2 ^ 2 is (2 ^ (-2)) ^ 2).
constexpr int ComparisonLevel = 4;

constexpr precedence::BinaryRow<OperatorToken> Binary[] = {
    {Word(Keyword::Xor), BinaryOp::Xor, 0},
    {Word(Keyword::Or), BinaryOp::Or, 1},
    {Word(Keyword::OrElse), BinaryOp::OrElse, 1},
    {Word(Keyword::And), BinaryOp::And, 2},
    {Word(Keyword::AndAlso), BinaryOp::AndAlso, 2},
    {Symbol(Op::Equal), BinaryOp::Eq, ComparisonLevel},
    {Symbol(Op::NotEqual), BinaryOp::Ne, ComparisonLevel},
    {Symbol(Op::Less), BinaryOp::Lt, ComparisonLevel},
    {Symbol(Op::LessEqual), BinaryOp::Le, ComparisonLevel},
    {Symbol(Op::Greater), BinaryOp::Gt, ComparisonLevel},
    {Symbol(Op::GreaterEqual), BinaryOp::Ge, ComparisonLevel},
    {Symbol(Op::Ampersand), BinaryOp::Concat, 5},
    {Symbol(Op::Plus), BinaryOp::Add, 6},
    {Symbol(Op::Minus), BinaryOp::Sub, 6},
    {Word(Keyword::Mod), BinaryOp::Mod, 7},
    {Symbol(Op::Backslash), BinaryOp::IntDiv, 8},
    {Symbol(Op::Star), BinaryOp::Mul, 9},
    {Symbol(Op::Slash), BinaryOp::Divide, 9},
    {Symbol(Op::Caret), BinaryOp::Power, 11},
};

constexpr precedence::PrefixRow<OperatorToken> Prefix[] = {
    {Word(Keyword::Not), UnaryOp::Not, 3},
    {Symbol(Op::Minus), UnaryOp::Negate, 10},
    {Symbol(Op::Plus), UnaryOp::Plus, 10},
    {Symbol(Op::Minus), UnaryOp::Negate, 12},  // the signs of a ^ operand
    {Symbol(Op::Plus), UnaryOp::Plus, 12},
};

constexpr precedence::Grammar<OperatorToken> Operators{Binary, Prefix, precedence::Links::PerLevel};

bool IsOperator(const LexToken& t, OperatorToken token) {
  if (token.keyword != Keyword::None) return t.kind == TokenKind::Keyword && t.keyword == token.keyword;
  return t.kind == TokenKind::Operator && t.op == token.op;
}

std::optional<BinaryOp> Relation(const LexToken& t) {
  for (const auto& row : Binary)
    if (row.level == ComparisonLevel && IsOperator(t, row.token)) return row.op;
  return std::nullopt;
}

// The words that close or continue an enclosing block; a body stops before them.
bool IsBlockWord(Keyword k) {
  switch (k) {
    case Keyword::End: case Keyword::ElseIf: case Keyword::Else: case Keyword::Case: case Keyword::Loop:
    case Keyword::Next: case Keyword::Wend: case Keyword::Catch: case Keyword::Finally: return true;
    default: return false;
  }
}

// The blocks that "End X" closes.
bool IsEndable(Keyword k) {
  switch (k) {
    case Keyword::If: case Keyword::Sub: case Keyword::Function: case Keyword::Select: case Keyword::While:
    case Keyword::Try: return true;
    default: return false;
  }
}

// An array type of the given dimensions whose elements have the As type (null: Variant).
TypePtr ArrayOf(std::vector<ArrayDim> dims, TypePtr element, Pos pos) {
  auto type = Make<TypeRef>();
  type->form = TypeRef::Form::Array;
  type->dims = std::move(dims);
  type->element = std::move(element);
  type->pos = pos;
  return type;
}

}  // namespace

Parser::Parser(const SourceText& source) : tokens_(TokenizeProgram(source.lines)) {}

// ================================================================ tokens

const LexToken& Parser::Raw(std::size_t ahead) const {
  const std::size_t at = index_ + ahead;
  return at < tokens_.size() ? tokens_[at] : tokens_.back();
}

const LexToken& Parser::Cur() {
  const LexToken& t = Raw(0);
  if (t.kind == TokenKind::Error) ThrowAt(t.text, PosOf(t));
  return t;
}

const LexToken& Parser::Advance() {
  const LexToken& t = Cur();
  if (t.kind != TokenKind::EndOfText) {
    if (t.kind != TokenKind::EndOfLine) prevEnd_ = Pos{t.line, t.column + t.length};
    ++index_;
  }
  return t;
}

bool Parser::IsKw(Keyword keyword) {
  const LexToken& t = Cur();
  return t.kind == TokenKind::Keyword && t.keyword == keyword;
}

bool Parser::IsOp(Op op) {
  const LexToken& t = Cur();
  return t.kind == TokenKind::Operator && t.op == op;
}

bool Parser::AcceptKw(Keyword keyword) {
  if (!IsKw(keyword)) return false;
  Advance();
  return true;
}

bool Parser::AcceptOp(Op op) {
  if (!IsOp(op)) return false;
  Advance();
  return true;
}

bool Parser::IsLineEnd() {
  const TokenKind k = Cur().kind;
  return k == TokenKind::EndOfLine || k == TokenKind::EndOfText;
}

bool Parser::IsStatementEnd() { return IsLineEnd() || IsOp(Op::Colon) || IsKw(Keyword::Else); }

void Parser::ExpectKw(Keyword keyword) {
  if (!AcceptKw(keyword)) FailExpected(KeywordName(keyword));
}

void Parser::ExpectOp(Op op) {
  if (!AcceptOp(op)) FailExpected(OpName(op));
}

void Parser::ExpectEnd(Keyword keyword) {
  const LexToken& next = Raw(1);
  if (IsKw(Keyword::End) && next.kind == TokenKind::Keyword && next.keyword == keyword) {
    Advance();
    Advance();
    return;
  }
  FailExpected("End " + std::string(KeywordName(keyword)));
}

std::string Parser::ExpectIdent(Pos* pos) {
  const LexToken& t = Cur();
  if (t.kind != TokenKind::Ident) FailHere(msg::ExpectedIdentifier);
  if (pos) *pos = PosOf(t);
  std::string name = t.text;
  Advance();
  return name;
}

Pos Parser::PosOf(const LexToken& token) const { return Pos{token.line, token.column}; }

Pos Parser::PrevEnd() const { return prevEnd_; }

void Parser::FailHere(std::string_view message) {
  const LexToken& t = Cur();
  if (t.kind == TokenKind::EndOfText) ThrowAt(msg::UnexpectedEnd, PosOf(t));
  ThrowAt(message, PosOf(t));
}

void Parser::FailExpected(std::string_view spelling) {
  const LexToken& t = Cur();
  if (t.kind == TokenKind::EndOfText) ThrowAt(msg::UnexpectedEnd, PosOf(t));
  ThrowExpected(spelling, PrevEnd());
}

// ================================================================ program and blocks

// Program = { Line } ; Sub and Function definitions only here, at the top level.
std::unique_ptr<Program> Parser::ParseProgram() {
  auto program = Make<Program>();
  program->dialect = Dialect::Basic;
  program->localScope = ScopeRule::FromDeclaration;
  program->mainScope = MainScope::Globals;
  program->main = Make<BlockStmt>(Pos{1, 1});
  while (true) {
    SkipSeparators();
    if (Cur().kind == TokenKind::EndOfText) break;
    if (AtBlockEnd()) ThrowAt(msg::NotAllowedHere(BlockEndSpelling()), PosOf(Cur()));
    if (IsKw(Keyword::Sub) || IsKw(Keyword::Function))
      program->routines.push_back(ParseRoutine());
    else
      ParseStatement(program->main->body);
    RequireSeparator();
  }
  return program;
}

void Parser::SkipSeparators() {
  while (Cur().kind == TokenKind::EndOfLine || IsOp(Op::Colon)) Advance();
}

void Parser::RequireSeparator() {
  if (IsLineEnd() || IsOp(Op::Colon)) return;
  ThrowAt(ExpectedLineEnd, PrevEnd());
}

bool Parser::AtBlockEnd() {
  const LexToken& t = Cur();
  return t.kind == TokenKind::EndOfText || (t.kind == TokenKind::Keyword && IsBlockWord(t.keyword));
}

// "End If" for an End that closes a block, otherwise the word itself.
std::string Parser::BlockEndSpelling() {
  std::string word(KeywordName(Cur().keyword));
  const LexToken& next = Raw(1);
  if (Cur().keyword == Keyword::End && next.kind == TokenKind::Keyword && IsEndable(next.keyword))
    word += " " + std::string(KeywordName(next.keyword));
  return word;
}

// Body = { Line } : statements up to a word that closes or continues the block.
void Parser::ParseBody(StmtList& out) {
  while (true) {
    SkipSeparators();
    if (AtBlockEnd()) return;
    ParseStatement(out);
    RequireSeparator();
  }
}

std::unique_ptr<BlockStmt> Parser::ParseBlockBody() {
  auto block = Make<BlockStmt>(PosOf(Cur()));
  ParseBody(block->body);
  return block;
}

// SubDef  = "Sub" Ident [ "(" [ Param { "," Param } ] ")" ] EOL Body "End" "Sub" .
// FuncDef = "Function" Ident [ "(" [ Param { "," Param } ] ")" ] [ "As" Type ] EOL Body "End" "Function" .
std::unique_ptr<Routine> Parser::ParseRoutine() {
  auto routine = Make<Routine>();
  routine->isFunction = IsKw(Keyword::Function);
  const Keyword kind = routine->isFunction ? Keyword::Function : Keyword::Sub;
  Advance();
  routine->name = ExpectIdent(&routine->pos);
  if (AcceptOp(Op::LeftParen) && !AcceptOp(Op::RightParen)) {
    do ParseParam(routine->params);
    while (AcceptOp(Op::Comma));
    ExpectOp(Op::RightParen);
  }
  if (routine->isFunction && AcceptKw(Keyword::As)) routine->resultType = ParseType();
  RequireSeparator();
  routine->body = ParseBlockBody();
  ExpectEnd(kind);
  return routine;
}

// Param = [ "Optional" ] [ "ByVal" | "ByRef" ] Ident [ "(" ")" ] [ "As" Type ] [ "=" ConstExpr ] .
// Optional changes nothing: a parameter is optional exactly when it has a default.
void Parser::ParseParam(std::vector<Param>& params) {
  Param param;
  AcceptKw(Keyword::Optional);
  if (AcceptKw(Keyword::ByRef))
    param.byRef = true;
  else
    AcceptKw(Keyword::ByVal);
  param.name = ExpectIdent(&param.pos);
  bool isArray = false;
  Pos arrayPos;
  if (IsOp(Op::LeftParen)) {
    arrayPos = PosOf(Cur());
    Advance();
    ExpectOp(Op::RightParen);
    isArray = true;
  }
  if (AcceptKw(Keyword::As)) param.type = ParseType();
  if (isArray) {
    std::vector<ArrayDim> dims(1);
    param.type = ArrayOf(std::move(dims), std::move(param.type), arrayPos);
  }
  if (AcceptOp(Op::Equal)) param.defaultValue = ParseExpr();
  params.push_back(std::move(param));
}

// Type = "Integer" | "Long" | "Double" | "Single" | "String" | "Boolean" | "Variant" | "Date" .
TypePtr Parser::ParseType() {
  const LexToken& t = Cur();
  if (t.kind != TokenKind::Ident) FailHere(msg::ExpectedIdentifier);
  const std::optional<ElemType> scalar = BuiltinType(Dialect::Basic, t.text);
  if (!scalar) ThrowAt(msg::UnknownType(t.text), PosOf(t));
  auto type = Make<TypeRef>();
  type->scalar = *scalar;
  type->pos = PosOf(t);
  Advance();
  return type;
}

// ================================================================ statements

void Parser::ParseStatement(StmtList& out) {
  const LexToken& t = Cur();
  NestingGuard guard(depth_, PosOf(t));
  if (t.kind == TokenKind::Ident) {
    if (SameName(t.text, "Option") && (Raw(1).kind == TokenKind::Ident || Raw(1).kind == TokenKind::Keyword))
      return ParseOption();
    out.push_back(ParseNameStatement(false));
    return;
  }
  if (t.kind != TokenKind::Keyword) FailHere(msg::ExpectedIdentifier);
  switch (t.keyword) {
    case Keyword::Dim: return ParseDim(out);
    case Keyword::Const: return ParseConst(out);
    case Keyword::ReDim: return ParseReDim(out);
    case Keyword::If: out.push_back(ParseIf()); return;
    case Keyword::Select: out.push_back(ParseSelect()); return;
    case Keyword::For: out.push_back(ParseFor()); return;
    case Keyword::Do: out.push_back(ParseDo()); return;
    case Keyword::While: out.push_back(ParseWhile()); return;
    case Keyword::Exit: out.push_back(ParseExit()); return;
    case Keyword::Continue: out.push_back(ParseContinue()); return;
    case Keyword::Return: out.push_back(ParseReturn()); return;
    case Keyword::Throw: out.push_back(ParseThrow()); return;
    case Keyword::Try: out.push_back(ParseTry()); return;
    case Keyword::Call: {
      const Pos callPos = PosOf(t);
      Advance();
      if (Cur().kind != TokenKind::Ident) FailHere(msg::ExpectedIdentifier);
      out.push_back(ParseNameStatement(true));
      out.back()->pos = callPos;
      return;
    }
    case Keyword::Sub:
    case Keyword::Function: ThrowAt(msg::NotAllowedHere(KeywordName(t.keyword)), PosOf(t));
    default: break;
  }
  if (IsBlockWord(t.keyword)) ThrowAt(msg::NotAllowedHere(BlockEndSpelling()), PosOf(t));
  FailHere(msg::ExpectedIdentifier);
}

// "Dim" DimItem { "," DimItem } ; DimItem = Ident [ "(" [ Bound { "," Bound } ] ")" ] [ "As" Type ] [ "=" Expr ] .
// An As types every name back to the previous As (or initializer); an
// initializer belongs to a single name, so its group must hold just that name.
void Parser::ParseDim(StmtList& out) {
  Advance();
  struct Item {
    std::unique_ptr<VarDeclStmt> decl;
    bool isArray = false;
    std::vector<ArrayDim> dims;
    Pos arrayPos;
  };
  std::vector<Item> items;
  std::size_t groupStart = 0;
  do {
    Item item;
    Pos pos;
    std::string name = ExpectIdent(&pos);
    item.decl = Make<VarDeclStmt>(pos, std::move(name));
    if (IsOp(Op::LeftParen)) {
      item.isArray = true;
      item.arrayPos = PosOf(Cur());
      Advance();
      if (AcceptOp(Op::RightParen)) {
        item.dims.resize(1);  // Dim d(): dynamic until ReDim
      } else {
        do item.dims.push_back(ParseBound(true));
        while (AcceptOp(Op::Comma));
        ExpectOp(Op::RightParen);
      }
    }
    items.push_back(std::move(item));
    if (AcceptKw(Keyword::As)) {
      const TypePtr type = ParseType();
      for (std::size_t i = groupStart; i < items.size(); ++i) items[i].decl->type = Clone(*type);
      if (IsOp(Op::Equal) && items.size() - groupStart > 1) ThrowAt(ExpectedLineEnd, PrevEnd());
      groupStart = items.size();
    }
    if (IsOp(Op::Equal)) {
      if (items.size() - groupStart > 1) ThrowAt(ExpectedLineEnd, PrevEnd());
      Advance();
      items.back().decl->init = ParseExpr();
      groupStart = items.size();
    }
  } while (AcceptOp(Op::Comma));
  for (Item& item : items) {
    if (item.isArray) item.decl->type = ArrayOf(std::move(item.dims), std::move(item.decl->type), item.arrayPos);
    out.push_back(std::move(item.decl));
  }
}

// Bound = Expr [ "To" Expr ] ; "n" alone is "0 To n" (zeroLow) or a null low (ReDim: 0 by the evaluator).
ArrayDim Parser::ParseBound(bool zeroLow) {
  ArrayDim dim;
  const Pos pos = PosOf(Cur());
  ExprPtr first = ParseExpr();
  if (AcceptKw(Keyword::To)) {
    dim.low = std::move(first);
    dim.high = ParseExpr();
    return dim;
  }
  if (zeroLow) dim.low = Make<LiteralExpr>(pos, Variant(0));
  dim.high = std::move(first);
  return dim;
}

// "Const" Ident [ "As" Type ] "=" ConstExpr { "," Ident [ "As" Type ] "=" ConstExpr } .
void Parser::ParseConst(StmtList& out) {
  Advance();
  do {
    Pos pos;
    std::string name = ExpectIdent(&pos);
    auto decl = Make<ConstDeclStmt>(pos, std::move(name));
    if (AcceptKw(Keyword::As)) decl->type = ParseType();
    ExpectOp(Op::Equal);
    decl->value = ParseExpr();
    out.push_back(std::move(decl));
  } while (AcceptOp(Op::Comma));
}

// "ReDim" [ "Preserve" ] Ident "(" Bound { "," Bound } ")" { "," Ident "(" ... ")" } .
void Parser::ParseReDim(StmtList& out) {
  const Pos pos = PosOf(Cur());
  Advance();
  const bool preserve = AcceptKw(Keyword::Preserve);
  do {
    auto stmt = Make<ReDimStmt>(pos);
    stmt->preserve = preserve;
    Pos namePos;
    std::string name = ExpectIdent(&namePos);
    stmt->target = Make<NameExpr>(namePos, std::move(name));
    ExpectOp(Op::LeftParen);
    do stmt->bounds.push_back(ParseBound(false));
    while (AcceptOp(Op::Comma));
    ExpectOp(Op::RightParen);
    out.push_back(std::move(stmt));
  } while (AcceptOp(Op::Comma));
}

// "Option" { token } : accepted and ignored (Option Explicit changes nothing).
void Parser::ParseOption() {
  while (!IsLineEnd() && !IsOp(Op::Colon)) Advance();
}

// "If" Expr "Then" EOL Body { "ElseIf" Expr "Then" EOL Body } [ "Else" EOL Body ] "End" "If"
// | "If" Expr "Then" Stmt { ":" Stmt } [ "Else" Stmt { ":" Stmt } ]
StmtPtr Parser::ParseIf() {
  auto stmt = Make<IfStmt>(PosOf(Cur()));
  Advance();
  stmt->condition = ParseExpr();
  ExpectKw(Keyword::Then);
  if (!IsLineEnd()) {
    auto thenBlock = Make<BlockStmt>(PosOf(Cur()));
    ParseInlineStatements(thenBlock->body);
    stmt->thenBranch = std::move(thenBlock);
    if (IsKw(Keyword::Else)) {
      auto elseBlock = Make<BlockStmt>(PosOf(Cur()));
      Advance();
      ParseInlineStatements(elseBlock->body);
      stmt->elseBranch = std::move(elseBlock);
    }
    return stmt;
  }
  stmt->thenBranch = ParseBlockBody();
  IfStmt* tail = stmt.get();
  NestingChain chain(depth_);
  while (IsKw(Keyword::ElseIf)) {
    chain.link(PosOf(Cur()));
    auto branch = Make<IfStmt>(PosOf(Cur()));
    Advance();
    branch->condition = ParseExpr();
    ExpectKw(Keyword::Then);
    branch->thenBranch = ParseBlockBody();
    IfStmt* next = branch.get();
    tail->elseBranch = std::move(branch);
    tail = next;
  }
  if (AcceptKw(Keyword::Else)) tail->elseBranch = ParseBlockBody();
  ExpectEnd(Keyword::If);
  return stmt;
}

// The statements of a one-line If part: up to the line end or its Else.
void Parser::ParseInlineStatements(StmtList& out) {
  while (true) {
    while (AcceptOp(Op::Colon)) {}
    if (IsLineEnd() || IsKw(Keyword::Else)) return;
    ParseStatement(out);
    if (IsLineEnd() || IsKw(Keyword::Else)) return;
    if (!IsOp(Op::Colon)) ThrowAt(ExpectedLineEnd, PrevEnd());
  }
}

// "Select" "Case" Expr EOL { "Case" CaseItem { "," CaseItem } EOL Body } [ "Case" "Else" EOL Body ] "End" "Select"
StmtPtr Parser::ParseSelect() {
  auto stmt = Make<SwitchStmt>(PosOf(Cur()));
  stmt->fallThrough = false;
  stmt->constantLabels = false;
  Advance();
  ExpectKw(Keyword::Case);
  stmt->selector = ParseExpr();
  RequireSeparator();
  SkipSeparators();
  while (IsKw(Keyword::Case)) {
    const Pos casePos = PosOf(Cur());
    Advance();
    if (AcceptKw(Keyword::Else)) {
      stmt->hasDefaultBody = true;
      RequireSeparator();
      ParseBody(stmt->defaultBody);
      break;
    }
    CaseArm arm;
    arm.pos = casePos;
    do arm.labels.push_back(ParseCaseLabel());
    while (AcceptOp(Op::Comma));
    RequireSeparator();
    ParseBody(arm.body);
    stmt->arms.push_back(std::move(arm));
  }
  if (stmt->arms.empty() && !stmt->hasDefaultBody && !IsKw(Keyword::End)) FailExpected("Case");
  ExpectEnd(Keyword::Select);
  return stmt;
}

// CaseItem = Expr [ "To" Expr ] | "Is" RelOp Expr .
CaseLabel Parser::ParseCaseLabel() {
  CaseLabel label;
  label.pos = PosOf(Cur());
  if (AcceptKw(Keyword::Is)) {
    const std::optional<BinaryOp> relation = Relation(Cur());
    if (!relation) FailHere(msg::ExpectedExpression);
    Advance();
    label.form = CaseLabel::Form::Is;
    label.relation = *relation;
    label.value = ParseExpr();
    return label;
  }
  label.value = ParseExpr();
  if (AcceptKw(Keyword::To)) {
    label.form = CaseLabel::Form::Range;
    label.high = ParseExpr();
  }
  return label;
}

// "For" Ident "=" Expr "To" Expr [ "Step" Expr ] EOL Body "Next" [ Ident ]
StmtPtr Parser::ParseFor() {
  auto stmt = Make<ForStmt>(PosOf(Cur()));
  stmt->loopKind = LoopKind::For;
  Advance();
  if (Cur().kind != TokenKind::Ident) FailHere(msg::ExpectedVariable);
  Pos varPos;
  const std::string var = ExpectIdent(&varPos);
  stmt->variable = Make<NameExpr>(varPos, var);
  ExpectOp(Op::Equal);
  stmt->start = ParseExpr();
  ExpectKw(Keyword::To);
  stmt->end = ParseExpr();
  if (AcceptKw(Keyword::Step)) stmt->step = ParseExpr();
  RequireSeparator();
  stmt->body = ParseBlockBody();
  ExpectKw(Keyword::Next);
  if (Cur().kind == TokenKind::Ident) {
    if (!SameName(Cur().text, var)) ThrowExpected(var, PrevEnd());
    Advance();
  }
  return stmt;
}

// "Do" [ ( "While" | "Until" ) Expr ] EOL Body "Loop" [ ( "While" | "Until" ) Expr ]
StmtPtr Parser::ParseDo() {
  const Pos pos = PosOf(Cur());
  Advance();
  ExprPtr preCondition;
  bool preUntil = false;
  if (IsKw(Keyword::While) || IsKw(Keyword::Until)) {
    preUntil = IsKw(Keyword::Until);
    Advance();
    preCondition = ParseExpr();
  }
  RequireSeparator();
  StmtPtr body = ParseBlockBody();
  ExpectKw(Keyword::Loop);
  if (IsKw(Keyword::While) || IsKw(Keyword::Until)) {
    if (preCondition) ThrowAt(ExpectedLineEnd, PrevEnd());  // a loop tests one condition
    auto stmt = Make<RepeatStmt>(pos);
    stmt->loopKind = LoopKind::Do;
    stmt->untilTrue = IsKw(Keyword::Until);
    Advance();
    stmt->condition = ParseExpr();
    stmt->body = std::move(body);
    return stmt;
  }
  auto stmt = Make<WhileStmt>(pos);
  stmt->loopKind = LoopKind::Do;
  stmt->condition = std::move(preCondition);
  stmt->until = preUntil;
  stmt->body = std::move(body);
  return stmt;
}

// "While" Expr EOL Body ( "Wend" | "End" "While" )
StmtPtr Parser::ParseWhile() {
  auto stmt = Make<WhileStmt>(PosOf(Cur()));
  stmt->loopKind = LoopKind::While;
  Advance();
  stmt->condition = ParseExpr();
  RequireSeparator();
  stmt->body = ParseBlockBody();
  if (AcceptKw(Keyword::Wend)) return stmt;
  const LexToken& next = Raw(1);
  if (!(IsKw(Keyword::End) && next.kind == TokenKind::Keyword && next.keyword == Keyword::While))
    FailExpected("Wend");
  Advance();
  Advance();
  return stmt;
}

// "Exit" ( "For" | "Do" | "While" | "Sub" | "Function" )
StmtPtr Parser::ParseExit() {
  const Pos pos = PosOf(Cur());
  Advance();
  const LexToken& t = Cur();
  const Keyword word = t.kind == TokenKind::Keyword ? t.keyword : Keyword::None;
  const std::string spelling = "Exit " + std::string(KeywordName(word));
  if (word == Keyword::Sub || word == Keyword::Function) {
    Advance();
    auto stmt = Make<ReturnStmt>(pos);
    stmt->requires_ = word == Keyword::Sub ? ReturnStmt::Requires::Sub : ReturnStmt::Requires::Function;
    stmt->word = spelling;
    return stmt;
  }
  auto stmt = Make<JumpStmt>(pos);
  stmt->form = JumpStmt::Form::Break;
  switch (word) {
    case Keyword::For: stmt->target = JumpTarget::ForLoop; break;
    case Keyword::Do: stmt->target = JumpTarget::DoLoop; break;
    case Keyword::While: stmt->target = JumpTarget::WhileLoop; break;
    default: FailExpected("For");
  }
  Advance();
  stmt->word = spelling;
  return stmt;
}

// "Continue" ( "For" | "Do" | "While" )
StmtPtr Parser::ParseContinue() {
  auto stmt = Make<JumpStmt>(PosOf(Cur()));
  stmt->form = JumpStmt::Form::Continue;
  Advance();
  const LexToken& t = Cur();
  const Keyword word = t.kind == TokenKind::Keyword ? t.keyword : Keyword::None;
  switch (word) {
    case Keyword::For: stmt->target = JumpTarget::ForLoop; break;
    case Keyword::Do: stmt->target = JumpTarget::DoLoop; break;
    case Keyword::While: stmt->target = JumpTarget::WhileLoop; break;
    default: FailExpected("For");
  }
  stmt->word = "Continue " + std::string(KeywordName(word));
  Advance();
  return stmt;
}

// "Return" [ Expr ]
StmtPtr Parser::ParseReturn() {
  auto stmt = Make<ReturnStmt>(PosOf(Cur()));
  stmt->word = "Return";
  Advance();
  if (!IsStatementEnd()) stmt->value = ParseExpr();
  return stmt;
}

// "Throw" [ Expr ]
StmtPtr Parser::ParseThrow() {
  auto stmt = Make<RaiseStmt>(PosOf(Cur()));
  stmt->word = "Throw";
  Advance();
  if (!IsStatementEnd()) stmt->value = ParseExpr();
  return stmt;
}

// "Try" EOL Body [ "Catch" [ Ident [ "As" Ident ] ] EOL Body ] [ "Finally" EOL Body ] "End" "Try"
StmtPtr Parser::ParseTry() {
  auto stmt = Make<TryStmt>(PosOf(Cur()));
  Advance();
  RequireSeparator();
  stmt->body = ParseBlockBody();
  if (AcceptKw(Keyword::Catch)) {
    stmt->hasHandler = true;
    if (Cur().kind == TokenKind::Ident) {
      stmt->handlerVar = ExpectIdent(&stmt->handlerVarPos);
      if (AcceptKw(Keyword::As)) ExpectIdent();  // every error is of one class
    }
    RequireSeparator();
    stmt->handler = ParseBlockBody();
  }
  if (AcceptKw(Keyword::Finally)) {
    RequireSeparator();
    stmt->finallyBody = ParseBlockBody();
  }
  ExpectEnd(Keyword::Try);
  return stmt;
}

// LValue "=" Expr | [ "Call" ] Ident [ "(" [ ExprList ] ")" | ExprList ]
// After "Name (", the text up to the matching ")" decides: followed by the end
// of the statement, "=" or another bracket it is the designator Name(...);
// otherwise the parenthesis opens the first argument (AddToLog ("a") & b).
StmtPtr Parser::ParseNameStatement(bool explicitCall) {
  const Pos pos = PosOf(Cur());
  std::string name = Cur().text;
  Advance();
  if (IsStatementEnd()) {
    if (explicitCall) return MakeCallStatement(pos, std::move(name), {});
    auto stmt = Make<CallStmt>(pos);
    stmt->call = Make<NameExpr>(pos, std::move(name));
    return stmt;
  }
  const bool designator = IsOp(Op::LeftBracket) || (IsOp(Op::LeftParen) && ParenthesesEndDesignator()) ||
                          (IsOp(Op::Equal) && !explicitCall);
  if (!designator) return MakeCallStatement(pos, std::move(name), ParseExprList());
  ExprPtr target = ParseDesignator(pos, std::move(name));
  if (IsOp(Op::Equal) && !explicitCall) {
    auto stmt = Make<AssignStmt>(pos);
    stmt->opPos = PosOf(Cur());
    Advance();
    stmt->target = std::move(target);
    stmt->value = ParseExpr();
    return stmt;
  }
  if (target->kind != ExprKind::Call) {
    if (explicitCall) ThrowAt(ExpectedLineEnd, PrevEnd());
    FailExpected("=");
  }
  if (!IsStatementEnd()) ThrowAt(ExpectedLineEnd, PrevEnd());
  static_cast<CallExpr&>(*target).mayIndex = false;
  auto stmt = Make<CallStmt>(pos);
  stmt->call = std::move(target);
  return stmt;
}

StmtPtr Parser::MakeCallStatement(Pos pos, std::string name, std::vector<ExprPtr> args) {
  auto call = Make<CallExpr>(pos, std::move(name));
  call->args = std::move(args);
  auto stmt = Make<CallStmt>(pos);
  stmt->call = std::move(call);
  return stmt;
}

// The current token is "("; true when the text after its matching ")" ends the
// statement or continues a designator.
bool Parser::ParenthesesEndDesignator() {
  int depth = 0;
  std::size_t ahead = 0;
  for (;; ++ahead) {
    const LexToken& t = Raw(ahead);
    if (t.kind == TokenKind::EndOfLine || t.kind == TokenKind::EndOfText) return true;  // unbalanced: report there
    if (t.kind != TokenKind::Operator) continue;
    if (t.op == Op::LeftParen || t.op == Op::LeftBracket) ++depth;
    if ((t.op == Op::RightParen || t.op == Op::RightBracket) && --depth == 0) break;
  }
  const LexToken& after = Raw(ahead + 1);
  switch (after.kind) {
    case TokenKind::EndOfLine:
    case TokenKind::EndOfText: return true;
    case TokenKind::Keyword: return after.keyword == Keyword::Else;
    case TokenKind::Operator:
      return after.op == Op::Colon || after.op == Op::Equal || after.op == Op::LeftParen ||
             after.op == Op::LeftBracket;
    default: return false;
  }
}

// ================================================================ expressions

// The parser as the precedence routine reads it.
struct Parser::OperatorFront {
  using Key = OperatorToken;
  Parser& parser;
  const LexToken& token() { return parser.Cur(); }
  static bool is(const LexToken& t, Key token) { return IsOperator(t, token); }
  Pos pos() { return parser.PosOf(parser.Cur()); }
  void take() { parser.Advance(); }
  ExprPtr operand() { return parser.ParsePrimary(); }
  void expect(Key token) { parser.ExpectOp(token.op); }
  int& depth() { return parser.depth_; }
};

ExprPtr Parser::ParseExpr() {
  OperatorFront front{*this};
  return precedence::ParseExpression(front, Operators);
}

// Primary = Number | String | "(" Expr ")" | Ident [ "(" [ ExprList ] ")" ] { "[" ExprList "]" | "(" ExprList ")" } .
ExprPtr Parser::ParsePrimary() {
  const LexToken& t = Cur();
  const Pos pos = PosOf(t);
  switch (t.kind) {
    case TokenKind::Integer: {
      auto e = Make<LiteralExpr>(pos, Variant(t.integer));
      Advance();
      return e;
    }
    case TokenKind::Real: {
      auto e = Make<LiteralExpr>(pos, Variant(t.real));
      Advance();
      return e;
    }
    case TokenKind::String: {
      auto e = Make<LiteralExpr>(pos, Variant(t.text));
      Advance();
      return e;
    }
    case TokenKind::Ident: {
      std::string name = t.text;
      Advance();
      return ParseDesignator(pos, std::move(name));
    }
    default: break;
  }
  if (!IsOp(Op::LeftParen)) FailHere(msg::ExpectedExpression);
  NestingGuard guard(depth_, pos);
  Advance();
  ExprPtr inner = ParseExpr();
  ExpectOp(Op::RightParen);
  return inner;
}

// Name [ "(" args ")" ] { "(" ExprList ")" | "[" ExprList "]" | "." Ident [ "(" args ")" ] }.
// Name(...) may be a call or an index, which the checker decides; the
// brackets after it index its value, merged into one IndexExpr.
ExprPtr Parser::ParseDesignator(Pos pos, std::string name) {
  ExprPtr e;
  if (IsOp(Op::LeftParen)) {
    NestingGuard guard(depth_, PosOf(Cur()));
    Advance();
    if (SameName(name, "Array")) {
      auto literal = Make<ArrayLiteralExpr>(pos);  // Array(a, b): [0..count-1] of Variant
      literal->elements = ParseArgs(Op::RightParen, true);
      e = std::move(literal);
    } else {
      auto call = Make<CallExpr>(pos, std::move(name));
      call->mayIndex = true;
      call->args = ParseArgs(Op::RightParen, true);
      e = std::move(call);
    }
  } else {
    e = Make<NameExpr>(pos, std::move(name));
  }
  IndexExpr* index = nullptr;
  NestingChain chain(depth_);  // each member and each index node wraps the one before
  while (true) {
    if (IsOp(Op::LeftParen) || IsOp(Op::LeftBracket)) {
      const Op close = IsOp(Op::LeftParen) ? Op::RightParen : Op::RightBracket;
      if (!index) chain.link(PosOf(Cur()));
      NestingGuard guard(depth_, PosOf(Cur()));
      Advance();
      std::vector<ExprPtr> indices = ParseArgs(close, false);
      if (!index) {
        auto wrapped = Make<IndexExpr>(pos);
        wrapped->stringBase = -1;
        wrapped->base = std::move(e);
        index = wrapped.get();
        e = std::move(wrapped);
      }
      for (ExprPtr& i : indices) index->indices.push_back(std::move(i));
      continue;
    }
    if (IsOp(Op::Dot) && Raw(1).kind == TokenKind::Ident) {
      chain.link(PosOf(Cur()));
      auto member = Make<MemberExpr>(PosOf(Raw(1)));
      Advance();
      member->name = Cur().text;
      Advance();
      member->object = std::move(e);
      if (IsOp(Op::LeftParen)) {
        NestingGuard guard(depth_, PosOf(Cur()));
        Advance();
        member->hasParens = true;
        member->args = ParseArgs(Op::RightParen, true);
      }
      e = std::move(member);
      index = nullptr;
      continue;
    }
    return e;
  }
}

// The arguments after an opening bracket, through the closing one.
std::vector<ExprPtr> Parser::ParseArgs(Op close, bool allowEmpty) {
  std::vector<ExprPtr> args;
  if (allowEmpty && AcceptOp(close)) return args;
  args = ParseExprList();
  ExpectOp(close);
  return args;
}

std::vector<ExprPtr> Parser::ParseExprList() {
  std::vector<ExprPtr> list;
  do list.push_back(ParseExpr());
  while (AcceptOp(Op::Comma));
  return list;
}

}  // namespace volmerix::script::basic
