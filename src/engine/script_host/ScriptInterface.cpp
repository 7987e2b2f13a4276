/*
 * Connects the names a script can use to the chart that runs it. A constant table pairs each
 * function's script declaration with a small handler that converts the arguments, calls
 * ScriptFunctions and stores the result. Registration gives the unit the table's rows in order,
 * all with the same callback, so a function's id equals its row index. At a call that id picks the
 * row, and the host pointer of the call supplies the chart. The tables hold no chart state, which
 * lets the scripts of several charts share one unit.
 */
#include "script_host/ScriptInterface.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "common/Rounding.h"

namespace volmerix {

using script::Variant;

namespace {

// The script's integer parameters are 64-bit; the program's are 32-bit. The
// arguments arrive converted to their declared types, so the kind checks
// below are the whole conversion.
std::int32_t Int32(const Variant& v) {
  const std::int64_t x = v.kind() == script::Kind::Integer ? v.asInt() : v.toInt();
  // The range is tested on the 64-bit value, before the narrowing: 2147483648 ends in a script
  // error, where the bare cast would turn it into -2147483648. Handlers convert their arguments
  // before they enter the chart's function, so a SetOrder with such a lot places nothing.
  if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max())
    throw script::ScriptError("Переполнение целого числа");
  return static_cast<std::int32_t>(x);
}

// A value already of the wanted kind is read directly; any other kind goes through the Variant's
// own conversion.
double Real(const Variant& v) { return v.kind() == script::Kind::Real ? v.asReal() : v.toReal(); }
bool Bool(const Variant& v) { return v.kind() == script::Kind::Boolean ? v.asBool() : v.toBool(); }
std::string Text(const Variant& v) { return v.toText(); }

using Args = std::span<const Variant>;

// A row's position is the id its function is called by, so inserting or moving a row shifts the
// ids after it. Handlers index the arguments without a bounds check: the indexes must follow the
// parameters of the declaration text in number and order. Defaults stand only in that text and are
// filled in before the handler runs. The array size must change with the rows, since a size too
// large leaves rows with a null Handler.
constexpr std::array<InterfaceFunction, 17> Functions = {{
    {"AddItems", "function AddItems(Rate: real; Items: integer = 0; SpreadLot: integer = 0): real", "Special",
     "AddItems",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.AddItems(Real(a[0]), Int32(a[1]), Int32(a[2])); }},
    {"USDIsBased", "function USDIsBased(Currency: string): boolean", "Special", "USDIsBased",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.USDIsBased(Text(a[0])); }},
    {"Profit", "function Profit(Rate: real; Lot: integer; PosResult: Integer; Currency: string): real", "Special",
     "Profit",
     [](ScriptFunctions& f, Args a, Variant& r) {
       r = f.Profit(Real(a[0]), Int32(a[1]), Int32(a[2]), Text(a[3]));
     }},
    {"SimpleRoundTo", "function SimpleRoundTo(const AValue: Double; const ADigit: Integer = -2): Double", "Special",
     "SimpleRoundTo",
     [](ScriptFunctions&, Args a, Variant& r) {
       // Any 64-bit digit count reads as the nearest of -37..37.
       r = SimpleRoundTo(Real(a[0]), static_cast<int>(std::clamp<std::int64_t>(a[1].toInt(), -37, 37)));
     }},
    {"Get",
     "function Get(Param: integer = 6; CandlesCnt: integer = 1; Candle: integer = 0; Param0: real = 0; Range: "
     "integer = 5; Absent1: real = -1; Small1: integer = -1; Average1: integer = -1; CandlesP1: integer = -1; "
     "Mode1: integer = -1): real",
     "Special", "Get",
     [](ScriptFunctions& f, Args a, Variant& r) {
       // The closing true is scriptCall. It is not in the declaration, so a script can neither see
       // nor change it.
       r = f.GetCandleValue(Int32(a[0]), Int32(a[1]), Int32(a[2]), Real(a[3]), Int32(a[4]), Real(a[5]), Int32(a[6]),
                            Int32(a[7]), Int32(a[8]), Int32(a[9]), true);
     }},
    {"SetOrder",
     "function SetOrder(OrdRate: real = 0; OrdLot: integer = 10000; Items: integer = 0; Spread: boolean = True; "
     "OrderType: string = ''; ID: integer = 0): boolean",
     "Special", "SetOrder",
     [](ScriptFunctions& f, Args a, Variant& r) {
       r = f.SetOrder(Real(a[0]), Int32(a[1]), Int32(a[2]), Bool(a[3]), Text(a[4]), Int32(a[5]));
     }},
    {"GetOrder", "function GetOrder(Param: integer = 5; ID: integer = 1): variant", "Special", "GetOrder",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.GetOrder(Int32(a[0]), Int32(a[1])); }},
    {"DeleteOrders", "function DeleteOrders(ID: integer = 0): boolean", "Special", "DeleteOrders",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.DeleteOrders(Int32(a[0])); }},
    {"ItemsBetween", "function ItemsBetween(Rate1: real; Rate2: real = 0; AbsItems: boolean = False): integer;",
     "Special", "ItemsBetween",
     [](ScriptFunctions& f, Args a, Variant& r) {
       // Script integers are 64-bit, so the 32-bit result is widened first; the sign is kept.
       r = static_cast<std::int64_t>(f.ItemsBetween(Real(a[0]), Real(a[1]), Bool(a[2])));
     }},
    {"AddToLog", "procedure AddToLog(str: string)", "Special", "AddToLog",
     [](ScriptFunctions& f, Args a, Variant&) { f.LogMessage(Text(a[0])); }},
    {"LotValid", "function LotValid(Lot: integer = 255): integer", "Special", "LotValid",
     [](ScriptFunctions& f, Args a, Variant& r) { r = static_cast<std::int64_t>(f.LotValid(Int32(a[0]))); }},
    {"TrimLot", "function TrimLot(Lot: integer): integer", "Special", "TrimLot",
     [](ScriptFunctions& f, Args a, Variant& r) { r = static_cast<std::int64_t>(f.TrimLot(Int32(a[0]))); }},
    {"SetSpread",
     "function SetSpread(Rate: real; Currency_: string = ''; RatePriceBID: boolean = True; ConvertPriceBID: "
     "boolean = False): real",
     "Special", "Spread",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.SetSpread(Real(a[0]), Text(a[1]), Bool(a[2]), Bool(a[3])); }},
    {"GetPeriodCandle", "function GetPeriodCandle(Num1: integer; ResultPeriod: string; Param: byte = 0): real",
     "Special", "GetPeriodCandle",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.PeriodCandle(Int32(a[0]), Text(a[1]), Int32(a[2])); }},
    {"Move", "function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real", "Indicators",
     "Move",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.MovingAverage(Int32(a[0]), Int32(a[1]), Int32(a[2])); }},
    {"PriceChannel", "function PriceChannel(Candles: integer = 10; Param: integer = 5; Candle: integer = 0): real",
     "Indicators", "PriceChannel",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.PriceChannelValue(Int32(a[0]), Int32(a[1]), Int32(a[2])); }},
    {"Fibo", "function Fibo(BeginRate, EndRate: real; Level: real = 0.3820): real", "Indicators", "Fibo",
     [](ScriptFunctions& f, Args a, Variant& r) { r = f.FiboLevel(Real(a[0]), Real(a[1]), Real(a[2])); }},
}};

