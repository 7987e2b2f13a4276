#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// One worksheet of a workbook as the report reader sees it: cells by row and
// column, both counted from 1 as in the spreadsheet's own Cells[row, column].
// A cell has the text the spreadsheet would show and, for numbers, dates and
// yes/no cells, the value behind it. Cells that were never written are empty;
// only written cells take memory, so a sparse sheet stays small.
namespace volmerix {

enum class CellType { Empty, Number, Text, Boolean, Error };

struct Cell {
  CellType Type = CellType::Empty;
  double Number = 0;  // Number and Boolean cells; dates are day serials
  std::string Text;   // the shown text, for every type
};

class Worksheet {
public:
  // Stores a cell; row and column from 1. A cell written twice keeps the last.
  void Set(int row, int column, Cell cell);

  // The cell at row, column; an empty cell for any place never written
  // (also for row or column below 1).
  const Cell& At(int row, int column) const;

  // The shown text of the cell; "" for an empty cell.
  const std::string& Text(int row, int column) const;

  // The cell's value as a real number, as the spreadsheet hands it to a
  // program that asks for a number: an empty cell gives 0, a number or a date
  // its value, a yes/no cell 1 or 0, a text that reads as a number (blanks
  // around allowed, "," or "." as the separator) that number. Anything else
  // throws ConversionError naming the cell: "Ячейка C5: 'abc' не является числом".
  double Value(int row, int column) const;

  // The value as a whole 32-bit number; a fraction is rounded the program's
  // way (up). Out of range or not a number throws ConversionError.
  std::int32_t IntegerValue(int row, int column) const;

  // The highest row and column holding a written cell (0 for an empty sheet).
  int LastRow() const { return LastRow_; }
  int LastColumn() const { return LastColumn_; }

private:
  static std::uint64_t Key(int row, int column);

  std::unordered_map<std::uint64_t, Cell> Cells_;
  int LastRow_ = 0;
  int LastColumn_ = 0;
};

// "A1"-style references. ColumnName(1) = "A", ColumnName(28) = "AB";
// CellName(12, 28) = "AB12".
std::string ColumnName(int column);
std::string CellName(int row, int column);

// Parses "AB12" (letters of either case, then digits; "$" marks allowed)
// into row 12, column 28. Returns false for anything else, and for a column
// beyond XFD or a row beyond 1048576.
bool ParseCellName(std::string_view name, int& row, int& column);

}  // namespace volmerix
