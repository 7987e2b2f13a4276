#pragma once

#include <string>
#include <vector>

#include "settings/ParameterGrid.h"

// The auto-substitution loop over the external-parameter grid: for every
// parameter marked for testing ("1" in the test column) it steps the working
// value from the minimum to the maximum, the first test row changing fastest,
// so that every combination of the test rows' values is tested once.
//
// The grid is the profile's own: row 0 is the header, parameter rows count
// from 1, eight text cells each (name, description, working, test, min, max,
// step, test value). The loop writes the values under test into the working
// column, where the script reads them; Finish() puts the working values back.
namespace volmerix {

enum ParamColumn { ColName = 0, ColDescription, ColWorking, ColTest, ColMin, ColMax, ColStep, ColTestValue };

class ParameterLoop {
public:
  explicit ParameterLoop(std::vector<ParamRow>& grid);

  // Exchanges the working and the test value of every test row, raises a start
  // value below the minimum to the minimum and a step of 0 to 1. A cell of a
  // test row that is not a number throws ConversionError; the rows prepared so
  // far are restored by Finish() as after any other end.
  void Prepare();

  // Moves to the next combination and leaves its values in the working
  // column; false when every combination has been tested. Throws
  // ConversionError for a cell that is not a number.
  bool Next();

  // After Prepare(): the working column already holds a combination (set by
  // the caller); the next Next() moves on from it instead of testing it.
  void ContinueFromWorkingValues();

  // "name=value" of every test row in grid order, joined by "; ".
  std::string Note() const;

  // Puts the working values back and keeps the last tested values in the
  // test-value column. Safe to call after an error and more than once.
  void Finish();

  // The grid as Finish() would leave it, without finishing.
  std::vector<ParamRow> FinishedGrid() const;

  // True when a test row's step is negative: such a loop never ends by itself.
  bool RunsForever() const;

  bool HasTestRows() const;

private:
  bool IsTestRow(size_t row) const;

  std::vector<ParamRow>& Grid_;
  std::vector<size_t> Prepared_;
  bool First_ = true;
  bool Finished_ = false;
};

// A cell of a parameter row as a number; ConversionError naming the
// parameter ("Значение параметра «Opt2» не является числом: x") otherwise.
double ParamCell(const ParamRow& row, int column);
double ParamValue(const std::string& name, const std::string& cell);

// Appends "name=value" pairs to a note cell, with "; " before each when the
// cell is not empty.
void AppendNote(std::string& cell, const std::string& note);

}  // namespace volmerix
