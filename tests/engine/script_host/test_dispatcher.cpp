#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_host/ChartSession.h"
#include "script_host/Compilation.h"
#include "script_host/ScriptInterface.h"
#include "common/Text.h"

using namespace volmerix;
using script::Variant;

namespace {

// Records what reaches the implementing operations.
class FakeFunctions final : public ScriptFunctions {
public:
  // Names in order of arrival. The list grows over several runs within one test, so a test that
  // runs more than one script clears it before comparing.
  std::vector<std::string> Calls;
  // The ten numeric parameters in declaration order, widened to double so that one vector
  // comparison covers integers and reals alike; a 32-bit integer fits a double exactly.
  std::vector<double> GetArgs;
  bool GetScriptCall = false;
  // Kept as text because the period is a string between two integers.
  std::vector<std::string> PeriodArgs;
  std::vector<std::string> Logged;

  double AddItems(double, std::int32_t, std::int32_t) override { return Note("AddItems", 1); }
  bool USDIsBased(const std::string&) override { return Note("USDIsBased", 1) != 0; }
  double Profit(double, std::int32_t, std::int32_t, const std::string&) override { return Note("Profit", 1); }
  double GetCandleValue(std::int32_t param, std::int32_t candlesCnt, std::int32_t candle, double param0,
                        std::int32_t range, double absent1, std::int32_t small1, std::int32_t average1,
                        std::int32_t candlesP1, std::int32_t mode1, bool scriptCall) override {
    // The explicit double(...) is needed: a brace list does not accept a run-time integer where a
    // double is expected, as that counts as narrowing.
    GetArgs = {double(param), double(candlesCnt), double(candle), param0, double(range), absent1,
               double(small1), double(average1), double(candlesP1), double(mode1)};
    GetScriptCall = scriptCall;
    return Note("GetCandleValue", 1.2345);
  }
  bool SetOrder(double, std::int32_t, std::int32_t, bool, const std::string&, std::int32_t) override {
    return Note("SetOrder", 1) != 0;
  }
  // The result is a text, so the number returned by Note is dropped here and the call serves just
  // to record the name.
  Variant GetOrder(std::int32_t, std::int32_t) override {
    Note("GetOrder", 0);
    return Variant("Активный");
  }
  bool DeleteOrders(std::int32_t) override { return Note("DeleteOrders", 1) != 0; }
  std::int32_t ItemsBetween(double, double, bool) override { return static_cast<std::int32_t>(Note("ItemsBetween", 42)); }
  void LogMessage(const std::string& text) override {
    Note("LogMessage", 0);
    Logged.push_back(text);
  }
  // Hands its argument back, so the script's result shows which lot arrived, for instance a
  // default filled in from the declaration.
  std::int32_t LotValid(std::int32_t lot) override { return static_cast<std::int32_t>(Note("LotValid", lot)); }
  std::int32_t TrimLot(std::int32_t lot) override { return static_cast<std::int32_t>(Note("TrimLot", lot)); }
  double SetSpread(double, const std::string&, bool, bool) override { return Note("SetSpread", 1); }
  double PeriodCandle(std::int32_t num1, const std::string& resultPeriod, std::int32_t param) override {
    PeriodArgs = {std::to_string(num1), resultPeriod, std::to_string(param)};
    return Note("PeriodCandle", 2);
  }
  double MovingAverage(std::int32_t, std::int32_t, std::int32_t) override { return Note("MovingAverage", 1); }
  double PriceChannelValue(std::int32_t, std::int32_t, std::int32_t) override { return Note("PriceChannelValue", 1); }
  double FiboLevel(double, double, double) override { return Note("FiboLevel", 1); }

private:
  // Records the name and passes the result through, which lets an override do both in one return
  // expression. Boolean operations compare the double with 0, integer ones cast it back.
  double Note(const char* name, double result) {
    Calls.emplace_back(name);
    return result;
  }
};

// GoogleTest builds a new fixture for each test, so no recorded call leaks from one test to the
// next. Functions are registered before the unit is frozen, and scripts are created on it
// afterwards.
class Dispatcher : public ::testing::Test {
protected:
  Dispatcher() {
    RegisterScriptInterface(Unit);
    Unit.freeze();
  }

