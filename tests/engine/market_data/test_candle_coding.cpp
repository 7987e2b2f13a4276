#include <gtest/gtest.h>

#include "MarketFixtures.h"
#include "common/Errors.h"
#include "market_data/CandleCoding.h"

using namespace volmerix;
using volmerix::testing::Bar;
using volmerix::testing::MakeChart;

namespace {

// Twenty-five ordinary candles around 1.5 with distinct values.
std::vector<TCandleRec> Ordinary(int n = 25) {
  std::vector<TCandleRec> candles;
  for (int i = 1; i <= n; ++i) {
    const double o = 1.5 + 0.001 * i;
    candles.push_back(Bar(o, o + 0.003, o - 0.002, o + 0.001, 10 * i));
  }
  return candles;
}

// The code of the single last candle measured over itself alone (N = 1, mode 2:
// the unit is one per cent of the candle's own range).
double OwnCode(Chart& chart, int param, double absent = 20) {
  return GetCandleValue(chart, param, 1, 0, 0, 5, absent, 50, 80, 1, 2);
}

}  // namespace

TEST(CandleValues, DefaultsReturnTheCloseOfTheCurrentCandle) {
  Chart chart = MakeChart(Ordinary());
  chart.Num = 7;
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamClose), chart.Candle(7).Close);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, 6, 1, 0, 0, 5, -1, -1, -1, -1, -1, true), chart.Candle(7).Close);
}

TEST(CandleValues, CandleSelectionAndTheCompositeCandle) {
  Chart chart = MakeChart(Ordinary());
  chart.Num = 2;
  // The span is cut to the candle number: candles 1 and 2 only.
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamHigh, 3), std::max(chart.Candle(1).High, chart.Candle(2).High));
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamOpen, 3), chart.Candle(1).Open);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamVolume, 3), 30);

  chart.Num = 10;
  const TCandleRec& c8 = chart.Candle(8);
  const TCandleRec& c10 = chart.Candle(10);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamOpen, 3), c8.Open);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamHigh, 3), c10.High);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamLow, 3), c8.Low);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamClose, 3), c10.Close);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamVolume, 3), 80 + 90 + 100);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, ParamDate, 3, 9), chart.Candle(9).Date);

  // A script never sees beyond Num; the chart's own calls see up to CandleCount.
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, 6, 1, 20, 0, 5, -1, -1, -1, -1, -1, true), c10.Close);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, 6, 1, 20), chart.Candle(20).Close);
  EXPECT_DOUBLE_EQ(GetCandleValue(chart, 6, 1, 99), chart.Candle(25).Close);
}

TEST(CandleValues, UnservableRequestsAndUnusedSelectors) {
  Chart chart = MakeChart(Ordinary());
  const struct { int num, param, cnt, candle, n; double expected; } cases[] = {
      {19, ParamCode, 1, 0, -1, InvalidValue},  // fewer than N = 20 candles
      {25, ParamCode, 0, 0, -1, InvalidValue},  // empty span
      {25, ParamClose, -3, 0, -1, InvalidValue},
      {25, ParamClose, 1, -2, -1, InvalidValue},  // a negative candle cuts the span below 1
      {0, ParamClose, 1, 0, -1, InvalidValue},    // nothing current
      {25, 14, 1, 0, -1, 0},
      {25, 15, 1, 0, -1, 0},
      {25, 0, 1, 0, -1, 0},
      {25, 17, 1, 0, -1, 0},
      {10, 14, 1, 0, -1, InvalidValue},  // 14 counts as a coded request for the N test
      {25, ParamCode, 1, 0, 0, InvalidValue},   // N below 1 would divide by zero
      {25, ParamSignal, 1, 0, -4, InvalidValue},
      {25, ParamType, 1, 0, 0, InvalidValue},
      {25, ParamClose, 1, 0, 0, 1.5 + 0.025 + 0.001},  // N is not used for prices
  };
  for (const auto& c : cases) {
    chart.Num = c.num;
    EXPECT_DOUBLE_EQ(GetCandleValue(chart, c.param, c.cnt, c.candle, 0, 5, -1, -1, -1, c.n), c.expected)
        << "Num " << c.num << " param " << c.param << " cnt " << c.cnt << " N " << c.n;
  }
  chart.Num = 20;
  EXPECT_GE(GetCandleValue(chart, ParamCode), 0);
}

