/*
 * Converts text between UTF-8, code page 1251 and UTF-16, and reads and writes whole files.
 * Reading takes the raw bytes first and then detects their encoding; writing joins the lines,
 * encodes them and hands the bytes to the file writer. The writer and its advance check both start
 * by resolving the path to its real target, which decides between writing in place and replacing
 * by rename. Failures of file access surface as FileError carrying the path the caller gave, not
 * the resolved one.
 */
#include "common/Cp1251.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "common/Errors.h"
#include "common/Text.h"

namespace volmerix {

namespace {

// Code points of the bytes 0x80..0xFF. 0x98 has no character in the code page
// and maps to U+0098 so that every byte survives a round trip.
constexpr std::array<char32_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Writes the lead byte with the length mark, then six bits per following byte: U+0410 becomes D0
// 90. Surrogates are not checked here, so callers must replace them first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Length of the UTF-8 sequence at s[i] and its code point; 0 when invalid.
size_t DecodeUtf8At(std::string_view s, size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t len = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // Must come before the loop, which reads the following bytes without a bounds check.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Indexed by sequence length: a code point below the minimum was written longer than needed, as
  // C0 80 for 0, and is refused. So are surrogates and values past U+10FFFF.
  static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Searches the same table that decoding indexes, so the two directions cannot drift apart.
char EncodeCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (size_t k = 0; k < HighHalf.size(); ++k)
    if (HighHalf[k] == cp) return static_cast<char>(0x80 + k);
  return '?';
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out.push_back(c);
    else
      AppendUtf8(out, HighHalf[b - 0x80]);
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8At(utf8, i, cp);
    if (len == 0) {
      // Only one byte is consumed, so decoding resumes at the very next byte and a valid character
      // after a bad one is still recognised.
      out.push_back(utf8[i++]);
      continue;
    }
    out.push_back(EncodeCp1251(cp));
    i += len;
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8At(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  constexpr char32_t Replacement = 0xFFFD;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    // i + 3 is the last byte of the second unit, so a pair cut off by the end of the text is not
    // read.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        // The extra i += 2 then skips the low half.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // Catches a low half on its own and a high half without its partner. The unit after such a
    // high half is not skipped but decoded in its turn.
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = Replacement;
    AppendUtf8(out, cp);
  }
  if (bytes.size() % 2 != 0) AppendUtf8(out, Replacement);  // a cut last unit
  return out;
}

// The marks are tested first because FF and FE never occur in valid UTF-8, so UTF-16 text would
// otherwise fall through to 1251. The 1251 reading comes last since it accepts any bytes and could
// not reject a wrong guess.
std::string DecodeText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes.substr(2), true);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Cp1251ToUtf8(bytes);
}

// Empty lines in the middle are kept: "a", CR LF, LF, "b" gives "a", "" and "b". The CR LF pair is
// skipped as one end, or it would add an empty line of its own.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string ReadFileBytes(const std::string& path) {
  // On Linux a folder can be opened for reading and fails only later, so it is ruled out before
  // the open.
  if (IsFolder(path)) throw FileError(FolderInsteadOfFile(path));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("Не удалось открыть файл " + QuotedInput(path));
  std::ostringstream buffer;
  // An empty file sets the fail bit on buffer, not on in, so it yields an empty string rather than
  // an error.
  buffer << in.rdbuf();
  if (in.bad()) throw FileError("Ошибка чтения файла " + QuotedInput(path));
  return std::move(buffer).str();
}

std::string ReadTextFile(const std::string& path) { return DecodeText(ReadFileBytes(path)); }

// The error-code overload does not throw: a path that cannot be examined counts as no folder.
// Links are followed.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::string FolderInsteadOfFile(const std::string& path) {
  return QuotedInput(path) + " - это папка, а не файл";
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

