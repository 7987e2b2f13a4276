#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "optimisation/ParameterLoop.h"

// The combinations of the auto-substitution loop, in the order ParameterLoop
// visits them, without ever listing them all: a cursor walks them one by one,
// an index finds combination k of a finite grid directly (the slices of the
// parallel loop and the shards of the CLI start in the middle).
namespace volmerix {

// The values of one test: the working column of every grid row and the note
// the loop writes for it ("Opt2=1; Opt3=10").
struct Combination {
  std::vector<std::string> Working;
  std::string Note;
};

// A loop that cannot end by itself: a negative step, or a step too small to
// change the value's text.
class EndlessLoopError : public VolmerixError {
public:
  using VolmerixError::VolmerixError;
};

inline constexpr const char* NegativeStepMessage =
    "Шаг параметра отрицателен: цикл автоподстановок не закончится сам (задайте число тестов)";
inline constexpr const char* StuckStepMessage =
    "Шаг параметра не меняет его значения: цикл автоподстановок не закончится сам (задайте число тестов)";

// Walks the combinations of a copy of the grid in sequential order. Cells are
// read as the loop reaches them, so a cell that is no number throws
// ConversionError only after the combinations before it.
class CombinationCursor {
public:
  // limit: at most this many combinations; without it a step that does not
  // move its value throws EndlessLoopError when met.
  CombinationCursor(const std::vector<ParamRow>& grid, std::optional<std::uint64_t> limit);
  CombinationCursor(const CombinationCursor&) = delete;

  // Starts after the combination whose working column is `working`: the
  // next Next() gives the one that follows it.
  void SeekAfter(const std::vector<std::string>& working);
  // The next combination; false at the end (or at the limit).
  bool Next(Combination& c);
  std::uint64_t Taken() const { return Taken_; }
  // The grid as the loop leaves it at this point: the working values back,
  // the test values at the combination last taken.
  std::vector<ParamRow> FinalGrid() const { return Loop_.FinishedGrid(); }
  bool RunsForever() const { return Loop_.RunsForever(); }

private:
  void Prepare();

  std::vector<ParamRow> Grid_;
  ParameterLoop Loop_;
  std::optional<std::uint64_t> Limit_;
  bool Prepared_ = false;
  std::uint64_t Taken_ = 0;
  std::vector<std::string> Previous_;
};

// Combination k (from 0) of a grid whose every test row ends by itself.
// Memory grows with the number of values of each row, not with their product.
class CombinationIndex {
public:
  // Throws ConversionError for a test-row cell that is no number,
  // EndlessLoopError for a row that never ends and VolmerixError for a row of
  // more than MaxRowValues values.
  explicit CombinationIndex(const std::vector<ParamRow>& grid);

  static constexpr std::uint64_t MaxRowValues = 1u << 18;

  // The number of combinations the loop tests (saturates at the largest uint64).
  std::uint64_t Count() const { return Count_; }
  // 0 <= k < Count().
  Combination At(std::uint64_t k) const;

private:
  struct Row {
    size_t GridRow;
    std::string Name;
    std::vector<std::string> First;  // from the start value (the first pass)
    std::vector<std::string> Cycle;  // from the minimum (every later pass)
  };
  std::vector<ParamRow> Prepared_;
  std::vector<Row> Rows_;
  std::uint64_t Count_ = 0;
};

}  // namespace volmerix
