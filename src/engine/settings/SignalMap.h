#pragma once

#include <array>
#include <string>
#include <string_view>

// The profile's map of candle signals: one row per candle class, 112 rows of
// seven text cells. Columns 1-4 hold the class (type, body, upper shadow,
// lower shadow) as single digits and never change; column 0 is where the
// window draws the class as a small candle, so it holds no text; columns 5 and
// 6 are the first (_Bottom) and the second (_Top) signal the user types.
//
// Rows run with the lower shadow changing fastest: type 0 with body 0..3, then
// type 1 with body 1..3 (a candle without a body has no colour, so type 1 with
// body 0 does not exist).
namespace volmerix {

inline constexpr int SignalRows = 112;
inline constexpr int SignalColumns = 7;
inline constexpr int SignalTypeColumn = 1;
inline constexpr int SignalBodyColumn = 2;
inline constexpr int SignalUpperColumn = 3;
inline constexpr int SignalLowerColumn = 4;
inline constexpr int SignalFirstColumn = 5;   // _Bottom
inline constexpr int SignalSecondColumn = 6;  // _Top

using SignalRow = std::array<std::string, SignalColumns>;

// The built-in map, the default of the key "Signals": 112 "first/second"
// entries joined by "; ".
extern const std::string_view DefaultSignalsText;

class SignalMap {
public:
  // Class columns generated, both signal columns "0".
  SignalMap();

  std::array<SignalRow, SignalRows> Cells;

  // The row of a class, or -1 for a class that does not exist (type 1 with
  // body 0, or any value out of range).
  static int RowOfClass(int type, int body, int upper, int lower);

  // The signal texts of a row: column 5 or 6 (SignalFirstColumn/SignalSecondColumn).
  const std::string& Cell(int row, int column) const { return Cells.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)); }
  std::string& Cell(int row, int column) { return Cells.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)); }

  // The serialised form: per row "first/second", an empty cell written as
  // "0", rows joined by "; ".
  std::string ToText() const;

  // Fills the signal columns from a serialised text, entry by entry from row
  // 0. An entry is cut at its first "/" (first signal) and at the next ";"
  // (second signal); both are trimmed of blanks, and one blank after the ";"
  // is skipped. Rows after the last entry keep what they held; entries after
  // the 112th are ignored; an empty text changes nothing.
  void ReadText(std::string_view text);

  // Every signal column set from DefaultSignalsText.
  void SetDefault() { ReadText(DefaultSignalsText); }

  bool operator==(const SignalMap&) const = default;
};

}  // namespace volmerix
