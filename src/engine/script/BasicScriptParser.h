#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/Ast.h"
#include "script/BasicScriptLexer.h"
#include "script/FrontEnd.h"

// The recursive-descent parser of BasicScript (entry point: ParseBasic in
// FrontEnd.h). Basic constructs become the shared nodes of Ast.h:
//   Dim a, b As T, c     -> one VarDecl per name; the As types the names back to the previous As
//   Select Case          -> SwitchStmt without fall-through, labels tried in order (To ranges, Is relations)
//   Do While/Until..Loop -> WhileStmt; Do..Loop While/Until -> RepeatStmt; Do..Loop -> endless WhileStmt
//   Exit/Continue X      -> JumpStmt addressing the innermost loop of kind X
//   Exit Sub/Function    -> ReturnStmt that requires its routine kind
//   Name(...)            -> CallExpr{mayIndex}: the checker decides between index and call
//   AddToLog "text"      -> CallStmt of a CallExpr with the argument list
//   Array(a, b)          -> ArrayLiteralExpr
// Statements end at the line end or at ":"; a statement left with text after
// it is "Ожидается конец строки" just after its last token. The first error
// throws ScriptError with its position; nothing is recovered.
namespace volmerix::script::basic {

class Parser {
public:
  explicit Parser(const SourceText& source);
  std::unique_ptr<ast::Program> ParseProgram();

private:
  using ExprPtr = ast::ExprPtr;
  using StmtList = ast::StmtList;

  // ------------------------------------------------------------ tokens
  const LexToken& Cur();                          // throws the lexical error when the token is one
  const LexToken& Raw(std::size_t ahead) const;   // no error check
  const LexToken& Advance();
  bool IsKw(Keyword keyword);
  bool IsOp(Op op);
  bool AcceptKw(Keyword keyword);
  bool AcceptOp(Op op);
  bool IsLineEnd();                               // end of line or of text
  bool IsStatementEnd();                          // line end, ":" or the Else of a one-line If
  void ExpectKw(Keyword keyword);
  void ExpectOp(Op op);
  void ExpectEnd(Keyword keyword);                // "End If", "End Sub", ...
  std::string ExpectIdent(ast::Pos* pos = nullptr);
  ast::Pos PosOf(const LexToken& token) const;
  ast::Pos PrevEnd() const;
  [[noreturn]] void FailHere(std::string_view message);     // at the end of the text: Неожиданный конец текста
  [[noreturn]] void FailExpected(std::string_view spelling); // just after the previous token

  // ------------------------------------------------------------ program and blocks
  void SkipSeparators();
  void RequireSeparator();
  bool AtBlockEnd();
  std::string BlockEndSpelling();
  void ParseBody(StmtList& out);
  std::unique_ptr<ast::BlockStmt> ParseBlockBody();
  std::unique_ptr<ast::Routine> ParseRoutine();
  void ParseParam(std::vector<ast::Param>& params);
  ast::TypePtr ParseType();

  // ------------------------------------------------------------ statements
  void ParseStatement(StmtList& out);
  void ParseDim(StmtList& out);
  void ParseConst(StmtList& out);
  void ParseReDim(StmtList& out);
  ast::ArrayDim ParseBound(bool zeroLow);
  void ParseOption();
  ast::StmtPtr ParseIf();
  void ParseInlineStatements(StmtList& out);
  ast::StmtPtr ParseSelect();
  ast::CaseLabel ParseCaseLabel();
  ast::StmtPtr ParseFor();
  ast::StmtPtr ParseDo();
  ast::StmtPtr ParseWhile();
  ast::StmtPtr ParseExit();
  ast::StmtPtr ParseContinue();
  ast::StmtPtr ParseReturn();
  ast::StmtPtr ParseThrow();
  ast::StmtPtr ParseTry();
  ast::StmtPtr ParseNameStatement(bool explicitCall);
  ast::StmtPtr MakeCallStatement(ast::Pos pos, std::string name, std::vector<ExprPtr> args);
  bool ParenthesesEndDesignator();

  // ------------------------------------------------------------ expressions
  struct OperatorFront;  // the parser as the precedence routine (Precedence.h) reads it
  ExprPtr ParseExpr();
  ExprPtr ParsePrimary();
  ExprPtr ParseDesignator(ast::Pos pos, std::string name);
  std::vector<ExprPtr> ParseArgs(Op close, bool allowEmpty);
  std::vector<ExprPtr> ParseExprList();

  std::vector<LexToken> tokens_;
  std::size_t index_ = 0;
  ast::Pos prevEnd_{1, 1};
  int depth_ = 0;
};

}  // namespace volmerix::script::basic
