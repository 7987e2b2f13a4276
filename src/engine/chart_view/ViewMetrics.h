#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market_data/Chart.h"

// The chart window's geometry: how the tool-bar controls, the scroll bars and
// the image size turn into the numbers that map candles and prices to pixels.
// Every drawing and every hit test starts from UpdateViewMetrics, so the
// rounding of the program (Round toward plus infinity) is applied in one place.
namespace volmerix {

// Ranges of the chart's tool-bar up-downs and scroll bars.
inline constexpr int ScaleMin = 1, ScaleMax = 10000, ScaleInitial = 100;
inline constexpr int StepRatesMin = 1, StepRatesMax = 1000;
inline constexpr int RatesDelimMin = 0, RatesDelimMax = 99, RatesDelimInitial = 5;
inline constexpr int ScrollLargeChange = 5;
// The price labels occupy x 0..45 and the date labels the 17 rows below the plot.
inline constexpr int PriceLabelsWidth = 46;
inline constexpr int DateStripHeight = 17;

// The state of the chart window's view controls, as plain numbers.
struct ChartViewControls {
  std::string ScaleText = "100";         // the scale box "М" (ScaleValue), as typed
  int UpDownScale = ScaleInitial;        // 1..10000
  int UpDownStepRates = 1;               // 1..1000; one position is one grid unit
  int UpDownRatesDelim = RatesDelimInitial;  // compression, 0..99
  int HorzScroll = 1;                    // the leftmost candle slot
  int VertScroll = 0;                    // in grid steps
  int ImageWidth = 0;
  int ImageHeight = 0;

  bool operator==(const ChartViewControls&) const = default;
};

// The view fields of the chart, recomputed before every drawing and hit test.
struct ViewMetrics {
  int FirstVisible = 1;
  int PlotLeft = PriceLabelsWidth;
  int PlotBottom = 0;
  double GridStep = 0.001;
  double PixelsPerUnit = 0;
  int BodyWidth = 0;
  int CandleStep = 0;
  int PriceMax = 5;
  int RangeHeight = 0;
  double OriginY = 0;
  int LabelFontSize = 0;

  int Scale = ScaleInitial;  // the scale in use
  int ImageWidth = 0;
  int ImageHeight = 0;
  int VertScrollMax = 0;  // Round(PriceMax / GridStep): one position per grid step
  // Set when the scale box was empty: the text it must show now.
  std::optional<std::string> ScaleText;

  // Left x of candle i's slot.
  int X(int candle) const { return PlotLeft + (candle - FirstVisible) * CandleStep + 2; }
  // The candle's centre, where its wick and the layers' points are.
  int Centre(int candle) const;
  // The y of a price; a price that far away from the view (a layer value of
  // a trading system can be anything) is held at -FarAway or FarAway.
  int Y(double price) const;
  static constexpr int FarAway = 1 << 30;
};

// The scale a box text stands for: a whole number 1..10000. Anything else
// (empty, 0, above 10000, a fraction, not a number) keeps `upDown`, the
// position the scale up-down had last.
int ScaleFromText(std::string_view text, int upDown);

// The view metrics of `chart` with these controls. Positions outside their
// ranges are taken as the nearest end of the range (a scroll bar would hold
// them there).
ViewMetrics UpdateViewMetrics(const Chart& chart, const ChartViewControls& controls);

// The grid step a position of the grid-step up-down stands for, as the
// read-only box "Ш" shows it: position x 0.01 for "USD/JPY", x 0.001 otherwise.
double GridStepValue(int position, std::string_view currency);
std::string GridStepText(int position, std::string_view currency);

// The last candle whose slot starts inside the image (X(i) not beyond the
// image width); not bounded by the candle count.
int LastSlotCandle(const ViewMetrics& metrics);

// One horizontal grid line and price label.
struct GridPrice {
  double Price = 0;
  int Y = 0;
};

// The prices of the horizontal grid and of the price labels: from 0 in steps
// of GridStep (each sum rounded to four decimals) while below PriceMax +
// GridStep, stopping at the first above the image (y < 0); only those above
// the date strip (y < PlotBottom) are listed, in rising order.
std::vector<GridPrice> GridPrices(const ViewMetrics& metrics);

}  // namespace volmerix
