#pragma once

#include <string>

#include "common/Errors.h"

// The messages the workbook readers fail with; one wording for both formats.
namespace volmerix::reader_errors {

[[noreturn]] inline void Missing(const std::string& path) {
  throw FileError("Файл '" + path + "' не найден");
}

[[noreturn]] inline void NotWorkbook(const std::string& path) {
  throw FileError("Файл '" + path + "' не является книгой Excel (.xls или .xlsx)");
}

[[noreturn]] inline void Damaged(const std::string& path, const std::string& detail) {
  throw FileError("Книга Excel '" + path + "' повреждена или не читается: " + detail);
}

[[noreturn]] inline void NoSheet(const std::string& path) {
  throw FileError("В книге Excel '" + path + "' нет ни одного листа");
}

}  // namespace volmerix::reader_errors
