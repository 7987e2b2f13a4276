/*
 * Draws a candle chart into an image in fixed steps: grids, candles with their layers, order
 * marks, trades, then labels and axes, each over the ones before. RepaintCandles clears the image
 * and runs one CandlePainter, which takes pixel positions from ViewMetrics and shares the
 * painter's pen and brush between its steps. The time grid is found once per Paint and read again
 * for the dates, so it has to come before the labels. In the Visible scope the steps skip candles,
 * marks and trades that cannot reach the view. Label text goes through LabelFont, which places
 * glyphs from cached advances.
 */
#include "chart/CandlePainter.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "chart_view/OrderMarks.h"
#include "common/Currency.h"
#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "common/Colors.h"
#include "market_data/CandleCoding.h"
#include "market_data/PeriodCandle.h"
#include "market_data/PeriodTable.h"
#include "common/QtText.h"

using namespace volmerix;

namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Blue = 0xFF0000;  // clBlue
// A trading system may ask for any width; wider than this draws as this.
constexpr int MaxPenWidth = 100;
// Coordinates beyond this are clipped here before they reach the painter.
constexpr double SafeCoordinate = 1 << 20;
constexpr int ClipMargin = 1000;

// Clamps in 64 bits before narrowing, so a huge value cannot overflow the int. The limit of 2^30
// also leaves room to add pixel offsets to the result.
int RoundInt(double x) { return static_cast<int>(std::clamp<std::int64_t>(Round(x), -(1 << 30), 1 << 30)); }


// Liang-Barsky: the part of the segment inside the rectangle; false when none.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const QRectF& r) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  // One entry per side: left, right, top, bottom. A point at parameter t is inside a side when p *
  // t <= q. For x from -10 to 30 and a left side at 0, p is -40 and q is -10, so the segment
  // enters at t = 0.25.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
  for (int k = 0; k < 4; ++k) {
    // The segment runs parallel to this side, so there is no crossing to compute; it is either
    // wholly beyond the side or not limited by it.
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // The second end goes first because both ends are computed from the old x1 and y1.
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 += t0 * dx;
  y1 += t0 * dy;
  return true;
}

// A size in pixels does not depend on the screen's resolution: 8 points give 8 * 96 / 72 = 10.67,
// so 11 pixels. Qt does not accept a pixel size of 0, hence the lower bound of 1.
QFont ProgramFont(const QString& family, QFont::StyleHint hint, int points) {
  QFont font(family);
  font.setStyleHint(hint);
  // The sizes are points of the 96-dpi screen the layout was made for.
  font.setPixelSize(std::max(1, RoundInt(points * 96.0 / 72.0)));
  return font;
}

}  // namespace

// Text that is no number gives 1, "-3" gives 0 and "500" gives 100. Qt draws a pen of width 0 one
// pixel wide, so 0 does not hide a line.
int PenWidthOf(const std::string& text) {
  const auto width = TryStrToInt(text);
  if (!width) return 1;
  return std::clamp(*width, 0, MaxPenWidth);
}

// The index stays 64 bits wide until it is checked, so a large value cannot wrap into the table.
// Anything outside 0 to 5 draws solid; 5 draws no line.
Qt::PenStyle LayerPenStyle(std::int64_t style) {
  static constexpr Qt::PenStyle Styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                            Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
  if (style < 0 || style >= static_cast<std::int64_t>(std::size(Styles))) return Qt::SolidLine;
  return Styles[style];
}

QFont SerifFont(int points) { return ProgramFont("Times New Roman", QFont::Serif, points); }

QFont SansFont(int points) { return ProgramFont("MS Sans Serif", QFont::SansSerif, points); }

void RepaintCandles(QImage& image, const Chart& chart, const ViewMetrics& m, std::uint32_t background,
                    PaintScope scope) {
  image.fill(ToQColor(background));
  // The fill comes before this test, so an empty chart still wipes the previous picture.
  if (chart.HistoryFileName.empty() || chart.CandleCount < 1) return;
  QPainter painter(&image);
  CandlePainter(painter, chart, m, background).Paint(scope);
}

