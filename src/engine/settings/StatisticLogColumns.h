#pragma once

#include <array>
#include <string>
#include <string_view>

// The statistics log's columns as the settings file knows them: their number
// and the "ColWidths" text of their widths. The log's model (statistics/
// StatisticLog.h) and the desktop's section "StatisticLog" (settings/
// Desktop.h) both build on this one definition.
namespace volmerix {

inline constexpr int StatisticLogColumns = 15;
using ColumnWidths = std::array<int, StatisticLogColumns>;

// The widths joined by "; ".
std::string ColWidthsText(const ColumnWidths& widths);
// Sets the widths from a text, width by width: the text up to the next ";"
// is a width, reading goes on after the ";" and one blank. Entries beyond the
// 15 columns are ignored; columns without an entry, or whose entry is not a
// whole number, keep their width (and reading goes on with the next entry).
void ReadColWidths(std::string_view text, ColumnWidths& widths);

}  // namespace volmerix
