/*
 * Turns PascalScript source lines into tokens in two ways that share the same character tests and
 * symbol tables. On-demand lexing moves a cursor of line index, byte offset and code point column:
 * it skips blanks and comments, chooses a word, number, string or symbol by the first character,
 * and throws with a position on bad input. Line highlighting uses no cursor; it marks up one line
 * on its own and passes an open block comment to the next line through a state number, so lines
 * must be fed to it in order.
 */
#include "script/PascalLexer.h"

#include <cstdint>
#include <limits>

#include "script/Utf8.h"

namespace volmerix::script::pascal {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a character that passed IsHex. Setting bit 0x20 folds upper case to lower: 'F' (0x46)
// becomes 'f' (0x66), and 'f' - 'a' + 10 gives 15.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Both scanners try these before the single characters; otherwise := would come out as : followed
// by =.
constexpr std::string_view TwoCharSymbols[] = {":=", "..", "<=", ">=", "<>"};
constexpr std::string_view OneCharSymbols = "+-*/=<>()[],;:.";

}  // namespace

// Keeps a reference to the lines, so the vector must outlive the lexer and stay unchanged while
// tokens are read.
Lexer::Lexer(const std::vector<std::string>& lines, int firstLine) : lines_(lines), firstLine_(firstLine) {
  if (lines_.empty()) {
    endOfText_ = {firstLine_, 1};
  } else {
    const auto& last = lines_.back();
    endOfText_ = {static_cast<int>(lines_.size()) - 1 + firstLine_, static_cast<int>(CodePointCount(last)) + 1};
  }
}

bool Lexer::atLineEnd() const { return offset_ >= lines_[line_].size(); }

// Yields '\0' beyond the end of the line, so a lookahead doesn't run on into the next line.
char Lexer::peekChar(std::size_t ahead) const {
  const std::string& s = lines_[line_];
  return offset_ + ahead < s.size() ? s[offset_ + ahead] : '\0';
}

// The argument counts bytes, but each step consumes a whole code point, so advance() on a two-byte
// character moves offset_ by 2 and column_ by 1. It stops at the end of the line.
void Lexer::advance(std::size_t bytes) {
  const std::string& s = lines_[line_];
  const std::size_t stop = offset_ + bytes;
  while (offset_ < stop && offset_ < s.size()) {
    DecodeNext(s, offset_);
    ++column_;
  }
}

// The caller has already consumed the opening mark, so the star in (*) can't also serve as part of
// the close. Comments don't nest: the first closing mark ends them. If the text runs out, the
// error points at the opening, not at the end.
void Lexer::skipBlockComment(std::string_view close, ast::Pos opened) {
  for (;;) {
    if (line_ >= static_cast<int>(lines_.size())) ThrowAt(msg::UnterminatedComment, opened);
    const std::string& s = lines_[line_];
    const std::size_t found = s.find(close, offset_);
    if (found != std::string::npos) {
      // Goes through advance instead of setting offset_, so that column_ counts the code points
      // inside the comment.
      advance(found + close.size() - offset_);
      return;
    }
    ++line_;
    offset_ = 0;
    column_ = 1;
  }
}

void Lexer::skipBlanksAndComments() {
  while (line_ < static_cast<int>(lines_.size())) {
    if (atLineEnd()) {
      ++line_;
      offset_ = 0;
      column_ = 1;
      continue;
    }
    const char c = peekChar();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      advance();
    } else if (c == '/' && peekChar(1) == '/') {
      // column_ is left behind here; the next pass finds the line end and resets it along with the
      // line.
      offset_ = lines_[line_].size();
    } else if (c == '{') {
      const ast::Pos opened = here();
      advance();
      skipBlockComment("}", opened);
    } else if (c == '(' && peekChar(1) == '*') {
      const ast::Pos opened = here();
      advance(2);
      skipBlockComment("*)", opened);
    } else {
      return;
    }
  }
}

// At the end of the text this returns an empty End token, and does so again on further calls, so a
// caller may look ahead past the end.
Token Lexer::next() {
  skipBlanksAndComments();
  Token t;
  if (line_ >= static_cast<int>(lines_.size())) {
    t.type = Tok::End;
    t.pos = t.end = endOfText_;
    return t;
  }
  const char c = peekChar();
  if (IsIdentStart(c)) {
    t.pos = here();
    const std::string& s = lines_[line_];
    std::size_t stop = offset_;
    while (stop < s.size() && IsIdentChar(s[stop])) ++stop;
    t.text = s.substr(offset_, stop - offset_);
    advance(stop - offset_);
    t.end = here();
    t.type = IsKeyword(ast::Dialect::Pascal, t.text) ? Tok::Keyword : Tok::Ident;
    // Folding lets Token::is compare with lower-case literals, so BEGIN matches "begin".
    // Identifiers keep their spelling for the tree and for messages.
    if (t.type == Tok::Keyword) t.text = FoldCase(t.text);
    return t;
  }
  if (IsDigit(c) || c == '$') return lexNumber();
  if (c == '\'' || c == '#') return lexString();
  return lexSymbol();
}

