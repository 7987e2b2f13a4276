/*
 * Reads and writes trading-system files as two parts, script lines and settings block. SplitTSFile
 * makes the cut; the block becomes an IniStore that the profile functions read or update, while
 * the script stays a plain list of lines. Both saving functions start from the block already in
 * the file and join it to the script again, so keys that the profile does not own survive.
 */
#include "settings/TradingSystemFile.h"

#include "common/Cp1251.h"
#include "common/Errors.h"
#include "common/IniStore.h"
#include "common/Text.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsFile.h"

namespace volmerix {

namespace {

bool IsBlockStart(const std::string& line) { return SameText(line, "[Config]"); }

std::vector<std::string> ReadLines(const std::string& fileName) { return SplitLines(ReadTextFile(fileName)); }

std::vector<std::string> Joined(std::vector<std::string> script, const IniStore& block) {
  script.insert(script.end(), block.Lines().begin(), block.Lines().end());
  return script;
}

IniStore BlockStore(const TSFileParts& parts) {
  std::string text;
  for (const std::string& line : parts.Block) text += line + "\n";
  return IniStore::FromText(text);
}

}  // namespace

TSFileParts SplitTSFile(std::vector<std::string> lines) {
  TSFileParts parts;
  size_t cut = 0;
  while (cut < lines.size() && !IsBlockStart(lines[cut])) ++cut;
  parts.HasBlock = cut < lines.size();
  parts.Block.assign(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(cut)),
                     std::make_move_iterator(lines.end()));
  // Drops the tail, whose strings were moved into Block, before the remaining lines become the
  // script.
  lines.resize(cut);
  parts.Script = std::move(lines);
  return parts;
}

std::string_view SyntaxTypeOfFileName(std::string_view fileName) {
  static constexpr std::pair<std::string_view, std::string_view> extensions[] = {
      {".cpp", "C++Script"}, {".js", "JScript"}, {".vbs", "BasicScript"}};
  // The name must be longer than the extension: "a.JS" is JScript, but a file named just ".js"
  // falls through to PascalScript.
  for (const auto& [extension, syntax] : extensions)
    if (fileName.size() > extension.size() && SameText(fileName.substr(fileName.size() - extension.size()), extension))
      return syntax;
  return "PascalScript";
}

std::vector<std::string> LoadTSFile(const std::string& fileName, Profile& profile, ChartTSKeys* chart) {
  // Both checks and the reading come before the profile is touched, so a file that cannot be read
  // leaves it unchanged.
  if (IsFolder(fileName)) throw FileError(FolderInsteadOfFile(fileName));
  if (!FileExists(fileName)) throw FileError("Файл торговой системы " + QuotedInput(fileName) + " не найден");
  std::vector<std::string> lines = ReadLines(fileName);
  // Settings are looked for in the block only, so script lines never count
  // as keys; a file without a block is read as the old program did.
  TSFileParts parts = SplitTSFile(lines);
  const IniStore settings = parts.HasBlock ? BlockStore(parts) : IniStore::FromText(JoinLinesCrLf(lines));
  const std::string_view syntax = SyntaxTypeOfFileName(fileName);
  // Set before LoadTSProfile so that a SyntaxType key in the block can still replace it.
  if (chart && profile.BelongsToChart) chart->SyntaxType = std::string(syntax);
  LoadTSProfile(profile, settings, chart, syntax);
  return std::move(parts.Script);
}

bool SaveTSProfile(const Profile& profile, const std::string& fileName, const ChartTSKeys* activeChart) {
  if (!FileExists(fileName)) return false;
  TSFileParts parts = SplitTSFile(ReadLines(fileName));
  IniStore block = BlockStore(parts);
  SaveTSProfile(profile, block, activeChart);
  WriteTextKeepingCharacters(fileName, Joined(std::move(parts.Script), block));
  return true;
}

void SaveTSFile(const std::string& fileName, const std::vector<std::string>& scriptLines, Profile& profile,
                const ChartTSKeys* activeChart, bool createBackup) {
  // Runs before any file is touched; the message counts lines from 1.
  for (size_t i = 0; i < scriptLines.size(); ++i)
    if (IsBlockStart(scriptLines[i]))
      throw VolmerixError("Строка " + std::to_string(i + 1) + " скрипта ТС \"" + scriptLines[i] +
                          "\" совпадает с началом блока настроек: при чтении файла скрипт был бы обрезан. "
                          "Измените эту строку, например добавьте пробел в её начало.");
  IniStore block;
  if (FileExists(fileName)) {
    // One reading serves both the old block and the backup, which gets the raw bytes and so keeps
    // the file's encoding.
    const std::string previous = ReadFileBytes(fileName);
    block = BlockStore(SplitTSFile(SplitLines(DecodeText(previous))));
    // The backup is written before the file is replaced, so a failure here leaves the original in
    // place. An earlier backup is overwritten.
    if (createBackup) WriteFileAtomically(BackupFileName(fileName), previous);
  }
  SaveTSProfile(profile, block, activeChart);
  WriteTextKeepingCharacters(fileName, Joined(scriptLines, block));
  // Reached only when the writing did not throw; after a failure the profile still counts as
  // changed.
  profile.TSChanged = false;
}

std::string BackupFileName(const std::string& fileName) { return fileName + ".bak"; }

}  // namespace volmerix
