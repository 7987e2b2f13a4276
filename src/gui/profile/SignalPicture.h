#pragma once

#include <QColor>
#include <QRect>
#include <array>

class QPainter;

// The small candle picture of a signal-map class (column 0 of the map). The
// cell is filled with the information background; the body is drawn between
// x = 5 and 14 of the cell around m, the cell's vertical middle rounded up
// minus one: rows m - 1..m for body class 0, m - h..m + h with h = 2, 5, 8 for
// body classes 1..3. The shadows are a line at x = 9 reaching 0, 5, 11 or 17
// pixels above the body's top and below its bottom. Type 1 is a blue outline
// filled with the background, type 0 black throughout.
struct SignalClass {
  int Type = 0, Body = 0, Upper = 0, Lower = 0;
};

inline constexpr std::array<int, 4> SignalShadowLengths{0, 5, 11, 17};
inline constexpr std::array<int, 4> SignalBodyHalves{0, 2, 5, 8};  // h; class 0 is the two rows m - 1..m

// The body's first and last row inside a cell of this height (inclusive).
std::pair<int, int> SignalBodyRows(int cellHeight, int body);

void PaintSignalClass(QPainter& painter, const QRect& cell, const SignalClass& candle, const QColor& background);
