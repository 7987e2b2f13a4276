/*
 * Turns BasicScript source lines into tokens with a scanner that sees a single line at a time and
 * knows its neighbours only through one flag: whether the previous line was continued. ScanLine
 * builds a fresh scanner per call, and two consumers sit on top of it. TokenizeProgram filters and
 * joins the per-line results into one stream with real line numbers and end markers, while
 * TokenizeBasicLine maps them to the general Token type and hands the flag on through its state
 * argument. Both need lines in text order, because each line's reading depends on how the one
 * before it ended.
 */
#include "script/BasicScriptLexer.h"

#include "script/FrontEnd.h"
#include "script/Messages.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace volmerix::script::basic {
namespace {

// Serves both directions, word to keyword and keyword to spelling. Keyword::None has no row, so
// KeywordName returns an empty view for it.
constexpr std::pair<Keyword, std::string_view> KeywordNames[] = {
    {Keyword::And, "And"},           {Keyword::AndAlso, "AndAlso"},   {Keyword::As, "As"},
    {Keyword::ByRef, "ByRef"},       {Keyword::ByVal, "ByVal"},       {Keyword::Call, "Call"},
    {Keyword::Case, "Case"},         {Keyword::Catch, "Catch"},       {Keyword::Const, "Const"},
    {Keyword::Continue, "Continue"}, {Keyword::Dim, "Dim"},           {Keyword::Do, "Do"},
    {Keyword::Else, "Else"},         {Keyword::ElseIf, "ElseIf"},     {Keyword::End, "End"},
    {Keyword::Exit, "Exit"},         {Keyword::Finally, "Finally"},   {Keyword::For, "For"},
    {Keyword::Function, "Function"}, {Keyword::If, "If"},             {Keyword::Is, "Is"},
    {Keyword::Loop, "Loop"},         {Keyword::Mod, "Mod"},           {Keyword::Next, "Next"},
    {Keyword::Not, "Not"},           {Keyword::Optional, "Optional"}, {Keyword::Or, "Or"},
    {Keyword::OrElse, "OrElse"},     {Keyword::Preserve, "Preserve"}, {Keyword::ReDim, "ReDim"},
    {Keyword::Rem, "Rem"},           {Keyword::Return, "Return"},     {Keyword::Select, "Select"},
    {Keyword::Step, "Step"},         {Keyword::Sub, "Sub"},           {Keyword::Then, "Then"},
    {Keyword::Throw, "Throw"},       {Keyword::To, "To"},             {Keyword::Try, "Try"},
    {Keyword::Until, "Until"},       {Keyword::Wend, "Wend"},         {Keyword::While, "While"},
    {Keyword::Xor, "Xor"},
};

// Longer spellings first, so that "<>" wins over "<".
constexpr std::array<std::pair<Op, std::string_view>, 20> OpSpellings{{
    {Op::NotEqual, "<>"},    {Op::LessEqual, "<="},    {Op::GreaterEqual, ">="},
    {Op::Equal, "="},        {Op::Less, "<"},          {Op::Greater, ">"},
    {Op::Plus, "+"},         {Op::Minus, "-"},         {Op::Star, "*"},
    {Op::Slash, "/"},        {Op::Backslash, "\\"},    {Op::Caret, "^"},
    {Op::Ampersand, "&"},    {Op::LeftParen, "("},     {Op::RightParen, ")"},
    {Op::LeftBracket, "["},  {Op::RightBracket, "]"},  {Op::Comma, ","},
    {Op::Colon, ":"},        {Op::Dot, "."},
}};

constexpr int MaxHexDigits = 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// "\r" counts as blank, so a line that still carries the CR of a CRLF ending can end in a
// continuation "_".
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
// UTF-8 bytes of the form 10xxxxxx never start a character, so skipping them counts code points:
// "é" is C3 A9, where C3 counts and A9 does not.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Returns -1 for anything else, including the '\0' that Peek gives past the end, which is how the
// digit loop in ScanHex stops.
int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}


// Walks one line byte by byte while keeping the column in code points.
class LineScanner {
public:
  LineScanner(std::string_view line, bool continued) : line_(line), statementStart_(!continued) {}

