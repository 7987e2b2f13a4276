#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "market_data/ChartObserver.h"
#include "settings/Profile.h"

// The data one price history owns. Stores are indexed from 1 as everywhere in
// the program; element 0 exists but is never used. The capacities are limits
// the code enforces; the storage grows only to what the chart really holds, so
// a worker copy for the optimiser costs memory in proportion to the history.
namespace volmerix {

inline constexpr int MaxCandles = 100000;
inline constexpr int MaxTrades = 10000;
inline constexpr int MaxOrderMarks = 100000;
inline constexpr int MaxLayers = 20;
inline constexpr int LayerItems = 5;

struct TCandleRec {
  double Date = 0;  // whole days since 30.12.1899
  double Time = 0;  // fraction of a day
  double Open = 0, High = 0, Low = 0, Close = 0;
  double Volume = 0;        // always a whole number
  double CandleColor = -1;  // -1: the profile's colours
};

// A live order at one candle, for drawing.
struct TOrderMark {
  double Candle = 0;
  double Rate = 0;
  double Waiting = 0;  // 1.0 when the order was in the waiting state
};

// One trade segment of the position.
struct TTradeRec {
  double EntryCandle = 0;
  double EntryRate = 0;
  double ExitCandle = 0;  // 0 while the segment is open
  double ExitRate = 0;
  double Points = 0;
  double Dollars = 0;
};

// One layer value of one candle: Layers[j, 1..5] of the script.
struct LayerPoint {
  double Value = 0;  // a price; 0 or less: no point at this candle
  double Width = 0;
  double Color = 0;
  double Style = 0;
  double Mode = 0;  // 0: join to the previous candle, else dash length in candle widths
};

// The chart's layer store: for every candle the values of the layers in use.
// A layer keeps a column of its own only from the first time it holds a
// positive value, so layers a script never draws cost nothing however many
// LayersCount allows; an absent column reads as empty points.
class LayerStore {
public:
  // Drops every value and keeps `layers` (1..20) layers per candle.
  void Reset(int layers);
  int Layers() const { return static_cast<int>(Columns_.size()); }
  // Candle 1..MaxCandles, layer 1..Layers(); reading outside gives an empty point.
  LayerPoint Get(int candle, int layer) const;
  // A point without a positive value is dropped while its layer has no column.
  void Set(int candle, int layer, const LayerPoint& point);
  // The layers holding a column, for the memory bench and the tests.
  int ColumnsInUse() const;

private:
  std::vector<std::vector<LayerPoint>> Columns_ = std::vector<std::vector<LayerPoint>>(5);  // [layer - 1][candle - 1]
};

// The chart's log: the lines of the read-only memo every LogMessage goes to.
class ChartLog {
public:
  const std::vector<std::string>& Lines() const { return Lines_; }
  void Append(const std::string& line, ChartObserver* observer);
  void Clear(ChartObserver* observer);
  // Replaces the last line (or appends when empty).
  void ReplaceLast(const std::string& line, ChartObserver* observer);

private:
  std::vector<std::string> Lines_;
};

// The chart's link to whoever shows it. A copy of a chart (a worker copy of
// the optimiser, a snapshot in a test) must never report to the original's
// window, so copying or moving a link gives an empty one and assigning a
// chart keeps the target's own link.
class ObserverLink {
public:
  ObserverLink() = default;
  ObserverLink(ChartObserver* observer) : Observer_(observer) {}  // NOLINT: implicit on purpose
  ObserverLink(const ObserverLink&) {}
  ObserverLink(ObserverLink&&) noexcept {}
  ObserverLink& operator=(const ObserverLink&) { return *this; }
  ObserverLink& operator=(ObserverLink&&) noexcept { return *this; }
  ObserverLink& operator=(ChartObserver* observer) {
    Observer_ = observer;
    return *this;
  }
  operator ChartObserver*() const { return Observer_; }  // NOLINT: implicit on purpose
  ChartObserver* operator->() const { return Observer_; }
  ChartObserver* Get() const { return Observer_; }

private:
  ChartObserver* Observer_ = nullptr;
};

class Chart {
public:
  Chart();

  // The chart's own history profile; a copy of the chart copies it.
  volmerix::Profile Profile;

  // Candles 1..CandleCount; Candles[0] is unused. Sized to the loaded history.
  std::vector<TCandleRec> Candles;
  std::vector<TOrderMark> Marks;    // 1..MarkCount
  std::vector<TTradeRec> Trades;    // 1..TradeCount
  LayerStore Layers;
  ChartLog Log;

  int LayersCount = 5;
  std::string HistoryFileName;
  std::string ScriptFileName;
  std::string Currency;
  std::string HistoryPeriod;
  std::string Period;
  int Num = 0;
  int CandleCount = 0;
  int TradeCount = 0;
  int MarkCount = 0;
  bool TSModified = false;
  int EditorCaretX = 0, EditorCaretY = 0;
  // The window caption the history loader composes ("История по GBP (день) за период с ...").
  std::string Caption;

  // Not owned; may be null. A copy of a chart shares no observer (see ObserverLink).
  ObserverLink Observer;

  const TCandleRec& Candle(int n) const { return Candles[static_cast<size_t>(n)]; }
  TCandleRec& Candle(int n) { return Candles[static_cast<size_t>(n)]; }
  bool HasCandle(int n) const { return n >= 1 && n <= CandleCount; }

  // The first candle of the test range (the profile's MinCandle, "Обрабатывать
  // свечи с"); 1 when the field does not hold a positive whole number.
  int FirstTestCandle() const;

  // Appends a line to the log and tells the observer.
  void LogMessage(const std::string& line) { Log.Append(line, Observer); }
};

}  // namespace volmerix
