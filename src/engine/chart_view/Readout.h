#pragma once

#include <string>
#include <vector>

#include "chart_view/ViewMetrics.h"
#include "market_data/Chart.h"

// The readout under the mouse: which candle the mouse is over and the lines
// the chart's hint shows for it.
namespace volmerix {

// The candle whose slot holds x, for a mouse inside the plot (0 <= y <
// PlotBottom, PlotLeft < x < image width); 0 over the date strip, over the
// price labels, past the last candle and on a chart without candles.
int CandleUnderMouse(const ViewMetrics& metrics, const Chart& chart, int x, int y);

// The 17 lines of the readout of candle b (1..CandleCount) with the mouse at
// height y: date, time, the price under the mouse, the candle's prices and
// volume, and its code, classes and signals with the profile's coding (-255
// for a candle before the N-th, as a trading system would read them). When a
// coding setting of the profile is not a whole number, lines 11 to 17 give
// way to one line that says so.
std::vector<std::string> CandleReadout(const Chart& chart, const ViewMetrics& metrics, int b, int y);

// The lines joined by line breaks, as the hint shows them.
std::string JoinReadout(const std::vector<std::string>& lines);

}  // namespace volmerix
