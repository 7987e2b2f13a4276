#pragma once

#include <string>
#include <vector>

#include "common/IniStore.h"

// Writing the program's text files without losing characters. Files are 1251
// text with CR LF; a text holding a character that 1251 has no form for (a
// file name or a comment typed on a modern system) is written as UTF-8
// instead, which the readers accept as well, rather than turned into "?".
namespace volmerix {

// Atomically, through a temporary file and a rename.
void WriteTextKeepingCharacters(const std::string& fileName, const std::vector<std::string>& lines);

// The settings file ("Volmerix.ini") by the same rule; use it instead of
// IniStore::Save, which always writes 1251.
void SaveSettingsFile(const IniStore& settings, const std::string& fileName);

// A value as one line: line breaks become blanks, so a typed text can never
// split its key and leave a stray line in the file.
std::string SingleLine(std::string text);

}  // namespace volmerix
