// The library seen from scripts: argument conversion, var parameters written
// back, run-time errors with their positions, per-script state (generator,
// message handler) and the names of one dialect.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "script/Script.h"

using namespace volmerix::script;

namespace {

// The test framework builds a new fixture for each test, so the tests do not share a unit. Within
// a test, the scripts are built on the same unit_ and keep their own variables and state.
class LibraryScript : public ::testing::Test {
protected:
  // Freezing happens before a test body can create a Script on the unit. One test below also uses
  // it from several threads at once.
  LibraryScript() { unit_.freeze(); }

  // Compiles and runs text once; false (with a failure) when it does not compile.
  bool Run(Script& script, std::string_view dialect, std::string_view text) {
    EXPECT_TRUE(script.setDialect(dialect));
    script.setText(text);
    // A compile error is recorded here with its position and the source, so callers only need to
    // stop. An error raised by execute() is not caught and leaves the helper as an exception.
    if (!script.compile()) {
      ADD_FAILURE() << script.errorPos() << " " << script.errorMessage() << "\n" << text;
      return false;
    }
    script.execute();
    return true;
  }

  // Wraps the body in a main block, runs it and reads one variable back. When compilation fails,
  // the failure is already recorded and the null result only keeps the caller going.
  Variant Pascal(std::string_view body, std::string_view decls = "var r: variant;", std::string_view name = "r") {
    Script script(unit_);
    const std::string text = std::string(decls) + "\nbegin\n" + std::string(body) + "\nend.";
    if (!Run(script, "PascalScript", text)) return Variant::null();
    return script.getVariable(name);
  }

  // The run-time error of a Pascal main block, as "line:column message".
  std::string PascalError(std::string_view body) {
    Script script(unit_);
    script.setText("var r: variant;\nbegin\n" + std::string(body) + "\nend.");
    // The prefix keeps a compile error from passing for the expected run-time error.
    if (!script.compile()) return "compile " + script.errorMessage();
    try {
      script.execute();
    } catch (const ScriptError& e) {
      return std::to_string(e.line()) + ":" + std::to_string(e.column()) + " " + e.what();
    }
    return "no error";
  }

  GlobalUnit unit_;
};

}  // namespace

TEST_F(LibraryScript, ConversionsAndPictures) {
  // Script values are converted on the way in: 2.1 under %d is rounded up to 3, and a single value
  // such as 1.5 can stand in for the argument array. StrToInt takes hexadecimal and outer spaces:
  // 255 + 16 gives 271.
  const struct { const char* body; const char* text; } cases[] = {
      {"r := FormatFloat('0.00', 1.005);", "1.01"},
      {"r := FormatFloat('#,##0.00', 1234567.891);", "1,234,567.89"},
      {"r := Format('%d|%5.2f|%-3s|%x', [2.1, 3.14159, 'ab', 255]);", "3| 3.14|ab |FF"},
      {"r := Format('%s', 1.5);", "1.5"},
      {"r := IntToStr(StrToInt('$FF') + StrToInt(' 0x10 '));", "271"},
      {"r := IntToHex(-1, 4);", "FFFFFFFFFFFFFFFF"},
      {"r := FloatToStr(1 / 3);", "0.333333333333333"},
      {"r := Chr(1071) + Chr(65);", "ЯA"},
      {"r := Copy('Привет', 2, 3) + '|' + Copy('abc', 0, 2) + '|' + Copy('abc', 9, 1);", "рив|ab|"},
      {"r := UpperCase('ёлка tree');", "ЁЛКА TREE"},
      {"r := StringReplace('a.b.c', '.', '::');", "a::b::c"},
      {"r := DateToStr(EncodeDate(2000, 2, 29)) + ' ' + TimeToStr(EncodeTime(18, 5, 7, 0));", "29.02.2000 18:05:07"},
      {"r := FormatDateTime('yyyy-mm-dd hh:nn', StrToDateTime('5.3.07 9:04'));", "2007-03-05 09:04"},
  };
  for (const auto& c : cases) EXPECT_EQ(Pascal(c.body).toText(), c.text) << c.body;
  // Round goes upward, not to the nearest: 2.5 gives 3 but -2.9 gives -2, the same as Trunc. The
  // factors 10 and 100 keep the three results apart in one sum.
  EXPECT_EQ(Pascal("r := Round(2.5) + Round(-2.9) * 10 + Trunc(-2.9) * 100;").toInt(), 3 - 20 - 200);
  EXPECT_EQ(Pascal("r := Pos('', 'abc') + Pos('c', 'abc') * 10;").toInt(), 30);
  EXPECT_EQ(Pascal("r := DayOfWeek(0) * 10 + DayOfWeek(1);").toInt(), 71);
  // One Real operand makes the result Real; two Integers stay Integer.
  EXPECT_EQ(Pascal("r := Max(2, 3.5);").kind(), Kind::Real);
  EXPECT_EQ(Pascal("r := Min(2, 3);").kind(), Kind::Integer);
}