struct IntConstant {
  std::string_view Name;
  int Value;
};

// Values repeat between groups, so a number has a meaning only for the parameter it is passed to:
// 3 is _Open, _Large and oCurrency. The declarations above write their defaults as plain numbers,
// for example 6 (_Close) for Param of Get and 5 (oRate) for Param of GetOrder; a value changed
// here must be changed there too.
constexpr std::array<IntConstant, 28> IntConstants = {{
    {"_Date", 1},     {"_Time", 2},       {"_Open", 3},         {"_High", 4},   {"_Low", 5},    {"_Close", 6},
    {"_Volume", 7},   {"_Code", 8},       {"_Type", 9},         {"_Body", 10},  {"_ShadowUp", 11},
    {"_ShadowDown", 12}, {"_Signal", 13}, {"_Level", 16},       {"_Absent", 0}, {"_Small", 1},  {"_Average", 2},
    {"_Large", 3},    {"_Black", 0},      {"_White", 1},        {"_Bottom", 0}, {"_Top", 1},    {"oState", 0},
    {"oDate", 1},     {"oTime", 2},       {"oCurrency", 3},     {"oLot", 4},    {"oRate", 5},
}};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const InterfaceFunction> InterfaceFunctions() { return Functions; }

void RegisterScriptInterface(script::GlobalUnit& unit) {
  for (const auto& c : IntConstants) unit.addConstant(c.Name, Variant(c.Value));
  // Unlike the constants above, these four are texts, so their exact spelling is the value a
  // script compares with.
  unit.addConstant("osActive", Variant("Активный"));
  unit.addConstant("osWaiting", Variant("Ожидание"));
  unit.addConstant("osExecuted", Variant("Исполнен"));
  unit.addConstant("osCanceled", Variant("Отменен"));
  for (size_t i = 0; i < Functions.size(); ++i) {
    // Every row registers the same callback; only the id tells the functions apart at a call. A
    // unit that already holds a function returns a different id for the first row and ends in the
    // logic_error below. Nothing is rolled back then: the constants and that first function stay
    // in the unit.
    const auto id = unit.addFunction(Functions[i].Declaration, Functions[i].Category, Functions[i].Description,
                                     &CallScriptFunction);
    // The handler dispatches on the id, so the table must own ids 0..16.
    if (id != i) throw std::logic_error("the script interface must be the first functions of the unit");
  }
}

void CallScriptFunction(script::CallContext& call) {
  if (call.id >= Functions.size()) return;
  // The host is cast and dereferenced unchecked, so the script must have a ScriptFunctions
  // installed as its host before it calls any of these functions. An exception from a handler is
  // not caught here and passes on to the caller.
  Functions[call.id].Handler(*static_cast<ScriptFunctions*>(call.host), call.args, call.result);
}

}  // namespace volmerix
