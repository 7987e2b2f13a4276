/*
 * Drives a test candle by candle: a move sets Chart.Num, runs the strategy script there, reads its
 * variables back and trades on them. MoveToCandle is the common path for single steps, loops,
 * jumps to a date and a fresh history; it limits the index and calls ProcessCandle.
 * Session_.Running is the shared stop signal, set by the loops and cleared by script errors, a
 * termination request or the end of history. IdleMode lets candles be processed without executing
 * the script's trades. A script must be compiled before the first move, an order LoadHistory
 * keeps.
 */
#include "test_driver/TestDriver.h"

#include <chrono>
#include <limits>
#include <thread>

#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "script_host/Compilation.h"
#include "trading/TradingSimulator.h"

namespace volmerix {

using script::Variant;

namespace {

// A value the script left in one of its variables, read as the step needs it;
// a text that is no number reads as 0 rather than failing outside the script.
double SafeReal(const Variant& v) {
  if (v.kind() == script::Kind::Real) return v.asReal();
  try {
    return v.toReal();
  } catch (const std::exception&) {
    return 0;
  }
}

bool SafeBool(const Variant& v) {
  if (v.kind() == script::Kind::Boolean) return v.asBool();
  try {
    return v.toBool();
  } catch (const std::exception&) {
    return false;
  }
}

std::int32_t SafeLot(const Variant& v) {
  std::int64_t lot = 0;
  try {
    lot = v.kind() == script::Kind::Integer ? v.asInt() : v.toInt();
  } catch (const std::exception&) {
    return 0;
  }
  // A lot beyond 32 bits is held at the nearest limit, as a plain cast could turn a huge buy into
  // a sell.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(lot, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Clears Running on every way out of a loop, tells the window and repaints.
struct RunningGuard {
  ChartSession& Session;
  ~RunningGuard() {
    // Cleared before the observer is told, so a handler that reads the flag already sees the loop
    // as stopped.
    Session.Running = false;
    if (ChartObserver* observer = Session.Chart.Observer) {
      observer->RunningChanged(false);
      observer->RepaintWanted();
    }
  }
};

}  // namespace

void TestDriver::CandleMoved() const {
  if (ChartObserver* observer = Session_.Chart.Observer) observer->CurrentCandleMoved(Session_.Chart.Num);
}

void TestDriver::Repaint() const {
  if (ChartObserver* observer = Session_.Chart.Observer) observer->RepaintWanted();
}

void TestDriver::ScrollToCurrent(bool stepRight) const {
  if (ChartObserver* observer = Session_.Chart.Observer) observer->ScrollToCurrentWanted(stepRight);
}

void TestDriver::AnnounceRunning(bool running) const {
  if (ChartObserver* observer = Session_.Chart.Observer) observer->RunningChanged(running);
}

// The view follows a loop when the desktop program shows it and VisualLoop is
// neither empty nor "0".
bool TestDriver::Follows() const {
  const std::string& visualLoop = Session_.Settings->VisualLoop;
  return VisualDelay && !visualLoop.empty() && visualLoop != "0";
}

void TestDriver::MoveToCandle(int n) {
  Chart& chart = Session_.Chart;
  if (chart.CandleCount < 1) return;
  // The upper limit is applied last, so Num stays inside the history even when the first test
  // candle lies beyond it: with 400 candles and a first test candle of 600, a request for 500 ends
  // at 400.
  chart.Num = std::min(std::max(n, chart.FirstTestCandle()), chart.CandleCount);
  ProcessCandle();
  CandleMoved();
}

// The order of steps matters: waiting orders are filled before the variables are handed to the
// script, and the layers, colour and lot are read only after it has run. The range and history
// checks come last, so they see the candle's finished trade.
void TestDriver::ProcessCandle() {
  Chart& chart = Session_.Chart;
  TradingSimulator simulator(chart, *Session_.Settings, Session_.Trading);
  if (chart.Observer) chart.Observer->CurrentCandleMoved(chart.Num);
  const int firstCandle = chart.FirstTestCandle();
  if (chart.Num == firstCandle)
    chart.LogMessage(chart.Num == 1 ? "Переход к началу истории." : "Переход к точке начала обработки.");
  simulator.LotValid(MinimalLotRequest);
  simulator.FillOrders();
  if (!Session_.Script.errorMessage().empty()) {
    chart.LogMessage(CompileErrorLogLine(Session_.Script));
    Session_.Running = false;
  } else {
    AddVariablesToScript(Session_, firstCandle);
    // A runtime error is caught inside and clears Running, but does not return from here; the
    // steps below still read what the variables hold.
    RunScript();
    // A script that asks to terminate leaves before its layers, colour and lot are taken over, and
    // before the end checks.
    if (SafeBool(ScriptValue(Session_.Handles.Terminate))) {
      chart.LogMessage("Работа скрипта прервана...");
      Session_.Running = false;
      return;
    }
    ReadBackLayers();
    chart.Candle(chart.Num).CandleColor = SafeReal(ScriptValue(Session_.Handles.CandleColor));
    simulator.MarkOrders();
    ExecuteScriptTrade();
  }
  CheckEndOfRange();
  if (chart.Num == chart.CandleCount) {
    chart.LogMessage("Достигнут конец истории.");
    // This is what ends RunLoop and the search in GoToCandle at the last candle.
    Session_.Running = false;
  }
}

void TestDriver::RunScript() {
  // The budget follows the settings as they are at this candle.
  Session_.Script.setMemoryLimit(std::int64_t{Session_.Settings->ScriptMemoryLimitMB} << 20);
  try {
    Session_.Script.execute();
  } catch (const script::ScriptError& e) {
    // Cleared before the prompts are looked up, so a session without prompts stops as well.
    Session_.Running = false;
    SessionPrompts* prompts = Session_.Prompts;
    if (!prompts) return;
    const Chart& chart = Session_.Chart;
    RuntimeErrorReport report{e.what(), e.line(), e.column(), chart.Num};
    if (chart.Num >= 1 && chart.Num <= chart.CandleCount) {
      report.Date = chart.Candle(chart.Num).Date;
      report.Time = chart.Candle(chart.Num).Time;
    }
    if (prompts->RuntimeError(report)) prompts->OpenScriptEditor();
  }
}

const Variant& TestDriver::ScriptValue(script::VarHandle handle) const {
  // A handle found in the host slots takes precedence; the script's own lookup is the fallback.
  if (const Variant* value = Session_.Script.hostSlots().find(handle)) return *value;
  return Session_.Script.get(handle);
}

void TestDriver::ReadBackLayers() {
  Chart& chart = Session_.Chart;
  const Variant& layers = ScriptValue(Session_.Handles.Layers);
  // A script that replaced Layers by something else keeps the previous array.
  if (!layers.isArray() || layers.dimCount() != 2) return;
  const script::Bounds rowBounds = layers.bounds(1), columnBounds = layers.bounds(2);
  // Both dimensions must start at 1 and a row needs five columns, since the copy below computes
  // flat positions from that shape.
  if (rowBounds.low != 1 || columnBounds.low != 1 || columnBounds.high < 5) return;
  // The session keeps what the script left, in a buffer of its own.
  CopyLayerArray(Session_.ScriptLayers, layers);
  Session_.LayersWitness = layers;
  // The script may have resized its array, so the rows copied are limited by the array, by
  // LayersCount and by the chart's layer store.
  const int rows = static_cast<int>(std::min<std::int64_t>(rowBounds.high, chart.LayersCount));
  const auto cells = layers.elements();
  const auto width = static_cast<size_t>(columnBounds.high);
  for (int i = 1; i <= rows && i <= chart.Layers.Layers(); ++i) {
    // Cells lie row after row: with six columns, layer 3 starts at index 12, its first five cells
    // are used and the sixth is skipped.
    const size_t row = static_cast<size_t>(i - 1) * width;
    chart.Layers.Set(chart.Num, i,
                     {SafeReal(cells[row]), SafeReal(cells[row + 1]), SafeReal(cells[row + 2]),
                      SafeReal(cells[row + 3]), SafeReal(cells[row + 4])});
  }
}

void TestDriver::ExecuteScriptTrade() {
  Chart& chart = Session_.Chart;
  TradingState& trading = Session_.Trading;
  TradingSimulator simulator(chart, *Session_.Settings, trading);
  trading.PendingLot = SafeLot(ScriptValue(Session_.Handles.SetLot));
  if (trading.PendingLot != 0) trading.PendingLot = simulator.LotValid(trading.PendingLot);
  // PendingLot is set even in idle mode; just the execution is left out. The zero test follows
  // LotValid because that call replaces the lot.
  if (trading.IdleMode || trading.PendingLot == 0) return;
  const TCandleRec& candle = chart.Candle(chart.Num);
  const double price = simulator.SetSpread(candle.Close, chart.Currency, true, trading.PendingLot < 0);
  simulator.ExecuteTrade(chart.Currency, "", candle.Date, candle.Time, price, true);
}

void TestDriver::CheckEndOfRange() {
  Chart& chart = Session_.Chart;
  TradingState& trading = Session_.Trading;
  const std::string& text = chart.Profile.LastCandle;
  // An empty text or "0" sets no end. The idle test keeps the closing and the message below from
  // repeating on later candles.
  if (text.empty() || text == "0" || trading.IdleMode) return;
  const auto last = TryStrToInt(text);
  // Compared by order, not equality, so starting past the end candle also counts: with LastCandle
  // 300, candle 350 triggers it.
  if (!last || chart.Num < *last) return;
  TradingSimulator simulator(chart, *Session_.Settings, trading);
  simulator.CancelPosition(true);
  simulator.DeleteOrders(0);
  chart.LogMessage("Достигнута точка окончания обработки - включен холостой режим.");
  // Set after the position and orders have been dealt with, so those calls still run outside idle
  // mode.
  trading.IdleMode = true;
}

void TestDriver::WaitVisualDelay() const {
  if (!VisualDelay || AboutBoxShown) return;
  const auto ms = TryStrToInt(Session_.Settings->VisualLoop);
  // A VisualLoop text that is not a number gives no pause, although Follows accepts it and the
  // view still scrolls.
  if (!ms || *ms <= 0) return;
  if (Wait)
    Wait(*ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(*ms));
}

bool TestDriver::EntryOrderWaits() const {
  const TradingState& trading = Session_.Trading;
  if (trading.Position.OpenLot != 0 || trading.Orders.Empty()) return false;
  // The simulator takes a mutable trading state, hence the cast in this const method. Only order 1
  // is asked for.
  const OrderValue state =
      TradingSimulator(Session_.Chart, *Session_.Settings, const_cast<TradingState&>(trading)).GetOrder(oState, 1);
  // The value is a variant; when it holds something other than a string the pointer is null and
  // the answer is false.
  const auto* text = std::get_if<std::string>(&state);
  return text && *text == osActive;
}

void TestDriver::RunLoop(LoopKind kind) {
  Chart& chart = Session_.Chart;
  // A script with too few lines starts no loop: the chart goes straight to the last candle without
  // processing it, and Running is not touched.
  if (Session_.Script.lines().size() < MinLoopScriptLines) {
    chart.Num = chart.CandleCount;
    CandleMoved();
    ScrollToCurrent(false);
    return;
  }
  // Without candles no step would ever clear Running: the loop would never end.
  if (chart.CandleCount < 1) return;
  Session_.Running = true;
  // Created before the first candle is processed, so an exception from there on still clears
  // Running and informs the observer.
  RunningGuard guard{Session_};
  if (kind == LoopKind::Loop && chart.Profile.LoopFromFirst) {
    ClearAll();
    MoveToCandle(chart.FirstTestCandle());
  }
  AnnounceRunning(true);
  for (;;) {
    WaitVisualDelay();
    // Events are delivered before the flag is tested, so a stop requested during the pause takes
    // effect before another candle is processed. The test also catches a Running cleared by the
    // previous move.
    if (DeliverEvents) DeliverEvents();
    if (!Session_.Running) break;
    MoveToCandle(chart.Num + 1);
    if (Follows()) ScrollToCurrent(true);
    // Checked after the move, so this kind of loop always advances at least one candle before
    // stopping at an active entry order.
    if (kind == LoopKind::NextPos && EntryOrderWaits()) {
      ScrollToCurrent(true);
      break;
    }
  }
}

void TestDriver::acNextExecute() {
  MoveToCandle(Session_.Chart.Num + 1);
  ScrollToCurrent(true);
}

void TestDriver::acFirstExecute() {
  ClearAll();
  MoveToCandle(Session_.Chart.FirstTestCandle());
  // During a loop the view is left alone unless it follows the run.
  if (Follows() || !Session_.Running) ScrollToCurrent(false);
}

void TestDriver::ClearAll() {
  Session_.Chart.Log.Clear(Session_.Chart.Observer);
  ClearStatistic(false);  // which repaints the chart
}

void TestDriver::GoToCandle(double date, double time) {
  Chart& chart = Session_.Chart;
  TradingState& trading = Session_.Trading;
  ClearAll();
  Session_.Running = true;
  // The search still runs the script on every candle on the way, but idle mode holds back its
  // trades.
  trading.IdleMode = true;
  AnnounceRunning(true);
  // Shared by the normal and the exceptional way out, so neither can leave the session running or
  // idle.
  auto finish = [&] {
    Session_.Running = false;
    trading.IdleMode = false;
    if (chart.HasCandle(chart.Num)) {
      const TCandleRec& c = chart.Candle(chart.Num);
      chart.LogMessage(DateToStr(c.Date) + " " + TimeToStr(c.Time) + " Переход к свече осуществлен...");
    }
    // Processes the candle reached a second time, now with idle mode off, so the script's trade
    // there can be executed.
    MoveToCandle(chart.Num);
    ScrollToCurrent(false);
    AnnounceRunning(false);
  };
  try {
    MoveToCandle(chart.FirstTestCandle());
    while (chart.HasCandle(chart.Num)) {
      const TCandleRec& c = chart.Candle(chart.Num);
      // Date and time are compared exactly, so they should come from a candle of this history.
      // Without a match the search goes on to the last candle and ends there.
      if (c.Date == date && c.Time == time) break;
      if (DeliverEvents) DeliverEvents();
      if (!Session_.Running) break;
      MoveToCandle(chart.Num + 1);
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TestDriver::ClearStatistic(bool withLog) {
  // The qualifier selects the free function; without it the name would find this member, which
  // hides it.
  volmerix::ClearStatistic(Session_.Chart, Session_.Trading, Session_.Inputs, withLog, Session_.Log,
                           Session_.StatisticsListener);
}

bool TestDriver::LoadHistory(bool newHistory, bool periodChanged, std::optional<std::string> text) {
  Chart& chart = Session_.Chart;
  Session_.Running = false;
  LoadRequest request;
  request.NewHistory = newHistory;
  request.PeriodChanged = periodChanged;
  request.Text = std::move(text);
  request.Progress = LoadProgress;
  LastLoad_ = volmerix::LoadHistory(chart, request);
  // A failed load returns before this method touches the layers, statistics, current candle or
  // script.
  if (LastLoad_.Status != LoadStatus::Loaded) {
    if (Session_.Prompts) Session_.Prompts->ErrorBox(LastLoad_.Message);
    return false;
  }
  if (chart.Layers.Layers() != chart.LayersCount) chart.Layers.Reset(chart.LayersCount);
  ClearStatistic(false);
  // Num is set directly because MoveToCandle would run the script, which is compiled only further
  // down.
  chart.Num = chart.Profile.LoopAfterHistoryLoaded ? chart.CandleCount : chart.FirstTestCandle();
  CandleMoved();
  Repaint();
  if (newHistory || periodChanged) ScrollToCurrent(false);
  chart.LogMessage("- Компиляция скрипта ТС...");
  CompileScript(Session_);
  chart.Log.ReplaceLast(chart.Log.Lines().back() + " ОК!", chart.Observer);
  if (!Session_.Script.errorMessage().empty()) {
    if (Session_.Prompts) Session_.Prompts->OpenScriptEditor();
    // False here means that the script did not compile; the new history stays loaded.
    return false;
  }
  MoveToCandle(chart.FirstTestCandle());
  // "Цикл" runs only when its action is enabled.
  if (chart.Profile.LoopAfterHistoryLoaded && (chart.Num < chart.CandleCount || chart.Profile.LoopFromFirst))
    RunLoop(LoopKind::Loop);
  else
    Repaint();
  // Reports that loading and compiling succeeded, even if the script stopped the run on a later
  // error.
  return true;
}

}  // namespace volmerix
