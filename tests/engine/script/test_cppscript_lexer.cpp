// The shared lexer of C++Script and JScript: tokens, values, positions, lexical errors and the
// line scanner of the highlighter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/CFamilyLexer.h"

namespace volmerix::script {
namespace {

using Kind = CToken::Kind;

// Cuts the text at each '\n' and hands the pieces to lexCFamily, which takes a vector of lines. An
// empty text gives one empty line, and a text ending in '\n' gives one empty line more: "{\n"
// becomes "{" and "". A '\r' stays in its line.
std::vector<CToken> lex(std::string text, CDialect dialect = CDialect::CppScript) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    // The last piece has no newline after it, so it is taken with npos as its length, meaning up
    // to the end.
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lexCFamily(dialect, lines);
}

// Joins line and column as "line:column", so one string comparison checks both and a failure
// prints both.
std::string pos(const SourcePos& p) {
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

TEST(CFamilyLexer, NumbersAndTheirValues) {
  struct Case {
    const char* text;
    Kind kind;
    std::int64_t intValue;
    double realValue;
  };
  // Hexadecimal digits fill the 64 bits as they stand, so sixteen F digits read as -1. A decimal
  // number one above INT64_MAX turns into a Real instead; 2^63 is exactly representable as a
  // double, so nothing is rounded here.
  const Case cases[] = {
      {"123", Kind::Integer, 123, 0},
      {"017", Kind::Integer, 17, 0},  // a leading zero is not octal
      {"0xFF", Kind::Integer, 255, 0},
      {"0XfF", Kind::Integer, 255, 0},
      {"0xFFFFFFFFFFFFFFFF", Kind::Integer, -1, 0},
      {"0x7FFFFFFFFFFFFFFF", Kind::Integer, INT64_MAX, 0},
      {"1.5", Kind::Real, 0, 1.5},
      {".5", Kind::Real, 0, 0.5},
      {"1e-3", Kind::Real, 0, 1e-3},
      {"2E+2", Kind::Real, 0, 200.0},
      {"1.", Kind::Real, 0, 1.0},
      {"9223372036854775807", Kind::Integer, INT64_MAX, 0},
      {"9223372036854775808", Kind::Real, 0, 9223372036854775808.0},
  };
  for (const Case& c : cases) {
    auto tokens = lex(c.text);
    // One token for the number and one for the end. It has to be an ASSERT, because the lines
    // below index both tokens.
    ASSERT_EQ(tokens.size(), 2u) << c.text;
    EXPECT_EQ(tokens[0].kind, c.kind) << c.text;
    // Only the value that belongs to the kind is compared; the 0 in the other column of a row is
    // filler.
    if (c.kind == Kind::Integer) {
      EXPECT_EQ(tokens[0].intValue, c.intValue) << c.text;
    } else {
      EXPECT_DOUBLE_EQ(tokens[0].realValue, c.realValue) << c.text;
    }
    EXPECT_EQ(tokens[1].kind, Kind::End);
  }
}

TEST(CFamilyLexer, MalformedNumbers) {
  struct Case {
    const char* text;
    const char* message;
    const char* at;
  };
  // The message quotes the whole damaged run, not just its valid start: "12ab" is not split into
  // 12 and ab, and "1e+" keeps its sign. Seventeen hexadecimal digits do not fit into 64 bits, and
  // unlike a large decimal number they do not fall back to a Real. 1e999 is beyond the range of a
  // double.
  const Case cases[] = {
      {"x = 1e;", "Неверное число: '1e'", "1:5"},
      {"x = 1e+;", "Неверное число: '1e+'", "1:5"},
      {"0x", "Неверное число: '0x'", "1:1"},
      {"  0x10000000000000000", "Неверное число: '0x10000000000000000'", "1:3"},
      {"12ab", "Неверное число: '12ab'", "1:1"},
      {"0x1G", "Неверное число: '0x1G'", "1:1"},
      {"1e999", "Неверное число: '1e999'", "1:1"},
  };
  for (const Case& c : cases) {
    auto tokens = lex(c.text);
    // The Error token comes last and no End follows it: in "x = 1e;" the semicolon yields no
    // token. Its text holds the message and its pos the start of the bad number.
    ASSERT_EQ(tokens.back().kind, Kind::Error) << c.text;
    EXPECT_EQ(tokens.back().text, c.message) << c.text;
    EXPECT_EQ(pos(tokens.back().pos), c.at) << c.text;
  }
}

TEST(CFamilyLexer, StringsAndEscapes) {
  struct Case {
    const char* text;
    std::string value;
  };
  const Case cases[] = {
      {R"("abc")", "abc"},
      {R"('a')", "a"},
      {R"("It's")", "It's"},
      {R"('say "hi"')", "say \"hi\""},
      {R"("a\nb\rc\td")", "a\nb\rc\td"},
      {R"("\\ \" \'")", "\\ \" '"},
      {R"("\x41\x4a")", "AJ"},
      {R"("\u0416")", "Ж"},
      {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
      {R"("\q\xZ")", "qxZ"},  // any other escaped character is itself
      {R"("Покупка")", "Покупка"},
      {R"("")", ""},
  };
  for (const Case& c : cases) {
    auto tokens = lex(c.text);
    ASSERT_EQ(tokens.size(), 2u) << c.text;
    EXPECT_EQ(tokens[0].kind, Kind::String) << c.text;
    EXPECT_EQ(tokens[0].text, c.value) << c.text;
  }
  // Kept out of the table because a std::string made from a plain literal stops at the zero byte
  // and would hold just "a". The explicit length 3 keeps all of a, NUL and b.
  auto nul = lex(R"("a\0b")");
  EXPECT_EQ(nul[0].text, std::string("a\0b", 3));
}

TEST(CFamilyLexer, LexicalErrorsStopAtTheirStart) {
  struct Case {
    const char* text;
    const char* message;
    const char* at;
  };
  const Case cases[] = {
      {"x = \"abc", "Незавершённая строка", "1:5"},
      {"x = 'abc\\'", "Незавершённая строка", "1:5"},
      {"a;\n  /* open\n more", "Незавершённый комментарий", "2:3"},
      {"a @ b", "Недопустимый символ: '@'", "1:3"},
      {"\"ж\" # 1", "Недопустимый символ: '#'", "1:5"},
      {"x = я;", "Недопустимый символ: 'я'", "1:5"},
      {"\tx $", "Недопустимый символ: '$'", "1:4"},  // a tab is one column
  };
  for (const Case& c : cases) {
    auto tokens = lex(c.text);
    ASSERT_EQ(tokens.back().kind, Kind::Error) << c.text;
    EXPECT_EQ(tokens.back().text, c.message) << c.text;
    EXPECT_EQ(pos(tokens.back().pos), c.at) << c.text;
  }
}

TEST(CFamilyLexer, PositionsCountCodePointsAndSkipComments) {
  auto tokens = lex("s = \"Привет\" + x; // комментарий\n/* a\n b */ y /* c */ z");
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(pos(tokens[2].pos), "1:5");
  EXPECT_EQ(pos(tokens[2].end), "1:13");
  EXPECT_EQ(pos(tokens[3].pos), "1:14");
  EXPECT_EQ(tokens[4].text, "x");
  EXPECT_EQ(pos(tokens[4].pos), "1:16");
  EXPECT_EQ(tokens[6].text, "y");
  EXPECT_EQ(pos(tokens[6].pos), "3:7");
  EXPECT_EQ(tokens[7].text, "z");
  EXPECT_EQ(pos(tokens[7].pos), "3:17");
  EXPECT_EQ(tokens[8].kind, Kind::End);
  EXPECT_EQ(pos(tokens[8].pos), "3:18");
}

TEST(CFamilyLexer, LineEndCharactersLeftInALineAreBlanks) {
  // Calls lexCFamily directly, since lex() would cut the second line at its '\n'.
  auto tokens = lexCFamily(CDialect::CppScript, {"{ x = 1;\r", "\t}\r\n"});
  ASSERT_EQ(tokens.size(), 7u);
  EXPECT_EQ(tokens[5].punct, CPunct::RBrace);
  EXPECT_EQ(tokens[6].kind, Kind::End);
}

// Blanks and comments on a line count towards the end position, while the empty lines after it do
// not: "{ x; }" and two spaces fill eight columns, giving 1:9 despite the two newlines.
TEST(CFamilyLexer, EndIsJustAfterTheLastCharacterOfTheText) {
  EXPECT_EQ(pos(lex("").back().pos), "1:1");
  EXPECT_EQ(pos(lex("{ x; }  \n\n").back().pos), "1:9");
  EXPECT_EQ(pos(lex("{\n  x = 1; // end\n").back().pos), "2:16");
}

TEST(CFamilyLexer, OperatorsTakeTheLongestMatch) {
  // There is no token for "<<=", so it splits into ShiftLeft and Assign, while "+=" is one token.
  // "===" is a token in this dialect too, although the C++Script parser does not accept it as an
  // operator.
  auto tokens = lex("a===b!==c<<=d&&e||f++--g...h.i+=j>>k");
  std::vector<CPunct> puncts;
  for (const CToken& t : tokens)
    if (t.kind == Kind::Punct) puncts.push_back(t.punct);
  std::vector<CPunct> expected{CPunct::StrictEqual, CPunct::StrictNotEqual, CPunct::ShiftLeft,
                               CPunct::Assign,      CPunct::AndAnd,         CPunct::OrOr,
                               CPunct::PlusPlus,    CPunct::MinusMinus,     CPunct::Ellipsis,
                               CPunct::Dot,         CPunct::PlusAssign,     CPunct::ShiftRight};
  EXPECT_EQ(puncts, expected);
}

TEST(CFamilyLexer, KeywordSetsDifferByDialectAndIgnoreCase) {
  struct Case {
    const char* word;
    CWord cpp;
    CWord js;
  };
  // None means the word is an ordinary identifier in that dialect; Reserved marks words JScript
  // sets apart without a CWord of their own.
  const Case cases[] = {
      {"int", CWord::Int, CWord::None},         {"INT", CWord::Int, CWord::None},
      {"variant", CWord::Variant, CWord::None}, {"string", CWord::String, CWord::None},
      {"void", CWord::Void, CWord::Reserved},   {"function", CWord::None, CWord::Function},
      {"Var", CWord::None, CWord::Var},         {"new", CWord::None, CWord::New},
      {"null", CWord::None, CWord::Null},       {"While", CWord::While, CWord::While},
      {"TRUE", CWord::True, CWord::True},       {"this", CWord::None, CWord::Reserved},
      {"typeof", CWord::None, CWord::Reserved}, {"class", CWord::None, CWord::Reserved},
      {"let", CWord::None, CWord::Reserved},    {"in", CWord::None, CWord::Reserved},
      {"Array", CWord::None, CWord::None},      {"_Close", CWord::None, CWord::None},
      {"catch", CWord::Catch, CWord::Catch},    {"finally", CWord::Finally, CWord::Finally},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lookupWord(CDialect::CppScript, c.word), c.cpp) << c.word;
    EXPECT_EQ(lookupWord(CDialect::JScript, c.word), c.js) << c.word;
  }
  // The keyword is matched without regard to case, but the token keeps the spelling of the text.
  auto tokens = lex("Int x", CDialect::CppScript);
  EXPECT_EQ(tokens[0].kind, Kind::Keyword);
  EXPECT_EQ(tokens[0].text, "Int");
  EXPECT_EQ(tokens[1].kind, Kind::Ident);
}

TEST(CFamilyLexer, ScanLineCarriesBlockCommentsAcrossLines) {
  using K = CLineItem::Kind;
  // The state goes in and comes out of each call: 1 after a line that ends inside a block comment,
  // 0 otherwise. The lines must therefore be scanned in order with the same variable.
  int state = 0;
  auto first = scanLine(CDialect::JScript, "var s = 'ж'; /* open", state);
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(first[0].kind, K::Keyword);
  EXPECT_EQ(first[1].kind, K::Ident);
  EXPECT_EQ(first[2].kind, K::Operator);
  EXPECT_EQ(first[3].kind, K::String);
  EXPECT_EQ(first[3].start, 8);
  EXPECT_EQ(first[3].length, 4);  // bytes: two quotes and a two-byte letter
  EXPECT_EQ(first[5].kind, K::Comment);
  EXPECT_EQ(state, 1);

  auto middle = scanLine(CDialect::JScript, "still inside", state);
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_EQ(middle[0].kind, K::Comment);
  EXPECT_EQ(state, 1);

  // The comment item ends with its closing mark, six bytes here, and the state drops back to 0.
  // Unlike lexCFamily, the scanner goes on after an error: the semicolon and the comment behind 0x
  // still get items.
  auto last = scanLine(CDialect::JScript, "end */ x = 0x; // c", state);
  EXPECT_EQ(state, 0);
  ASSERT_EQ(last.size(), 6u);
  EXPECT_EQ(last[0].kind, K::Comment);
  EXPECT_EQ(last[0].length, 6);
  EXPECT_EQ(last[1].kind, K::Ident);
  EXPECT_EQ(last[3].kind, K::Error);  // 0x is a malformed number
  EXPECT_EQ(last[5].kind, K::Comment);

  state = 0;
  // An open string becomes one Error item reaching to the end of the line, seven bytes from the
  // quote on, so '@' gets no item of its own.
  auto bad = scanLine(CDialect::CppScript, "x = \"open @", state);
  ASSERT_EQ(bad.size(), 3u);
  EXPECT_EQ(bad[2].kind, K::Error);
  EXPECT_EQ(bad[2].length, 7);
}

}  // namespace
}  // namespace volmerix::script
