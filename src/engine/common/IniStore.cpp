/*
 * Keeps an INI text as its lines and answers lookups from an index of sections and keys built over
 * them. Loading splits the text and Reindex builds the index; lookups read the index, while Text
 * and Save write out the lines alone. A write must therefore keep both in step: a changed value
 * patches its line and its index entry, and any insertion or removal of lines ends with Reindex,
 * because the index stores line numbers.
 */
#include "common/IniStore.h"

#include "common/Cp1251.h"
#include "common/NumberFormat.h"
#include "common/Text.h"

namespace volmerix {

// The size test comes first because front and back need a non-empty view. "[ Config ]" gives
// "Config"; "[]" is still a header, with an empty name.
std::optional<std::string> SectionHeaderName(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
  return std::string(Trim(t.substr(1, t.size() - 2)));
}

IniStore IniStore::FromText(std::string_view text) {
  IniStore store;
  store.Lines_ = SplitLines(text);
  store.Reindex();
  return store;
}

IniStore IniStore::Load(const std::string& path) {
  if (!FileExists(path)) return IniStore();
  return FromText(ReadTextFile(path));
}

std::string IniStore::Text() const { return JoinLinesCrLf(Lines_); }

void IniStore::Save(const std::string& path) const { WriteTextFile1251(path, Lines_); }

// Rebuilds the index from nothing, so every pointer got from FindSection is invalid afterwards. A
// header that occurs twice gives two entries of the same name.
void IniStore::Reindex() {
  Sections_.clear();
  for (size_t i = 0; i < Lines_.size(); ++i) {
    if (auto name = SectionHeaderName(Lines_[i])) {
      Sections_.push_back({*name, i, {}});
      continue;
    }
    if (Sections_.empty()) continue;  // lines before the first header belong to nobody
    const std::string_view line = Lines_[i];
    const size_t eq = line.find('=');
    // A line without "=" gets no entry but stays in Lines_, so saving keeps it.
    if (eq == std::string_view::npos) continue;
    // The first "=" splits the line: "a=b=c" is key "a" with value "b=c".
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty() || key.front() == ';') continue;
    Sections_.back().Keys.push_back({i, std::string(key), std::string(Trim(line.substr(eq + 1)))});
  }
}

// With a repeated header the first one in file order is returned.
const IniStore::Section* IniStore::FindSection(std::string_view name) const {
  for (const auto& s : Sections_)
    if (SameText(s.Name, name)) return &s;
  return nullptr;
}

IniStore::Section* IniStore::FindSection(std::string_view name) {
  return const_cast<Section*>(static_cast<const IniStore*>(this)->FindSection(name));
}

// Looks at every occurrence of the name, so a first header without keys does not end the search.
bool IniStore::HasSection(std::string_view section) const {
  for (const auto& s : Sections_)
    if (SameText(s.Name, section) && !s.Keys.empty()) return true;
  return false;
}

std::vector<std::string> IniStore::Sections() const {
  std::vector<std::string> names;
  for (const auto& s : Sections_) {
    if (s.Keys.empty()) continue;
    bool seen = false;
    // Names differing only in case are listed once, in the spelling of the first section that
    // holds keys.
    for (const auto& n : names) seen = seen || SameText(n, s.Name);
    if (!seen) names.push_back(s.Name);
  }
  return names;
}

std::vector<std::pair<std::string, std::string>> IniStore::ReadSection(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> result;
  if (const Section* s = FindSection(section))
    for (const auto& k : s->Keys) result.emplace_back(k.Key, k.Value);
  return result;
}

// A key with nothing after "=" gives an empty string, not nullopt. Of repeated keys the first
// counts, though ReadSection lists them all.
std::optional<std::string> IniStore::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return std::nullopt;
  for (const auto& k : s->Keys)
    if (SameText(k.Key, key)) return k.Value;
  return std::nullopt;
}

std::string IniStore::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  if (auto v = Find(section, key)) return *v;
  return std::string(fallback);
}

int IniStore::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  if (auto v = Find(section, key)) return StrToIntDef(*v, fallback);
  return fallback;
}

bool IniStore::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // Text such as "true" is no integer, so it gives the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniStore::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  Section* s = FindSection(section);
  if (!s) {
    Lines_.push_back("[" + std::string(section) + "]");
    Lines_.push_back(line);
    Reindex();
    return;
  }
  for (auto& k : s->Keys) {
    if (!SameText(k.Key, key)) continue;
    // The key keeps the file's spelling, but blanks around "=" go: "Period = 5" becomes
    // "Period=7". No line moves, so patching the entry replaces a Reindex.
    Lines_[k.Line] = k.Key + "=" + std::string(value);
    k.Value = std::string(value);
    return;
  }
  // Inserting right after the last key leaves trailing blank lines and comments below it. With the
  // header at 4 and keys at 5 and 6, the new line becomes 7.
  const size_t at = s->Keys.empty() ? s->HeaderLine + 1 : s->Keys.back().Line + 1;
  Lines_.insert(Lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
  Reindex();
}

void IniStore::WriteInteger(std::string_view section, std::string_view key, long long value) {
  WriteString(section, key, std::to_string(value));
}

void IniStore::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniStore::EraseSection(std::string_view section) {
  // Every occurrence goes, from its header to the next header.
  std::vector<std::string> kept;
  bool erasing = false;
  for (auto& line : Lines_) {
    // Only a header switches the state, so the lines before the first header are kept.
    if (auto name = SectionHeaderName(line)) erasing = SameText(*name, section);
    if (!erasing) kept.push_back(std::move(line));
  }
  Lines_ = std::move(kept);
  Reindex();
}

void IniStore::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (!s) return;
  for (const auto& k : s->Keys) {
    if (!SameText(k.Key, key)) continue;
    Lines_.erase(Lines_.begin() + static_cast<std::ptrdiff_t>(k.Line));
    // Reindex destroys the vector this loop walks, so the method must return at once. Only the
    // first matching key is removed.
    Reindex();
    return;
  }
}

}  // namespace volmerix
