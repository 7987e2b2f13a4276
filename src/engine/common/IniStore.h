#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The settings store: one INI text held as its lines. Sections and keys match
// without regard to case. Every line the store does not own stays exactly as
// it was: the lines before the first section header (a trading-system file is
// script text followed by a settings block), comments, blank lines and keys
// nobody writes. A written key is updated in place; a new key goes after the
// last key of its section; a new section is appended at the end.
namespace volmerix {

class IniStore {
public:
  IniStore() = default;

  // Parses a UTF-8 text (any line ends).
  static IniStore FromText(std::string_view text);
  // Reads a file in 1251 or UTF-8; a missing file gives an empty store,
  // a file that exists but cannot be read throws FileError.
  static IniStore Load(const std::string& path);

  // The whole text, CR LF after every line.
  std::string Text() const;
  // Writes 1251 with CR LF, atomically.
  void Save(const std::string& path) const;

  const std::vector<std::string>& Lines() const { return Lines_; }

  // A section counts as present only when it holds at least one key.
  bool HasSection(std::string_view section) const;
  // Names of the sections that hold keys, in file order, as written there.
  std::vector<std::string> Sections() const;
  // The keys of a section with their values, in file order.
  std::vector<std::pair<std::string, std::string>> ReadSection(std::string_view section) const;

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // Decimal integers; a missing key or an unreadable value gives the fallback.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // Any non-zero integer reads as yes.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, long long value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

private:
  struct KeyLine {
    size_t Line;
    std::string Key, Value;
  };
  struct Section {
    std::string Name;
    size_t HeaderLine;
    std::vector<KeyLine> Keys;
  };

  void Reindex();
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);

  std::vector<std::string> Lines_;
  std::vector<Section> Sections_;
};

// Parses a section header line ("[Config]", blanks allowed around); returns
// the name, or nothing when the line is no header.
std::optional<std::string> SectionHeaderName(std::string_view line);

}  // namespace volmerix
