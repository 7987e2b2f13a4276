/*
 * Checks that .xls and .xlsx workbooks are read into a Worksheet correctly and that the statistics
 * workbook is written as laid down. The first tests need no files: they cover cell names,
 * conversion of cell values and the text a number format gives. The reader tests open fixtures
 * from the test data folder, and some also require that the file stays byte for byte as it was.
 * The writer tests save into a TempDir, read the result back through the program's own reader, and
 * go to the raw XML through XlsxPart for page setup, frozen rows and styles.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "common/Errors.h"
#include "reports/CellFormat.h"
#include "reports/StatisticsWorkbook.h"
#include "reports/WorkbookReader.h"

using namespace volmerix;

namespace {

std::string DataFile(const std::string& name) { return std::string(VOLMERIX_TEST_DATA) + "/reports/" + name; }

// A fresh folder per test, removed with the test.
class TempDir {
public:
  // Must be constructed inside a running test: current_test_info() is null outside one, and the
  // folder name takes the test's name from it.
  TempDir() {
    Path_ = std::filesystem::temp_directory_path() /
            ("volmerix_reports_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed leaves its folder behind, so old content is dropped first. Otherwise a
    // stale file could satisfy or spoil the checks on which files exist.
    std::filesystem::remove_all(Path_);
    std::filesystem::create_directories(Path_);
  }
  ~TempDir() {
    // The overload with an error_code does not throw on a failed removal. An exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(Path_, ignored);
  }
  std::string File(const std::string& name) const { return (Path_ / name).string(); }

private:
  std::filesystem::path Path_;
};

// Returns the message of the FileError the action throws. If nothing is thrown, the fixed text at
// the end comes back; it contains none of the expected fragments, so the caller's comparison fails
// and shows it. Other exception types pass through and fail the test themselves.
std::string FileErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.what();
  }
  return "(no FileError)";
}

// One part of a written ".xlsx", for checks of the layout the reader does not report.
pugi::xml_document XlsxPart(const std::string& path, const char* part) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
  // in a function that returns a document.
  EXPECT_NE(archive, nullptr);
  pugi::xml_document document;
  if (!archive) return document;
  zip_stat_t stat;
  // A part that is not in the archive leaves the document empty. Lookups in an empty pugixml
  // document give null nodes with empty attributes, so the caller's checks fail without a crash.
  if (zip_stat(archive, part, 0, &stat) == 0) {
    std::string data(stat.size, '\0');
    zip_file_t* file = zip_fopen(archive, part, 0);
    zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    document.load_buffer(data.data(), data.size());
  }
  // Closes the archive without writing anything back to it.
  zip_discard(archive);
  return document;
}

}  // namespace

TEST(Worksheet, CellNamesBothWays) {
  // Columns count in base 26 with A as 1: AB is 1*26 + 2 = 28, and XFD is 24*676 + 6*26 + 4 =
  // 16384, the last column of an .xlsx sheet. Lower case and the $ signs of absolute references
  // are accepted too.
  const struct { const char* name; int row, column; } cases[] = {
      {"A1", 1, 1}, {"Z9", 9, 26}, {"AA1", 1, 27}, {"AB12", 12, 28}, {"ab12", 12, 28},
      {"$C$5", 5, 3}, {"XFD1048576", 1048576, 16384},
  };
  for (const auto& c : cases) {
    int row = 0, column = 0;
    ASSERT_TRUE(ParseCellName(c.name, row, column)) << c.name;
    EXPECT_EQ(row, c.row) << c.name;
    EXPECT_EQ(column, c.column) << c.name;
  }
  // The way back takes the row first and the column second, the same order as ParseCellName fills
  // them.
  EXPECT_EQ(CellName(12, 28), "AB12");
  EXPECT_EQ(ColumnName(16384), "XFD");
  int row = 0, column = 0;
  // In turn: no name at all, no row, no column, row 0 although rows start at 1, column 16385, row
  // 1048577, a letter after the row, and a letter outside the Latin alphabet.
  for (const char* bad : {"", "A", "12", "A0", "XFE1", "A1048577", "A1B", "Ж1"})
    EXPECT_FALSE(ParseCellName(bad, row, column)) << bad;
}

TEST(Worksheet, ValuesOfTheCellKinds) {
  Worksheet sheet;
  sheet.Set(1, 1, {CellType::Number, 1.5675, "1.5675"});
  // Text that holds a number still converts: the spaces around it are ignored and the decimal
  // comma is read as a point, giving 1.5675.
  sheet.Set(1, 2, {CellType::Text, 0, " 1,5675 "});
  sheet.Set(1, 3, {CellType::Text, 0, "-10000"});
  sheet.Set(1, 4, {CellType::Boolean, 1, "ИСТИНА"});
  sheet.Set(1, 5, {CellType::Text, 0, "десять"});
  sheet.Set(1, 6, {CellType::Number, 2.5, "2.5"});
  sheet.Set(1, 7, {CellType::Number, 1e12, "1E12"});
  sheet.Set(1, 8, {CellType::Error, 0, "#DIV/0!"});
  EXPECT_DOUBLE_EQ(sheet.Value(1, 1), 1.5675);
  EXPECT_DOUBLE_EQ(sheet.Value(1, 2), 1.5675);
  EXPECT_EQ(sheet.IntegerValue(1, 3), -10000);
  EXPECT_DOUBLE_EQ(sheet.Value(1, 4), 1);
  EXPECT_DOUBLE_EQ(sheet.Value(9, 9), 0);  // never written
  EXPECT_EQ(sheet.Text(9, 9), "");
  EXPECT_EQ(sheet.IntegerValue(1, 6), 3);  // the program rounds up
  // Written out instead of EXPECT_THROW because the message matters: it must name the cell as the
  // user sees it, E1 for row 1, column 5, and quote the text.
  try {
    sheet.Value(1, 5);
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "Ячейка E1: 'десять' не является числом");
  }
  // 1E12 is a valid number but lies far beyond the 32-bit integer range, so the integer conversion
  // must throw and not return a wrapped value.
  EXPECT_THROW(sheet.IntegerValue(1, 7), ConversionError);
  EXPECT_THROW(sheet.Value(1, 8), ConversionError);
  // The reads of row 9, column 9 above must not have enlarged the sheet: its bounds come from the
  // cells that were set.
  EXPECT_EQ(sheet.LastRow(), 1);
  EXPECT_EQ(sheet.LastColumn(), 8);
}

TEST(CellFormat, FormatCodesAndShownNumbers) {
  // One number carries both parts: whole days for the date and a fraction of a day for the time,
  // here 37815 of 86400 seconds.
  const double stamp = EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 15);
  // The same letters "mm" mean the month in a date and minutes after "hh". Some codes are
  // deliberately simplified in the result: "mmm" gives the full date, "#,##0.00" shows 1234.50
  // without a thousands separator, and quoted text is left out.
  const struct { const char* code; double value; const char* shown; } cases[] = {
      {"dd.mm.yyyy", stamp, "15.03.2024"},
      {"dd\\.mm\\.yyyy\\ hh:mm", stamp, "15.03.2024 10:30"},
      {"[$-419]dd.mm.yyyy hh:mm:ss", stamp, "15.03.2024 10:30:15"},
      {"hh:mm", stamp, "10:30"},
      {"[h]:mm:ss", stamp, "10:30:15"},
      {"mmm", stamp, "15.03.2024"},
      {"0.0000", 1.5, "1.5000"},
      {"#,##0.00", 1234.5, "1234.50"},
      {"0.##", 1.5, "1.5"},
      {"General", 1.5675, "1.5675"},
      {"@", 7, "7"},
      {"\"день\" 0", 7, "7"},
      {"[Red]0.00;[Blue]-0.00", -2, "-2.00"},
      {"dd.mm.yyyy", 1e12, "1000000000000"},  // no date that far: shown as a number
      {"dd.mm.yyyy", -1, "-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShowNumber(c.value, ParseNumberFormatCode(c.code)), c.shown) << c.code;
  // A workbook can refer to common formats by number alone, without a code text, so these numbers
  // need a table of their own beside the code parser.
  EXPECT_EQ(ShowNumber(stamp, BuiltInNumberFormat(14)), "15.03.2024");
  EXPECT_EQ(ShowNumber(stamp, BuiltInNumberFormat(22)), "15.03.2024 10:30");
  EXPECT_EQ(ShowNumber(2.5, BuiltInNumberFormat(2)), "2.50");
  EXPECT_EQ(ShowNumber(2.5, BuiltInNumberFormat(0)), "2.5");
}

TEST(XlsxReader, CellKindsSparseCellsAndTheFirstListedSheet) {
  // The fixture collects the irregular forms a cell may take in the XML. Expected texts are what
  // the number format shows, while Value gives the stored number, so one cell can be checked both
  // ways.
  const Worksheet sheet = ReadXlsxWorksheet(DataFile("cells.xlsx"));
  EXPECT_EQ(sheet.Text(1, 1), "Дата");
  EXPECT_EQ(sheet.Text(1, 2), "Закрыть позицию");  // runs joined, phonetic guide left out
  EXPECT_EQ(sheet.Text(1, 3), " с пробелами ");
  EXPECT_EQ(sheet.Text(1, 4), "Открыли позицию");   // inline string
  EXPECT_EQ(sheet.Text(1, 5), "1,5675");            // formula text result
  // The formula's result is text, so this goes through the same text conversion as an ordinary
  // text cell with a decimal comma.
  EXPECT_DOUBLE_EQ(sheet.Value(1, 5), 1.5675);
  EXPECT_DOUBLE_EQ(sheet.Value(2, 1), 42);
  EXPECT_EQ(sheet.IntegerValue(2, 2), -10000);       // a cell without a reference follows the one before
  EXPECT_EQ(sheet.Text(2, 3), "1.5000");             // "0.0000"
  EXPECT_EQ(sheet.At(2, 5).Type, CellType::Boolean);
  EXPECT_EQ(sheet.Text(2, 6), "#DIV/0!");
  EXPECT_EQ(sheet.At(2, 7).Type, CellType::Empty);   // styled, but no value
  EXPECT_EQ(sheet.Text(3, 1), "15.03.2024");
  EXPECT_DOUBLE_EQ(sheet.Value(3, 1), EncodeDate(2024, 3, 15));
  EXPECT_EQ(sheet.Text(3, 2), "15.03.2024 10:30");  // the format shows no seconds
  EXPECT_EQ(sheet.Text(3, 3), "10:30");            // built-in "h:mm"
  EXPECT_EQ(sheet.Text(4, 1), "без ссылки");          // a row without a number follows the one before
  // The second half must survive as written: decoding "_x0041_" once more would turn it into the
  // letter A.
  EXPECT_EQ(sheet.Text(5, 1), "строка\rдва_x0041_");  // "_x000D_" and the escaped underscore
  EXPECT_EQ(sheet.Text(12, 28), "AB12");
  // The cell directly above AB12 was not filled. Rows and columns skipped in the file must read as
  // empty and must not shift the cells after them.
  EXPECT_EQ(sheet.Text(11, 28), "");
  EXPECT_EQ(sheet.LastRow(), 12);
  EXPECT_EQ(sheet.LastColumn(), 28);
}

TEST(XlsReader, CellKindsAndSparseCells) {
  const Worksheet sheet = ReadXlsWorksheet(DataFile("cells.xls"));
  EXPECT_EQ(sheet.Text(1, 1), "Текст");
  EXPECT_DOUBLE_EQ(sheet.Value(1, 2), 42);
  EXPECT_EQ(sheet.Text(1, 2), "42");
  EXPECT_DOUBLE_EQ(sheet.Value(1, 3), 1.5675);
  EXPECT_EQ(sheet.Text(2, 1), "15.03.2024");
  EXPECT_DOUBLE_EQ(sheet.Value(2, 1), EncodeDate(2024, 3, 15));
  // The first 16 characters are exactly "dd.mm.yyyy hh:mm" (10 + 1 + 5). Whatever the format shows
  // after the minutes is not compared.
  EXPECT_EQ(sheet.Text(2, 2).substr(0, 16), "15.03.2024 10:30");
  EXPECT_DOUBLE_EQ(sheet.Value(2, 3), 1.25);
  EXPECT_EQ(sheet.Text(12, 28), "AB12");
}

TEST(WorkbookReader, BothFormatsGiveTheSameReport) {
  for (const char* name : {"report_interleaved", "report_one_position"}) {
    const Worksheet xls = ReadFirstWorksheet(DataFile(std::string(name) + ".xls"));
    const Worksheet xlsx = ReadFirstWorksheet(DataFile(std::string(name) + ".xlsx"));
    // Fatal, because the loop below takes its bound from the .xls alone and a cell by cell
    // comparison means little once the heights differ.
    ASSERT_EQ(xls.LastRow(), xlsx.LastRow()) << name;
    for (int row = 1; row <= xls.LastRow(); ++row)
      for (int column = 1; column <= 9; ++column) {
        // Emptiness is compared separately, since an empty cell and a cell with empty text both
        // give "" from Text.
        EXPECT_EQ(xls.At(row, column).Type == CellType::Empty, xlsx.At(row, column).Type == CellType::Empty)
            << name << " " << CellName(row, column);
        // Column 1 is left out of the full comparison because its texts may differ after the
        // minutes; the cut comparison below still covers it. For shorter texts substr simply
        // returns the whole text.
        if (column != 1) {
          EXPECT_EQ(xls.Text(row, column), xlsx.Text(row, column)) << name << " " << CellName(row, column);
        }
        // Column 1 of the ".xlsx" holds real date cells; the shown minutes agree.
        EXPECT_EQ(xls.Text(row, column).substr(0, 16), xlsx.Text(row, column).substr(0, 16));
      }
    EXPECT_EQ(xls.Text(4, 1), "Дата") << name;  // the first sheet, not the second
  }
}

TEST(WorkbookReader, BrokenOrMissingFilesGiveClearErrorsAndStayUnchanged) {
  const struct { const char* file; const char* message; } cases[] = {
      {"corrupt.xlsx", "повреждена или не читается: это не архив книги .xlsx"},
      {"bad_xml.xlsx", "повреждена или не читается: часть xl/worksheets/sheet2.xml не является правильным XML"},
      {"corrupt.xls", "повреждена или не читается: файл обрывается или испорчен"},
      {"not_a_workbook.xls", "не является книгой Excel"},
  };
  for (const auto& c : cases) {
    const std::string path = DataFile(c.file);
    // Content and time stamp are both taken before the first read. The time stamp would also
    // reveal a file that was rewritten with identical bytes.
    const std::string before = ReadFileBytes(path);
    const auto time = std::filesystem::last_write_time(path);
    EXPECT_NE(FileErrorOf([&] { ReadFirstWorksheet(path); }).find(c.message), std::string::npos) << c.file;
    // The message must also carry the path, so that the user knows which file is meant. The file
    // is read a second time for this, and the failure has to repeat.
    EXPECT_NE(FileErrorOf([&] { ReadFirstWorksheet(path); }).find(path), std::string::npos) << c.file;
    EXPECT_EQ(ReadFileBytes(path), before) << c.file;
    EXPECT_EQ(std::filesystem::last_write_time(path), time) << c.file;
  }
  // The format readers called on the wrong format fail the same clear way.
  EXPECT_NE(FileErrorOf([] { ReadXlsxWorksheet(DataFile("cells.xls")); }).find("повреждена"), std::string::npos);
  EXPECT_NE(FileErrorOf([] { ReadXlsWorksheet(DataFile("cells.xlsx")); }).find("повреждена"), std::string::npos);
  // Here the whole message is compared, not a fragment: a missing file is reported as not found,
  // and not as damaged, for both extensions.
  for (const char* missing : {"missing.xls", "missing.xlsx"})
    EXPECT_EQ(FileErrorOf([&] { ReadFirstWorksheet(DataFile(missing)); }),
              "Файл '" + DataFile(missing) + "' не найден");
  EXPECT_FALSE(FileExists(DataFile("missing.xls")));
}

TEST(WorkbookReader, ReadingLeavesAGoodWorkbookUnchanged) {
  for (const char* name : {"report_one_position.xls", "report_one_position.xlsx"}) {
    const std::string path = DataFile(name);
    const std::string before = ReadFileBytes(path);
    // The returned sheet is not needed. An exception here would fail the test, so the read is
    // known to have succeeded before the bytes are compared.
    ReadFirstWorksheet(path);
    EXPECT_EQ(ReadFileBytes(path), before) << name;
  }
}

TEST(StatisticsWorkbook, TwoRecordsReadBackWithTheSameCells) {
  TempDir dir;
  // The Cyrillic name takes a non-ASCII path through the writer, the reader and the direct opening
  // of the archive.
  const std::string path = dir.File("журнал.xlsx");
  // The first row holds the 15 headings, the others one record each. The empty note of the first
  // record checks that a blank cell does not move its neighbours.
  const std::vector<std::vector<std::string>> rows = {
      {"ПРИМЕЧАНИЕ", "ВАЛЮТА", "МАСШТАБ", "ПЕРИОД С", "ПЕРИОД ПО", "ДЕПОЗИТ", "КОЛ-ВО", "СДЕЛОК", "ПЕРЕВЕС",
       "ПРИБЫЛЬ, п.", "ПРИБЫЛЬ, $", "ПРИБЫЛЬ, %", "МИДД, $", "ДПФ", "ФВ"},
      {"", "GBP/USD", "день", "02.01.2007", "28.12.2007", "1000", "10000", "12", "4", "-24", "-24", "-2.4", "74",
       "0", "0"},
      {"длинное примечание к второму прогону", "EUR/USD", "час", "02.01.2007", "03.01.2007", "1000", "0.1", "1",
       "1", "50", "50", "5", "0", "0", "0"},
  };
  WriteStatisticsWorkbook(path, rows);
  const Worksheet sheet = ReadXlsxWorksheet(path);
  // The layout is the title in row 1, an empty row 2, the headings in row 3 and the records from
  // row 4. Hence rows[r][c] is found at row r + 3, column c + 1: rows[1][1], "GBP/USD", is B4.
  EXPECT_EQ(sheet.Text(1, 1), StatisticsWorkbookTitle);
  EXPECT_EQ(sheet.At(2, 1).Type, CellType::Empty);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const Cell& cell = sheet.At(static_cast<int>(r) + 3, static_cast<int>(c) + 1);
      EXPECT_EQ(cell.Text, rows[r][c]) << CellName(static_cast<int>(r) + 3, static_cast<int>(c) + 1);
      // Texts stay texts: "0.1" and "02.01.2007" are not turned into numbers or dates.
      EXPECT_NE(cell.Type, CellType::Number);
    }
  EXPECT_EQ(sheet.LastRow(), 5);
  EXPECT_EQ(sheet.LastColumn(), 15);
  // No temporary file may remain beside the finished workbook.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // The nodes below are handles into this document, so it has to stay alive as long as they are
  // used.
  const pugi::xml_document xml = XlsxPart(path, "xl/worksheets/sheet1.xml");
  const pugi::xml_node ws = xml.child("worksheet");
  EXPECT_STREQ(ws.child("pageSetup").attribute("orientation").value(), "landscape");
  // Page margins are stored in inches: 1 cm / 2.54 = 0.3937.
  EXPECT_NEAR(ws.child("pageMargins").attribute("left").as_double(), 0.3937, 1e-4);
  EXPECT_NEAR(ws.child("pageMargins").attribute("right").as_double(), 0.3937, 1e-4);
  const pugi::xml_node pane = ws.child("sheetViews").child("sheetView").child("pane");
  EXPECT_STREQ(pane.attribute("state").value(), "frozen");
  // Title, empty row and headings stay in place while the records scroll, so the first scrolling
  // cell is A4.
  EXPECT_EQ(pane.attribute("ySplit").as_int(), 3);
  EXPECT_STREQ(pane.attribute("topLeftCell").value(), "A4");
  // Column A fits its longest text, the note of the second record.
  const pugi::xml_node first = ws.child("cols").child("col");
  // The longest text of column B has 7 characters against the 36 of the note, so A must come out
  // wider.
  EXPECT_GT(first.attribute("width").as_double(), first.next_sibling("col").attribute("width").as_double());
}

TEST(StatisticsWorkbook, TheLogModelWithTwoRecords) {
  TempDir dir;
  StatisticLog log;
  // The braces leave the fields that are not set below empty, and these must reach the sheet as
  // empty texts.
  StatisticRow first{}, second{};
  first[1] = "GBP/USD";
  first[7] = "3";
  second[0] = "заметка";
  second[1] = "USD/JPY";
  second[10] = "-12.5";
  log.AddRecord(first);
  log.AddRecord(second);
  // Two records give three rows because row 0 of the log is its heading. The loop below relies on
  // this when it places log row 0 in sheet row 3.
  ASSERT_EQ(log.RowCount(), 3);
  const std::string path = dir.File("log.xlsx");
  WriteStatisticsWorkbook(path, log);
  const Worksheet sheet = ReadFirstWorksheet(path);
  for (int row = 0; row < log.RowCount(); ++row)
    for (int column = 0; column < StatisticLogColumns; ++column)
      EXPECT_EQ(sheet.Text(row + 3, column + 1), log.Row(row)[static_cast<size_t>(column)])
          << CellName(row + 3, column + 1);
  EXPECT_EQ(sheet.Text(3, 15), "ФВ");
  EXPECT_EQ(sheet.LastRow(), 5);
}

TEST(StatisticsWorkbook, FormatsOfTheTableCells) {
  TempDir dir;
  const std::string path = dir.File("log.xlsx");
  WriteStatisticsWorkbook(path, {{"ПРИМЕЧАНИЕ", "ВАЛЮТА"}, {"заметка", "GBP/USD"}});
  const pugi::xml_document sheetXml = XlsxPart(path, "xl/worksheets/sheet1.xml");
  const pugi::xml_document stylesXml = XlsxPart(path, "xl/styles.xml");
  // A cell's "s" is an index into cellXfs, and the "fontId" of that entry an index into fonts. The
  // nodes are copied into vectors so that both can be looked up by position.
  std::vector<pugi::xml_node> xfs;
  for (pugi::xml_node xf : stylesXml.child("styleSheet").child("cellXfs").children("xf")) xfs.push_back(xf);
  std::vector<pugi::xml_node> fonts;
  for (pugi::xml_node font : stylesXml.child("styleSheet").child("fonts").children("font")) fonts.push_back(font);
  // Finds a cell by its reference and returns its format entry. A missing cell is recorded as a
  // failure and gives a null node, which the caller skips. An index beyond the table throws from
  // at() instead of reading stray memory.
  auto styleOf = [&](const char* ref) -> pugi::xml_node {
    for (pugi::xml_node row : sheetXml.child("worksheet").child("sheetData").children("row"))
      for (pugi::xml_node c : row.children("c"))
        if (std::string(c.attribute("r").value()) == ref) return xfs.at(c.attribute("s").as_uint());
    ADD_FAILURE() << "no cell " << ref;
    return {};
  };
  struct Expect { const char* ref; const char* horizontal; bool bold; double size; bool border; bool wrap; };
  // Column A is the one that wraps, and its records are aligned left, since it holds free notes.
  // O4 is expected although the rows passed in have just two cells: the table is filled out with
  // bordered cells to its 15 columns.
  const Expect cases[] = {
      {"A1", "left", true, 14, false, false},  {"A3", "center", true, 8, true, true},
      {"B3", "center", true, 8, true, false},  {"A4", "left", false, 8, true, true},
      {"B4", "center", false, 8, true, false}, {"O4", "center", false, 8, true, false},
  };
  // Whole rows: row 1 bold at 14 points, rows 2 and 3 bold at 8.
  for (pugi::xml_node row : sheetXml.child("worksheet").child("sheetData").children("row")) {
    const int r = row.attribute("r").as_int();
    if (r > 3) continue;
    // Without customFormat a row's style index is not applied, and cells the user adds to the row
    // later would miss the bold font.
    ASSERT_TRUE(row.attribute("customFormat").as_bool()) << r;
    pugi::xml_node font = fonts.at(xfs.at(row.attribute("s").as_uint()).attribute("fontId").as_uint());
    EXPECT_TRUE(font.child("b")) << r;
    EXPECT_DOUBLE_EQ(font.child("sz").attribute("val").as_double(), r == 1 ? 14 : 8) << r;
  }
  for (const Expect& e : cases) {
    pugi::xml_node xf = styleOf(e.ref);
    if (!xf) continue;
    EXPECT_EQ(xf.attribute("numFmtId").as_int(), 49) << e.ref;  // "@", text
    EXPECT_STREQ(xf.child("alignment").attribute("horizontal").value(), e.horizontal) << e.ref;
    EXPECT_STREQ(xf.child("alignment").attribute("vertical").value(), "center") << e.ref;
    EXPECT_EQ(xf.child("alignment").attribute("wrapText").as_bool(), e.wrap) << e.ref;
    // Entry 0 of the borders is the default one without lines, so a different index stands for a
    // border. The kind of line is not checked.
    EXPECT_EQ(xf.attribute("borderId").as_int() != 0, e.border) << e.ref;
    pugi::xml_node font = fonts.at(xf.attribute("fontId").as_uint());
    EXPECT_EQ(static_cast<bool>(font.child("b")), e.bold) << e.ref;
    EXPECT_DOUBLE_EQ(font.child("sz").attribute("val").as_double(), e.size) << e.ref;
  }
}

TEST(StatisticsWorkbook, RefusesBadInputAndUnwritablePlaces) {
  TempDir dir;
  // Sixteen cells are one more than the table has columns. The refusal must come without leaving a
  // file, which the next check confirms.
  EXPECT_THROW(WriteStatisticsWorkbook(dir.File("a.xlsx"), {std::vector<std::string>(16, "x")}), VolmerixError);
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.xlsx")));
  // The folders in this path do not exist. The writer is expected to report a FileError and not to
  // create them.
  const std::string nowhere = dir.File("нет/такой/папки.xlsx");
  EXPECT_NE(FileErrorOf([&] { WriteStatisticsWorkbook(nowhere, {{"ПРИМЕЧАНИЕ"}}); }).find("Не удалось записать"),
            std::string::npos);
}
