#pragma once

#include <cstdint>
#include <string>

#include "reports/Worksheet.h"

// The dealer's short report of real trades (the IDSystem export) as its rows
// are read: the header row is the first of rows 1–100 whose column 1 reads
// "Дата"; the data rows follow it and end before the first row whose column 5
// is empty or repeats the header word "Сообщение".
//
// Columns of a data row: 1 the date and time ("dd.mm.yyyy hh:nn", "," allowed
// between the date's parts), 2 the instrument, 3 the signed lot, 4 the price
// ("," or "." as the separator), 5 the message ("Открыли позицию" on an
// opening row, "Закрыть позицию" on a closing row), 8 the balance, 9 the
// comment. Rows and columns are counted from 1, as in the workbook.
namespace volmerix {

inline constexpr int ReportHeaderSearchRows = 100;

// One row of the report as a deal to replay.
struct ReportDeal {
  int Row = 0;
  std::string Currency;  // column 2 without blanks around, in capitals
  std::string Comment;   // column 9 without blanks around, in capitals
  std::int32_t Lot = 0;  // column 3
  double Date = 0;       // from characters 1–10 of column 1
  double Time = 0;       // from characters 12–16 of column 1
  double Rate = 0;       // column 4
};

class ShortReport {
public:
  // Finds the header and the end of the data rows. A sheet without the header
  // row in rows 1–100 is no short report: throws VolmerixError
  // ("В первых 100 строках отчета нет строки заголовка «Дата»").
  explicit ShortReport(Worksheet sheet);

  const Worksheet& Sheet() const { return Sheet_; }
  int HeaderRow() const { return HeaderRow_; }
  int FirstDataRow() const { return HeaderRow_ + 1; }
  // The row after the last data row: the first row whose column 5 is empty or
  // reads "Сообщение". Equal to FirstDataRow() for a report without data rows.
  int EndRow() const { return EndRow_; }
  bool HasDataRows() const { return EndRow_ > FirstDataRow(); }

  bool IsOpening(int row) const;  // column 5 contains "Открыли позицию"
  bool IsClosing(int row) const;  // column 5 contains "Закрыть позицию"
  bool SameInstrument(int row1, int row2) const;  // column 2 texts equal

  // The nearest row above a closing row, down to the first data row, that
  // opens a position of the same instrument; 0 when there is none.
  int FindOpening(int closingRow) const;

  // The starting deposit: the balance of the first data row. Throws
  // ConversionError for a cell that is no number.
  double StartDeposit() const;

  // Column 1 of a row without blanks around, for the summary.
  std::string DateTimeText(int row) const;

  // Reads a row as a deal. Throws ConversionError naming what does not read.
  ReportDeal ReadDeal(int row) const;

private:
  int FindHeader() const;
  int FindEnd() const;

  Worksheet Sheet_;
  int HeaderRow_ = 0;
  int EndRow_ = 0;
};

}  // namespace volmerix
