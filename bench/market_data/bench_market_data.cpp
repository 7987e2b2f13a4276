// Loading a 100000-line one-minute history and converting it to hours.
//
// The history is written at start-up in the history file format (the same
// shape as gen_history.py --ticker EURUSD --period 1 --count 100000 --start
// 20070102: weekdays only, CR LF, four decimals) into the temporary folder.
// VOLMERIX_BENCH_HISTORY names another history file to measure instead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "market_data/HistoryLoader.h"

using namespace volmerix;

namespace {

// Measures parsing, period conversion and the full load from disk over one shared minute history.
// Text() builds or reads that history on its first call and keeps it, so the benchmarks work on
// the same bytes. LineCount() turns their times into lines per second, and FilePath() gives the
// loader a real file with that text.
constexpr int Lines = 100000;

std::string MinuteHistory() {
  std::string text = "<TICKER>,<PER>,<DTYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOLUME>\r\n";
  text.reserve(static_cast<size_t>(Lines) * 56);
  std::uint64_t state = 1;
  // A linear generator with a fixed start, so every run gets the same text. The shift leaves 31
  // bits, which fit a non-negative int, so next() % 5 - 2 stays within -2 to 2.
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>(state >> 33);
  };
  int price = 14000, written = 0;
  // 100000 lines fill 69 weekdays of 1440 minutes and 640 minutes of the seventieth, ending at
  // 10:39. Both loops test written because the count runs out within a day.
  for (double day = EncodeDate(2007, 1, 2); written < Lines; ++day) {
    if (DayOfWeek(day) == 1 || DayOfWeek(day) == 7) continue;
    const DateParts d = DecodeDate(day);
    for (int minute = 0; minute < 1440 && written < Lines; ++minute, ++written) {
      // Prices are whole ten-thousandths: 14003 prints as 1.4003. A candle opens at the previous
      // close, and high and low are moved outward from open and close, so they enclose both.
      const int open = price;
      price += next() % 5 - 2;
      const int high = std::max(open, price) + next() % 3, low = std::min(open, price) - next() % 3;
      char line[96];
      std::snprintf(line, sizeof line, "EURUSD,1,%04d%02d%02d,%02d%02d00,%d.%04d,%d.%04d,%d.%04d,%d.%04d,%d\r\n",
                    d.Year, d.Month, d.Day, minute / 60, minute % 60, open / 10000, open % 10000, high / 10000,
                    high % 10000, low / 10000, low % 10000, price / 10000, price % 10000, 1 + next() % 60);
      text += line;
    }
  }
  return text;
}

const std::string& Text() {
  static const std::string text = [] {
    const char* other = std::getenv("VOLMERIX_BENCH_HISTORY");
    return other ? ReadTextFile(other) : MinuteHistory();
  }();
  return text;
}

std::int64_t LineCount() {
  // Counted from the text and not taken from Lines, because a history named by the environment
  // variable can have another length.
  static const std::int64_t count = CountCandleLines(Text());
  return count;
}

const std::string& FilePath() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "volmerix_bench_eurusd_1.txt";
    WriteFileAtomically(file.string(), Text());
    return file.string();
  }();
  return path;
}

void BM_ParseHistoryText(benchmark::State& state) {
  for (auto _ : state) {
    ParsedHistory h = ParseHistoryText(Text());
    benchmark::DoNotOptimize(h.Candles.data());
  }
  state.SetItemsProcessed(state.iterations() * LineCount());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text().size()));
}
BENCHMARK(BM_ParseHistoryText)->Unit(benchmark::kMillisecond);

void BM_ConvertMinutesToHours(benchmark::State& state) {
  const ParsedHistory source = ParseHistoryText(Text());
  for (auto _ : state) {
    // Each pass converts its own copy and so starts from minute candles again; the copying is part
    // of the measured time.
    std::vector<TCandleRec> candles = source.Candles;
    benchmark::DoNotOptimize(ConvertPeriod(candles, source.CandleCount, 1, "1 час"));
  }
  state.SetItemsProcessed(state.iterations() * LineCount());
}
BENCHMARK(BM_ConvertMinutesToHours)->Unit(benchmark::kMillisecond);

// The smallest larger period: the most windows, each laid from the day's start.
void BM_ConvertMinutesToTwoMinutes(benchmark::State& state) {
  const ParsedHistory source = ParseHistoryText(Text());
  for (auto _ : state) {
    std::vector<TCandleRec> candles = source.Candles;
    benchmark::DoNotOptimize(ConvertPeriod(candles, source.CandleCount, 1, "2 мин"));
  }
  state.SetItemsProcessed(state.iterations() * LineCount());
}
BENCHMARK(BM_ConvertMinutesToTwoMinutes)->Unit(benchmark::kMillisecond);

// The whole load from the file: reading, decoding, parsing and the conversion.
void BM_LoadHistoryFileAsHours(benchmark::State& state) {
  const std::string& path = FilePath();
  for (auto _ : state) {
    Chart chart;
    chart.HistoryFileName = path;
    chart.Currency = "EUR/USD";
    chart.Period = "1 час";
    const LoadResult r = LoadHistory(chart, LoadRequest{});
    if (r.Status != LoadStatus::Loaded) state.SkipWithError(r.Message.c_str());
    benchmark::DoNotOptimize(chart.CandleCount);
  }
  // Items are the minute lines read, not the hours produced, so the rate compares with that of
  // BM_ParseHistoryText.
  state.SetItemsProcessed(state.iterations() * LineCount());
}
BENCHMARK(BM_LoadHistoryFileAsHours)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
