#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/Token.h"

// The lexer of the two C-family dialects, C++Script and JScript. They share every lexical rule
// (comments, numbers, strings with escapes, operators) and differ only in their keyword sets, so one
// scanner serves both; the dialect picks the keyword table.
//
// The scanner works on one line at a time. The compiler lexes the whole text into a token vector that
// ends with an End token, or with an Error token at the first lexical fault (the parser raises that
// error only when it reaches the token, so an earlier syntax error still wins). The editor's
// highlighter runs the same scanner line by line (scanLine), carrying an open block comment in a state
// integer, so highlighting and compiling always agree.
namespace volmerix::script {

enum class CDialect : std::uint8_t { CppScript, JScript };

// Keywords of both dialects, plus Reserved for the JavaScript words JScript rejects.
enum class CWord : std::uint8_t {
  None,
  Bool,
  Break,
  Case,
  Catch,
  Char,
  Const,
  Continue,
  Default,
  Do,
  Double,
  Else,
  False,
  Finally,
  Float,
  For,
  Function,
  If,
  Int,
  Long,
  New,
  Null,
  Return,
  String,
  Switch,
  Throw,
  True,
  Try,
  Var,
  Variant,
  Void,
  While,
  Reserved
};

// Operators and punctuation, longest match first when scanning.
enum class CPunct : std::uint8_t {
  None,
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Assign,
  PlusAssign,
  MinusAssign,
  StarAssign,
  SlashAssign,
  PercentAssign,
  PlusPlus,
  MinusMinus,
  Equal,
  NotEqual,
  StrictEqual,
  StrictNotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  ShiftLeft,
  ShiftRight,
  Amp,
  Pipe,
  Caret,
  Tilde,
  Not,
  AndAnd,
  OrOr,
  Question,
  Colon,
  Semicolon,
  Comma,
  LParen,
  RParen,
  LBracket,
  RBracket,
  LBrace,
  RBrace,
  Dot,
  Ellipsis
};

// A position in the script text: 1-based line and column, the column counting code points.
struct SourcePos {
  int line = 1;
  int column = 1;
};

struct CToken {
  enum class Kind : std::uint8_t { Ident, Keyword, Integer, Real, String, Punct, End, Error };
  Kind kind = Kind::End;
  CWord word = CWord::None;
  CPunct punct = CPunct::None;
  std::int64_t intValue = 0;
  double realValue = 0.0;
  // Ident and Keyword: the word as written; String: the decoded value; Error: the message.
  std::string text;
  SourcePos pos;  // first character
  SourcePos end;  // just after the last character
};

// The spelling of a punctuation token, as an error message quotes it ("Ожидается ';'").
std::string_view punctSpelling(CPunct punct);

// The keyword a word is in the dialect (None for an identifier), ASCII case-insensitive.
CWord lookupWord(CDialect dialect, std::string_view word);

// Lexes a whole text. The result always ends with an End token (at the position just after the last
// character of the text) or an Error token (at the start of the faulty token or of an open comment).
std::vector<CToken> lexCFamily(CDialect dialect, const std::vector<std::string>& lines);

// One lexical item of a line for highlighting. start and length are byte offsets into the line.
struct CLineItem {
  enum class Kind : std::uint8_t { Keyword, Ident, Number, String, Comment, Operator, Error };
  Kind kind;
  int start;
  int length;
};

// Scans one line. state is 0 outside comments and 1 inside an open block comment; it is read at the
// start and updated for the next line.
std::vector<CLineItem> scanLine(CDialect dialect, std::string_view line, int& state);

// scanLine for the editor: columns and lengths in code points, the column 1-based.
std::vector<Token> tokenizeCFamilyLine(CDialect dialect, std::string_view line, int& state);

}  // namespace volmerix::script
