#pragma once

#include <functional>
#include <string>

#include "market_data/HistoryLoader.h"
#include "script_host/ChartSession.h"

// The test of one chart: the candle step and the loops that drive it through
// the history. Everything runs on the caller's thread; a loop gives the window
// system its turn once per candle through DeliverEvents, which is where a user
// can stop it (DoLoopCancel clears Running). The chart's observer hears where
// the view must go (ScrollToCurrentWanted, RepaintWanted) and when a loop
// starts and ends (RunningChanged).
namespace volmerix {

// A script of fewer lines is not run by a loop: the loop moves to the last
// candle at once.
inline constexpr size_t MinLoopScriptLines = 4;

class TestDriver {
public:
  explicit TestDriver(ChartSession& session) : Session_(session) {}

  // Called once per candle of a loop so the window system can deliver pending
  // events; empty for the CLI and the tests.
  std::function<void()> DeliverEvents;
  // The desktop program waits the VisualLoop setting's milliseconds before each
  // candle of a loop and follows the run on the chart; the CLI does neither.
  // The setting is read at every candle, so a change during a run counts from
  // the next candle.
  bool VisualDelay = false;
  // Waits the visual delay; the desktop program processes its events meanwhile
  // so that "Остановить" can be pressed. Empty: the thread sleeps.
  std::function<void(int milliseconds)> Wait;
  // Progress of a history load, (position, maximum) as LoadRequest::Progress.
  std::function<void(int, int)> LoadProgress;
  // While an about box is shown, the loop does not wait.
  bool AboutBoxShown = false;

  ChartSession& Session() { return Session_; }

  // Makes candle n current (kept within the test's first candle and the
  // candle count) and runs the candle step on it. Nothing without candles.
  void MoveToCandle(int n);

  enum class LoopKind { Loop, NextPos };
  // "Цикл" and "К следующей позиции": run candle by candle until the history
  // ends, the script stops the test, a script error, a stop by the user, or —
  // for NextPos — an entry order (order 1 active without a position) waits.
  // Nothing runs on a chart without candles.
  void RunLoop(LoopKind kind);
  // "К следующей свече".
  void acNextExecute();
  // "В начало истории": clears everything and processes the first candle of the test.
  void acFirstExecute();
  // "Остановить".
  void DoLoopCancel() { Session_.Running = false; }
  // "Очистить все": clears the log and resets the trading state and statistics.
  void ClearAll();
  // "Перейти к свече": replays the test in idle mode up to the candle with
  // exactly this date and time (or the end of the history), then processes that
  // candle once more outside idle mode.
  void GoToCandle(double date, double time);

  // Resets the chart's statistics and trading state; with withLog and at least
  // one closed trade the statistics record goes into the statistics log first.
  void ClearStatistic(bool withLog);

  // "Загрузить историю..." (newHistory) or a reload: loads the chart's
  // HistoryFileName (or `text` when given), resets the test, compiles the
  // trading system and positions the test, then runs the loop when the profile
  // asks for it. false when the history could not be loaded (the reason went
  // to the session's prompts: an error box) or the trading system did not
  // compile (the compile-error box and the script editor).
  bool LoadHistory(bool newHistory, bool periodChanged = false, std::optional<std::string> text = std::nullopt);
  // The last load's result.
  const LoadResult& LastLoad() const { return LastLoad_; }

private:
  void ProcessCandle();
  void RunScript();
  void ReadBackLayers();
  // An interface variable as the script left it.
  const script::Variant& ScriptValue(script::VarHandle handle) const;
  void ExecuteScriptTrade();
  void CheckEndOfRange();
  void WaitVisualDelay() const;
  bool Follows() const;
  bool EntryOrderWaits() const;
  void CandleMoved() const;
  void Repaint() const;
  void ScrollToCurrent(bool stepRight) const;
  void AnnounceRunning(bool running) const;

  ChartSession& Session_;
  LoadResult LastLoad_;
};

}  // namespace volmerix
