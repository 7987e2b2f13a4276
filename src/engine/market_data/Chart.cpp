#include "market_data/Chart.h"

#include <algorithm>

#include "common/NumberFormat.h"

namespace volmerix {

void LayerStore::Reset(int layers) {
  Layers_ = std::clamp(layers, 1, MaxLayers);
  Points_.clear();
}

LayerPoint LayerStore::Get(int candle, int layer) const {
  if (candle < 1 || layer < 1 || layer > Layers_) return {};
  const size_t at = static_cast<size_t>(candle - 1) * Layers_ + (layer - 1);
  return at < Points_.size() ? Points_[at] : LayerPoint{};
}

void LayerStore::Set(int candle, int layer, const LayerPoint& point) {
  if (candle < 1 || candle > MaxCandles || layer < 1 || layer > Layers_) return;
  const size_t at = static_cast<size_t>(candle - 1) * Layers_ + (layer - 1);
  if (at >= Points_.size()) Points_.resize(static_cast<size_t>(candle) * Layers_);
  Points_[at] = point;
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

Chart::Chart() : Candles(1), Marks(1), Trades(1) {}

int Chart::FirstTestCandle() const {
  const auto number = TryStrToInt(Profile.MinCandle);
  return number && *number >= 1 ? *number : 1;
}

}  // namespace volmerix
