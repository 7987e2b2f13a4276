// The C++Script program level: global declarations, constants, functions with their parameters and
// prototypes, declared types with array dimensions, and the last { } block as the main block.
#include <utility>

#include "script/CFamilyParser.h"
#include "script/Messages.h"

namespace volmerix::script {
namespace {

using namespace ast;

Pos toPos(const SourcePos& p) {
  return Pos{p.line, p.column};
}

bool scalarOf(CWord word, ElemType& type) {
  switch (word) {
    case CWord::Int:
    case CWord::Long:
      type = ElemType::Integer;
      return true;
    case CWord::Double:
    case CWord::Float:
      type = ElemType::Real;
      return true;
    case CWord::Bool:
      type = ElemType::Boolean;
      return true;
    case CWord::String:
      type = ElemType::String;
      return true;
    case CWord::Char:
      type = ElemType::Char;
      return true;
    case CWord::Variant:
      type = ElemType::Variant;
      return true;
    default:
      return false;
  }
}

TypePtr copyScalar(const TypeRef& base) {
  auto type = std::make_unique<TypeRef>();
  type->form = TypeRef::Form::Scalar;
  type->scalar = base.scalar;
  type->pos = base.pos;
  return type;
}

}  // namespace

bool CFamilyParser::atCppType() {
  const CToken& token = cur();
  ElemType type;
  return token.kind == CToken::Kind::Keyword && scalarOf(token.word, type);
}

// A type is needed here: a foreign name is an unknown type, anything else a missing name.
void CFamilyParser::failTypeExpected() {
  if (cur().kind == CToken::Kind::Ident) ThrowAt(msg::UnknownType(cur().text), toPos(cur().pos));
  failHere(msg::ExpectedIdentifier);
}

// Type -> "int" | "long" | "double" | "float" | "bool" | "string" | "char" | "variant"
TypePtr CFamilyParser::parseCppScalarType() {
  ElemType scalar = ElemType::Variant;
  if (cur().kind != CToken::Kind::Keyword || !scalarOf(cur().word, scalar)) failTypeExpected();
  auto type = std::make_unique<TypeRef>();
  type->form = TypeRef::Form::Scalar;
  type->scalar = scalar;
  type->pos = toPos(cur().pos);
  advance();
  return type;
}

// { "[" [ ConstExpr ] "]" }: `int a[10]` is [0..9], `double m[3][5]` is [0..2, 0..4], `int d[]` is
// dynamic. All dimensions are fixed or all dynamic, at most eight.
TypePtr CFamilyParser::parseCppArraySuffix(const TypeRef& base) {
  if (!isPunct(CPunct::LBracket)) return copyScalar(base);
  auto type = std::make_unique<TypeRef>();
  type->form = TypeRef::Form::Array;
  type->pos = base.pos;
  type->element = copyScalar(base);
  bool dynamic = false;
  while (isPunct(CPunct::LBracket)) {
    Pos bracket = toPos(cur().pos);
    if (type->dims.size() == static_cast<std::size_t>(MaxArrayDims)) ThrowAt(msg::BadArrayBounds, bracket);
    advance();
    ArrayDim dim;
    bool empty = isPunct(CPunct::RBracket);
    if (!type->dims.empty() && empty != dynamic) ThrowAt(msg::BadArrayBounds, bracket);
    dynamic = empty;
    if (!empty) {
      NestingGuard guard(depth_, bracket);
      ExprPtr count = parseExpr();
      Pos at = count->pos;
      dim.low = std::make_unique<LiteralExpr>(at, Variant(0));
      dim.high = std::make_unique<BinaryExpr>(at, BinaryOp::Sub, std::move(count),
                                              std::make_unique<LiteralExpr>(at, Variant(1)));
    }
    expect(CPunct::RBracket);
    type->dims.push_back(std::move(dim));
  }
  return type;
}

// Declarator -> Ident { "[" [ ConstExpr ] "]" } [ "=" Expr ]
void CFamilyParser::parseCppDeclarator(const TypeRef& base, std::string name, Pos pos, StmtList& out) {
  auto decl = std::make_unique<VarDeclStmt>(pos, std::move(name));
  decl->type = parseCppArraySuffix(base);
  if (accept(CPunct::Assign)) decl->init = parseExpr();
  out.push_back(std::move(decl));
}

// Declarator { "," Declarator }
void CFamilyParser::parseCppDeclarators(const TypeRef& base, StmtList& out) {
  do {
    Pos pos;
    std::string name = expectIdent(&pos);
    parseCppDeclarator(base, std::move(name), pos, out);
  } while (accept(CPunct::Comma));
}

// VarDecl -> Type Declarator { "," Declarator } ";"       (the type already read)
void CFamilyParser::parseCppVarDecl(TypePtr type, StmtList& out) {
  parseCppDeclarators(*type, out);
  expect(CPunct::Semicolon);
}

// ConstDecl -> "const" Type Ident "=" ConstExpr { "," Ident "=" ConstExpr } ";"
void CFamilyParser::parseCppConstDecl(StmtList& out) {
  advance();
  TypePtr type = parseCppScalarType();
  do {
    Pos pos;
    std::string name = expectIdent(&pos);
    auto decl = std::make_unique<ConstDeclStmt>(pos, std::move(name));
    decl->type = copyScalar(*type);
    expect(CPunct::Assign);
    decl->value = parseExpr();
    out.push_back(std::move(decl));
  } while (accept(CPunct::Comma));
  expect(CPunct::Semicolon);
}

// Param -> [ "const" ] Type [ "&" ] Ident [ "[" "]" ] [ "=" ConstExpr ]
Param CFamilyParser::parseCppParam() {
  Param param;
  if (isWord(CWord::Const)) {
    param.isConst = true;
    advance();
  }
  TypePtr type = parseCppScalarType();
  param.byRef = accept(CPunct::Amp);
  param.name = expectIdent(&param.pos);
  if (isPunct(CPunct::LBracket)) {
    auto array = std::make_unique<TypeRef>();
    array->form = TypeRef::Form::Array;
    array->pos = type->pos;
    array->dims.emplace_back();
    array->element = std::move(type);
    type = std::move(array);
    advance();
    expect(CPunct::RBracket);
  }
  param.type = std::move(type);
  if (accept(CPunct::Assign)) param.defaultValue = parseExpr();
  return param;
}

// Function -> ( Type | "void" ) Ident "(" [ Param { "," Param } ] ")" ( Block | ";" )
//             (type and name already read; the current token is "(")
std::unique_ptr<Routine> CFamilyParser::parseCppFunction(TypePtr resultType, std::string name, Pos namePos) {
  auto routine = std::make_unique<Routine>();
  routine->name = std::move(name);
  routine->pos = namePos;
  routine->isFunction = resultType != nullptr;
  routine->resultType = std::move(resultType);
  expect(CPunct::LParen);
  if (!isPunct(CPunct::RParen)) {
    do {
      routine->params.push_back(parseCppParam());
    } while (accept(CPunct::Comma));
  }
  expect(CPunct::RParen);
  if (accept(CPunct::Semicolon)) return routine;  // a prototype; the body comes later
  if (!isPunct(CPunct::LBrace)) failExpected("{");
  routine->body = parseBlock();
  return routine;
}

// Anything after the main block is an error, even text that would not lex; only an open comment
// is reported as what it is.
void CFamilyParser::failOnTextAfterProgram() {
  const CToken& token = tokens_[index_];
  if (token.kind == CToken::Kind::End) return;
  if (token.kind == CToken::Kind::Error && token.text == msg::UnterminatedComment) cur();
  ThrowAt(msg::TextAfterProgram, toPos(token.pos));
}

// Program -> { VarDecl | ConstDecl | Function } Block        (the last block is the main block)
std::unique_ptr<Program> CFamilyParser::parseCppProgram() {
  auto program = std::make_unique<Program>();
  program->dialect = Dialect::Cpp;
  program->localScope = ScopeRule::Block;
  program->mainScope = MainScope::Locals;
  while (!isPunct(CPunct::LBrace)) {
    if (atEnd()) failHere(msg::UnexpectedEnd);
    if (isWord(CWord::Const)) {
      parseCppConstDecl(program->declarations);
      continue;
    }
    if (!atCppType() && !isWord(CWord::Void)) {
      if (cur().kind == CToken::Kind::Ident && peek(1).kind == CToken::Kind::Ident) failTypeExpected();
      failExpected("{");
    }
    TypePtr type;
    if (isWord(CWord::Void)) {
      advance();
    } else {
      type = parseCppScalarType();
    }
    Pos namePos;
    std::string name = expectIdent(&namePos);
    if (!type || isPunct(CPunct::LParen)) {
      program->routines.push_back(parseCppFunction(std::move(type), std::move(name), namePos));
      continue;
    }
    parseCppDeclarator(*type, std::move(name), namePos, program->declarations);
    if (accept(CPunct::Comma)) parseCppDeclarators(*type, program->declarations);
    expect(CPunct::Semicolon);
  }
  program->main = parseBlock();
  failOnTextAfterProgram();
  return program;
}

}  // namespace volmerix::script
