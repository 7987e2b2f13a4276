/*
 * Keeps a chart's layer points, its log and the start of its test range. Layer columns grow on
 * demand in Set, and Get answers for whatever was never stored. Log changes update the lines first
 * and only then notify the observer, if there is one.
 */
#include "market_data/Chart.h"

#include <algorithm>

#include "common/NumberFormat.h"

namespace volmerix {

void LayerStore::Reset(int layers) {
  Columns_.clear();
  Columns_.resize(static_cast<size_t>(std::clamp(layers, 1, MaxLayers)));
}

LayerPoint LayerStore::Get(int candle, int layer) const {
  if (candle < 1 || layer < 1 || layer > Layers()) return {};
  const auto& column = Columns_[static_cast<size_t>(layer - 1)];
  const auto at = static_cast<size_t>(candle - 1);
  return at < column.size() ? column[at] : LayerPoint{};
}

void LayerStore::Set(int candle, int layer, const LayerPoint& point) {
  if (candle < 1 || candle > MaxCandles || layer < 1 || layer > Layers()) return;
  auto& column = Columns_[static_cast<size_t>(layer - 1)];
  const auto at = static_cast<size_t>(candle - 1);
  if (at >= column.size()) {
    // An empty point must not create a column, since ColumnsInUse counts columns that are not
    // empty. Once a column exists, such a point is stored and erases the earlier value.
    if (column.empty() && point.Value <= 0) return;
    column.resize(at + 1);
  }
  column[at] = point;
}

int LayerStore::ColumnsInUse() const {
  return static_cast<int>(std::count_if(Columns_.begin(), Columns_.end(), [](const auto& c) { return !c.empty(); }));
}

void ChartLog::Append(const std::string& line, ChartObserver* observer) {
  Lines_.push_back(line);
  if (observer) observer->LogLineAppended(line);
}

void ChartLog::Clear(ChartObserver* observer) {
  Lines_.clear();
  if (observer) observer->LogCleared();
}

void ChartLog::ReplaceLast(const std::string& line, ChartObserver* observer) {
  if (Lines_.empty()) {
    Append(line, observer);
    return;
  }
  Lines_.back() = line;
  if (observer) observer->LogLineChanged(static_cast<int>(Lines_.size()) - 1, line);
}

// One element each, so that index 0 exists and the first real record goes to index 1.
Chart::Chart() : Candles(1), Marks(1), Trades(1) {}

int Chart::FirstTestCandle() const {
  thread_local CachedInt minCandle;  // read several times per candle step
  const auto number = minCandle.Try(Profile.MinCandle);
  return number && *number >= 1 ? *number : 1;
}

}  // namespace volmerix
