#pragma once

#include <string>
#include <vector>

#include "chart_view/ViewMetrics.h"
#include "common/DateTime.h"
#include "market_data/Chart.h"

// Small charts for the view tests.
namespace volmerix::testing {

// n hourly candles from 02.01.2007 00:00 around `base`, each `rise` above the
// one before; a loaded chart (it has a history file name) standing at candle 1.
inline Chart ViewChart(int n, double base = 1.5, double rise = 0, const std::string& currency = "GBP/USD") {
  Chart chart;
  chart.Currency = currency;
  chart.Period = chart.HistoryPeriod = "1 час";
  chart.HistoryFileName = "view.txt";
  for (int i = 1; i <= n; ++i) {
    TCandleRec c;
    const double mid = base + (i - 1) * rise;
    c.Date = EncodeDate(2007, 1, 2) + (i - 1) / 24;
    c.Time = EncodeTime((i - 1) % 24, 0, 0);
    c.Open = mid - 0.0005;
    c.Close = mid + 0.0005;
    c.High = mid + 0.0010;
    c.Low = mid - 0.0010;
    c.Volume = 100 + i;
    chart.Candles.push_back(c);
  }
  chart.CandleCount = n;
  chart.Num = 1;
  return chart;
}

// Controls of an image w x h with the initial tool-bar settings.
inline ChartViewControls Controls(int w, int h, int horz = 1, int vert = 0) {
  ChartViewControls c;
  c.ImageWidth = w;
  c.ImageHeight = h;
  c.HorzScroll = horz;
  c.VertScroll = vert;
  return c;
}

}  // namespace volmerix::testing
