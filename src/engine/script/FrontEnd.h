#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/Ast.h"
#include "script/Messages.h"
#include "script/Token.h"
#include "script/Variant.h"

// The entry points the four dialect front ends implement, and what they share:
// the source text, error reporting with positions, the nesting guard, keyword
// and type-name tables.
//
// Each Parse* function reads the whole text and returns the syntax tree, or
// throws ScriptError with the message and position of the first error
// (compile() stops at the first error). Positions: line and column 1-based,
// columns in code points, a tab counting one. The offending token's first
// character; for Ожидается 'X' just after the previous token (use ExpectedAfter);
// at the end of the text just after the last character. When the required
// token is missing because the text ends, the Pascal parser reports
// Неожиданный конец текста there instead of Ожидается 'X'.
//
// Owners: FrontEnd.cpp, Pascal* - script-core; CppScript*, JScript* - script-cfamily;
// BasicScript* - script-basic.
namespace volmerix::script {

struct SourceText {
  std::vector<std::string> lines;  // UTF-8, no line ends
};

std::unique_ptr<ast::Program> ParsePascal(const SourceText& source);
std::unique_ptr<ast::Program> ParseCpp(const SourceText& source);
std::unique_ptr<ast::Program> ParseJScript(const SourceText& source);
std::unique_ptr<ast::Program> ParseBasic(const SourceText& source);

// Lexes one line for highlighting. state carries an open block comment from
// the previous line (0: none; the meaning of other values is the lexer's own)
// and is updated for the next line. Never throws: bad text gives Error tokens.
std::vector<Token> TokenizePascalLine(std::string_view line, int& state);
std::vector<Token> TokenizeCppLine(std::string_view line, int& state);
std::vector<Token> TokenizeJScriptLine(std::string_view line, int& state);
std::vector<Token> TokenizeBasicLine(std::string_view line, int& state);

// Throws ScriptError(message) at pos.
[[noreturn]] void ThrowAt(std::string_view message, ast::Pos pos);
// Ожидается 'token', reported just after the previous token, which ends at
// prevEnd (the position of the character after it).
[[noreturn]] void ThrowExpected(std::string_view token, ast::Pos prevEnd);

// The one nesting limit of the four front ends. Every level a parser enters
// counts: a statement, a parenthesis, the brackets of arguments and indices,
// a unary operator, and each link of a chain the parser builds in a loop
// (a + b + c ..., s.f().g(), ElseIf after ElseIf), since each link makes the
// tree one level deeper for the passes after the parser. The main block and
// routine bodies themselves do not count. More than MaxNesting levels throw
// Слишком сложное выражение at the token that opens the level too many, so
// the same expression fails at the same place in every dialect:
//   NestingGuard guard(depth_, pos);      // one level for the scope of guard
//   NestingChain chain(depth_);           // then chain.link(pos) per link
// The operators of an expression are guarded by the routine that parses them
// (Precedence.h); the front ends guard statements, brackets and postfix chains.
// One exception to "the same place": a chain of operators of different levels
// (a * b + c * d ...) counts every operator in the C family, only those of one
// level in a row in Pascal and Basic (precedence::Links).
// The passes after the parser (checker, folder, typer) guard their own
// recursion with MaxTreeDepth, which a tree the parser accepted never reaches.
inline constexpr int MaxNesting = 256;
inline constexpr int MaxTreeDepth = 2 * MaxNesting + 16;
class NestingGuard {
public:
  NestingGuard(int& depth, ast::Pos pos, int limit = MaxNesting);
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

private:
  int& depth_;
};

class NestingChain {
public:
  explicit NestingChain(int& depth) : depth_(depth) {}
  ~NestingChain() { depth_ -= links_; }
  NestingChain(const NestingChain&) = delete;
  NestingChain& operator=(const NestingChain&) = delete;
  void link(ast::Pos pos);
  void unlinkAll() {
    depth_ -= links_;
    links_ = 0;
  }

private:
  int& depth_;
  int links_ = 0;
};

// ASCII case folding, as identifiers and host names are matched.
std::string FoldCase(std::string_view name);
bool SameName(std::string_view a, std::string_view b);
bool IsIdentStart(char c);
bool IsIdentChar(char c);

// Keywords of a dialect (case-insensitive); JScript includes the reserved words.
bool IsKeyword(ast::Dialect dialect, std::string_view word);
bool IsKeywordOfAnyDialect(std::string_view word);

// The dialect's built-in scalar type names ("integer", "int", "Integer", ...).
std::optional<ElemType> BuiltinType(ast::Dialect dialect, std::string_view name);
// Those names as the catalogue lists them.
const std::vector<std::string>& TypeNames(ast::Dialect dialect);

// "PascalScript", "C++Script", "JScript", "BasicScript" and back (case-insensitive).
std::string_view DialectName(ast::Dialect dialect);
std::optional<ast::Dialect> DialectFromName(std::string_view name);

}  // namespace volmerix::script