CandlePainter::CandlePainter(QPainter& painter, const Chart& chart, const ViewMetrics& m, std::uint32_t background)
    : P_(painter),
      Chart_(chart),
      M_(m),
      Profile_(chart.Profile),
      Background_(ToQColor(background)),
      BackgroundValue_(background),
      LastSlot_(LastSlotCandle(m)),
      CandleWidth_(PenWidthOf(chart.Profile.CandleWidth)) {
  P_.setRenderHint(QPainter::Antialiasing, false);
  // The gaps in dashed lines and in the hatching of background candles then show what lies
  // beneath.
  P_.setBackgroundMode(Qt::TransparentMode);
}

void CandlePainter::Paint(PaintScope scope) {
  DrawHorizontalGrid();
  DrawTimeGrid(scope);
  DrawCandlesAndLayers(scope);
  if (Profile_.ShowOrders) DrawOrderMarks(scope);
  SetPen(Black, 1);
  if (Profile_.ShowPositions) DrawTrades(scope);
  DrawLabelsAndAxes();
}

// ---- Drawing primitives

void CandlePainter::SetPen(std::uint32_t color, int width, Qt::PenStyle style) {
  QPen pen(ToQColor(color));
  pen.setWidth(width);
  pen.setStyle(style);
  // A flat cap ends a wide line at its end point; Qt's default square cap would lengthen it by
  // half the pen's width.
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  P_.setPen(pen);
}

void CandlePainter::Line(double x1, double y1, double x2, double y2) {
  const double extreme = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
  if (extreme > SafeCoordinate) {
    // The guard lies 1000 pixels outside the image, more than the widest pen of 100, so the cut
    // ends stay out of sight.
    const QRectF guard(-ClipMargin, -ClipMargin, M_.ImageWidth + 2 * ClipMargin, M_.ImageHeight + 2 * ClipMargin);
    if (!ClipSegment(x1, y1, x2, y2, guard)) return;
    // Clipping leaves fractions, which the casts below would cut towards zero.
    x1 = std::round(x1), y1 = std::round(y1), x2 = std::round(x2), y2 = std::round(y2);
  }
  P_.drawLine(QLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)));
}

void CandlePainter::Rectangle(int l, int t, int r, int b, const QBrush& brush) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // Clamping an upright rectangle keeps every pixel inside the image.
  l = std::max(l, -ClipMargin), r = std::min(r, M_.ImageWidth + ClipMargin);
  t = std::max(t, -ClipMargin), b = std::min(b, M_.ImageHeight + ClipMargin);
  if (r <= l || b <= t) return;
  if (brush.style() != Qt::NoBrush) P_.fillRect(QRect(l, t, r - l, b - t), brush);
  // The inside is already painted, so the outline must not fill it again with whatever brush the
  // painter still holds.
  P_.setBrush(Qt::NoBrush);
  // drawRect's outline covers one pixel more than the given size, so 1 is taken off to match the
  // fill: l = 10 and r = 15 cover columns 10 to 14 in both.
  P_.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

// The grid's dotted pen: one pixel on, two off, counted from the line's start.
void CandlePainter::DottedRow(int x1, int x2, int y) {
  if (y < 0 || y >= M_.ImageHeight || x2 <= x1) return;
  const int length = x2 - x1;
  // The strip only grows. A shorter line uses its beginning, so the pattern still starts with a
  // dot: length 7 has dots at 0, 3 and 6.
  if (DotRow_.width() < length) {
    DotRow_ = QImage(length, 1, QImage::Format_ARGB32_Premultiplied);
    DotRow_.fill(Qt::transparent);
    const QRgb dot = ToQColor(GridColorValue).rgb();
    for (int x = 0; x < length; x += 3) DotRow_.setPixel(x, 0, dot);
  }
  P_.drawImage(QPoint(x1, y), DotRow_, QRect(0, 0, length, 1));
}

