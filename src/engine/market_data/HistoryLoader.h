#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market_data/Chart.h"
#include "market_data/HistoryParser.h"

// Loading a history into a chart: reading and parsing the history text under
// the profile's load limit, recognising pair and period, converting to the
// chart's larger period and composing the caption. Resetting the statistics,
// compiling the trading system, positioning and starting the test are the
// back-tester's, which runs them after a successful load.
//
// A load either succeeds as a whole or leaves the chart's candles, counts,
// names and profile exactly as they were; only its log records the attempt.
namespace volmerix {

// The message of a new history whose pair or period is not recognised.
inline constexpr std::string_view NotRecognisedError = "Сведения по валюте / периоду не распознаны...";
// The message of a history without a single candle line.
inline constexpr std::string_view NoCandlesError = "В истории нет ни одной свечи";

enum class LoadStatus {
  Loaded,
  ReadFailed,     // the file could not be read; Message names it
  ParseFailed,    // a line did not read; Message names the line and the field
  NoCandles,      // header only, or an empty text
  NotRecognised,  // new history only: pair or period unknown; the caller discards the chart
};

struct LoadRequest {
  // true for a history the user just chose (the pair and the period are
  // recognised and Period := HistoryPeriod); false for a reload or a restore.
  bool NewHistory = false;
  // The chart's Period was changed in the main window's period box since the last load.
  bool PeriodChanged = false;
  // The history text; when absent the file HistoryFileName is read (1251 or UTF-8).
  std::optional<std::string> Text;
  // Progress of the parse: (position, maximum); called at the start, every few
  // thousand lines and with (1, maximum) at the end. May be empty.
  std::function<void(int, int)> Progress;
};

struct LoadResult {
  LoadStatus Status = LoadStatus::Loaded;
  std::string Message;  // the error text for every status but Loaded

  // What the windows show after a successful load.
  std::vector<std::string> PeriodBox;  // HistoryPeriod and the periods it converts to
  int PeriodBoxIndex = -1;             // the entry equal to Period, -1 when none
  bool Converted = false;              // Period differs from HistoryPeriod
  // New history or PeriodChanged: the grid-step control's position and value
  // (the profile's background period box is refilled in the profile itself).
  bool GridStepSet = false;
  int GridStepPosition = 0;
  double GridStepValue = 0;  // position x 0.01 for "USD/JPY", x 0.001 otherwise

  // What a trader would want to know of a loaded history, in Russian (never
  // written into the chart's log): candles cut by the load limit, candles out
  // of time order or repeated, a first line that is a candle.
  std::vector<std::string> Warnings;
};

// The warnings of a parsed history (before any conversion), as LoadHistory
// puts them into LoadResult::Warnings.
std::vector<std::string> HistoryWarnings(const ParsedHistory& history);

// Loads the chart's history, in this order: reads the text, applies the load
// limit (the profile's LoadCandles is updated), re-validates the profile's
// MinCandle against the candle count, logs "- Загрузка данных истории: <file>...",
// parses, appends " ОК!", sets HistoryPeriod from the period code of the last
// line, recognises the pair on a new history (Period := HistoryPeriod), lists
// the period box, converts to Period when it differs from HistoryPeriod (logged
// as "- Преобразование периода истории <from> >> <to>..." and " ОК!"), refills
// the profile's background period box and the grid step on a new history or a
// changed period, and composes the caption. MinCandle is clamped again to the
// converted count, and Num is kept within the candles (the caller positions the
// test). On any failure the chart keeps its candles, counts and names, and its
// profile is unchanged.
LoadResult LoadHistory(Chart& chart, const LoadRequest& request);

// Builds the candles of `period` from candles 1..candleCount (element 0 unused)
// in place and returns the new count; the vector is cut to it. Every source
// candle lands in exactly one larger candle: Date and Time of its last source
// candle (Time 0 for the calendar periods), Open of its first, the extreme High
// and Low, Close of its last, the sum of the Volumes, CandleColor -1.
int ConvertPeriod(std::vector<TCandleRec>& candles, int candleCount, int minCandle, std::string_view period);

// "История по GBP (день >> неделя) за период с 02.01.2007г. по 29.06.2007г.";
// the part "<HistoryPeriod> >> " only when Period differs. Empty without candles.
std::string HistoryCaption(const Chart& chart);

}  // namespace volmerix
