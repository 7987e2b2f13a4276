/*
 * Finds the block of data rows in a report sheet and turns single rows into deals. The constructor
 * takes over the sheet, looks for the header row first and the end row second, since the second
 * search starts right below the header. The other methods read the kept sheet, and their searches
 * stay at or below the first data row. Text cells pass through trimming, cutting and comma
 * replacement before conversion.
 */
#include "reports/ShortReport.h"

#include "common/DateTime.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Text.h"

namespace volmerix {

namespace {

constexpr int DateTimeColumn = 1;
constexpr int InstrumentColumn = 2;
constexpr int LotColumn = 3;
constexpr int PriceColumn = 4;
constexpr int MessageColumn = 5;
constexpr int BalanceColumn = 8;
constexpr int CommentColumn = 9;

constexpr std::string_view HeaderWord = "Дата";
constexpr std::string_view RepeatedHeaderWord = "Сообщение";
constexpr std::string_view OpeningWords = "Открыли позицию";
constexpr std::string_view ClosingWords = "Закрыть позицию";

// Code points first .. first + count - 1 (from 1) of a UTF-8 text, so that a
// stray non-ASCII character never splits into half a character.
std::string CodePoints(std::string_view text, size_t first, size_t count) {
  std::string result;
  size_t index = 0;
  // The lead byte gives the length of each character. A sequence cut off at the end of the text is
  // harmless: substr clamps the piece, and i passes the size, which ends the loop.
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    ++index;
    if (index >= first && index < first + count) result.append(text.substr(i, length));
    i += length;
  }
  return result;
}

std::string CommasToPoints(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

// Runs a conversion of one cell; its error names the cell.
template <typename Convert>
auto InCell(int row, int column, Convert convert) {
  // Only ConversionError is caught and rethrown with the cell in front, so a bad price in row 7
  // starts with "Ячейка D7: ". Other exceptions pass unchanged.
  try {
    return convert();
  } catch (const ConversionError& error) {
    throw ConversionError("Ячейка " + CellName(row, column) + ": " + error.what());
  }
}

}  // namespace

ShortReport::ShortReport(Worksheet sheet) : Sheet_(std::move(sheet)) {
  HeaderRow_ = FindHeader();
  if (HeaderRow_ == 0) throw VolmerixError("В первых 100 строках отчета нет строки заголовка «Дата»");
  EndRow_ = FindEnd();
}

int ShortReport::FindHeader() const {
  for (int row = 1; row <= ReportHeaderSearchRows; ++row)
    if (Trim(Sheet_.Text(row, DateTimeColumn)) == HeaderWord) return row;
  return 0;
}

int ShortReport::FindEnd() const {
  int row = FirstDataRow();
  // The loop needs no upper bound: rows past the filled ones read as the empty cell, which ends
  // it. A message of blanks alone ends the data too, because it is trimmed first.
  for (;; ++row) {
    std::string_view message = Trim(Sheet_.Text(row, MessageColumn));
    if (message.empty() || message == RepeatedHeaderWord) return row;
  }
}

bool ShortReport::IsOpening(int row) const {
  return Sheet_.Text(row, MessageColumn).find(OpeningWords) != std::string::npos;
}

bool ShortReport::IsClosing(int row) const {
  return Sheet_.Text(row, MessageColumn).find(ClosingWords) != std::string::npos;
}

// Compares the texts as they stand, without the trimming and capitals that ReadDeal applies to
// Currency.
bool ShortReport::SameInstrument(int row1, int row2) const {
  return Sheet_.Text(row1, InstrumentColumn) == Sheet_.Text(row2, InstrumentColumn);
}

int ShortReport::FindOpening(int closingRow) const {
  // Walks upwards from the row above, so the nearest opening wins. 0 can mean "none" because rows
  // count from 1.
  for (int row = closingRow - 1; row >= FirstDataRow(); --row)
    if (SameInstrument(row, closingRow) && IsOpening(row)) return row;
  return 0;
}

// An empty balance cell gives 0 and does not throw.
double ShortReport::StartDeposit() const { return Sheet_.Value(FirstDataRow(), BalanceColumn); }

std::string ShortReport::DateTimeText(int row) const { return std::string(Trim(Sheet_.Text(row, DateTimeColumn))); }

ReportDeal ShortReport::ReadDeal(int row) const {
  const std::string& stamp = Sheet_.Text(row, DateTimeColumn);
  ReportDeal deal;
  deal.Row = row;
  deal.Currency = UpperCase(Trim(Sheet_.Text(row, InstrumentColumn)));
  deal.Comment = UpperCase(Trim(Sheet_.Text(row, CommentColumn)));
  // Not wrapped in InCell, because IntegerValue already names the cell in its own error.
  deal.Lot = Sheet_.IntegerValue(row, LotColumn);
  // The stamp is not trimmed, so positions count from its very first character. "05,03.2024
  // 14:30:15" gives "05.03.2024" here and "14:30" below; character 11 is the separator and the
  // seconds are dropped.
  deal.Date = InCell(row, DateTimeColumn, [&] { return StrToDate(CommasToPoints(CodePoints(stamp, 1, 10))); });
  deal.Time = InCell(row, DateTimeColumn, [&] { return StrToTime(CodePoints(stamp, 12, 5)); });
  deal.Rate = InCell(row, PriceColumn, [&] {
    return StrToFloat(CommasToPoints(std::string(Trim(Sheet_.Text(row, PriceColumn)))));
  });
  return deal;
}

}  // namespace volmerix
