#pragma once

#include <vector>

// The tool bars' saved places ("ToolBarN_Left"/"ToolBarN_Top", pixels in the
// main window's tool-bar area) as rows: bars with the same top form a row,
// rows run from the top down and the bars of a row from the left. Returns
// indices into `places`.
struct ToolBarPlace {
  int Left = 0, Top = 0;
};

std::vector<std::vector<int>> ToolBarRows(const std::vector<ToolBarPlace>& places);
