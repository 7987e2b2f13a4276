#include <gtest/gtest.h>

#include "BacktestFixture.h"
#include "common/DateTime.h"
#include "market_data/PeriodCandle.h"
#include "script_host/Compilation.h"

using namespace volmerix;
using namespace volmerix::testing;

namespace {

// Counts its runs and remembers the candle of the last one.
constexpr const char* Counter = R"(// Counter
var Runs, LastNum: integer;
begin
  Runs := Runs + 1;
  LastNum := Num;
end.)";

class CandleStep : public BacktestFixture {};

}  // namespace

TEST_F(CandleStep, MoveToCandleKeepsWithinTheTestRange) {
  ASSERT_TRUE(Load(Counter, 30));
  EXPECT_EQ(TheChart().Num, 1);
  EXPECT_EQ(Global("Runs"), 1);  // the load positions the test on candle 1
  struct Case {
    int Target, Expected;
  } cases[] = {{0, 1}, {-5, 1}, {7, 7}, {31, 30}, {1000, 30}};
  for (const auto& c : cases) {
    const double runs = Global("Runs");
    Driver().MoveToCandle(c.Target);
    EXPECT_EQ(TheChart().Num, c.Expected) << c.Target;
    EXPECT_EQ(Global("LastNum"), c.Expected) << c.Target;
    EXPECT_EQ(Global("Runs"), runs + 1) << c.Target;
  }
  EXPECT_EQ(LogLines().back(), "Достигнут конец истории.");

  // With a first candle of 10: the candle itself is no restart, the script's state goes on.
  TheProfile().MinCandle = "10";
  const struct {
    int Target, Expected, StartLines;
  } ranged[] = {{10, 10, 1}, {9, 10, 1}, {11, 11, 0}};
  for (const auto& c : ranged) {
    const double runs = Global("Runs");
    const int starts = CountLog("Переход к точке начала обработки.");
    Driver().MoveToCandle(c.Target);
    EXPECT_EQ(TheChart().Num, c.Expected) << c.Target;
    EXPECT_EQ(Global("Runs"), runs + 1) << c.Target;
    EXPECT_EQ(CountLog("Переход к точке начала обработки."), starts + c.StartLines) << c.Target;
  }
}

TEST_F(CandleStep, StartLinesOfTheTestRange) {
  ASSERT_TRUE(Load(Counter, 30));
  EXPECT_EQ(CountLog("Переход к началу истории."), 1);
  Driver().MoveToCandle(2);
  EXPECT_EQ(CountLog("Переход к началу истории."), 1);

  TheProfile().MinCandle = "50";
  ASSERT_TRUE(Driver().LoadHistory(false, false, HistoryText(60)));
  EXPECT_EQ(TheChart().Num, 50);
  EXPECT_EQ(CountLog("Переход к точке начала обработки."), 1);
  Driver().MoveToCandle(3);  // below the range: the first candle of the range again
  EXPECT_EQ(TheChart().Num, 50);
  EXPECT_EQ(CountLog("Переход к точке начала обработки."), 2);
  Driver().MoveToCandle(51);
  EXPECT_EQ(CountLog("Переход к точке начала обработки."), 2);
  EXPECT_EQ(Global("MinCandle"), 50);
}

TEST_F(CandleStep, TerminateEndsTheStepAtOnce) {
  // An order far above the market is live from candle 2 on, so every later
  // candle gets a mark; candle 5 asks for a trade and ends the test.
  ASSERT_TRUE(Load(R"(// Terminate
begin
  Layers[1, 1] := 1.6;
  CandleColor := 255;
  if Num = 2 then SetOrder(1.9, 10000, 0, True, '', 7);
  if Num = 5 then
  begin
    SetLot := 10000;
    Terminate := True;
  end;
end.)",
                   20, true));
  EXPECT_EQ(TheChart().Num, 5);
  EXPECT_FALSE(Session().Running);
  EXPECT_EQ(LogLines().back(), "Работа скрипта прервана...");
  EXPECT_EQ(CountLog("Работа скрипта прервана..."), 1);
  EXPECT_DOUBLE_EQ(TheChart().Layers.Get(4, 1).Value, 1.6);
  EXPECT_EQ(TheChart().Layers.Get(5, 1).Value, 0);
  EXPECT_EQ(TheChart().Candle(4).CandleColor, 255);
  EXPECT_EQ(TheChart().Candle(5).CandleColor, -1);
  bool markAt4 = false, markAt5 = false;
  for (int i = 1; i <= TheChart().MarkCount; ++i) {
    markAt4 = markAt4 || TheChart().Marks[static_cast<size_t>(i)].Candle == 4;
    markAt5 = markAt5 || TheChart().Marks[static_cast<size_t>(i)].Candle == 5;
  }
  EXPECT_TRUE(markAt4);
  EXPECT_FALSE(markAt5);
  EXPECT_EQ(Session().Trading.Position.OpenLot, 0);
  EXPECT_EQ(TheChart().TradeCount, 0);
}

