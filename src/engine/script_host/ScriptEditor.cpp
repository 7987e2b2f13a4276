/*
 * Corrects the layer-count text and builds a new trading system's file name from text alone,
 * without touching the disk.
 */
#include "script_host/ScriptEditor.h"

#include <filesystem>

#include "common/NumberFormat.h"
#include "market_data/Chart.h"

namespace volmerix {

EditCorrection LayersCountEditValue(std::string_view text) {
  const auto count = TryStrToInt(text);
  if (!count || *count < 0) return {"0", true};
  if (*count > MaxLayers) return {std::to_string(MaxLayers), false};
  return {std::string(text), false};
}

namespace {

bool IsFolderSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string NewTradingSystemFileName(const std::string& programFolder, std::string_view historyFileName) {
  std::string_view name = historyFileName;
  for (size_t i = name.size(); i > 0; --i)
    if (IsFolderSeparator(name[i - 1])) {
      name.remove_prefix(i);
      break;
    }
  // The folder is cut first, so a dot in it cannot be taken for the extension. Without a dot,
  // substr(0, npos) keeps the whole name; "a.b.txt" gives "a.b.pas".
  const size_t dot = name.rfind('.');
  const std::string file = std::string(name.substr(0, dot)) + ".pas";
  if (programFolder.empty()) return file;
  // Outside Windows std::filesystem does not count "\" as a separator and would add "/" after it.
  if (IsFolderSeparator(programFolder.back())) return programFolder + file;
  return (std::filesystem::path(programFolder) / file).string();
}

}  // namespace volmerix
