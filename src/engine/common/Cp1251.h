#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text encodings and text files. Text lives in memory as UTF-8; files are
// written in the Windows Cyrillic code page 1251 with CR LF line ends, and read
// as 1251 or UTF-8, so files made on a modern system open too.
namespace volmerix {

std::string Cp1251ToUtf8(std::string_view bytes);

// A character without a 1251 form becomes "?". Invalid UTF-8 bytes are taken
// as 1251 bytes, so nothing is dropped silently.
std::string Utf8ToCp1251(std::string_view utf8);

bool IsValidUtf8(std::string_view bytes);

// File bytes to UTF-8: a UTF-8 byte-order mark is dropped; text that is valid
// UTF-8 reads as UTF-8 (pure ASCII is the same either way); anything else is 1251.
std::string DecodeText(std::string_view bytes);

// Splits at CR LF, LF or a lone CR; a last line without an end counts, an end
// after the last line adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Joins lines with CR LF after every line.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Whole-file helpers; failures throw FileError with the file name.
std::string ReadFileBytes(const std::string& path);
std::string ReadTextFile(const std::string& path);  // decoded to UTF-8
bool FileExists(const std::string& path);

// Writes bytes through a temporary file in the same folder and a rename, so a
// crash never leaves a half-written file.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Writes UTF-8 lines as 1251 text with CR LF after every line.
void WriteTextFile1251(const std::string& path, const std::vector<std::string>& lines);

}  // namespace volmerix
