/*
 * Builds candles and charts in memory and finds data files for tests. Bar makes a candle, At
 * stamps it with a date and time, and MakeChart numbers a list of them from 1.
 */
#pragma once

#include <string>
#include <vector>

#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "market_data/Chart.h"

// Small builders shared by the market-data tests.
namespace volmerix::testing {

inline TCandleRec Bar(double open, double high, double low, double close, double volume = 1) {
  TCandleRec c;
  c.Open = open;
  c.High = high;
  c.Low = low;
  c.Close = close;
  c.Volume = volume;
  return c;
}

// The candle is taken by value, so the caller's own one stays without the stamp.
inline TCandleRec At(TCandleRec c, int y, int m, int d, int hh = 0, int mm = 0) {
  c.Date = EncodeDate(y, m, d);
  c.Time = EncodeTime(hh, mm, 0);
  return c;
}

// A chart holding `candles` as candles 1..n, standing at the last one.
inline Chart MakeChart(const std::vector<TCandleRec>& candles, const std::string& currency = "GBP/USD") {
  Chart chart;
  // An empty candle fills index 0 so that indexes equal candle numbers; three candles make a
  // vector of four, while CandleCount stays 3.
  chart.Candles.assign(1, TCandleRec{});
  chart.Candles.insert(chart.Candles.end(), candles.begin(), candles.end());
  chart.CandleCount = static_cast<int>(candles.size());
  chart.Num = chart.CandleCount;
  chart.Currency = currency;
  return chart;
}

inline std::string Fixture(const std::string& name) {
  return ReadTextFile(std::string(VOLMERIX_TEST_DATA) + "/market_data/" + name);
}

inline std::string FixturePath(const std::string& name) {
  return std::string(VOLMERIX_TEST_DATA) + "/market_data/" + name;
}

}  // namespace volmerix::testing
