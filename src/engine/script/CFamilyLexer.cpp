/*
 * Splits C++Script and JScript lines into lexical items with scanItem, which looks at one or two
 * characters to pick the comment, string, number, word or operator scanner. Each scanner returns a
 * RawItem holding a byte extent and a token. Two drivers consume these items: lexCFamily adds
 * positions and builds the token vector for parsing, stopping at the first error, while scanLine
 * carries on after an error and feeds tokenizeCFamilyLine for highlighting. An open block comment
 * is the one piece of state carried from line to line, and both drivers resume it through
 * scanBlockComment before scanning anything else.
 */
#include "script/CFamilyLexer.h"

#include <array>
#include <charconv>
#include <utility>

#include "script/Messages.h"
#include "script/Utf8.h"

namespace volmerix::script {
namespace {

// Pairs a keyword with its enum value. The text has to be lower case, because equalsFolded folds
// the script's word but not the table's.
struct WordEntry {
  std::string_view text;
  CWord word;
};

// lookupWord walks this table from the front and no text occurs twice, so the order of the rows
// does not affect the result. Words without a row, such as null, new, var and function, are plain
// identifiers in C++Script.
constexpr std::array kCppWords{
    WordEntry{"bool", CWord::Bool},
    WordEntry{"break", CWord::Break},
    WordEntry{"case", CWord::Case},
    WordEntry{"catch", CWord::Catch},
    WordEntry{"char", CWord::Char},
    WordEntry{"const", CWord::Const},
    WordEntry{"continue", CWord::Continue},
    WordEntry{"default", CWord::Default},
    WordEntry{"do", CWord::Do},
    WordEntry{"double", CWord::Double},
    WordEntry{"else", CWord::Else},
    WordEntry{"false", CWord::False},
    WordEntry{"finally", CWord::Finally},
    WordEntry{"float", CWord::Float},
    WordEntry{"for", CWord::For},
    WordEntry{"if", CWord::If},
    WordEntry{"int", CWord::Int},
    WordEntry{"long", CWord::Long},
    WordEntry{"return", CWord::Return},
    WordEntry{"string", CWord::String},
    WordEntry{"switch", CWord::Switch},
    WordEntry{"throw", CWord::Throw},
    WordEntry{"true", CWord::True},
    WordEntry{"try", CWord::Try},
    WordEntry{"variant", CWord::Variant},
    WordEntry{"void", CWord::Void},
    WordEntry{"while", CWord::While},
};

// Searched before the two reserved lists. Type names such as int, float and string are in none of
// the JScript tables, so a script may use them as variable names.
constexpr std::array kJsWords{
    WordEntry{"break", CWord::Break},
    WordEntry{"case", CWord::Case},
    WordEntry{"catch", CWord::Catch},
    WordEntry{"const", CWord::Const},
    WordEntry{"continue", CWord::Continue},
    WordEntry{"default", CWord::Default},
    WordEntry{"do", CWord::Do},
    WordEntry{"else", CWord::Else},
    WordEntry{"false", CWord::False},
    WordEntry{"finally", CWord::Finally},
    WordEntry{"for", CWord::For},
    WordEntry{"function", CWord::Function},
    WordEntry{"if", CWord::If},
    WordEntry{"new", CWord::New},
    WordEntry{"null", CWord::Null},
    WordEntry{"return", CWord::Return},
    WordEntry{"switch", CWord::Switch},
    WordEntry{"throw", CWord::Throw},
    WordEntry{"true", CWord::True},
    WordEntry{"try", CWord::Try},
    WordEntry{"var", CWord::Var},
    WordEntry{"while", CWord::While},
};

// The remaining reserved words of JavaScript (the current standard, strict mode included). JScript
// has no use for them, and rejecting them keeps scripts valid JavaScript.
constexpr std::array<std::string_view, 22> kJsReserved{
    "await",  "class",  "debugger",   "delete",    "enum",   "export",  "extends", "implements",
    "import", "in",     "instanceof", "interface", "let",    "package", "private", "protected",
    "public", "static", "super",      "this",      "typeof", "void"};
// Checked last by lookupWord, with the same result as the list above: CWord::Reserved. The array
// size is written out, so adding a word means raising the 2 as well.
constexpr std::array<std::string_view, 2> kJsReservedMore{"with", "yield"};

// Folds ASCII capitals of word only, so lower must already be lower case. Other bytes have to
// match exactly, and the locale plays no part.
bool equalsFolded(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Read in both directions: scanItem goes from text to enum value, punctSpelling from enum value
// back to text. One row therefore serves both scanning and error messages.
struct PunctEntry {
  std::string_view text;
  CPunct punct;
};

// Longest spellings first, so that the first match is the longest one.
constexpr std::array kPuncts{
    PunctEntry{"===", CPunct::StrictEqual}, PunctEntry{"!==", CPunct::StrictNotEqual},
    PunctEntry{"...", CPunct::Ellipsis},    PunctEntry{"+=", CPunct::PlusAssign},
    PunctEntry{"-=", CPunct::MinusAssign},  PunctEntry{"*=", CPunct::StarAssign},
    PunctEntry{"/=", CPunct::SlashAssign},  PunctEntry{"%=", CPunct::PercentAssign},
    PunctEntry{"++", CPunct::PlusPlus},     PunctEntry{"--", CPunct::MinusMinus},
    PunctEntry{"==", CPunct::Equal},        PunctEntry{"!=", CPunct::NotEqual},
    PunctEntry{"<=", CPunct::LessEqual},    PunctEntry{">=", CPunct::GreaterEqual},
    PunctEntry{"<<", CPunct::ShiftLeft},    PunctEntry{">>", CPunct::ShiftRight},
    PunctEntry{"&&", CPunct::AndAnd},       PunctEntry{"||", CPunct::OrOr},
    PunctEntry{"+", CPunct::Plus},          PunctEntry{"-", CPunct::Minus},
    PunctEntry{"*", CPunct::Star},          PunctEntry{"/", CPunct::Slash},
    PunctEntry{"%", CPunct::Percent},       PunctEntry{"=", CPunct::Assign},
    PunctEntry{"<", CPunct::Less},          PunctEntry{">", CPunct::Greater},
    PunctEntry{"&", CPunct::Amp},           PunctEntry{"|", CPunct::Pipe},
    PunctEntry{"^", CPunct::Caret},         PunctEntry{"~", CPunct::Tilde},
    PunctEntry{"!", CPunct::Not},           PunctEntry{"?", CPunct::Question},
    PunctEntry{":", CPunct::Colon},         PunctEntry{";", CPunct::Semicolon},
    PunctEntry{",", CPunct::Comma},         PunctEntry{"(", CPunct::LParen},
    PunctEntry{")", CPunct::RParen},        PunctEntry{"[", CPunct::LBracket},
    PunctEntry{"]", CPunct::RBracket},      PunctEntry{"{", CPunct::LBrace},
    PunctEntry{"}", CPunct::RBrace},        PunctEntry{".", CPunct::Dot},
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// ASCII letters and the underscore. Neither $ nor a letter outside ASCII can be part of a name, so
// scanItem reports such a character as a bad one.
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isWordChar(char c) {
  return isLetter(c) || isDigit(c);
}
// Line-end characters left in a line (lines set by a host) count as blanks.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Gives 0 to 15, or -1 for a character that is no hex digit. Callers test the sign before they use
// the value.
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of the UTF-8 character starting at pos; a malformed byte is a character of its own, as
// everywhere in the engine.
std::size_t charLength(std::string_view line, std::size_t pos) {
  std::size_t end = pos;
  DecodeNext(line, end);
  return end - pos;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  AppendUtf8(out, static_cast<char32_t>(cp));
}

// One item scanned from a line: its extent in bytes and, for the compiler, the token.
struct RawItem {
  CLineItem::Kind kind = CLineItem::Kind::Error;
  std::size_t start = 0;
  std::size_t length = 0;
  bool openComment = false;  // a block comment that goes on past the line end
  // Stays default-constructed for a comment, with kind End. lexCFamily therefore has to drop
  // comments before it looks at the token.
  CToken token;
};

// Marks both the item and its token as errors, since scanLine reads the first and lexCFamily the
// second. The token's text carries the message; its position is filled in later by lexCFamily.
RawItem makeError(std::size_t start, std::size_t length, std::string message) {
  RawItem item;
  item.kind = CLineItem::Kind::Error;
  item.start = start;
  item.length = length;
  item.token.kind = CToken::Kind::Error;
  item.token.text = std::move(message);
  return item;
}

// Reads up to count hex digits at pos; returns the value, or -1 when fewer are there.
long readHex(std::string_view line, std::size_t pos, int count) {
  long value = 0;
  for (int k = 0; k < count; ++k) {
    if (pos + k >= line.size()) return -1;
    int digit = hexValue(line[pos + k]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// string -> '"' { char | escape } '"' | "'" { char | escape } "'"
RawItem scanString(std::string_view line, std::size_t start) {
  const char quote = line[start];
  std::string value;
  std::size_t i = start + 1;
  std::uint32_t pendingHigh = 0;  // a \uD800..\uDBFF waiting for its low half
  auto flushHigh = [&] {
    if (pendingHigh != 0) appendUtf8(value, 0xFFFD);
    pendingHigh = 0;
  };
  while (true) {
    // A string cannot go on to the next line. The error item covers the rest of the line, so the
    // highlighter has nothing left to scan there.
    if (i >= line.size()) return makeError(start, line.size() - start, std::string(msg::UnterminatedString));
    char c = line[i];
    if (c == quote) break;
    // Plain text is copied byte by byte. Multi-byte UTF-8 survives this because its bytes never
    // equal the ASCII quote or backslash.
    if (c != '\\') {
      flushHigh();
      value += c;
      ++i;
      continue;
    }
    if (i + 1 >= line.size())
      return makeError(start, line.size() - start, std::string(msg::UnterminatedString));
    char e = line[i + 1];
    i += 2;
    if (e == 'u') {
      long cp = readHex(line, i, 4);
      if (cp >= 0) {
        i += 4;
        if (cp >= 0xDC00 && cp <= 0xDFFF && pendingHigh != 0) {
          appendUtf8(value, 0x10000 + ((pendingHigh - 0xD800) << 10) + (cp - 0xDC00));
          pendingHigh = 0;
        } else if (cp >= 0xD800 && cp <= 0xDBFF) {
          flushHigh();
          pendingHigh = static_cast<std::uint32_t>(cp);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          flushHigh();
          appendUtf8(value, 0xFFFD);  // a lone low half has no code point
        } else {
          flushHigh();
          appendUtf8(value, static_cast<std::uint32_t>(cp));
        }
        continue;
      }
    }
    flushHigh();
    long code = e == 'x' ? readHex(line, i, 2) : -1;
    if (code >= 0) {
      i += 2;
      appendUtf8(value, static_cast<std::uint32_t>(code));
      continue;
    }
    switch (e) {
      case 'n':
        value += '\n';
        break;
      case 'r':
        value += '\r';
        break;
      case 't':
        value += '\t';
        break;
      case '0':
        value += '\0';
        break;
      default: {
        // Any other escaped character stands for itself (\\, \", \' included).
        std::size_t len = charLength(line, i - 1);
        // i already stands after the first byte of the escaped character, so the character begins
        // at i - 1. Copying its full length keeps a multi-byte character whole, and i then moves
        // over the remaining len - 1 bytes.
        value.append(line.substr(i - 1, len));
        i += len - 1;
      }
    }
  }
  flushHigh();
  RawItem item;
  item.kind = CLineItem::Kind::String;
  item.start = start;
  item.length = i + 1 - start;
  item.token.kind = CToken::Kind::String;
  item.token.text = std::move(value);
  return item;
}

std::size_t skipDigits(std::string_view line, std::size_t i) {
  while (i < line.size() && isDigit(line[i])) ++i;
  return i;
}

// A number that runs into letters, or ends in a bare exponent, is one malformed number.
RawItem badNumber(std::string_view line, std::size_t start, std::size_t end) {
  while (end < line.size() && (isWordChar(line[end]))) ++end;
  return makeError(start, end - start, msg::BadNumber(line.substr(start, end - start)));
}

// number -> "0x" hexdigits | digits [ "." { digit } ] [ exponent ] | "." digits [ exponent ]
RawItem scanNumber(std::string_view line, std::size_t start) {
  RawItem item;
  item.kind = CLineItem::Kind::Number;
  item.start = start;
  std::size_t i = start;
  if (line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
    i += 2;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; i < line.size() && hexValue(line[i]) >= 0; ++i, ++digits)
      value = value * 16 + static_cast<std::uint64_t>(hexValue(line[i]));
    // Leading zeros count towards the 16 digits. A longer number may have wrapped around in value,
    // but it is rejected here before that value is used.
    if (digits == 0 || digits > 16 || (i < line.size() && isWordChar(line[i])))
      return badNumber(line, start, i);
    item.length = i - start;
    item.token.kind = CToken::Kind::Integer;
    // The 64 bits are taken over as they are, so 0xFFFFFFFFFFFFFFFF becomes -1.
    item.token.intValue = static_cast<std::int64_t>(value);
    return item;
  }
  bool real = false;
  i = skipDigits(line, i);
  // The digits after the point may be missing, so "1." is a real number. A number starting with
  // the point also arrives here, because skipDigits simply found no digits before it.
  if (i < line.size() && line[i] == '.') {
    real = true;
    i = skipDigits(line, i + 1);
  }
  if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
    real = true;
    std::size_t exp = i + 1;
    if (exp < line.size() && (line[exp] == '+' || line[exp] == '-')) ++exp;
    std::size_t expEnd = skipDigits(line, exp);
    // An exponent needs at least one digit: "1e" and "1e+" are errors, while "1e5" is the real
    // number 100000.
    if (expEnd == exp) return badNumber(line, start, exp);
    i = expEnd;
  }
  if (i < line.size() && isWordChar(line[i])) return badNumber(line, start, i);
  item.length = i - start;
  std::string_view text = line.substr(start, item.length);
  if (!real) {
    std::int64_t value = 0;
    // Reads base 10 even after a leading zero, so 010 is ten. A value such as 9223372036854775808
    // does not fit, and the code goes on to read the same text as a real.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && ptr == text.data() + text.size()) {
      item.token.kind = CToken::Kind::Integer;
      item.token.intValue = value;
      return item;
    }
  }
  // A real, or a whole number too large for 64 bits.
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // value - value is 0 for a finite number and NaN for infinity or NaN, and NaN compares unequal
  // to 0.0. A number like 1e400 is thus an error and never an infinite value.
  if (ec != std::errc() || ptr != text.data() + text.size() || value - value != 0.0)
    return makeError(start, item.length, msg::BadNumber(text));
  item.token.kind = CToken::Kind::Real;
  item.token.realValue = value;
  return item;
}

// Two library routines share their names with words of a dialect: C++Script's
// type "int" and JScript's reserved "delete". Followed by "(" the word can be
// nothing but the call of Int or Delete, which every dialect offers.
bool NamesLibraryCall(CDialect dialect, CWord word, std::string_view text, std::string_view line, std::size_t end) {
  const bool shared = (dialect == CDialect::CppScript && word == CWord::Int) ||
                      (dialect == CDialect::JScript && word == CWord::Reserved && equalsFolded(text, "delete"));
  if (!shared) return false;
  while (end < line.size() && (line[end] == ' ' || line[end] == '\t')) ++end;
  // The search for "(" stays within this line. With the parenthesis on the next line, the word
  // keeps its keyword meaning.
  return end < line.size() && line[end] == '(';
}

RawItem scanWord(CDialect dialect, std::string_view line, std::size_t start) {
  std::size_t i = start;
  while (i < line.size() && isWordChar(line[i])) ++i;
  RawItem item;
  item.start = start;
  item.length = i - start;
  item.token.text = std::string(line.substr(start, item.length));
  item.token.word = lookupWord(dialect, item.token.text);
  // Clearing the word turns the item into an identifier, so Int(2.7) reaches the parser as an
  // ordinary call. The text keeps the spelling of the script in either case.
  if (NamesLibraryCall(dialect, item.token.word, item.token.text, line, i)) item.token.word = CWord::None;
  bool keyword = item.token.word != CWord::None;
  item.kind = keyword ? CLineItem::Kind::Keyword : CLineItem::Kind::Ident;
  item.token.kind = keyword ? CToken::Kind::Keyword : CToken::Kind::Ident;
  return item;
}

// A block comment starting at start (just after "/*" when continued from the previous line).
RawItem scanBlockComment(std::string_view line, std::size_t start, std::size_t bodyStart) {
  RawItem item;
  item.kind = CLineItem::Kind::Comment;
  item.start = start;
  std::size_t close = line.find("*/", bodyStart);
  if (close == std::string_view::npos) {
    item.length = line.size() - start;
    item.openComment = true;
  } else {
    item.length = close + 2 - start;
  }
  return item;
}

// Scans the item at pos, which is not a blank and not inside a comment.
RawItem scanItem(CDialect dialect, std::string_view line, std::size_t pos) {
  char c = line[pos];
  char next = pos + 1 < line.size() ? line[pos + 1] : '\0';
  if (c == '/' && next == '/') {
    RawItem item;
    item.kind = CLineItem::Kind::Comment;
    item.start = pos;
    item.length = line.size() - pos;
    return item;
  }
  if (c == '/' && next == '*') return scanBlockComment(line, pos, pos + 2);
  if (c == '"' || c == '\'') return scanString(line, pos);
  // Has to come before the operator table, which would take the point of ".5" as a separate Dot.
  if (isDigit(c) || (c == '.' && isDigit(next))) return scanNumber(line, pos);
  if (isLetter(c)) return scanWord(dialect, line, pos);
  for (const PunctEntry& entry : kPuncts) {
    // substr is cut short at the line end, so a long operator compared there simply fails to
    // match. In "a===b" the row for "===" wins before "==" is tried.
    if (line.substr(pos, entry.text.size()) != entry.text) continue;
    RawItem item;
    item.kind = CLineItem::Kind::Operator;
    item.start = pos;
    item.length = entry.text.size();
    item.token.kind = CToken::Kind::Punct;
    item.token.punct = entry.punct;
    return item;
  }
  // Takes the whole UTF-8 character, so the message quotes it intact and scanLine resumes on a
  // character boundary.
  std::size_t len = charLength(line, pos);
  return makeError(pos, len, msg::BadCharacter(line.substr(pos, len)));
}

// Code-point columns of byte offsets in one line, counted forward from the last query.
class ColumnCounter {
 public:
  explicit ColumnCounter(std::string_view line) : line_(line) {}
  int at(std::size_t byte) {
    // A query behind the last one starts over from the first column. The callers ask in rising
    // order, which keeps the work for a line proportional to its length.
    if (byte < byte_) {
      byte_ = 0;
      column_ = 1;
    }
    while (byte_ < byte && byte_ < line_.size()) {
      DecodeNext(line_, byte_);
      ++column_;
    }
    return column_;
  }

 private:
  std::string_view line_;
  std::size_t byte_ = 0;
  int column_ = 1;
};

int columnCount(std::string_view line) {
  return ColumnCounter(line).at(line.size()) - 1;
}

// Just after the last character of the text; 1:1 for an empty text.
SourcePos endOfText(const std::vector<std::string>& lines) {
  for (std::size_t k = lines.size(); k > 0; --k) {
    if (!lines[k - 1].empty()) return {static_cast<int>(k), columnCount(lines[k - 1]) + 1};
  }
  return {1, 1};
}

}  // namespace

// Returns a view of a string literal in the table, so it stays valid for the whole run.
// CPunct::None has no row and gives an empty view.
std::string_view punctSpelling(CPunct punct) {
  for (const PunctEntry& entry : kPuncts)
    if (entry.punct == punct) return entry.text;
  return {};
}

CWord lookupWord(CDialect dialect, std::string_view word) {
  // C++Script has no reserved list, so class or this is an ordinary name there. In JScript the
  // same words come back as Reserved, which scanWord treats as a keyword and the parser cannot
  // take as a name.
  if (dialect == CDialect::CppScript) {
    for (const WordEntry& entry : kCppWords)
      if (equalsFolded(word, entry.text)) return entry.word;
    return CWord::None;
  }
  for (const WordEntry& entry : kJsWords)
    if (equalsFolded(word, entry.text)) return entry.word;
  for (std::string_view reserved : kJsReserved)
    if (equalsFolded(word, reserved)) return CWord::Reserved;
  for (std::string_view reserved : kJsReservedMore)
    if (equalsFolded(word, reserved)) return CWord::Reserved;
  return CWord::None;
}

// The vector is never empty: it ends at the first Error token or gets a closing token after the
// loop. The parser relies on that when it reads the current or the last token.
std::vector<CToken> lexCFamily(CDialect dialect, const std::vector<std::string>& lines) {
  std::vector<CToken> tokens;
  bool inComment = false;
  SourcePos commentStart;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string_view line = lines[k];
    const int lineNo = static_cast<int>(k) + 1;
    ColumnCounter columns(line);
    std::size_t pos = 0;
    if (inComment) {
      RawItem rest = scanBlockComment(line, 0, 0);
      if (rest.openComment) continue;
      inComment = false;
      pos = rest.length;
    }
    while (pos < line.size()) {
      if (isBlank(line[pos])) {
        ++pos;
        continue;
      }
      RawItem item = scanItem(dialect, line, pos);
      if (item.kind == CLineItem::Kind::Comment) {
        if (item.openComment) {
          inComment = true;
          commentStart = {lineNo, columns.at(pos)};
        }
        pos += item.length;
        continue;
      }
      item.token.pos = {lineNo, columns.at(item.start)};
      item.token.end = {lineNo, columns.at(item.start + item.length)};
      bool error = item.token.kind == CToken::Kind::Error;
      tokens.push_back(std::move(item.token));
      if (error) return tokens;
      pos += item.length;
    }
  }
  CToken last;
  // An open comment replaces the End token with an Error at the place where the comment began,
  // since the end of the text would say little about which comment it was.
  if (inComment) {
    last.kind = CToken::Kind::Error;
    last.text = msg::UnterminatedComment;
    last.pos = last.end = commentStart;
  } else {
    last.kind = CToken::Kind::End;
    last.pos = last.end = endOfText(lines);
  }
  tokens.push_back(std::move(last));
  return tokens;
}

std::vector<CLineItem> scanLine(CDialect dialect, std::string_view line, int& state) {
  std::vector<CLineItem> items;
  std::size_t pos = 0;
  if (state == 1) {
    RawItem rest = scanBlockComment(line, 0, 0);
    // An empty line inside a comment has length 0 and yields no item, but the state still stays 1.
    if (rest.length > 0) items.push_back({CLineItem::Kind::Comment, 0, static_cast<int>(rest.length)});
    if (rest.openComment) return items;
    state = 0;
    pos = rest.length;
  }
  while (pos < line.size()) {
    if (isBlank(line[pos])) {
      ++pos;
      continue;
    }
    RawItem item = scanItem(dialect, line, pos);
    items.push_back({item.kind, static_cast<int>(item.start), static_cast<int>(item.length)});
    // An open comment reaches to the line end, so the loop stops after this item and the 1
    // survives for the next line.
    if (item.openComment) state = 1;
    pos += item.length;
  }
  return items;
}

std::vector<Token> tokenizeCFamilyLine(CDialect dialect, std::string_view line, int& state) {
  // Indexed by the value of CLineItem::Kind, so both lists must keep the same order. A new kind
  // needs its entry at the same place here.
  static constexpr Token::Type kTypes[] = {Token::Keyword, Token::Ident,    Token::Number, Token::String,
                                           Token::Comment, Token::Operator, Token::Error};
  std::vector<Token> tokens;
  ColumnCounter columns(line);
  for (const CLineItem& item : scanLine(dialect, line, state)) {
    // Byte offsets become code-point columns. In the line s = "é" the string starts at byte 4 and
    // is 4 bytes long, which gives column 5 and length 3.
    int column = columns.at(static_cast<std::size_t>(item.start));
    int endColumn = columns.at(static_cast<std::size_t>(item.start + item.length));
    tokens.push_back(Token{kTypes[static_cast<int>(item.kind)], column, endColumn - column});
  }
  return tokens;
}

}  // namespace volmerix::script
