/*
 * Checks the generator that replaces candle prices with a random walk, each candle starting from
 * the close before it. The random numbers come through the RandomSource interface, so a test can
 * script them, record them or use the seeded default source. The scripted tests trace single
 * candles point by point, and the others check rules that hold for any draws. The generator takes
 * seven draws per candle in a fixed order, and the scripts and the recorded indexes depend on that
 * order.
 */
#include <gtest/gtest.h>

#include <deque>

#include "MarketFixtures.h"
#include "common/Errors.h"
#include "market_data/HistoryParser.h"
#include "market_data/RandomHistory.h"

using namespace volmerix;
using volmerix::testing::Bar;
using volmerix::testing::Fixture;
using volmerix::testing::MakeChart;

namespace {

// Hands out fixed draws and records every request.
class ScriptedSource : public RandomSource {
public:
  explicit ScriptedSource(std::deque<int> draws) : Draws_(std::move(draws)) {}
  // The bound is recorded even when it is below 1, but such a request returns 0 without using up a
  // scripted draw. Other draws are reduced modulo n, so a script value above the bound wraps
  // round, and an exhausted script gives 0.
  int Random(int n) override {
    Bounds.push_back(n);
    if (n < 1) return 0;
    const int value = Draws_.empty() ? 0 : Draws_.front();
    if (!Draws_.empty()) Draws_.pop_front();
    return value % n;
  }
  std::vector<int> Bounds;

private:
  std::deque<int> Draws_;
};

// Passes the draws of another source through and keeps them.
class RecordingSource : public RandomSource {
public:
  // Keeps a reference only, so the inner source must outlive this one.
  explicit RecordingSource(RandomSource& inner) : Inner_(inner) {}
  int Random(int n) override {
    Draws.push_back(Inner_.Random(n));
    return Draws.back();
  }
  std::vector<int> Draws;

private:
  RandomSource& Inner_;
};

Chart LoadedChart() {
  const ParsedHistory h = ParseHistoryText(Fixture("gbpusd_daily.txt"));
  Chart chart = MakeChart({});
  chart.Candles = h.Candles;
  chart.CandleCount = h.CandleCount;
  chart.Currency = "GBP/USD";
  return chart;
}

RandomHistoryParams Params(int v, double r, int gap, int bw = 3, int bb = 2) { return {v, r, gap, bw, bb}; }

}  // namespace

TEST(RandomHistory, ParameterChecks) {
  const RandomHistoryParams p = ReadRandomHistoryParams("150", "1.3", "20", "3", "2");
  EXPECT_EQ(p.Volatility, 150);
  EXPECT_DOUBLE_EQ(p.ShadowDelim, 1.3);
  EXPECT_EQ(p.Gap, 20);
  EXPECT_EQ(p.BalWhite, 3);
  EXPECT_EQ(p.BalBlack, 2);
  // Each row spoils one field: empty, trailing letters, a decimal comma, a negative number, or a
  // zero where zero is not allowed. A gap of 0 is valid, as the chart's own settings show below.
  const struct { const char *v, *r, *gap, *bw, *bb; } bad[] = {
      {"", "1.3", "20", "3", "2"},   {"15a", "1.3", "20", "3", "2"}, {"150", "0", "20", "3", "2"},
      {"150", "-1", "20", "3", "2"}, {"150", "1,3", "20", "3", "2"}, {"150", "1.3", "", "3", "2"},
      {"150", "1.3", "20", "0", "2"}, {"150", "1.3", "20", "3", "0"}, {"-5", "1.3", "20", "3", "2"},
      {"150", "1.3", "20", "3", "x"},
  };
  for (const auto& b : bad) {
    try {
      ReadRandomHistoryParams(b.v, b.r, b.gap, b.bw, b.bb);
      ADD_FAILURE() << b.v << " " << b.r << " " << b.gap << " " << b.bw << " " << b.bb;
    } catch (const VolmerixError& e) {
      EXPECT_STREQ(e.what(), "Параметры заданы некорректно...");
    }
  }
  Chart chart;
  chart.Profile.RndVolatile = "10";
  chart.Profile.RndShadowDelim = "2";
  chart.Profile.RndGap = "0";
  chart.Profile.RndBalWhite = "3";
  chart.Profile.RndBalBlack = "2";
  EXPECT_EQ(ReadRandomHistoryParams(chart).Volatility, 10);
  chart.Profile.RndBalBlack = "";
  EXPECT_THROW(ReadRandomHistoryParams(chart), VolmerixError);
}

