#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chart_view/ViewMetrics.h"
#include "market_data/Chart.h"

// The chart's picture: the candles, the background chart of a larger period,
// the trading system's layers, the order marks, the trades and the labels,
// drawn with QPainter into an image the size of the chart area. The geometry
// is the engine's (chart_view/ViewMetrics.h); this file only draws, in the
// order the program has always drawn, so what is drawn later covers what was
// drawn before. Nothing is kept between repaints.
//
// Lines end as the classic canvas ends them: a line covers its start point
// and stops short of its end point, and a rectangle (l, t)-(r, b) covers the
// pixels l..r-1 and t..b-1. Drawing is aliased so every pixel is where the
// geometry says.

// Which items a repaint visits. Visible visits what can show in the image:
// candles, layers and the time grid of the slots in view, the order marks
// from the candle before the view on (found by bisection), the trades that
// reach into the view, the background chart window by window. Everything
// visits every item as the drawing order describes it; it is kept as the
// reference the tests compare the Visible picture with.
enum class PaintScope { Visible, Everything };

// The medium grey of the grid (clMedGray).
inline constexpr std::uint32_t GridColorValue = 0xA4A0A0;

// Fills `image` with the background colour and, for a chart with a history,
// draws the picture with metrics `m` (already computed for this image size).
void RepaintCandles(QImage& image, const volmerix::Chart& chart, const volmerix::ViewMetrics& m,
                    std::uint32_t background, PaintScope scope = PaintScope::Visible);

// Writes the short texts of the picture (prices, dates, results) in one font
// as glyph runs: each character's glyph and advance are looked up once per
// repaint, so the hundreds of labels of a small scale skip the text layout.
// A text is written as the classic canvas writes it: (x, y) is the top left
// of its cell, whose background is filled first.
class LabelFont {
public:
  explicit LabelFont(const QFont& font);
  int Width(const QString& text);
  void Write(QPainter& painter, int x, int y, const QString& text, QColor color, QColor back);

private:
  struct Glyph {
    quint32 Index = 0;
    qreal Advance = 0;
  };
  const Glyph& GlyphOf(QChar c);

  QFont Font_;
  QRawFont Raw_;
  int Ascent_ = 0, Height_ = 0;
  std::unordered_map<char16_t, Glyph> Glyphs_;
};

// Draws the parts of one chart onto a painter; RepaintCandles uses it, and a
// test can call DrawCandle on its own.
class CandlePainter {
public:
  CandlePainter(QPainter& painter, const volmerix::Chart& chart, const volmerix::ViewMetrics& m,
                std::uint32_t background);

  // Everything after the background fill, in the drawing order.
  void Paint(PaintScope scope);

  // The composite candle of the `span` candles ending at candle i: a main
  // candle (background false, span 1) or a candle of the background chart.
  // The wick, then a flat line, a falling body outlined and filled (main:
  // BlackColor or the candle's own colour; background: cross-hatched in
  // BGBlackColor) or a rising body outlined and hollow (main: filled with the
  // chart background; background: unfilled).
  void DrawCandle(int i, int span, bool background);

private:
  void DrawHorizontalGrid();
  void DrawTimeGrid(PaintScope scope);
  void DrawCandlesAndLayers(PaintScope scope);
  void DrawLayers(int i);
  bool LayerReachesView(int i) const;
  bool MainCandleReachesView(int i) const;
  void DrawOrderMarks(PaintScope scope);
  void DrawOrderMark(int m);
  void DrawTrades(PaintScope scope);
  bool TradeReachesView(const volmerix::TTradeRec& t, int penWidth, int textWidth) const;
  void DrawTrade(const volmerix::TTradeRec& t, LabelFont& font);
  void DrawLabelsAndAxes();
  // The candles of the time grid and their x, for the lines and the date labels.
  void FindTimeGrid(PaintScope scope);

  void Line(double x1, double y1, double x2, double y2);
  void Rectangle(int l, int t, int r, int b, const QBrush& brush);
  void SetPen(std::uint32_t color, int width, Qt::PenStyle style = Qt::SolidLine);
  void DottedRow(int x1, int x2, int y);
  void DottedColumn(int x, int y1, int y2);

  QPainter& P_;
  const volmerix::Chart& Chart_;
  const volmerix::ViewMetrics& M_;
  const volmerix::Profile& Profile_;
  QColor Background_;
  std::uint32_t BackgroundValue_;
  int LastSlot_;      // the last candle whose slot starts inside the image
  int CandleWidth_;   // the profile's width texts as numbers (1 when not a number)
  QImage DotRow_;     // one row of the grid's dots, drawn for every horizontal grid line
  QImage DotColumn_;  // and one column for every vertical one
  std::vector<std::pair<int, int>> TimeGrid_;  // (candle, x), at most one per slot in view
};

// The width a profile text stands for: its whole number, 1 when it is not one.
int PenWidthOf(const std::string& text);
// The Qt pen style of a layer's style number: 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot, 5 none; any other number draws solid.
Qt::PenStyle LayerPenStyle(std::int64_t style);
// The program's fonts: "Times New Roman" and "MS Sans Serif" where the machine
// has them, else the nearest serif or sans face; sizes in points of a
// 96-dpi screen.
QFont SerifFont(int points);
QFont SansFont(int points);