namespace {

// What a write goes to: the file a link names (the link stays a link), and
// how that file is there now.
struct WriteTarget {
  // The path to write to; messages use the caller's path instead.
  std::string Path;
  bool Exists = false;
  bool InPlace = false;  // a device, a pipe or a file with other hard links
  // Meaningful only when Exists is true.
  mode_t Mode = 0;
};

WriteTarget ResolveTarget(const std::string& path) {
  WriteTarget target{path};
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) target.Path = resolved.string();
  }
  struct stat st {};
  // Whatever the reason stat failed, the target is then handled as a new file, and the later
  // folder check or open reports the problem.
  if (::stat(target.Path.c_str(), &st) != 0) return target;
  target.Exists = true;
  // Replacing by rename would put a new file under this name only, cutting it off from its other
  // links, or would replace a device node by a plain file.
  target.InPlace = !S_ISREG(st.st_mode) || st.st_nlink > 1;
  target.Mode = st.st_mode & 07777;
  if (S_ISDIR(st.st_mode)) throw FileError(FolderInsteadOfFile(path));
  return target;
}

// A bare name such as "a.txt" has an empty parent, which stands for the current folder.
std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// The error code comes in as a value, so building the message cannot change it.
[[noreturn]] void WriteFailed(const std::string& path, int error) {
  throw FileError("Не удалось записать файл " + QuotedInput(path) + ": " + SystemErrorText(error));
}

// Opening empties the target at once, so the old content is not kept if the write then fails.
void WriteInPlace(const WriteTarget& target, const std::string& path, std::string_view bytes) {
  std::ofstream out(target.Path, std::ios::binary | std::ios::trunc);
  if (!out) WriteFailed(path, errno);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings a delayed write error to the check below; the destructor would swallow
  // it.
  out.flush();
  if (!out) WriteFailed(path, errno);
}

}  // namespace

std::string SystemErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "нет прав на запись";
    case ENOENT:
    case ENOTDIR: return "нет такой папки";
    case EISDIR: return "это папка, а не файл";
    case ENOSPC:
    case EDQUOT: return "нет места на диске";
    case EROFS: return "диск только для чтения";
    case ENAMETOOLONG: return "слишком длинное имя";
    case ENOMEM: return "недостаточно памяти";
    default: return "системная ошибка " + std::to_string(error);
  }
}

void CheckWritable(const std::string& path) {
  const WriteTarget target = ResolveTarget(path);
  if (target.Exists && ::access(target.Path.c_str(), W_OK) != 0) WriteFailed(path, errno);
  // Writing in place creates nothing in the folder, so the folder's rights do not matter.
  if (target.Exists && target.InPlace) return;
  // A new file, or one replaced by a rename: its folder takes the temporary file.
  const std::string folder = FolderOf(target.Path);
  if (!IsFolder(folder)) WriteFailed(path, ENOENT);
  // Creating and renaming an entry needs both write and search rights on the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) WriteFailed(path, errno);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const WriteTarget target = ResolveTarget(path);
  if (target.InPlace) {
    WriteInPlace(target, path, bytes);
    return;
  }
  // A name of our own beside the target, so no file of the user's is touched.
  static std::atomic<unsigned> counter{0};
  // The process id separates running programs and the counter separates calls within one, threads
  // included. Staying in the target's folder keeps the rename on one file system, where it can
  // replace the file in one step.
  const std::string temporary =
      target.Path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp";
  {
    // The enclosing block closes the stream before the permissions are set and the file is
    // renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) WriteFailed(path, errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      // Saved first, because close and remove may overwrite errno.
      const int error = errno;
      out.close();
      std::remove(temporary.c_str());
      WriteFailed(path, error);
    }
  }
  // Done before the rename, so the file does not appear under its final name with other permission
  // bits. A new file keeps the ones it was created with.
  if (target.Exists) ::chmod(temporary.c_str(), target.Mode);
  if (::rename(temporary.c_str(), target.Path.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    WriteFailed(path, error);
  }
}

void WriteTextFile1251(const std::string& path, const std::vector<std::string>& lines) {
  WriteFileAtomically(path, Utf8ToCp1251(JoinLinesCrLf(lines)));
}

}  // namespace volmerix