Token Lexer::lexNumber() {
  Token t;
  t.type = Tok::Number;
  t.pos = here();
  const std::string& s = lines_[line_];
  const std::size_t start = offset_;
  std::size_t i = offset_;
  auto fail = [&](std::size_t stop) {
    ThrowAt(msg::BadNumber(std::string_view(s).substr(start, stop - start)), t.pos);
  };
  if (s[i] == '$') {
    ++i;
    std::uint64_t value = 0;
    const std::size_t digits = i;
    while (i < s.size() && IsHex(s[i])) value = value * 16 + static_cast<unsigned>(HexValue(s[i++]));
    // At least one and at most 16 digits, which fill 64 bits. The bit pattern is then read as
    // signed, so $FFFFFFFFFFFFFFFF becomes -1.
    if (i == digits || i - digits > 16) fail(i);
    t.value = Variant(static_cast<std::int64_t>(value));
  } else {
    while (i < s.size() && IsDigit(s[i])) ++i;
    // The point belongs to the number only when a digit follows. That keeps 1..5 as 1, .. and 5.
    if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) {
      ++i;
      while (i < s.size() && IsDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      ++i;
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
      const std::size_t digits = i;
      while (i < s.size() && IsDigit(s[i])) ++i;
      // An exponent mark needs digits: 1e and 1e+ are errors, not a number followed by a name.
      if (i == digits) fail(i);
    }
    const auto parsed = TryParseNumber(std::string_view(s).substr(start, i - start));
    if (!parsed) fail(i);
    t.value = *parsed;
  }
  t.text = s.substr(start, i - start);
  advance(i - start);
  t.end = here();
  return t;
}

// Joins quoted pieces and character codes that touch each other into one token: 'A'#66'C' gives
// ABC. A blank between pieces ends the string.
Token Lexer::lexString() {
  Token t;
  t.type = Tok::String;
  t.pos = here();
  const std::string& s = lines_[line_];
  std::string value;
  for (;;) {
    const char c = peekChar();
    if (c == '\'') {
      const ast::Pos opened = here();
      advance();
      for (;;) {
        // A quoted piece must close on its own line; the error points at its opening quote, which
        // may lie after the start of the token.
        if (atLineEnd()) ThrowAt(msg::UnterminatedString, opened);
        const char d = peekChar();
        if (d == '\'') {
          // A doubled quote stands for one quote, so 'It''s' gives It's.
          if (peekChar(1) == '\'') {
            value += '\'';
            advance(2);
            continue;
          }
          advance();
          break;
        }
        // advance() takes a whole code point, so all of its bytes are copied together.
        const std::size_t from = offset_;
        advance();
        value.append(s, from, offset_ - from);
      }
    } else if (c == '#') {
      const ast::Pos at = here();
      const std::size_t start = offset_;
      // The code is decimal, or hexadecimal after $, so #65 and #$41 both give A. Digit loops stop
      // as soon as the value exceeds 0x10FFFF, which keeps a long run of digits from overflowing
      // code.
      std::size_t i = offset_ + 1;
      std::uint64_t code = 0;
      bool ok = false;
      if (i < s.size() && s[i] == '$') {
        ++i;
        const std::size_t digits = i;
        while (i < s.size() && IsHex(s[i]) && code <= 0x10FFFF) code = code * 16 + static_cast<unsigned>(HexValue(s[i++]));
        ok = i > digits;
      } else {
        const std::size_t digits = i;
        while (i < s.size() && IsDigit(s[i]) && code <= 0x10FFFF) code = code * 10 + static_cast<unsigned>(s[i++] - '0');
        ok = i > digits;
      }
      if (!ok || code > 0x10FFFF) ThrowAt(msg::BadNumber(std::string_view(s).substr(start, i - start)), at);
      AppendUtf8(value, static_cast<char32_t>(code));
      advance(i - offset_);
    } else {
      break;
    }
  }
  t.value = Variant(std::move(value));
  t.end = here();
  return t;
}