TEST_F(LibraryScript, ConversionRulesOfTheLanguage) {
  // As plain texts 'true' and 'True' would differ, so the last row holds only when both sides are
  // compared as Booleans.
  const struct {
    const char* decls;
    const char* body;
    const char* r;
  } cases[] = {
      {"var r, v: variant; c: char;", "v := 'ab'; c := v; r := c;", "a"},  // a Char keeps the first character
      {"var r: variant; c: char;", "c := 'ab'; r := c;", "a"},
      // The lowest Integer as text reads as an Integer, so * 1 keeps every digit.
      {"var r, v: variant;", "v := '-9223372036854775808'; r := v * 1;", "-9223372036854775808"},
      // A String against a Boolean compares as Booleans.
      {"var r, a, b: variant;", "a := 'True'; b := False; r := a > b;", "True"},
      {"var r, a, b: variant;", "a := 'true'; b := True; r := a = b;", "True"},
  };
  for (const auto& c : cases) EXPECT_EQ(Pascal(c.body, c.decls).toText(), c.r) << c.body;
}

TEST_F(LibraryScript, VarParametersAreWrittenBack) {
  // Delete leaves 'aef', then Insert puts 'XY' before its second character.
  EXPECT_EQ(Pascal("s := 'abcdef'; Delete(s, 2, 3); Insert('XY', s, 2);", "var s: string;", "s").toText(), "aXYef");
  EXPECT_EQ(Pascal("i := 5; Inc(i); Inc(i, 10); Dec(i, 2);", "var i: integer;", "i").toInt(), 14);
  EXPECT_EQ(Pascal("x := 1.5; Inc(x);", "var x: real;", "x").toReal(), 2.5);
  // The result is stored back in the variable's declared type, so a byte wraps from 255 to 0.
  EXPECT_EQ(Pascal("b := 255; Inc(b);", "var b: byte;", "b").toInt(), 0);
  // Packs the decoded parts into one number: 2000 * 10000 + 2 * 100 + 29, plus 18 hours as .18.
  // All seven outputs are word variables, not variants.
  EXPECT_DOUBLE_EQ(Pascal("DecodeDate(EncodeDate(2000, 2, 29) + 0.75, y, m, d); DecodeTime(0.75, h, n, s, z);"
                   " r := y * 10000 + m * 100 + d + h / 100;",
                   "var r: variant; y, m, d, h, n, s, z: word;").toReal(),
            20000229.18);
  // Growing from 3 to 5 keeps a[2]: Low 0, High 4 and the element 7 make "047".
  EXPECT_EQ(Pascal("SetLength(a, 3); a[2] := 7; SetLength(a, 5); r := IntToStr(Low(a)) + IntToStr(High(a)) + IntToStr(a[2]);",
                   "var r: variant; a: array of integer;").toText(),
            "047");
}

