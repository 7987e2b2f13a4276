/*
 * Builds the statistics record of a finished test run and resets the chart for the next one.
 * ClearStatistic first logs the record, while the statistics still hold the run's results, then
 * clears the trading state and the chart, telling the observers along the way. Both observers and
 * the log may be null.
 */
#include "statistics/ClearStatistic.h"

#include <algorithm>

#include "common/DateTime.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "trading/MoneyRules.h"

namespace volmerix {

namespace {

// The date of candle n as text; a number outside the history is held to it.
std::string CandleDateText(const Chart& chart, int n) {
  // Has to precede the clamp, whose upper bound must not lie below 1.
  if (chart.CandleCount < 1) return "";
  return DateToStr(chart.Candle(std::clamp(n, 1, chart.CandleCount)).Date);
}

// A first candle number that does not convert falls back to 1, so the record can still be written.
int FirstTestCandle(const Chart& chart) {
  try {
    return chart.Profile.MinCandleNumber();
  } catch (const ConversionError&) {
    return 1;
  }
}

void WipeChart(Chart& chart) {
  for (int n = 1; n <= chart.CandleCount; ++n) {
    chart.Candle(n).CandleColor = -1;
    for (int layer = 1; layer <= chart.Layers.Layers(); ++layer) {
      LayerPoint point = chart.Layers.Get(n, layer);
      if (point.Value == 0) continue;  // nothing stored: leave the store its size
      point.Value = 0;
      chart.Layers.Set(n, layer, point);
    }
  }
  // One blank element stays at index 0 although both counts are 0.
  chart.Trades.assign(1, TTradeRec{});
  chart.Marks.assign(1, TOrderMark{});
  chart.TradeCount = 0;
  chart.MarkCount = 0;
}

}  // namespace

StatisticRow StatisticsRecord(const Chart& chart, const TStatisticsRec& s, const RunInputs& inputs) {
  return {"",
          chart.Currency,
          chart.Period,
          CandleDateText(chart, FirstTestCandle(chart)),
          CandleDateText(chart, chart.Num),
          inputs.StartAccount,
          inputs.LotParam,
          IntToStr(s.Trades),
          IntToStr(s.Excess),
          IntToStr(s.NetPoints),
          FloatToStr(s.NetProfit),
          FloatToStr(s.NetProfitPct),
          FloatToStr(s.Drawdown),
          FloatToStr(s.AdjustedProfitFactor),
          FloatToStr(s.RecoveryFactor)};
}

int ClearStatistic(Chart& chart, TradingState& state, const RunInputs& inputs, bool withLog,
                   StatisticLog* log, StatisticsObserver* observer) {
  int row = 0;
  if (withLog && log && state.Statistics.Trades > 0) {
    // Must come before the reset below, which overwrites the figures the record is made of.
    row = log->AddRecord(StatisticsRecord(chart, state.Statistics, inputs));
    if (observer) observer->StatisticLogRowWritten(row);
  }
  const double deposit = DepositValue(inputs.StartAccount);
  state.Orders.Clear();
  state.Position = TPosition{};
  state.Statistics = TStatisticsRec{};
  // Account and peak both start at the deposit, and the unit is one percent of it: "1000" gives
  // 1000, 1000 and 10.
  state.Statistics.AccountPeak = deposit;
  state.Statistics.DepositUnit = deposit / 100;
  state.Statistics.Account = deposit;
  ChartObserver* chartObserver = chart.Observer;
  if (chartObserver) {
    chartObserver->OrdersChanged();
    chartObserver->StatusStatisticsChanged();
  }
  WipeChart(chart);
  // Asked for only after the wipe, so that a repaint finds the cleared candles and layers.
  if (chartObserver) chartObserver->RepaintWanted();
  // The two report flags are cleared with the idle mode, so the next run starts with them unset.
  state.IdleMode = false;
  state.TradesFullReported = false;
  state.MarksFullReported = false;
  if (chartObserver) chartObserver->PositionChanged();
  if (observer) observer->StatisticsReset();
  return row;
}

}  // namespace volmerix
