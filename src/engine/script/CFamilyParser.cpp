/*
 * Turns a token vector into the syntax tree by recursive descent, with index_ as the single cursor
 * and one token of lookahead where an identifier may be a foreign type name. Statements are
 * appended to a list by parseStatementInto, which picks the method for each construct. Expressions
 * go through parseExpr to the shared precedence routine, and that calls back into parsePostfix for
 * its operands. The dialect_ field selects the operator table, the declarations and the scoping of
 * blocks. Nested constructs count into the shared depth_, and a syntax error leaves the parser by
 * an exception.
 */
#include "script/CFamilyParser.h"

#include <span>
#include <utility>

#include "script/Messages.h"
#include "script/Precedence.h"

namespace volmerix::script {
namespace {

using namespace ast;

Pos toPos(const SourcePos& p) {
  return Pos{p.line, p.column};
}

// The operators from the loosest level up: ?: (right to left, in
// ParseExpression); || ; && ; | ; ^ ; & ; == != (J === !==) ; < <= > >= ;
// << >> ; + - ; * / % ; the prefix ! ~ - +. Every operator of a climb counts
// one level deeper (Links::PerClimb).
constexpr precedence::BinaryRow<CPunct> kBinary[] = {
    {CPunct::OrOr, BinaryOp::OrElse, 1},
    {CPunct::AndAnd, BinaryOp::AndAlso, 2},
    {CPunct::Pipe, BinaryOp::BitOr, 3},
    {CPunct::Caret, BinaryOp::BitXor, 4},
    {CPunct::Amp, BinaryOp::BitAnd, 5},
    {CPunct::Equal, BinaryOp::Eq, 6},
    {CPunct::NotEqual, BinaryOp::Ne, 6},
    {CPunct::Less, BinaryOp::Lt, 7},
    {CPunct::LessEqual, BinaryOp::Le, 7},
    {CPunct::Greater, BinaryOp::Gt, 7},
    {CPunct::GreaterEqual, BinaryOp::Ge, 7},
    {CPunct::ShiftLeft, BinaryOp::Shl, 8},
    {CPunct::ShiftRight, BinaryOp::Shr, 8},
    {CPunct::Plus, BinaryOp::Add, 9},
    {CPunct::Minus, BinaryOp::Sub, 9},
    {CPunct::Star, BinaryOp::Mul, 10},
    {CPunct::Slash, BinaryOp::Divide, 10},
    {CPunct::Percent, BinaryOp::Mod, 10},
    // JScript's own, the last rows: C++Script's table ends before them
    {CPunct::StrictEqual, BinaryOp::StrictEq, 6},
    {CPunct::StrictNotEqual, BinaryOp::StrictNe, 6},
};
// The number of rows cut from the end of kBinary for C++Script, leaving 18 of 20. It must be kept
// in step with the JScript rows, and those rows must stay last.
constexpr std::size_t kStrictRows = 2;

// Level 11 lies above the 10 of * / %, so in -a * b the minus applies to a alone.
constexpr precedence::PrefixRow<CPunct> kPrefix[] = {
    {CPunct::Not, UnaryOp::LogicalNot, 11},
    {CPunct::Tilde, UnaryOp::BitNot, 11},
    {CPunct::Minus, UnaryOp::Negate, 11},
    {CPunct::Plus, UnaryOp::Plus, 11},
};

// The lexer still reads "===" as one token in C++Script. With no row for it here, the expression
// ends in front of it and the caller reports what it expected instead.
constexpr precedence::Grammar<CPunct> kCppOperators{std::span(kBinary).first(std::size(kBinary) - kStrictRows),
                                                    kPrefix, precedence::Links::PerClimb, true, CPunct::Question,
                                                    CPunct::Colon};
constexpr precedence::Grammar<CPunct> kJsOperators{kBinary, kPrefix, precedence::Links::PerClimb, true,
                                                   CPunct::Question, CPunct::Colon};

// The compound assignment a token stands for, or Set for "=".
bool assignOp(CPunct punct, AssignStmt::Op& op) {
  // op is written only when the result is true. A caller's initial value stays as it was for other
  // tokens.
  switch (punct) {
    case CPunct::Assign:
      op = AssignStmt::Op::Set;
      return true;
    case CPunct::PlusAssign:
      op = AssignStmt::Op::Add;
      return true;
    case CPunct::MinusAssign:
      op = AssignStmt::Op::Sub;
      return true;
    case CPunct::StarAssign:
      op = AssignStmt::Op::Mul;
      return true;
    case CPunct::SlashAssign:
      op = AssignStmt::Op::Divide;
      return true;
    case CPunct::PercentAssign:
      op = AssignStmt::Op::Mod;
      return true;
    default:
      return false;
  }
}

// Keywords that only make sense after another construct: a misplaced one is reported by name.
std::string_view misplacedWord(CWord word) {
  switch (word) {
    case CWord::Case:
      return "case";
    case CWord::Default:
      return "default";
    case CWord::Else:
      return "else";
    case CWord::Catch:
      return "catch";
    case CWord::Finally:
      return "finally";
    case CWord::Function:
      return "function";
    // An empty result sends the keyword on to parseDeclarationInto, which either starts a
    // declaration with it or reports it.
    default:
      return {};
  }
}

}  // namespace

CFamilyParser::CFamilyParser(CDialect dialect, const SourceText& source)
    : dialect_(dialect), tokens_(lexCFamily(dialect, source.lines)) {}

// ------------------------------------------------------------------ tokens

const CToken& CFamilyParser::cur() {
  // A lexical error is raised here, when the parser arrives at the token. The returned reference
  // stays usable after advance(), which moves index_ and leaves the tokens in place; several
  // methods depend on this.
  const CToken& token = tokens_[index_];
  if (token.kind == CToken::Kind::Error) ThrowAt(token.text, toPos(token.pos));
  return token;
}

// Does not throw for an Error token, so looking ahead cannot bring an error forward. Beyond the
// end it returns the last token again.
const CToken& CFamilyParser::peek(std::size_t ahead) const {
  std::size_t at = index_ + ahead;
  return at < tokens_.size() ? tokens_[at] : tokens_.back();
}

bool CFamilyParser::isPunct(CPunct punct) {
  const CToken& token = cur();
  return token.kind == CToken::Kind::Punct && token.punct == punct;
}

bool CFamilyParser::isWord(CWord word) {
  const CToken& token = cur();
  return token.kind == CToken::Kind::Keyword && token.word == word;
}

bool CFamilyParser::atEnd() {
  return cur().kind == CToken::Kind::End;
}

const CToken& CFamilyParser::advance() {
  // Calling cur() first means an Error token cannot be stepped over. On the last token the index
  // stays put, so reading at the end of the text keeps giving End.
  const CToken& token = cur();
  if (index_ + 1 < tokens_.size()) ++index_;
  return token;
}

// Consumes the token only on a match, so a caller can try one alternative after another.
bool CFamilyParser::accept(CPunct punct) {
  if (!isPunct(punct)) return false;
  advance();
  return true;
}

void CFamilyParser::expect(CPunct punct) {
  if (!accept(punct)) failExpected(punctSpelling(punct));
}

void CFamilyParser::expectWord(CWord word, std::string_view spelling) {
  if (!isWord(word)) failExpected(spelling);
  advance();
}

void CFamilyParser::failExpected(std::string_view spelling) {
  // At the end of the text the missing token matters less than the missing rest, so the message
  // changes. Otherwise the error is placed where the token should have been: for "x = 1" followed
  // by a new line, a missing semicolon is reported at column 6 of the first line.
  if (atEnd()) ThrowAt(msg::UnexpectedEnd, toPos(cur().pos));
  ThrowExpected(spelling, prevEnd());
}

Pos CFamilyParser::prevEnd() const {
  if (index_ == 0) return Pos{1, 1};
  return toPos(tokens_[index_ - 1].end);
}

// For a token that is itself wrong, so the error points at its first character. failExpected is
// the counterpart for something left out before the current token.
void CFamilyParser::failHere(std::string_view message) {
  const CToken& token = cur();
  if (token.kind == CToken::Kind::End) ThrowAt(msg::UnexpectedEnd, toPos(token.pos));
  ThrowAt(message, toPos(token.pos));
}

std::string CFamilyParser::expectIdent(Pos* pos) {
  const CToken& token = cur();
  // Keywords, including JScript's reserved words, have a different token kind and fail here, so
  // they cannot become names.
  if (token.kind != CToken::Kind::Ident) failHere(msg::ExpectedIdentifier);
  if (pos) *pos = toPos(token.pos);
  std::string name = token.text;
  advance();
  return name;
}

// ------------------------------------------------------------------ expressions

// The parser as the precedence routine reads it.
struct CFamilyParser::OperatorFront {
  using Key = CPunct;
  CFamilyParser& parser;
  const CToken& token() { return parser.cur(); }
  static bool is(const CToken& t, Key punct) { return t.kind == CToken::Kind::Punct && t.punct == punct; }
  Pos pos() { return toPos(parser.cur().pos); }
  void take() { parser.advance(); }
  // Operands come from parsePostfix, so indexing and member access bind tighter than the prefix
  // operators: -a[1] negates the element.
  ExprPtr operand() { return parser.parsePostfix(); }
  void expect(Key punct) { parser.expect(punct); }
  // Hands out the parser's own counter, so operators nested by the precedence routine add to the
  // same depth as brackets and statements.
  int& depth() { return parser.depth_; }
};

// Expr -> Binary [ "?" Expr ":" Expr ] ; Binary -> Unary { op Unary } ; Unary -> ( "!" | "~" | "-" | "+" ) Unary | Postfix
ExprPtr CFamilyParser::parseExpr() {
  OperatorFront front{*this};
  return precedence::ParseExpression(front, dialect_ == CDialect::JScript ? kJsOperators : kCppOperators);
}

// Postfix -> Primary { Index | "." Ident [ "(" [ ExprList ] ")" ] }     (each wraps the one before)
ExprPtr CFamilyParser::parsePostfix() {
  ExprPtr expr = parsePrimary();
  NestingChain chain(depth_);
  while (true) {
    // The loop wraps the node deeper without any recursion of its own, so each link is counted
    // explicitly. For a.b[1].c there are three links, while a[1][2] is one because parseIndexChain
    // takes both brackets.
    if (isPunct(CPunct::LBracket) || isPunct(CPunct::Dot)) chain.link(toPos(cur().pos));
    if (isPunct(CPunct::LBracket)) {
      expr = parseIndexChain(std::move(expr));
    } else if (isPunct(CPunct::Dot)) {
      expr = parseMember(std::move(expr));
    } else {
      return expr;
    }
  }
}

// Primary -> Number | String | true | false | J null | Ident [ "(" [ ExprList ] ")" ]
//          | "(" Expr ")" | "[" [ ExprList ] "]" | J "new" "Array" "(" [ ExprList ] ")"
ExprPtr CFamilyParser::parsePrimary() {
  // The reference is still read after advance() below, as with token.intValue; it refers to the
  // element of tokens_ and not to the cursor.
  const CToken& token = cur();
  Pos pos = toPos(token.pos);
  switch (token.kind) {
    case CToken::Kind::Integer:
      advance();
      return std::make_unique<LiteralExpr>(pos, Variant(token.intValue));
    case CToken::Kind::Real:
      advance();
      return std::make_unique<LiteralExpr>(pos, Variant(token.realValue));
    case CToken::Kind::String:
      advance();
      return std::make_unique<LiteralExpr>(pos, Variant(token.text));
    case CToken::Kind::Ident:
      return parseNameOrCall();
    case CToken::Kind::Keyword:
      if (token.word == CWord::True || token.word == CWord::False) {
        bool value = token.word == CWord::True;
        advance();
        return std::make_unique<LiteralExpr>(pos, Variant(value));
      }
      // null and new are keywords in the JScript table alone, so these two branches need no test
      // of the dialect.
      if (token.word == CWord::Null) {
        advance();
        return std::make_unique<LiteralExpr>(pos, Variant::null());
      }
      if (token.word == CWord::New) return parseNewArray();
      break;
    case CToken::Kind::Punct:
      if (token.punct == CPunct::LParen) {
        // Parentheses leave no node behind, just the inner expression. The guard lives until the
        // return and so covers the whole recursive call.
        NestingGuard guard(depth_, pos);
        advance();
        ExprPtr inner = parseExpr();
        expect(CPunct::RParen);
        return inner;
      }
      if (token.punct == CPunct::LBracket) {
        NestingGuard guard(depth_, pos);
        advance();
        auto node = std::make_unique<ArrayLiteralExpr>(pos);
        node->elements = parseArgs(CPunct::RBracket);
        return node;
      }
      break;
    default:
      break;
  }
  // Reached by operators, closing brackets, keywords without a value and the end of the text.
  // failHere gives the last of these its own message.
  failHere(msg::ExpectedExpression);
}

ExprPtr CFamilyParser::parseNameOrCall() {
  Pos pos = toPos(cur().pos);
  std::string name = cur().text;
  advance();
  // Without a parenthesis the name stands for a variable. The guard below covers the arguments, so
  // calls inside calls count as nesting.
  if (!isPunct(CPunct::LParen)) return std::make_unique<NameExpr>(pos, std::move(name));
  NestingGuard guard(depth_, toPos(cur().pos));
  advance();
  auto call = std::make_unique<CallExpr>(pos, std::move(name));
  call->args = parseArgs(CPunct::RParen);
  return call;
}

// [ ExprList ] close, after the opening bracket.
std::vector<ExprPtr> CFamilyParser::parseArgs(CPunct close) {
  std::vector<ExprPtr> args;
  // An empty list is allowed, and a trailing comma is not: in f(1,) the loop calls parseExpr once
  // more, which fails at the closing bracket.
  if (accept(close)) return args;
  do {
    args.push_back(parseExpr());
  } while (accept(CPunct::Comma));
  expect(close);
  return args;
}

// Index { Index }: chained brackets make one index node, a[i][j] is a[i, j]. The node stands at its
// first bracket, the operator an index error points to.
ExprPtr CFamilyParser::parseIndexChain(ExprPtr base) {
  auto node = std::make_unique<IndexExpr>(toPos(cur().pos));
  // 0 leaves a string as a permitted base. When the node turns out to be an assignment target,
  // forbidStringStore may change this to -1 afterwards.
  node->stringBase = 0;
  node->base = std::move(base);
  while (isPunct(CPunct::LBracket)) {
    NestingGuard guard(depth_, toPos(cur().pos));
    advance();
    // parseArgs would accept an empty list, so a[] has to be refused before it is called.
    if (isPunct(CPunct::RBracket)) failHere(msg::ExpectedExpression);
    for (ExprPtr& index : parseArgs(CPunct::RBracket)) node->indices.push_back(std::move(index));
  }
  return node;
}

// "." Ident [ "(" [ ExprList ] ")" ]. JScript has the members of its library; C++Script only the
// message of a handler variable.
ExprPtr CFamilyParser::parseMember(ExprPtr object) {
  advance();
  Pos pos;
  std::string name = expectIdent(&pos);
  // The name is checked during parsing, so in C++Script a wrong member is an error at its own
  // position before any node is built.
  if (dialect_ == CDialect::CppScript && !SameName(name, "message"))
    ThrowAt(msg::UnknownIdentifier(name), pos);
  auto node = std::make_unique<MemberExpr>(pos);
  node->object = std::move(object);
  node->name = std::move(name);
  if (dialect_ == CDialect::JScript && isPunct(CPunct::LParen)) {
    NestingGuard guard(depth_, toPos(cur().pos));
    advance();
    // Keeps s.f apart from s.f(), which both have an empty argument list. isCall reads this flag
    // to decide whether the expression can stand as a statement.
    node->hasParens = true;
    node->args = parseArgs(CPunct::RParen);
  }
  return node;
}

// "new" "Array" "(" [ ExprList ] ")"
ExprPtr CFamilyParser::parseNewArray() {
  Pos pos = toPos(cur().pos);
  advance();
  Pos namePos;
  std::string name = expectIdent(&namePos);
  if (!SameName(name, "Array")) ThrowAt(msg::UnknownIdentifier(name), namePos);
  auto node = std::make_unique<NewArrayExpr>(pos);
  // The parenthesis is required even without arguments. It is tested by hand instead of by
  // expect() so that the guard can take its position before it is consumed.
  if (!isPunct(CPunct::LParen)) failExpected("(");
  NestingGuard guard(depth_, toPos(cur().pos));
  advance();
  node->dims = parseArgs(CPunct::RParen);
  return node;
}

// ------------------------------------------------------------------ statements

// A single statement where the grammar wants one (the body of if, while, for, ...). A C++Script
// declaration there is a scoped block of its own, so its names end with the statement.
StmtPtr CFamilyParser::parseStatement() {
  Pos pos = toPos(cur().pos);
  StmtList list;
  parseStatementInto(list);
  // A JScript declaration without initializers, as in if (a) var x;, adds nothing to the list. The
  // empty statement ensures that the caller still gets a node.
  if (list.empty()) return std::make_unique<EmptyStmt>(pos);
  const StmtKind first = list.front()->kind;
  bool declares = first == StmtKind::VarDecl || first == StmtKind::ConstDecl;
  // A single statement is returned without a wrapper. Several need a block: in JScript, if (a) var
  // x = 1, y = 2; gives two assignments, which must both depend on the condition.
  if (list.size() == 1 && !(declares && dialect_ == CDialect::CppScript)) return std::move(list.front());
  auto block = std::make_unique<BlockStmt>(pos);
  block->scoped = dialect_ == CDialect::CppScript;
  block->body = std::move(list);
  return block;
}

// Stmt -> Block | declaration | ";" | Simple ";" | if | while | do | for | switch | break | continue
//       | return | throw | try
// Appends what one statement gives: a declaration of several names gives one VarDecl each, a JScript
// var only the assignments of its initializers.
void CFamilyParser::parseStatementInto(StmtList& out) {
  const CToken& token = cur();
  Pos pos = toPos(token.pos);
  // Nested statements in blocks, branches and loop bodies come back through this method, so
  // counting here covers them all in one place.
  NestingGuard guard(depth_, pos);
  if (token.kind == CToken::Kind::Punct) {
    switch (token.punct) {
      case CPunct::LBrace:
        out.push_back(parseBlock());
        return;
      case CPunct::Semicolon:
        advance();
        out.push_back(std::make_unique<EmptyStmt>(pos));
        return;
      case CPunct::PlusPlus:
      case CPunct::MinusMinus:
        out.push_back(parsePrefixStep());
        expect(CPunct::Semicolon);
        return;
      default:
        failHere(msg::ExpectedIdentifier);
    }
  }
  if (token.kind == CToken::Kind::Ident) {
    // Two identifiers in a row cannot begin an assignment or a call. Testing this before
    // parseSimple gives a message about the type instead of a missing "=".
    if (dialect_ == CDialect::CppScript && peek(1).kind == CToken::Kind::Ident)
      ThrowAt(msg::UnknownType(token.text), pos);  // "integer x;": a declaration with a foreign type
    out.push_back(parseSimple());
    expect(CPunct::Semicolon);
    return;
  }
  if (token.kind != CToken::Kind::Keyword) failHere(msg::ExpectedIdentifier);
  switch (token.word) {
    case CWord::If:
      out.push_back(parseIf());
      return;
    case CWord::While:
      out.push_back(parseWhile());
      return;
    case CWord::Do:
      out.push_back(parseDoWhile());
      return;
    case CWord::For:
      out.push_back(parseFor());
      return;
    case CWord::Switch:
      out.push_back(parseSwitch());
      return;
    case CWord::Break:
    case CWord::Continue:
      out.push_back(parseJump());
      return;
    case CWord::Return:
      out.push_back(parseReturn());
      return;
    case CWord::Throw:
      out.push_back(parseThrow());
      return;
    case CWord::Try:
      out.push_back(parseTry());
      return;
    default:
      break;
  }
  // Has to precede the declaration parser, whose general message would hide that, say, an else has
  // no if in front of it.
  std::string_view misplaced = misplacedWord(token.word);
  if (!misplaced.empty()) ThrowAt(msg::NotAllowedHere(misplaced), pos);
  parseDeclarationInto(out);
}

// The declarations that stand among statements: C++Script VarDecl and ConstDecl, JScript VarStmt and
// ConstStmt.
void CFamilyParser::parseDeclarationInto(StmtList& out) {
  const CToken& token = cur();
  if (dialect_ == CDialect::CppScript && token.word == CWord::Const) {
    parseCppConstDecl(out);
  } else if (dialect_ == CDialect::CppScript && atCppType()) {
    parseCppVarDecl(parseCppScalarType(), out);
  } else if (dialect_ == CDialect::JScript && token.word == CWord::Var) {
    parseJsVar(out);
    // parseJsVar leaves the semicolon to its caller, because parseFor uses it as well and consumes
    // the separator of the loop header itself.
    expect(CPunct::Semicolon);
  } else if (dialect_ == CDialect::JScript && token.word == CWord::Const) {
    parseJsConst(out);
  } else {
    failHere(msg::ExpectedIdentifier);
  }
}

// Block -> "{" { Stmt } "}"
std::unique_ptr<BlockStmt> CFamilyParser::parseBlock() {
  Pos pos = toPos(cur().pos);
  expect(CPunct::LBrace);
  auto block = std::make_unique<BlockStmt>(pos);
  block->scoped = dialect_ == CDialect::CppScript;
  while (!isPunct(CPunct::RBrace)) {
    // Without a closing brace the cursor would stay on End, since advance() does not move past it.
    // The check ends the block with an error there.
    if (atEnd()) failHere(msg::UnexpectedEnd);
    parseStatementInto(block->body);
  }
  advance();
  return block;
}

namespace {

bool isStepToken(const CToken& token) {
  return token.kind == CToken::Kind::Punct &&
         (token.punct == CPunct::PlusPlus || token.punct == CPunct::MinusMinus);
}

// Meant for tokens that passed isStepToken: whatever is not "++" counts as a subtraction.
AssignStmt::Op stepOp(const CToken& token) {
  return token.punct == CPunct::PlusPlus ? AssignStmt::Op::Add : AssignStmt::Op::Sub;
}

// Only variables and their elements take a value: a call or a member is Нельзя присвоить значение.
void checkAssignTarget(const Expr& target) {
  const Expr* root = &target;
  // Looking one level down is enough, since parseIndexChain puts neighbouring brackets into one
  // node. For f(1)[2] = 3 the root is the call, and f is reported as not assignable.
  if (root->kind == ExprKind::Index) root = static_cast<const IndexExpr*>(root)->base.get();
  if (root->kind == ExprKind::Call)
    ThrowAt(msg::CannotAssign(static_cast<const CallExpr*>(root)->name), root->pos);
  if (root->kind == ExprKind::Member)
    ThrowAt(msg::CannotAssign(static_cast<const MemberExpr*>(root)->name), root->pos);
  if (root->kind != ExprKind::Name) ThrowAt(msg::ExpectedVariable, root->pos);
}

// JScript reads s[i] but, unlike C++Script, never stores into a string: an index node that is an
// assignment target takes no string there (a String is Несовместимые типы).
void forbidStringStore(CDialect dialect, Expr& target) {
  if (dialect == CDialect::JScript && target.kind == ExprKind::Index)
    static_cast<IndexExpr&>(target).stringBase = -1;
}

// A member without parentheses does not count, so reading a property cannot stand alone as a
// statement.
bool isCall(const Expr& expr) {
  return expr.kind == ExprKind::Call ||
         (expr.kind == ExprKind::Member && static_cast<const MemberExpr&>(expr).hasParens);
}

}  // namespace

// ( "++" | "--" ) LValue                   (x++ and ++x are both x += 1: assignments are statements)
StmtPtr CFamilyParser::parsePrefixStep() {
  Pos pos = toPos(cur().pos);
  auto stmt = std::make_unique<AssignStmt>(pos);
  stmt->opPos = pos;
  stmt->op = stepOp(cur());
  advance();
  if (cur().kind != CToken::Kind::Ident) failHere(msg::ExpectedIdentifier);
  // Takes a name and its brackets but no members. In ++a.b the target ends after a, and the caller
  // then misses its semicolon at the point. A call gets through here and is refused by
  // checkAssignTarget.
  stmt->target = parseNameOrCall();
  if (isPunct(CPunct::LBracket)) stmt->target = parseIndexChain(std::move(stmt->target));
  checkAssignTarget(*stmt->target);
  forbidStringStore(dialect_, *stmt->target);
  stmt->value = std::make_unique<LiteralExpr>(pos, Variant(1));
  return stmt;
}

// Simple -> LValue ( "=" | "+=" | "-=" | "*=" | "/=" | "%=" ) Expr | LValue ( "++" | "--" )
//         | ( "++" | "--" ) LValue | Ident "(" [ ExprList ] ")" | J Postfix ending in a member call
StmtPtr CFamilyParser::parseSimple() {
  // Needed for the lists in a for header, which call this method directly. Ordinary statements
  // starting with a step operator are already caught in parseStatementInto.
  if (isStepToken(cur())) return parsePrefixStep();
  Pos pos = toPos(cur().pos);
  if (cur().kind != CToken::Kind::Ident) failHere(msg::ExpectedIdentifier);
  ExprPtr target = parsePostfix();
  const CToken& next = cur();
  AssignStmt::Op op = AssignStmt::Op::Set;
  bool isAssign = next.kind == CToken::Kind::Punct && assignOp(next.punct, op);
  if (!isAssign && !isStepToken(next)) {
    // Without an assignment or step operator, only a call makes sense as a statement. A lone "x;"
    // is therefore reported as a missing "=" just after x.
    if (!isCall(*target)) failExpected("=");
    auto stmt = std::make_unique<CallStmt>(pos);
    stmt->call = std::move(target);
    return stmt;
  }
  checkAssignTarget(*target);
  forbidStringStore(dialect_, *target);
  auto stmt = std::make_unique<AssignStmt>(pos);
  stmt->opPos = toPos(next.pos);
  stmt->target = std::move(target);
  // next still refers to the operator after this step, and stepOp reads it below. The operator's
  // position was stored for the assignment before moving on.
  advance();
  if (!isAssign) {
    stmt->op = stepOp(next);
    stmt->value = std::make_unique<LiteralExpr>(stmt->opPos, Variant(1));
    return stmt;
  }
  stmt->op = op;
  // Assignments are not expressions, so a = b = 1; stops after b, and the caller finds no
  // semicolon.
  stmt->value = parseExpr();
  return stmt;
}

// Simple { "," Simple }
void CFamilyParser::parseSimpleList(StmtList& out) {
  // Needs at least one entry, so parseFor tests for an empty part of the header before calling it.
  do {
    out.push_back(parseSimple());
  } while (accept(CPunct::Comma));
}

// Both parentheses are required. A single "=" inside is an error, as parseExpr stops in front of
// it and the closing parenthesis is not found.
ExprPtr CFamilyParser::parseParenCondition() {
  expect(CPunct::LParen);
  ExprPtr condition = parseExpr();
  expect(CPunct::RParen);
  return condition;
}

// "if" "(" Expr ")" Stmt [ "else" Stmt ]
StmtPtr CFamilyParser::parseIf() {
  auto stmt = std::make_unique<IfStmt>(toPos(cur().pos));
  advance();
  stmt->condition = parseParenCondition();
  stmt->thenBranch = parseStatement();
  // The innermost if that is still being parsed sees the else first and takes it: in if (a) if (b)
  // f(); else g(); the else belongs to b.
  if (isWord(CWord::Else)) {
    advance();
    stmt->elseBranch = parseStatement();
  }
  return stmt;
}

// "while" "(" Expr ")" Stmt
StmtPtr CFamilyParser::parseWhile() {
  auto stmt = std::make_unique<WhileStmt>(toPos(cur().pos));
  advance();
  stmt->condition = parseParenCondition();
  stmt->body = parseStatement();
  return stmt;
}

// "do" Stmt "while" "(" Expr ")" ";"
StmtPtr CFamilyParser::parseDoWhile() {
  auto stmt = std::make_unique<RepeatStmt>(toPos(cur().pos));
  // RepeatStmt can also stand for a loop that ends when its condition becomes true. With false it
  // repeats while the condition holds, after running the body once.
  stmt->untilTrue = false;
  advance();
  stmt->body = parseStatement();
  expectWord(CWord::While, "while");
  stmt->condition = parseParenCondition();
  expect(CPunct::Semicolon);
  return stmt;
}

// "for" "(" [ ForInit ] ";" [ Expr ] ";" [ Simple { "," Simple } ] ")" Stmt
StmtPtr CFamilyParser::parseFor() {
  auto stmt = std::make_unique<CForStmt>(toPos(cur().pos));
  advance();
  expect(CPunct::LParen);
  // Each part of the header may be missing, and its field is then left unset. For for (var i = 0,
  // n = 5; i < n; ++i) in JScript, init gets two assignments, condition the comparison and step
  // one assignment.
  if (!isPunct(CPunct::Semicolon)) {
    if (dialect_ == CDialect::CppScript && cur().kind == CToken::Kind::Ident &&
        peek(1).kind == CToken::Kind::Ident)
      failTypeExpected();
    // The declarators are read without the semicolon here, because the expect() after this block
    // consumes the one that separates init from condition.
    if (dialect_ == CDialect::CppScript && atCppType()) {
      ast::TypePtr type = parseCppScalarType();
      parseCppDeclarators(*type, stmt->init);
    } else if (dialect_ == CDialect::JScript && isWord(CWord::Var)) {
      parseJsVar(stmt->init);
    } else {
      parseSimpleList(stmt->init);
    }
  }
  expect(CPunct::Semicolon);
  if (!isPunct(CPunct::Semicolon)) stmt->condition = parseExpr();
  expect(CPunct::Semicolon);
  if (!isPunct(CPunct::RParen)) parseSimpleList(stmt->step);
  expect(CPunct::RParen);
  stmt->body = parseStatement();
  return stmt;
}

// "switch" "(" Expr ")" "{" { ( "case" Expr | "default" ) ":" { Stmt } } "}"
StmtPtr CFamilyParser::parseSwitch() {
  auto stmt = std::make_unique<SwitchStmt>(toPos(cur().pos));
  // Arms run on into the next one unless a jump ends them. The flag below asks for constant labels
  // in C++Script alone.
  stmt->fallThrough = true;
  stmt->constantLabels = dialect_ == CDialect::CppScript;
  advance();
  stmt->selector = parseParenCondition();
  expect(CPunct::LBrace);
  bool seenDefault = false;
  while (!accept(CPunct::RBrace)) {
    if (atEnd()) failHere(msg::UnexpectedEnd);
    // Each label opens an arm of its own. case 1: case 2: f(); gives two arms, the first with an
    // empty body, and relies on fallThrough to reach f().
    CaseArm arm;
    arm.pos = toPos(cur().pos);
    if (isWord(CWord::Case)) {
      advance();
      CaseLabel label;
      label.pos = toPos(cur().pos);
      label.value = parseExpr();
      arm.labels.push_back(std::move(label));
    } else if (isWord(CWord::Default)) {
      if (seenDefault) ThrowAt(msg::DuplicateCaseLabel, arm.pos);
      seenDefault = true;
      advance();
      arm.isDefault = true;
    } else {
      // Statements in front of the first label end up here, since an arm must begin with case or
      // default.
      failExpected("case");
    }
    expect(CPunct::Colon);
    // The body ends at the next label or the closing brace and leaves that token for the outer
    // loop. Labels of an inner switch are consumed by its own parseSwitch call.
    while (!isWord(CWord::Case) && !isWord(CWord::Default) && !isPunct(CPunct::RBrace)) {
      if (atEnd()) failHere(msg::UnexpectedEnd);
      parseStatementInto(arm.body);
    }
    stmt->arms.push_back(std::move(arm));
  }
  return stmt;
}

// "break" ";" | "continue" ";"
StmtPtr CFamilyParser::parseJump() {
  auto stmt = std::make_unique<JumpStmt>(toPos(cur().pos));
  if (isWord(CWord::Break)) {
    stmt->form = JumpStmt::Form::Break;
    // break stops at the nearest loop or switch, whereas continue below addresses loops alone. A
    // continue inside a switch thus acts on the loop around it. Whether such a loop exists is not
    // checked here.
    stmt->target = JumpTarget::LoopOrSwitch;
    stmt->word = "break";
  } else {
    stmt->form = JumpStmt::Form::Continue;
    stmt->target = JumpTarget::Loop;
    stmt->word = "continue";
  }
  advance();
  expect(CPunct::Semicolon);
  return stmt;
}

// "return" [ Expr ] ";"
StmtPtr CFamilyParser::parseReturn() {
  auto stmt = std::make_unique<ReturnStmt>(toPos(cur().pos));
  stmt->word = "return";
  advance();
  // A line end does not finish the statement: return followed by x; on the next line returns x. A
  // bare return leaves value unset.
  if (!isPunct(CPunct::Semicolon)) stmt->value = parseExpr();
  expect(CPunct::Semicolon);
  return stmt;
}

// "throw" [ Expr ] ";"
StmtPtr CFamilyParser::parseThrow() {
  auto stmt = std::make_unique<RaiseStmt>(toPos(cur().pos));
  stmt->word = "throw";
  advance();
  // A throw without a value is accepted and leaves value unset, so later stages can tell the two
  // forms apart.
  if (!isPunct(CPunct::Semicolon)) stmt->value = parseExpr();
  expect(CPunct::Semicolon);
  return stmt;
}

// "try" Block ( Catch [ "finally" Block ] | "finally" Block )
// Catch -> "catch" "(" ( [ Type ] Ident | "..." ) ")" Block      (J: "catch" "(" Ident ")" Block)
StmtPtr CFamilyParser::parseTry() {
  auto stmt = std::make_unique<TryStmt>(toPos(cur().pos));
  advance();
  stmt->body = parseBlock();
  // One of the two parts must follow the body. Both may be present, but only with catch first and
  // at most one catch.
  if (!isWord(CWord::Catch) && !isWord(CWord::Finally)) failExpected("catch");
  if (isWord(CWord::Catch)) {
    advance();
    expect(CPunct::LParen);
    // Recorded separately because catch (...) leaves handlerVar empty, so the name cannot show
    // whether there is a handler.
    stmt->hasHandler = true;
    if (dialect_ == CDialect::CppScript && accept(CPunct::Ellipsis)) {
      // catch (...) names no variable
    } else {
      if (dialect_ == CDialect::CppScript && atCppType()) {
        // The type is consumed and its result dropped, so it does not limit what the handler
        // catches.
        parseCppScalarType();
      } else if (dialect_ == CDialect::CppScript && cur().kind == CToken::Kind::Ident &&
                 peek(1).kind == CToken::Kind::Ident) {
        ThrowAt(msg::UnknownType(cur().text), toPos(cur().pos));
      }
      // In JScript this also rejects "...", since the branch for it above is tied to C++Script.
      stmt->handlerVar = expectIdent(&stmt->handlerVarPos);
    }
    expect(CPunct::RParen);
    stmt->handler = parseBlock();
  }
  if (isWord(CWord::Finally)) {
    advance();
    stmt->finallyBody = parseBlock();
  }
  return stmt;
}

// ------------------------------------------------------------------ entry points

std::unique_ptr<Program> ParseCpp(const SourceText& source) {
  // The parser is a temporary that lives for this one call, and the caller receives ownership of
  // the finished tree.
  return CFamilyParser(CDialect::CppScript, source).parseCppProgram();
}

std::unique_ptr<Program> ParseJScript(const SourceText& source) {
  return CFamilyParser(CDialect::JScript, source).parseJsProgram();
}

// The entry points stand together in this file, so linking one of them brings all of them (the
// engine has weak stand-ins for front ends that are missing).
std::vector<Token> TokenizeCppLine(std::string_view line, int& state) {
  return tokenizeCFamilyLine(CDialect::CppScript, line, state);
}

std::vector<Token> TokenizeJScriptLine(std::string_view line, int& state) {
  return tokenizeCFamilyLine(CDialect::JScript, line, state);
}

}  // namespace volmerix::script
