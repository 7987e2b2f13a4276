/*
 * Fills the candles of a chart with a random walk of prices, using settings read from text.
 * Reading rejects bad settings with one common error, including the zeros that generation would
 * divide by. Each candle opens near the close of the one before it, so candles must be made in
 * ascending order. Only the four prices are written; dates, times and volumes stay as they were.
 */
#include "market_data/RandomHistory.h"

#include <chrono>
#include <string>

#include "common/Currency.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"

namespace volmerix {

namespace {

[[noreturn]] void Incorrect() { throw VolmerixError(std::string(RandomParamsError)); }

// Zero is accepted here; a caller that divides by the value has to refuse it itself.
int ReadWhole(std::string_view text) {
  const auto value = TryStrToInt(text);
  if (!value || *value < 0) Incorrect();
  return *value;
}

// A rate moved by a number of points, four decimals half up (the money rules'
// AddItems without a spread).
double MoveRate(double rate, int points, double pointFactor) { return SimpleRoundTo(rate + points / pointFactor, -4); }

int Sign(RandomSource& source) { return source.Random(10) > 4 ? 1 : -1; }

// With draws of 0 to 9, three in ten give half the volatility, five the full and two the double:
// for 20 points that is 10, 20 or 40.
int BodySize(RandomSource& source, int volatility) {
  const int k = source.Random(10);
  if (k < 3) return static_cast<int>(Round(volatility / 2.0));
  if (k < 8) return volatility;
  return 2 * volatility;
}

void GenerateCandle(TCandleRec& candle, double previousClose, const RandomHistoryParams& p, double pointFactor,
                    RandomSource& source) {
  const int g = BodySize(source, p.Volatility);
  // The sign is drawn in a statement of its own because C++ does not fix the order of two calls
  // within one product; together they could use the same random sequence differently.
  const int openSign = Sign(source);
  double open = MoveRate(previousClose, openSign * source.Random(p.Gap), pointFactor);
  const int closeSign = Sign(source);
  double close = MoveRate(open, closeSign * source.Random(g), pointFactor);
  if (open < 0) open = 0;
  if (close < 0) close = 0;
  const bool white = open < close;
  // The centre lies one part of the body away from the open: from 1.2000 to 1.2030 with BalWhite 3
  // it is 1.2010.
  const double centre = SimpleRoundTo(open + (close - open) / (white ? p.BalWhite : p.BalBlack), -4);
  const int reach = static_cast<int>(Round(g / p.ShadowDelim));
  double high = MoveRate(centre, source.Random(reach), pointFactor);
  double low = MoveRate(centre, -source.Random(reach), pointFactor);
  const double top = white ? close : open;
  const double bottom = white ? open : close;
  // The shadows are measured from the centre and can end inside the body, so they are stretched to
  // its edges to keep High and Low outside Open and Close.
  if (high < top) high = top;
  if (low > bottom) low = bottom;
  // A price below zero means nothing; the walk sticks at 0 and so do the shadows.
  if (low < 0) low = 0;
  candle.Open = open;
  candle.High = high;
  candle.Low = low;
  candle.Close = close;
}

}  // namespace

DefaultRandomSource DefaultRandomSource::FromClock() {
  return DefaultRandomSource(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

// An n below 1 gives 0 and leaves the state as it was, so such a draw does not shift the later
// ones.
int DefaultRandomSource::Random(int n) {
  if (n < 1) return 0;
  State_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = State_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // Scales z from the 64-bit range to 0..n-1 by keeping the high half of the product: z = 2^63
  // with n = 10 gives 5. The product needs 128 bits, or that half would be lost.
  return static_cast<int>((static_cast<unsigned __int128>(z) * static_cast<unsigned>(n)) >> 64);
}

RandomHistoryParams ReadRandomHistoryParams(std::string_view volatility, std::string_view shadowDelim,
                                            std::string_view gap, std::string_view balWhite,
                                            std::string_view balBlack) {
  RandomHistoryParams p;
  p.Volatility = ReadWhole(volatility);
  const auto ratio = TryStrToFloat(shadowDelim);
  // Written as a negated comparison so that a NaN is refused as well.
  if (!ratio || !(*ratio > 0)) Incorrect();
  p.ShadowDelim = *ratio;
  p.Gap = ReadWhole(gap);
  p.BalWhite = ReadWhole(balWhite);
  p.BalBlack = ReadWhole(balBlack);
  if (p.BalWhite == 0 || p.BalBlack == 0) Incorrect();
  return p;
}

RandomHistoryParams ReadRandomHistoryParams(const Chart& chart) {
  const Profile& p = chart.Profile;
  return ReadRandomHistoryParams(p.RndVolatile, p.RndShadowDelim, p.RndGap, p.RndBalWhite, p.RndBalBlack);
}

void GenerateRandomHistory(Chart& chart, int firstKept, const RandomHistoryParams& params, RandomSource& source) {
  // Candle firstKept stays untouched and its Close starts the walk: with firstKept 100 and
  // CandleCount 103, candles 101 to 103 are replaced.
  if (firstKept < 1 || firstKept >= chart.CandleCount) return;
  const double pointFactor = PointFactor(chart.Currency);
  for (int i = firstKept + 1; i <= chart.CandleCount; ++i)
    GenerateCandle(chart.Candle(i), chart.Candle(i - 1).Close, params, pointFactor, source);
}

void GenerateRandomHistory(Chart& chart, const RandomHistoryParams& params, RandomSource& source) {
  GenerateRandomHistory(chart, chart.FirstTestCandle(), params, source);
}

}  // namespace volmerix
