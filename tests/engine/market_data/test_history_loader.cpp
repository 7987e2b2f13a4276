/*
 * Takes price history text through parsing, the load limit, pair and period recognition and
 * conversion to a larger period, and checks the chart left behind. Many tests generate daily text
 * and hand it to LoadHistory through one small helper, while the conversion tests read fixture
 * files with weekends or month ends. A load either replaces the chart's candles or, when a reload
 * fails, leaves them alone, and both outcomes are checked along with the log. Candles are counted
 * from 1, so a vector of candles has one element more than the candle count. Conversion works in
 * place, so its tests keep the source apart for comparison.
 */
#include <gtest/gtest.h>

#include <set>

#include "MarketFixtures.h"
#include "common/Errors.h"
#include "market_data/HistoryLoader.h"
#include "market_data/PeriodCandle.h"
#include "market_data/PeriodTable.h"

using namespace volmerix;
using volmerix::testing::Fixture;
using volmerix::testing::FixturePath;

namespace {

const std::string Header = "<TICKER>,<PER>,<DTYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOLUME>";

// n daily GBPUSD lines from 1 January 2007, close = 1.5 + k / 10000 for line k (from 1).
std::string DailyText(int n, const std::string& ticker = "GBPUSD", const std::string& period = "D") {
  std::string text = Header + "\r\n";
  for (int k = 1; k <= n; ++k) {
    const DateParts d = DecodeDate(EncodeDate(2007, 1, 1) + k - 1);
    char line[128];
    std::snprintf(line, sizeof line, "%s,%s,%04d%02d%02d,000000,1.5000,1.6000,1.4000,%.4f,%d\r\n", ticker.c_str(),
                  period.c_str(), d.Year, d.Month, d.Day, 1.5 + k / 10000.0, k);
    text += line;
  }
  return text;
}

// With newHistory true the pair and period are recognised from the text; with false the call is a
// reload that keeps the chart's own Currency and Period.
LoadResult Load(Chart& chart, std::string text, bool newHistory = true) {
  LoadRequest request;
  request.NewHistory = newHistory;
  request.Text = std::move(text);
  return LoadHistory(chart, request);
}

// Conversion adds volumes together, so the total over a history must be the same before and after
// it.
double SumOfVolumes(const Chart& chart) {
  double sum = 0;
  for (int i = 1; i <= chart.CandleCount; ++i) sum += chart.Candle(i).Volume;
  return sum;
}

}  // namespace

TEST(HistoryParser, LoadLimitCases) {
  // The columns are the line count, the user's limit, the lines skipped at the front, the lines
  // kept and the limit afterwards. A limit of 0 means none and stays 0 unless the 100000 cap cuts
  // the text: 150000 lines with limit 0 skip 50000 and set the limit to 100000. A limit above the
  // line count drops to it, as 20 does for 10 lines, and a negative one becomes 0.
  const struct { int lines, loadCandles, first, kept, after; } cases[] = {
      {10, 0, 0, 10, 0},           {10, 3, 7, 3, 3},         {10, 20, 0, 10, 10},
      {10, 10, 0, 10, 10},         {150000, 0, 50000, 100000, 100000},
      {150000, 50000, 100000, 50000, 50000},  // a smaller limit of the user's stays
      {150000, 200000, 50000, 100000, 100000}, {100000, 0, 0, 100000, 0}, {0, 5, 0, 0, 0},
      {10, -4, 0, 10, 0},
  };
  for (const auto& c : cases) {
    const LoadLimit limit = ApplyLoadLimit(c.lines, c.loadCandles);
    EXPECT_EQ(limit.First, c.first) << c.lines << " " << c.loadCandles;
    EXPECT_EQ(limit.Kept, c.kept) << c.lines << " " << c.loadCandles;
    EXPECT_EQ(limit.LoadCandles, c.after) << c.lines << " " << c.loadCandles;
  }
}

