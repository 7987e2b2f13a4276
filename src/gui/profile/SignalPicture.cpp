/*
 * Draws one signal class as a small candle in a table cell: the body's rows come first, and the
 * shadows and the body are then placed from them.
 */
#include "profile/SignalPicture.h"

#include <QPainter>
#include <algorithm>

std::pair<int, int> SignalBodyRows(int cellHeight, int body) {
  const int m = (cellHeight + 1) / 2 - 1;  // the middle rounded up, minus one
  if (body <= 0) return {m - 1, m};
  // A cell 20 pixels high gives m = 9, so body class 2 covers rows 4 to 14; classes above 3 are
  // drawn as 3.
  const int h = SignalBodyHalves[static_cast<size_t>(std::min(body, 3))];
  return {m - h, m + h};
}

void PaintSignalClass(QPainter& painter, const QRect& cell, const SignalClass& candle, const QColor& background) {
  painter.fillRect(cell, background);
  const QColor pen = candle.Type == 1 ? QColor(Qt::blue) : QColor(Qt::black);
  const QColor fill = candle.Type == 1 ? background : QColor(Qt::black);
  const auto [top, bottom] = SignalBodyRows(cell.height(), candle.Body);
  const int upper = SignalShadowLengths[static_cast<size_t>(std::clamp(candle.Upper, 0, 3))];
  const int lower = SignalShadowLengths[static_cast<size_t>(std::clamp(candle.Lower, 0, 3))];
  const int x = cell.left(), y = cell.top();
  // Pixel rectangles rather than strokes, so the picture is exact at any pen setting.
  if (upper > 0) painter.fillRect(x + 9, y + top - upper, 1, upper, pen);
  if (lower > 0) painter.fillRect(x + 9, y + bottom + 1, 1, lower, pen);
  painter.fillRect(x + 5, y + top, 10, bottom - top + 1, pen);
  // Refills the inside and leaves a one-pixel outline; the two-row body has no inside.
  if (bottom - top >= 2) painter.fillRect(x + 6, y + top + 1, 8, bottom - top - 1, fill);
}
