/*
 * Pulls a window's rectangle onto nearby edges of the main window, working in whole pixels on a
 * copy of it.
 */
#include "app/Snapping.h"

#include <cstdlib>

namespace {

bool Near(int a, int b, int distance) { return std::abs(a - b) < distance; }

}  // namespace

SnapRect SnapToMainWindow(const SnapRect& main, SnapRect w, int d) {
  const int L = main.Left, T = main.Top, W = main.Width, H = main.Height;
  if (Near(w.Left, L, d)) w.Left = L;
  if (Near(w.Top, T + H, d)) w.Top = T + H;
  if (Near(w.Top, T, d)) w.Top = T;
  if (Near(w.Left + w.Width, L, d)) w.Left = L - w.Width;
  if (Near(L + W, w.Left, d)) w.Left = L + W;
  if (Near(w.Top + w.Height, T, d)) w.Top = T - w.Height;
  // Width changes here, not Left: with L 0, W 100, d 10, Left 0 and Width 95 it becomes 100.
  if (Near(w.Left + w.Width, L + W, d)) w.Width = L + W - w.Left;
  if (Near(w.Top + w.Height, T + H, d)) w.Height = T + H - w.Top;
  return w;
}
