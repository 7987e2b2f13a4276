/*
 * Answers requests about one candle or several merged into one: prices, a size code of body and
 * shadows, the parts of that code, a signal found by it, and the position against a price level.
 * GetCandleValue picks the candle, limits the count and checks the history before anything is
 * computed. For coded requests CandleCode measures the merged candle in units taken from recent
 * single candles, DecodeCode splits the code, and SignalLookup turns it into a table row. The
 * chart is only read.
 */
#include "market_data/CandleCoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/Currency.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"

namespace volmerix {

namespace {

constexpr double MinUnit = 0.0000001;

// Comparisons of a price with a band edge are made in points with this margin,
// so that a low typed as P + 5 points counts as lying on the edge whatever
// binary noise the sum carries.
constexpr double EdgeMarginPoints = 1e-6;

// Prices per one per cent. MeasureUnits never returns a zero here, since CandleCode divides by
// both.
struct Units {
  double Body = 0;
  double Shadow = 0;
};

// A candle that closes where it opened is treated like a falling one.
double UpperShadow(const TCandleRec& c) { return c.Close > c.Open ? c.High - c.Close : c.High - c.Open; }
double LowerShadow(const TCandleRec& c) { return c.Close > c.Open ? c.Open - c.Low : c.Close - c.Low; }

// One per cent of the typical body and shadow of the n single candles ending at `last`.
Units MeasureUnits(const Chart& chart, int last, int n, int mode) {
  Units units;
  if (n >= 1) {
    double bodies = 0, shadows = 0, ranges = 0, largestBody = 0, largestShadow = 0;
    // The caller must make sure that last is at least n, or the indices fall below 1.
    for (int i = last - n + 1; i <= last; ++i) {
      const TCandleRec& c = chart.Candle(i);
      const double body = std::fabs(c.Close - c.Open);
      const double up = UpperShadow(c), down = LowerShadow(c);
      bodies += body;
      shadows += up + down;
      ranges += c.High - c.Low;
      largestBody = std::max(largestBody, body);
      largestShadow = std::max({largestShadow, up, down});
    }
    // Mode 0 averages, with 2n shadows because each candle has two; mode 1 takes the largest; mode
    // 2 uses the average range for both. Bodies of 10 and 30 give 0.2 in mode 0 and 0.3 in mode 1.
    switch (mode) {
      case 0:
        units.Body = bodies / n / 100;
        units.Shadow = shadows / (2.0 * n) / 100;
        break;
      case 1:
        units.Body = largestBody / 100;
        units.Shadow = largestShadow / 100;
        break;
      case 2:
        units.Body = units.Shadow = ranges / n / 100;
        break;
      default:
        break;
    }
  }
  // Flat candles, n below 1 or an unknown mode leave zeros. The body is filled first because the
  // shadow falls back on it.
  if (units.Body == 0) units.Body = MinUnit;
  if (units.Shadow == 0) units.Shadow = units.Body;
  return units;
}

// Equality falls into the smaller class.
int SizeClass(double percent, const CodingSettings& coding) {
  // The limits are tried upward and must not decrease. With 10, 50 and 90, a value of 50 is class
  // 1 and 51 is class 2.
  if (percent <= coding.Absent) return 0;
  if (percent <= coding.Small) return 1;
  if (percent <= coding.Average) return 2;
  return 3;
}

int LevelRelation(const Chart& chart, const TCandleRec& c, double level, int range) {
  const double pointFactor = PointFactor(chart.Currency);
  // Low and High as point distances from the level; the band is [-range, range].
  const double low = (c.Low - level) * pointFactor;
  const double high = (c.High - level) * pointFactor;
  const auto above = [&](double x) { return x > range + EdgeMarginPoints; };
  const auto below = [&](double x) { return x < -range - EdgeMarginPoints; };
  const auto inside = [&](double x) { return !above(x) && !below(x); };
  // 2 and -2 mean wholly outside the band, 1 and -1 reaching out of it on one side, 0 inside or
  // across it. With range 5, low 3 and high 12 give 1, but low -8 and high 12 give 0.
  if (above(low)) return 2;
  if (below(high)) return -2;
  if (inside(low) && above(high)) return 1;
  if (below(low) && inside(high)) return -1;
  return 0;
}

// Candle selection shared by every request: 0 is Num, scripts never look past
// Num, nobody looks past CandleCount.
int SelectCandle(const Chart& chart, int candle, bool scriptCall) {
  // With Num 50 and 80 candles, a request for 60 gives 50 to a script and 60 to other callers.
  if (candle == 0) candle = chart.Num;
  if (scriptCall && candle > chart.Num) candle = chart.Num;
  if (candle > chart.CandleCount) candle = chart.CandleCount;
  // Never past the stored candles, whatever CandleCount says.
  return std::min(candle, static_cast<int>(chart.Candles.size()) - 1);
}

}  // namespace

CodingSettings ProfileCoding(const Chart& chart) {
  const Profile& p = chart.Profile;
  // The values are positional, so their order must follow CodingSettings.
  return {static_cast<double>(p.CodeAbsentNumber()), p.CodeSmallNumber(), p.CodeAverageNumber(),
          p.CodeCandlesNumber(), p.Code_Mode};
}

double SignalLookup(const Chart& chart, int code, int column) {
  if (column != 0 && column != 1) return 0;
  const int row = SignalMap::RowOfClass(DecodeCode(code, ParamType), DecodeCode(code, ParamBody),
                                        DecodeCode(code, ParamShadowUp), DecodeCode(code, ParamShadowDown));
  if (row < 0) return 0;
  const std::string& cell = chart.Profile.Signals.Cell(row, column == 0 ? SignalFirstColumn : SignalSecondColumn);
  // A cell that does not read as a number counts as 0, the same as a missing row.
  return TryStrToFloat(cell).value_or(0);
}

TCandleRec CompositeCandle(const Chart& chart, int first, int last) {
  // Starting from the last candle supplies the close, date and time. The volume is zeroed because
  // the loop adds that candle again.
  TCandleRec composite = chart.Candle(last);
  composite.Open = chart.Candle(first).Open;
  composite.CandleColor = -1;
  composite.Volume = 0;
  for (int i = first; i <= last; ++i) {
    const TCandleRec& c = chart.Candle(i);
    composite.High = std::max(composite.High, c.High);
    composite.Low = std::min(composite.Low, c.Low);
    composite.Volume += c.Volume;
  }
  return composite;
}

int CandleCode(const Chart& chart, int candle, int candlesCnt, const CodingSettings& coding) {
  // Units come from coding.Candles single candles, while the measured candle merges candlesCnt of
  // them; the two counts are independent.
  const Units units = MeasureUnits(chart, candle, coding.Candles, coding.Mode);
  const TCandleRec c = CompositeCandle(chart, candle - candlesCnt + 1, candle);
  const double bodyPercent = SimpleRoundTo(std::fabs(c.Close - c.Open) / units.Body, 0);
  // A rise no larger than Absent is coded as not white. The shadows below follow this flag instead
  // of the plain price comparison, so they differ from UpperShadow and LowerShadow for such a
  // candle.
  const bool white = c.Close > c.Open && bodyPercent > coding.Absent;
  const int body = SizeClass(bodyPercent, coding);
  const double up = white ? c.High - c.Close : c.High - c.Open;
  const double down = white ? c.Open - c.Low : c.Close - c.Low;
  const int upper = SizeClass(SimpleRoundTo(up / units.Shadow, 0), coding);
  const int lower = SizeClass(SimpleRoundTo(down / units.Shadow, 0), coding);
  // Bit 6 is the colour, then two bits each for body, upper and lower shadow. The lower class is
  // stored inverted, and so is the body when not white. White with body 2, upper 1, lower 0 is 64
  // + 32 + 4 + 3 = 103; not white, it is 16 + 4 + 3 = 23.
  return (white ? 64 + 16 * body : 16 * (3 - body)) + 4 * upper + (3 - lower);
}

// The exact inverse of the sum in CandleCode, so both must change together. The colour is needed
// first because it decides whether the body is inverted.
int DecodeCode(int code, int which) {
  const bool white = (code >> 6 & 1) != 0;
  switch (which) {
    case ParamType: return white ? 1 : 0;
    case ParamBody: return white ? (code >> 4 & 3) : 3 - (code >> 4 & 3);
    case ParamShadowUp: return code >> 2 & 3;
    case ParamShadowDown: return 3 - (code & 3);
    default: return 0;
  }
}

double GetCandleValue(const Chart& chart, int param, int candlesCnt, int candle, double param0, int range,
                      const CodingSettings& coding, bool scriptCall) {
  candle = SelectCandle(chart, candle, scriptCall);
  // Keeps the first merged candle at index 1 or above. An empty chart gives a candle of 0 or less,
  // which the next test turns into InvalidValue.
  if (candlesCnt > candle) candlesCnt = candle;
  if (candlesCnt < 1) return InvalidValue;
  const bool coded = param >= ParamCode && param != ParamLevel;
  // MeasureUnits looks back over coding.Candles candles, so that many must exist up to this one.
  if (coded && candle < coding.Candles) return InvalidValue;
  if (param >= ParamCode && param <= ParamSignal && coding.Candles < 1) return InvalidValue;
  switch (param) {
    case ParamDate: return chart.Candle(candle).Date;
    case ParamTime: return chart.Candle(candle).Time;
    default: break;
  }
  if (param >= ParamOpen && param <= ParamVolume) {
    const TCandleRec c = CompositeCandle(chart, candle - candlesCnt + 1, candle);
    const double fields[] = {c.Open, c.High, c.Low, c.Close, c.Volume};
    // Relies on the parameters from ParamOpen to ParamVolume being consecutive and in the order of
    // the array.
    return fields[param - ParamOpen];
  }
  if (param >= ParamCode && param <= ParamSignal) {
    const int code = CandleCode(chart, candle, candlesCnt, coding);
    if (param == ParamCode) return code;
    if (param == ParamSignal) {
      // Rounding goes up, so 0.3 selects column 1. The 64-bit value is checked before narrowing,
      // so a huge number cannot wrap round to 0 or 1.
      const std::int64_t column = Round(param0);
      return SignalLookup(chart, code, column == 0 || column == 1 ? static_cast<int>(column) : -1);
    }
    return DecodeCode(code, param);
  }
  if (param == ParamLevel)
    return LevelRelation(chart, CompositeCandle(chart, candle - candlesCnt + 1, candle), param0, range);
  return 0;
}

double GetCandleValue(const Chart& chart, int param, int candlesCnt, int candle, double param0, int range,
                      double absent, int small, int average, int n, int mode, bool scriptCall) {
  // Only a setting that is needed as a default is read, so only that one can fail.
  const Profile& p = chart.Profile;
  CodingSettings coding;
  // In each of the five settings -1 means "take it from the profile", so -1 cannot be passed as a
  // value of its own.
  coding.Absent = absent == -1 ? p.CodeAbsentNumber() : absent;
  coding.Small = small == -1 ? p.CodeSmallNumber() : small;
  coding.Average = average == -1 ? p.CodeAverageNumber() : average;
  coding.Candles = n == -1 ? p.CodeCandlesNumber() : n;
  coding.Mode = mode == -1 ? p.Code_Mode : mode;
  return GetCandleValue(chart, param, candlesCnt, candle, param0, range, coding, scriptCall);
}

}  // namespace volmerix