void CandlePainter::DottedColumn(int x, int y1, int y2) {
  // A grid line at x = ImageWidth passes FindTimeGrid and is dropped here; its date label is still
  // written.
  if (x < 0 || x >= M_.ImageWidth || y2 <= y1) return;
  const int length = y2 - y1;
  if (DotColumn_.height() < length) {
    DotColumn_ = QImage(1, length, QImage::Format_ARGB32_Premultiplied);
    DotColumn_.fill(Qt::transparent);
    const QRgb dot = ToQColor(GridColorValue).rgb();
    for (int y = 0; y < length; y += 3) DotColumn_.setPixel(0, y, dot);
  }
  P_.drawImage(QPoint(x, y1), DotColumn_, QRect(0, 0, 1, length));
}

namespace {

// Finding a font's raw form costs as much as a hundred labels; the few fonts
// of the picture (a size per scale) are found once per program run.
const QRawFont& RawFontOf(const QFont& font) {
  static std::unordered_map<std::string, QRawFont> fonts;
  const std::string key = font.key().toStdString();
  auto found = fonts.find(key);
  // References into an unordered_map survive later insertions, so a returned font stays valid for
  // the rest of the run.
  if (found == fonts.end()) found = fonts.emplace(key, QRawFont::fromFont(font)).first;
  return found->second;
}

}  // namespace

LabelFont::LabelFont(const QFont& font) : Font_(font), Raw_(RawFontOf(font)) {
  const QFontMetrics metrics(font);
  Ascent_ = metrics.ascent();
  Height_ = metrics.height();
}

// Looks up one UTF-16 unit at a time, without kerning or ligatures, which is enough for the
// numbers and dates written here. A character without a glyph is cached too, so it is searched for
// once.
const LabelFont::Glyph& LabelFont::GlyphOf(QChar c) {
  const auto found = Glyphs_.find(c.unicode());
  if (found != Glyphs_.end()) return found->second;
  Glyph glyph;
  const QList<quint32> indexes = Raw_.glyphIndexesForString(QString(c));
  if (!indexes.isEmpty()) {
    glyph.Index = indexes.front();
    const QList<QPointF> advances = Raw_.advancesForGlyphIndexes(indexes);
    if (!advances.isEmpty()) glyph.Advance = advances.front().x();
  }
  return Glyphs_.emplace(c.unicode(), glyph).first->second;
}

int LabelFont::Width(const QString& text) {
  qreal width = 0;
  for (const QChar c : text) width += GlyphOf(c).Advance;
  // Rounded up after summing, as in Write, so both agree on the width: three advances of 5.3 make
  // 15.9, so 16 pixels.
  return static_cast<int>(std::ceil(width));
}

