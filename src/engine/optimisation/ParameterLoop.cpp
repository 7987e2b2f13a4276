/*
 * Steps through the combinations of the test rows' values like an odometer, using the grid's own
 * text cells as the counter. Prepare() swaps the start values into the working column, each Next()
 * advances them in place, and Finish() swaps them back. Prepared_ lists the swapped rows, so the
 * loop can be undone after an error halfway through Prepare().
 */
#include "optimisation/ParameterLoop.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"

namespace volmerix {

namespace {

}  // namespace

double ParamValue(const std::string& name, const std::string& cell) {
  if (const auto value = TryStrToFloat(cell)) return *value;
  throw ConversionError("Значение параметра «" + name + "» не является числом: " + cell);
}

double ParamCell(const ParamRow& row, int column) { return ParamValue(row[ColName], row[static_cast<size_t>(column)]); }

namespace {

double Cell(const ParamRow& row, int column) { return ParamCell(row, column); }

}  // namespace

ParameterLoop::ParameterLoop(std::vector<ParamRow>& grid) : Grid_(grid) {}

bool ParameterLoop::IsTestRow(size_t row) const { return Grid_[row][ColTest] == "1"; }

bool ParameterLoop::HasTestRows() const {
  for (size_t row = 1; row < Grid_.size(); ++row)
    if (IsTestRow(row)) return true;
  return false;
}

void ParameterLoop::Prepare() {
  for (size_t row = 1; row < Grid_.size(); ++row) {
    if (!IsTestRow(row)) continue;
    ParamRow& r = Grid_[row];
    std::swap(r[ColWorking], r[ColTestValue]);
    // Recorded straight after the swap and before a cell is parsed: if Cell() throws below,
    // Finish() still knows to undo this row.
    Prepared_.push_back(row);
    if (Cell(r, ColWorking) < Cell(r, ColMin)) r[ColWorking] = r[ColMin];
    if (Cell(r, ColStep) == 0) r[ColStep] = "1";
  }
}

// Two test rows running 1 to 2 by 1 give (1,1), (2,1), (1,2), (2,2), then false, with both rows
// back at their minimum.
bool ParameterLoop::Next() {
  // The walk of the grid restarts at row 1 after every test; a row past its
  // maximum returns to its minimum and carries the count to the next test row.
  for (size_t row = 1; row < Grid_.size(); ++row) {
    if (!IsTestRow(row)) continue;
    ParamRow& r = Grid_[row];
    // The start combination is tested unstepped, so the first test row reached only clears the
    // flag. If its start is already above the maximum, it returns to the minimum and the next test
    // row is stepped.
    if (First_)
      First_ = false;
    else
      r[ColWorking] = FloatToStr(Cell(r, ColWorking) + Cell(r, ColStep));
    if (Cell(r, ColWorking) > Cell(r, ColMax)) {
      r[ColWorking] = r[ColMin];
      continue;
    }
    return true;
  }
  return false;
}

std::string ParameterLoop::Note() const {
  std::string note;
  for (size_t row = 1; row < Grid_.size(); ++row) {
    if (!IsTestRow(row)) continue;
    AppendNote(note, Grid_[row][ColName] + "=" + Grid_[row][ColWorking]);
  }
  return note;
}

void ParameterLoop::ContinueFromWorkingValues() { First_ = false; }

void ParameterLoop::Finish() {
  // A second swap would undo the first, so repeated calls must stop here.
  if (Finished_) return;
  Finished_ = true;
  for (size_t row : Prepared_) std::swap(Grid_[row][ColWorking], Grid_[row][ColTestValue]);
}

std::vector<ParamRow> ParameterLoop::FinishedGrid() const {
  std::vector<ParamRow> grid = Grid_;
  if (!Finished_)
    for (size_t row : Prepared_) std::swap(grid[row][ColWorking], grid[row][ColTestValue]);
  return grid;
}

bool ParameterLoop::RunsForever() const {
  for (size_t row = 1; row < Grid_.size(); ++row) {
    if (!IsTestRow(row)) continue;
    // A step that is not a number is passed over here; Prepare() throws for it.
    const auto step = TryStrToFloat(Grid_[row][ColStep]);
    if (step && *step < 0) return true;
  }
  return false;
}

void AppendNote(std::string& cell, const std::string& note) {
  if (!cell.empty()) cell += "; ";
  cell += note;
}

}  // namespace volmerix
