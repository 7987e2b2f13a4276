#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/Ast.h"
#include "script/CFamilyLexer.h"
#include "script/FrontEnd.h"

// The recursive-descent parser of C++Script and JScript. The two dialects share the expression
// grammar (one precedence table) and most statements; the program level, declarations, functions and
// the JScript members differ and live in CppScriptParser.cpp and JScriptParser.cpp. Every dialect
// difference is desugared here into the shared syntax tree:
//   x++ / x += e    -> AssignStmt with an operator (assignments are statements, never values)
//   a[i][j]         -> one IndexExpr with both indices, string base 0 (a JScript store target: no
//                      string, since only C++Script assigns characters)
//   do .. while (c) -> RepeatStmt{untilTrue = false}
//   switch          -> SwitchStmt with fall-through, `default` as an arm in its place
//   J var           -> hoisted: one VarDecl per name at the start of its function (or of the main
//                      block), the initializers become assignments where they stand
//   C++Script       -> the globals in Program::declarations, the last { } block as the main block
//   JScript         -> the top-level statements as the main block, functions as routines
// The first error throws ScriptError with its position; nothing is recovered. Nesting (statements,
// brackets, unary operators and every link of an operator or member chain) is limited, so the
// recursive passes after the parser never overflow the stack.
namespace volmerix::script {

class CFamilyParser {
 public:
  CFamilyParser(CDialect dialect, const SourceText& source);

  std::unique_ptr<ast::Program> parseCppProgram();
  std::unique_ptr<ast::Program> parseJsProgram();

 private:
  using ExprPtr = ast::ExprPtr;
  using StmtPtr = ast::StmtPtr;

  // ------------------------------------------------------------ tokens
  const CToken& cur();  // throws the lexical error when the current token is one
  const CToken& peek(std::size_t ahead) const;
  bool isPunct(CPunct punct);
  bool isWord(CWord word);
  bool atEnd();
  const CToken& advance();
  bool accept(CPunct punct);
  void expect(CPunct punct);
  void expectWord(CWord word, std::string_view spelling);
  ast::Pos prevEnd() const;
  // Ожидается 'X' just after the previous token; at the end of the text Неожиданный конец текста.
  [[noreturn]] void failExpected(std::string_view spelling);
  [[noreturn]] void failHere(
      std::string_view message);  // at the current token; at the end: Неожиданный конец текста
  std::string expectIdent(ast::Pos* pos = nullptr);

  // ------------------------------------------------------------ expressions (shared)
  struct OperatorFront;  // the parser as the precedence routine (Precedence.h) reads it
  ExprPtr parseExpr();
  ExprPtr parsePostfix();
  ExprPtr parsePrimary();
  ExprPtr parseNameOrCall();
  std::vector<ExprPtr> parseArgs(CPunct close);  // after the opening bracket, through the closing one
  ExprPtr parseIndexChain(ExprPtr base);
  ExprPtr parseMember(ExprPtr object);
  ExprPtr parseNewArray();

  // ------------------------------------------------------------ statements (shared)
  StmtPtr parseStatement();
  void parseStatementInto(ast::StmtList& out);
  void parseDeclarationInto(ast::StmtList& out);
  std::unique_ptr<ast::BlockStmt> parseBlock();
  StmtPtr parseSimple();  // assignment, ++/--, call
  StmtPtr parsePrefixStep();
  void parseSimpleList(ast::StmtList& out);
  StmtPtr parseIf();
  StmtPtr parseWhile();
  StmtPtr parseDoWhile();
  StmtPtr parseFor();
  StmtPtr parseSwitch();
  StmtPtr parseJump();
  StmtPtr parseReturn();
  StmtPtr parseThrow();
  StmtPtr parseTry();
  ExprPtr parseParenCondition();

  // ------------------------------------------------------------ C++Script
  bool atCppType();
  ast::TypePtr parseCppScalarType();
  void parseCppVarDecl(ast::TypePtr type, ast::StmtList& out);
  void parseCppDeclarators(const ast::TypeRef& base, ast::StmtList& out);
  void parseCppDeclarator(const ast::TypeRef& base, std::string name, ast::Pos pos, ast::StmtList& out);
  ast::TypePtr parseCppArraySuffix(const ast::TypeRef& base);
  void parseCppConstDecl(ast::StmtList& out);
  std::unique_ptr<ast::Routine> parseCppFunction(ast::TypePtr resultType, std::string name, ast::Pos namePos);
  ast::Param parseCppParam();
  [[noreturn]] void failTypeExpected();
  void failOnTextAfterProgram();

  // ------------------------------------------------------------ JScript
  void parseJsVar(ast::StmtList& out);
  void parseJsConst(ast::StmtList& out);
  std::unique_ptr<ast::Routine> parseJsFunction();
  void declareJsVar(const std::string& name, ast::Pos pos);
  void insertJsHoisted(ast::StmtList& body);

  CDialect dialect_;
  std::vector<CToken> tokens_;
  std::size_t index_ = 0;
  int depth_ = 0;  // nesting of statements and expressions together

  // JScript hoisting: the names declared by var in the function (or main block) being parsed.
  struct JsScope {
    std::vector<std::string> names;  // parameters first: a var of a parameter's name is the parameter
    std::vector<ast::Pos> positions;
    std::size_t paramCount = 0;
  };
  JsScope* jsScope_ = nullptr;
};

}  // namespace volmerix::script