void LabelFont::Write(QPainter& painter, int x, int y, const QString& text, QColor color, QColor back) {
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(text.size());
  positions.reserve(text.size());
  qreal at = x;
  for (const QChar c : text) {
    const Glyph& glyph = GlyphOf(c);
    indexes.push_back(glyph.Index);
    // The caller's y is the top of the text, while glyphs are placed on the baseline, one ascent
    // lower.
    positions.push_back(QPointF(at, y + Ascent_));
    at += glyph.Advance;
  }
  painter.fillRect(QRect(x, y, static_cast<int>(std::ceil(at - x)), Height_), back);
  QGlyphRun run;
  run.setRawFont(Raw_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  painter.setPen(color);
  painter.drawGlyphRun(QPointF(0, 0), run);
}

// ---- Step 3: the horizontal grid

void CandlePainter::DrawHorizontalGrid() {
  for (const GridPrice& p : GridPrices(M_)) DottedRow(M_.PlotLeft, M_.ImageWidth, p.Y);
}

// ---- Step 4: the time grid

void CandlePainter::FindTimeGrid(PaintScope scope) {
  // The list outlives this step because DrawLabelsAndAxes writes a date for each line in it.
  TimeGrid_.clear();
  for (int i = M_.FirstVisible; i <= Chart_.CandleCount; ++i) {
    // The slots right of the image cannot hold a line; Everything walks on to
    // the next line and stops there.
    if (scope == PaintScope::Visible && M_.Centre(i) > M_.ImageWidth) return;
    if (!PeriodTimeGridLine(Chart_, Chart_.Period, i)) continue;
    const int x = M_.Centre(i);
    if (x > M_.ImageWidth) return;
    TimeGrid_.push_back({i, x});
  }
}

void CandlePainter::DrawTimeGrid(PaintScope scope) {
  FindTimeGrid(scope);
  for (const auto& [candle, x] : TimeGrid_) DottedColumn(x, 0, M_.ImageHeight);
}

// ---- Step 5: candles and layers

bool CandlePainter::MainCandleReachesView(int i) const {
  return M_.X(i) + M_.BodyWidth + CandleWidth_ >= M_.PlotLeft;
}

bool CandlePainter::LayerReachesView(int i) const {
  // A bound a little beyond the drawing (no rounding), checked for every
  // candle between the background window's start and the view.
  const double centre = M_.Centre(i);
  for (int j = 1; j <= Chart_.LayersCount; ++j) {
    const LayerPoint point = Chart_.Layers.Get(i, j);
    if (!(point.Value > 0)) continue;
    // Mode is a dash length in body widths, half of it on either side of the centre. With centre
    // 100, body 8, Mode 3 and width 2 the bound is 100 + 12 + 1 + 2 = 115.
    const double reach = centre + std::fabs(point.Mode) * M_.BodyWidth / 2 + 1 + std::min<double>(point.Width, MaxPenWidth);
    if (reach >= M_.PlotLeft) return true;
  }
  return false;
}

void CandlePainter::DrawCandlesAndLayers(PaintScope scope) {
  const std::string bgPeriod = Profile_.BGPeriod();
  const bool background = !bgPeriod.empty();
  int start = M_.FirstVisible;
  if (background) {
    // The background window holding the first visible candle may open left of the view; starting
    // there lets its wide candle be drawn as well.
    const PeriodWindow w = PeriodCandle(Chart_, M_.FirstVisible, bgPeriod, 0, 0).Window;
    if (w.First >= 1) start = w.First;
  }
  const int minCandle = Chart_.FirstTestCandle();
  int nextWindow = start;  // the next candle that may open a background window
  for (int i = start; i <= Chart_.CandleCount; ++i) {
    if (M_.X(i) > M_.ImageWidth) break;
    // The Visible scope looks up a window only where one can open, while Everything asks at every
    // candle.
    if (background && (scope == PaintScope::Everything || i == nextWindow)) {
      const PeriodWindow w = PeriodCandle(Chart_, i, bgPeriod, 0, 0).Window;
      // Drawn at the window's first candle, before the ordinary candles of the window, so those
      // end up on top of it.
      if (w.First == i && w.Last >= i) DrawCandle(w.Last, w.Count, true);
      // Windows follow each other, but a window that reaches below the first
      // test candle is cut there, and the cut part is a window of its own.
      nextWindow = w.First == i && w.Last >= i ? w.Last + 1 : i + 1;
      // With a window of 10 to 20 and a first test candle of 15, the next lookup is at 15 instead
      // of 21.
      if (w.First == i && w.First < minCandle && minCandle <= w.Last) nextWindow = minCandle;
    }
    // Left of the view only what reaches past the price labels is drawn.
    const bool leftOfView = scope == PaintScope::Visible && i < M_.FirstVisible;
    if (Profile_.ShowCandles && (!leftOfView || MainCandleReachesView(i))) {
      P_.setBrush(Qt::SolidPattern);
      SetPen(Black, CandleWidth_);
      DrawCandle(i, 1, false);
    }
    // Layers come after their candle and so run over its body.
    if (!leftOfView || LayerReachesView(i)) DrawLayers(i);
  }
}

void CandlePainter::DrawCandle(int i, int span, bool background) {
  const int width = background ? PenWidthOf(Profile_.BGCandleWidth) : CandleWidth_;
  const int first = std::max(1, i - span + 1);
  const TCandleRec c = CompositeCandle(Chart_, first, i);
  // The position uses the uncut first slot, so a candle whose span starts before candle 1 keeps
  // its full width: i = 3 and span 5 read candles 1 to 3 but start at slot -1.
  const int x0 = M_.X(i - span + 1);
  const int yO = M_.Y(c.Open), yH = M_.Y(c.High), yL = M_.Y(c.Low), yC = M_.Y(c.Close);
  const int spanWidth = (span - 1) * M_.CandleStep;
  // The wick stands in the middle of the whole span: with span 4, step 10 and body 8 it is at x0 +
  // (30 + 8) / 2 = x0 + 19.
  const int xw = x0 + RoundInt((spanWidth + M_.BodyWidth) / 2.0);
  const int left = x0 + 1;
  const int right = x0 + spanWidth + M_.BodyWidth;
  // Screen y grows downwards, so a higher close has the smaller y. Pixels are compared, not
  // prices: an open and close on the same row count as flat and take the falling colour.
  const bool rising = yC < yO;

  // A value of -1 means the candle has no colour of its own. Background candles ignore this field,
  // even with a span of 1.
  const double own = Chart_.Candle(i).CandleColor;
  std::uint32_t color;
  if (background)
    color = rising ? Profile_.BGWhiteColor : Profile_.BGBlackColor;
  else if (span == 1 && own != -1)
    color = static_cast<std::uint32_t>(Round(own));
  else
    color = rising ? Profile_.WhiteColor : Profile_.BlackColor;
  SetPen(color, width);

  const int top = std::min(yO, yC), bottom = std::max(yO, yC);
  // The wick is drawn in two parts, above and below the body, because it would show through the
  // hatched or unfilled body of a background candle.
  Line(xw, yH, xw, top);
  Line(xw, bottom, xw, yL);
  if (yO == yC) Line(left, yO, right, yO);
  if (yO < yC) {
    QBrush fill;
    if (background)
      fill = QBrush(ToQColor(Profile_.BGBlackColor), Qt::DiagCrossPattern);
    else
      fill = QBrush(ToQColor(span == 1 && own != -1 ? color : Profile_.BlackColor));
    Rectangle(left, yO, right, yC, fill);
  }
  // An ordinary rising candle is filled with the background colour to hide the grid and any
  // background candle behind it; a background candle stays open.
  if (rising) Rectangle(left, yC, right, yO, background ? QBrush(Qt::NoBrush) : QBrush(Background_));
}

void CandlePainter::DrawLayers(int i) {
  for (int j = 1; j <= Chart_.LayersCount; ++j) {
    const LayerPoint point = Chart_.Layers.Get(i, j);
    // Written as a negation so that a NaN is skipped together with zero and negative values.
    if (!(point.Value > 0)) continue;
    SetPen(static_cast<std::uint32_t>(Round(point.Color)), std::clamp<int>(RoundInt(point.Width), 0, MaxPenWidth),
           LayerPenStyle(Round(point.Style)));
    const int y = M_.Y(point.Value);
    const int centre = M_.Centre(i);
    // A horizontal dash centred on the candle: Mode 2 with body 8 reaches 8 pixels to each side.
    // It is never joined to its neighbour.
    if (Round(point.Mode) != 0) {
      Line(centre - RoundInt(point.Mode * M_.BodyWidth / 2), y, centre + RoundInt(M_.BodyWidth * point.Mode / 2), y);
      continue;
    }
    const LayerPoint previous = Chart_.Layers.Get(i - 1, j);
    // Joining needs a Mode of exactly 0 at both points. A Mode of 0.3 rounds to 0 above but fails
    // here, and so gets only the short line from the slot's left edge to the centre.
    if (previous.Value > 0 && previous.Mode == 0 && point.Mode == 0)
      Line(M_.Centre(i - 1), M_.Y(previous.Value), centre, y);
    else
      Line(M_.X(i), y, centre, y);
  }
}

// ---- Step 6: order marks

void CandlePainter::DrawOrderMarks(PaintScope scope) {
  const int width = PenWidthOf(Profile_.OrderWidth);
  int m = 1;
  int lastCandle = Chart_.CandleCount + 1;
  if (scope == PaintScope::Visible) {
    // A mark reaches from its candle's slot to the end of the next one's body.
    const int reach = (M_.BodyWidth + width + 2) / M_.CandleStep;
    // With body 8, pen 2 and step 10 the reach is 12 / 10 = 1, so the search starts three candles
    // before the first visible one.
    m = FirstMarkFrom(Chart_, M_.FirstVisible - 2 - reach);
    lastCandle = LastSlot_ + 1 + width / M_.CandleStep + 1;
  }
  for (; m <= Chart_.MarkCount; ++m) {
    // Stopping here relies on the marks being ordered by candle.
    if (Chart_.Marks[static_cast<size_t>(m)].Candle > lastCandle) break;
    DrawOrderMark(m);
  }
}

void CandlePainter::DrawOrderMark(int m) {
  const TOrderMark& mark = Chart_.Marks[static_cast<size_t>(m)];
  SetPen(mark.Waiting == 1 ? Profile_.ExOrderColor : Profile_.OrderColor, PenWidthOf(Profile_.OrderWidth));
  const int n = RoundInt(mark.Candle);
  // The mark runs through the following slot too: with X(n) = 100, X(n + 1) = 110 and body 8 it
  // goes from 100 to 118.
  const int x1 = M_.X(n), x2 = M_.X(n + 1) + M_.BodyWidth;
  const int y = M_.Y(mark.Rate);
  Line(x1, y, x2, y);
  const MarkTicks ticks = OrderMarkTicks(Chart_, m);
  const int tick = RoundInt(M_.BodyWidth / 3.0);
  if (ticks.Left) Line(x1, y - tick, x1, y + tick);
  if (ticks.Right) Line(x2, y - tick, x2, y + tick);
}

// ---- Step 8: trades

bool CandlePainter::TradeReachesView(const TTradeRec& t, int penWidth, int textWidth) const {
  const int entry = RoundInt(t.EntryCandle), exit = RoundInt(t.ExitCandle);
  int left = M_.X(entry), right = M_.X(entry) + M_.BodyWidth;
  // An exit candle of 0 means the trade has no exit, so only the entry slot counts.
  if (exit != 0) {
    left = std::min(left, M_.X(exit));
    right = std::max({right, M_.X(exit) + M_.BodyWidth, M_.X(exit) + textWidth});
  }
  // Tests the whole stretch from entry to exit, so a trade that starts left of the view and ends
  // right of it is kept for its connecting line.
  return right + penWidth >= M_.PlotLeft && left - penWidth <= M_.ImageWidth;
}

void CandlePainter::DrawTrades(PaintScope scope) {
  P_.setBrush(ToQColor(Blue));
  LabelFont font(SerifFont(M_.LabelFontSize));
  // The widest of the three pens serves every trade, so the test need not know which one a trade
  // will use.
  const int widest = std::max({PenWidthOf(Profile_.ProfitWidth), PenWidthOf(Profile_.LossWidth),
                               PenWidthOf(Profile_.ParitetWidth)});
  // A result's text has at most 24 characters of the general number format.
  const int textWidth = 24 * std::max({font.Width("0"), font.Width("-"), font.Width("E"), font.Width("8")});
  for (int t = 1; t <= Chart_.TradeCount; ++t) {
    const TTradeRec& trade = Chart_.Trades[static_cast<size_t>(t)];
    // Skips instead of stopping, since nothing here relies on the trades being in order of
    // position.
    if (scope == PaintScope::Visible && !TradeReachesView(trade, widest, textWidth)) continue;
    DrawTrade(trade, font);
  }
  P_.setFont(SansFont(8));
  SetPen(Black, 1);
}

void CandlePainter::DrawTrade(const TTradeRec& t, LabelFont& font) {
  if (t.Points > 0)
    SetPen(Profile_.ProfitColor, PenWidthOf(Profile_.ProfitWidth));
  else if (t.Points < 0)
    SetPen(Profile_.LossColor, PenWidthOf(Profile_.LossWidth));
  else
    SetPen(Profile_.ParitetColor, PenWidthOf(Profile_.ParitetWidth));
  const int entry = RoundInt(t.EntryCandle), exit = RoundInt(t.ExitCandle);
  const int yEntry = M_.Y(t.EntryRate);
  // The level is inset by 2 pixels on each side: with body 8 it runs from X + 2 to X + 6.
  Line(M_.X(entry) + 2, yEntry, M_.X(entry) + M_.BodyWidth - 2, yEntry);
  if (exit == 0) return;
  const int yExit = M_.Y(t.ExitRate);
  Line(M_.X(exit) + 2, yExit, M_.X(exit) + M_.BodyWidth - 2, yExit);
  Line(M_.Centre(entry), yEntry, M_.Centre(exit), yExit);
  // The result is placed 10 pixels below the exit candle's low, so without that candle there is
  // nowhere to write it.
  if (!Chart_.HasCandle(exit)) return;
  // Write sets a pen for the text, so the trade's own pen is kept and put back.
  const QPen pen = P_.pen();
  font.Write(P_, M_.X(exit), M_.Y(Chart_.Candle(exit).Low) + 10, Q(FloatToStr(t.Points)), ToQColor(White),
             ToQColor(Blue));
  P_.setPen(pen);
}

// ---- Step 9: labels and axes

void CandlePainter::DrawLabelsAndAxes() {
  P_.setBrush(Background_);
  // Wipes the price strip, covering whatever the earlier steps drew left of the plot. This is why
  // labels come last.
  P_.fillRect(QRect(0, 0, M_.PlotLeft, M_.ImageHeight), Background_);
  LabelFont sans(SansFont(8));
  const QColor black = ToQColor(Black);
  for (const GridPrice& p : GridPrices(M_))
    sans.Write(P_, 0, p.Y - 6, Q(FormatRate(p.Price, Chart_.Currency)), black, Background_);

  // Wiped after the prices are written, so a price label reaching below the plot is cut off at its
  // edge.
  P_.fillRect(QRect(0, M_.PlotBottom, M_.ImageWidth, M_.ImageHeight - M_.PlotBottom), Background_);
  LabelFont serif(SerifFont(7));
  const bool intraday = PeriodIsIntraday(Chart_.Period);
  // These are the lines found by DrawTimeGrid in the same Paint, so each date stands under its own
  // line.
  for (const auto& [candle, x] : TimeGrid_) {
    const TCandleRec& c = Chart_.Candle(candle);
    std::string text = DateToStr(c.Date);
    if (intraday) text += " " + TimeToStr(c.Time);
    serif.Write(P_, x - 23, M_.PlotBottom + 2, Q(text), black, Background_);
  }

  P_.setFont(SansFont(8));
  // The axes follow both fills, which would otherwise cover part of these two-pixel lines.
  SetPen(Black, 2);
  Line(M_.PlotLeft, 0, M_.PlotLeft, M_.PlotBottom);
  Line(0, M_.PlotBottom, M_.ImageWidth, M_.PlotBottom);
}
