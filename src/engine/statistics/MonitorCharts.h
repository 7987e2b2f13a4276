#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market_data/Chart.h"
#include "settings/Profile.h"

// The arithmetic of the debug monitor's chart area: the trade and account
// bars of every visible trade record, the deposit grid with its labels, the
// year marks below the plot and the parameter panel. The window only paints
// what these functions place; every number is here so that it can be tested
// without a screen.
//
// The picture: a scale margin of 100 pixels at the left, the plot above a
// time strip of 40 pixels, one column of DebugWidth pixels per trade record
// from the horizontal scroll position on. Dollar values map to rows by
// DebugScale pixels per deposit; the vertical scroll position moves the
// picture by whole grid steps.
namespace volmerix {

// The geometry of one drawing (LayoutCharts).
struct MonitorLayout {
  static constexpr int Left = 100;  // width of the scale margin
  static constexpr int TimeStrip = 40;

  int ImageWidth = 0;
  int ImageHeight = 0;
  double W = 1;            // width of one trade column in pixels
  int PlotHeight = 0;      // ImageHeight - 40
  double Step = 1;         // the grid step in dollars: the deposit
  double K = 1;            // pixels per dollar: DebugScale / Step
  std::int64_t PeakR = 0;  // Round(AccountPeak)
  std::int64_t FullHeight = 0;
  double Y0 = 0;
  // The scroll positions the drawing uses: the ones given, brought into the
  // ranges below (a scroll bar does the same when its maximum falls).
  int HorzPosition = 1;
  int VertPosition = 0;
  // The scroll bars' new maxima: the record count when there is a record
  // (else the horizontal bar keeps its maximum), Round(PeakR / Step).
  std::optional<int> HorzMax;
  int VertMax = 0;

  // The pixel row of the dollar value v: Round(Y0 - v * K).
  int Y(double v) const;
  // The pixel column of trade record i: (i - HorzPosition) * W + 100.
  int X(int i) const;
  // Round(W / 2): the half column and the pen of the account series.
  int HalfW() const;
};

// Computes the geometry. debugWidth, debugScale and startAccount are the
// profile's and the deposit edit's texts; one that does not read as a
// positive number counts as 1. horzMax is the horizontal bar's maximum
// before this drawing (it stays when there is no trade record).
MonitorLayout LayoutCharts(int imageWidth, int imageHeight, std::string_view debugWidth, std::string_view debugScale,
                           std::string_view startAccount, double accountPeak, int horzPosition, int vertPosition,
                           int tradeCount, int horzMax = 10000);

// One visible trade record: its column and the rows of its four series.
struct MonitorColumn {
  int Record = 0;  // the trade record's number
  int X = 0;
  double Dollars = 0;
  double Running = 0, PrevRunning = 0;  // the account after and before the record
  double Peak = 0, PrevPeak = 0;        // the highest account after and before it
  int YBase = 0;                        // y(S0)
  int YTrade = 0;                       // y(S0 + Dollars): the trade bar's end
  int YRunning = 0, YPrevRunning = 0;
  int YPeak = 0, YPrevPeak = 0;
  bool Positive = true;  // Running >= S0: the account bar's colour
};

// A change of year below the plot.
struct MonitorYearMark {
  int X = 0;
  int Year = 0;
  bool Even = true;      // even years low, odd years high
  int LineBottom = 0;    // PlotHeight + 8 or + 24
  int TextX = 0, TextY = 0;
};

struct MonitorSeries {
  std::vector<MonitorColumn> Columns;
  std::vector<MonitorYearMark> YearMarks;
};

// The columns of the trade records from HorzPosition on, stopping at the
// first open segment (ExitCandle 0) and at the first column past the image's
// right edge. The account is summed from s0 over every record before, shown
// or not. A year mark is set where the year of a visible record's entry
// candle differs from the one before it; the first visible year gets none.
MonitorSeries MonitorColumns(const Chart& chart, const MonitorLayout& layout, double s0);

// One line of the deposit grid and its label at (0, Y - 6).
struct MonitorGridLine {
  int Y = 0;
  std::string Label;  // "1,000$ (0%)"
};

// The grid lines from 0 dollars up in steps of the deposit while below
// PeakR + Step, those inside the plot only, until one lies above the image.
// The label is the value in whole dollars with groups of three digits split
// by groupSeparator (the user's locale), "$ (", the change against s0 in
// percent of depositUnit, "%)".
std::vector<MonitorGridLine> MonitorGridLines(const MonitorLayout& layout, double s0, double depositUnit,
                                              std::string_view groupSeparator);

// One line of the parameter panel.
struct MonitorParameterLine {
  int X = 0, Y = 0;
  std::string Text;  // "Period = 14"
};

// The external parameters written at the top right of the plot: when the
// text of ShowFPCount sorts after "0", as many parameter rows as it counts,
// each as its name (or its description, by ShowFPType), " = " and its working
// value, row i at y 18 * i, as long as PlotHeight - 21 >= 18 * i; right
// aligned at ten pixels per character, never left of x 110.
std::vector<MonitorParameterLine> MonitorParameterLines(const Profile& profile, int plotHeight, int imageWidth);

// A whole number of dollars with digit groups: 1234567 -> "1,234,567".
std::string GroupedWhole(double value, std::string_view groupSeparator);

}  // namespace volmerix
