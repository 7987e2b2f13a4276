/*
 * Tests the script engine as its host sees it, by compiling short scripts and checking logs,
 * output, error texts and variable values. The fixture registers the handlers below in one shared
 * unit and freezes it before its tests run. A test gives the unit to a Script, sets text and
 * variables, compiles, executes and reads the results back. Values cross between script and host
 * through handler arguments and results, named variables, handles or direct slots. Later tests put
 * limits on memory, running time and call depth, then check what survives a stopped run.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "ScriptTestUtil.h"

// The host interface: host variables, handles, copies, interruption, the call
// depth limit, host functions and the catalogue.
namespace volmerix::script {
namespace {

// ---------------------------------------------------------------- host functions

struct Calls {
  // One entry for each recorded call, in call order, so that a test can compare the whole sequence
  // at once.
  std::vector<std::string> log;
};

// Builds text such as MOVE(Integer:30,Integer:6,Integer:0). Putting the kind next to the value
// exposes the conversion: an argument that stayed Real would give a different string even if its
// number were equal.
std::string Describe(const CallContext& c) {
  std::string s(c.name);
  s += "(";
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    if (i) s += ",";
    s += std::string(KindName(c.args[i].kind())) + ":" + c.args[i].toText();
  }
  return s + ")";
}

// The cast of the host pointer is unchecked, so a script that reaches this handler must have a
// Calls object as its host context. The result is 2.5 whatever return type was declared, which
// lets tests see how the engine converts it.
void Record(CallContext& c) {
  static_cast<Calls*>(c.host)->log.push_back(Describe(c));
  c.result = 2.5;
}

// Assigns to its own argument. The caller's variable changes only because the declaration says var
// and the engine copies the argument back after the call.
void Doubler(CallContext& c) { c.args[0] = c.args[0].toInt() * 2; }
void ThrowsStd(CallContext&) { throw std::runtime_error("нет данных"); }
void ThrowsScript(CallContext&) { throw ScriptError("ошибка скрипта"); }
// An int carries no message, so the error expected for this handler is a general text with the
// function's name in it.
void ThrowsOther(CallContext&) { throw 42; }
// Returns text where the declaration promises an integer; the script can add 1 to it only if the
// engine converts the result.
void ReturnsText(CallContext& c) { c.result = "7"; }
void Reenters(CallContext& c) { c.script.execute(); }
// A refused compile() returns false instead of throwing, so the handler can hand its message to
// the script as an ordinary string.
void Recompiles(CallContext& c) { c.result = c.script.compile() ? "compiled" : c.script.errorMessage(); }

// All tests of this fixture share one unit, built once for the suite. They must treat it as
// read-only, and each makes its own Script on it.
class HostUnit : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    unit_ = new GlobalUnit;
    unit_->addConstant("_Close", 6);
    unit_->addConstant("osActive", "Активный");
    // Order and number of these registrations matter: the catalogue test expects Move as the first
    // function, Indicators before Special, and eleven functions in all.
    unit_->addFunction("function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real",
                       "Indicators", "Move", &Record);
    unit_->addFunction("function ItemsBetween(Rate1: real; Rate2: real = 0; AbsItems: boolean = False): integer;",
                       "Special", "ItemsBetween", &Record);
    unit_->addFunction("function GetPeriodCandle(Num1: integer; ResultPeriod: string; Param: byte = 0): real",
                       "Special", "GetPeriodCandle", &Record);
    unit_->addFunction("procedure DoubleIt(var X: integer)", "Special", "", &Doubler);
    unit_->addFunction("procedure FailStd", "Special", "", &ThrowsStd);
    unit_->addFunction("procedure FailScript", "Special", "", &ThrowsScript);
    unit_->addFunction("procedure FailOther", "Special", "", &ThrowsOther);
    unit_->addFunction("function Seven: integer", "Special", "", &ReturnsText);
    unit_->addFunction("procedure Again", "Special", "", &Reenters);
    unit_->addFunction("function Recompile: string", "Special", "", &Recompiles);
    // The default value is the name of a constant, not a literal. A call without arguments has to
    // log Integer:6, the value of _Close.
    unit_->addFunction("function WithConst(P: integer = _Close): integer", "Special", "", &Record);
    // From here on the unit refuses further constants and functions with std::logic_error.
    unit_->freeze();
  }
  static void TearDownTestSuite() { delete unit_; }
  static GlobalUnit* unit_;
};

GlobalUnit* HostUnit::unit_ = nullptr;

// Some arguments need converting: '1.5' becomes the real 1.5, 5.2 arrives as the integer 6, so it
// is not rounded to the nearest, and 257 wraps to 1 in a byte parameter. Omitted arguments are
// filled in before the handler runs, so it sees the full count.
TEST_F(HostUnit, ArgumentsArriveConvertedWithDefaultsAndUpperCaseName) {
  Script s(*unit_);
  Calls calls;
  s.setHostContext(&calls);
  s.setText(
      "var r: real;\nbegin\n  r := move(30, _Close);\n  r := Move;\n  r := ItemsBetween('1.5');\n"
      "  r := GetPeriodCandle(5.2, 'день', 257);\n  r := WithConst;\nend.");
  ASSERT_TRUE(s.compile()) << s.errorMessage();
  s.execute();
  const std::vector<std::string> expected = {
      "MOVE(Integer:30,Integer:6,Integer:0)", "MOVE(Integer:10,Integer:6,Integer:0)",
      "ITEMSBETWEEN(Real:1.5,Real:0,Boolean:False)", "GETPERIODCANDLE(Integer:6,String:день,Integer:1)",
      "WITHCONST(Integer:6)"};
  EXPECT_EQ(calls.log, expected);
  EXPECT_EQ(s.getVariable("r").toReal(), 3.0);  // WithConst: 2.5 converted to its integer result
}

// Write-back must reach a plain variable and an array element alike: x goes from 4 to 8 and a[2]
// from 5 to 10. The last line of output is the text "7" converted to an integer, plus 1.
TEST_F(HostUnit, ResultConvertsAndVarArgumentsAreWrittenBack) {
  auto r = scripttest::RunScript(*unit_, "PascalScript",
                                 "var x: integer; a: array[1..2] of integer;\nbegin\n  x := 4;\n  DoubleIt(x);\n"
                                 "  a[2] := 5;\n  DoubleIt(a[2]);\n  ShowMessage(x);\n  ShowMessage(a[2]);\n"
                                 "  ShowMessage(Seven + 1);\nend.");
  ASSERT_TRUE(r.compiled) << r.compileError;
  EXPECT_EQ(r.runError, "");
  EXPECT_EQ(r.output, "8\n10\n8\n");
}

TEST_F(HostUnit, HandlerFailuresBecomeRunTimeErrorsAtTheCall) {
  // The failing call stands on the third line of the script after two spaces, hence 3:3. Changing
  // the script text built in the loop shifts these positions.
  const std::pair<const char*, const char*> cases[] = {
      {"FailStd", "3:3 нет данных"},
      {"FailScript", "3:3 ошибка скрипта"},
      {"FailOther", "3:3 Ошибка во внешней функции: 'FAILOTHER'"},
  };
  for (auto [name, expected] : cases) {
    auto r = scripttest::RunScript(*unit_, "PascalScript",
                                   std::string("begin\n  ShowMessage(1);\n  ") + name + ";\nend.");
    EXPECT_EQ(r.runError, expected) << name;
  }
  // The argument cannot become an integer, so the run fails before Record is entered. Column 12 is
  // where Move starts, not where 'abc' stands: the error belongs to the call.
  auto conversion = scripttest::RunScript(*unit_, "PascalScript", "var r: real;\nbegin\n  r := 1 + Move('abc');\nend.");
  EXPECT_EQ(conversion.runError, "3:12 Невозможно преобразовать 'abc' в число");
  // A script can catch a handler's failure, and ExceptionMessage then holds the bare text without
  // the line and column prefix.
  auto caught = scripttest::RunScript(*unit_, "PascalScript",
                                      "begin\n  try FailStd; except ShowMessage(ExceptionMessage); end;\nend.");
  EXPECT_EQ(caught.output, "нет данных\n");
}

// The parameter of DoubleIt has no default, so it cannot be left out. Being a var parameter it
// also needs something to write back to, which 1 + 1 does not offer.
TEST_F(HostUnit, WrongArgumentCountIsACompileError) {
  Script s(*unit_);
  s.setText("begin\n  DoubleIt;\nend.");
  EXPECT_FALSE(s.compile());
  EXPECT_EQ(s.errorPos() + " " + s.errorMessage(), "2:3 Неверное число параметров");
  s.setText("begin\n  DoubleIt(1 + 1);\nend.");
  EXPECT_FALSE(s.compile());
  EXPECT_EQ(s.errorMessage(), "Ожидается переменная");
}

// The two refusals differ in form. A nested execute() throws and ends the run with an error at the
// call, while a nested compile() only returns false. The n printed afterwards is still 5, so the
// refused compile did not reset the globals.
TEST_F(HostUnit, ExecuteFromAHandlerOfTheSameScriptIsRefused) {
  auto r = scripttest::RunScript(*unit_, "PascalScript", "begin\n  Again;\nend.");
  EXPECT_EQ(r.runError, "2:3 Скрипт уже выполняется");
  // Recompiling from inside the run is refused too; the run goes on with its globals.
  r = scripttest::RunScript(*unit_, "PascalScript",
                            "var n: integer;\nbegin\n  n := 5;\n  ShowMessage(Recompile);\n  ShowMessage(n);\nend.");
  EXPECT_EQ(r.runError, "");
  EXPECT_EQ(r.output, "Скрипт уже выполняется\n5\n");
}

TEST(GlobalUnitRegistration, DeclarationErrors) {
  GlobalUnit unit;
  auto noop = [](CallContext&) {};
  try {
    unit.addFunction("function F(a: integer = ): real", "c", "d", noop);
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    // Columns count from 1 within the declaration text. Column 25 is the closing parenthesis,
    // found where the default value should start.
    EXPECT_EQ(e.column(), 25);
    EXPECT_STREQ(e.what(), "Ожидается выражение");
  }
  try {
    unit.addFunction("function F(a: integer; b: TFoo): real", "c", "d", noop);
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    // Column 27 is the first letter of TFoo, so the error points at the type and not at the
    // parameter b.
    EXPECT_EQ(e.column(), 27);
    EXPECT_STREQ(e.what(), "Неизвестный тип: 'TFoo'");
  }
  // The exception type tells two failures apart: a declaration that cannot be parsed gives
  // ScriptError, while one that parses but has an unusable name gives std::invalid_argument. Dim
  // falls into the second group although it is no Pascal keyword; BasicScript uses it.
  EXPECT_THROW(unit.addFunction("function begin: real", "c", "d", noop), ScriptError);
  EXPECT_THROW(unit.addFunction("function Dim: real", "c", "d", noop), std::invalid_argument);
  EXPECT_THROW(unit.addConstant("while", 1), std::invalid_argument);
  EXPECT_THROW(unit.addConstant("a-b", 1), std::invalid_argument);
  unit.addFunction("procedure AddToLog(str: string)", "Special", "AddToLog", noop);
  // Names are compared without regard to case, and functions and constants share one set of names,
  // so ADDTOLOG is taken for a constant too.
  EXPECT_THROW(unit.addFunction("procedure addtolog(s: string)", "c", "d", noop), std::invalid_argument);
  EXPECT_THROW(unit.addConstant("ADDTOLOG", 1), std::invalid_argument);
  // The return value is a zero-based index. AddToLog was the only successful registration before
  // this one, so Fibo gets 1: the rejected attempts used up no index.
  EXPECT_EQ(unit.addFunction("function Fibo(BeginRate, EndRate: real; Level: real = 0.3820): real", "Indicators",
                             "Fibo", noop),
            1u);
  unit.freeze();
  EXPECT_THROW(unit.addConstant("Late", 1), std::logic_error);
  EXPECT_THROW(unit.addFunction("procedure Late", "c", "d", noop), std::logic_error);
}

// The list covers forms the declaration parser must accept: names sharing one type, const
// parameters, negative and empty-string defaults, a trailing semicolon and type names in mixed
// case.
TEST(GlobalUnitRegistration, TheProgramsDeclarationTextsParse) {
  const char* const declarations[] = {
      "function AddItems(Rate: real; Items: integer = 0; SpreadLot: integer = 0): real",
      "function USDIsBased(Currency: string): boolean",
      "function Profit(Rate: real; Lot: integer; PosResult: Integer; Currency: string): real",
      "function SimpleRoundTo(const AValue: Double; const ADigit: Integer = -2): Double",
      "function Get(Param: integer = 6; CandlesCnt: integer = 1; Candle: integer = 0; Param0: real = 0; "
      "Range: integer = 5; Absent1: real = -1; Small1: integer = -1; Average1: integer = -1; CandlesP1: integer = -1; "
      "Mode1: integer = -1): real",
      "function SetOrder(OrdRate: real = 0; OrdLot: integer = 10000; Items: integer = 0; Spread: boolean = True; "
      "OrderType: string = ''; ID: integer = 0): boolean",
      "function GetOrder(Param: integer = 5; ID: integer = 1): variant",
      "function DeleteOrders(ID: integer = 0): boolean",
      "function ItemsBetween(Rate1: real; Rate2: real = 0; AbsItems: boolean = False): integer;",
      "procedure AddToLog(str: string)",
      "function LotValid(Lot: integer = 255): integer",
      "function TrimLot(Lot: integer): integer",
      "function SetSpread(Rate: real; Currency_: string = ''; RatePriceBID: boolean = True; "
      "ConvertPriceBID: boolean = False): real",
      "function GetPeriodCandle(Num1: integer; ResultPeriod: string; Param: byte = 0): real",
      "function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real",
      "function PriceChannel(Candles: integer = 10; Param: integer = 5; Candle: integer = 0): real",
      "function Fibo(BeginRate, EndRate: real; Level: real = 0.3820): real",
  };
  GlobalUnit unit;
  // Static, so that the lambda below can use it without a capture. It outlives the test body and
  // is therefore cleared before use, or a repeated run in the same process would find old entries.
  static std::vector<std::string> seen;
  seen.clear();
  auto record = [](CallContext& c) { seen.push_back(std::string(c.name) + "/" + std::to_string(c.args.size())); };
  for (const char* d : declarations) EXPECT_NO_THROW(unit.addFunction(d, "Special", "", record)) << d;
  unit.freeze();
  auto r = scripttest::RunScript(unit, "PascalScript",
                                 "var v: variant;\nbegin\n  v := Get;\n  v := SimpleRoundTo(1.5);\n  v := Fibo(1, 2);\n"
                                 "  v := SetOrder;\n  AddToLog('x');\n  v := GetPeriodCandle(5, 'день');\nend.");
  ASSERT_TRUE(r.compiled) << r.compileError;
  EXPECT_EQ(r.runError, "");
  // The number after the slash counts defaults as well: Get is called with no arguments and
  // receives 10. Fibo receives 3 because BeginRate and EndRate count separately although they
  // share one type.
  const std::vector<std::string> expected = {"GET/10", "SIMPLEROUNDTO/2", "FIBO/3", "SETORDER/6", "ADDTOLOG/1",
                                             "GETPERIODCANDLE/3"};
  EXPECT_EQ(seen, expected);
}

// ---------------------------------------------------------------- variables

TEST(ScriptVariables, TheDefaultScriptCompilesWithTheHostVariable) {
  Script s(scripttest::EmptyUnit());
  s.setText("// Скрипт ТС отсутствует\r\nbegin\r\n  Terminate:= True;\r\nend.");
  EXPECT_EQ(s.lines().size(), 4u);
  // The script uses Terminate without declaring it, so the host must set the variable before
  // compile() for the name to be known.
  s.setVariable("Terminate", false);
  ASSERT_TRUE(s.compile()) << s.errorMessage();
  s.execute();
  // The lookups use other spellings than the script, as names ignore case. The kind must still be
  // Boolean after the script's assignment.
  EXPECT_EQ(s.getVariable("terminate").kind(), Kind::Boolean);
  EXPECT_TRUE(s.getVariable("TERMINATE").toBool());
}

// Follows both sorts of handle through a program's life. Num is set to 3, so the run makes Count 0
// + 3 = 3 and Num 3 * 10 = 30. Recompiling makes the handle of the global Count stale but leaves
// the host variable's handle valid; clear() ends both.
TEST(ScriptVariables, HostVariablesSurviveCompileAndHandlesGoStale) {
  Script s(scripttest::EmptyUnit());
  s.setVariable("Num", 1);
  s.setText("var Count: integer;\nbegin\n  Count := Count + Num;\n  Num := Num * 10;\nend.");
  ASSERT_TRUE(s.compile());
  const VarHandle num = s.findVariable("num");
  const VarHandle count = s.findVariable("Count");
  ASSERT_TRUE(num);
  ASSERT_TRUE(count);
  EXPECT_FALSE(s.findVariable("Nothing"));
  s.set(num, 3);
  s.execute();
  EXPECT_EQ(s.get(count).toInt(), 3);
  EXPECT_EQ(s.get(num).toInt(), 30);
  s.set(count, 2.5);  // converted to the global's declared type
  EXPECT_EQ(s.get(count).kind(), Kind::Integer);
  EXPECT_EQ(s.get(count).toInt(), 3);
  ASSERT_TRUE(s.compile());
  EXPECT_EQ(s.getVariable("Count").toInt(), 0);  // compile() resets globals
  EXPECT_EQ(s.getVariable("Num").toInt(), 30);   // and keeps host variables
  EXPECT_THROW(s.get(count), std::invalid_argument);
  EXPECT_EQ(s.get(num).toInt(), 30);
  s.clear();
  EXPECT_THROW(s.get(num), std::invalid_argument);
  EXPECT_THROW(s.set(num, 1), std::invalid_argument);
  // Looking up a missing name gives an Empty value, whereas using a stale handle throws.
  EXPECT_EQ(s.getVariable("Num").kind(), Kind::Empty);
  EXPECT_THROW(s.execute(), ScriptError);
}

TEST(ScriptVariables, HostSlotsAreTheHostVariablesInPlace) {
  Script s(scripttest::EmptyUnit());
  s.setVariable("Num", 1);
  s.setText("var Count: integer;\nbegin\n  Count := Count + Num;\nend.");
  ASSERT_TRUE(s.compile());
  const VarHandle num = s.findVariable("Num");
  const VarHandle count = s.findVariable("Count");
  // Gives direct access to the stored value, the same object that get() refers to, so a write
  // through it is seen by the next run without another lookup.
  Variant* slot = s.hostSlots().find(num);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot, &s.get(num));
  EXPECT_EQ(s.hostSlots().find(count), nullptr);  // a global converts: only through set()
  *slot = Variant(5);
  s.execute();
  EXPECT_EQ(s.getVariable("Count").toInt(), 5);
  // New host variables move none of the old ones; the table is taken anew.
  for (int i = 0; i < 100; ++i) s.setVariable("Extra" + std::to_string(i), i);
  EXPECT_EQ(s.hostSlots().find(num), slot);
  EXPECT_EQ(s.hostSlots().find(s.findVariable("Extra99"))->toInt(), 99);
  // A copy's table points into the copy.
  Script copy(s);
  Variant* copied = copy.hostSlots().find(copy.findVariable("Num"));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, slot);
  *copied = Variant(7);
  EXPECT_EQ(s.get(num).toInt(), 5);
  // The copy starts with the Count of 5 it took over and adds its own Num of 7, giving 12.
  // Executing does not reset globals, only compile() does.
  copy.execute();
  EXPECT_EQ(copy.getVariable("Count").toInt(), 12);
  EXPECT_EQ(s.getVariable("Count").toInt(), 5);
  // After clear() no old handle finds anything.
  s.clear();
  EXPECT_EQ(s.hostSlots().find(num), nullptr);
  EXPECT_TRUE(s.hostSlots().values.empty());
}

TEST(ScriptVariables, ConstantsAndRoutinesCannotBeSet) {
  Script s(scripttest::EmptyUnit());
  s.setText("const C = 1;\nprocedure P;\nbegin\nend;\nbegin\nend.");
  ASSERT_TRUE(s.compile());
  // The constant was declared as C; setting it under the name c must fail rather than create a new
  // host variable beside it.
  EXPECT_THROW(s.setVariable("c", 2), std::invalid_argument);
  EXPECT_THROW(s.setVariable("P", 2), std::invalid_argument);
}

TEST(ScriptVariables, ValuesAreCopies) {
  Script s(scripttest::EmptyUnit());
  // Two dimensions, 1 to 2 and 1 to 5, with real elements that start at 0. The script reaches them
  // both as [1, 1] and as [2][5], and the integer 7 is stored as a real because the element type
  // is fixed.
  Variant layers = Variant::array({{1, 2}, {1, 5}}, ElemType::Real);
  s.setVariable("Layers", layers);
  s.setText("begin\n  Layers[1, 1] := 1.5;\n  Layers[2][5] := 7;\nend.");
  ASSERT_TRUE(s.compile()) << s.errorMessage();
  s.execute();
  EXPECT_EQ(layers.at({1, 1}).toReal(), 0.0);  // the host's own copy is untouched
  const Variant back = s.getVariable("Layers");
  EXPECT_EQ(back.at({1, 1}).toReal(), 1.5);
  EXPECT_EQ(back.at({2, 5}).kind(), Kind::Real);
  EXPECT_EQ(back.bounds(2).high, 5);
}

// Two ways to have no program are tested: compile() was never called, or it failed. Both must make
// execute() throw.
TEST(ScriptVariables, ExecuteWithoutProgram) {
  Script s(scripttest::EmptyUnit());
  try {
    s.execute();
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "Скрипт не скомпилирован");
  }
  s.setText("begin\n  x := ;\nend.");
  EXPECT_FALSE(s.compile());
  EXPECT_THROW(s.execute(), ScriptError);
}

// Each pass wraps the previous value in a new array, so v ends up 300000 levels deep. Assigning 0
// releases the whole chain at once; freeing it with one nested call per level could exhaust the
// stack. Element 1 is the second one, the last i.
TEST(ScriptVariables, DeeplyNestedArraysAreFreedWithoutRecursion) {
  auto r = scripttest::RunScript(scripttest::EmptyUnit(), "PascalScript",
                                 "var v: variant; i: integer;\nbegin\n  for i := 1 to 300000 do v := [v, i];\n"
                                 "  ShowMessage(v[1]);\n  v := 0;\n  ShowMessage('freed');\nend.");
  EXPECT_EQ(r.runError, "");
  EXPECT_EQ(r.output, "300000\nfreed\n");
}

TEST(ScriptMemory, ARunawayScriptEndsWithOutOfMemoryAndTheHostGoesOn) {
  // Texts doubled, appended in place, arrays piled up: each stops at a 16 MB budget. Without one
  // each would stay below 100 MB, so a lost budget fails here instead of exhausting the machine.
  const struct {
    const char* dialect;
    const char* text;
  } cases[] = {
      {"PascalScript", "var s: string; i: integer;\nbegin\n  s := 'x';\n  for i := 1 to 26 do s := s + s;\nend."},
      {"PascalScript",
       "var s: string; i: integer;\nbegin\n  for i := 1 to 6000000 do s := s + '0123456789';\nend."},
      {"PascalScript",
       "var a: array[1..5] of variant; i: integer;\nbegin\n  for i := 1 to 5 do SetLength(a[i], 1000000);\nend."},
      {"C++Script", "string s; int i;\n{ s = \"x\"; for (i = 0; i < 26; i++) s = s + s; }"},
      {"JScript", "var s = 'x';\nfor (var i = 0; i < 26; i++) s = s + s;"},
      {"BasicScript", "Dim t, i\nt = \"x\"\nFor i = 1 To 26\n  t = t & t\nNext"},
  };
  for (const auto& c : cases) {
    auto compiled = [&](Script& s) {
      // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
      // returns bool.
      EXPECT_TRUE(s.setDialect(c.dialect));
      s.setText(c.text);
      return s.compile();
    };
    {
      // What the library keeps for good (its tables, built on first use) is made before the count starts.
      Script first(scripttest::EmptyUnit());
      ASSERT_TRUE(compiled(first)) << first.errorMessage() << "\n" << c.text;
    }
    // Must be read after the warm-up script is destroyed and before the next one is made,
    // otherwise the final comparison would count a live script.
    const std::int64_t before = memory::LiveBytes();
    {
      Script s(scripttest::EmptyUnit());
      ASSERT_TRUE(compiled(s));
      s.setMemoryLimit(std::int64_t{16} << 20);
      try {
        s.execute();
        // Does not leave the test, so the byte counts below and the remaining cases are still
        // checked.
        ADD_FAILURE() << "no error: " << c.text;
      } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Недостаточно памяти") << c.text;
        EXPECT_TRUE(e.hasPosition()) << c.text;
      }
      // The script still exists here, so this measures what it holds after the failed run. Only
      // the closing brace below frees that, and the count must then be back at its start.
      EXPECT_LE(memory::LiveBytes() - before, std::int64_t{16} << 20) << c.text;
      EXPECT_EQ(memory::Limit(), memory::NoLimit);  // the budget holds for the run only
    }
    EXPECT_EQ(memory::LiveBytes(), before) << "every buffer counted off: " << c.text;
  }
  // The host goes on: the next script runs.
  auto r = scripttest::RunScript(scripttest::EmptyUnit(), "PascalScript", "begin\n  ShowMessage('ok');\nend.");
  EXPECT_EQ(r.runError, "");
  EXPECT_EQ(r.output, "ok\n");
}

TEST(ScriptMemory, TheDefaultBudgetIsTwoGigabytesAndCopiesKeepTheirs) {
  EXPECT_EQ(DefaultMemoryLimit, std::int64_t{2048} << 20);
  Script s(scripttest::EmptyUnit());
  EXPECT_EQ(s.memoryLimit(), DefaultMemoryLimit);
  s.setMemoryLimit(std::int64_t{5} << 20);
  const Script copy(s);
  EXPECT_EQ(copy.memoryLimit(), std::int64_t{5} << 20);
  // Outside a run there is no limit: the host may build what it needs.
  EXPECT_EQ(memory::Limit(), memory::NoLimit);
  // Allocated directly by the host, outside execute(), so the limit of 5 MiB set on the script
  // above does not apply to it.
  const Variant big = Variant::array({Bounds{1, 1000000}});
  EXPECT_EQ(big.elementCount(), 1000000);
}

TEST(ScriptMemory, EachThreadHasItsOwnBudget) {
  // Two runs on two threads each keep 12 MB alive under a 16 MB budget: one
  // shared budget could not hold both.
  std::atomic<int> ready{0};
  // Counted here and checked after both joins, which leaves the assertion to the main thread.
  std::atomic<int> failures{0};
  auto run = [&] {
    Script s(scripttest::EmptyUnit());
    // Twenty-three doublings of one byte give 2^23 bytes, 8 MiB. Two such texts together already
    // make 16 MiB, the whole budget of one run.
    s.setText("var s: string; i: integer;\nbegin\n  s := 'x';\n  for i := 1 to 23 do s := s + s;\nend.");
    if (!s.compile()) {
      ++failures;
      // A thread that gives up must count itself as ready too, or the other one would wait in its
      // loop for ever.
      ++ready;
      return;
    }
    s.setMemoryLimit(std::int64_t{16} << 20);
    try {
      s.execute();
    } catch (const ScriptError&) {
      ++failures;
    }
    // Reached after success and failure alike. The text is a global of s, which lives until the
    // lambda returns, so waiting here keeps it allocated while the other thread finishes its run.
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();  // both texts alive at once
  };
  std::thread a(run), b(run);
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST(ScriptText, SplittingAndDialects) {
  Script s(scripttest::EmptyUnit());
  // The literal is split after the byte order mark because a hex escape takes every hex digit that
  // follows, and the letter a is one. The mark must not show up in the first line, and all three
  // kinds of line ending split the text; text() joins the lines again with CR LF.
  s.setText("\xEF\xBB\xBF" "a\r\nb\nc\rd");
  EXPECT_EQ(s.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(s.text(), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(s.dialect(), "PascalScript");
  // Dialect names are matched without regard to case and reported in their standard spelling. An
  // unknown name returns false and keeps the current dialect.
  EXPECT_TRUE(s.setDialect("jscript"));
  EXPECT_EQ(s.dialect(), "JScript");
  EXPECT_FALSE(s.setDialect("Cobol"));
  EXPECT_EQ(s.dialect(), "JScript");
}

// The copy is made when Total is 1. It then adds its own Step of 100 and reaches 101, while the
// original adds 1 and reaches 2. After a thousand more runs each, the totals are 2 + 1000 = 1002
// and 101 + 100000 = 100101.
TEST(ScriptCopy, SharesTheProgramAndCopiesTheState) {
  Script a(scripttest::EmptyUnit());
  a.setVariable("Step", 1);
  a.setText("var Total: integer;\nbegin\n  Total := Total + Step;\nend.");
  ASSERT_TRUE(a.compile());
  a.execute();
  Script b(a);
  b.setVariable("Step", 100);
  b.execute();
  a.execute();
  EXPECT_EQ(a.getVariable("Total").toInt(), 2);
  EXPECT_EQ(b.getVariable("Total").toInt(), 101);
  // Both run at the same time on their own threads.
  std::thread ta([&] { for (int i = 0; i < 1000; ++i) a.execute(); });
  std::thread tb([&] { for (int i = 0; i < 1000; ++i) b.execute(); });
  ta.join();
  tb.join();
  EXPECT_EQ(a.getVariable("Total").toInt(), 1002);
  EXPECT_EQ(b.getVariable("Total").toInt(), 100101);
}

// ---------------------------------------------------------------- interruption

TEST(ScriptInterrupt, CallbackStopsAnEndlessLoopAndNoHandlerRuns) {
  Script s(scripttest::EmptyUnit());
  scripttest::Output out;
  s.setHostContext(&out);
  s.setMessageHandler(&scripttest::Collect);
  // Static, because the lambda has no capture; reset below so that a repeated run counts from zero
  // again.
  static int polls;
  polls = 0;
  s.setInterruptCallback([](void*) { return ++polls == 3; }, 100);
  // The endless loop sits inside both a finally and an except block. An interruption must run
  // neither, or a script could swallow the stop and carry on; the empty output proves it.
  s.setText("begin\n  try\n    try\n      while True do ;\n    finally\n      ShowMessage('finally');\n"
            "    end;\n  except\n    ShowMessage('caught');\n  end;\nend.");
  ASSERT_TRUE(s.compile());
  try {
    s.execute();
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "Выполнение скрипта прервано");
    EXPECT_EQ(e.line(), 4);
  }
  EXPECT_EQ(polls, 3);
  EXPECT_TRUE(out.lines.empty());
}

TEST(ScriptInterrupt, RequestFromAnotherThread) {
  Script s(scripttest::EmptyUnit());
  // Without a callback the run must still notice requestInterrupt(), which comes from another
  // thread while the loop is calling P.
  s.setInterruptCallback(nullptr, 1000);
  s.setText("procedure P;\nbegin\nend;\nbegin\n  while True do P;\nend.");
  ASSERT_TRUE(s.compile());
  std::thread stopper([&] {
    // Gives execute() time to enter the loop, so that the request meets a run in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s.requestInterrupt();
  });
  EXPECT_THROW(s.execute(), ScriptError);
  stopper.join();
  // The request fired and was cleared: the next execution runs normally.
  s.setText("begin\nend.");
  ASSERT_TRUE(s.compile());
  EXPECT_NO_THROW(s.execute());
}

// ---------------------------------------------------------------- call depth

struct DepthRun {
  Script* script;
  // Stays empty if the run ended normally; read only after the thread was joined.
  std::string error;
};

// Thread entry point. A ScriptError must be caught here, since an exception leaving a thread's
// function ends the process; its text goes back through the struct instead.
void* RunOnSmallStack(void* arg) {
  auto* run = static_cast<DepthRun*>(arg);
  try {
    run->script->execute();
  } catch (const ScriptError& e) {
    run->error = e.what();
  }
  return nullptr;
}

// Runs the script on a thread with a 1 MiB stack (more under the sanitizers,
// whose frames are several times larger).
std::string ExecuteOnOneMiB(Script& s) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t stack = 16u << 20;
#else
  constexpr std::size_t stack = 1u << 20;
#endif
  // POSIX threads are used directly because std::thread has no way to set the stack size.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stack);
  // Lives on this function's stack while the other thread uses it, so the join has to come before
  // the return.
  DepthRun run{&s, {}};
  pthread_t thread;
  EXPECT_EQ(pthread_create(&thread, &attr, &RunOnSmallStack, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return run.error;
}

// Down calls itself until n equals Limit, so Limit is also the number of nested calls. 256
// succeeds and 257 fails, which pins the default limit at exactly 256. The strings and variants in
// Down give each level some real content.
TEST(ScriptCallDepth, TheDefaultLimitIsReachableOnOneMiBAndThenReported) {
  Script s(scripttest::EmptyUnit());
  s.setVariable("Limit", 256);
  s.setText(
      "var Deepest: integer;\n"
      "function Down(n: integer; s: string; r: real): integer;\n"
      "var a, b, c: variant;\n"
      "begin\n"
      "  a := s + 'x'; b := r * 2; c := n;\n"
      "  if n > Deepest then Deepest := n;\n"
      "  if n < Limit then Result := Down(n + 1, s, r) + 1 else Result := 0;\n"
      "end;\n"
      "begin\n  Down(1, 'abc', 1.5);\nend.");
  ASSERT_TRUE(s.compile()) << s.errorMessage();
  EXPECT_EQ(ExecuteOnOneMiB(s), "");
  EXPECT_EQ(s.getVariable("Deepest").toInt(), 256);
  s.setVariable("Limit", 257);
  EXPECT_EQ(ExecuteOnOneMiB(s), "Слишком глубокая рекурсия");
  // Calls nested inside deep expressions need far more stack per level: the
  // stack check stops them before the thread's stack runs out.
  std::string nested = "Limit";
  for (int i = 0; i < 100; ++i) nested = "(1 + " + nested + ")";
  Script deep(scripttest::EmptyUnit());
  // Here Limit is only a number inside the long expression and stops nothing: Down has no end
  // condition, so the engine has to end the recursion.
  deep.setVariable("Limit", 0);
  deep.setText("function Down(n: integer): integer;\nbegin\n  Result := " + nested +
               " + Down(n + 1);\nend;\nbegin\n  Down(1);\nend.");
  ASSERT_TRUE(deep.compile()) << deep.errorMessage();
  EXPECT_EQ(ExecuteOnOneMiB(deep), "Слишком глубокая рекурсия");
  s.setMaxCallDepth(10);
  s.setVariable("Limit", 11);
  EXPECT_EQ(ExecuteOnOneMiB(s), "Слишком глубокая рекурсия");
  // Deepest kept its value from the earlier runs. The last run, limited to 10 levels, could not
  // raise it, and no run entered level 257.
  EXPECT_EQ(s.getVariable("Deepest").toInt(), 256);
}

// ---------------------------------------------------------------- catalogue and tokens

TEST_F(HostUnit, CatalogueListsHostNamesFirst) {
  Script s(*unit_);
  s.setVariable("Num", 1);
  s.setText("type TRow = array[1..2] of real;\nvar Fast: real;\nbegin\nend.");
  ASSERT_TRUE(s.compile());
  // Taken from a compiled script, the catalogue joins the names of the unit, the host and the
  // script: Num is marked as a host variable, Fast is not, and the script's own type TRow comes
  // after the built-in ones.
  const Catalogue c = s.catalogue();
  ASSERT_FALSE(c.functions.empty());
  EXPECT_EQ(c.functions[0].name, "Move");
  EXPECT_EQ(c.functions[0].category, "Indicators");
  EXPECT_EQ(c.functions[0].declaration,
            "function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real");
  EXPECT_EQ(c.categories[0], "Indicators");
  EXPECT_EQ(c.categories[1], "Special");
  ASSERT_GE(c.constants.size(), 2u);
  EXPECT_EQ(c.constants[0].name, "_Close");
  EXPECT_EQ(c.constants[0].value, "6");
  EXPECT_EQ(c.constants[1].value, "Активный");
  ASSERT_EQ(c.variables.size(), 2u);
  EXPECT_EQ(c.variables[0].name, "Num");
  EXPECT_TRUE(c.variables[0].host);
  EXPECT_EQ(c.variables[1].name, "Fast");
  EXPECT_FALSE(c.variables[1].host);
  EXPECT_EQ(c.types.front(), "integer");
  EXPECT_EQ(c.types.back(), "TRow");
  // The unit's own catalogue knows no script and so lists no variables. The 11 must be kept equal
  // to the number of functions registered by the fixture.
  const Catalogue u = unit_->catalogue();
  EXPECT_EQ(u.functions.size(), 11u);
  EXPECT_TRUE(u.variables.empty());
}

TEST(ScriptTokens, PascalLineWithCommentState) {
  // Carries an open comment from one line to the next. Lines must be passed in order with the same
  // variable, starting from 0.
  int state = 0;
  auto t = tokenizeLine("PascalScript", "if x > 1 then { open", state);
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].type, Token::Keyword);
  EXPECT_EQ(t[1].type, Token::Ident);
  EXPECT_EQ(t[2].type, Token::Operator);
  EXPECT_EQ(t[3].type, Token::Number);
  EXPECT_EQ(t[5].type, Token::Comment);
  // Columns count from 1, and the comment token begins at its opening brace.
  EXPECT_EQ(t[5].column, 15);
  EXPECT_NE(state, 0);
  t = tokenizeLine("PascalScript", "still } s := 'Привет'; #", state);
  EXPECT_EQ(state, 0);
  ASSERT_GE(t.size(), 5u);
  EXPECT_EQ(t[0].type, Token::Comment);
  EXPECT_EQ(t[0].length, 7);
  EXPECT_EQ(t[3].type, Token::String);
  EXPECT_EQ(t[3].column, 14);
  // Six letters and two quotes make 8, so lengths count characters; in UTF-8 the same literal
  // takes 14 bytes.
  EXPECT_EQ(t[3].length, 8);
  // A string left open becomes a single Error token that covers the literal, not a state carried
  // into the next line.
  t = tokenizeLine("PascalScript", "'open", state);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].type, Token::Error);
  EXPECT_TRUE(tokenizeLine("Cobol", "x", state).empty());
}

}  // namespace
}  // namespace volmerix::script
