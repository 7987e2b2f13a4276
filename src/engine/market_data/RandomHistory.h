#pragma once

#include <cstdint>
#include <string_view>

#include "market_data/Chart.h"

// The random history generator: replaces the prices of a loaded history after
// the first test candle by candles of a random walk. Dates, times and volumes
// stay as loaded, and so do the candles up to the first test candle. Nothing is
// written to the history file; loading the history again restores the prices.
namespace volmerix {

// The message shown for parameters that do not read.
inline constexpr std::string_view RandomParamsError = "Параметры заданы некорректно...";

// Where the generator's draws come from, so a test can fix them.
class RandomSource {
public:
  virtual ~RandomSource() = default;
  // A uniformly distributed integer from 0 to n - 1; 0 when n < 1.
  virtual int Random(int n) = 0;
};

// splitmix64: the same sequence for the same seed on every platform.
class DefaultRandomSource : public RandomSource {
public:
  explicit DefaultRandomSource(std::uint64_t seed) : State_(seed) {}
  // Seeded from the clock, as the generator's button does.
  static DefaultRandomSource FromClock();
  int Random(int n) override;

private:
  std::uint64_t State_;
};

// The five parameters of the group "Генератор случайной истории".
struct RandomHistoryParams {
  int Volatility = 0;      // body volatility v, points
  double ShadowDelim = 0;  // ratio r of body to shadow
  int Gap = 0;             // gap, points
  int BalWhite = 0;        // balance bw of white candles
  int BalBlack = 0;        // balance bb of black candles
};

// Reads the five edit texts. Throws VolmerixError(RandomParamsError) when one
// does not read as a number (volatility, gap and the balances as whole numbers),
// when the ratio is not above 0, when a balance is 0, or when volatility, gap or
// a balance is negative (the edits take digits only).
RandomHistoryParams ReadRandomHistoryParams(std::string_view volatility, std::string_view shadowDelim,
                                            std::string_view gap, std::string_view balWhite,
                                            std::string_view balBlack);

// The same from the chart's profile fields (RndVolatile, RndShadowDelim, RndGap,
// RndBalWhite, RndBalBlack).
RandomHistoryParams ReadRandomHistoryParams(const Chart& chart);

// Generates candles firstKept + 1 .. CandleCount of the chart, firstKept being
// the profile's first test candle; the previous close of the first generated
// candle is the loaded close of candle firstKept. Draws per candle, in order:
// body size, open's sign, gap, close's sign, body, high's reach, low's reach.
// Opens, closes and lows never fall below 0; every generated candle has
// low <= min(open, close) <= max(open, close) <= high. With the first test
// candle at or beyond the candle count nothing changes. The caller resets the
// test before and redraws after.
void GenerateRandomHistory(Chart& chart, const RandomHistoryParams& params, RandomSource& source);

// The same with the first kept candle given.
void GenerateRandomHistory(Chart& chart, int firstKept, const RandomHistoryParams& params, RandomSource& source);

}  // namespace volmerix
