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
  virtual void RepaintWanted() {}
};

}  // namespace volmerix
