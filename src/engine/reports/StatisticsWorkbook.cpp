#include "reports/StatisticsWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include <unistd.h>

#include "common/Cp1251.h"
#include "common/Errors.h"
#include "common/Text.h"

namespace volmerix {

namespace {

constexpr double OneCentimetreInInches = 0.393700787401575;
constexpr double BodyFontSize = 8;
constexpr double TitleFontSize = 14;
constexpr double TitleRowHeight = 18.75;
constexpr uint8_t TextNumberFormat = 49;  // the built-in "@"
constexpr lxw_row_t TableFirstRow = 2;  // row 3, zero-based
constexpr lxw_col_t LastTableColumn = StatisticLogColumns - 1;

// Width in the sheet's units (characters of the default 11-point font) that
// fits a text of 8-point characters, with the padding a fitted column gets.
double FittedWidth(size_t characters, bool bold) {
  double perCharacter = bold ? 0.82 : 0.75;
  return std::max(2.0, static_cast<double>(characters) * perCharacter + 1.3);
}

// The formats of the sheet. Each cell gets one whole format, so the mix of
// alignment, weight, border and wrap of each kind of cell is spelled out.
struct Formats {
  lxw_format* Plain;     // every cell outside the table
  lxw_format* PlainA;    // column A outside the table
  lxw_format* Title;     // A1
  lxw_format* TitleRow;  // row 1 outside A1
  lxw_format* BoldRow;   // rows 1-3 outside the table
  lxw_format* Header;    // B3:O3
  lxw_format* HeaderA;   // A3, centred
  lxw_format* Body;      // B4:O<last>
  lxw_format* BodyA;     // A4:A<last>, left and wrapped
};

lxw_format* NewFormat(lxw_workbook* workbook, uint8_t align, bool bold, double size, bool border, bool wrap) {
  lxw_format* format = workbook_add_format(workbook);
  format_set_num_format_index(format, TextNumberFormat);
  format_set_align(format, align);
  format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
  format_set_font_size(format, size);
  if (bold) format_set_bold(format);
  if (border) format_set_border(format, LXW_BORDER_THIN);
  if (wrap) format_set_text_wrap(format);
  return format;
}

Formats MakeFormats(lxw_workbook* workbook) {
  Formats f{};
  f.Plain = NewFormat(workbook, LXW_ALIGN_CENTER, false, BodyFontSize, false, false);
  f.PlainA = NewFormat(workbook, LXW_ALIGN_LEFT, false, BodyFontSize, false, false);
  f.Title = NewFormat(workbook, LXW_ALIGN_LEFT, true, TitleFontSize, false, false);
  f.TitleRow = NewFormat(workbook, LXW_ALIGN_CENTER, true, TitleFontSize, false, false);
  f.BoldRow = NewFormat(workbook, LXW_ALIGN_CENTER, true, BodyFontSize, false, false);
  f.Header = NewFormat(workbook, LXW_ALIGN_CENTER, true, BodyFontSize, true, false);
  f.HeaderA = NewFormat(workbook, LXW_ALIGN_CENTER, true, BodyFontSize, true, true);
  f.Body = NewFormat(workbook, LXW_ALIGN_CENTER, false, BodyFontSize, true, false);
  f.BodyA = NewFormat(workbook, LXW_ALIGN_LEFT, false, BodyFontSize, true, true);
  return f;
}

std::string CleanText(const std::string& text) { return IsValidUtf8(text) ? text : Cp1251ToUtf8(text); }

// The library's own texts are English; the user gets ours.
[[noreturn]] void WriteFailed(const std::string& path, lxw_error error) {
  throw FileError("Не удалось записать книгу " + QuotedInput(path) + ": ошибка сборки книги (код " +
                  std::to_string(static_cast<int>(error)) + ")");
}

void Check(const std::string& path, lxw_error error) {
  if (error != LXW_NO_ERROR) WriteFailed(path, error);
}

void LayOutPage(lxw_worksheet* sheet) {
  worksheet_set_landscape(sheet);
  worksheet_set_margins(sheet, OneCentimetreInInches, OneCentimetreInInches, -1, -1);
  worksheet_freeze_panes(sheet, TableFirstRow + 1, 0);
}

void WriteTable(const std::string& path, lxw_worksheet* sheet, const Formats& formats,
                const std::vector<std::vector<std::string>>& rows) {
  Check(path, worksheet_write_string(sheet, 0, 0, std::string(StatisticsWorkbookTitle).c_str(), formats.Title));
  for (size_t r = 0; r < rows.size(); ++r) {
    lxw_row_t row = static_cast<lxw_row_t>(TableFirstRow + r);
    bool header = r == 0;
    for (lxw_col_t column = 0; column <= LastTableColumn; ++column) {
      lxw_format* format = column == 0 ? (header ? formats.HeaderA : formats.BodyA)
                                       : (header ? formats.Header : formats.Body);
      std::string text = column < rows[r].size() ? CleanText(rows[r][column]) : std::string();
      Check(path, text.empty() ? worksheet_write_blank(sheet, row, column, format)
                               : worksheet_write_string(sheet, row, column, text.c_str(), format));
    }
  }
}

void SetRowsAndColumns(const std::string& path, lxw_worksheet* sheet, const Formats& formats,
                       const std::vector<std::vector<std::string>>& rows) {
  Check(path, worksheet_set_row(sheet, 0, TitleRowHeight, formats.TitleRow));
  Check(path, worksheet_set_row(sheet, 1, LXW_DEF_ROW_HEIGHT, formats.BoldRow));
  Check(path, worksheet_set_row(sheet, 2, LXW_DEF_ROW_HEIGHT, formats.BoldRow));
  for (lxw_col_t column = 0; column <= LastTableColumn; ++column) {
    double width = 0;
    for (size_t r = 0; r < rows.size(); ++r)
      if (column < rows[r].size())
        width = std::max(width, FittedWidth(CodePointCount(CleanText(rows[r][column])), r == 0));
    if (width == 0) width = LXW_DEF_COL_WIDTH;
    Check(path, worksheet_set_column(sheet, column, column, width, column == 0 ? formats.PlainA : formats.Plain));
  }
  Check(path, worksheet_set_column(sheet, LastTableColumn + 1, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, formats.Plain));
}

// The workbook is built in the temporary folder, where the library can always
// write (its own failures print English texts); the finished bytes then go to
// the user's path by the program's one writing rule.
std::string TemporaryName() {
  static std::atomic<unsigned> counter{0};
  return (std::filesystem::temp_directory_path() / ("volmerix-workbook-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(counter.fetch_add(1)) + ".xlsx"))
      .string();
}

}  // namespace

void WriteStatisticsWorkbook(const std::string& path, const StatisticLog& log) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < log.RowCount(); ++row) rows.emplace_back(log.Row(row).begin(), log.Row(row).end());
  WriteStatisticsWorkbook(path, rows);
}

void WriteStatisticsWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  for (const auto& row : rows)
    if (row.size() > static_cast<size_t>(StatisticLogColumns))
      throw VolmerixError("В строке журнала статистики больше 15 ячеек");

  CheckWritable(path);
  const std::string temporary = TemporaryName();
  lxw_workbook* workbook = workbook_new(temporary.c_str());
  if (!workbook) throw FileError("Не удалось записать книгу " + QuotedInput(path));
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  Formats formats = MakeFormats(workbook);
  try {
    if (!sheet) throw FileError("Не удалось записать книгу " + QuotedInput(path));
    LayOutPage(sheet);
    SetRowsAndColumns(path, sheet, formats, rows);
    WriteTable(path, sheet, formats, rows);
  } catch (...) {
    workbook_close(workbook);  // frees the workbook; the half-made file goes too
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  const lxw_error closed = workbook_close(workbook);
  std::string bytes;
  try {
    if (closed == LXW_NO_ERROR) bytes = ReadFileBytes(temporary);
  } catch (const FileError&) {
  }
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  if (closed != LXW_NO_ERROR) WriteFailed(path, closed);
  if (bytes.empty()) throw FileError("Не удалось записать книгу " + QuotedInput(path));
  WriteFileAtomically(path, bytes);
}

}  // namespace volmerix
