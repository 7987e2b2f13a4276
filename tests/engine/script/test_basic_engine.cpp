/*
 * Runs BasicScript sources through the complete engine and compares the outcome as one string.
 * Compile stops after compilation and returns "ok" or "line:column message". RunBasic also
 * executes the script and returns its ShowMessage lines followed by the run-time error, if one was
 * thrown. Most tests are tables of Case entries fed to one of these two helpers, and each helper
 * call builds its own Script, so cases do not influence each other through variables. The last two
 * tests use the engine directly, for repeated execution and for splitting a single line into
 * tokens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Script.h"

// BasicScript through the whole engine: the compile errors the checker
// reports on Basic trees (with the positions the front end gives the nodes),
// run-time error positions, and the highlighter entry point.
namespace volmerix::script {
namespace {

// One unit serves the scripts of this file. No host names are added to it here, so a name is
// unknown in the cases unless the script declares it or the engine supplies it.
const GlobalUnit& Unit() {
  static GlobalUnit unit;
  return unit;
}

std::string Compile(const std::string& text) {
  Script s(Unit());
  EXPECT_TRUE(s.setDialect("BasicScript"));
  s.setText(text);
  if (s.compile()) return "ok";
  return s.errorPos() + " " + s.errorMessage();
}

// Receives the messages of one run. RunBasic hands its address to the script as the host context.
struct Lines {
  std::vector<std::string> lines;
};

// The context arrives as an untyped pointer, so it must be the Lines object given to
// setHostContext; another type would be misread. The text is copied into a string, and the view
// need not outlive the call.
void Collect(void* host, std::string_view text) { static_cast<Lines*>(host)->lines.emplace_back(text); }

// ShowMessage lines joined by "|", then "error l:c message" of an uncaught error.
std::string RunBasic(const std::string& text) {
  Script s(Unit());
  s.setDialect("BasicScript");
  s.setText(text);
  // The "compile" prefix keeps a script that did not compile apart from one that failed while
  // running, which gives "error".
  if (!s.compile()) return "compile " + s.errorPos() + " " + s.errorMessage();
  Lines out;
  // Set before execute, and the object stays alive until the run is over, because the handler
  // writes into it during the run.
  s.setHostContext(&out);
  s.setMessageHandler(&Collect);
  std::string result;
  try {
    s.execute();
  } catch (const ScriptError& e) {
    // The error is stored and not returned at once, so lines shown before it are kept: a script
    // that shows "a" and then throws gives "a|error 2:3 stop".
    result = "error " + std::to_string(e.line()) + ":" + std::to_string(e.column()) + " " + e.what();
  }
  std::string joined;
  for (const std::string& l : out.lines) joined += l + "|";
  return joined + result;
}

// The first field just labels a failure in the test output; the script text and the expected
// string do the checking.
struct Case {
  const char* what;
  const char* text;
  const char* expected;
};

TEST(BasicCompileErrors, MessageAndPosition) {
  // Something missing is reported just after the last token before the gap: "If a > 0 And a < 5"
  // has 18 characters, so the absent Then is at 2:19. Something wrong is reported where it stands.
  // Names ignore case, so "Dim b, A" after "Dim a" is a redeclaration. Undeclared names are
  // refused with or without Option Explicit, even in a branch under a constant False. The error
  // for nine dimensions points at the opening parenthesis, the one for bounds 5 To 3 at the bound
  // itself.
  const Case cases[] = {
      {"missing End If", "If 1 Then\n  x = 1\nEnd Sub", "2:8 Ожидается 'End If'"},
      {"text ends in a block", "Dim x\nDo\n  x = 1", "3:8 Неожиданный конец текста"},
      {"missing Then", "Dim a\nIf a > 0 And a < 5\nEnd If", "2:19 Ожидается 'Then'"},
      {"missing operand", "ShowMessage 1 +", "1:16 Ожидается выражение"},
      {"missing identifier", "Dim 1", "1:5 Ожидается идентификатор"},
      {"text after a statement", "Dim x\nx = 1 2", "2:6 Ожидается конец строки"},
      {"unknown identifier", "Dim x\nx = y", "2:5 Неизвестный идентификатор: 'y'"},
      {"unknown identifier in dead code", "If False Then Foo 1", "1:15 Неизвестный идентификатор: 'Foo'"},
      {"nothing implicit", "Option Explicit\ncount = 1", "2:1 Неизвестный идентификатор: 'count'"},
      {"local seen only after its Dim", "Sub P\n  x = 1\n  Dim x\nEnd Sub", "2:3 Неизвестный идентификатор: 'x'"},
      {"unknown type", "Dim x As Float", "1:10 Неизвестный тип: 'Float'"},
      {"redeclared", "Dim a\nDim b, A", "2:8 Повторное объявление: 'A'"},
      {"named like a type", "Dim Date", "1:5 Повторное объявление: 'Date'"},
      {"routine redeclared", "Sub P\nEnd Sub\nFunction p\nEnd Function", "3:10 Повторное объявление: 'p'"},
      {"too many arguments", "Sub P(a)\nEnd Sub\nP 1, 2", "3:1 Неверное число параметров"},
      {"too few arguments", "Function F(a, b)\nEnd Function\nShowMessage F(1)", "3:13 Неверное число параметров"},
      {"required after a default", "Sub P(Optional a = 1, b)\nEnd Sub", "1:23 Неверное число параметров"},
      {"by-ref argument not a variable", "Sub P(ByRef a)\nEnd Sub\nP 1 + 2", "3:3 Ожидается переменная"},
      {"constant from a variable", "Dim v\nConst C = v + 1", "2:11 Ожидается константное выражение"},
      {"bound not constant", "Dim n\nDim a(n)", "2:7 Ожидается константное выражение"},
      {"default not constant", "Dim n\nSub P(Optional a = n)\nEnd Sub", "2:20 Ожидается константное выражение"},
      {"bad bounds", "Dim a(5 To 3)", "1:7 Неверные границы массива"},
      {"too many dimensions", "Dim a(1, 1, 1, 1, 1, 1, 1, 1, 1)", "1:6 Неверные границы массива"},
      {"index count", "Dim m(2, 2)\nm[1] = 0", "2:1 Неверное число индексов"},
      {"indexing a typed scalar", "Dim i As Integer\ni(1) = 0", "2:1 Несовместимые типы"},
      {"array into a typed scalar", "Dim a(2)\nDim i As Integer\ni = a", "3:5 Несовместимые типы"},
      {"assign to a constant", "Const C = 1\nC = 2", "2:1 Нельзя присвоить значение: 'C'"},
      {"assign to a routine", "Sub P\nEnd Sub\nP = 1", "3:1 Нельзя присвоить значение: 'P'"},
      {"Sub used as a value", "Sub P\nEnd Sub\nDim x\nx = P", "4:5 Процедура не возвращает значение: 'P'"},
      {"Exit For outside For", "Do\n  Exit For\nLoop", "2:3 Оператор 'Exit For' здесь недопустим"},
      {"Continue Do outside Do", "Dim i\nFor i = 1 To 2\n  Continue Do\nNext", "3:3 Оператор 'Continue Do' здесь недопустим"},
      {"Exit While outside While", "Exit While", "1:1 Оператор 'Exit While' здесь недопустим"},
      {"Exit Sub in a Function", "Function F\n  Exit Sub\nEnd Function", "2:3 Оператор 'Exit Sub' здесь недопустим"},
      {"Exit Function at the top", "Exit Function", "1:1 Оператор 'Exit Function' здесь недопустим"},
      {"Return with a value in a Sub", "Sub P\n  Return 1\nEnd Sub", "2:3 Оператор 'Return' здесь недопустим"},
      {"Return with a value at the top", "Return 1", "1:1 Оператор 'Return' здесь недопустим"},
      {"bare Throw outside a handler", "Throw", "1:1 Оператор 'Throw' здесь недопустим"},
      {"nested Sub", "Sub P\n  Sub Q\n  End Sub\nEnd Sub", "2:3 Оператор 'Sub' здесь недопустим"},
      {"stray Next", "Dim x\nx = 1\nNext", "3:1 Оператор 'Next' здесь недопустим"},
      {"unterminated string", "ShowMessage \"abc", "1:13 Незавершённая строка"},
      {"bad character", "Dim x\nx = 1 # 2", "2:7 Недопустимый символ: '#'"},
      {"bad number", "Dim x\nx = &H1FFFFFFFFFFFFFFFF", "2:5 Неверное число: '&H1FFFFFFFFFFFFFFFF'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Compile(c.text), c.expected) << c.what;
}

// Name(...) as an assignment target is checked like Name[...] once the
// checker knows Name is a declared array.
TEST(BasicCompileErrors, IndexCountThroughParentheses) {
  // One index for two dimensions, then two for one. Both are found at compile time because the Dim
  // fixes the number of dimensions, and both point at the array name.
  EXPECT_EQ(Compile("Dim m(2, 2)\nm(1) = 0"), "2:1 Неверное число индексов");
  EXPECT_EQ(Compile("Dim m(2)\nm(1, 1) = 0"), "2:1 Неверное число индексов");
}

TEST(BasicCompileErrors, LegalFormsCompile) {
  // The counterparts of the refusals above. Exit For looks through the inner Do to the For around
  // it, and a second Catch may use the same variable name again. A variable may be called Max or
  // Time like a library function, whereas Date is refused above because it is a type. The scripts
  // are compiled but not run.
  const Case cases[] = {
      {"Exit For through a Do", "Dim i\nFor i = 1 To 2\n  Do\n    Exit For\n  Loop\nNext", "ok"},
      {"Return without value at the top", "Return", "ok"},
      {"Throw inside Catch", "Try\nCatch\n  Throw\nEnd Try", "ok"},
      {"Exit Sub inside Sub", "Sub P\n  If True Then Exit Sub\nEnd Sub", "ok"},
      {"result assignment", "Function F\n  F = 1\nEnd Function\nShowMessage F", "ok"},
      {"variables named like library names", "Dim Max, Time\nMax = 1 : Time = 2", "ok"},
      {"Catch variable reused", "Try\nCatch e\nEnd Try\nTry\nCatch e\nEnd Try", "ok"},
      {"host-style identifiers", "Dim _Close\n_Close = 1", "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(Compile(c.text), c.expected) << c.what;
}

TEST(BasicRunTimeErrors, PointAtTheOperatorOrCall) {
  const Case cases[] = {
      {"integer division", "Dim z\nShowMessage 1 + 7 \\ z", "error 2:19 Деление на ноль"},
      {"Mod", "Dim z\nz = 5 Mod z", "error 2:7 Деление на ноль"},
      {"power of zero", "ShowMessage 0 ^ -1", "error 1:15 Деление на ноль"},
      {"index", "Dim a(2)\na(1) = 1\nShowMessage a(3)", "error 3:13 Индекс вне диапазона"},
      {"Step 0", "Dim i\nFor i = 1 To 2 Step 0\nNext", "error 2:1 Шаг цикла равен нулю"},
      {"thrown text", "Sub P\n  Throw \"stop\"\nEnd Sub\nShowMessage \"a\"\nP", "a|error 2:3 stop"},
      {"inside a library function", "ShowMessage 1 + CInt(\"x\")", "error 1:17 Невозможно преобразовать 'x' в число"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunBasic(c.text), c.expected) << c.what;
}

// a(i)(j) is a(i, j) on a two-dimensional array, read or written; on an array
// of arrays the second group indexes the element.
TEST(BasicExecution, ChainedParenthesesIndexOneArray) {
  // Written through two groups and read back through one, so both spellings must reach the same
  // element.
  EXPECT_EQ(RunBasic("Dim w(1 To 2, 1 To 2)\nw(2)(1) = 3\nShowMessage w(2, 1)"), "3|");
  // Three spellings of one element, each giving 5, hence "555".
  EXPECT_EQ(RunBasic("Dim w(1 To 2, 1 To 2)\nw(1, 2) = 5\nShowMessage w(1)(2) & w[1][2] & w(1)[2]"), "555|");
  // v(0) is the inner array and its element 1 is 2; v(1) is the plain 3.
  EXPECT_EQ(RunBasic("Dim v\nv = Array(Array(1, 2), 3)\nShowMessage v(0)(1) & v(1)"), "23|");
}

// A dynamic array has as many dimensions as its last ReDim gave it: the
// index count is checked when the element is read or written.
TEST(BasicExecution, DynamicArrayTakesTheIndicesOfItsReDim) {
  // "Dim m()" tells the compiler nothing about dimensions, so a wrong index count appears as
  // "error" from the run and not as "compile". After ReDim m(1, 2) the upper bound of dimension 2
  // is 2. The parameter case passes a fixed array through a(): SetCorner stores 7 by reference and
  // Corner reads the same element back.
  const Case cases[] = {
      {"typed, two dimensions", "Dim m() As Double\nReDim m(1, 2)\nm(1, 2) = 1.5\nShowMessage m(1, 2) & \" \" & UBound(m, 2)",
       "1.5 2|"},
      {"untyped, two dimensions", "Dim m()\nReDim m(1, 2)\nm(0, 1) = \"a\"\nm[1, 2] = \"b\"\nShowMessage m(0, 1) & m[1][2]",
       "ab|"},
      {"three dimensions, compound", "Dim m() As Integer\nReDim m(1, 1, 1)\nm(1, 1, 1) = 2\nm(1, 1, 1) = m(1, 1, 1) + 3\nShowMessage m(1, 1, 1)",
       "5|"},
      {"a two-dimensional array through an a() parameter",
       "Function Corner(a() As Double) As Double\n  Corner = a(1, 2)\nEnd Function\n"
       "Sub SetCorner(ByRef a() As Double)\n  a(1, 2) = 7\nEnd Sub\n"
       "Dim m(1, 2) As Double\nSetCorner m\nShowMessage Corner(m)",
       "7|"},
      {"too few indices at run time", "Dim m() As Double\nReDim m(1, 2)\nShowMessage m(1)",
       "error 3:13 Неверное число индексов"},
      {"too many indices at run time", "Dim m() As Double\nReDim m(3)\nm(1, 1) = 1",
       "error 3:1 Неверное число индексов"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunBasic(c.text), c.expected) << c.what;
}

// t = t & piece appends in place when t owns its text; the result is the
// one & gives: the piece as its text, a shared copy untouched.
TEST(BasicExecution, ConcatenationToItselfKeepsTheValuesOfAmpersand) {
  // The loop adds the counter, a comma and 0.5 on each pass: "1,0.5", then "1,0.52,0.5", then
  // "1,0.52,0.53,0.5". An Empty variable counts as empty text. In the copy case t and u start from
  // the same "ab"; appending to one in place must not show in the other, hence "abc abd". The
  // number 12 becomes the text "123" of length 3. An array is refused at the & in column 7.
  const Case cases[] = {
      {"texts and numbers", "Dim t As String\nDim i\nFor i = 1 To 3\n  t = t & i & \",\"\n  t = t & 0.5\nNext\nShowMessage t",
       "1,0.52,0.53,0.5|"},
      {"untyped from Empty", "Dim t\nt = t & True\nt = t & \"!\"\nShowMessage t", "True!|"},
      {"a copy stays as it was", "Dim t, u\nt = \"ab\"\nu = t\nt = t & \"c\"\nu = u & \"d\"\nShowMessage t & \" \" & u",
       "abc abd|"},
      {"a number variable becomes its text", "Dim t\nt = 12\nt = t & 3\nShowMessage t & \" \" & Len(t)", "123 3|"},
      {"an array is no text", "Dim t, a(2)\nt = \"x\"\nt = t & a", "error 3:7 Несовместимые типы"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunBasic(c.text), c.expected) << c.what;
}

// Compiled once and executed three times on the same Script, which keeps the globals between runs.
// Candles has no initial value in its Dim and so counts up to 3. The "= 0" of PerRun is carried
// out again on every run, so it ends at 1.
TEST(BasicExecution, GlobalsPersistAcrossExecutions) {
  Script s(Unit());
  s.setDialect("BasicScript");
  s.setText(
      "Dim Candles As Integer\r\nDim PerRun As Integer = 0\r\nCandles = Candles + 1 : PerRun = PerRun + 1\r\n");
  ASSERT_TRUE(s.compile()) << s.errorPos() << " " << s.errorMessage();
  for (int i = 0; i < 3; ++i) s.execute();
  EXPECT_EQ(s.getVariable("Candles").toInt(), 3);
  // The host's lookup ignores case as well: "perrun" finds PerRun.
  EXPECT_EQ(s.getVariable("perrun").toInt(), 1);
}

TEST(BasicExecution, TokenizeLineUsesTheBasicLexer) {
  // Passed by reference and updated by each call, so that a caller can carry it from one line to
  // the next.
  int state = 0;
  const std::vector<Token> tokens = tokenizeLine("BasicScript", "Rem x", state);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].type, Token::Comment);
  // The trailing underscore continues the statement on the next line. It comes back as an operator
  // token, and the call leaves the state at 1, which is why the state is checked after it.
  EXPECT_EQ(tokenizeLine("BasicScript", "a = b _", state).back().type, Token::Operator);
  EXPECT_EQ(state, 1);
}

}  // namespace
}  // namespace volmerix::script
