/*
 * Computes the chart's pixel geometry from the window controls and answers position questions from
 * it. UpdateViewMetrics brings the raw control values into their ranges, then derives each size
 * from the ones before it, so the order of its assignments matters. The finished metrics are plain
 * values: coordinates, the last slot and the grid lines are all worked out from them, and they
 * must be rebuilt when a control or the currency changes.
 */
#include "chart_view/ViewMetrics.h"

#include <algorithm>

#include "common/Currency.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"

namespace volmerix {

int ViewMetrics::Centre(int candle) const { return X(candle) + static_cast<int>(Round(BodyWidth / 2.0)); }

int ViewMetrics::Y(double price) const {
  // The limit is applied in 64 bits, before the cast, because a far price would not fit an int.
  return static_cast<int>(std::clamp<std::int64_t>(Round(OriginY - price * PixelsPerUnit), -FarAway, FarAway));
}

int ScaleFromText(std::string_view text, int upDown) {
  const auto typed = TryStrToInt(text);
  if (!typed || *typed < ScaleMin || *typed > ScaleMax) return upDown;
  return *typed;
}

double GridStepValue(int position, std::string_view currency) { return position * GridUnit(currency); }

std::string GridStepText(int position, std::string_view currency) {
  return FloatToStr(GridStepValue(position, currency));
}

ViewMetrics UpdateViewMetrics(const Chart& chart, const ChartViewControls& controls) {
  ViewMetrics m;
  const int upDown = std::clamp(controls.UpDownScale, ScaleMin, ScaleMax);
  // An empty box also makes ScaleFromText fall back to upDown, so the text shown and the scale
  // used agree.
  if (controls.ScaleText.empty()) m.ScaleText = IntToStr(upDown);
  m.Scale = ScaleFromText(controls.ScaleText, upDown);
  const int step = std::clamp(controls.UpDownStepRates, StepRatesMin, StepRatesMax);
  const int compression = std::clamp(controls.UpDownRatesDelim, RatesDelimMin, RatesDelimMax);

  m.ImageWidth = controls.ImageWidth;
  m.ImageHeight = controls.ImageHeight;
  m.FirstVisible = std::max(1, controls.HorzScroll);
  m.PlotBottom = controls.ImageHeight - DateStripHeight;
  m.GridStep = GridStepValue(step, chart.Currency);
  // The + 1 keeps compression 0 from dividing by zero. Scale 100, grid step 0.001 and compression
  // 5 give 100 / 0.001 / 6, about 16667 pixels per unit, or 16.7 per grid step.
  m.PixelsPerUnit = m.Scale / m.GridStep / (compression + 1);
  // The scale is whole, so the products are formed before the one division:
  // a value that is whole on paper stays whole and Round leaves it alone.
  m.BodyWidth = static_cast<int>(Round(m.Scale / 14.0));
  // At scale 100 the body is 100 / 14 rounded up to 8, and the step 1100 * 8 / 1000 = 8.8 rounded
  // up to 9.
  m.CandleStep = static_cast<int>(Round((m.Scale + 1000.0) * m.BodyWidth / 1000.0));
  m.PriceMax = PriceRangeTop(chart.Currency);
  m.RangeHeight = static_cast<int>(Round(m.PriceMax * m.PixelsPerUnit + 6));
  m.VertScrollMax = static_cast<int>(Round(m.PriceMax / m.GridStep));
  const int vert = std::clamp(controls.VertScroll, 0, m.VertScrollMax);
  // The y of price 0. At scroll position 0 PriceMax lies about 6 pixels below the image top, and
  // each further position moves the picture up by one grid step.
  m.OriginY = m.RangeHeight - vert * m.PixelsPerUnit * m.GridStep;
  m.LabelFontSize = static_cast<int>(Round(m.Scale / 13.0));
  return m;
}

int LastSlotCandle(const ViewMetrics& m) {
  const int room = m.ImageWidth - m.PlotLeft - 2;
  // Division truncates toward zero, so a small negative room would still yield the first candle;
  // this result makes the range empty instead.
  if (room < 0) return m.FirstVisible - 1;
  return m.FirstVisible + room / m.CandleStep;
}

std::vector<GridPrice> GridPrices(const ViewMetrics& m) {
  std::vector<GridPrice> prices;
  // Rounding each sum keeps binary error from building up over thousands of steps. As y falls
  // while the price rises, the first negative y ends the search.
  for (double p = 0; p < m.PriceMax + m.GridStep; p = SimpleRoundTo(p + m.GridStep, -4)) {
    const int y = m.Y(p);
    if (y < 0) break;
    if (y < m.PlotBottom) prices.push_back({p, y});
  }
  return prices;
}

}  // namespace volmerix
