#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The BasicScript lexer. Basic is line-oriented: a statement ends at the line
// end, ":" separates statements on one line, and " _" at the end of a line
// joins the next line to the statement. Comments run from "'" to the line end,
// or start with the word "Rem" where a statement begins.
//
// One line scanner serves both the compiler and the editor's highlighter, so
// the editor colours exactly what the compiler reads. Lexical errors do not
// stop the scan: they become Error tokens, and the parser reports the first
// one it reaches, so that errors come out in text order.
namespace volmerix::script::basic {

// The dialect's keywords, in the spelling used in messages.
enum class Keyword : std::uint8_t {
  None, And, AndAlso, As, ByRef, ByVal, Call, Case, Catch, Const, Continue, Dim, Do, Else, ElseIf,
  End, Exit, Finally, For, Function, If, Is, Loop, Mod, Next, Not, Optional, Or, OrElse, Preserve,
  ReDim, Rem, Return, Select, Step, Sub, Then, Throw, To, Try, Until, Wend, While, Xor
};

// Operators and punctuation.
enum class Op : std::uint8_t {
  None, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Plus, Minus, Star, Slash,
  Backslash, Caret, Ampersand, LeftParen, RightParen, LeftBracket, RightBracket, Comma, Colon, Dot
};

enum class TokenKind : std::uint8_t {
  Ident, Keyword, Integer, Real, String, Operator,
  Comment,       // "'..." or "Rem ..." to the line end
  Continuation,  // the final " _" of a line
  Error,         // a lexical error; `text` holds the message
  EndOfLine,     // only in the compiler's stream: the end of a logical line
  EndOfText      // only in the compiler's stream: after the last line
};

struct LexToken {
  TokenKind kind = TokenKind::EndOfText;
  Keyword keyword = Keyword::None;
  Op op = Op::None;
  int line = 1;         // 1-based
  int column = 1;       // 1-based, in code points (a tab counts as one)
  int length = 0;       // in code points
  std::string text;     // identifier as written, string contents, or the error message
  std::int64_t integer = 0;
  double real = 0.0;
};

// The keyword a word spells (any case), or Keyword::None.
Keyword FindKeyword(std::string_view word);

// The keyword as the dialect spells it ("ElseIf").
std::string_view KeywordName(Keyword keyword);

// The operator as written ("<>").
std::string_view OpName(Op op);

// Scans one line. `continued` tells that the previous line ended with " _",
// so the line does not start a statement (a "Rem" there is no comment). The
// tokens carry line 1; comments, continuations and errors are included.
std::vector<LexToken> ScanLine(std::string_view line, bool continued);

// The compiler's token stream: comments and continuations removed, an
// EndOfLine after every logical line that holds tokens, and one EndOfText
// placed just after the last character of the text. Error tokens stay in
// place for the parser to report.
std::vector<LexToken> TokenizeProgram(const std::vector<std::string>& lines);

}  // namespace volmerix::script::basic
