#pragma once

#include <string>

#include "common/Cp1251.h"
#include "common/Errors.h"
#include "common/Text.h"

// The messages the workbook readers fail with; one wording for both formats.
namespace volmerix::reader_errors {

// A missing file, or a folder in its place.
[[noreturn]] inline void Missing(const std::string& path) {
  if (IsFolder(path)) throw FileError(FolderInsteadOfFile(path));
  throw FileError("Файл " + QuotedInput(path) + " не найден");
}

[[noreturn]] inline void NotWorkbook(const std::string& path) {
  throw FileError("Файл " + QuotedInput(path) + " не является книгой Excel (.xls или .xlsx)");
}

[[noreturn]] inline void Damaged(const std::string& path, const std::string& detail) {
  throw FileError("Книга Excel " + QuotedInput(path) + " повреждена или не читается: " + detail);
}

[[noreturn]] inline void NoSheet(const std::string& path) {
  throw FileError("В книге Excel " + QuotedInput(path) + " нет ни одного листа");
}

}  // namespace volmerix::reader_errors
