/*
 * Converts the log's column widths to text and back, matching them by position.
 */
#include "settings/StatisticLogColumns.h"

#include "common/NumberFormat.h"

namespace volmerix {

std::string ColWidthsText(const ColumnWidths& widths) {
  std::string text;
  for (int width : widths) {
    if (!text.empty()) text += "; ";
    text += std::to_string(width);
  }
  return text;
}

void ReadColWidths(std::string_view text, ColumnWidths& widths) {
  std::string_view rest = text;
  for (size_t column = 0; column < widths.size() && !rest.empty(); ++column) {
    const size_t cut = rest.find(';');
    // Without a ";" the cut is npos and substr takes the whole remainder as the last entry.
    const std::string_view entry = rest.substr(0, cut);
    // A failed entry still uses up its column: "10; abc; 30" sets columns 0 and 2.
    if (const auto width = TryStrToInt(entry)) widths[column] = *width;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}

}  // namespace volmerix
