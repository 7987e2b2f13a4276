#pragma once

// Synchronous dragging with snapping ("Синхронное перемещение окон с
// залипанием"): while the main window is dragged, every chart window, the
// debug monitor and the statistics log first stick to its edges when they
// come close, then move along by the same delta. Plain geometry in screen
// pixels (frame positions), so it can be tested without windows.

struct SnapRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;

  bool operator==(const SnapRect&) const = default;
};

// The eight tests in their order on `window`, each seeing the changes of the
// ones before: left to the main window's left, top to its bottom, top to its
// top, right to its left, left to its right, bottom to its top, right to its
// right (by width), bottom to its bottom (by height). A test holds when the
// distance is below `distance`; 0 or less snaps nothing. `main` is the main
// window at its new place. The drag's move is not part of this.
SnapRect SnapToMainWindow(const SnapRect& main, SnapRect window, int distance);

