// The simulator's share of a candle step: the fill pass, the marks and a deal,
// on a book of a few orders as trading systems keep it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "market_data/Chart.h"
#include "statistics/ClearStatistic.h"
#include "trading/TradingSimulator.h"

using namespace volmerix;

namespace {

Chart MakeChart(int candles) {
  Chart chart;
  chart.Currency = "GBP/USD";
  for (int i = 1; i <= candles; ++i) {
    TCandleRec c;
    c.Date = 39457 + i;
    const double mid = 1.5760 + 0.0100 * std::sin(i / 50.0);
    c.Open = mid;
    c.High = mid + 0.0015;
    c.Low = mid - 0.0015;
    c.Close = mid + 0.0005;
    chart.Candles.push_back(c);
  }
  chart.CandleCount = candles;
  return chart;
}

// Per candle: LotValid(255), FillOrders, a stop and a target around the price
// when flat, MarkOrders.
void BM_CandleSteps(benchmark::State& bench) {
  const int candles = 5000;
  const Chart prototype = MakeChart(candles);
  ProgramSettings settings;
  int trades = 0;
  for (auto _ : bench) {
    Chart chart = prototype;
    TradingState state;
    ClearStatistic(chart, state, RunInputs{}, false);
    for (int n = 1; n <= candles; ++n) {
      chart.Num = n;
      TradingSimulator sim(chart, settings, state);
      sim.LotValid(MinimalLotRequest);
      sim.FillOrders();
      if (state.Position.OpenLot == 0 && n % 10 == 0) {
        sim.DeleteOrders(0);
        sim.SetOrder(0, 10000, 0, true, "", 1);
        sim.SetOrder(chart.Candle(n).Close, -10000, -30, true, "П/И/1", 2);
        sim.SetOrder(chart.Candle(n).Close, -10000, 40, true, "П/И/1 В/О/2", 3);
      }
      sim.MarkOrders();
    }
    benchmark::DoNotOptimize(state.Statistics.NetPoints);
    trades = state.Statistics.Trades;
  }
  bench.counters["trades"] = trades;
  bench.SetItemsProcessed(bench.iterations() * candles);
}
BENCHMARK(BM_CandleSteps)->Unit(benchmark::kMillisecond);

}  // namespace