Token Lexer::lexSymbol() {
  Token t;
  t.type = Tok::Symbol;
  t.pos = here();
  const std::string& s = lines_[line_];
  for (std::string_view two : TwoCharSymbols) {
    // On the last character of a line compare sees just one byte and can't match a pair.
    if (s.compare(offset_, 2, two) == 0) {
      t.text = two;
      advance(2);
      t.end = here();
      return t;
    }
  }
  const char c = s[offset_];
  if (OneCharSymbols.find(c) == std::string_view::npos) {
    std::size_t stop = offset_;
    // Decodes the whole character so the message shows it complete instead of its first byte.
    DecodeNext(s, stop);
    ThrowAt(msg::BadCharacter(std::string_view(s).substr(offset_, stop - offset_)), t.pos);
  }
  t.text = std::string(1, c);
  advance();
  t.end = here();
  return t;
}

std::vector<volmerix::script::Token> Lexer::TokenizeLine(std::string_view line, int& state) {
  using Out = volmerix::script::Token;
  std::vector<Out> out;
  const std::string s(line);
  std::size_t i = 0;
  // Columns are 1-based code points, recounted from the start of the line; emit derives the token
  // length from two of them.
  auto columnAt = [&](std::size_t byte) { return static_cast<int>(CodePointCount(std::string_view(s).substr(0, byte))) + 1; };
  auto emit = [&](Out::Type type, std::size_t from, std::size_t to) {
    const int c0 = columnAt(from);
    out.push_back(Out{type, c0, columnAt(to) - c0});
  };
  // An open block comment from the previous line: 1 = { }, 2 = (* *).
  if (state != 0) {
    const std::string_view close = state == 1 ? "}" : "*)";
    const std::size_t found = s.find(close);
    // Without a close the whole line is comment and state stays as it was, so the next line
    // continues the same comment.
    if (found == std::string::npos) {
      if (!s.empty()) emit(Out::Comment, 0, s.size());
      return out;
    }
    i = found + close.size();
    emit(Out::Comment, 0, i);
    state = 0;
  }
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == '\t') { ++i; continue; }
    const std::size_t from = i;
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      emit(Out::Comment, from, s.size());
      break;
    }
    if (c == '{' || (c == '(' && i + 1 < s.size() && s[i + 1] == '*')) {
      const std::string_view close = c == '{' ? "}" : "*)";
      // The search starts behind the opening mark, so (*) stays open here as it does in
      // skipBlockComment.
      const std::size_t found = s.find(close, i + (c == '{' ? 1 : 2));
      if (found == std::string::npos) {
        emit(Out::Comment, from, s.size());
        state = c == '{' ? 1 : 2;
        break;
      }
      i = found + close.size();
      emit(Out::Comment, from, i);
      continue;
    }
    if (IsIdentStart(c)) {
      while (i < s.size() && IsIdentChar(s[i])) ++i;
      emit(IsKeyword(ast::Dialect::Pascal, std::string_view(s).substr(from, i - from)) ? Out::Keyword : Out::Ident, from, i);
      continue;
    }
    if (IsDigit(c) || c == '$') {
      ++i;
      // A looser scan than lexNumber, meant for colouring: 12ab is one Number here. s[i - 1] is
      // valid because the first character was already passed.
      while (i < s.size() && (IsHex(s[i]) || s[i] == '.' || s[i] == 'e' || s[i] == 'E' ||
                              ((s[i] == '+' || s[i] == '-') && (s[i - 1] == 'e' || s[i - 1] == 'E')))) {
        // Stops before a range, so 1..5 shows two numbers and an operator.
        if (s[i] == '.' && i + 1 < s.size() && s[i + 1] == '.') break;
        ++i;
      }
      emit(Out::Number, from, i);
      continue;
    }
    if (c == '\'' || c == '#') {
      bool closed = true;
      while (i < s.size() && (s[i] == '\'' || s[i] == '#')) {
        if (s[i] == '#') {
          ++i;
          while (i < s.size() && (IsHex(s[i]) || s[i] == '$')) ++i;
          continue;
        }
        ++i;
        closed = false;
        while (i < s.size()) {
          if (s[i] == '\'') {
            if (i + 1 < s.size() && s[i + 1] == '\'') { i += 2; continue; }
            ++i;
            closed = true;
            break;
          }
          ++i;
        }
        // A quoted piece left open has consumed the rest of the line, and the run is shown as one
        // Error token.
        if (!closed) break;
      }
      emit(closed ? Out::String : Out::Error, from, i);
      continue;
    }
    bool two = false;
    for (std::string_view t : TwoCharSymbols)
      if (s.compare(i, 2, t) == 0) two = true;
    if (two) {
      i += 2;
      emit(Out::Operator, from, i);
      continue;
    }
    if (OneCharSymbols.find(c) != std::string_view::npos) {
      ++i;
      emit(Out::Operator, from, i);
      continue;
    }
    // An unknown character becomes an Error token of one code point, and scanning goes on behind
    // it.
    DecodeNext(s, i);
    emit(Out::Error, from, i);
  }
  return out;
}

}  // namespace volmerix::script::pascal
