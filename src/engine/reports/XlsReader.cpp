// The ".xls" reader on FreeXL, which opens the file for reading only.

#include <freexl.h>

#include <cstdio>
#include <memory>

#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "reports/CellFormat.h"
#include "reports/ReaderErrors.h"
#include "reports/WorkbookReader.h"

namespace volmerix {

namespace {

// The deleter of XlsHandle. unique_ptr does not call it for a null pointer, so a failed open that
// left the handle null closes nothing, while one that did set it is still closed on every way out.
struct XlsCloser {
  void operator()(const void* handle) const { freexl_close(handle); }
};
using XlsHandle = std::unique_ptr<const void, XlsCloser>;

// Turns a FreeXL return code into the Russian phrase that goes into the Damaged message. Codes of
// one kind of fault share a phrase; a code not listed keeps its number in the text, so it can
// still be looked up.
std::string FreeXlDetail(int code) {
  switch (code) {
    case FREEXL_INVALID_CFBF_HEADER:
      return "это не документ Excel 97–2003";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
      return "файл обрывается или испорчен";
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
      return "испорчена структура документа";
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
    case FREEXL_ILLEGAL_RK_VALUE:
      return "испорчены данные книги";
    case FREEXL_INSUFFICIENT_MEMORY:
      return "не хватает памяти";
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
      return "неизвестная кодировка текста";
    case FREEXL_CRAFTED_FILE:
      return "файл сильно повреждён";
    default:
      return "ошибка чтения " + std::to_string(code);
  }
}

// FreeXL hands dates as "YYYY-MM-DD", date-times as "YYYY-MM-DD HH:MM:SS" and
// times as "HH:MM:SS"; the value the spreadsheet keeps is the day serial.
bool ParseFreeXlDate(const char* text, double& serial) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int read = std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
  double date = 0, time = 0;
  // sscanf returns how many fields it filled: "2024-03-15" gives 3 and "2024-03-15 10:30:00" gives
  // 6. A count between them means a broken time part and is refused, not read as a bare date. The
  // caller's serial is set only after both parts pass.
  if (read != 3 && read != 6) return false;
  if (!TryEncodeDate(year, month, day, date)) return false;
  if (read == 6 && !TryEncodeTime(hour, minute, second, 0, time)) return false;
  serial = date + time;
  return true;
}

// A time without a date becomes a fraction of a day: "06:00:00" gives 0.25.
bool ParseFreeXlTime(const char* text, double& serial) {
  int hour = 0, minute = 0, second = 0;
  if (std::sscanf(text, "%d:%d:%d", &hour, &minute, &second) != 3) return false;
  return TryEncodeTime(hour, minute, second, 0, serial);
}

// Builds a Number cell from the date text FreeXL returns. Text that does not parse, or names an
// impossible day such as "2024-02-30", is kept as a Text cell, so the content stays visible and
// reading goes on.
Cell DateCell(const FreeXL_CellValue& value) {
  double serial = 0;
  bool timeOnly = value.type == FREEXL_CELL_TIME;
  bool ok = timeOnly ? ParseFreeXlTime(value.value.text_value, serial)
                     : ParseFreeXlDate(value.value.text_value, serial);
  if (!ok) return {CellType::Text, 0, value.value.text_value};
  // The shown text is made anew from the serial with ShowNumber, as the .xlsx reader does for its
  // cells, instead of passing on FreeXL's year-first form.
  NumberShow show = timeOnly ? NumberShow::Time
                             : (value.type == FREEXL_CELL_DATE ? NumberShow::Date : NumberShow::DateTime);
  return {CellType::Number, serial, ShowNumber(serial, {show, 0})};
}

Cell ToCell(const FreeXL_CellValue& value) {
  switch (value.type) {
    case FREEXL_CELL_INT:
      return {CellType::Number, static_cast<double>(value.value.int_value), IntToStr(value.value.int_value)};
    case FREEXL_CELL_DOUBLE:
      return {CellType::Number, value.value.double_value, FloatToStr(value.value.double_value)};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      // A null text pointer must become "", because building a std::string from null is undefined.
      return {CellType::Text, 0, value.value.text_value ? value.value.text_value : ""};
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return DateCell(value);
    default:
      // Null cells and any kind not named above come out as an Empty cell, which ReadXlsWorksheet
      // does not store.
      return {};
  }
}

}  // namespace

Worksheet ReadXlsWorksheet(const std::string& path) {
  if (!FileExists(path)) reader_errors::Missing(path);
  const void* raw = nullptr;
  int rc = freexl_open(path.c_str(), &raw);
  XlsHandle handle(raw);  // FreeXL wants a close even after a failed open
  if (rc != FREEXL_OK) reader_errors::Damaged(path, FreeXlDetail(rc));

  // The password check stands before the sheet count so that a protected book gets its own
  // message. If this query itself fails, reading goes on; a failed count query is treated like a
  // count of 0.
  unsigned int info = 0;
  if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
    reader_errors::Damaged(path, "книга защищена паролем");
  if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
    reader_errors::NoSheet(path);
  // FreeXL answers the dimension and cell calls for the active sheet, so the first sheet (index 0)
  // has to be selected before either of them.
  if ((rc = freexl_select_active_worksheet(raw, 0)) != FREEXL_OK) reader_errors::Damaged(path, FreeXlDetail(rc));

  unsigned int rows = 0;
  unsigned short columns = 0;
  if ((rc = freexl_worksheet_dimensions(raw, &rows, &columns)) != FREEXL_OK)
    reader_errors::Damaged(path, FreeXlDetail(rc));

  Worksheet sheet;
  for (unsigned int row = 0; row < rows; ++row) {
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue value{};
      if ((rc = freexl_get_cell_value(raw, row, column, &value)) != FREEXL_OK)
        reader_errors::Damaged(path, FreeXlDetail(rc));
      Cell cell = ToCell(value);
      // FreeXL counts from 0 and Worksheet from 1: row 4, column 2 here is stored as row 5, column
      // 3, which is C5. Empty cells are left out, so LastRow and LastColumn follow real content
      // and not the dimensions FreeXL reports.
      if (cell.Type != CellType::Empty) sheet.Set(static_cast<int>(row) + 1, column + 1, std::move(cell));
    }
  }
  return sheet;
}

}  // namespace volmerix