TEST(HistoryParser, FieldsDatesAndTimes) {
  // The ticker and period are given in lower case to show that the parser stores them in upper
  // case.
  const ParsedHistory h = ParseHistoryText(Header + "\r\ngbpusd,d,20070315,143000,1.5760,1.5790,1.5701,1.5788,4189\r\n");
  ASSERT_EQ(h.CandleCount, 1);
  const TCandleRec& c = h.Candles[1];
  EXPECT_EQ(c.Date, EncodeDate(2007, 3, 15));
  EXPECT_EQ(c.Time, EncodeTime(14, 30, 0));
  EXPECT_EQ(c.Open, 1.5760);
  EXPECT_EQ(c.High, 1.5790);
  EXPECT_EQ(c.Low, 1.5701);
  EXPECT_EQ(c.Close, 1.5788);
  EXPECT_EQ(c.Volume, 4189);
  EXPECT_EQ(c.CandleColor, -1);
  EXPECT_EQ(h.Ticker, "GBPUSD");
  EXPECT_EQ(h.PeriodCode, "D");
}

TEST(HistoryParser, LineEndsBlankLinesAndEmptyTexts) {
  // This text has no line end after its last candle, which must still be read.
  const std::string lf = Header + "\nEURUSD,60,20070102,000000,1.3,1.4,1.2,1.35,1\nEURUSD,60,20070102,010000,1.35,1.4,1.3,1.31,2";
  const std::string cr = Header + "\rEURUSD,60,20070102,000000,1.3,1.4,1.2,1.35,1\rEURUSD,60,20070102,010000,1.35,1.4,1.3,1.31,2\r";
  const std::string blanks = Header + "\r\n\r\nEURUSD,60,20070102,000000,1.3,1.4,1.2,1.35,1\r\n  \r\n"
                                      "EURUSD,60,20070102,010000,1.35,1.4,1.3,1.31,2\r\n\r\n\r\n";
  // A UTF-8 byte order mark in front of the header must not disturb the parse.
  const std::string bom = "\xEF\xBB\xBF" + lf;
  for (const std::string& text : {lf, cr, blanks, bom}) {
    const ParsedHistory h = ParseHistoryText(text);
    ASSERT_EQ(h.CandleCount, 2);
    EXPECT_EQ(h.Candles[2].Time, EncodeTime(1, 0, 0));
    EXPECT_EQ(h.Candles[2].Volume, 2);
  }
  // A text without candle lines is no error for the parser: it gives a count of 0, and it is the
  // loader that turns this into NoCandles.
  for (const std::string& text : {std::string(), Header, Header + "\r\n", std::string("\r\n\r\n")})
    EXPECT_EQ(ParseHistoryText(text).CandleCount, 0);
}

