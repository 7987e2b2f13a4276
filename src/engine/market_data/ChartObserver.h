#pragma once

#include <string>

// How the engine talks back to whoever shows a chart. Every method has an empty
// default: the CLI prints only what it needs, tests record, the GUI repaints.
namespace volmerix {

class ChartObserver {
public:
  virtual ~ChartObserver() = default;
  virtual void LogLineAppended(const std::string& /*line*/) {}
  virtual void LogLineChanged(int /*index*/, const std::string& /*line*/) {}
  virtual void LogCleared() {}
  virtual void StatusStatisticsChanged() {}
  virtual void OrdersChanged() {}
  virtual void PositionChanged() {}
  virtual void CurrentCandleMoved(int /*num*/) {}
  // Repaint the chart and leave the view where it is.
  virtual void RepaintWanted() {}
  // Bring the current candle into view and repaint (the chart window's
  // ScrollToCandle on the current candle). stepRight: a step or a run the view
  // follows, so a candle in the right half moves the view on by one candle.
  virtual void ScrollToCurrentWanted(bool /*stepRight*/) {}
  // A loop ("Цикл", "К следующей позиции", "Перейти к свече") starts (true,
  // where the actions' state is to be brought up to date) or has ended (false).
  virtual void RunningChanged(bool /*running*/) {}
};

}  // namespace volmerix