// An array held in a variant keeps its lower bound and only moves the upper one: 1..3 resized to 5
// becomes 1..5, and the new element reads 0. With 1..2, 5..6 resized to 3, 3, the bounds become
// 1..3 and 5..7. Elements keep their index, not their place in order: f[1] is still d[1] after d
// restarts at 0.
TEST_F(LibraryScript, SetLengthKeepsTheBoundsOfAnArrayInAVariant) {
  // r lists Low and High of each dimension, then the probed elements.
  const struct {
    const char* dialect;
    const char* text;
    const char* r;
  } cases[] = {
      {"PascalScript",
       "var f: array[1..3] of integer; v, r: variant;\nbegin\n f[1] := 7; f[2] := 8; f[3] := 9; v := f;"
       " SetLength(v, 5);\n r := IntToStr(Low(v)) + IntToStr(High(v)) + IntToStr(v[2]) + IntToStr(v[3]) + IntToStr(v[5]);"
       "\nend.",
       "15890"},
      {"PascalScript",
       "var f: array[1..3] of integer; v, r: variant;\nbegin\n f[1] := 7; f[2] := 8; v := f; SetLength(v, 2);\n"
       " r := IntToStr(Low(v)) + IntToStr(High(v)) + IntToStr(v[1]) + IntToStr(v[2]);\nend.",
       "1278"},
      {"PascalScript",
       "var g: array[1..2, 5..6] of integer; v, r: variant;\nbegin\n g[2, 6] := 4; v := g; SetLength(v, 3, 3);\n"
       " r := IntToStr(Low(v, 1)) + IntToStr(High(v, 1)) + IntToStr(Low(v, 2)) + IntToStr(High(v, 2)) +"
       " IntToStr(v[2, 6]);\nend.",
       "13574"},
      // A variable declared as a dynamic array restarts at 0, whatever it was given.
      {"PascalScript",
       "var f: array[1..3] of integer; d: array of integer; r: variant;\nbegin\n f[1] := 7; d := f;"
       " SetLength(d, 2);\n r := IntToStr(Low(d)) + IntToStr(High(d)) + IntToStr(d[1]);\nend.",
       "017"},
      {"C++Script",
       "int f[3]; int d[]; variant v, r;\n{ f[1] = 7; v = f; SetLength(v, 5); d = f; SetLength(d, 4);\n"
       " r = IntToStr(Low(v)) + IntToStr(High(v)) + IntToStr(v[1]) + IntToStr(Low(d)) + IntToStr(High(d)) +"
       " IntToStr(d[1]); }",
       "047037"},
      {"BasicScript",
       "Dim f(1 To 3) As Integer\nDim v, r\nf(2) = 8\nv = f\nSetLength(v, 4)\n"
       "r = CStr(LBound(v)) & CStr(UBound(v)) & CStr(v(2))",
       "148"},
  };
  for (const auto& c : cases) {
    Script script(unit_);
    // Run has already recorded the failure, so the remaining rows can still be checked.
    if (!Run(script, c.dialect, c.text)) continue;
    EXPECT_EQ(script.getVariable("r").toText(), c.r) << c.text;
  }
  // A host array in a host variable keeps its bounds and elements too.
  Script script(unit_);
  Variant host = Variant::array({Bounds{1, 3}}, ElemType::Real);
  host.set({3}, Variant(2.5));
  // H is set before compilation because the script text uses it without declaring it.
  script.setVariable("H", host);
  ASSERT_TRUE(Run(script, "PascalScript",
                  "var r: variant;\nbegin\n SetLength(H, 4);\n r := FloatToStr(Low(H)) + ' ' + FloatToStr(H[3]);"
                  "\nend."));
  EXPECT_EQ(script.getVariable("r").toText(), "1 2.5");
  // SetLength changed the host's variable itself, not a copy. The parentheses keep the comma
  // inside the braces from splitting the macro's arguments.
  EXPECT_EQ(script.getVariable("H").bounds(1), (Bounds{1, 4}));
}

