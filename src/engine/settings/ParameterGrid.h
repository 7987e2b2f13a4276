#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The trading system's external parameters: named numbers the script reads as
// variables and the user sets outside the script. The grid is a header row
// (row 0) followed by one row per parameter, eight text cells each: name,
// description, working value, test mark, minimum, maximum, step, test value.
// Rows is public so the auto-substitution loop can work on it directly.
//
// Every operation that changes what the trading system sees returns true when
// it changed something, so the owner can mark the trading system changed.
namespace volmerix {

using ParamRow = std::array<std::string, 8>;

class ParameterGrid {
public:
  static constexpr size_t NameCell = 0;
  static constexpr size_t DescriptionCell = 1;
  static constexpr size_t WorkingCell = 2;
  static constexpr size_t TestMarkCell = 3;
  static constexpr size_t MinCell = 4;
  static constexpr size_t MaxCell = 5;
  static constexpr size_t StepCell = 6;
  static constexpr size_t TestValueCell = 7;

  // "имя", "описание", "рабочее", "тест", "мин", "макс", "шаг", "тестовое".
  static const ParamRow& Header();

  // The header and one parameter row that has been given its default name
  // and zero values (Opt2, "", "0", ... "0"), as the window shows it when created.
  ParameterGrid();

  std::vector<ParamRow> Rows;

  // Parameter rows, without the header.
  int ParameterCount() const { return static_cast<int>(Rows.size()) - 1; }
  bool IsParameterRow(int row) const { return row >= 1 && row <= ParameterCount(); }

  // Every parameter row without a name gets "Opt" + (row + 1); every cell of
  // columns 2-7 that is empty or only blanks becomes "0".
  void ApplyDefaults();

  // Appends a parameter row, applies the defaults and returns the new row,
  // which becomes the current one.
  int Add();

  // Removes a parameter row; the rows below move up with all their cells.
  // The last remaining parameter row is never removed (false).
  bool Remove(int row);

  // Name and description are stored exactly as given. False for a row that
  // is no parameter row.
  bool SetName(int row, std::string name);
  bool SetDescription(int row, std::string description);

  // Exchange with the neighbouring row, all eight cells; the result is the
  // row that is current afterwards (unchanged when there was nothing to do).
  int MoveUp(int row);
  int MoveDown(int row);

  // The value of one parameter's script variable: its working value read as
  // a real ("." separator), 0 when that is no number.
  static double WorkingValueToReal(std::string_view text);

  // The script's variables: every parameter row with a non-empty name, with
  // its working value converted as above, in grid order.
  std::vector<std::pair<std::string, double>> ScriptVariables() const;

  // The stored form of a row (the value of its key in "ForeignParams"):
  // columns 2-7 joined by ", ", then " // " and the description.
  static std::string EntryValue(const ParamRow& row);
  // The reverse for one key: the value is cut at the first " //"; its front
  // part gives columns 2-7 at the commas (one blank after each comma is
  // skipped), the text after " // " is the description. A value without
  // " //" is all numeric part and leaves the description empty.
  static ParamRow ParseEntry(std::string_view name, std::string_view value);

  bool operator==(const ParameterGrid&) const = default;
};

}  // namespace volmerix
