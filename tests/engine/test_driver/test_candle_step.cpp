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
