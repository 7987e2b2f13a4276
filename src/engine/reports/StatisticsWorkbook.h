#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "statistics/StatisticLog.h"

// The statistics log as a printable workbook: the program writes the ".xlsx"
// file itself instead of pasting into a running spreadsheet program.
//
// The sheet holds what the pasted clipboard text holds, one log cell per
// sheet cell: row 1 the title, row 2 empty, row 3 the log's header, then one
// row per record. It is laid out for print: landscape, one-centimetre left
// and right margins; every cell text-formatted, centred and 8 point, with
// column A left-aligned except the note header A3; rows 1–3 bold, row 1 at
// 14 point; panes frozen below row 3; thin borders round every cell of
// A3:O<last>; wrapping text in column A; columns as wide as their texts in
// rows 3 to the last.
namespace volmerix {

// Row 1 of the sheet: the title line of the clipboard export.
inline constexpr std::string_view StatisticsWorkbookTitle = StatisticLogTitle;

// Writes the workbook to path, replacing an existing file; the file appears
// whole or not at all (it is written beside and renamed). rows[0] is the
// log's header row, the rest its records; every row holds up to 15 cells
// (shorter rows are padded with empty cells). UTF-8 texts.
// Throws VolmerixError for a row of more than 15 cells and FileError when
// the file cannot be written.
void WriteStatisticsWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& rows);

// The statistics log as it stands: its header row and every data row.
void WriteStatisticsWorkbook(const std::string& path, const StatisticLog& log);

}  // namespace volmerix
