#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/FrontEnd.h"

// The PascalScript lexer. It reads on demand, so the text after `end.` is never
// looked at, and it is the same code that highlights a single line.
namespace volmerix::script::pascal {

enum class Tok : std::uint8_t { End, Ident, Keyword, Number, String, Symbol };

struct Token {
  Tok type = Tok::End;
  std::string text;   // identifier as written; keyword folded to lower case; symbol text
  Variant value;      // Number, String
  ast::Pos pos, end;  // first character; just after the last one
  bool is(std::string_view keywordOrSymbol) const {
    return (type == Tok::Keyword || type == Tok::Symbol) && text == keywordOrSymbol;
  }
};

class Lexer {
public:
  // Lexes the lines of a source; errors throw ScriptError with position.
  explicit Lexer(const std::vector<std::string>& lines, int firstLine = 1);
  Token next();
  ast::Pos endOfText() const { return endOfText_; }

  // Highlighting of one line: tolerant, never throws.
  static std::vector<volmerix::script::Token> TokenizeLine(std::string_view line, int& state);

private:
  bool atLineEnd() const;
  char peekChar(std::size_t ahead = 0) const;
  void advance(std::size_t bytes = 1);
  ast::Pos here() const { return {line_ + firstLine_, column_}; }
  void skipBlanksAndComments();
  void skipBlockComment(std::string_view close, ast::Pos opened);
  Token lexNumber();
  Token lexString();
  Token lexSymbol();

  const std::vector<std::string>& lines_;
  int firstLine_;
  int line_ = 0;           // 0-based index into lines_
  std::size_t offset_ = 0; // byte offset in the line
  int column_ = 1;         // code point column of offset_
  ast::Pos endOfText_;
};

}  // namespace volmerix::script::pascal
