/*
 * Groups tool bars into rows by sorting their indices by place and starting a new row wherever the
 * top changes.
 */
#include "app/ToolBarRows.h"

#include <algorithm>
#include <numeric>

std::vector<std::vector<int>> ToolBarRows(const std::vector<ToolBarPlace>& places) {
  std::vector<int> order(places.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const ToolBarPlace &pa = places[static_cast<size_t>(a)], &pb = places[static_cast<size_t>(b)];
    return pa.Top != pb.Top ? pa.Top < pb.Top : pa.Left < pb.Left;
  });
  std::vector<std::vector<int>> rows;
  for (size_t i = 0; i < order.size(); ++i) {
    const int top = places[static_cast<size_t>(order[i])].Top;
    // Tops must match to the pixel: 0, 0, 24 give two rows, and so do 0 and 1.
    if (i == 0 || top != places[static_cast<size_t>(order[i - 1])].Top) rows.emplace_back();
    rows.back().push_back(order[i]);
  }
  return rows;
}
