#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "script/Script.h"

// The program's script interface: the constants and the seventeen functions a
// trading system can name besides its language, registered once in the global
// unit shared by every chart's script. Every function has one handler,
// CallScriptFunction, which converts the arguments and hands them to the
// ScriptFunctions of the calling chart (the script's host context).
namespace volmerix {

// What the seventeen functions do, implemented by a chart's session. The
// arguments arrive converted to the types listed; Candle 0 means the current
// candle and is passed on unchanged.
class ScriptFunctions {
public:
  virtual ~ScriptFunctions() = default;
  virtual double AddItems(double rate, std::int32_t items, std::int32_t spreadLot) = 0;
  virtual bool USDIsBased(const std::string& currency) = 0;
  virtual double Profit(double rate, std::int32_t lot, std::int32_t posResult, const std::string& currency) = 0;
  virtual double GetCandleValue(std::int32_t param, std::int32_t candlesCnt, std::int32_t candle, double param0,
                                std::int32_t range, double absent1, std::int32_t small1, std::int32_t average1,
                                std::int32_t candlesP1, std::int32_t mode1, bool scriptCall) = 0;
  virtual bool SetOrder(double ordRate, std::int32_t ordLot, std::int32_t items, bool spread,
                        const std::string& orderType, std::int32_t id) = 0;
  virtual script::Variant GetOrder(std::int32_t param, std::int32_t id) = 0;
  virtual bool DeleteOrders(std::int32_t id) = 0;
  virtual std::int32_t ItemsBetween(double rate1, double rate2, bool absItems) = 0;
  virtual void LogMessage(const std::string& text) = 0;
  virtual std::int32_t LotValid(std::int32_t lot) = 0;
  virtual std::int32_t TrimLot(std::int32_t lot) = 0;
  virtual double SetSpread(double rate, const std::string& currency, bool ratePriceBid, bool convertPriceBid) = 0;
  virtual double PeriodCandle(std::int32_t num1, const std::string& resultPeriod, std::int32_t param) = 0;
  virtual double MovingAverage(std::int32_t candles, std::int32_t param, std::int32_t candle) = 0;
  virtual double PriceChannelValue(std::int32_t candles, std::int32_t param, std::int32_t candle) = 0;
  virtual double FiboLevel(double beginRate, double endRate, double level) = 0;
};

// What one interface function does with the arguments of a call (every
// declared parameter, defaults filled in): converts them, calls the chart's
// ScriptFunctions and sets the result.
using InterfaceHandler = void (*)(ScriptFunctions& functions, std::span<const script::Variant> args,
                                  script::Variant& result);

// One registered function: its declaration text exactly as scripts see it,
// and its handler.
struct InterfaceFunction {
  std::string_view Name;
  std::string_view Declaration;
  std::string_view Category;
  std::string_view Description;
  InterfaceHandler Handler = nullptr;
};

// The seventeen functions in registration order.
std::span<const InterfaceFunction> InterfaceFunctions();

// Registers the constants and the functions. The unit must be new: the
// functions take the ids 0..16 in table order.
void RegisterScriptInterface(script::GlobalUnit& unit);

// The one handler of every interface function: it runs the handler of the
// table row of call.id; call.host is the calling chart's ScriptFunctions. An
// id outside the table leaves the result empty.
void CallScriptFunction(script::CallContext& call);

// The default script of a chart without a trading system: it ends the test at
// its first candle.
inline constexpr std::string_view DefaultScript =
    "// Скрипт ТС отсутствует\r\nbegin\r\n  Terminate:= True;\r\nend.";

}  // namespace volmerix
