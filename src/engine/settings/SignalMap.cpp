/*
 * Keeps the signal table and converts it to and from its text form. RowOfClass alone defines the
 * row order: the constructor places the class digits by it, and ToText and ReadText walk the rows
 * in that order. An entry's position is all that ties it to its class, so changing the formula
 * would reassign the signals of stored texts.
 */
#include "settings/SignalMap.h"

#include "common/Text.h"

namespace volmerix {

// Each source line holds the 16 entries of one type and body, in row order.
const std::string_view DefaultSignalsText =
    "0/0; 1/-1; 2/-2; 3/-3; 1/-1; 0/0; 1/-1; 2/-2; 2/-2; 1/-1; 0/0; 1/-1; 3/-3; 2/-2; 1/-1; 0/0; "
    "-1/-1; -1/-1; 1/-2; 2/-3; -1/-1; -1/-1; 1/-1; 2/-2; 1/-2; 1/-1; 0/0; 1/-1; 2/-3; 2/-2; 1/-1; 0/0; "
    "-2/-2; -2/-2; -1/-2; 2/-3; -2/-2; -2/-2; 1/-2; 2/-2; -1/-2; 1/-2; -1/-1; 1/-1; 2/-3; 2/-2; 1/-1; 0/0; "
    "-3/-3; -2/-3; -1/-3; 2/-3; -2/-3; -3/-3; -2/-3; -1/-3; -1/-3; -2/-3; -2/-2; -1/-2; 2/-3; -1/-3; -1/-2; -1/-1; "
    "1/1; 1/1; 2/-1; 3/-2; 1/1; 1/1; 1/-1; 2/-2; 2/-1; 1/-1; 0/0; 1/-1; 3/-2; 2/-2; 1/-1; 0/0; "
    "2/2; 2/2; 2/1; 3/-2; 2/2; 2/2; 2/-1; 2/-2; 2/1; 2/-1; 1/1; 1/-1; 3/-2; 2/-2; 1/-1; 0/0; "
    "3/3; 3/2; 3/1; 3/-2; 3/2; 3/3; 3/2; 3/1; 3/1; 3/2; 2/2; 2/1; 3/-2; 3/1; 2/1; 1/1";

SignalMap::SignalMap() {
  // Body starts at the type's number, which skips type 1 with body 0; RowOfClass thus never
  // returns -1 here, and 64 + 48 rows fill the table.
  for (int type = 0; type <= 1; ++type)
    for (int body = type; body <= 3; ++body)
      for (int upper = 0; upper <= 3; ++upper)
        for (int lower = 0; lower <= 3; ++lower) {
          SignalRow& row = Cells[static_cast<size_t>(RowOfClass(type, body, upper, lower))];
          row[SignalTypeColumn] = std::to_string(type);
          row[SignalBodyColumn] = std::to_string(body);
          row[SignalUpperColumn] = std::to_string(upper);
          row[SignalLowerColumn] = std::to_string(lower);
          row[SignalFirstColumn] = "0";
          row[SignalSecondColumn] = "0";
        }
}

int SignalMap::RowOfClass(int type, int body, int upper, int lower) {
  const auto inRange = [](int v) { return v >= 0 && v <= 3; };
  if (!inRange(body) || !inRange(upper) || !inRange(lower)) return -1;
  // Body 2, upper 1, lower 3 gives 32 + 4 + 3 = row 39.
  if (type == 0) return 16 * body + 4 * upper + lower;
  // The 64 rows of type 0 come first; body 3 with both shadows 3 gives 64 + 32 + 12 + 3 = 111, the
  // last row.
  if (type == 1 && body >= 1) return 64 + 16 * (body - 1) + 4 * upper + lower;
  return -1;
}

std::string SignalMap::ToText() const {
  const auto orZero = [](const std::string& cell) { return cell.empty() ? std::string("0") : cell; };
  std::string text;
  for (const SignalRow& row : Cells) {
    if (!text.empty()) text += "; ";
    text += orZero(row[SignalFirstColumn]) + "/" + orZero(row[SignalSecondColumn]);
  }
  return text;
}

namespace {

// Cuts `rest` at the first `separator`: returns the trimmed front, leaves in
// `rest` what follows the separator (without one blank after a ";"), or
// nothing when there is no separator.
std::string CutAt(std::string_view& rest, char separator, bool skipBlank) {
  const size_t at = rest.find(separator);
  if (at == std::string_view::npos) {
    std::string front(Trim(rest));
    rest = {};
    return front;
  }
  std::string front(Trim(rest.substr(0, at)));
  rest.remove_prefix(at + 1);
  // Without this, the blank left after a closing "; " would count as one more entry and empty the
  // next row's signals.
  if (skipBlank && !rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return front;
}

}  // namespace

void SignalMap::ReadText(std::string_view text) {
  std::string_view rest = text;
  for (size_t row = 0; row < Cells.size() && !rest.empty(); ++row) {
    // If no "/" is left, the whole remainder lands in the first signal and the second becomes
    // empty, which ToText writes as "0".
    Cells[row][SignalFirstColumn] = CutAt(rest, '/', false);
    Cells[row][SignalSecondColumn] = CutAt(rest, ';', true);
  }
}

}  // namespace volmerix