TEST(CandleCoding, DojiAndTheAbsentThreshold) {
  Chart doji = MakeChart({Bar(1.5, 1.5030, 1.4990, 1.5)});
  EXPECT_EQ(OwnCode(doji, ParamType), 0);
  EXPECT_EQ(OwnCode(doji, ParamBody), 0);

  // Range 0.0100: the unit is 0.0001 and a body of 20 points is 20 %.
  Chart twenty = MakeChart({Bar(1.5000, 1.5100, 1.5000, 1.5020)});
  EXPECT_EQ(OwnCode(twenty, ParamType), 0);
  EXPECT_EQ(OwnCode(twenty, ParamBody), 0);
  // A rising candle with an absent body is black: its shadows are measured from the open.
  EXPECT_EQ(OwnCode(twenty, ParamShadowUp), 3);    // High - Open = 100 %
  EXPECT_EQ(OwnCode(twenty, ParamShadowDown), 0);  // Close - Low = 20 %: equality is the smaller class

  Chart twentyOne = MakeChart({Bar(1.5000, 1.5100, 1.5000, 1.5021)});
  EXPECT_EQ(OwnCode(twentyOne, ParamType), 1);
  EXPECT_EQ(OwnCode(twentyOne, ParamBody), 1);
  EXPECT_EQ(OwnCode(twentyOne, ParamCode), 64 + 16 * 1 + 4 * 2 + (3 - 0));  // upper 79 %: average
}

TEST(CandleCoding, EqualityFallsIntoTheSmallerClass) {
  // Range 0.0100, unit 0.0001: the close sets the body in percent against 20 / 50 / 80.
  const struct {
    double close;
    int body;
  } cases[] = {
      {1.5020, 0}, {1.5021, 1}, {1.5050, 1}, {1.5051, 2}, {1.5080, 2}, {1.5081, 3},
  };
  for (const auto& c : cases) {
    Chart chart = MakeChart({Bar(1.5000, 1.5100, 1.5000, c.close)});
    EXPECT_EQ(OwnCode(chart, ParamBody), c.body) << c.close;
  }
}

TEST(CandleCoding, TheThreeModesMeasureDifferentUnits) {
  // The second candle measured against both: body 20 points, shadows 10 points.
  Chart chart = MakeChart({Bar(1.0000, 1.0150, 0.9950, 1.0100), Bar(1.0100, 1.0130, 1.0090, 1.0120)});
  const struct { int mode; int code; } cases[] = {
      {0, 64 + 16 * 1 + 4 * 1 + (3 - 1)},  // units 0.00006 / 0.00003: white small, shadows small
      {1, 16 * 3 + 4 * 2 + (3 - 2)},       // units 0.0001 / 0.00005: body 20 % absent, so black
      {2, 16 * 3 + 4 * 1 + (3 - 1)},       // unit 0.00012: body 17 %, shadows 25 %
      {3, 64 + 16 * 3 + 4 * 3 + (3 - 3)},  // no unit: everything with a size is large
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetCandleValue(chart, ParamCode, 1, 2, 0, 5, 20, 50, 80, 2, c.mode), c.code) << "mode " << c.mode;
}

TEST(CandleCoding, FlatCandlesMakeAnyBodyLarge) {
  // Candles 2 and 3 are flat; the composite of 1..3 rises from 1.4 to 1.5.
  Chart chart = MakeChart({Bar(1.4, 1.4, 1.4, 1.4), Bar(1.5, 1.5, 1.5, 1.5), Bar(1.5, 1.5, 1.5, 1.5)});
  for (int mode : {0, 1, 2}) {
    EXPECT_EQ(GetCandleValue(chart, ParamCode, 3, 3, 0, 5, 20, 50, 80, 2, mode), 64 + 48 + 0 + 3) << mode;
    EXPECT_EQ(GetCandleValue(chart, ParamCode, 1, 3, 0, 5, 20, 50, 80, 2, mode), 48 + 0 + 3) << mode;
  }
}

TEST(CandleCoding, DecodeCodeTable) {
  const struct { int code, type, body, up, down; } cases[] = {
      {0, 0, 3, 0, 3},   {51, 0, 0, 0, 0},  {63, 0, 0, 3, 0},  {80, 1, 1, 0, 3},
      {115, 1, 3, 0, 0}, {127, 1, 3, 3, 0}, {86, 1, 1, 1, 1},  {57, 0, 0, 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeCode(c.code, ParamType), c.type) << c.code;
    EXPECT_EQ(DecodeCode(c.code, ParamBody), c.body) << c.code;
    EXPECT_EQ(DecodeCode(c.code, ParamShadowUp), c.up) << c.code;
    EXPECT_EQ(DecodeCode(c.code, ParamShadowDown), c.down) << c.code;
    EXPECT_EQ(DecodeCode(c.code, 8), 0);
    EXPECT_EQ(DecodeCode(c.code, 13), 0);
  }
}