TEST(HistoryParser, BadLinesNameTheLineAndTheField) {
  // Messages quote the field as it was written. The ninth field takes the rest of the line, so a
  // volume of 1,7 is quoted whole instead of being counted as a tenth field. Dates are checked
  // against the calendar (31 February fails) and times by range (minute 60 fails). The word inf is
  // refused although the C library's number parsing accepts it.
  const struct { std::string line; std::string message; } cases[] = {
      {"GBPUSD,D,20070102,000000,1.57x0,1.6,1.4,1.5,1", "Строка 4: '1.57x0' не является числом"},
      {"GBPUSD,D,20070102,000000,1.5,1.6,1.4,1.5,1.5", "Строка 4: '1.5' не является целым числом"},
      {"GBPUSD,D,20070102,000000,1.5,1.6,1.4,1.5,1,7", "Строка 4: '1,7' не является целым числом"},
      {"GBPUSD,D,20070231,000000,1.5,1.6,1.4,1.5,1", "Строка 4: '20070231' не является датой"},
      {"GBPUSD,D,2007012,000000,1.5,1.6,1.4,1.5,1", "Строка 4: '2007012' не является датой"},
      {"GBPUSD,D,20070102,146000,1.5,1.6,1.4,1.5,1", "Строка 4: '146000' не является временем"},
      {"GBPUSD,D,20070102,1430,1.5,1.6,1.4,1.5,1", "Строка 4: '1430' не является временем"},
      {"GBPUSD,D,20070102,000000,,1.6,1.4,1.5,1", "Строка 4: '' не является числом"},
      {"GBPUSD,D,20070102,000000,1.5,1.6,1.4", "Строка 4: ожидается 9 полей через запятую, найдено 7"},
      {"GBPUSD,D,20070102,000000,inf,1.6,1.4,1.5,1", "Строка 4: 'inf' не является числом"},
  };
  for (const auto& c : cases) {
    // The header is line 1 and the blank line 3 counts too.
    const std::string text = Header + "\r\nGBPUSD,D,20070101,000000,1.5,1.6,1.4,1.5,1\r\n\r\n" + c.line + "\r\n";
    try {
      ParseHistoryText(text);
      // Reached when no exception came, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << c.line;
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // Lines cut away by the load limit are not read.
  const std::string cut = Header + "\r\nbad line\r\nGBPUSD,D,20070101,000000,1.5,1.6,1.4,1.5,1\r\n";
  // With a limit of 1 just the last line is kept, so the malformed line before it raises nothing.
  EXPECT_EQ(ParseHistoryText(cut, 1).CandleCount, 1);
}

TEST(HistoryParser, RecogniseCurrencyAndShortNames) {
  // A cross ticker is mapped to one pair against the dollar: EURJPY gives USD/JPY and CHFEUR gives
  // EUR/USD. A ticker with no match returns the current pair unchanged, which is empty for a new
  // chart.
  const struct { const char* ticker; const char* current; const char* pair; } cases[] = {
      {"GBPUSD", "", "GBP/USD"},  {"EURJPY", "", "USD/JPY"},        {"CHFEUR", "", "EUR/USD"},
      {"AUDCAD", "", "AUD/USD"},  {"XAUXAG", "", ""},               {"XAUXAG", "GBP/USD", "GBP/USD"},
      {"USDCHF", "", "USD/CHF"},  {"NZDUSD", "EUR/USD", "NZD/USD"},
  };
  for (const auto& c : cases) EXPECT_EQ(RecogniseCurrency(c.ticker, c.current), c.pair) << c.ticker;
  // The short name is the side that is not USD, whichever side that is; a pair without USD stays
  // whole.
  EXPECT_EQ(ShortCurrencyName("GBP/USD"), "GBP");
  EXPECT_EQ(ShortCurrencyName("USD/CHF"), "CHF");
  EXPECT_EQ(ShortCurrencyName("USD/JPY"), "JPY");
  EXPECT_EQ(ShortCurrencyName("EUR/GBP"), "EUR/GBP");
}

TEST(HistoryLoader, NewHistoryRecognisesPairAndPeriodAndLogs) {
  Chart chart;
  chart.HistoryFileName = "C:\\История\\GBPUSD.txt";
  const LoadResult r = Load(chart, DailyText(10));
  ASSERT_EQ(r.Status, LoadStatus::Loaded) << r.Message;
  EXPECT_EQ(chart.CandleCount, 10);
  // Ten candles need eleven elements because index 0 is not a candle.
  EXPECT_EQ(chart.Candles.size(), 11u);
  EXPECT_EQ(chart.Candle(1).Volume, 1);  // the first line of the file is candle 1
  EXPECT_EQ(chart.Candle(10).Close, 1.5010);
  EXPECT_EQ(chart.Currency, "GBP/USD");
  EXPECT_EQ(chart.HistoryPeriod, "день");
  EXPECT_EQ(chart.Period, "день");
  EXPECT_EQ(chart.Profile.LoadCandles, "0");
  // Success is added to the line that announced the load, so a finished load leaves one log line
  // and not two.
  ASSERT_EQ(chart.Log.Lines().size(), 1u);
  EXPECT_EQ(chart.Log.Lines()[0], "- Загрузка данных истории: C:\\История\\GBPUSD.txt... ОК!");
  // The choices start at the history's own period, since candles can be merged into larger ones
  // but not split.
  EXPECT_EQ(r.PeriodBox, (std::vector<std::string>{"день", "неделя", "месяц", "год"}));
  EXPECT_EQ(r.PeriodBoxIndex, 0);
  EXPECT_FALSE(r.Converted);
  EXPECT_TRUE(r.GridStepSet);
  EXPECT_EQ(r.GridStepPosition, 10);
  EXPECT_DOUBLE_EQ(r.GridStepValue, 0.01);
  // The caption uses the short currency name and the dates of the first and last candle.
  EXPECT_EQ(chart.Caption, "История по GBP (день) за период с 01.01.2007г. по 10.01.2007г.");
}

TEST(HistoryLoader, LoadLimitKeepsTheLastLines) {
  Chart three;
  three.Profile.LoadCandles = "3";
  ASSERT_EQ(Load(three, DailyText(10)).Status, LoadStatus::Loaded);
  EXPECT_EQ(three.CandleCount, 3);
  EXPECT_EQ(three.Candle(1).Volume, 8);
  EXPECT_EQ(three.Candle(3).Volume, 10);
  EXPECT_EQ(three.Profile.LoadCandles, "3");

  // A limit larger than the history is lowered to the number of candles read, so the profile shows
  // 10 here.
  Chart twenty;
  twenty.Profile.LoadCandles = "20";
  ASSERT_EQ(Load(twenty, DailyText(10)).Status, LoadStatus::Loaded);
  EXPECT_EQ(twenty.CandleCount, 10);
  EXPECT_EQ(twenty.Profile.LoadCandles, "10");
}

TEST(HistoryLoader, AHistoryLongerThanTheChartKeepsItsLast100000Lines) {
  std::string text = Header + "\r\n";
  text.reserve(150000 * 48);
  for (int k = 1; k <= 150000; ++k) {
    const int minute = k % 1440;
    char line[96];
    // The day runs from 1 to 28, so the date is valid, and it starts over after 28 days. Stamps
    // therefore go backwards in the text, which shows that the loader keeps the order of the lines
    // and does not sort them.
    std::snprintf(line, sizeof line, "EURUSD,1,%d,%02d%02d00,1.3000,1.3005,1.2995,1.3001,%d\r\n",
                  20070101 + (k / 1440) % 28, minute / 60, minute % 60, k);
    text += line;
  }
  Chart chart;
  ASSERT_EQ(Load(chart, text).Status, LoadStatus::Loaded);
  EXPECT_EQ(chart.CandleCount, MaxCandles);
  EXPECT_EQ(chart.Candle(1).Volume, 50001);
  EXPECT_EQ(chart.Candle(MaxCandles).Volume, 150000);
  EXPECT_EQ(chart.Profile.LoadCandles, "100000");
}

TEST(HistoryLoader, MinCandleIsRevalidated) {
  // The first test candle must lie within the loaded history: 50 is lowered to the 10 candles
  // present, and text that is no positive number becomes 1.
  const struct { const char* before; const char* after; } cases[] = {
      {"50", "10"}, {"abc", "1"}, {"", "1"}, {"0", "1"}, {"-3", "1"}, {"7", "7"}};
  for (const auto& c : cases) {
    Chart chart;
    chart.Profile.MinCandle = c.before;
    ASSERT_EQ(Load(chart, DailyText(10)).Status, LoadStatus::Loaded);
    EXPECT_EQ(chart.Profile.MinCandle, c.after) << c.before;
  }
}

TEST(HistoryLoader, UnrecognisedPairOrPeriodLeavesNoChart) {
  // Either an unknown ticker or an unknown period code is enough to fail. The third text uses the
  // period's display name, which is not accepted as a code in the file.
  for (const std::string& text : {DailyText(5, "XAUXAG"), DailyText(5, "GBPUSD", "7"), DailyText(5, "GBPUSD", "день")}) {
    Chart chart;
    const LoadResult r = Load(chart, text);
    EXPECT_EQ(r.Status, LoadStatus::NotRecognised);
    EXPECT_EQ(r.Message, "Сведения по валюте / периоду не распознаны...");
    EXPECT_EQ(chart.CandleCount, 0);
    EXPECT_EQ(chart.Currency, "");
  }
  // A reload does not repeat the check.
  Chart reload;
  reload.Currency = "GBP/USD";
  reload.Period = "день";
  const LoadResult r = Load(reload, DailyText(5, "XAUXAG"), false);
  EXPECT_EQ(r.Status, LoadStatus::Loaded);
  EXPECT_EQ(reload.Currency, "GBP/USD");
  EXPECT_EQ(reload.CandleCount, 5);
}

TEST(HistoryLoader, AFailedLoadLeavesTheChartAsItWas) {
  Chart chart;
  chart.HistoryFileName = "h.txt";
  ASSERT_EQ(Load(chart, DailyText(10)).Status, LoadStatus::Loaded);
  chart.Num = 7;
  chart.Profile.LoadCandles = "0";
  const auto before = chart.Candles;

  std::string broken = DailyText(12);
  broken.replace(broken.find("1.5011"), 6, "1.5x11");
  const LoadResult bad = Load(chart, broken, false);
  EXPECT_EQ(bad.Status, LoadStatus::ParseFailed);
  EXPECT_EQ(bad.Message, "Строка 12: '1.5x11' не является числом");
  EXPECT_EQ(chart.CandleCount, 10);
  EXPECT_EQ(chart.Num, 7);
  EXPECT_EQ(chart.Candles.size(), before.size());
  EXPECT_EQ(chart.Candle(10).Close, before[10].Close);
  // The failed attempt adds its own line, which stays without the closing mark of success.
  ASSERT_EQ(chart.Log.Lines().size(), 2u);
  EXPECT_EQ(chart.Log.Lines()[1], "- Загрузка данных истории: h.txt...");

  for (const std::string& empty : {std::string(), Header + "\r\n\r\n"}) {
    const LoadResult none = Load(chart, empty, false);
    EXPECT_EQ(none.Status, LoadStatus::NoCandles);
    EXPECT_EQ(chart.CandleCount, 10);
  }

  chart.HistoryFileName = FixturePath("no such file.txt");
  // Text is left unset here, so the loader reads HistoryFileName. An empty string that was set, as
  // in the loop above, counts as a history without candles instead.
  LoadRequest fromFile;
  EXPECT_EQ(LoadHistory(chart, fromFile).Status, LoadStatus::ReadFailed);
  EXPECT_EQ(chart.CandleCount, 10);
}

TEST(HistoryLoader, ReloadOfAShorterHistoryKeepsNumInside) {
  Chart chart;
  ASSERT_EQ(Load(chart, DailyText(10)).Status, LoadStatus::Loaded);
  // Candle 9 no longer exists after the reload to 4 candles, so Num must be lowered to the last
  // one.
  chart.Num = 9;
  ASSERT_EQ(Load(chart, DailyText(4), false).Status, LoadStatus::Loaded);
  EXPECT_EQ(chart.CandleCount, 4);
  EXPECT_EQ(chart.Num, 4);
}

TEST(HistoryLoader, DailyHistoryShownWeekly) {
  Chart chart;
  chart.HistoryFileName = FixturePath("gbpusd_daily.txt");
  LoadRequest first;
  first.NewHistory = true;
  ASSERT_EQ(LoadHistory(chart, first).Status, LoadStatus::Loaded);
  ASSERT_EQ(chart.CandleCount, 40);
  // The copy must be taken before the reload, which replaces the daily candles with weekly ones.
  const Chart daily = chart;
  chart.Profile.BGPeriodIndex = 0;

  // The wanted period is set on the chart before the load. The file still holds daily lines, so
  // LoadHistory reads them first and converts them afterwards.
  chart.Period = "неделя";
  LoadRequest reload;
  reload.PeriodChanged = true;
  const LoadResult r = LoadHistory(chart, reload);
  ASSERT_EQ(r.Status, LoadStatus::Loaded);
  EXPECT_TRUE(r.Converted);
  // The index is 1 because the period box still begins with the daily period of the file.
  EXPECT_EQ(r.PeriodBoxIndex, 1);
  ASSERT_EQ(chart.CandleCount, 8);  // Monday 1 January .. Friday 23 February 2007
  for (int w = 1; w <= 8; ++w) {
    const TCandleRec& week = chart.Candle(w);
    // The fixture has five weekdays in each of its eight weeks, so week 2 covers daily candles 6
    // to 10.
    const int from = 5 * (w - 1) + 1, to = 5 * w;
    EXPECT_EQ(week.Date, daily.Candle(to).Date) << w;
    EXPECT_EQ(DayOfWeek(week.Date), 6) << w;  // Friday
    EXPECT_EQ(week.Time, 0);
    EXPECT_EQ(week.CandleColor, -1);
    EXPECT_EQ(week.Open, daily.Candle(from).Open);
    EXPECT_EQ(week.Close, daily.Candle(to).Close);
    double high = 0, low = 1e9, volume = 0;
    for (int d = from; d <= to; ++d) {
      high = std::max(high, daily.Candle(d).High);
      low = std::min(low, daily.Candle(d).Low);
      volume += daily.Candle(d).Volume;
    }
    EXPECT_EQ(week.High, high);
    EXPECT_EQ(week.Low, low);
    EXPECT_EQ(week.Volume, volume);
  }
  EXPECT_EQ(chart.Caption, "История по GBP (день >> неделя) за период с 05.01.2007г. по 23.02.2007г.");
  const auto& log = chart.Log.Lines();
  // Two loads and one conversion are logged, and the conversion has a line of its own after that
  // of the second load.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "- Преобразование периода истории день >> неделя... ОК!");
  // The background box now lists the weekly period and its multiples; the
  // next larger period is selected because one was selected before.
  EXPECT_EQ(chart.Profile.BGPeriodItems, (std::vector<std::string>{"неделя", "месяц", "год"}));
  EXPECT_EQ(chart.Profile.BGPeriod(), "месяц");
  EXPECT_EQ(chart.Candles.size(), 9u);
}

TEST(HistoryLoader, FirstTestCandleIsClampedToTheConvertedHistory) {
  Chart chart;
  // A value of 30 fits the 40 daily candles but not the 8 weekly ones, so the check has to use the
  // count after conversion.
  chart.Profile.MinCandle = "30";
  chart.Period = "неделя";
  chart.Currency = "GBP/USD";
  ASSERT_EQ(Load(chart, Fixture("gbpusd_daily.txt"), false).Status, LoadStatus::Loaded);
  EXPECT_EQ(chart.CandleCount, 8);
  EXPECT_EQ(chart.Profile.MinCandle, "8");
}

namespace {

// The date counts whole days and the time is a fraction of a day, so 06:00 adds 0.25.
double Stamp(const TCandleRec& c) { return c.Date + c.Time; }

// Converts a fixture and checks that every source candle is placed exactly
// once, in order: larger candle i covers the run of source candles after the
// previous run up to the one whose stamp it carries (for calendar periods the
// last source candle of its date).
void ExpectExactCover(const std::string& fixture, const std::string& period) {
  const ParsedHistory source = ParseHistoryText(Fixture(fixture));
  const auto& src = source.Candles;
  const int n = source.CandleCount;
  // ConvertPeriod overwrites and shrinks the vector it is given, so it gets a copy and src stays
  // as the reference.
  std::vector<TCandleRec> candles = src;
  const int count = ConvertPeriod(candles, n, 1, period);
  ASSERT_GT(count, 0);
  ASSERT_EQ(candles.size(), static_cast<size_t>(count) + 1);
  const bool intraday = PeriodIsIntraday(period);
  // First source candle not yet covered. If larger candle 1 ends at source candle 5, the next run
  // starts at 6.
  int next = 1;
  for (int i = 1; i <= count; ++i) {
    const TCandleRec& larger = candles[static_cast<size_t>(i)];
    int last = next;
    if (intraday) {
      while (last <= n && Stamp(src[static_cast<size_t>(last)]) != Stamp(larger)) ++last;
    } else {
      EXPECT_EQ(larger.Time, 0);
      while (last <= n && src[static_cast<size_t>(last)].Date != larger.Date) ++last;
      while (last < n && src[static_cast<size_t>(last) + 1].Date == larger.Date) ++last;
    }
    // A stamp that is not found leaves last at n + 1, and the loop below would then read past the
    // source.
    ASSERT_LE(last, n) << fixture << " " << period << " candle " << i;
    double volume = 0, high = 0, low = 1e9;
    for (int k = next; k <= last; ++k) {
      volume += src[static_cast<size_t>(k)].Volume;
      high = std::max(high, src[static_cast<size_t>(k)].High);
      low = std::min(low, src[static_cast<size_t>(k)].Low);
    }
    EXPECT_EQ(larger.Volume, volume) << fixture << " " << period << " candle " << i;
    EXPECT_EQ(larger.Open, src[static_cast<size_t>(next)].Open);
    EXPECT_EQ(larger.Close, src[static_cast<size_t>(last)].Close);
    EXPECT_EQ(larger.High, high);
    EXPECT_EQ(larger.Low, low);
    next = last + 1;
  }
  // Checked after the loop because source candles left over at the end would not show up in any
  // single larger candle.
  EXPECT_EQ(next, n + 1) << fixture << " " << period;
}

}  // namespace

TEST(ConvertPeriod, EverySourceCandleLandsInExactlyOneLargerCandle) {
  // A failed ASSERT inside the helper leaves just that call, so the remaining periods are still
  // tried.
  for (const char* period : {"день", "неделя", "месяц", "год"}) ExpectExactCover("eurusd_daily_weekends.txt", period);
  for (const char* period : {"2 часа", "12 часов", "день", "неделя", "месяц"})
    ExpectExactCover("usdjpy_hourly_weekends.txt", period);
  for (const char* period : {"5 мин", "1 час", "4 часа", "день"}) ExpectExactCover("eurusd_minute.txt", period);
}

TEST(ConvertPeriod, WeekendsAndMonthEnds) {
  // Daily candles with weekends, from Saturday 1 September 2007.
  const ParsedHistory source = ParseHistoryText(Fixture("eurusd_daily_weekends.txt"));
  // The chart serves to pass the source candles to SumOfVolumes; the conversions below work on
  // plain vectors.
  Chart daily = volmerix::testing::MakeChart({});
  daily.Candles = source.Candles;
  daily.CandleCount = source.CandleCount;

  std::vector<TCandleRec> weeks = source.Candles;
  const int weekCount = ConvertPeriod(weeks, source.CandleCount, 1, "неделя");
  // The first week holds Saturday 1 September alone; then Sunday .. Saturday weeks.
  EXPECT_EQ(weeks[1].Volume, source.Candles[1].Volume);
  // Candle 2 is Sunday 2 September, and the week it opens is dated by its last day, Saturday 8
  // September.
  EXPECT_EQ(weeks[2].Open, source.Candles[2].Open);
  EXPECT_EQ(weeks[2].Date, EncodeDate(2007, 9, 8));
  EXPECT_EQ(weekCount, 11);

  std::vector<TCandleRec> months = source.Candles;
  const int monthCount = ConvertPeriod(months, source.CandleCount, 1, "месяц");
  ASSERT_EQ(monthCount, 3);
  // Sunday 30 September joins Monday 1 October.
  EXPECT_EQ(months[1].Date, EncodeDate(2007, 9, 29));
  // Candle 30 is Sunday 30 September, so October opens with it and September ends on Saturday 29.
  EXPECT_EQ(months[2].Open, source.Candles[30].Open);
  EXPECT_EQ(months[2].Date, EncodeDate(2007, 10, 31));

  std::vector<TCandleRec> days = source.Candles;
  const int dayCount = ConvertPeriod(days, source.CandleCount, 1, "день");
  // Every Sunday merges with its Monday; Saturdays stay alone.
  int sundays = 0;
  // The comparison counts as 1 or 0, so this adds up the Sundays.
  for (int i = 1; i <= source.CandleCount; ++i) sundays += DayOfWeek(source.Candles[static_cast<size_t>(i)].Date) == 1;
  // A Sunday merged into its Monday costs one candle: seven days from Saturday to Friday give six.
  // A Sunday at the very end has no Monday to join and remains a candle, hence the added 1.
  EXPECT_EQ(dayCount, source.CandleCount - sundays + (DayOfWeek(source.Candles.back().Date) == 1 ? 1 : 0));
  EXPECT_DOUBLE_EQ(SumOfVolumes(daily), [&] {
    double s = 0;
    for (int i = 1; i <= dayCount; ++i) s += days[static_cast<size_t>(i)].Volume;
    return s;
  }());
}

TEST(ConvertPeriod, AnIntradayWindowNeverRunsIntoTheFirstOfTheNextMonth) {
  // Hourly candles from Monday 29 January 2007; 31 January is followed by 1 February.
  const ParsedHistory source = ParseHistoryText(Fixture("usdjpy_hourly_weekends.txt"));
  std::vector<TCandleRec> halves = source.Candles;
  const int count = ConvertPeriod(halves, source.CandleCount, 1, "12 часов");
  // Later matches overwrite earlier ones, so this ends as the second half of 31 January. Two
  // places before it is the second half of 30 January.
  int lastOfJanuary = 0;
  for (int i = 1; i <= count; ++i)
    if (halves[static_cast<size_t>(i)].Date == EncodeDate(2007, 1, 31)) lastOfJanuary = i;
  ASSERT_GT(lastOfJanuary, 0);
  // An intraday window normally takes in the candle stamped at its end, which here would be
  // midnight of 1 February. The change of month must stop it at 23:00.
  EXPECT_EQ(halves[static_cast<size_t>(lastOfJanuary)].Time, EncodeTime(23, 0, 0));
  int midnight = 1;
  while (Stamp(source.Candles[static_cast<size_t>(midnight)]) != EncodeDate(2007, 2, 1)) ++midnight;
  // The midnight candle must open the next window, so it is neither lost nor counted twice.
  EXPECT_EQ(halves[static_cast<size_t>(lastOfJanuary) + 1].Open, source.Candles[static_cast<size_t>(midnight)].Open);
  // Within a month the day's last window also stops at 23:00.
  EXPECT_EQ(halves[static_cast<size_t>(lastOfJanuary) - 2].Time, EncodeTime(23, 0, 0));
}

TEST(HistoryLoader, ProgressAndAnUnreadableLoadLimit) {
  Chart chart;
  // An unreadable limit counts as 0, meaning no limit, and is written back to the profile as 0.
  chart.Profile.LoadCandles = "abc";
  std::vector<std::pair<int, int>> calls;
  LoadRequest request;
  request.NewHistory = true;
  request.Text = DailyText(5000);
  request.Progress = [&](int position, int maximum) { calls.emplace_back(position, maximum); };
  ASSERT_EQ(LoadHistory(chart, request).Status, LoadStatus::Loaded);
  EXPECT_EQ(chart.CandleCount, 5000);
  EXPECT_EQ(chart.Profile.LoadCandles, "0");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_pair(1, 5000));
  EXPECT_EQ(calls[1], std::make_pair(4096, 5000));
  EXPECT_EQ(calls[2], std::make_pair(1, 5000));
}
