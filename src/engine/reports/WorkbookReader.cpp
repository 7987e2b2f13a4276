/*
 * Picks the workbook reader by the leading bytes of the file. A missing file is reported before
 * anything is opened, and a file with neither signature ends in the NotWorkbook error.
 */
#include "reports/WorkbookReader.h"

#include <fstream>

#include "common/Cp1251.h"
#include "reports/ReaderErrors.h"
#include "common/Text.h"

namespace volmerix {

namespace {

constexpr std::string_view CompoundDocumentMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::string_view ZipMagic("PK\x03\x04", 4);

std::string FirstBytes(const std::string& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("Не удалось открыть файл " + QuotedInput(path));
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // A file shorter than count gives a shorter string, without the zero padding.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace

Worksheet ReadFirstWorksheet(const std::string& path) {
  if (!FileExists(path)) reader_errors::Missing(path);
  std::string head = FirstBytes(path, CompoundDocumentMagic.size());
  if (head == CompoundDocumentMagic) return ReadXlsWorksheet(path);
  // Compares just the first four of the eight bytes read.
  if (head.compare(0, ZipMagic.size(), ZipMagic) == 0) return ReadXlsxWorksheet(path);
  reader_errors::NotWorkbook(path);
}

}  // namespace volmerix
