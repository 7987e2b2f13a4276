/*
 * Binds a script to a chart session and answers the calls the script makes on it. Both
 * constructors register the session as the script's host context, through which the stop poll and
 * message callbacks find their way back to it. Order and rate calls go to a TradingSimulator built
 * anew for each call over the session's Chart, Settings and Trading, so nothing rests in the
 * simulator object between calls. Candle and indicator calls go to free functions that read Chart.
 */
#include "script_host/ChartSession.h"

#include "market_data/CandleCoding.h"
#include "script_host/Compilation.h"
#include "market_data/Indicators.h"
#include "market_data/PeriodCandle.h"
#include "trading/MoneyRules.h"
#include "trading/TradingSimulator.h"

namespace volmerix {

namespace {

// The script's host context is the session as ScriptFunctions (the interface
// functions reach it the same way).
ChartSession& SessionOf(void* host) { return static_cast<ChartSession&>(*static_cast<ScriptFunctions*>(host)); }

// Without Prompts nobody can ask for a stop, so the answer is false and the script keeps running.
bool AskStop(void* host) {
  SessionPrompts* prompts = SessionOf(host).Prompts;
  return prompts && prompts->StopRequested();
}

// The message is dropped when the session has no Prompts.
void ShowScriptMessage(void* host, std::string_view text) {
  if (SessionPrompts* prompts = SessionOf(host).Prompts) prompts->ShowMessage(std::string(text));
}

}  // namespace

// The answer of the box goes back to the caller unchanged.
bool SessionPrompts::RuntimeError(const RuntimeErrorReport& report) {
  return RuntimeErrorBox(RuntimeErrorText(report.Message));
}

void ChartSession::BecomeScriptHost() {
  // The cast to ScriptFunctions must happen before the pointer becomes void*, because SessionOf
  // casts back to that exact type. Passing a plain ChartSession pointer could give a wrong address
  // if that base is not at the start of the object.
  Script.setHostContext(static_cast<ScriptFunctions*>(this));
  Script.setInterruptCallback(&AskStop, StopPollInterval);
  Script.setMessageHandler(&ShowScriptMessage);
}

// Only the address of settings is kept, and copies take over the same pointer, so the settings
// must outlive the session and its copies.
ChartSession::ChartSession(const script::GlobalUnit& unit, const ProgramSettings& settings)
    : Script(unit), Settings(&settings) {
  BecomeScriptHost();
}

// A copy starts as not running and without log, statistics listener or prompts. Until Prompts is
// set, its script cannot be stopped through AskStop and its messages go nowhere.
ChartSession::ChartSession(const ChartSession& other)
    : ScriptFunctions(other),
      Chart(other.Chart),
      Trading(other.Trading),
      Script(other.Script),
      Settings(other.Settings),
      Handles(other.Handles),
      Inputs(other.Inputs),
      Running(false),
      LogCaption(other.LogCaption),
      ScriptLayers(other.ScriptLayers),
      Log(nullptr),
      StatisticsListener(nullptr),
      Prompts(nullptr) {
  // Registers this object with the copied Script, so callbacks and interface calls reach the copy
  // and not other.
  BecomeScriptHost();
  // The candle step keeps these texts while they are unchanged; a copy runs on
  // a thread of its own, so it gets buffers of its own rather than sharing them.
  for (const script::VarHandle handle : {Handles.LotParam, Handles.Currency, Handles.Period}) {
    // A script need not have all three variables; unset handles are skipped, and so are values
    // that are not strings.
    if (!handle) continue;
    const script::Variant& value = Script.get(handle);
    // Going through std::string copies the characters, where passing the Variant itself could
    // share the buffer. The new text is complete before set replaces the old value.
    if (value.isString()) Script.set(handle, script::Variant(std::string(value.str())));
  }
}

double ChartSession::AddItems(double rate, std::int32_t items, std::int32_t spreadLot) {
  return TradingSimulator(Chart, *Settings, Trading).AddItems(rate, items, spreadLot);
}

// The volmerix:: prefix is essential here and in the similar forwarders below: the bare name would
// find the member itself and recurse without end.
bool ChartSession::USDIsBased(const std::string& currency) { return volmerix::USDIsBased(currency); }

double ChartSession::Profit(double rate, std::int32_t lot, std::int32_t posResult, const std::string& currency) {
  return volmerix::Profit(rate, lot, posResult, currency);
}

double ChartSession::GetCandleValue(std::int32_t param, std::int32_t candlesCnt, std::int32_t candle, double param0,
                                    std::int32_t range, double absent1, std::int32_t small1, std::int32_t average1,
                                    std::int32_t candlesP1, std::int32_t mode1, bool scriptCall) {
  // Arguments keep their order, with Chart put in front. Many neighbours are plain integers, so a
  // swapped pair would still compile.
  return volmerix::GetCandleValue(Chart, param, candlesCnt, candle, param0, range, absent1, small1, average1,
                                  candlesP1, mode1, scriptCall);
}

bool ChartSession::SetOrder(double ordRate, std::int32_t ordLot, std::int32_t items, bool spread,
                            const std::string& orderType, std::int32_t id) {
  return TradingSimulator(Chart, *Settings, Trading).SetOrder(ordRate, ordLot, items, spread, orderType, id);
}

// Tries the integer, then the double, and takes the rest as a string. If OrderValue gains another
// alternative, it needs a branch here, or std::get throws std::bad_variant_access.
script::Variant ChartSession::GetOrder(std::int32_t param, std::int32_t id) {
  const OrderValue value = TradingSimulator(Chart, *Settings, Trading).GetOrder(param, id);
  if (const auto* i = std::get_if<std::int32_t>(&value)) return script::Variant(static_cast<std::int64_t>(*i));
  if (const auto* d = std::get_if<double>(&value)) return script::Variant(*d);
  return script::Variant(std::get<std::string>(value));
}

bool ChartSession::DeleteOrders(std::int32_t id) { return TradingSimulator(Chart, *Settings, Trading).DeleteOrders(id); }

std::int32_t ChartSession::ItemsBetween(double rate1, double rate2, bool absItems) {
  return TradingSimulator(Chart, *Settings, Trading).ItemsBetween(rate1, rate2, absItems);
}

std::int32_t ChartSession::LotValid(std::int32_t lot) { return TradingSimulator(Chart, *Settings, Trading).LotValid(lot); }

// Unlike LotValid, this hands on the lot alone, without chart, settings or trading state.
std::int32_t ChartSession::TrimLot(std::int32_t lot) { return volmerix::TrimLot(lot); }

double ChartSession::SetSpread(double rate, const std::string& currency, bool ratePriceBid, bool convertPriceBid) {
  return TradingSimulator(Chart, *Settings, Trading).SetSpread(rate, currency, ratePriceBid, convertPriceBid);
}

double ChartSession::PeriodCandle(std::int32_t num1, const std::string& resultPeriod, std::int32_t param) {
  // The session supplies its current candle as the reference point, whereas MovingAverage and
  // PriceChannelValue take the candle from the caller. Only the Value part of the result is
  // returned.
  return volmerix::PeriodCandle(Chart, num1, resultPeriod, CurrentCandle(), param).Value;
}

double ChartSession::MovingAverage(std::int32_t candles, std::int32_t param, std::int32_t candle) {
  return volmerix::MovingAverage(Chart, candles, param, candle);
}

double ChartSession::PriceChannelValue(std::int32_t candles, std::int32_t param, std::int32_t candle) {
  return volmerix::PriceChannelValue(Chart, candles, param, candle);
}

// Works from the two rates and the level, with no chart data passed.
double ChartSession::FiboLevel(double beginRate, double endRate, double level) {
  return volmerix::FiboLevel(beginRate, endRate, level);
}

}  // namespace volmerix
