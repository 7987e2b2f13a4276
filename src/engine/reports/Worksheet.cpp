/*
 * Keeps the cells of a sheet in a map that holds only those that were set, and converts their
 * content on request. Reads go through At, which answers with a shared empty cell where nothing is
 * stored; Value builds on it and IntegerValue on Value. The cell name functions translate between
 * numbers and names such as "AB12", and the conversion errors use them to point at the cell.
 */
#include "reports/Worksheet.h"

#include <cmath>
#include <limits>

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "common/Text.h"

namespace volmerix {

namespace {

constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetColumns = 16384;  // XFD

const Cell& EmptyCell() {
  static const Cell empty;
  return empty;
}

[[noreturn]] void ThrowNotNumber(int row, int column, std::string_view text, std::string_view what) {
  throw ConversionError("Ячейка " + CellName(row, column) + ": " + QuotedInput(text) + " не является " +
                        std::string(what));
}

}  // namespace

// The row fills the upper 32 bits and the column the lower: row 2, column 3 gives 2 * 2^32 + 3 =
// 8589934595. Distinct pairs therefore never share a key.
std::uint64_t Worksheet::Key(int row, int column) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
         static_cast<std::uint32_t>(column);
}

// Positions below 1 are ignored, and a second Set on a cell replaces the first. The last row and
// column only grow, even when the cell stored is empty.
void Worksheet::Set(int row, int column, Cell cell) {
  if (row < 1 || column < 1) return;
  Cells_[Key(row, column)] = std::move(cell);
  if (row > LastRow_) LastRow_ = row;
  if (column > LastColumn_) LastColumn_ = column;
}

const Cell& Worksheet::At(int row, int column) const {
  if (row < 1 || column < 1) return EmptyCell();
  auto found = Cells_.find(Key(row, column));
  return found == Cells_.end() ? EmptyCell() : found->second;
}

const std::string& Worksheet::Text(int row, int column) const { return At(row, column).Text; }

double Worksheet::Value(int row, int column) const {
  const Cell& cell = At(row, column);
  switch (cell.Type) {
    case CellType::Empty:
      return 0;
    case CellType::Number:
    case CellType::Boolean:
      return cell.Number;
    case CellType::Text: {
      std::string text(Trim(cell.Text));
      for (char& c : text)
        if (c == ',') c = '.';
      // " 1,25 " reads as 1.25. Text that parses to an infinity or NaN is refused like any other
      // non-number.
      if (auto number = TryStrToFloat(text); number && std::isfinite(*number)) return *number;
      break;
    }
    case CellType::Error:
      break;
  }
  ThrowNotNumber(row, column, cell.Text, "числом");
}

std::int32_t Worksheet::IntegerValue(int row, int column) const {
  double value = 0;
  try {
    value = Value(row, column);
  } catch (const ConversionError&) {
    // Thrown anew so that the message asks for a whole number, not just a number.
    ThrowNotNumber(row, column, Text(row, column), "целым числом");
  }
  // The range is checked before the cast, which would be undefined outside it: 2147483647.2 has
  // the ceiling 2147483648 and is refused. A fraction within the range is accepted and goes to
  // Round.
  double whole = std::ceil(value);
  if (!std::isfinite(value) || whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
    ThrowNotNumber(row, column, Text(row, column), "целым числом");
  return static_cast<std::int32_t>(Round(value));
}

std::string ColumnName(int column) {
  std::string name;
  while (column > 0) {
    // Letters run from 1 to 26 with no zero, hence the minus one: 28 gives 27 % 26 = 1, "B", then
    // 27 / 26 = 1, "A", so "AB". A column below 1 gives an empty name.
    int digit = (column - 1) % 26;
    name.insert(name.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return name;
}

std::string CellName(int row, int column) { return ColumnName(column) + std::to_string(row); }

// Accepts an optional "$" before the letters and before the digits, and nothing after them. row
// and column are written only on success.
bool ParseCellName(std::string_view name, int& row, int& column) {
  size_t i = 0;
  if (i < name.size() && name[i] == '$') ++i;
  long long col = 0;
  size_t letters = 0;
  for (; i < name.size(); ++i, ++letters) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    col = col * 26 + (c - 'A' + 1);
    // Checked at each letter, so a long run of letters stops here before col can overflow; the row
    // below is guarded the same way.
    if (col > MaxSheetColumns) return false;
  }
  if (letters == 0) return false;
  if (i < name.size() && name[i] == '$') ++i;
  long long r = 0;
  size_t digits = 0;
  for (; i < name.size(); ++i, ++digits) {
    char c = name[i];
    if (c < '0' || c > '9') return false;
    r = r * 10 + (c - '0');
    if (r > MaxSheetRows) return false;
  }
  if (digits == 0 || r < 1) return false;
  row = static_cast<int>(r);
  column = static_cast<int>(col);
  return true;
}

}  // namespace volmerix
