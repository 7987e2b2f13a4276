#include "optimisation/Combinations.h"

#include <limits>

#include "common/NumberFormat.h"

namespace volmerix {

namespace {

std::uint64_t SaturatingMulAdd(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
  if (a != 0 && b > Max / a) return Max;
  const std::uint64_t product = a * b;
  return product > Max - c ? Max : product + c;
}

}  // namespace

CombinationCursor::CombinationCursor(const std::vector<ParamRow>& grid, std::optional<std::uint64_t> limit)
    : Grid_(grid), Loop_(Grid_), Limit_(limit) {}

void CombinationCursor::Prepare() {
  if (Prepared_) return;
  Prepared_ = true;
  Loop_.Prepare();
}

void CombinationCursor::SeekAfter(const std::vector<std::string>& working) {
  Prepare();
  for (size_t row = 1; row < Grid_.size() && row < working.size(); ++row)
    if (Grid_[row][ColTest] == "1") Grid_[row][ColWorking] = working[row];
  Loop_.ContinueFromWorkingValues();
  Previous_ = working;
}

bool CombinationCursor::Next(Combination& c) {
  if (Limit_ && Taken_ >= *Limit_) return false;
  Prepare();
  if (!Loop_.Next()) return false;
  c.Working.clear();
  for (const auto& row : Grid_) c.Working.push_back(row[ColWorking]);
  c.Note = Loop_.Note();
  // A step too small to change the value's text gives the same combination
  // again, and then for ever.
  if (!Limit_ && !Previous_.empty() && c.Working == Previous_) throw EndlessLoopError(StuckStepMessage);
  Previous_ = c.Working;
  ++Taken_;
  return true;
}

CombinationIndex::CombinationIndex(const std::vector<ParamRow>& grid) : Prepared_(grid) {
  ParameterLoop loop(Prepared_);
  loop.Prepare();
  if (loop.RunsForever()) throw EndlessLoopError(NegativeStepMessage);
  bool firstRow = true;
  for (size_t row = 1; row < Prepared_.size(); ++row) {
    const ParamRow& p = Prepared_[row];
    if (p[ColTest] != "1") continue;
    Row r{row, p[ColName], {}, {}};
    const double max = ParamCell(p, ColMax), step = ParamCell(p, ColStep);
    auto value = [&](const std::string& text) { return ParamValue(r.Name, text); };
    // The loop checks a row against its maximum only when it moves it, and
    // the first row once more before the first test; after a wrap a row
    // holds its minimum unchecked.
    auto walk = [&](std::string v, bool checkFirst, std::vector<std::string>& out) {
      if (checkFirst && value(v) > max) return;
      out.push_back(v);
      for (;;) {
        std::string next = FloatToStr(value(v) + step);
        if (value(next) > max) return;
        if (next == v) throw EndlessLoopError(StuckStepMessage);
        if (out.size() >= MaxRowValues)
          throw VolmerixError("У параметра «" + r.Name + "» больше " + std::to_string(MaxRowValues) + " значений");
        out.push_back(next);
        v = std::move(next);
      }
    };
    walk(p[ColWorking], firstRow, r.First);
    walk(p[ColMin], false, r.Cycle);
    firstRow = false;
    Rows_.push_back(std::move(r));
  }
  // Combinations a row and the rows after it take, counted in steps of the row.
  std::uint64_t capacity = 0;
  for (size_t i = Rows_.size(); i-- > 0;) {
    const std::uint64_t first = Rows_[i].First.size(), cycle = Rows_[i].Cycle.size();
    if (i + 1 == Rows_.size())
      capacity = first;
    else
      capacity = capacity == 0 ? 0 : SaturatingMulAdd(capacity - 1, cycle, first);
  }
  Count_ = capacity;
}

Combination CombinationIndex::At(std::uint64_t k) const {
  Combination c;
  for (const auto& row : Prepared_) c.Working.push_back(row[ColWorking]);
  std::uint64_t carry = k;  // steps that reach the row
  for (const Row& r : Rows_) {
    const std::uint64_t first = r.First.size(), cycle = r.Cycle.size();
    std::string value;
    if (carry < first) {
      value = r.First[carry];
      carry = 0;
    } else {
      const std::uint64_t d = carry - first;
      value = r.Cycle[d % cycle];
      carry = 1 + d / cycle;
    }
    c.Working[r.GridRow] = value;
    AppendNote(c.Note, r.Name + "=" + value);
  }
  return c;
}

}  // namespace volmerix
