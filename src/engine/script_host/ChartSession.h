#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/NumberFormat.h"
#include "market_data/Chart.h"
#include "script/Script.h"
#include "script_host/ScriptInterface.h"
#include "settings/ProgramSettings.h"
#include "statistics/ClearStatistic.h"
#include "statistics/StatisticLog.h"
#include "trading/TradingState.h"

// One chart with everything its test needs: the chart's data (candles, log,
// profile), the simulator's state, the chart's script and the inputs and flags
// the original program kept on its main window for the active chart. A session
// is a plain value: a copy is an independent worker for the optimiser (the
// copy's script shares the compiled program and points back at the copy).
namespace volmerix {

// Where a run-time error of the script struck.
struct RuntimeErrorReport {
  std::string Message;       // "Деление на ноль"
  int Line = 0, Column = 0;  // in the script; 0 when the error has no place
  int Candle = 0;            // the chart's candle being processed (Num)
  double Date = 0, Time = 0; // of that candle
};

// The two questions and the boxes the engine must put to the user, and the
// user's stop. The desktop program shows message boxes; the CLI prints; tests
// record.
class SessionPrompts {
public:
  virtual ~SessionPrompts() = default;
  // "Ошибка компиляции в 3:5 - Ожидается ';'" (OK only).
  virtual void CompileErrorBox(const std::string& /*text*/) {}
  // "Ошибка при выполнении скрипта ТС: ...\r\nОткрыть редактор скрипта ТС?";
  // true (Yes) opens the script editor.
  virtual bool RuntimeErrorBox(const std::string& /*text*/) { return false; }
  // A run-time error of the script, as the engine meets it. By default the
  // box above with RuntimeErrorText(report.Message); a prompt that has no one
  // to ask (the CLI) takes the report itself. true opens the script editor.
  virtual bool RuntimeError(const RuntimeErrorReport& report);
  // Any other error the user must act on ("Сведения по валюте / периоду не распознаны...").
  virtual void ErrorBox(const std::string& /*text*/) {}
  // The script editor is to be opened on the chart (a compile error on load,
  // or "Yes" to the run-time error box).
  virtual void OpenScriptEditor() {}
  // Asked while the script runs, every 1000 loop turns and routine calls of
  // it; true ends the script at once with the run-time error "Выполнение
  // скрипта прервано", so a system stuck inside one candle can be stopped.
  // The desktop program lets its events through here and answers whether
  // "Остановить" was pressed.
  virtual bool StopRequested() { return false; }
  // The script library's ShowMessage(text).
  virtual void ShowMessage(const std::string& /*text*/) {}
};

// Resolved handles of the interface variables, set once per compilation.
struct InterfaceHandles {
  script::VarHandle Terminate, Account, LotParam, Currency, Period, Num, MinCandle, Cnt, OpenLot, OpenRate, OpenDate,
      OpenTime, SetLot, Layers, LayersCount, CandleColor;
  // External parameters by name, in the order they were last set, each with
  // the number its text gave.
  struct Param {
    std::string Name;
    script::VarHandle Handle;
    CachedFloat Value;
  };
  std::vector<Param> Params;
};

// The session is the host of its script: the script asks it (and through it
// the prompts) whether to stop, and hands it ShowMessage; a copy installs the
// same for itself.
class ChartSession final : public ScriptFunctions {
public:
  ChartSession(const script::GlobalUnit& unit, const ProgramSettings& settings);
  ChartSession(const ChartSession& other);
  ChartSession& operator=(const ChartSession&) = delete;

  volmerix::Chart Chart;
  TradingState Trading;
  script::Script Script;
  const ProgramSettings* Settings;
  InterfaceHandles Handles;

  // Inputs of a run: the deposit edit and the lot-management box of the main window.
  RunInputs Inputs;

  // The loop runs; the candle step clears it to stop the loop.
  bool Running = false;
  // The caption of the chart's log: the trading system's title from the first
  // line of its script.
  std::string LogCaption;
  // The layer array exchanged with the script's Layers, [1..LayersCount, 1..5] of reals.
  // The script keeps an array of its own; a change of this one is to be
  // matched by the script's Layers (or leave it to the next step's copy).
  script::Variant ScriptLayers;
  // The script's Layers as the last read-back left it, held a second time so
  // that any later change of it is a copy into a new buffer: while the
  // script's Layers still holds this buffer it equals ScriptLayers, and the
  // next step resets both in place instead of copying one into the other.
  // Not copied with the session.
  script::Variant LayersWitness;
  // The shared statistics log (may be null: records then go nowhere).
  StatisticLog* Log = nullptr;
  StatisticsObserver* StatisticsListener = nullptr;
  // Not owned; null asks nothing, shows nothing and never stops the script.
  SessionPrompts* Prompts = nullptr;

  // The chart's current candle number.
  int CurrentCandle() const { return Chart.Num; }
  // Appends a line to the chart's log.
  void LogMessage(const std::string& text) override { Chart.LogMessage(text); }

  // Loop turns and routine calls of the script between two StopRequested() questions.
  static constexpr std::uint32_t StopPollInterval = 1000;

  // ---- ScriptFunctions: the interface functions on this chart.
  double AddItems(double rate, std::int32_t items, std::int32_t spreadLot) override;
  bool USDIsBased(const std::string& currency) override;
  double Profit(double rate, std::int32_t lot, std::int32_t posResult, const std::string& currency) override;
  double GetCandleValue(std::int32_t param, std::int32_t candlesCnt, std::int32_t candle, double param0,
                        std::int32_t range, double absent1, std::int32_t small1, std::int32_t average1,
                        std::int32_t candlesP1, std::int32_t mode1, bool scriptCall) override;
  bool SetOrder(double ordRate, std::int32_t ordLot, std::int32_t items, bool spread, const std::string& orderType,
                std::int32_t id) override;
  script::Variant GetOrder(std::int32_t param, std::int32_t id) override;
  bool DeleteOrders(std::int32_t id) override;
  std::int32_t ItemsBetween(double rate1, double rate2, bool absItems) override;
  std::int32_t LotValid(std::int32_t lot) override;
  std::int32_t TrimLot(std::int32_t lot) override;
  double SetSpread(double rate, const std::string& currency, bool ratePriceBid, bool convertPriceBid) override;
  double PeriodCandle(std::int32_t num1, const std::string& resultPeriod, std::int32_t param) override;
  double MovingAverage(std::int32_t candles, std::int32_t param, std::int32_t candle) override;
  double PriceChannelValue(std::int32_t candles, std::int32_t param, std::int32_t candle) override;
  double FiboLevel(double beginRate, double endRate, double level) override;

private:
  void BecomeScriptHost();
};

}  // namespace volmerix