  // Each ScanToken call has to consume at least one byte, or this loop would not end. The tokens
  // are moved out, so a scanner is good for one run.
  std::vector<LexToken> Run() {
    while (true) {
      SkipBlanks();
      if (AtEnd()) break;
      ScanToken();
    }
    return std::move(tokens_);
  }

private:
  bool AtEnd() const { return pos_ >= line_.size(); }
  // Reading past the end yields '\0', which is no digit, quote or operator, so the scan methods
  // can look ahead without bounds checks.
  char Peek(size_t ahead = 0) const { return pos_ + ahead < line_.size() ? line_[pos_ + ahead] : '\0'; }

  int CodePointsBetween(size_t from, size_t to) const {
    int count = 0;
    for (size_t i = from; i < to; ++i)
      if (!IsContinuationByte(line_[i])) ++count;
    return count;
  }

  // Tokens are emitted left to right, so the column moves on from the last one
  // (a long line stays linear).
  int ColumnAt(size_t bytePos) {
    // Counts only the bytes since the previous mark, so bytePos must not lie before markByte_. In
    // the line "é" x, with the quotes, x is at byte 5 but four code points precede it, giving
    // column 1 + 4 = 5.
    markColumn_ += CodePointsBetween(markByte_, bytePos);
    markByte_ = bytePos;
    return markColumn_;
  }

  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++pos_;
  }

  // The returned reference points into tokens_ and holds only until the next Emit, so callers fill
  // in the value at once.
  LexToken& Emit(TokenKind kind, size_t begin, size_t end) {
    LexToken token;
    token.kind = kind;
    token.column = ColumnAt(begin);
    token.length = CodePointsBetween(begin, end);
    tokens_.push_back(std::move(token));
    // Callers whose token opens a new statement must set the flag again after Emit, as ScanWord
    // and ScanOperator do.
    if (kind != TokenKind::Comment) statementStart_ = false;
    return tokens_.back();
  }

  void EmitError(size_t begin, size_t end, std::string message) {
    Emit(TokenKind::Error, begin, end).text = std::move(message);
  }

  void ScanToken() {
    const char c = Peek();
    if (c == '\'') return ScanComment(pos_);
    if (c == '"') return ScanString();
    // Numbers and "&H" literals are tried before operators because "." and "&" are operators too.
    // "&H" without a hex digit after it falls through and reads as an ampersand followed by a
    // word.
    if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) return ScanNumber();
    if (c == '&' && (Peek(1) == 'H' || Peek(1) == 'h') && HexDigitValue(Peek(2)) >= 0) return ScanHex();
    if (IsIdentStart(c)) return ScanWord();
    if (ScanOperator()) return;
    ScanInvalidCharacter();
  }

  // Takes the start as a parameter because for "Rem" the word has already been consumed. Moving
  // pos_ to the line end also ends Run.
  void ScanComment(size_t begin) {
    pos_ = line_.size();
    Emit(TokenKind::Comment, begin, pos_);
  }

  // "..." with "" standing for one quote; the string must close on its line.
  void ScanString() {
    const size_t begin = pos_++;
    std::string value;
    while (!AtEnd()) {
      const char c = line_[pos_++];
      if (c != '"') {
        value += c;
        continue;
      }
      // A quote closes the string only if no second quote follows. For "a""b" the second quote
      // sees the third, adds one quote to the value and skips it, so the text becomes a"b. The
      // token's length still covers the source text with its quotes.
      if (Peek() != '"') {
        Emit(TokenKind::String, begin, pos_).text = std::move(value);
        return;
      }
      value += '"';
      ++pos_;
    }
    // The loop ran off the line, so the error spans from the opening quote to the line end and the
    // partial value is dropped.
    EmitError(begin, pos_, std::string(msg::UnterminatedString));
  }

  // digits ["." digits] [("E"|"e") ["+"|"-"] digits], or "." digits [...]
  void ScanNumber() {
    const size_t begin = pos_;
    bool isReal = false;
    while (IsDigit(Peek())) ++pos_;
    if (Peek() == '.') {
      isReal = true;
      ++pos_;
      while (IsDigit(Peek())) ++pos_;
    }
    // An exponent alone makes a Real: "1e3" is 1000.0, not an Integer. "1e+" with no digit after
    // it is an error.
    if (Peek() == 'e' || Peek() == 'E') {
      isReal = true;
      ++pos_;
      if (Peek() == '+' || Peek() == '-') ++pos_;
      if (!IsDigit(Peek())) return EmitBadNumber(begin);
      while (IsDigit(Peek())) ++pos_;
    }
    if (IsIdentChar(Peek())) return EmitBadNumber(begin);
    const std::string_view text = line_.substr(begin, pos_ - begin);
    // EmitDecimalInteger emits nothing when it returns false, so the literal still yields one
    // token. 9223372036854775808, one above the 64-bit maximum, becomes a Real this way.
    if (!isReal && EmitDecimalInteger(begin, text)) return;
    EmitReal(begin, text);
  }

  bool EmitDecimalInteger(size_t begin, std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;  // too big: a Real
    Emit(TokenKind::Integer, begin, pos_).integer = value;
    return true;
  }

  void EmitReal(size_t begin, std::string_view text) {
    // strtod needs a terminated text; the literal is plain ASCII, so the C
    // locale's "." is the only separator that can appear.
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    // A literal beyond the range of double, such as 1e999, comes back as infinity and is reported
    // as malformed.
    if (!std::isfinite(value)) return EmitBadNumber(begin);
    Emit(TokenKind::Real, begin, pos_).real = value;
  }

  // The malformed text runs on over letters and digits glued to it ("12ab", "&H1G").
  void EmitBadNumber(size_t begin) {
    while (IsIdentChar(Peek())) ++pos_;
    EmitError(begin, pos_, msg::BadNumber(line_.substr(begin, pos_ - begin)));
  }

  // &HFF: at most 16 hex digits, read as the 64-bit pattern (&HFFFFFFFFFFFFFFFF is -1).
  void ScanHex() {
    const size_t begin = pos_;
    pos_ += 2;
    std::uint64_t value = 0;
    int digits = 0;
    // For &HFF the value goes 15, then 15 * 16 + 15 = 255. Overlong input merely wraps the
    // unsigned value, and the digit count, leading zeros included, rejects it afterwards.
    for (int d; (d = HexDigitValue(Peek())) >= 0; ++pos_, ++digits) value = value * 16 + static_cast<unsigned>(d);
    if (digits > MaxHexDigits || IsIdentChar(Peek())) return EmitBadNumber(begin);
    Emit(TokenKind::Integer, begin, pos_).integer = static_cast<std::int64_t>(value);
  }

  void ScanWord() {
    const size_t begin = pos_;
    while (IsIdentChar(Peek())) ++pos_;
    const std::string_view word = line_.substr(begin, pos_ - begin);
    // The whole word must be "_", so a name that ends in an underscore stays an identifier.
    if (word == "_" && IsContinuation(begin)) {
      Emit(TokenKind::Continuation, begin, pos_);
      return;
    }
    const Keyword keyword = FindKeyword(word);
    // Must come before any Emit, which would clear statementStart_. Elsewhere in a statement "Rem"
    // comes out as an ordinary keyword token.
    if (keyword == Keyword::Rem && statementStart_) return ScanComment(begin);
    if (keyword == Keyword::None) {
      Emit(TokenKind::Ident, begin, pos_).text = std::string(word);
      return;
    }
    LexToken& token = Emit(TokenKind::Keyword, begin, pos_);
    token.keyword = keyword;
    token.text = std::string(word);
    // A statement may follow Then or Else on the same line, so "If x Then Rem note" ends in a
    // comment.
    statementStart_ = keyword == Keyword::Then || keyword == Keyword::Else;
  }

  // A lone "_" after a blank (or at the line start) with nothing but blanks after it.
  bool IsContinuation(size_t begin) const {
    // In "a +_" the underscore touches the operator, so it is read as an identifier.
    if (begin > 0 && !IsBlank(line_[begin - 1])) return false;
    for (size_t i = pos_; i < line_.size(); ++i)
      if (!IsBlank(line_[i])) return false;
    return true;
  }

  bool ScanOperator() {
    for (const auto& [op, spelling] : OpSpellings) {
      // The first match in table order wins, so "<=" is taken whole before "<" is tried. Near the
      // line end substr just returns fewer characters, which then fail to match.
      if (line_.substr(pos_, spelling.size()) != spelling) continue;
      const size_t begin = pos_;
      pos_ += spelling.size();
      Emit(TokenKind::Operator, begin, pos_).op = op;
      statementStart_ = op == Op::Colon;
      return true;
    }
    return false;
  }

  // Takes the continuation bytes along with the first byte, so a multi-byte character gives one
  // error of length 1 rather than one per byte.
  void ScanInvalidCharacter() {
    const size_t begin = pos_++;
    while (!AtEnd() && IsContinuationByte(Peek())) ++pos_;
    EmitError(begin, pos_, msg::BadCharacter(line_.substr(begin, pos_ - begin)));
  }

  // Only a view: the caller's text must stay alive during the scan. Tokens own copies of their
  // text and do not depend on it.
  std::string_view line_;
  size_t pos_ = 0;
  // Moves together with markColumn_: the column belongs to this byte offset, and only ColumnAt may
  // change the two.
  size_t markByte_ = 0;
  int markColumn_ = 1;
  // True while the next token would begin a statement; it decides only whether "Rem" opens a
  // comment.
  bool statementStart_;
  std::vector<LexToken> tokens_;
};

