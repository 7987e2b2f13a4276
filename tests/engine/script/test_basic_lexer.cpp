/*
 * Exercises the BasicScript scanner through three entry points: ScanLine for single lines,
 * TokenizeProgram for whole texts and TokenizeBasicLine for highlighting. Describe, Scan and
 * Highlight flatten tokens into short strings, so an expected result is one literal and a mismatch
 * is readable. Describe leaves positions out, so they are checked separately or through Highlight,
 * which prints column and length. Whether a line continues the previous one is passed in by the
 * caller, as a bool to ScanLine and as an int reference to TokenizeBasicLine, which updates it for
 * the next line.
 */
#include "script/BasicScriptLexer.h"
#include "script/FrontEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace volmerix::script::basic {
namespace {

// A compact picture of a token: kind letter and the text or value.
std::string Describe(const LexToken& t) {
  switch (t.kind) {
    case TokenKind::Ident: return "I:" + t.text;
    case TokenKind::Keyword: return "K:" + std::string(KeywordName(t.keyword));
    case TokenKind::Integer: return "N:" + std::to_string(t.integer);
    // std::to_string prints six fixed decimals, so 1E-3 reads as 0.001000 and smaller differences
    // between values are lost.
    case TokenKind::Real: return "R:" + std::to_string(t.real);
    case TokenKind::String: return "S:" + t.text;
    case TokenKind::Operator: return "O:" + std::string(OpName(t.op));
    case TokenKind::Comment: return "C";
    case TokenKind::Continuation: return "_";
    case TokenKind::Error: return "E:" + t.text;
    case TokenKind::EndOfLine: return "EOL";
    case TokenKind::EndOfText: return "EOT";
  }
  return "?";
}

std::string Scan(std::string_view line, bool continued = false) {
  std::string out;
  for (const LexToken& t : ScanLine(line, continued)) {
    // The separator goes between tokens only, so a string ending in a blank shows two spaces, as
    // in the "Покупка: " case.
    if (!out.empty()) out += ' ';
    out += Describe(t);
  }
  return out;
}

TEST(BasicLexer, TokensOfOneLine) {
  struct Case { const char* line; const char* tokens; };
  // Hex digits are taken as a 64-bit pattern, so sixteen F give -1, while the decimal
  // 9223372036854775808, one past the signed maximum, becomes a Real. An underscore continues the
  // line when a blank precedes it and at most blanks follow; in "a+_" and "_ + 1" it is an
  // identifier.
  const Case cases[] = {
      {"x = 1", "I:x O:= N:1"},
      {"IF a THEN b ELSE c", "K:If I:a K:Then I:b K:Else I:c"},
      {"a<>b<=c>=d<e>f", "I:a O:<> I:b O:<= I:c O:>= I:d O:< I:e O:> I:f"},
      {"a + b - c * d / e \\ f ^ g & h", "I:a O:+ I:b O:- I:c O:* I:d O:/ I:e O:\\ I:f O:^ I:g O:& I:h"},
      {"f(1, 2)[3]:g", "I:f O:( N:1 O:, N:2 O:) O:[ N:3 O:] O:: I:g"},
      {"&HFF &hff &H7FFFFFFFFFFFFFFF", "N:255 N:255 N:9223372036854775807"},
      {"&HFFFFFFFFFFFFFFFF", "N:-1"},
      {"a &Hello", "I:a E:Неверное число: '&Hello'"},
      {"x = 12ab + 1ex + &H1G", "I:x O:= E:Неверное число: '12ab' O:+ E:Неверное число: '1ex' O:+ E:Неверное число: '&H1G'"},
      {"a &Zed", "I:a O:& I:Zed"},
      {"a&b", "I:a O:& I:b"},
      {"1.5 .5 1E-3 2e+2 3E2 7.", "R:1.500000 R:0.500000 R:0.001000 R:200.000000 R:300.000000 R:7.000000"},
      {"9223372036854775807 9223372036854775808", "N:9223372036854775807 R:9223372036854775808.000000"},
      {"\"It\"\"s\" \"\"", "S:It\"s S:"},
      {"\"Покупка: \" & x", "S:Покупка:  O:& I:x"},
      {"x = 1 ' comment \"", "I:x O:= N:1 C"},
      {"Rem anything \"here", "C"},
      {"x = 1 : REM note", "I:x O:= N:1 O:: C"},
      {"If x Then Rem note", "K:If I:x K:Then C"},
      {"x = Rem", "I:x O:= K:Rem"},
      {"Remark = 1", "I:Remark O:= N:1"},
      {"y = _Close + a_ _", "I:y O:= I:_Close O:+ I:a_ _"},
      {"y = a _   ", "I:y O:= I:a _"},
      {"y = a+_", "I:y O:= I:a O:+ I:_"},
      {"y = _ + 1", "I:y O:= I:_ O:+ N:1"},
      {"x = 1 $ 2", "I:x O:= N:1 E:Недопустимый символ: '$' N:2"},
      {"x = Ж", "I:x O:= E:Недопустимый символ: 'Ж'"},
      {"x = \"open", "I:x O:= E:Незавершённая строка"},
      {"x = 1e + 2", "I:x O:= E:Неверное число: '1e' O:+ N:2"},
      {"x = 1E+", "I:x O:= E:Неверное число: '1E+'"},
      {"x = 1E999", "I:x O:= E:Неверное число: '1E999'"},
      {"x = &H11111111111111111", "I:x O:= E:Неверное число: '&H11111111111111111'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.line), c.tokens) << c.line;
}

TEST(BasicLexer, RemAfterContinuationIsNoComment) {
  EXPECT_EQ(Scan("Rem x", true), "K:Rem I:x");
}

TEST(BasicLexer, ColumnsCountCodePointsAndTabs) {
  // A tab and a Cyrillic letter each count as one column, whatever their width or byte length. The
  // quote after the tab is at 2, the four characters of the string end at 5, and the ampersand is
  // at 7.
  const std::vector<LexToken> tokens = ScanLine("\t\"Ёж\" & Ы", false);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].column, 2);
  EXPECT_EQ(tokens[0].length, 4);
  EXPECT_EQ(tokens[1].column, 7);
  EXPECT_EQ(tokens[2].kind, TokenKind::Error);
  EXPECT_EQ(tokens[2].column, 9);
  EXPECT_EQ(tokens[2].length, 1);
}

TEST(BasicLexer, ProgramStreamJoinsContinuedLinesAndSkipsBlankOnes) {
  const std::vector<std::string> lines{"' header", "x = 1 + _", "  2 ' two", "", "y = 3 : z", "   "};
  std::string out;
  std::string positions;
  for (const LexToken& t : TokenizeProgram(lines)) {
    out += Describe(t) + ' ';
    positions += std::to_string(t.line) + ':' + std::to_string(t.column) + ' ';
  }
  EXPECT_EQ(out, "I:x O:= N:1 O:+ N:2 EOL I:y O:= N:3 O:: I:z EOL EOT ");
  // Joined tokens keep their own physical line, so the 2 stands at 3:3, and the statement ends at
  // 3:4, right after it and before the comment.
  EXPECT_EQ(positions, "2:1 2:3 2:5 2:7 3:3 3:4 5:1 5:3 5:5 5:7 5:9 5:10 6:4 ");
}

TEST(BasicLexer, EndOfTextFollowsTheLastCharacter) {
  const auto last = [](const std::vector<std::string>& lines) {
    const LexToken t = TokenizeProgram(lines).back();
    return std::to_string(t.line) + ':' + std::to_string(t.column);
  };
  EXPECT_EQ(last({}), "1:1");
  EXPECT_EQ(last({"If x Then", "  y = \"ё\"", "", ""}), "2:10");
  EXPECT_EQ(last({"x = 1 _"}), "1:8");
}

TEST(BasicLexer, ContinuedLastLineStillEndsTheStatement) {
  const std::vector<LexToken> stream = TokenizeProgram({"x = 1 _"});
  // The tokens are x, =, 1, EndOfLine and EndOfText; the underscore itself does not reach the
  // stream.
  ASSERT_EQ(stream.size(), 5u);
  EXPECT_EQ(stream[3].kind, TokenKind::EndOfLine);
  EXPECT_EQ(stream[4].kind, TokenKind::EndOfText);
}

std::string Highlight(std::string_view line, int& state) {
  std::string out;
  for (const Token& t : TokenizeBasicLine(line, state)) {
    // The numeric token type indexes this array, so its order has to follow those values, and a
    // type above 6 would read past the end.
    static const char* const names[] = {"K", "I", "N", "S", "C", "O", "E"};
    out += std::string(names[t.type]) + std::to_string(t.column) + "+" + std::to_string(t.length) + " ";
  }
  return out;
}

TEST(BasicHighlight, TokensOfALineAndTheContinuedState) {
  // The same variable runs through all the calls below, so their order matters: 1 after a line
  // ending in a continuation, otherwise 0.
  int state = 0;
  EXPECT_EQ(Highlight("If x Then y = \"ё\" ' c", state), "K1+2 I4+1 K6+4 I11+1 O13+1 S15+3 C19+3 ");
  EXPECT_EQ(state, 0);
  EXPECT_EQ(Highlight("Rem all of it", state), "C1+13 ");
  EXPECT_EQ(Highlight("x = 1.5 + &HF $ _", state), "I1+1 O3+1 N5+3 O9+1 N11+3 E15+1 O17+1 ");
  EXPECT_EQ(state, 1);
  // The continued line starts no statement, so its Rem is the keyword.
  EXPECT_EQ(Highlight("Rem", state), "K1+3 ");
  EXPECT_EQ(state, 0);
  // The error token covers the text from the opening quote to the end of the line, five characters
  // from column 5.
  EXPECT_EQ(Highlight("s = \"open", state), "I1+1 O3+1 E5+5 ");
  EXPECT_EQ(Highlight("", state), "");
  EXPECT_EQ(state, 0);
}

}  // namespace
}  // namespace volmerix::script::basic
