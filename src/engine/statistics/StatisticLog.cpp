/*
 * Keeps a table of a header row and at least one data row, together with a current row and a
 * change counter. The constructor sets up that state through ClearLog, and the other methods
 * preserve it: AddRecord fills an unused first row before it appends, and DeleteRecord empties the
 * only data row rather than erasing it.
 */
#include "statistics/StatisticLog.h"

#include <algorithm>

namespace volmerix {

namespace {

constexpr int CurrencyColumn = 1;

}  // namespace

const StatisticRow& StatisticLogHeader() {
  static const StatisticRow header = {"ПРИМЕЧАНИЕ", "ВАЛЮТА",     "МАСШТАБ", "ПЕРИОД С", "ПЕРИОД ПО",
                                      "ДЕПОЗИТ",    "КОЛ-ВО",     "СДЕЛОК",  "ПЕРЕВЕС",  "ПРИБЫЛЬ, п.",
                                      "ПРИБЫЛЬ, $", "ПРИБЫЛЬ, %", "МИДД, $", "ДПФ",      "ФВ"};
  return header;
}

StatisticLog::StatisticLog() {
  ClearLog();
}

void StatisticLog::SetCell(int row, int column, std::string text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= StatisticLogColumns) return;
  Rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(text);
  ++Revision_;
}

void StatisticLog::SetCurrentRow(int row) {
  // There are always two rows or more, so the bounds are in order and the header can never become
  // current.
  CurrentRow_ = std::clamp(row, 1, RowCount() - 1);
}

int StatisticLog::AddRecord(const StatisticRow& record) {
  ++Revision_;
  if (Rows_[1][CurrencyColumn].empty()) {
    // A note already written into the empty row (by the user, or by the
    // optimiser for a combination without trades) stays.
    std::string note = record[0].empty() ? std::move(Rows_[1][0]) : record[0];
    // The note has to be taken out before this assignment, which overwrites the whole row.
    Rows_[1] = record;
    Rows_[1][0] = std::move(note);
    CurrentRow_ = 1;
  } else {
    Rows_.push_back(record);
    CurrentRow_ = RowCount() - 1;
  }
  return CurrentRow_;
}

void StatisticLog::DeleteRecord() {
  ++Revision_;
  if (RowCount() <= 2) {
    Rows_[1] = StatisticRow{};
    return;
  }
  Rows_.erase(Rows_.begin() + CurrentRow_);
  // Erasing the last row leaves the index past the end: with five rows and row 4 removed, this
  // brings it back to 3.
  SetCurrentRow(CurrentRow_);
}

void StatisticLog::ClearLog() {
  Rows_.assign(2, StatisticRow{});
  Rows_[0] = StatisticLogHeader();
  CurrentRow_ = 1;
  ++Revision_;
}

std::string StatisticLog::ClipboardText() const {
  std::string text = std::string(StatisticLogTitle) + "\r\n\r\n";
  for (const StatisticRow& row : Rows_) {
    for (const std::string& cell : row) text += cell + "\t";
    text += "\r\n";
  }
  return text;
}

}  // namespace volmerix