TEST_F(LibraryScript, RunTimeErrorsCarryTheCallPosition) {
  EXPECT_EQ(PascalError("r := 1;\n  r := Sqrt(-1);"), "4:8 Недопустимый аргумент функции 'Sqrt'");
  EXPECT_EQ(PascalError("r := EncodeDate(2001, 2, 29);"), "3:6 Неверная дата");
  EXPECT_EQ(PascalError("r := StrToInt('1.5');"), "3:6 Невозможно преобразовать '1.5' в число");
  EXPECT_EQ(PascalError("r := Format('%d %d', [1]);"), "3:6 Неверный формат: '%d %d'");
  EXPECT_EQ(PascalError("r := Power(0, -1);"), "3:6 Деление на ноль");
  EXPECT_EQ(PascalError("r := Chr(-1);"), "3:6 Индекс вне диапазона");
  // A script can catch a library error and read its text; outside a handler, as in the next check,
  // ExceptionMessage is empty.
  EXPECT_EQ(Pascal("try r := Ln(0); except r := ExceptionMessage; end;").toText(), "Недопустимый аргумент функции 'Ln'");
  EXPECT_EQ(Pascal("r := ExceptionMessage;").toText(), "");
}

TEST_F(LibraryScript, EachScriptHasItsOwnGeneratorSeededOnCompile) {
  const std::string text = "var a, b, c: integer;\nbegin a := Random(1000); b := Random(1000); c := Random(1000); end.";
  Script first(unit_), second(unit_);
  ASSERT_TRUE(Run(first, "PascalScript", text));
  // These two draws come between the first script's runs. With a shared generator they would shift
  // the 202 expected below.
  ASSERT_TRUE(Run(second, "PascalScript", "var x: integer;\nbegin x := Random(1000); x := Random(1000); end."));
  std::vector<std::int64_t> sequence = {first.getVariable("a").toInt(), first.getVariable("b").toInt(),
                                        first.getVariable("c").toInt()};
  EXPECT_EQ(sequence, (std::vector<std::int64_t>{0, 31, 861}));
  first.execute();  // the generator goes on from where it stopped
  EXPECT_EQ(first.getVariable("a").toInt(), 202);
  ASSERT_TRUE(first.compile());  // a new compilation seeds 0 again
  first.execute();
  EXPECT_EQ(first.getVariable("a").toInt(), 0);
  // Assigning RandSeed restarts the sequence, so the first value, 0, comes again after two
  // discarded draws.
  EXPECT_EQ(Pascal("Random; Random; RandSeed := 0; r := Random(1000);").toInt(), 0);
}

TEST_F(LibraryScript, ShowMessageReachesThisScriptsHost) {
  std::vector<std::string> shown;
  Script script(unit_);
  script.setHostContext(&shown);
  // The handler captures nothing; it finds the vector through the host pointer set above, so the
  // cast must match the type passed to setHostContext. The text is copied into a string, as a view
  // does not own its characters.
  script.setMessageHandler([](void* host, std::string_view text) {
    static_cast<std::vector<std::string>*>(host)->emplace_back(text);
  });
  ASSERT_TRUE(Run(script, "PascalScript", "begin ShowMessage('Привет ' + IntToStr(2)); end."));
  EXPECT_EQ(shown, (std::vector<std::string>{"Привет 2"}));
  // Without a handler ShowMessage is no error and the script runs to its end.
  Script silent(unit_);
  EXPECT_TRUE(Run(silent, "PascalScript", "begin ShowMessage('nobody'); end."));
}

TEST_F(LibraryScript, NamesOfOneDialect) {
  Script basic(unit_);
  ASSERT_TRUE(Run(basic, "BasicScript",
                  "Dim r\nr = Mid(\"abcdef\", 2, 3) & Left(\"xyz\", 1) & Right(\"xyz\", 1) & Len(\"абв\") & "
                  "InStr(\"abc\", \"c\") & UCase(\"ё\") & CInt(2.1) & vbTab\n"));
  // In order: "bcd", "x", "z", length 3, position 3, "Ё", 2.1 rounded up to 3, and a tab. InStr is
  // 1-based.
  EXPECT_EQ(basic.getVariable("r").toText(), "bcdxz33Ё3\t");

  Script js(unit_);
  ASSERT_TRUE(Run(js, "JScript",
                  "var s = \"Привет\"; var a = [1, 2];\n"
                  "var r = s.charAt(1) + s.charCodeAt(0) + s.length + s.indexOf(\"ив\") + s.substring(4, 2) + "
                  "s.toUpperCase() + a.push(3) + a.length;\n"));
  // Indexes are 0-based here: charAt(1) is "р", 1055 is the code of "П", and "ив" is found at 2.
  // substring(4, 2) swaps its bounds. push returns the new length, 3, and a.length, evaluated
  // after it, is 3 too.
  EXPECT_EQ(js.getVariable("r").toText(), "р1055" "6" "2" "ив" "ПРИВЕТ" "33");

  Script pascal(unit_);
  // The same name that Basic accepts above must fail at compile time in Pascal, not when the call
  // is reached.
  pascal.setText("var r: variant;\nbegin r := Mid('abc', 1, 1); end.");
  EXPECT_FALSE(pascal.compile());
  EXPECT_EQ(pascal.errorMessage(), "Неизвестный идентификатор: 'Mid'");
}