TEST(CandleSignals, DefaultMapLookups) {
  Chart doji = MakeChart({Bar(1.5, 1.5, 1.5, 1.5)});
  doji.Profile.Signals.SetDefault();
  EXPECT_EQ(GetCandleValue(doji, ParamSignal, 1, 0, 0, 5, 20, 50, 80, 1, 2), 0);

  // Large white without shadows: row "3/3".
  Chart white = MakeChart({Bar(1.5, 1.51, 1.5, 1.51)});
  white.Profile.Signals.SetDefault();
  EXPECT_EQ(GetCandleValue(white, ParamSignal, 1, 0, 0, 5, 20, 50, 80, 1, 2), 3);
  EXPECT_EQ(GetCandleValue(white, ParamSignal, 1, 0, 1, 5, 20, 50, 80, 1, 2), 3);
  EXPECT_EQ(GetCandleValue(white, ParamSignal, 1, 0, 2, 5, 20, 50, 80, 1, 2), 0);
  // Param0 is rounded up: 0.2 selects the second column, -0.7 the first.
  Chart marked = white;
  marked.Profile.Signals.Cell(96, SignalFirstColumn) = "5";
  marked.Profile.Signals.Cell(96, SignalSecondColumn) = "6";
  const struct { double param0, signal; } columns[] = {{0, 5}, {-0.7, 5}, {0.2, 6}, {1, 6}, {1.01, 0}, {4294967297.0, 0}};
  for (const auto& c : columns)
    EXPECT_EQ(GetCandleValue(marked, ParamSignal, 1, 0, c.param0, 5, 20, 50, 80, 1, 2), c.signal) << c.param0;

  // Codes straight into the map: first and second numbers of their rows.
  const struct { int code; double first, second; } rows[] = {
      {16 * 3 + 0 + 2, 1, -1},             // black absent, no upper, lower small
      {16 * 1 + 4 * 2 + 3, -1, -2},        // black average body, upper average, no lower
      {64 + 16 + 4 * 0 + (3 - 2), 2, -1},   // white small, lower average
      {64 + 32 + 4 * 3 + (3 - 0), 3, -2},  // white average, upper large, no lower
      {127, 3, -2},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(SignalLookup(white, r.code, 0), r.first) << r.code;
    EXPECT_EQ(SignalLookup(white, r.code, 1), r.second) << r.code;
    EXPECT_EQ(SignalLookup(white, r.code, -1), 0);
  }
}

TEST(CandleSignals, CellsThatAreNotNumbersGiveZero) {
  Chart chart = MakeChart({Bar(1.5, 1.51, 1.5, 1.51)});
  const int row = SignalMap::RowOfClass(1, 3, 0, 0);
  chart.Profile.Signals.Cell(row, SignalFirstColumn) = "1.5";
  chart.Profile.Signals.Cell(row, SignalSecondColumn) = "-";
  EXPECT_EQ(SignalLookup(chart, 115, 0), 1.5);
  EXPECT_EQ(SignalLookup(chart, 115, 1), 0);
  chart.Profile.Signals.Cell(row, SignalSecondColumn) = "";
  EXPECT_EQ(SignalLookup(chart, 115, 1), 0);
  EXPECT_EQ(SignalLookup(chart, 70, 0), 0);  // white without a body does not exist
}

TEST(CandleLevel, RelationToABand) {
  // A band of 5 points either side of 1.4000 on a "GBP/USD" chart: 1.3995 .. 1.4005.
  const struct { double high, low; int expected; } cases[] = {
      {1.4010, 1.4005, 1},    // the low exactly on the upper edge, the high above it
      {1.4010, 1.4006, 2},    // wholly above
      {1.3994, 1.3990, -2},   // wholly below
      {1.3995, 1.3990, -1},   // the high on the lower edge, the low below
      {1.4004, 1.3996, 0},    // inside
      {1.4010, 1.3990, 0},    // spanning
      {1.4005, 1.4001, 0},    // inside, touching the upper edge
      {1.3995, 1.3995, 0},    // a flat candle on the lower edge
  };
  for (const auto& c : cases) {
    Chart chart = MakeChart({Bar(c.low, c.high, c.low, c.high)});
    EXPECT_EQ(GetCandleValue(chart, ParamLevel, 1, 0, 1.4000, 5), c.expected) << c.high << " " << c.low;
  }
  // The same with the low computed as the sum P + 0.0005.
  Chart sum = MakeChart({Bar(1.4 + 0.0005, 1.4010, 1.4 + 0.0005, 1.4010)});
  EXPECT_EQ(GetCandleValue(sum, ParamLevel, 1, 0, 1.4, 5), 1);
  // "USD/JPY" counts the band in points of 0.01.
  Chart jpy = MakeChart({Bar(110.05, 110.20, 110.05, 110.20)}, "USD/JPY");
  EXPECT_EQ(GetCandleValue(jpy, ParamLevel, 1, 0, 110.00, 5), 1);
  EXPECT_EQ(GetCandleValue(jpy, ParamLevel, 1, 0, 110.00, 4), 2);
}

TEST(CandleCoding, ProfileSettingsAreTheDefaults) {
  Chart chart = MakeChart(Ordinary());
  chart.Profile.Code_Candles = "30";
  EXPECT_EQ(GetCandleValue(chart, ParamCode), InvalidValue);  // 25 candles < N = 30
  chart.Profile.Code_Candles = "20";
  const double byProfile = GetCandleValue(chart, ParamCode);
  EXPECT_EQ(byProfile, GetCandleValue(chart, ParamCode, 1, 0, 0, 5, 20, 50, 80, 20, 2));

  chart.Profile.Code_Absent = "2x";
  EXPECT_THROW(GetCandleValue(chart, ParamCode), ConversionError);
  EXPECT_EQ(GetCandleValue(chart, ParamCode, 1, 0, 0, 5, 20), byProfile);  // not needed as a default
}
