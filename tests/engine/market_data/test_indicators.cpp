/*
 * Compares moving averages, price channels, Fibonacci levels and larger period candles with
 * results worked out by hand from small generated charts. The indicators look back from a given
 * candle, or from Num when none is given, and return 0 if too few candles are there. PeriodCandle
 * finds the window of a larger period around a candle and reads one value from it, while
 * PeriodBounds gives the limits of such a window as points in time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MarketFixtures.h"
#include "common/Rounding.h"
#include "market_data/CandleCoding.h"
#include "market_data/Indicators.h"
#include "market_data/PeriodCandle.h"

using namespace volmerix;
using volmerix::testing::At;
using volmerix::testing::Bar;
using volmerix::testing::MakeChart;

namespace {

Chart Walk(int n) {
  std::vector<TCandleRec> candles;
  for (int i = 1; i <= n; ++i) {
    // The remainders run in cycles of different length, so neighbouring candles differ. The close
    // lies between 0.0008 below and 0.0004 above the open, while the high is at least 0.0011 above
    // it and the low at least 0.0009 below, so the bars are well formed.
    const double o = 1.5 + 0.0013 * (i % 7) - 0.0007 * i;
    candles.push_back(Bar(o, o + 0.0011 * (i % 5 + 1), o - 0.0009 * (i % 3 + 1), o + 0.0004 * (i % 4 - 2), i));
  }
  return MakeChart(candles);
}

}  // namespace

TEST(Indicators, MovingAverage) {
  Chart chart = Walk(30);
  chart.Num = 10;
  const auto& c = chart.Candles;
  // Three candles ending at Num 10 are 8, 9 and 10; kind 6 averages their closes.
  EXPECT_DOUBLE_EQ(MovingAverage(chart, 3, 6), SimpleRoundTo((c[8].Close + c[9].Close + c[10].Close) / 3, -4));
  const double medians = (c[8].High + c[8].Low) / 2 + (c[9].High + c[9].Low) / 2 + (c[10].High + c[10].Low) / 2;
  EXPECT_DOUBLE_EQ(MovingAverage(chart, 3, 2), SimpleRoundTo(medians / 3, -4));
  // Kind 7 averages volumes, and the volume of candle i is i, so candles 4 and 5 give 4.5.
  EXPECT_DOUBLE_EQ(MovingAverage(chart, 2, 7, 5), 4.5);
  // Eleven candles do not fit into the ten up to Num, so there is no average.
  EXPECT_EQ(MovingAverage(chart, 11), 0);
  EXPECT_EQ(MovingAverage(chart, 0), 0);
  EXPECT_EQ(MovingAverage(chart, 3, 8), 0);
  // Beyond the current candle is lowered to it.
  EXPECT_DOUBLE_EQ(MovingAverage(chart, 3, 6, 25), MovingAverage(chart, 3, 6, 10));
  // The result has four decimals.
  const double m = MovingAverage(chart, 3, 6);
  // Most four-decimal values have no exact binary form, hence the small tolerance.
  EXPECT_NEAR(m * 10000, std::round(m * 10000), 1e-6);
}

TEST(Indicators, PriceChannel) {
  Chart chart = Walk(30);
  chart.Num = 12;
  double high = 0, low = 100;
  for (int i = 8; i <= 12; ++i) {
    high = std::max(high, chart.Candle(i).High);
    low = std::min(low, chart.Candle(i).Low);
  }
  // End candle 20 lies beyond Num and is lowered to 12, which gives the same candles 8 to 12 as
  // the loop.
  EXPECT_EQ(PriceChannelValue(chart, 5, 4, 20), high);
  EXPECT_EQ(PriceChannelValue(chart, 5, 5), low);
  // Kind 6 is no extreme: it returns the close of the end candle.
  EXPECT_EQ(PriceChannelValue(chart, 5, 6), chart.Candle(12).Close);
  EXPECT_EQ(PriceChannelValue(chart, 13, 4), 0);
  EXPECT_EQ(PriceChannelValue(chart, 0, 4), 0);
  EXPECT_EQ(PriceChannelValue(chart, 1, 4, 3), chart.Candle(3).High);
}

TEST(Indicators, Fibo) {
  // The default level is 0.382: 1.5 + 0.1 * 0.382 = 1.5382. The level is measured from the first
  // price towards the second, so it also works downwards.
  EXPECT_DOUBLE_EQ(FiboLevel(1.5, 1.6), 1.5382);
  EXPECT_DOUBLE_EQ(FiboLevel(1.6, 1.5, 0.5), 1.55);
  EXPECT_DOUBLE_EQ(FiboLevel(1.5, 1.5, 0.5), 1.5);
  EXPECT_DOUBLE_EQ(FiboLevel(1.5, 1.6, 1), 1.6);
}

namespace {

// One-minute candles of 2 January 2007 from `fromMinute` for `count` minutes.
Chart Minutes(int fromMinute, int count) {
  std::vector<TCandleRec> candles;
  for (int k = 0; k < count; ++k) {
    const int minute = fromMinute + k;
    const double o = 1.5 + 0.0001 * (k % 9);
    candles.push_back(At(Bar(o, o + 0.0003, o - 0.0002, o + 0.0001, 1 + k % 4), 2007, 1, 2, minute / 60, minute % 60));
  }
  return MakeChart(candles);
}

}  // namespace

TEST(PeriodCandle, HourlyWindowsIncludeTheCandleStampedAtTheFullHour) {
  Chart chart = Minutes(0, 150);  // 00:00 .. 02:29
  // Candle 1 is 00:00 and candle 61 is 01:00. The first hour has 61 candles because it holds both
  // ends, and the second starts at 01:01 and has 60.
  const PeriodWindow first = PeriodCandle(chart, 1, "1 час").Window;
  EXPECT_EQ(first.First, 1);
  EXPECT_EQ(first.Last, 61);  // 00:00 .. 01:00
  EXPECT_EQ(first.Count, 61);
  const PeriodWindow second = PeriodCandle(chart, 62, "1 час").Window;
  EXPECT_EQ(second.First, 62);  // 01:01
  EXPECT_EQ(second.Last, 121);  // 02:00
  EXPECT_EQ(PeriodCandle(chart, 61, "1 час").Window.First, 1);
  EXPECT_EQ(PeriodCandle(chart, 90, "30 мин").Window.First, 62);   // 01:01 .. 01:30
  EXPECT_EQ(PeriodCandle(chart, 90, "30 мин").Window.Last, 91);

  // Values of the larger candle.
  const auto close = PeriodCandle(chart, 30, "1 час", 0, ParamClose);
  EXPECT_EQ(close.Value, chart.Candle(61).Close);
  EXPECT_EQ(PeriodCandle(chart, 30, "1 час", 0, ParamTime).Value, chart.Candle(61).Time);
  EXPECT_EQ(PeriodCandle(chart, 30, "1 час", 0, ParamOpen).Value, chart.Candle(1).Open);
  double volume = 0;
  for (int i = 1; i <= 61; ++i) volume += chart.Candle(i).Volume;
  EXPECT_EQ(PeriodCandle(chart, 30, "1 час", 0, ParamVolume).Value, volume);
  // The body is not provided for larger candles: the result is 0 although this hour opens at
  // 1.5000 and closes at 1.5007.
  EXPECT_EQ(PeriodCandle(chart, 30, "1 час", 0, ParamBody).Value, 0);
  EXPECT_EQ(PeriodCandle(chart, 30, "1 час", 0, 0).Value, 0);
}

TEST(PeriodCandle, OneMinuteUnknownPeriodsAndOutOfRange) {
  Chart chart = Minutes(0, 10);
  // A one-minute period has nothing to merge, so the window stays empty instead of holding the
  // candle itself.
  for (int num : {1, 5, 10}) {
    const auto r = PeriodCandle(chart, num, "1 мин", 0, ParamClose);
    EXPECT_EQ(r.Value, 0);
    EXPECT_EQ(r.Window.First, 0);
    EXPECT_EQ(r.Window.Count, 0);
  }
  EXPECT_EQ(PeriodCandle(chart, 5, "1 h", 0, ParamClose).Value, 0);
  EXPECT_EQ(PeriodCandle(chart, 11, "1 час", 0, ParamClose).Value, 0);
  // The fourth argument is the last candle that may be used, and candle 6 lies after 5.
  EXPECT_EQ(PeriodCandle(chart, 6, "1 час", 5, ParamClose).Value, 0);
  EXPECT_EQ(PeriodCandle(chart, 0, "1 час", 0, ParamClose).Value, 0);
}

TEST(PeriodCandle, AnUnfinishedWeekIsInvalidUntilTheNextWeekBegins) {
  std::vector<TCandleRec> days;
  for (int d = 1; d <= 19; ++d) {  // Monday 1 January 2007 .. Friday 19 January, weekdays
    const double date = EncodeDate(2007, 1, d);
    // Leaving out weekends gives 15 candles, five to a week.
    if (DayOfWeek(date) == 1 || DayOfWeek(date) == 7) continue;
    days.push_back(At(Bar(1.5, 1.51 + 0.001 * d, 1.49, 1.5 + 0.001 * d, d), 2007, 1, d));
  }
  Chart chart = MakeChart(days);  // candles 1-5, 6-10, 11-15
  chart.Num = 8;                  // Wednesday of the second week
  // Seen from Wednesday the week is still open, and the result says so instead of giving a partial
  // value.
  EXPECT_EQ(PeriodCandle(chart, chart.Num, "неделя", chart.Num, ParamClose).Value, InvalidValue);
  chart.Num = 11;  // Monday of the third week
  // Candle 11 shows that a new week has begun, so the week of candle 10 is complete and can be
  // read.
  const auto finished = PeriodCandle(chart, chart.Num - 1, "неделя", chart.Num, ParamClose);
  EXPECT_EQ(finished.Value, chart.Candle(10).Close);
  EXPECT_EQ(finished.Window.First, 6);
  EXPECT_EQ(finished.Window.Last, 10);
  EXPECT_EQ(PeriodCandle(chart, 10, "неделя", 11, ParamDate).Value, chart.Candle(10).Date);
  EXPECT_EQ(PeriodCandle(chart, 10, "неделя", 11, ParamTime).Value, 0);
  EXPECT_EQ(PeriodCandle(chart, 10, "неделя", 11, ParamHigh).Value, chart.Candle(10).High);
  // The last candle of the history closes its window.
  EXPECT_EQ(PeriodCandle(chart, 14, "неделя", 0, ParamClose).Value, chart.Candle(15).Close);
}

TEST(PeriodCandle, TheFirstCandleIsNotSearchedBelowTheFirstTestCandle) {
  Chart chart = Minutes(0, 150);
  chart.Profile.MinCandle = "30";
  // The hour of candle 40 really begins at candle 1, but the search stops at 30. The hour of
  // candle 70 begins at 62, above that limit, and is not affected.
  EXPECT_EQ(PeriodCandle(chart, 40, "1 час").Window.First, 30);
  EXPECT_EQ(PeriodCandle(chart, 70, "1 час").Window.First, 62);
  // Below the first test candle the search runs down to candle 1.
  EXPECT_EQ(PeriodCandle(chart, 10, "1 час").Window.First, 1);
  EXPECT_EQ(PeriodCandle(chart, 10, "1 час").Window.Last, 61);
}

TEST(PeriodBounds, CalendarWindowsTileTheTimeLine) {
  // Every day of 2007 lies in the window computed for it, and consecutive
  // windows meet: a window starts where the previous one ended.
  for (const char* period : {"день", "неделя", "месяц", "год"}) {
    // A start of -1 means no window has been seen yet, so the first one is not compared.
    double previousEnd = 0, previousStart = -1;
    for (double d = EncodeDate(2006, 12, 1); d <= EncodeDate(2008, 2, 1); ++d) {
      const WindowBounds b = PeriodBounds(period, d, 0.75);
      EXPECT_LE(b.Start, d) << period << " " << DateToStr(d);
      EXPECT_GT(b.End, d + 0.75) << period << " " << DateToStr(d);
      // Several days share one window, so the meeting point is checked when the start changes.
      if (b.Start != previousStart && previousStart >= 0) {
        EXPECT_EQ(b.Start, previousEnd) << period << " " << DateToStr(d);
      }
      previousStart = b.Start;
      previousEnd = b.End;
    }
  }
  // A Sunday joins the Monday after it.
  const double sunday = EncodeDate(2007, 9, 30), monday = EncodeDate(2007, 10, 1);
  EXPECT_EQ(PeriodBounds("день", sunday, 0).Start, sunday);
  EXPECT_EQ(PeriodBounds("день", monday, 0).Start, sunday);
  EXPECT_EQ(PeriodBounds("день", monday, 0).End, monday + 1);
  EXPECT_EQ(PeriodBounds("месяц", sunday, 0).Start, sunday);
  EXPECT_EQ(PeriodBounds("месяц", sunday, 0).End, EncodeDate(2007, 11, 1));
  EXPECT_EQ(PeriodBounds("неделя", EncodeDate(2007, 10, 6), 0.5).Start, sunday);  // Saturday
}

TEST(PeriodBounds, IntradayStepIsSlightlyLongerThanAMinute) {
  const double day = EncodeDate(2007, 1, 2);
  const WindowBounds hour = PeriodBounds("1 час", day, EncodeTime(0, 30, 0));
  EXPECT_EQ(hour.Start, day);
  // The step is a little more than 1/1440 of a day. Sixty steps end about 2.3 seconds after the
  // full hour, which keeps the candle stamped 01:00 inside the window that ends there.
  EXPECT_DOUBLE_EQ(hour.End, day + 60 * 0.0006948888888);
  const WindowBounds atOne = PeriodBounds("1 час", day, EncodeTime(1, 0, 0));
  EXPECT_EQ(atOne.Start, day);  // 01:00 still belongs to the first hour
  const WindowBounds later = PeriodBounds("4 часа", day, EncodeTime(13, 0, 0));
  // The excess adds up over the day, so this window begins shortly after 12:00 and a candle
  // stamped 12:00 belongs to the one before.
  EXPECT_GT(later.Start, day + EncodeTime(12, 0, 0));
  EXPECT_GT(later.End, day + EncodeTime(16, 0, 0));
}
