#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/Profile.h"

// The trading-system file: the script text line by line, then, from the
// first line that reads "[Config]" (letter case ignored, nothing else on the
// line), the profile block: section "Config" with the trading-system keys and
// section "ForeignParams" with the parameters.
//
// The script part is never read as settings and never rewritten: only the
// block is parsed and updated, so a script line such as "x = 5;" or one that
// looks like a section header comes back exactly as it was. Files are read in
// code page 1251 or UTF-8 and written in 1251 (CR LF), unless the text holds a
// character 1251 cannot hold; then it is written in UTF-8, so nothing is lost.
namespace volmerix {

struct TSFileParts {
  std::vector<std::string> Script;
  std::vector<std::string> Block;  // from the "[Config]" line on; empty without one
  bool HasBlock = false;
};

// Cuts file lines at the first line equal to "[Config]" without regard to
// case. A line with anything around the header (" [Config]") does not cut.
TSFileParts SplitTSFile(std::vector<std::string> lines);

// The dialect a trading-system file without a SyntaxType key is written in,
// by its extension (letter case ignored): ".cpp" C++Script, ".js" JScript,
// ".vbs" BasicScript, anything else PascalScript.
std::string_view SyntaxTypeOfFileName(std::string_view fileName);

// Reads the file named by the chart's ScriptFileName: applies its profile
// block (LoadTSProfile; `chart` receives SyntaxType and LayersCount, null for a
// profile without a chart; without a SyntaxType key, or without any block, the
// dialect is SyntaxTypeOfFileName) and returns the script lines. Without a block the
// profile is read from the whole file as INI text; without a "Config" section
// holding keys the profile stays as it was. Throws FileError (Russian message)
// for a missing or unreadable file; the profile is then untouched.
std::vector<std::string> LoadTSFile(const std::string& fileName, Profile& profile, ChartTSKeys* chart);

// Writes the trading-system keys into the block of an existing file, adding
// a block at its end when it has none. A missing file is left missing and the
// result is false. The script part is written back unchanged.
bool SaveTSProfile(const Profile& profile, const std::string& fileName, const ChartTSKeys* activeChart);

// Writes a trading-system file: the script lines as they stand, then the
// profile block. Keys of the previous file's block that the profile does not
// own are kept. When `createBackup` is set and the file exists, its bytes are
// first copied to BackupFileName(fileName). Clears profile.TSChanged; the
// caller clears the chart's TSModified.
// Throws VolmerixError when a script line reads "[Config]" (the file could not
// be read back without cutting the script there; the file is not touched),
// FileError when a file cannot be read or written.
void SaveTSFile(const std::string& fileName, const std::vector<std::string>& scriptLines, Profile& profile,
                const ChartTSKeys* activeChart, bool createBackup);

// "System.pas" -> "System.pas.bak": the whole name is kept, so two trading
// systems that differ only in their extension never share a backup.
std::string BackupFileName(const std::string& fileName);

}  // namespace volmerix
