/*
 * Turns the geometry of the engine's monitor arithmetic into strokes and text on a QImage.
 * PaintMonitorPicture fills the background, has the layout computed from the logical image size,
 * and hands both to a short-lived Picture that draws. The trade columns come first, then the scale
 * margin, the time strip and the parameter text; the margin and strip are filled areas, so they
 * cover what the columns drew there. The layout goes back to the caller with its positions already
 * limited.
 */
#include "debug_monitor/MonitorPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "common/Colors.h"
#include "common/NumberFormat.h"

using namespace volmerix;

namespace {

// Rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11, 13 points give 17. A pixel size
// keeps the text independent of the screen's own dpi.
QFont ProgramFont(const char* family, QFont::StyleHint hint, int points, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setStyleHint(hint);
  // The sizes are points of the 96-dpi screen the layout was made for.
  font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
  font.setBold(bold);
  return font;
}

// Text with its top left corner at (x, y), as the canvas writes it.
void TextAt(QPainter& p, int x, int y, const QString& text, const QColor& color, const QColor* back) {
  const QFontMetrics metrics(p.font());
  if (back) p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), *back);
  p.setPen(color);
  // drawText takes the baseline, so the ascent is added to make y the top edge.
  p.drawText(x, y + metrics.ascent(), text);
}

void Line(QPainter& p, const QColor& color, int width, int x1, int y1, int x2, int y2) {
  // A pen of width 0 would be one device pixel at every scale, so the width starts at 1. The flat
  // cap ends a thick bar exactly at its base and value.
  p.setPen(QPen(color, std::max(1, width), Qt::SolidLine, Qt::FlatCap));
  p.drawLine(x1, y1, x2, y2);
}

class Picture {
public:
  // Keeps references to its arguments and dereferences in.Chart, so the chart must not be null and
  // the arguments must outlive the object.
  Picture(QPainter& painter, const MonitorPictureInputs& in, const MonitorLayout& layout)
      : P_(painter), In_(in), L_(layout), Profile_(in.Chart->Profile), Back_(ToQColor(in.Background)) {}

  void Paint(double s0) {
    const MonitorSeries series = MonitorColumns(*In_.Chart, L_, s0);
    for (const MonitorColumn& c : series.Columns) DrawColumn(c);
    DrawScale(s0);
    DrawTimeStrip(series);
    DrawParameters();
  }

private:
  // Step 4: the four series of one trade record, each behind its switch.
  void DrawColumn(const MonitorColumn& c) {
    const int half = L_.HalfW();
    if (Profile_.ShowGistBargains) Line(P_, Qt::black, 1, c.X, c.YBase, c.X, c.YTrade);
    if (Profile_.ShowGistAccount) {
      const std::uint32_t color =
          c.Positive ? Profile_.GistAccount_positive_color : Profile_.GistAccount_negative_color;
      // With a half of 4 and X at 100, this bar is centred on 104, while the account line below
      // runs from 96 to 104.
      Line(P_, ToQColor(color), half, c.X + half, c.YBase, c.X + half, c.YRunning);
    }
    if (Profile_.ShowAccount)
      Line(P_, ToQColor(Profile_.Account_color), half, c.X - half, c.YPrevRunning, c.X + half, c.YRunning);
    if (Profile_.ShowMaxAccountValue)
      Line(P_, ToQColor(Profile_.MaxAccountValue_color), static_cast<int>(L_.W), c.X - half, c.YPrevPeak,
           c.X + half, c.YPeak);
  }

  // Steps 5 and 6: the margin, its edge and the deposit grid with its labels.
  void DrawScale(double s0) {
    P_.fillRect(QRect(0, 0, MonitorLayout::Left, L_.ImageHeight), Back_);
    Line(P_, Qt::black, 2, MonitorLayout::Left, 0, MonitorLayout::Left, L_.PlotHeight);
    P_.setFont(ProgramFont("MS Sans Serif", QFont::SansSerif, 8));
    // Without statistics the grid unit is a hundredth of s0: 10000 gives 100.
    const double unit = In_.Statistics ? In_.Statistics->DepositUnit : s0 / 100;
    for (const MonitorGridLine& g :
         MonitorGridLines(L_, s0, unit, In_.GroupSeparator.toStdString())) {
      Line(P_, Qt::black, 1, MonitorLayout::Left, g.Y, L_.ImageWidth, g.Y);
      // Starting 6 pixels higher roughly centres the 11-pixel label on its grid line.
      TextAt(P_, 0, g.Y - 6, QString::fromStdString(g.Label), Qt::black, &Back_);
    }
  }

  // Steps 7 and 8: the strip below the plot and the changes of year.
  void DrawTimeStrip(const MonitorSeries& series) {
    P_.fillRect(QRect(0, L_.PlotHeight, L_.ImageWidth, L_.ImageHeight - L_.PlotHeight), Back_);
    Line(P_, Qt::black, 2, 0, L_.PlotHeight, L_.ImageWidth, L_.PlotHeight);
    P_.setFont(ProgramFont("TimesNewRoman", QFont::Serif, static_cast<int>(L_.W) + 6));
    for (const MonitorYearMark& mark : series.YearMarks) {
      Line(P_, Qt::black, 1, mark.X, 0, mark.X, mark.LineBottom);
      TextAt(P_, mark.TextX, mark.TextY, QString::number(mark.Year), Qt::black, &Back_);
    }
  }

  // Step 9: the trading system's parameters at the top right.
  void DrawParameters() {
    const auto lines = MonitorParameterLines(Profile_, L_.PlotHeight, L_.ImageWidth);
    if (lines.empty()) return;
    P_.setFont(ProgramFont("Courier New", QFont::Monospace, 13, true));
    const QColor color = ToQColor(Profile_.ShowFPColor);
    for (const MonitorParameterLine& line : lines)
      TextAt(P_, line.X, line.Y, QString::fromStdString(line.Text), color, nullptr);
  }

  QPainter& P_;
  const MonitorPictureInputs& In_;
  const MonitorLayout& L_;
  const Profile& Profile_;
  QColor Back_;
};

}  // namespace

MonitorLayout PaintMonitorPicture(QImage& image, const MonitorPictureInputs& in) {
  image.fill(ToQColor(in.Background));
  // A null chart leaves just the filled background and an empty layout.
  if (!in.Chart || image.isNull()) return {};
  // Logical pixels: a picture for a high-density screen is painted scaled.
  const QSize size = image.deviceIndependentSize().toSize();
  const double peak = in.Statistics ? in.Statistics->AccountPeak : 0;
  const MonitorLayout layout =
      LayoutCharts(size.width(), size.height(), in.Chart->Profile.DebugWidth, in.Chart->Profile.DebugScale,
                   in.StartAccount, peak, in.HorzPosition, in.VertPosition, in.Chart->TradeCount, in.HorzMax);
  QPainter painter(&image);
  Picture(painter, in, layout).Paint(layout.Step);
  return layout;
}
