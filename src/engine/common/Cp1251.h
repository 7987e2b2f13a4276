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

// File bytes to UTF-8: a UTF-8 byte-order mark is dropped; a UTF-16 one (little
// or big endian, as Windows' Notepad saves "Unicode") reads the rest as UTF-16;
// text that is valid UTF-8 reads as UTF-8 (pure ASCII is the same either way);
// anything else is 1251.
std::string DecodeText(std::string_view bytes);

// UTF-16 code units (without their byte-order mark) to UTF-8; an unpaired
// surrogate or a cut last unit becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Splits at CR LF, LF or a lone CR; a last line without an end counts, an end
// after the last line adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Joins lines with CR LF after every line.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Whole-file helpers; failures throw FileError with the file name.
std::string ReadFileBytes(const std::string& path);
std::string ReadTextFile(const std::string& path);  // decoded to UTF-8
bool FileExists(const std::string& path);  // a file (or a link to one), not a folder
bool IsFolder(const std::string& path);
// The one message wherever a folder is named where a file is expected.
std::string FolderInsteadOfFile(const std::string& path);

// Writes a file and keeps what the path is: a symbolic link is written
// through to the file it names; a plain file is replaced by a temporary file
// in the same folder and a rename (a crash never leaves it half-written) and
// keeps its permission bits; a device, a pipe ("/dev/stdout") or a file with
// other hard links is written in place, so the node and its other names stay.
// A folder in its place throws FileError(FolderInsteadOfFile).
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Throws the FileError WriteFileAtomically would meet on `path` (a folder, no
// right to write the file or its folder, no such folder), so a command can
// refuse before it spends its work.
void CheckWritable(const std::string& path);

// The reason of a failed system call (errno) in Russian.
std::string SystemErrorText(int error);

// Writes UTF-8 lines as 1251 text with CR LF after every line.
void WriteTextFile1251(const std::string& path, const std::vector<std::string>& lines);

}  // namespace volmerix