TEST(RandomHistory, OneCandleFollowsTheDrawOrderAndTheShadowRules) {
  Chart chart = MakeChart({Bar(1.5, 1.5, 1.5, 1.5000), Bar(0, 0, 0, 0)});
  chart.Candle(2).Volume = 77;
  // k = 9: g = 2v = 20; open sign up (7 > 4), gap 3; close sign down (2), body 12;
  // reach b = Round(20 / 1.3) = 16: high +5, low -15.
  ScriptedSource source({9, 7, 3, 2, 12, 5, 15});
  GenerateRandomHistory(chart, 1, Params(10, 1.3, 4), source);
  // The draws are, in order: k, open sign, gap, close sign, body, upper reach, lower reach. The
  // fifth bound is 20, not 10, because k = 9 doubled the volatility, and both reaches take their
  // bound from that doubled value.
  EXPECT_EQ(source.Bounds, (std::vector<int>{10, 10, 4, 10, 20, 16, 16}));
  const TCandleRec& c = chart.Candle(2);
  EXPECT_DOUBLE_EQ(c.Open, 1.5003);
  EXPECT_DOUBLE_EQ(c.Close, 1.4991);
  // Black: the centre lies half-way (bb = 2): 1.4997; high 1.5002 is below the open.
  EXPECT_DOUBLE_EQ(c.High, 1.5003);
  EXPECT_DOUBLE_EQ(c.Low, 1.4982);
  EXPECT_EQ(c.Volume, 77);
  EXPECT_EQ(chart.Candle(1).Close, 1.5);
}

TEST(RandomHistory, WhiteCandleCentreAndHalfVolatility) {
  Chart chart = MakeChart({Bar(1.5, 1.5, 1.5, 1.5000), Bar(0, 0, 0, 0)});
  // k = 1: g = Round(7 / 2) = 4; open down 2 points; close up 3; centre a third up.
  ScriptedSource source({1, 0, 2, 9, 3, 0, 0});
  GenerateRandomHistory(chart, 1, Params(7, 2, 5), source);
  EXPECT_EQ(source.Bounds[4], 4);
  EXPECT_EQ(source.Bounds[5], 2);  // Round(4 / 2)
  const TCandleRec& c = chart.Candle(2);
  EXPECT_DOUBLE_EQ(c.Open, 1.4998);
  EXPECT_DOUBLE_EQ(c.Close, 1.5001);
  EXPECT_DOUBLE_EQ(c.High, 1.5001);  // the centre 1.4999 is pushed up to the close
  // The lower reach is 0, which leaves the low at the centre, 1.4999; it is then pulled down to
  // the open.
  EXPECT_DOUBLE_EQ(c.Low, 1.4998);
}

TEST(RandomHistory, InvariantsOverAWholeHistory) {
  const Chart loaded = LoadedChart();
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    Chart chart = loaded;
    // Candles 1 to 5 must stay exactly as loaded. Candle 6 is the first one generated, and it
    // starts from the close of candle 5.
    chart.Profile.MinCandle = "5";
    DefaultRandomSource source(seed);
    GenerateRandomHistory(chart, Params(150, 1.3, 20), source);
    for (int i = 1; i <= chart.CandleCount; ++i) {
      const TCandleRec& c = chart.Candle(i);
      const TCandleRec& was = loaded.Candle(i);
      EXPECT_EQ(c.Date, was.Date);
      EXPECT_EQ(c.Time, was.Time);
      EXPECT_EQ(c.Volume, was.Volume);
      if (i <= 5) {
        EXPECT_EQ(c.Open, was.Open);
        EXPECT_EQ(c.Close, was.Close);
        EXPECT_EQ(c.High, was.High);
        EXPECT_EQ(c.Low, was.Low);
        continue;
      }
      EXPECT_LE(c.Low, std::min(c.Open, c.Close)) << seed << " " << i;
      EXPECT_LE(std::max(c.Open, c.Close), c.High) << seed << " " << i;
      EXPECT_GE(c.Low, 0);
    }
  }
}

