/*
 * Moves the program-wide settings between section "Config" of an INI store and a ProgramSettings
 * value. The overloads on a store do the key work; those on a file name load a store and call
 * them, and when saving or restoring write it back through SaveSettingsFile. Loading corrects just
 * MinLot and ScriptMemoryLimitMB, so the other number texts come through as they were stored until
 * ResetInvalidNumbers is run on the loaded value.
 */
#include "settings/ProgramSettings.h"

#include <filesystem>
#include <vector>

#include "common/NumberFormat.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsFile.h"

namespace volmerix {

namespace {

constexpr std::string_view ConfigSection = "Config";

// Ties a key's name to the member that holds its text, so loading, checking and saving walk one
// list and cannot disagree about a key.
struct TextKey {
  std::string_view Name;
  std::string ProgramSettings::*Field;
};

// The text keys after MinLot, in the order they are written.
const std::vector<TextKey>& TrailingTextKeys() {
  // A key added here is loaded, checked as a non-negative whole number and saved without further
  // code. A text that is not a number must therefore stay out of this list, as the two paths do,
  // or ResetInvalidNumbers would set it back to its default.
  static const std::vector<TextKey> keys = {
      {"StuckSize", &ProgramSettings::StuckSize}, {"SpreadCHF", &ProgramSettings::SpreadCHF},
      {"SpreadEUR", &ProgramSettings::SpreadEUR}, {"SpreadGBP", &ProgramSettings::SpreadGBP},
      {"SpreadJPY", &ProgramSettings::SpreadJPY}, {"SpreadCAD", &ProgramSettings::SpreadCAD},
      {"SpreadNZD", &ProgramSettings::SpreadNZD}, {"SpreadAUD", &ProgramSettings::SpreadAUD},
  };
  return keys;
}

// Compares the exact text, not the number: "01000" is not an item although it equals 1000.
bool IsMinLotItem(std::string_view text) {
  for (std::string_view item : MinLotItems)
    if (text == item) return true;
  return false;
}

}  // namespace

ProgramSettings InitialProgramSettings() {
  ProgramSettings values;
  // Lasts only until the first load: LoadProgramSettings takes its defaults from the member
  // initializers, so a missing SpreadCHF key reads as "4".
  values.SpreadCHF = "5";
  return values;
}

std::string DefaultScriptsPath(const std::string& programFolder) {
  // Without a folder the result is a relative path, which depends on the current directory.
  if (programFolder.empty()) return "Scripts";
  const char last = programFolder.back();
  // An ending separator of either kind is kept, so "C:\App\" gives "C:\App\Scripts"; otherwise the
  // path operator below puts one in.
  if (last == '/' || last == '\\') return programFolder + "Scripts";
  return (std::filesystem::path(programFolder) / "Scripts").string();
}

ProgramSettings LoadProgramSettings(const IniStore& settings, const std::string& programFolder) {
  const ProgramSettings defaults;
  ProgramSettings values;
  values.VisualLoop = settings.ReadString(ConfigSection, "VisualLoop", defaults.VisualLoop);
  values.CreateBackup = settings.ReadBool(ConfigSection, "CreateBackup", defaults.CreateBackup);
  values.AutoRunIDLoader = settings.ReadBool(ConfigSection, "AutoRunIDLoader", defaults.AutoRunIDLoader);
  // The colour is stored as a signed number with the same bits: the default 0xFF000018 stands in
  // the file as -16777192. The cast here and the one in SaveProgramSettings must stay a pair.
  values.InfoBkColor = static_cast<std::uint32_t>(
      settings.ReadInteger(ConfigSection, "InfoBkColor", static_cast<std::int32_t>(defaults.InfoBkColor)));
  values.MinLot = settings.ReadString(ConfigSection, "MinLot", defaults.MinLot);
  // Replaced silently, unlike the texts that ResetInvalidNumbers reports.
  if (!IsMinLotItem(values.MinLot)) values.MinLot = "10000";
  for (const TextKey& key : TrailingTextKeys())
    values.*key.Field = settings.ReadString(ConfigSection, key.Name, defaults.*key.Field);
  // The default is worked out from the folder because defaults.ScriptsPath is empty.
  values.ScriptsPath = settings.ReadString(ConfigSection, "ScriptsPath", DefaultScriptsPath(programFolder));
  values.IDLoaderPath = settings.ReadString(ConfigSection, "IDLoaderPath", defaults.IDLoaderPath);
  values.ParallelOptimisation =
      settings.ReadBool(ConfigSection, "ParallelOptimisation", defaults.ParallelOptimisation);
  values.ScriptMemoryLimitMB =
      settings.ReadInteger(ConfigSection, "ScriptMemoryLimitMB", defaults.ScriptMemoryLimitMB);
  // 0 or -5 becomes 2048 while 1 stands; there is no upper limit.
  if (values.ScriptMemoryLimitMB < 1) values.ScriptMemoryLimitMB = defaults.ScriptMemoryLimitMB;
  return values;
}

// Changes the value in memory only, so the caller has to save it if the file is to be corrected
// too. An empty result means that nothing was replaced.
std::vector<ReplacedSetting> ResetInvalidNumbers(ProgramSettings& values) {
  static const ProgramSettings defaults;
  std::vector<ReplacedSetting> replaced;
  const auto check = [&](std::string_view key, std::string ProgramSettings::*field) {
    const std::string& text = values.*field;
    // Digits alone are accepted, which turns down "", "-50", "+5" and " 5" whatever the conversion
    // would make of them.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // A run of digits must also convert; one that does not is replaced as well.
    if (digits && TryStrToInt(text)) return;
    // `text` refers to the field itself, so the old text has to be recorded before the next line
    // overwrites it.
    replaced.push_back({std::string(key), text, defaults.*field});
    values.*field = defaults.*field;
  };
  check("VisualLoop", &ProgramSettings::VisualLoop);
  for (const TextKey& key : TrailingTextKeys()) check(key.Name, key.Field);
  return replaced;
}

// Nothing is checked here: a spread of "abc" is stored as it stands, and a wrong MinLot is
// corrected only by the next load.
void SaveProgramSettings(const ProgramSettings& values, IniStore& settings) {
  settings.WriteString(ConfigSection, "VisualLoop", SingleLine(values.VisualLoop));
  settings.WriteBool(ConfigSection, "CreateBackup", values.CreateBackup);
  settings.WriteBool(ConfigSection, "AutoRunIDLoader", values.AutoRunIDLoader);
  settings.WriteInteger(ConfigSection, "InfoBkColor", static_cast<std::int32_t>(values.InfoBkColor));
  settings.WriteString(ConfigSection, "MinLot", SingleLine(values.MinLot));
  for (const TextKey& key : TrailingTextKeys())
    settings.WriteString(ConfigSection, key.Name, SingleLine(values.*key.Field));
  settings.WriteString(ConfigSection, "ScriptsPath", SingleLine(values.ScriptsPath));
  settings.WriteString(ConfigSection, "IDLoaderPath", SingleLine(values.IDLoaderPath));
  settings.WriteBool(ConfigSection, "ParallelOptimisation", values.ParallelOptimisation);
  settings.WriteInteger(ConfigSection, "ScriptMemoryLimitMB", values.ScriptMemoryLimitMB);
}

void LeaveVisualLoop(ProgramSettings& values) {
  if (values.VisualLoop.empty()) values.VisualLoop = "0";
}

// An emptied field means "0" here, whereas ResetInvalidNumbers would turn an empty StuckSize into
// its default "100".
void LeaveStuckSize(ProgramSettings& values) {
  if (values.StuckSize.empty()) values.StuckSize = "0";
}

ProgramSettings RestoreDefaultSettings(IniStore& settings, const std::string& programFolder,
                                       const Profile* activeProfile, const ChartTSKeys* activeChart) {
  // Erasing has to come first: the load below then finds no keys and so yields the defaults. The
  // default profile's keys in this shared section go too.
  settings.EraseSection(ConfigSection);
  settings.EraseSection("ForeignParams");
  ProgramSettings values = LoadProgramSettings(settings, programFolder);
  // Writes the defaults out as real keys, so ScriptsPath is fixed to this programFolder from now
  // on.
  SaveProgramSettings(values, settings);
  // Must follow the erasing, which would otherwise remove what it stores. Without an active
  // profile "ForeignParams" stays erased.
  if (activeProfile) SaveDefaultProfile(*activeProfile, settings, activeChart);
  return values;
}

ProgramSettings LoadProgramSettings(const std::string& fileName, const std::string& programFolder) {
  return LoadProgramSettings(IniStore::Load(fileName), programFolder);
}

void SaveProgramSettings(const ProgramSettings& values, const std::string& fileName) {
  // Starts from the file's present content so that its other sections are carried over into the
  // rewritten file.
  IniStore settings = IniStore::Load(fileName);
  SaveProgramSettings(values, settings);
  SaveSettingsFile(settings, fileName);
}

ProgramSettings RestoreDefaultSettings(const std::string& fileName, const std::string& programFolder,
                                       const Profile* activeProfile, const ChartTSKeys* activeChart) {
  // All steps work on the store in memory and the file is written once at the end, so an exception
  // on the way leaves it as it was.
  IniStore settings = IniStore::Load(fileName);
  ProgramSettings values = RestoreDefaultSettings(settings, programFolder, activeProfile, activeChart);
  SaveSettingsFile(settings, fileName);
  return values;
}

}  // namespace volmerix