TEST_F(LibraryScript, CppScriptCallsTheSameLibrary) {
  Script script(unit_);
  // Square brackets build the argument array for Format in this dialect as well.
  ASSERT_TRUE(Run(script, "C++Script",
                  "string r;\n{ r = FormatFloat(\"0.0000\", 1.23456) + \"|\" + IntToStr(Length(\"абв\")) + \"|\" +"
                  " Format(\"%.3d\", [5]) + \"|\" + Trim(\"  x  \"); }"));
  EXPECT_EQ(script.getVariable("r").toText(), "1.2346|3|005|x");
}

TEST_F(LibraryScript, CatalogueShowsSignaturesAndDialectNames) {
  // Returns a pointer into the catalogue it is given, or null when the name is absent. The
  // catalogues below are therefore kept in named variables; a pointer into a temporary would
  // dangle.
  auto find = [](const Catalogue& c, std::string_view name) -> const Catalogue::Function* {
    for (const auto& f : c.functions)
      if (f.name == name) return &f;
    return nullptr;
  };
  Script script(unit_);
  const Catalogue pascal = script.catalogue();
  const Catalogue::Function* format = find(pascal, "FormatFloat");
  // ASSERT stops the test here, as the next lines read through the pointer.
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->declaration, "function FormatFloat(Format: string; Value: Extended): string");
  EXPECT_EQ(format->category, "Преобразование");
  EXPECT_EQ(format->description, "");
  EXPECT_EQ(find(pascal, "Mid"), nullptr);
  ASSERT_TRUE(script.setDialect("BasicScript"));
  // The catalogue follows the dialect set at the time of the call, without a text or a
  // compilation, and has to be fetched again after a change.
  const Catalogue basic = script.catalogue();
  ASSERT_NE(find(basic, "Mid"), nullptr);
  EXPECT_EQ(find(basic, "Mid")->category, "Строки");
  bool red = false;
  for (const auto& c : basic.constants) red = red || c.name == "clRed";
  EXPECT_TRUE(red);
}

TEST_F(LibraryScript, GeneratorsOfScriptsOnTwoThreadsStayApart) {
  // Each step multiplies the sum by 31, so s depends on the order of the draws as well as on their
  // values. The product reaches about 3.1e10, which needs more than 32 bits.
  const std::string text =
      "var s, i: integer;\nbegin s := 0; for i := 1 to 2000 do s := s * 31 mod 1000000007 + Random(1000); end.";
  Script reference(unit_);
  ASSERT_TRUE(Run(reference, "PascalScript", text));
  const std::int64_t expected = reference.getVariable("s").toInt();
  // Sized before the threads start and not resized after that; each worker writes only its own
  // element, so no lock is needed.
  std::vector<std::int64_t> results(4);
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < results.size(); ++t) {
    // t is captured by value because the loop goes on changing it while the worker runs. The other
    // captures are references, valid because the threads are joined before the test ends.
    workers.emplace_back([&, t] {
      Script script(unit_);
      script.setText(text);
      // An early return leaves this worker's slot at 0, and the comparison at the end is what
      // reports it.
      if (!script.compile()) return;
      script.execute();
      results[t] = script.getVariable("s").toInt();
    });
  }
  // Joining comes before the results are read: it makes the workers' writes visible here, and a
  // std::thread destroyed while still joinable would end the program.
  for (std::thread& w : workers) w.join();
  for (std::int64_t r : results) EXPECT_EQ(r, expected);
}
