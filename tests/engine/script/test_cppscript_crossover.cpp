// The MA crossover trading system written in C++Script and JScript, run candle by candle against
// stub host functions: both dialects must trade on the same candles and keep their state in globals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Script.h"

namespace volmerix::script {
namespace {

// The last two lines save the averages outside the if, so candles up to 30 also feed them and
// candle 31 compares against candle 30. A cross is a change of sides between two executions. Lot -
// OpenLot both closes and reopens: from -10000 the order is 10000 + 10000 = 20000.
const char* const kCpp = R"(// MA Cross 10/30
const int Lot = 10000;
double PrevFast, PrevSlow;       // no initializer: kept from candle to candle
double Fast, Slow;
{
  Fast = Move(10, _Close);
  Slow = Move(30, _Close);
  Layers[1, 1] = Fast;
  Layers[1][3] = clRed;          // the same element as Layers[1, 3]
  if (Num > MinCandle && Num > 30) {
    if (PrevFast <= PrevSlow && Fast > Slow && OpenLot <= 0) {
      SetLot = Lot - OpenLot;
      AddToLog("Покупка: MA10 " + FormatFloat("0.0000", Fast) + " выше MA30 " + FormatFloat("0.0000", Slow));
    } else if (PrevFast >= PrevSlow && Fast < Slow && OpenLot >= 0) {
      SetLot = -Lot - OpenLot;
      AddToLog("Продажа: MA10 " + FormatFloat("0.0000", Fast) + " ниже MA30 " + FormatFloat("0.0000", Slow));
    }
  }
  PrevFast = Fast;
  PrevSlow = Slow;
}
)";

// The same rules without the outer braces and with untyped declarations. The message texts must
// stay identical to those in kCpp, because both logs are compared with one expected list.
const char* const kJs = R"(// MA Cross 10/30
const Lot = 10000;
var PrevFast, PrevSlow;          // no initializer: kept from candle to candle
var Fast = Move(10, _Close);     // initializer: assigned on every execution
var Slow = Move(30, _Close);
Layers[1, 1] = Fast;
Layers[1][3] = clRed;            // the same element as Layers[1, 3]
if (Num > MinCandle && Num > 30) {
  if (PrevFast <= PrevSlow && Fast > Slow && OpenLot <= 0) {
    SetLot = Lot - OpenLot;
    AddToLog("Покупка: MA10 " + FormatFloat("0.0000", Fast) + " выше MA30 " + FormatFloat("0.0000", Slow));
  } else if (PrevFast >= PrevSlow && Fast < Slow && OpenLot >= 0) {
    SetLot = -Lot - OpenLot;
    AddToLog("Продажа: MA10 " + FormatFloat("0.0000", Fast) + " ниже MA30 " + FormatFloat("0.0000", Slow));
  }
}
PrevFast = Fast;
PrevSlow = Slow;
)";

// A tiny market: the fast average swings around the slow one with the candle number.
struct Market {
  // Candle number as the stub sees it; it has to be kept equal to the script variable Num.
  int num = 0;
  // Script messages and host orders share this list, so the test also checks their relative order.
  std::vector<std::string> log;
};

void MoveStub(CallContext& call) {
  const auto& market = *static_cast<Market*>(call.host);
  const std::int64_t candles = call.args[0].toInt();
  const double wave = (market.num / 20) % 2 == 0 ? 1.0 : -1.0;
  call.result = candles == 10 ? 1.1 + 0.01 * wave : 1.1;
}

void AddToLogStub(CallContext& call) {
  static_cast<Market*>(call.host)->log.push_back(call.args[0].toText());
}

// The names the script uses are set up before compile(), since an unknown identifier is a compile
// error. The handles are looked up once afterwards and reused for each candle.
std::vector<std::string> Trade(std::string_view dialect, const char* text, int candles) {
  GlobalUnit unit;
  unit.addFunction("function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real",
                   "Тест", "", &MoveStub);
  unit.addFunction("procedure AddToLog(Text: string)", "Тест", "", &AddToLogStub);
  unit.freeze();
  Script script(unit);
  Market market;
  script.setHostContext(&market);
  script.setVariable("_Close", 1.1);
  script.setVariable("Num", 0);
  script.setVariable("MinCandle", 0);
  script.setVariable("OpenLot", 0);
  script.setVariable("SetLot", 0);
  script.setVariable("Layers", Variant::array({{1, 20}, {1, 5}}));
  script.setDialect(dialect);
  script.setText(text);
  // EXPECT is needed here because the ASSERT macros return without a value, which a function
  // returning a vector cannot do.
  EXPECT_TRUE(script.compile()) << script.errorPos() << " " << script.errorMessage();
  VarHandle num = script.findVariable("Num"), openLot = script.findVariable("OpenLot");
  VarHandle setLot = script.findVariable("SetLot");
  for (int k = 1; k <= candles; ++k) {
    market.num = k;
    script.set(num, k);
    // The script assigns SetLot just on a cross. Without this reset the order of candle 40 would
    // be read again on candle 41 and booked twice.
    script.set(setLot, 0);
    script.execute();
    const std::int64_t order = script.get(setLot).toInt();
    if (order != 0) {
      market.log.push_back(std::to_string(k) + ": " + std::to_string(order));
      // The host plays the broker: the order is filled at once and added to the position. The next
      // cross depends on it, as the script buys just when OpenLot <= 0 and sells just when it is
      // >= 0.
      script.set(openLot, script.get(openLot).toInt() + order);
    }
  }
  Variant layers = script.getVariable("Layers");
  // Read after the last candle: candle 90 lies in a rising stretch, hence 1.11, and 255 is the
  // value clRed left in the element written as Layers[1][3].
  market.log.push_back(layers.at({1, 1}).toText() + " " + layers.at({1, 3}).toText());
  return market.log;
}

TEST(CFamilyCrossover, BothDialectsTradeOnTheSameCandles) {
  // The cross at candle 20 leaves no trace because Num > 30 is still false. The first order opens
  // 10000 at candle 40, and the later ones are double size because they reverse the position.
  const std::vector<std::string> expected{"Покупка: MA10 1.1100 выше MA30 1.1000",
                                          "40: 10000",
                                          "Продажа: MA10 1.0900 ниже MA30 1.1000",
                                          "60: -20000",
                                          "Покупка: MA10 1.1100 выше MA30 1.1000",
                                          "80: 20000",
                                          "1.11 255"};
  EXPECT_EQ(Trade("C++Script", kCpp, 90), expected);
  EXPECT_EQ(Trade("JScript", kJs, 90), expected);
}

}  // namespace
}  // namespace volmerix::script