int LineLength(std::string_view line) {
  int count = 0;
  for (char c : line)
    if (!IsContinuationByte(c)) ++count;
  return count;
}

}  // namespace

Keyword FindKeyword(std::string_view word) {
  for (const auto& [keyword, name] : KeywordNames)
    if (SameName(word, name)) return keyword;
  return Keyword::None;
}

std::string_view KeywordName(Keyword keyword) {
  for (const auto& [k, name] : KeywordNames)
    if (k == keyword) return name;
  return {};
}

std::string_view OpName(Op op) {
  for (const auto& [o, spelling] : OpSpellings)
    if (o == op) return spelling;
  return {};
}

std::vector<LexToken> ScanLine(std::string_view line, bool continued) {
  return LineScanner(line, continued).Run();
}

std::vector<LexToken> TokenizeProgram(const std::vector<std::string>& lines) {
  std::vector<LexToken> stream;
  bool continued = false;
  // Spans all physical lines of one logical line, and is reset only once its EndOfLine has been
  // pushed.
  bool lineHasTokens = false;
  LexToken lineEnd;
  for (size_t index = 0; index < lines.size(); ++index) {
    const int lineNumber = static_cast<int>(index) + 1;
    bool continues = false;
    for (LexToken& token : ScanLine(lines[index], continued)) {
      if (token.kind == TokenKind::Comment) continue;
      if (token.kind == TokenKind::Continuation) {
        continues = true;
        continue;
      }
      // The scanner knows nothing of its line's position, so the real number is set here.
      token.line = lineNumber;
      lineEnd.line = lineNumber;
      lineEnd.column = token.column + token.length;
      stream.push_back(std::move(token));
      lineHasTokens = true;
    }
    continued = continues;
    // Blank and comment-only lines add no EndOfLine. The flag for the next line has to be updated
    // before this skip.
    if (continues || !lineHasTokens) continue;
    lineEnd.kind = TokenKind::EndOfLine;
    lineEnd.length = 0;
    stream.push_back(lineEnd);
    lineHasTokens = false;
  }
  if (lineHasTokens) {  // the text ended inside a continued statement
    lineEnd.kind = TokenKind::EndOfLine;
    stream.push_back(lineEnd);
  }
  LexToken end;
  end.kind = TokenKind::EndOfText;
  end.line = 1;
  end.column = 1;
  for (size_t index = lines.size(); index-- > 0;) {
    if (lines[index].empty()) continue;
    end.line = static_cast<int>(index) + 1;
    end.column = LineLength(lines[index]) + 1;
    break;
  }
  stream.push_back(end);
  return stream;
}

}  // namespace volmerix::script::basic

namespace volmerix::script {

std::vector<Token> TokenizeBasicLine(std::string_view line, int& state) {
  using basic::TokenKind;
  std::vector<Token> out;
  // State is 1 after a continued line and 0 otherwise. It is read here before being overwritten
  // below, so the caller passes back what the preceding line left.
  const std::vector<basic::LexToken> tokens = basic::ScanLine(line, state == 1);
  for (const basic::LexToken& t : tokens) {
    Token::Type type = Token::Operator;
    switch (t.kind) {
      case TokenKind::Ident: type = Token::Ident; break;
      case TokenKind::Keyword: type = Token::Keyword; break;
      case TokenKind::Integer:
      case TokenKind::Real: type = Token::Number; break;
      case TokenKind::String: type = Token::String; break;
      case TokenKind::Comment: type = Token::Comment; break;
      case TokenKind::Error: type = Token::Error; break;
      // Operators and the continuation "_" share this type.
      default: type = Token::Operator; break;
    }
    out.push_back(Token{type, t.column, t.length});
  }
  // Only a continued statement carries over: it keeps the next line from starting one.
  state = !tokens.empty() && tokens.back().kind == TokenKind::Continuation ? 1 : 0;
  return out;
}

}  // namespace volmerix::script
