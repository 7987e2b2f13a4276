/*
 * Holds the external parameters of a script as rows of text cells, with the column titles in row 0
 * and parameters from row 1. Editing methods check the row first and refuse the header, so it
 * stays in place. ScriptVariables() turns the rows into named numbers for the script, while
 * EntryValue() and ParseEntry() convert one row to and from its settings text.
 */
#include "settings/ParameterGrid.h"

#include "common/NumberFormat.h"
#include "common/Text.h"

namespace volmerix {

const ParamRow& ParameterGrid::Header() {
  static const ParamRow header = {"имя", "описание", "рабочее", "тест", "мин", "макс", "шаг", "тестовое"};
  return header;
}

ParameterGrid::ParameterGrid() {
  Rows.push_back(Header());
  Rows.emplace_back();
  ApplyDefaults();
}

// Fills only blank cells, so it can be run again after each change. The generated name uses the
// row index plus one: row 1 becomes "Opt2".
void ParameterGrid::ApplyDefaults() {
  for (size_t row = 1; row < Rows.size(); ++row) {
    ParamRow& cells = Rows[row];
    if (cells[NameCell].empty()) cells[NameCell] = "Opt" + std::to_string(row + 1);
    for (size_t col = WorkingCell; col <= TestValueCell; ++col)
      if (Trim(cells[col]).empty()) cells[col] = "0";
  }
}

// Since the header takes index 0, the parameter count is also the index of the row just added.
int ParameterGrid::Add() {
  Rows.emplace_back();
  ApplyDefaults();
  return ParameterCount();
}

// The last remaining parameter can't be removed, so the grid keeps at least one.
bool ParameterGrid::Remove(int row) {
  if (!IsParameterRow(row) || ParameterCount() <= 1) return false;
  Rows.erase(Rows.begin() + row);
  return true;
}

bool ParameterGrid::SetName(int row, std::string name) {
  if (!IsParameterRow(row)) return false;
  Rows[static_cast<size_t>(row)][NameCell] = std::move(name);
  return true;
}

bool ParameterGrid::SetDescription(int row, std::string description) {
  if (!IsParameterRow(row)) return false;
  Rows[static_cast<size_t>(row)][DescriptionCell] = std::move(description);
  return true;
}

int ParameterGrid::MoveUp(int row) {
  if (!IsParameterRow(row) || row == 1) return row;
  std::swap(Rows[static_cast<size_t>(row)], Rows[static_cast<size_t>(row - 1)]);
  return row - 1;
}

int ParameterGrid::MoveDown(int row) {
  if (!IsParameterRow(row) || row == ParameterCount()) return row;
  std::swap(Rows[static_cast<size_t>(row)], Rows[static_cast<size_t>(row + 1)]);
  return row + 1;
}

double ParameterGrid::WorkingValueToReal(std::string_view text) { return TryStrToFloat(text).value_or(0.0); }

// Rows without a name are left out, and a working value that isn't a number becomes 0.
std::vector<std::pair<std::string, double>> ParameterGrid::ScriptVariables() const {
  std::vector<std::pair<std::string, double>> variables;
  for (size_t row = 1; row < Rows.size(); ++row)
    if (!Rows[row][NameCell].empty())
      variables.emplace_back(Rows[row][NameCell], WorkingValueToReal(Rows[row][WorkingCell]));
  return variables;
}

std::string ParameterGrid::EntryValue(const ParamRow& row) {
  std::string value = row[WorkingCell];
  for (size_t col = TestMarkCell; col <= TestValueCell; ++col) value += ", " + row[col];
  return value + " // " + row[DescriptionCell];
}

// Reverses EntryValue(). "5, 0, 1 // x" gives working value 5, test mark 0, minimum 1 and
// description "x"; the cells left over stay empty until ApplyDefaults() fills them.
ParamRow ParameterGrid::ParseEntry(std::string_view name, std::string_view value) {
  ParamRow row;
  row[NameCell] = std::string(name);
  std::string_view numbers = value;
  if (const size_t cut = value.find(" //"); cut != std::string_view::npos) {
    numbers = value.substr(0, cut);
    std::string_view description = value.substr(cut + 3);
    if (!description.empty() && description.front() == ' ') description.remove_prefix(1);
    row[DescriptionCell] = std::string(description);
  }
  for (size_t col = WorkingCell; col <= TestValueCell; ++col) {
    // The last column takes all the remaining text, further commas included.
    const size_t comma = col == TestValueCell ? std::string_view::npos : numbers.find(',');
    if (comma == std::string_view::npos) {
      row[col] = std::string(numbers);
      numbers = {};
      continue;
    }
    row[col] = std::string(numbers.substr(0, comma));
    numbers.remove_prefix(comma + 1);
    if (!numbers.empty() && numbers.front() == ' ') numbers.remove_prefix(1);
  }
  return row;
}

}  // namespace volmerix
