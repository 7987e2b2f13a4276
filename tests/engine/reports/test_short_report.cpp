/*
 * Checks how ShortReport finds its way in a worksheet and turns rows into deals. Part of the tests
 * read stored workbooks through ReadFirstWorksheet; the rest build a Worksheet in memory to reach
 * limits and bad cells. The report first locates the header and the end of the data, then
 * FindOpening pairs a closing row with its opening and ReadDeal converts a single row, throwing
 * ConversionError if a cell does not read.
 */
#include <gtest/gtest.h>

#include "common/DateTime.h"
#include "common/Errors.h"
#include "reports/ShortReport.h"
#include "reports/WorkbookReader.h"

using namespace volmerix;

namespace {

std::string DataFile(const std::string& name) { return std::string(VOLMERIX_TEST_DATA) + "/reports/" + name; }

// A text cell leaves the numeric member at 0, so the content is found in the text alone.
Cell Text(const char* text) { return {CellType::Text, 0, text}; }

}  // namespace

TEST(ShortReport, RowsOfTheInterleavedReportInBothFormats) {
  for (const char* file : {"report_interleaved.xls", "report_interleaved.xlsx"}) {
    const ShortReport report(ReadFirstWorksheet(DataFile(file)));
    EXPECT_EQ(report.HeaderRow(), 4) << file;
    EXPECT_EQ(report.FirstDataRow(), 5) << file;
    // EndRow is exclusive: it names the first row that no longer belongs to the data, so the last
    // deal is in row 10.
    EXPECT_EQ(report.EndRow(), 11) << file;  // the repeated header "Сообщение"
    EXPECT_DOUBLE_EQ(report.StartDeposit(), 2000) << file;
    EXPECT_TRUE(report.IsClosing(5));
    // Worksheet rows start at 1, which leaves 0 free to mean that no opening was found.
    EXPECT_EQ(report.FindOpening(5), 0) << file;  // USD/CHF closes without an opening
    EXPECT_EQ(report.FindOpening(8), 6) << file;  // EUR/USD, past the GBP/USD row
    EXPECT_EQ(report.FindOpening(10), 7) << file;
    EXPECT_EQ(report.DateTimeText(5), "18,03,2024 09:00");

    const ReportDeal deal = report.ReadDeal(7);
    EXPECT_EQ(deal.Currency, "GBP/USD");
    EXPECT_EQ(deal.Lot, -20000);
    EXPECT_DOUBLE_EQ(deal.Rate, 1.27);
    EXPECT_DOUBLE_EQ(deal.Date, EncodeDate(2024, 3, 18));  // "18,03,2024" read as "18.03.2024"
    // Times are fractions of a day, so the tolerance of 1e-9 is less than a tenth of a
    // millisecond.
    EXPECT_NEAR(deal.Time, EncodeTime(9, 20, 0), 1e-9);
    EXPECT_DOUBLE_EQ(report.ReadDeal(8).Rate, 1.09);  // "1,0900"
    EXPECT_DOUBLE_EQ(report.ReadDeal(6).Rate, 1.085); // "1.0850"
    EXPECT_EQ(report.ReadDeal(10).Comment, "КОНЕЦ");
  }
}

TEST(ShortReport, DatesFromDateCellsAndCommentsInCapitals) {
  const ShortReport report(ReadFirstWorksheet(DataFile("report_one_position.xlsx")));  // real date cells
  const ReportDeal open = report.ReadDeal(5);
  EXPECT_DOUBLE_EQ(open.Date, EncodeDate(2024, 3, 15));
  EXPECT_NEAR(open.Time, EncodeTime(10, 30, 0), 1e-9);
  EXPECT_EQ(open.Currency, "GBP/USD");  // "gbp/usd" in the report
  EXPECT_EQ(open.Comment, "SL");        // " sl "
  EXPECT_DOUBLE_EQ(open.Rate, 1.5774);
  EXPECT_EQ(report.EndRow(), 7);
}

TEST(ShortReport, HeaderSearchAndEndRows) {
  Worksheet sheet;
  // Row 100 is the last one searched for the header; the same word in row 101 below makes the
  // constructor throw. Spaces around the word are ignored.
  sheet.Set(100, 1, Text("  Дата "));
  sheet.Set(101, 5, Text("Открыли позицию"));
  sheet.Set(102, 5, Text("   "));
  const ShortReport report(sheet);
  EXPECT_EQ(report.HeaderRow(), 100);
  EXPECT_EQ(report.EndRow(), 102);  // blanks only count as empty

  Worksheet late;
  late.Set(101, 1, Text("Дата"));
  EXPECT_THROW(ShortReport{late}, VolmerixError);

  Worksheet noData;
  noData.Set(1, 1, Text("Дата"));
  const ShortReport empty(noData);
  EXPECT_FALSE(empty.HasDataRows());
}

TEST(ShortReport, CellsThatDoNotReadNameTheCell) {
  Worksheet sheet;
  sheet.Set(1, 1, Text("Дата"));
  // Each row holds date and time, lot, rate and the expected message, with one bad cell per row.
  // The rate's comma becomes a point before conversion, so "1,5x" is reported as '1.5x'. A date
  // without a time leaves an empty time text, which is an error too.
  const char* rows[][4] = {
      {"15.03.2024 10:30", "десять", "1,5", "C2: 'десять' не является целым числом"},
      {"15.03.2024 10:30", "10000", "1,5x", "D3: '1.5x' не является числом"},
      {"32.03.2024 10:30", "10000", "1,5", "A4: '32.03.2024' не является датой"},
      {"15.03.2024 25:30", "10000", "1,5", "A5: '25:30' не является временем"},
      {"15.03.2024", "10000", "1,5", "A6: '' не является временем"},
  };
  int row = 2;
  for (const auto& r : rows) {
    sheet.Set(row, 1, Text(r[0]));
    sheet.Set(row, 2, Text("EUR/USD"));
    sheet.Set(row, 3, Text(r[1]));
    sheet.Set(row, 4, Text(r[2]));
    sheet.Set(row, 5, Text("Открыли позицию"));
    ++row;
  }
  const ShortReport report(sheet);
  for (int r = 2; r < row; ++r) {
    try {
      report.ReadDeal(r);
      // Reached only if ReadDeal did not throw; without it a bad cell that is accepted would pass
      // unnoticed.
      ADD_FAILURE() << "row " << r << " read";
    } catch (const ConversionError& error) {
      // The first case was written to worksheet row 2, hence the offset between r and the table
      // index.
      EXPECT_EQ(std::string(error.what()), std::string("Ячейка ") + rows[r - 2][3]);
    }
  }
}
