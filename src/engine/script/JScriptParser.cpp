// The JScript program level: top-level statements form the main block, functions may stand between
// them, var is hoisted to its function (or to the script, whose globals they are) and a repeated var
// only assigns.
#include <algorithm>
#include <utility>

#include "script/CFamilyParser.h"
#include "script/Messages.h"

namespace volmerix::script {
namespace {

using namespace ast;

Pos toPos(const SourcePos& p) {
  return Pos{p.line, p.column};
}

}  // namespace

void CFamilyParser::declareJsVar(const std::string& name, Pos pos) {
  auto same = [&](const std::string& known) { return SameName(known, name); };
  if (std::any_of(jsScope_->names.begin(), jsScope_->names.end(), same)) return;
  jsScope_->names.push_back(name);
  jsScope_->positions.push_back(pos);
}

// One declaration per var name, without initializer, at the start of the body: the variable exists in
// the whole function, and where a var stood only its initializer remains, as an assignment.
void CFamilyParser::insertJsHoisted(StmtList& body) {
  StmtList hoisted;
  for (std::size_t k = jsScope_->paramCount; k < jsScope_->names.size(); ++k)
    hoisted.push_back(std::make_unique<VarDeclStmt>(jsScope_->positions[k], jsScope_->names[k]));
  body.insert(body.begin(), std::make_move_iterator(hoisted.begin()), std::make_move_iterator(hoisted.end()));
}

// VarStmt -> "var" Ident [ "=" Expr ] { "," Ident [ "=" Expr ] }       (without the ";")
void CFamilyParser::parseJsVar(StmtList& out) {
  advance();
  do {
    Pos pos;
    std::string name = expectIdent(&pos);
    declareJsVar(name, pos);
    if (!isPunct(CPunct::Assign)) continue;
    auto assign = std::make_unique<AssignStmt>(pos);
    assign->opPos = toPos(cur().pos);
    advance();
    assign->target = std::make_unique<NameExpr>(pos, std::move(name));
    assign->value = parseExpr();
    out.push_back(std::move(assign));
  } while (accept(CPunct::Comma));
}

// ConstStmt -> "const" Ident "=" ConstExpr { "," Ident "=" ConstExpr } ";"
void CFamilyParser::parseJsConst(StmtList& out) {
  advance();
  do {
    Pos pos;
    std::string name = expectIdent(&pos);
    auto decl = std::make_unique<ConstDeclStmt>(pos, std::move(name));
    expect(CPunct::Assign);
    decl->value = parseExpr();
    out.push_back(std::move(decl));
  } while (accept(CPunct::Comma));
  expect(CPunct::Semicolon);
}

// Function -> "function" Ident "(" [ Ident [ "=" ConstExpr ] { "," Ident [ "=" ConstExpr ] } ] ")" Block
std::unique_ptr<Routine> CFamilyParser::parseJsFunction() {
  advance();
  auto routine = std::make_unique<Routine>();
  routine->name = expectIdent(&routine->pos);
  routine->isFunction = true;  // every JScript function gives a value, Empty without return
  expect(CPunct::LParen);
  JsScope scope;
  if (!isPunct(CPunct::RParen)) {
    do {
      Param param;
      param.name = expectIdent(&param.pos);
      if (accept(CPunct::Assign)) param.defaultValue = parseExpr();
      scope.names.push_back(param.name);
      scope.positions.push_back(param.pos);
      routine->params.push_back(std::move(param));
    } while (accept(CPunct::Comma));
  }
  expect(CPunct::RParen);
  scope.paramCount = scope.names.size();
  if (!isPunct(CPunct::LBrace)) failExpected("{");
  JsScope* outer = std::exchange(jsScope_, &scope);
  routine->body = parseBlock();
  insertJsHoisted(routine->body->body);
  jsScope_ = outer;
  return routine;
}

// Program -> { Stmt | Function }                  (the top-level statements are the main block)
std::unique_ptr<Program> CFamilyParser::parseJsProgram() {
  auto program = std::make_unique<Program>();
  program->dialect = Dialect::JScript;
  program->localScope = ScopeRule::Hoisted;
  program->mainScope = MainScope::Globals;
  program->main = std::make_unique<BlockStmt>(toPos(cur().pos));
  JsScope globals;
  jsScope_ = &globals;
  while (!atEnd()) {
    if (isWord(CWord::Function)) {
      program->routines.push_back(parseJsFunction());
      continue;
    }
    parseStatementInto(program->main->body);
  }
  insertJsHoisted(program->main->body);
  jsScope_ = nullptr;
  return program;
}

}  // namespace volmerix::script
