/*
 * Picks a text file's encoding by a trial conversion, then writes it atomically.
 */
#include "settings/SettingsFile.h"

#include "common/Cp1251.h"

namespace volmerix {

void WriteTextKeepingCharacters(const std::string& fileName, const std::vector<std::string>& lines) {
  const std::string text = JoinLinesCrLf(lines);
  const std::string cp1251 = Utf8ToCp1251(text);
  // A character lost in 1251 makes the converted-back text differ, which selects UTF-8.
  WriteFileAtomically(fileName, Cp1251ToUtf8(cp1251) == text ? cp1251 : text);
}

void SaveSettingsFile(const IniStore& settings, const std::string& fileName) {
  WriteTextKeepingCharacters(fileName, settings.Lines());
}

std::string SingleLine(std::string text) {
  // Each character is replaced singly, so CR LF becomes two blanks.
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace volmerix
