#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/StatisticLogColumns.h"

// The statistics log: one row per finished test run, shared by all charts.
// Rows are numbered as in the window's grid: row 0 is the header, data rows
// start at 1. The log always holds at least one data row; a fresh log has
// exactly one, empty. The window binds to this model and refreshes when its
// Revision() moves.
namespace volmerix {

using StatisticRow = std::array<std::string, StatisticLogColumns>;

// "ПРИМЕЧАНИЕ", "ВАЛЮТА", ..., "ФВ".
const StatisticRow& StatisticLogHeader();

// The title line of the clipboard export.
inline constexpr std::string_view StatisticLogTitle = "Результаты тестирования ТС в системе Volmerix";

class StatisticLog {
 public:
  StatisticLog();

  // Rows including the header.
  int RowCount() const { return static_cast<int>(Rows_.size()); }
  const StatisticRow& Row(int row) const { return Rows_[static_cast<size_t>(row)]; }
  // The user's edit of a cell; rows and columns outside the grid are ignored.
  void SetCell(int row, int column, std::string text);

  // The grid's current row (1 or more).
  int CurrentRow() const { return CurrentRow_; }
  void SetCurrentRow(int row);

  // Puts a statistics record into the log: into the first data row when its
  // "ВАЛЮТА" cell is empty (a note already in that row stays when the record
  // brings none), else into a new row at the end. That row becomes the
  // current row; returns it.
  int AddRecord(const StatisticRow& record);

  // "Удалить запись": removes the current row, or empties it when it is the
  // only data row.
  void DeleteRecord();
  // "Очистить журнал": the header and one empty data row remain.
  void ClearLog();

  // The clipboard export: the title, CR LF CR LF, then for every row from the
  // header down its 15 cells each followed by a tab, and CR LF.
  std::string ClipboardText() const;

  // Raised by every change of the rows (AddRecord, SetCell inside the grid,
  // DeleteRecord, ClearLog), never by SetCurrentRow: a window that remembers
  // the value it last showed knows whether to refill its table.
  std::uint64_t Revision() const { return Revision_; }

 private:
  std::vector<StatisticRow> Rows_;
  int CurrentRow_ = 1;
  std::uint64_t Revision_ = 0;
};

}  // namespace volmerix