  // Compiles and runs a PascalScript body once against the fake.
  void Run(const std::string& text) {
    script::Script s(Unit);
    s.setHostContext(static_cast<ScriptFunctions*>(&Fake));
    s.setText(text);
    // A failed ASSERT leaves Run but not the calling test, which would go on with the old Last.
    // ASSERT also requires a void function, which is why the result travels through a member.
    ASSERT_TRUE(s.compile()) << s.errorPos() << " " << s.errorMessage();
    // A ScriptError passes through to the caller, and Last then keeps its earlier value.
    s.execute();
    // The body has to declare a variable R, even if it calls a procedure that gives no result.
    Last = s.getVariable("R");
  }

  script::GlobalUnit Unit;
  FakeFunctions Fake;
  Variant Last;
};

}  // namespace

TEST_F(Dispatcher, GetWithoutArgumentsReachesGetCandleValueWithTheDefaults) {
  Run("var R: real;\nbegin\n  R := Get();\nend.");
  EXPECT_EQ(Fake.Calls, std::vector<std::string>{"GetCandleValue"});
  // These are the defaults written in Get's declaration: 6, 1, 0, 0, 5 and then five times -1.
  EXPECT_EQ(Fake.GetArgs, (std::vector<double>{6, 1, 0, 0, 5, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(Fake.GetScriptCall);
  EXPECT_DOUBLE_EQ(Last.toReal(), 1.2345);
}

TEST_F(Dispatcher, GetPeriodCandleReachesPeriodCandle) {
  Run("var R: real;\nbegin\n  R := GetPeriodCandle(5, 'день');\nend.");
  // The script passes two arguments; the third, "0", is the declared default of Param.
  EXPECT_EQ(Fake.PeriodArgs, (std::vector<std::string>{"5", "день", "0"}));
  EXPECT_EQ(Last.toReal(), 2);
}

TEST_F(Dispatcher, EachFunctionReachesItsOperation) {
  // Operation is the name the fake should note; an empty text means that the function must finish
  // without reaching the host, as SimpleRoundTo does.
  struct Case {
    const char* Call;
    const char* Operation;
  } cases[] = {
      {"R := AddItems(1.5);", "AddItems"},         {"R := USDIsBased('USD/JPY');", "USDIsBased"},
      {"R := Profit(1.5, 10000, 1, '');", "Profit"}, {"R := SetOrder;", "SetOrder"},
      {"R := GetOrder;", "GetOrder"},               {"R := DeleteOrders;", "DeleteOrders"},
      {"R := ItemsBetween(1.5);", "ItemsBetween"},  {"AddToLog('x');", "LogMessage"},
      {"R := LotValid;", "LotValid"},               {"R := TrimLot(12345);", "TrimLot"},
      {"R := SetSpread(1.5);", "SetSpread"},        {"R := Move;", "MovingAverage"},
      {"R := PriceChannel;", "PriceChannelValue"},  {"R := Fibo(1, 2);", "FiboLevel"},
      {"R := SimpleRoundTo(1);", ""},
  };
  for (const auto& c : cases) {
    Fake.Calls.clear();
    // R is a variant so that the same frame can take a real, a boolean, an integer or a text.
    Run(std::string("var R: variant;\nbegin\n  ") + c.Call + "\nend.");
    // Tests the first character: an empty Operation expects an empty list, not a list holding one
    // empty name.
    const std::vector<std::string> expected = *c.Operation ? std::vector<std::string>{c.Operation}
                                                           : std::vector<std::string>{};
    EXPECT_EQ(Fake.Calls, expected) << c.Call;
  }
  Run("var R: variant;\nbegin\n  R := LotValid;\nend.");
  EXPECT_EQ(Last.toInt(), 255);  // the declared default passes unchanged
  Run("var R: variant;\nbegin\n  R := GetOrder(oState, 1);\nend.");
  EXPECT_EQ(Last.toText(), "Активный");
  Run("var R: variant;\nbegin\n  R := ItemsBetween(1.5);\nend.");
  EXPECT_EQ(Last.toInt(), 42);
}

TEST_F(Dispatcher, SimpleRoundTo) {
  struct Case {
    const char* Call;
    double Expected;
  } cases[] = {{"SimpleRoundTo(1.23456)", 1.23},    {"SimpleRoundTo(1.23456, -4)", 1.2346},
               {"SimpleRoundTo(-1.239)", -1.23},    {"SimpleRoundTo(2.5, 0)", 3},
               {"SimpleRoundTo(-2.5, 0)", -2},      {"SimpleRoundTo(1250, 2)", 1300},
               {"SimpleRoundTo(1250, 5000000000)", 0}, {"SimpleRoundTo(1.5, -5000000000)", 1.5}};
  for (const auto& c : cases) {
    Run(std::string("var R: real;\nbegin\n  R := ") + c.Call + ";\nend.");
    EXPECT_NEAR(Last.toReal(), c.Expected, 1e-12) << c.Call;
  }
}

// Silent truncation would be hard to notice: 5000000000 cut to 32 bits is 705032704, and
// 4294967296 becomes 0, a normal value for Candle. The error has to come before the operation is
// called, so the fake must stay untouched.
TEST_F(Dispatcher, ALotBeyond32BitsIsARunTimeError) {
  for (const char* call : {"R := LotValid(5000000000);", "R := TrimLot(-3000000000);",
                           "R := Get(6, 1, 4294967296);"}) {
    Fake.Calls.clear();
    // A script that failed to compile would not throw from Run, so this also shows that the error
    // arises while running.
    EXPECT_THROW(Run(std::string("var R: variant;\nbegin\n  ") + call + "\nend."), script::ScriptError) << call;
    EXPECT_TRUE(Fake.Calls.empty()) << call;
  }
}

TEST_F(Dispatcher, AnArgumentThatIsNoNumberIsARunTimeError) {
  // The text is accepted at compile time and fails when it has to become the real Rate.
  EXPECT_THROW(Run("var R: variant;\nbegin\n  R := AddItems('abc');\nend."), script::ScriptError);
  EXPECT_TRUE(Fake.Calls.empty());
}

TEST_F(Dispatcher, ANameOutsideTheTableLeavesTheResultEmpty) {
  script::Script s(Unit);
  std::vector<Variant> args(3);
  Variant result;
  // The context is filled in by hand, which calls the dispatcher directly with a name of the
  // test's choosing, without a script. The call has to return quietly: no exception, no result, no
  // operation.
  script::CallContext call{static_cast<ScriptFunctions*>(&Fake), s, "UNKNOWN", 17, args, result};
  CallScriptFunction(call);
  EXPECT_EQ(result.kind(), script::Kind::Empty);
  EXPECT_TRUE(Fake.Calls.empty());
}

// Compares by index, so a reordered table fails as well as a changed text. The strings must match
// to the character, including the semicolon that ends ItemsBetween's declaration.
TEST(ScriptInterface, DeclarationsInTableOrder) {
  struct Row {
    const char *Name, *Declaration, *Category, *Description;
  } expected[] = {
      {"AddItems", "function AddItems(Rate: real; Items: integer = 0; SpreadLot: integer = 0): real", "Special",
       "AddItems"},
      {"USDIsBased", "function USDIsBased(Currency: string): boolean", "Special", "USDIsBased"},
      {"Profit", "function Profit(Rate: real; Lot: integer; PosResult: Integer; Currency: string): real", "Special",
       "Profit"},
      {"SimpleRoundTo", "function SimpleRoundTo(const AValue: Double; const ADigit: Integer = -2): Double",
       "Special", "SimpleRoundTo"},
      {"Get",
       "function Get(Param: integer = 6; CandlesCnt: integer = 1; Candle: integer = 0; Param0: real = 0; Range: "
       "integer = 5; Absent1: real = -1; Small1: integer = -1; Average1: integer = -1; CandlesP1: integer = -1; "
       "Mode1: integer = -1): real",
       "Special", "Get"},
      {"SetOrder",
       "function SetOrder(OrdRate: real = 0; OrdLot: integer = 10000; Items: integer = 0; Spread: boolean = True; "
       "OrderType: string = ''; ID: integer = 0): boolean",
       "Special", "SetOrder"},
      {"GetOrder", "function GetOrder(Param: integer = 5; ID: integer = 1): variant", "Special", "GetOrder"},
      {"DeleteOrders", "function DeleteOrders(ID: integer = 0): boolean", "Special", "DeleteOrders"},
      {"ItemsBetween", "function ItemsBetween(Rate1: real; Rate2: real = 0; AbsItems: boolean = False): integer;",
       "Special", "ItemsBetween"},
      {"AddToLog", "procedure AddToLog(str: string)", "Special", "AddToLog"},
      {"LotValid", "function LotValid(Lot: integer = 255): integer", "Special", "LotValid"},
      {"TrimLot", "function TrimLot(Lot: integer): integer", "Special", "TrimLot"},
      {"SetSpread",
       "function SetSpread(Rate: real; Currency_: string = ''; RatePriceBID: boolean = True; ConvertPriceBID: "
       "boolean = False): real",
       "Special", "Spread"},
      {"GetPeriodCandle", "function GetPeriodCandle(Num1: integer; ResultPeriod: string; Param: byte = 0): real",
       "Special", "GetPeriodCandle"},
      {"Move", "function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real", "Indicators",
       "Move"},
      {"PriceChannel", "function PriceChannel(Candles: integer = 10; Param: integer = 5; Candle: integer = 0): real",
       "Indicators", "PriceChannel"},
      {"Fibo", "function Fibo(BeginRate, EndRate: real; Level: real = 0.3820): real", "Indicators", "Fibo"},
  };
  const auto table = InterfaceFunctions();
  // Must stop the test on a mismatch, since the loop below indexes both arrays by the table's
  // size.
  ASSERT_EQ(table.size(), std::size(expected));
  script::GlobalUnit unit;
  RegisterScriptInterface(unit);
  const script::Catalogue catalogue = unit.catalogue();
  // The catalogue may hold more functions than the table, but the table's have to come first and
  // in the same order.
  ASSERT_GE(catalogue.functions.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].Name, expected[i].Name);
    EXPECT_EQ(table[i].Declaration, expected[i].Declaration) << expected[i].Name;
    EXPECT_EQ(table[i].Category, expected[i].Category) << expected[i].Name;
    EXPECT_EQ(table[i].Description, expected[i].Description) << expected[i].Name;
    EXPECT_TRUE(SameText(catalogue.functions[i].name, expected[i].Name)) << catalogue.functions[i].name;
    EXPECT_EQ(catalogue.functions[i].category, expected[i].Category);
    EXPECT_EQ(catalogue.functions[i].description, expected[i].Description);
  }
}

// One generated Pascal script checks the whole list. R starts out equal to 0 and takes the
// position of the first constant that differs; the "if R = 0" guard keeps later ones from
// overwriting it. If _Open were wrong, at index 2, R would end as 3.
TEST(ScriptInterface, TheConstantsReadInEveryDialect) {
  script::GlobalUnit unit;
  RegisterScriptInterface(unit);
  unit.freeze();
  const std::pair<const char*, Variant> constants[] = {
      {"_Date", 1},      {"_Time", 2},     {"_Open", 3},       {"_High", 4},          {"_Low", 5},
      {"_Close", 6},     {"_Volume", 7},   {"_Code", 8},       {"_Type", 9},          {"_Body", 10},
      {"_ShadowUp", 11}, {"_ShadowDown", 12}, {"_Signal", 13}, {"_Level", 16},        {"_Absent", 0},
      {"_Small", 1},     {"_Average", 2},  {"_Large", 3},      {"_Black", 0},         {"_White", 1},
      {"_Bottom", 0},    {"_Top", 1},      {"oState", 0},      {"oDate", 1},          {"oTime", 2},
      {"oCurrency", 3},  {"oLot", 4},      {"oRate", 5},       {"osActive", "Активный"},
      {"osWaiting", "Ожидание"}, {"osExecuted", "Исполнен"}, {"osCanceled", "Отменен"}};
  ASSERT_EQ(std::size(constants), 32u);
  std::string pascal = "var R: variant;\nbegin\n", js = "var R;\n";
  for (size_t i = 0; i < std::size(constants); ++i) {
    pascal += "  if R = 0 then if " + std::string(constants[i].first) + " <> " +
              (constants[i].second.isString() ? "'" + constants[i].second.toText() + "'"
                                              : constants[i].second.toText()) +
              " then R := " + std::to_string(i + 1) + ";\n";
  }
  // Reached with R still 0 when nothing differed; -1 tells a completed check from a script that
  // did nothing.
  pascal += "  if R = 0 then R := -1;\nend.";
  script::Script s(unit);
  s.setText(pascal);
  ASSERT_TRUE(s.compile()) << s.errorMessage();
  s.execute();
  EXPECT_EQ(s.getVariable("R").toInt(), -1) << "constant " << s.getVariable("R").toInt() << " differs";
  // Names are matched without regard to letter case, also in JScript.
  s.setText("var R = _LEVEL + OSTATE + oRATE;");
  ASSERT_TRUE(s.setDialect("JScript"));
  ASSERT_TRUE(s.compile()) << s.errorMessage();
  s.execute();
  // 16 + 0 + 5, from _Level, oState and oRate.
  EXPECT_EQ(s.getVariable("R").toInt(), 21);
}

// The function already present has a name the table does not use, so the refusal is not about a
// clash of names.
TEST(ScriptInterface, RegistrationNeedsANewUnit) {
  script::GlobalUnit unit;
  unit.addFunction("function Other(A: integer): integer", "X", "Other", &CallScriptFunction);
  EXPECT_ANY_THROW(RegisterScriptInterface(unit));
}

TEST(ChartSessionLog, AddToLogOnAnEmptyLogLeavesOneLine) {
  script::GlobalUnit unit;
  RegisterScriptInterface(unit);
  unit.freeze();
  ProgramSettings settings;
  ChartSession session(unit, settings);
  session.Script.setText("// Log\nbegin\n  AddToLog('слово');\nend.");
  CompileScript(session);
  // CompileScript's outcome is read from the script's error message, which must be empty before
  // the script is run.
  ASSERT_TRUE(session.Script.errorMessage().empty()) << session.Script.errorMessage();
  session.Script.execute();
  // Compares the whole list, so an empty line before or after the text would fail.
  EXPECT_EQ(session.Chart.Log.Lines(), std::vector<std::string>{"слово"});
  // The caption matches the comment on the script's first line.
  EXPECT_EQ(session.LogCaption, "Log");
}

TEST(ChartSessionCopy, ACopyRunsOnItsOwnChart) {
  script::GlobalUnit unit;
  RegisterScriptInterface(unit);
  unit.freeze();
  ProgramSettings settings;
  ChartSession session(unit, settings);
  session.Script.setText("// Copy\nvar N: integer;\nbegin\n  N := N + 1;\n  AddToLog('run');\nend.");
  CompileScript(session);
  session.Script.execute();
  // The copy runs without being compiled again. It takes over N = 1 and the one log line, then
  // goes its own way.
  ChartSession copy(session);
  copy.Script.execute();
  copy.Script.execute();
  EXPECT_EQ(session.Chart.Log.Lines().size(), 1u);
  // One line copied plus two runs. If the copy still wrote to the first session's chart, these
  // lines would turn up there and the check above would see 3 instead of 1.
  EXPECT_EQ(copy.Chart.Log.Lines().size(), 3u);
  EXPECT_EQ(session.Script.getVariable("N").toInt(), 1);
  // Global variables keep their values between runs of the same script, so N counts on from the
  // copied 1 to 3.
  EXPECT_EQ(copy.Script.getVariable("N").toInt(), 3);
}
