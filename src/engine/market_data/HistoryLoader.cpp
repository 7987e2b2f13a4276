/*
 * Loads a history into a chart in two stages. LoadHistory first parses, recognises and converts in
 * local variables, where each failure returns early, and only then moves the results into the
 * chart. ConvertPeriod merges runs of source candles within the same vector. The period controls
 * and the caption come last because they read the chart's new fields.
 */
#include "market_data/HistoryLoader.h"

#include <algorithm>

#include "common/Cp1251.h"
#include "common/Currency.h"
#include "common/DateTime.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "market_data/PeriodCandle.h"
#include "market_data/PeriodTable.h"

namespace volmerix {

namespace {

const std::string OkMark = " ОК!";

LoadResult Failure(LoadStatus status, std::string message) {
  LoadResult result;
  result.Status = status;
  result.Message = std::move(message);
  return result;
}

// Completes the line logged before the step by rewriting it, so nothing else may be logged between
// the two calls.
void AppendOk(Chart& chart) {
  const auto& lines = chart.Log.Lines();
  chart.Log.ReplaceLast((lines.empty() ? std::string() : lines.back()) + OkMark, chart.Observer);
}

int IndexOf(const std::vector<std::string>& items, std::string_view name) {
  const auto at = std::find(items.begin(), items.end(), name);
  return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

// Text that is not a number, zero and negative values all become 0, which ApplyLoadLimit takes as
// no limit of the user's own.
int ReadLoadCandles(const Profile& profile) {
  const auto number = TryStrToInt(profile.LoadCandles);
  return number && *number > 0 ? *number : 0;
}

// Starts from a copy of the last candle, which supplies Date, Time, Close and the first High and
// Low; the loop then widens the extremes. The result is returned by value, so the caller may write
// it over one of the source candles.
TCandleRec Merge(const std::vector<TCandleRec>& candles, int first, int last, bool intraday) {
  TCandleRec merged = candles[static_cast<size_t>(last)];
  merged.Open = candles[static_cast<size_t>(first)].Open;
  // The loop adds the last candle's volume again, so the copied one has to go first.
  merged.Volume = 0;
  merged.CandleColor = -1;
  if (!intraday) merged.Time = 0;
  for (int k = first; k <= last; ++k) {
    const TCandleRec& c = candles[static_cast<size_t>(k)];
    merged.High = std::max(merged.High, c.High);
    merged.Low = std::min(merged.Low, c.Low);
    merged.Volume += c.Volume;
  }
  return merged;
}

// Background period box and grid step, after a new history or a changed period.
void RefillPeriodControls(Chart& chart, LoadResult& result) {
  Profile& profile = chart.Profile;
  // Must be read before the items are replaced, because the index is overwritten below.
  const bool hadSelection = profile.BGPeriodIndex >= 0;
  profile.BGPeriodItems = PeriodMultiples(chart.Period);
  // Entry 1 is the first one after the list's head. Without an earlier selection, or with a single
  // entry, nothing is selected.
  profile.BGPeriodIndex = hadSelection && profile.BGPeriodItems.size() >= 2 ? 1 : -1;
  result.GridStepSet = true;
  result.GridStepPosition = PeriodGridStep(chart.Period, chart.Currency);
  result.GridStepValue = result.GridStepPosition * GridUnit(chart.Currency);
}

}  // namespace

std::vector<std::string> HistoryWarnings(const ParsedHistory& history) {
  std::vector<std::string> warnings;
  if (history.FirstLineIsCandle)
    warnings.push_back("первая строка истории читается как свеча: в файле нет строки заголовка, "
                       "и эта свеча не загружена");
  // Lines counts every candle line of the text, CandleCount only those kept, so a difference means
  // the load limit cut the oldest.
  if (history.Lines > history.CandleCount)
    warnings.push_back("в истории " + std::to_string(history.Lines) + " свечей, загружены последние " +
                       std::to_string(history.CandleCount) + " (предел загрузки " +
                       std::to_string(history.Limit.LoadCandles) + ")");
  int disordered = 0, first = 0;
  for (int i = 2; i <= history.CandleCount; ++i) {
    const TCandleRec& a = history.Candles[static_cast<size_t>(i - 1)];
    const TCandleRec& b = history.Candles[static_cast<size_t>(i)];
    // In order means strictly later than the previous candle; an equal date and time counts as a
    // repeat.
    if (b.Date > a.Date || (b.Date == a.Date && b.Time > a.Time)) continue;
    // The count is still 0 only at the first offending candle, so its number is the one reported.
    if (disordered++ == 0) first = i;
  }
  if (disordered > 0) {
    const TCandleRec& c = history.Candles[static_cast<size_t>(first)];
    warnings.push_back("свечи истории идут не по порядку времени или повторяются (" + std::to_string(disordered) +
                       " раз), впервые свеча " + std::to_string(first) + " (" + DateToStr(c.Date) + " " +
                       TimeToStr(c.Time) + ") не позже предыдущей");
  }
  return warnings;
}

int ConvertPeriod(std::vector<TCandleRec>& candles, int candleCount, int minCandle, std::string_view period) {
  // Element 0 is not a candle, so a vector of size 6 holds at most 5.
  candleCount = std::min(candleCount, static_cast<int>(candles.size()) - 1);
  const bool intraday = PeriodIsIntraday(period);
  int i = 1;
  // i is the next candle to write and j the next to read. Each pass consumes at least one source
  // candle, so i never passes j and no unread candle is overwritten.
  for (int j = 1; j <= candleCount; ++i) {
    const PeriodWindow window = FindPeriodWindow(candles, candleCount, minCandle, period, j, candleCount);
    // The larger candle starts at the first source candle not yet placed and
    // always holds at least that one, so the conversion advances whatever the
    // window search says.
    const int last = std::max(window.Last, j);
    candles[static_cast<size_t>(i)] = Merge(candles, j, last, intraday);
    j = last + 1;
  }
  // i now stands one past the last candle written. Five candles merged as 1..3 and 4..5 leave i at
  // 3: elements 0..2 stay and the count is 2.
  candles.resize(static_cast<size_t>(i));
  candles.shrink_to_fit();
  return i - 1;
}

std::string HistoryCaption(const Chart& chart) {
  if (chart.CandleCount < 1) return {};
  std::string periods = chart.HistoryPeriod != chart.Period ? chart.HistoryPeriod + " >> " : std::string();
  periods += chart.Period;
  return "История по " + ShortCurrencyName(chart.Currency) + " (" + periods + ") за период с " +
         DateToStr(chart.Candle(1).Date) + "г. по " + DateToStr(chart.Candle(chart.CandleCount).Date) + "г.";
}

LoadResult LoadHistory(Chart& chart, const LoadRequest& request) {
  std::string fileText;
  // The file is read before anything is logged, so a read failure leaves the log untouched too.
  if (!request.Text) {
    try {
      fileText = ReadTextFile(chart.HistoryFileName);
    } catch (const VolmerixError& e) {
      return Failure(LoadStatus::ReadFailed, e.what());
    }
  }
  // The view borrows from the request or from fileText, and both outlive the parsing below.
  const std::string_view text = request.Text ? std::string_view(*request.Text) : std::string_view(fileText);

  chart.LogMessage("- Загрузка данных истории: " + chart.HistoryFileName + "...");
  ParsedHistory history;
  try {
    history = ParseHistoryText(text, ReadLoadCandles(chart.Profile), request.Progress);
  } catch (const ConversionError& e) {
    // The progress display is brought to its end on a failed parse as well; the maximum is kept at
    // 1 or more.
    if (request.Progress) request.Progress(1, std::max(history.Limit.Kept, 1));
    return Failure(LoadStatus::ParseFailed, e.what());
  }
  if (request.Progress) request.Progress(1, std::max(history.CandleCount, 1));
  if (history.CandleCount < 1) return Failure(LoadStatus::NoCandles, std::string(NoCandlesError));
  AppendOk(chart);

  const std::string historyPeriod = PeriodName(history.PeriodCode);
  // Currency and period are worked on as copies, because the recognition below can still fail and
  // the chart must then keep its own.
  std::string currency = chart.Currency;
  std::string period = chart.Period;
  if (request.NewHistory) {
    currency = RecogniseCurrency(history.Ticker, chart.Currency);
    // The chart's present currency is the fallback of the recognition, so the pair is empty only
    // when the ticker matches nothing and the chart had none.
    if (currency.empty() || historyPeriod.empty())
      return Failure(LoadStatus::NotRecognised, std::string(NotRecognisedError));
    period = historyPeriod;
  }

  LoadResult result;
  result.Warnings = HistoryWarnings(history);
  result.PeriodBox = PeriodMultiples(historyPeriod);
  result.PeriodBoxIndex = IndexOf(result.PeriodBox, period);
  std::string minCandle = MinCandleValue(chart.Profile.MinCandle, history.CandleCount);
  int count = history.CandleCount;
  if (period != historyPeriod) {
    chart.LogMessage("- Преобразование периода истории " + historyPeriod + " >> " + period + "...");
    // The conversion gets MinCandle as validated against the source count; the result is validated
    // again against the smaller count.
    count = ConvertPeriod(history.Candles, count, StrToInt(minCandle), period);
    // The test range must lie inside the converted history.
    minCandle = MinCandleValue(minCandle, count);
    AppendOk(chart);
    result.Converted = true;
  }

  // From here on no status but Loaded is returned. Every early return stands above this line,
  // which is what keeps a failed load from changing the chart.
  chart.Candles = std::move(history.Candles);
  chart.CandleCount = count;
  chart.HistoryPeriod = historyPeriod;
  chart.Currency = currency;
  chart.Period = period;
  // Num may come from a longer history; 0 stays allowed and means that no candle is current.
  chart.Num = std::clamp(chart.Num, 0, count);
  // Stores the limit really applied, so the profile shows the number of lines when it asked for
  // more than the text has.
  chart.Profile.LoadCandles = std::to_string(history.Limit.LoadCandles);
  chart.Profile.MinCandle = minCandle;
  // Needs the new Period and Currency already in the chart, since the list and the grid step are
  // derived from them.
  if (request.NewHistory || request.PeriodChanged) RefillPeriodControls(chart, result);
  chart.Caption = HistoryCaption(chart);
  return result;
}

}  // namespace volmerix