TEST_F(CandleStep, EndOfTheTestRange) {
  // Buys at candle 90 and places an order; asks for trades again after the range.
  constexpr const char* system = R"(// Range
var Runs: integer;
begin
  Runs := Runs + 1;
  if Num = 90 then
  begin
    SetLot := 10000;
    SetOrder(1.9, 10000, 0, True, '', 5);
  end;
  if Num > 105 then SetLot := 10000;
end.)";
  const std::string idle = "Достигнута точка окончания обработки - включен холостой режим.";
  TheProfile().LastCandle = "100";
  ASSERT_TRUE(Load(system, 120, true));
  EXPECT_EQ(TheChart().Num, 120);
  EXPECT_EQ(Global("Runs"), 121);  // every candle, and candle 1 once more when the loop starts over
  EXPECT_EQ(CountLog(idle), 1);
  EXPECT_TRUE(Session().Trading.IdleMode);
  EXPECT_EQ(Session().Trading.Position.OpenLot, 0);  // cancelled, and nothing opened afterwards
  EXPECT_TRUE(Session().Trading.Orders.Empty());
  const auto at = std::find(LogLines().begin(), LogLines().end(), idle);
  ASSERT_NE(at, LogLines().end());
  // On candle 100 the cancellation and the removal of the orders come just before the message.
  ASSERT_GE(at - LogLines().begin(), 2);
  const TCandleRec& c100 = TheChart().Candle(100);
  const std::string stamp = DateToStr(c100.Date) + " " + TimeToStr(c100.Time) + " ";
  EXPECT_EQ((at - 2)->rfind(stamp + " ОТМЕНА 10000 GBP/USD ", 0), 0u) << *(at - 2);
  EXPECT_EQ(*(at - 1), stamp + "СНЯТЬ ВСЕ ОРДЕРА");
  EXPECT_EQ(std::count(at, LogLines().end(), "Достигнут конец истории."), 1);
  EXPECT_EQ(TheChart().TradeCount, 0);  // a cancelled position leaves no trade

  // An empty or "0" field runs to the end with the position kept.
  for (const char* last : {"0", ""}) {
    TheProfile().LastCandle = last;
    ASSERT_TRUE(Driver().LoadHistory(false, false, HistoryText(120)));
    EXPECT_EQ(TheChart().Num, 120) << last;
    EXPECT_FALSE(Session().Trading.IdleMode) << last;
    EXPECT_FALSE(LogHas(idle)) << last;
    EXPECT_EQ(Session().Trading.Position.OpenLot, 10000 + 15 * 10000) << last;
    EXPECT_EQ(LogLines().back(), "Достигнут конец истории.") << last;
  }
}

