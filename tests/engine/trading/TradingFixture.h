#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DateTime.h"
#include "market_data/Chart.h"
#include "settings/ProgramSettings.h"
#include "trading/TradingSimulator.h"

namespace volmerix::testing {

// A GBP/USD chart with the default settings (GBP spread 4, MinLot 10000) and
// an account of 1000, on candle 1 of a daily history from 10.01.2008.
class TradingFixture : public ::testing::Test {
 protected:
  TradingFixture() {
    chart.Currency = "GBP/USD";
    AddCandle(1.5760, 1.5770, 1.5750, 1.5760);
    chart.Num = 1;
  }

  // Appends a candle at noon of the next day.
  void AddCandle(double open, double high, double low, double close) {
    TCandleRec candle;
    candle.Date = EncodeDate(2008, 1, 10) + chart.CandleCount;
    candle.Time = EncodeTime(12, 0, 0);
    candle.Open = open;
    candle.High = high;
    candle.Low = low;
    candle.Close = close;
    chart.Candles.push_back(candle);
    ++chart.CandleCount;
  }

  // Makes candle n current and fills the orders it reaches, as the candle step does.
  void StepTo(int n) {
    chart.Num = n;
    Sim().FillOrders();
  }

  // A deal of `lot` at `rate` on the current candle, as the SetLot deal is made.
  void Deal(std::int32_t lot, double rate, bool spreadBased = true) {
    state.PendingLot = lot;
    const TCandleRec& c = chart.Candle(chart.Num);
    Sim().ExecuteTrade(chart.Currency, "", c.Date, c.Time, rate, spreadBased);
  }

  TradingSimulator Sim() { return TradingSimulator(chart, settings, state); }
  const std::vector<std::string>& LogLines() const { return chart.Log.Lines(); }
  std::string LastLog() const { return LogLines().empty() ? std::string() : LogLines().back(); }
  std::string Stamp(int n) const { return DateToStr(chart.Candle(n).Date) + " 12:00:00 "; }
  const TTradeRec& Trade(int i) const { return chart.Trades[static_cast<size_t>(i)]; }

  Chart chart;
  ProgramSettings settings;
  TradingState state;
};

}  // namespace volmerix::testing