TEST(RandomHistory, GapZeroOpensAtThePreviousClose) {
  Chart chart = LoadedChart();
  DefaultRandomSource source(11);
  // With a gap of 0 the source is asked for Random(0), which gives 0, so the sign drawn for the
  // open has no effect.
  GenerateRandomHistory(chart, 1, Params(150, 1.3, 0), source);
  for (int i = 2; i <= chart.CandleCount; ++i) EXPECT_DOUBLE_EQ(chart.Candle(i).Open, chart.Candle(i - 1).Close) << i;
}

TEST(RandomHistory, VolatilityOneGivesFlatBodiesUnlessDoubled) {
  Chart chart = LoadedChart();
  DefaultRandomSource inner(5);
  RecordingSource source(inner);
  GenerateRandomHistory(chart, 1, Params(1, 1.3, 3), source);
  // Seven draws for each candle after the first; the indexing below relies on this count, so a
  // mismatch must end the test here.
  ASSERT_EQ(source.Draws.size(), static_cast<size_t>(7 * (chart.CandleCount - 1)));
  for (int i = 2; i <= chart.CandleCount; ++i) {
    // The first draw of candle i: index 0 for candle 2, index 7 for candle 3. Below 8 the
    // volatility of 1 is not doubled, so the body can only be 0 points.
    const int k = source.Draws[static_cast<size_t>(7 * (i - 2))];
    if (k < 8) {
      EXPECT_EQ(chart.Candle(i).Open, chart.Candle(i).Close) << i;
    }
  }
}

TEST(RandomHistory, AWalkThatWouldCrossZeroSticksAtZero) {
  Chart chart = MakeChart(std::vector<TCandleRec>(60, Bar(0.0005, 0.0005, 0.0005, 0.0005)));
  // Every sign down, the largest gap, body and low reach.
  std::deque<int> draws;
  // 9 doubles the volatility to 40, the zeros choose down, and 8 and 39 are the largest values
  // under the bounds 9 and 40. The walk starts at 5 points, so the very first open would already
  // be 5 - 8 = -3 points.
  for (int i = 0; i < 59; ++i) draws.insert(draws.end(), {9, 0, 8, 0, 39, 0, 39});
  ScriptedSource source(draws);
  GenerateRandomHistory(chart, 1, Params(20, 1, 9), source);
  for (int i = 2; i <= 60; ++i) {
    const TCandleRec& c = chart.Candle(i);
    EXPECT_GE(c.Open, 0);
    EXPECT_GE(c.Close, 0);
    EXPECT_GE(c.Low, 0);
  }
  DefaultRandomSource walk(3);
  GenerateRandomHistory(chart, 1, Params(500, 1.3, 50), walk);
  for (int i = 2; i <= 60; ++i) EXPECT_GE(chart.Candle(i).Low, 0) << i;
}

TEST(RandomHistory, NothingChangesWhenTheFirstTestCandleIsTheLast) {
  Chart chart = LoadedChart();
  const Chart before = chart;
  // The first test candle is the starting point and is not generated itself, so no candle is left
  // to change.
  chart.Profile.MinCandle = std::to_string(chart.CandleCount);
  DefaultRandomSource source(1);
  GenerateRandomHistory(chart, Params(150, 1.3, 20), source);
  for (int i = 1; i <= chart.CandleCount; ++i) EXPECT_EQ(chart.Candle(i).Close, before.Candle(i).Close);
}

TEST(RandomHistory, TheDefaultSourceIsDeterministicPerSeedAndUniform) {
  DefaultRandomSource a(42), b(42), c(43);
  std::vector<int> counts(10);
  bool differs = false;
  for (int i = 0; i < 10000; ++i) {
    const int x = a.Random(10);
    EXPECT_EQ(x, b.Random(10));
    differs |= x != c.Random(10);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 10);
    ++counts[static_cast<size_t>(x)];
  }
  EXPECT_TRUE(differs);
  // 10000 draws over ten values give 1000 each on average with a standard deviation of 30, so the
  // tolerance is five deviations wide.
  for (int n : counts) EXPECT_NEAR(n, 1000, 150);
  EXPECT_EQ(a.Random(0), 0);
  EXPECT_EQ(a.Random(1), 0);
}
