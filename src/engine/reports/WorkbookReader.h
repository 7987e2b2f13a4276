#pragma once

#include <string>

#include "reports/Worksheet.h"

// Readers of the first worksheet of a spreadsheet workbook, for the dealer's
// report. Both formats are read straight from the file, without a spreadsheet
// program; the file is opened for reading only and never written, so reading
// a report leaves the dealer's file exactly as it was.
//
// Shown texts follow the spreadsheet where the file says how to show a value:
// texts as they stand, dates as "dd.mm.yyyy", date-times as
// "dd.mm.yyyy hh:nn:ss", times as "hh:nn:ss" (".xlsx": without ":ss" when
// the cell's format shows no seconds; ".xls" gives no formats, so always with
// them), yes/no cells as "ИСТИНА"/"ЛОЖЬ"; numbers in the general format, or
// (".xlsx") with the fixed count of decimals of a plain "0.00"-style format.
// Date values are day serials of the spreadsheet's 1900 system, which are the
// program's own day numbers (a 1904-system workbook is moved onto it).
//
// Every failure throws FileError with a Russian message naming the file:
// a missing file, a file that is no workbook, a damaged workbook.
namespace volmerix {

// Chooses the reader by the file's first bytes (a compound document is ".xls",
// a zip archive ".xlsx"), whatever its name ends with.
Worksheet ReadFirstWorksheet(const std::string& path);

// The first worksheet of an Excel 97–2003 workbook (".xls").
Worksheet ReadXlsWorksheet(const std::string& path);

// The first worksheet, in the order of the workbook's sheet list, of an
// Office Open XML workbook (".xlsx").
Worksheet ReadXlsxWorksheet(const std::string& path);

}  // namespace volmerix