TEST_F(CandleStep, EveryStepChecksTheAccountEvenWithoutSetLot) {
  // The system trades only through orders; the account falls below the minimal lot by other means.
  ASSERT_TRUE(Load(R"(// Orders only
begin
  if Num = 2 then SetOrder(0, 10000);
end.)"));
  Driver().MoveToCandle(2);
  ASSERT_FALSE(Session().Trading.Orders.Empty());
  Session().Trading.Statistics.Account = 0.5;  // room for 5000 units only
  Driver().MoveToCandle(3);
  EXPECT_TRUE(Session().Trading.IdleMode);
  EXPECT_TRUE(Session().Trading.Orders.Empty());
  const std::string idle = "Текущий счет слишком мал для работы минимальным лотом (10000) - включен холостой ход...";
  EXPECT_EQ(CountLog(idle), 1);
  Driver().MoveToCandle(4);
  EXPECT_EQ(CountLog(idle), 1);  // once
}

TEST_F(CandleStep, SetLotOpensNothingInIdleMode) {
  ASSERT_TRUE(Load(R"(// Idle
begin
  if Num > 1 then SetLot := 10000;
end.)"));
  Session().Trading.IdleMode = true;
  Driver().MoveToCandle(2);
  EXPECT_EQ(Session().Trading.Position.OpenLot, 0);
  EXPECT_EQ(TheChart().TradeCount, 0);
  Session().Trading.IdleMode = false;
  Driver().MoveToCandle(3);
  EXPECT_EQ(Session().Trading.Position.OpenLot, 10000);
}

TEST_F(CandleStep, TheScriptSeesTheStateOfTheCandle) {
  ASSERT_TRUE(Load(R"(// State
var FlatRate, FlatDate, FlatTime, LongRate, HeldLot: real;
begin
  if Num = 2 then
  begin
    FlatRate := OpenRate; FlatDate := OpenDate; FlatTime := OpenTime;
    SetLot := 10000;
  end;
  if Num = 3 then
  begin
    LongRate := OpenRate;
    HeldLot := OpenLot;
  end;
end.)"));
  Driver().MoveToCandle(2);
  Driver().MoveToCandle(3);
  EXPECT_EQ(Global("FlatRate"), 0);
  EXPECT_EQ(Global("FlatDate"), 0);
  EXPECT_EQ(Global("FlatTime"), 0);
  EXPECT_EQ(Global("HeldLot"), 10000);
  EXPECT_DOUBLE_EQ(Global("LongRate"), Session().Trading.Position.OpenRate);
  EXPECT_GT(Global("LongRate"), 1.4);
  EXPECT_EQ(Session().Script.getVariable("Currency_").toText(), "GBP/USD");
  EXPECT_EQ(Session().Script.getVariable("Period").toText(), "1 час");
  EXPECT_EQ(Global("Cnt"), 40);
}

TEST_F(CandleStep, AnOrderFilledOnTheCandleIsInThePositionTheScriptSees) {
  // A buy stop 10 points above the close of candle 1; the wave rises, so a
  // later candle fills it before the script runs on that candle.
  ASSERT_TRUE(Load(R"(// Fill
var FilledAt, LotSeen: integer;
begin
  if Num = 1 then SetOrder(AddItems(Get(_Close), 10), 10000, 0, True, '', 1);
  if (OpenLot <> 0) and (FilledAt = 0) then
  begin
    FilledAt := Num;
    LotSeen := OpenLot;
  end;
end.)",
                   40, true));
  ASSERT_GE(TheChart().TradeCount, 1);
  EXPECT_EQ(Global("LotSeen"), 10000);
  EXPECT_EQ(Global("FilledAt"), TheChart().Trades[1].EntryCandle);
}

TEST_F(CandleStep, LayerPensStayAndValuesAreSetPerCandle) {
  ASSERT_TRUE(Load(R"(// Layers
begin
  if Num = 1 then
  begin
    Layers[2, 2] := 3;
    Layers[2, 3] := 255;
  end;
  if Num mod 2 = 1 then Layers[2, 1] := Get(_Close);
end.)"));
  for (int n = 2; n <= 4; ++n) Driver().MoveToCandle(n);
  const LayerPoint odd = TheChart().Layers.Get(3, 2), even = TheChart().Layers.Get(4, 2);
  EXPECT_DOUBLE_EQ(odd.Value, TheChart().Candle(3).Close);
  EXPECT_EQ(even.Value, 0);
  EXPECT_EQ(even.Width, 3);
  EXPECT_EQ(even.Color, 255);
}

TEST_F(CandleStep, WritingALayerBeyondLayersCountFailsAtRunTime) {
  TheChart().LayersCount = 0;
  ASSERT_TRUE(Load(R"(// No layers
begin
  Layers[1, 1] := 1;
end.)"));
  ASSERT_EQ(Prompts.RuntimeErrors.size(), 1u);
  EXPECT_EQ(Prompts.RuntimeErrors[0].rfind("Ошибка при выполнении скрипта ТС: ", 0), 0u);
}

TEST_F(CandleStep, GetPeriodCandlePassesTheCurrentCandle) {
  ASSERT_TRUE(Load(R"(// Period candle
var DayHigh: real;
begin
  DayHigh := GetPeriodCandle(20, 'день', _High);
end.)",
                   60));
  // The day of candle 20 ends with candle 24: complete at candle 30, not yet at 22.
  Driver().MoveToCandle(22);
  EXPECT_DOUBLE_EQ(Global("DayHigh"), PeriodCandle(TheChart(), 20, "день", 22, 4).Value);
  Driver().MoveToCandle(30);
  const double complete = PeriodCandle(TheChart(), 20, "день", 30, 4).Value;
  EXPECT_GT(complete, 1.4);
  EXPECT_DOUBLE_EQ(Global("DayHigh"), complete);
  EXPECT_NE(PeriodCandle(TheChart(), 20, "день", 22, 4).Value, complete);
}

TEST_F(CandleStep, AddToLogWritesOneLineWithoutPrefix) {
  ASSERT_TRUE(Load(R"(// Log
begin
  if Num = 2 then AddToLog('слово');
end.)"));
  TheChart().Log.Clear(nullptr);
  Driver().MoveToCandle(2);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"слово"});
}

TEST_F(CandleStep, GetOrderOfAMissingIdGivesZero) {
  ASSERT_TRUE(Load(R"(// GetOrder
var R, S: variant;
begin
  R := GetOrder(oRate, 9);
  S := GetOrder(oState, 9);
end.)"));
  EXPECT_EQ(Session().Script.getVariable("R").toReal(), 0);
  EXPECT_EQ(Session().Script.getVariable("S").toReal(), 0);
}

TEST_F(CandleStep, ValuesOfTheWrongKindInTheReadBackVariables) {
  // What a script leaves in Terminate, CandleColor or SetLot is read as the
  // step needs it; a text that is no number stops nothing and trades nothing.
  ASSERT_TRUE(Load(R"(// Kinds
begin
  if Num = 2 then Terminate := 'нет';
  if Num = 3 then CandleColor := 'красный';
  if Num = 4 then SetLot := 'много';
  if Num = 5 then Terminate := 1;
end.)",
                   20));
  for (int n = 2; n <= 5; ++n) EXPECT_NO_THROW(Driver().MoveToCandle(n)) << n;
  EXPECT_EQ(Session().Trading.Position.OpenLot, 0);
  EXPECT_EQ(LogLines().back(), "Работа скрипта прервана...");
  EXPECT_EQ(CountLog("Работа скрипта прервана..."), 1);
}

TEST_F(CandleStep, MoreLayersAfterANewTradingSystemAreStored) {
  // "Загрузить торговую систему..." compiles the new system without a reload.
  TheChart().LayersCount = 2;
  ASSERT_TRUE(Load("// Two\nbegin\n  Layers[2, 1] := 1.6;\nend."));
  TheChart().LayersCount = 4;
  Session().Script.setText("// Four\nbegin\n  Layers[4, 1] := 1.7;\n  Layers[2, 1] := 1.6;\nend.");
  CompileScript(Session());
  ASSERT_TRUE(Session().Script.errorMessage().empty());
  Driver().MoveToCandle(2);
  EXPECT_DOUBLE_EQ(TheChart().Layers.Get(2, 4).Value, 1.7);
  EXPECT_DOUBLE_EQ(TheChart().Layers.Get(2, 2).Value, 1.6);
}

namespace {

// What the script's Layers holds when a candle starts, as the script logs it:
// layer 1's columns 1 and 2, then what the scenario does on candle 3.
struct LayersCase {
  const char* Name;
  const char* OnCandle3;  // Pascal statements
  bool StepsOnAfterCandle3;  // false: the loop stopped there (an error, Terminate)
  double StoredWidth3;       // layer 1's column 2 in the store at candle 3
  const char* SeenOn4;       // "column 1 / column 2" at the start of candle 4
};

std::string LayersScript(const std::string& onCandle3) {
  return "// Layers seen\nvar A: array[1..3, 1..6] of real;\n  Narrow: array[1..2, 1..4] of real;\nbegin\n"
         "  AddToLog(FloatToStr(Layers[1, 1]) + ' / ' + FloatToStr(Layers[1, 2]));\n"
         "  Layers[1, 1] := 1.5;\n"
         "  Layers[1, 2] := Num * 10;\n"
         "  if Num = 3 then\n  begin\n" +
         onCandle3 + "\n  end;\nend.";
}

}  // namespace

TEST_F(CandleStep, WhatTheScriptLeftInLayersIsWhatTheNextCandleStartsFrom) {
  // Column 1 goes back to 0 before every run, the others keep the read-back
  // array; a candle whose Layers is no layer array (replaced, or the step
  // ended by Terminate) leaves the previous array for the next candle, and a
  // run-time error keeps what was written before it.
  const LayersCase cases[] = {
      {"plain", "", true, 30, "0 / 30"},
      {"replaced by a number", "Layers[1, 2] := 33; Layers := 5", true, 0, "0 / 20"},
      {"replaced by a text", "Layers := 'нет'", true, 0, "0 / 20"},
      {"too few columns", "Narrow[1, 2] := 34; Layers := Narrow", true, 0, "0 / 20"},
      {"failed after a write", "Layers[1, 2] := 33; Layers[1, 3] := 1 div (Num - 3)", false, 33, "0 / 33"},
      {"terminated after a write", "Layers[1, 2] := 33; Terminate := True", false, 0, "0 / 20"},
      {"an array of its own", "A[1, 1] := 4; A[1, 2] := 44; A[1, 6] := 6; Layers := A", true, 44, "0 / 44"},
  };
  for (const LayersCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SessionPtr = std::make_unique<ChartSession>(Unit, Settings);
    Session().Log = &Log;
    Session().Prompts = &Prompts;
    DriverPtr = std::make_unique<TestDriver>(Session());
    Prompts.RuntimeErrors.clear();
    ASSERT_TRUE(Load(LayersScript(c.OnCandle3), 10));
    Driver().MoveToCandle(2);
    Session().Running = true;
    Driver().MoveToCandle(3);
    EXPECT_EQ(Session().Running, c.StepsOnAfterCandle3);
    EXPECT_EQ(Prompts.RuntimeErrors.size(), std::string(c.Name).rfind("failed", 0) == 0 ? 1u : 0u);
    EXPECT_EQ(TheChart().Layers.Get(3, 1).Width, c.StoredWidth3);
    Driver().MoveToCandle(4);
    EXPECT_EQ(LogLines()[LogLines().size() - 1], c.SeenOn4);
    EXPECT_EQ(TheChart().Layers.Get(4, 1).Width, 40);
    // The session's array and the script's share no buffer: the script's
    // writes never copy one, and neither changes the other.
    const script::Variant& inScript = Session().Script.get(Session().Handles.Layers);
    EXPECT_FALSE(inScript.sharesBufferWith(Session().ScriptLayers));
    EXPECT_EQ(inScript.at({1, 2}).toReal(), 40);
    EXPECT_EQ(Session().ScriptLayers.at({1, 2}).toReal(), 40);
  }
}

TEST_F(CandleStep, AnArrayTheScriptKeepsFromLayersKeepsItsValues) {
  // A copy in a global shares the buffer until either side writes.
  ASSERT_TRUE(Load(R"(// Keep
var Kept: variant;
begin
  if Num = 2 then Kept := Layers;
  Layers[1, 1] := 1.5;
  Layers[1, 2] := Num;
  if Num >= 3 then AddToLog(FloatToStr(Kept[1, 2]) + ' ' + FloatToStr(Layers[1, 2]));
end.)",
                   10));
  for (int n = 2; n <= 4; ++n) Driver().MoveToCandle(n);
  EXPECT_EQ(LogLines()[LogLines().size() - 2], "1 3");
  EXPECT_EQ(LogLines().back(), "1 4");
  EXPECT_EQ(TheChart().Layers.Get(4, 1).Width, 4);
}

TEST_F(CandleStep, InterfaceVariablesTheScriptChangedAreSetAgainOnTheNextCandle) {
  struct Case {
    const char* Name;
    const char* Assignment;  // on every candle, after logging
    const char* Logged;      // Pascal expression, logged first
    std::string SeenOn3;
  };
  const Case cases[] = {
      {"Num", "Num := 999", "IntToStr(Num)", "3"},
      {"MinCandle", "MinCandle := 999", "IntToStr(MinCandle)", "1"},
      {"Cnt", "Cnt := 0", "IntToStr(Cnt)", "10"},
      {"Account", "Account := 1", "FloatToStr(Account)", "1000"},
      {"OpenLot", "OpenLot := 5", "IntToStr(OpenLot)", "0"},
      {"OpenRate", "OpenRate := 5", "FloatToStr(OpenRate)", "0"},
      {"SetLot", "SetLot := 0", "IntToStr(SetLot)", "0"},
      {"CandleColor", "CandleColor := 255", "IntToStr(CandleColor)", "-1"},
      {"LayersCount", "LayersCount := 9", "IntToStr(LayersCount)", "5"},
      {"Currency_", "Currency_ := 'EUR/USD'", "Currency_", "GBP/USD"},
      {"Currency_ appended", "Currency_ := Currency_ + '!'", "Currency_", "GBP/USD"},
      {"Period", "Period := ''", "Period", "1 час"},
      {"LotParam", "LotParam := '1'", "LotParam", "10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SessionPtr = std::make_unique<ChartSession>(Unit, Settings);
    Session().Log = &Log;
    DriverPtr = std::make_unique<TestDriver>(Session());
    Session().Inputs.LotParam = "10000";
    ASSERT_TRUE(Load(std::string("// Host\nbegin\n  AddToLog(") + c.Logged + ");\n  " + c.Assignment + ";\nend.", 10));
    Driver().MoveToCandle(2);
    Driver().MoveToCandle(3);
    EXPECT_EQ(LogLines().back(), c.SeenOn3);
  }
}

TEST_F(CandleStep, ACopiedSessionSharesNoValueWithItsOriginal) {
  // The optimiser's workers are copies of the chart: their steps must not
  // reach the original's layers or interface texts, nor the original's theirs.
  ASSERT_TRUE(Load(R"(// Workers
begin
  Layers[1, 1] := Get(_Close);
  Layers[1, 2] := Layers[1, 2] + 1;
end.)",
                   20));
  for (int n = 2; n <= 4; ++n) Driver().MoveToCandle(n);
  ChartSession copy(Session());
  TestDriver copyDriver(copy);
  const auto layersOf = [](ChartSession& s) { return s.Script.get(s.Handles.Layers); };
  // A copy shares the arrays until its first step, which gives it its own.
  copyDriver.MoveToCandle(5);
  using Arrays = std::initializer_list<const script::Variant*>;
  for (const script::Variant* own : Arrays{&copy.ScriptLayers, &copy.Script.get(copy.Handles.Layers)})
    for (const script::Variant* original :
         Arrays{&Session().ScriptLayers, &Session().Script.get(Session().Handles.Layers)})
      EXPECT_FALSE(own->sharesBufferWith(*original));
  for (int n = 6; n <= 9; ++n) copyDriver.MoveToCandle(n);
  EXPECT_EQ(layersOf(Session()).at({1, 2}).toReal(), 4);
  EXPECT_EQ(Session().ScriptLayers.at({1, 2}).toReal(), 4);
  EXPECT_EQ(layersOf(copy).at({1, 2}).toReal(), 9);
  EXPECT_EQ(copy.ScriptLayers.at({1, 2}).toReal(), 9);
  Driver().MoveToCandle(5);
  EXPECT_EQ(layersOf(Session()).at({1, 2}).toReal(), 5);
  EXPECT_EQ(layersOf(copy).at({1, 2}).toReal(), 9);
  EXPECT_EQ(copy.Chart.Layers.Get(9, 1).Width, 9);
  EXPECT_EQ(TheChart().Layers.Get(9, 1).Width, 0);
  for (const char* text : {"Currency_", "Period", "LotParam"}) {
    const script::VarHandle h = copy.Script.findVariable(text);
    EXPECT_FALSE(copy.Script.get(h).sharesBufferWith(Session().Script.get(Session().Script.findVariable(text))))
        << text;
  }
}

TEST_F(CandleStep, AChangeOfTheScriptsLayersBetweenCandlesIsNotCarriedOver) {
  // Each step starts from the session's array, whatever the script's Layers
  // got between two steps: written in place, or replaced.
  const struct {
    const char* Name;
    void (*Change)(ChartSession&);
  } cases[] = {
      {"in place", [](ChartSession& s) {
         script::Variant* layers = s.Script.hostSlots().find(s.Handles.Layers);
         layers->mutableElements()[1] = script::Variant(77.0);
       }},
      {"replaced", [](ChartSession& s) {
         script::Variant other = script::Variant::array({{1, 5}, {1, 5}}, script::ElemType::Real);
         other.set({1, 2}, script::Variant(77.0));
         s.Script.setVariable("Layers", other);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SessionPtr = std::make_unique<ChartSession>(Unit, Settings);
    Session().Log = &Log;
    DriverPtr = std::make_unique<TestDriver>(Session());
    ASSERT_TRUE(Load(LayersScript(""), 10));
    Driver().MoveToCandle(2);
    c.Change(Session());
    Driver().MoveToCandle(3);
    EXPECT_EQ(LogLines().back(), "0 / 20");
    EXPECT_EQ(TheChart().Layers.Get(3, 1).Width, 30);
  }
}
