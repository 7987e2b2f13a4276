/*
 * Turns the monitor's texts, scroll positions and trade records into pixel positions and labels.
 * LayoutCharts comes first: its MonitorLayout carries the scale, scroll offsets and plot height
 * that MonitorColumns and MonitorGridLines read, mapping dollars and records to pixels through Y
 * and X. MonitorParameterLines needs just two sizes and reads the profile itself. No state is kept
 * between calls, so a new size, scale or scroll position needs a new layout before the others run.
 */
#include "statistics/MonitorCharts.h"

#include <algorithm>
#include <cmath>

#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "common/Text.h"

namespace volmerix {

namespace {

// A profile text as a positive number; anything else draws as 1.
double PositiveOrOne(std::string_view text) {
  const std::optional<double> value = TryStrToFloat(text);
  if (!value || !std::isfinite(*value) || *value <= 0) return 1;
  return *value;
}

// Clamps before narrowing, so a coordinate far off screen stops at a billion pixels instead of
// overflowing int.
int ToPixel(double v) {
  return static_cast<int>(std::clamp<std::int64_t>(Round(v), -1000000000, 1000000000));
}

// A whole grid-line count stays far below this; it only bounds a picture
// whose grid step is smaller than a pixel.
constexpr int MaxGridLines = 20000;

}  // namespace

int MonitorLayout::Y(double v) const { return ToPixel(Y0 - v * K); }

int MonitorLayout::X(int i) const { return ToPixel((i - HorzPosition) * W + Left); }

int MonitorLayout::HalfW() const { return ToPixel(W / 2); }

MonitorLayout LayoutCharts(int imageWidth, int imageHeight, std::string_view debugWidth, std::string_view debugScale,
                           std::string_view startAccount, double accountPeak, int horzPosition, int vertPosition,
                           int tradeCount, int horzMax) {
  MonitorLayout l;
  l.ImageWidth = imageWidth;
  l.ImageHeight = imageHeight;
  l.W = PositiveOrOne(debugWidth);
  l.PlotHeight = imageHeight - MonitorLayout::TimeStrip;
  l.Step = PositiveOrOne(startAccount);
  // Step is positive, so this never divides by zero. A scale of 50 and a deposit of 1000 give K =
  // 0.05; a peak of 1200 then gives a FullHeight of 66 and, unscrolled, lies on row 6.
  l.K = PositiveOrOne(debugScale) / l.Step;
  l.PeakR = Round(accountPeak);
  l.FullHeight = Round(l.K * static_cast<double>(l.PeakR) + 6);
  l.HorzMax = tradeCount >= 1 ? std::optional<int>(tradeCount) : std::nullopt;
  l.VertMax = static_cast<int>(std::clamp<std::int64_t>(Round(static_cast<double>(l.PeakR) / l.Step), 0, 1000000000));
  // The inner max keeps the upper bound at 1 or more even for a horzMax of 0, because std::clamp
  // requires bounds in order.
  l.HorzPosition = std::clamp(horzPosition, 1, std::max(1, l.HorzMax.value_or(horzMax)));
  l.VertPosition = std::clamp(vertPosition, 0, l.VertMax);
  // One vertical position is worth K * Step pixels, which is the scale again: position 1 in the
  // example above moves Y0 from 66 to 16.
  l.Y0 = static_cast<double>(l.FullHeight) - l.VertPosition * l.K * l.Step;
  return l;
}

MonitorSeries MonitorColumns(const Chart& chart, const MonitorLayout& layout, double s0) {
  MonitorSeries out;
  double running = s0, prevRunning = s0, peak = s0, prevPeak = s0;
  int year = 0;
  // Records are numbered from 1, so a vector of n elements ends at record n - 1; the smaller limit
  // keeps the index inside it.
  const int last = std::min(chart.TradeCount, static_cast<int>(chart.Trades.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const TTradeRec& trade = chart.Trades[static_cast<size_t>(i)];
    if (trade.ExitCandle == 0) break;
    running += trade.Dollars;
    peak = std::max(peak, running);
    if (i >= layout.HorzPosition) {
      const int x = layout.X(i);
      // W is positive, so X never falls as i rises and no later record can come back into view.
      if (x > layout.ImageWidth) break;
      MonitorColumn c;
      c.Record = i;
      c.X = x;
      c.Dollars = trade.Dollars;
      c.Running = running;
      c.PrevRunning = prevRunning;
      c.Peak = peak;
      c.PrevPeak = prevPeak;
      c.YBase = layout.Y(s0);
      c.YTrade = layout.Y(s0 + trade.Dollars);
      c.YRunning = layout.Y(running);
      c.YPrevRunning = layout.Y(prevRunning);
      c.YPeak = layout.Y(peak);
      c.YPrevPeak = layout.Y(prevPeak);
      c.Positive = running >= s0;
      out.Columns.push_back(c);

      const std::int64_t candle = Round(trade.EntryCandle);
      // An entry outside the loaded candles leaves year untouched, so the next valid record is
      // still compared with the last known year.
      if (candle >= 1 && candle <= chart.CandleCount) {
        const int y = DecodeDate(chart.Candle(static_cast<int>(candle)).Date).Year;
        if (y != year) {
          if (year != 0) {
            MonitorYearMark mark;
            mark.X = x;
            mark.Year = y;
            mark.Even = y % 2 == 0;
            mark.LineBottom = layout.PlotHeight + (mark.Even ? 8 : 24);
            mark.TextX = x - ToPixel(layout.W * 1.5 + 7);
            mark.TextY = layout.PlotHeight + (mark.Even ? 9 : 25);
            out.YearMarks.push_back(mark);
          }
          year = y;
        }
      }
    }
    // Updated for hidden records too; otherwise the first visible column would start from s0
    // instead of the account before it.
    prevRunning = running;
    prevPeak = peak;
  }
  return out;
}

std::string GroupedWhole(double value, std::string_view groupSeparator) {
  const double whole = std::floor(std::fabs(value) + 0.5);
  // The cap keeps the cast within the 64-bit range.
  std::string digits = IntToStr(static_cast<std::int64_t>(std::min(whole, 9.0e18)));
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes before a digit when a multiple of three digits is left: for seven digits at
    // i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) out += groupSeparator;
    out += digits[i];
  }
  return (value < 0 && whole > 0 ? "-" : "") + out;
}

std::vector<MonitorGridLine> MonitorGridLines(const MonitorLayout& layout, double s0, double depositUnit,
                                              std::string_view groupSeparator) {
  std::vector<MonitorGridLine> lines;
  const double step = layout.Step;
  const double top = static_cast<double>(layout.PeakR) + step;
  // The lines below the plot are skipped whole: with a large scroll position
  // they would be many.
  double f = 0;
  // One step is held back so that pixel rounding cannot lose a line at the lower edge. With Y0
  // 1000, a plot height of 360 and 50 pixels per step, 640 / 50 floors to 12, so drawing starts at
  // step 11.
  const double below = std::floor((layout.Y0 - layout.PlotHeight) / (layout.K * step)) - 1;
  if (below > 0) f = SimpleRoundTo(below * step, -2);
  const double unit = depositUnit != 0 ? depositUnit : 1;
  for (int guard = 0; top > f && guard < MaxGridLines; ++guard) {
    const int y = layout.Y(f);
    // Rows fall as f rises, so no later line can be inside the image.
    if (y < 0) break;
    if (y < layout.PlotHeight) {
      const double p = (f - s0) / unit;
      const double percent = f < s0 ? SimpleRoundTo(p - 1, 0) : SimpleRoundTo(p, 0);
      lines.push_back({y, GroupedWhole(f, groupSeparator) + "$ (" + FloatToStr(percent) + "%)"});
    }
    f = SimpleRoundTo(f + step, -2);
  }
  return lines;
}

std::vector<MonitorParameterLine> MonitorParameterLines(const Profile& profile, int plotHeight, int imageWidth) {
  std::vector<MonitorParameterLine> lines;
  // Compared as text, as the panel always did: "" and "0" show nothing.
  if (!(profile.ShowFPCount > std::string_view("0"))) return lines;
  // A text such as "abc" passes the comparison above but parses to 0 here, so it shows nothing.
  const int count = std::min(StrToIntDef(profile.ShowFPCount, 0), profile.ForeignParams.ParameterCount());
  const size_t textCell =
      profile.ShowFPType == 1 ? ParameterGrid::DescriptionCell : ParameterGrid::NameCell;
  for (int i = 1; i <= count && plotHeight - 21 >= 18 * i; ++i) {
    const ParamRow& row = profile.ForeignParams.Rows[static_cast<size_t>(i)];
    MonitorParameterLine line;
    line.Text = row[textCell] + " = " + row[ParameterGrid::WorkingCell];
    // An eleven-character text in an 800-pixel image starts at 800 - 110 - 10 = 680.
    line.X = std::max(110, imageWidth - 10 * static_cast<int>(CodePointCount(line.Text)) - 10);
    line.Y = 18 * i;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace volmerix
