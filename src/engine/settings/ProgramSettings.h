#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/IniStore.h"

// The program-wide settings of the settings dialog, kept in section "Config"
// of "Volmerix.ini" (which the default profile shares). Values are held as the
// texts the dialog's controls hold; the readers convert (a spread that is not
// a whole number fails where it is read). One instance is shared read-only by
// the charts of a run and copied for worker threads.
namespace volmerix {

struct Profile;
struct ChartTSKeys;

// The member initializers are the values a missing key reads as, except
// ScriptsPath, whose default depends on the program's folder
// (DefaultScriptsPath); InitialProgramSettings() gives what the dialog shows
// before anything is read.
struct ProgramSettings {
  std::string VisualLoop = "0";  // milliseconds of pause after every candle of a run loop
  bool CreateBackup = true;      // ".bak" copy before a trading-system file is overwritten
  bool AutoRunIDLoader = false;
  std::uint32_t InfoBkColor = 0xFF000018;  // the system information-background colour
  std::string MinLot = "10000";            // "1000" or "10000"
  std::string StuckSize = "100";           // pixels of window snapping
  std::string SpreadCHF = "4";
  std::string SpreadEUR = "3";
  std::string SpreadGBP = "4";
  std::string SpreadJPY = "4";
  std::string SpreadCAD = "5";
  std::string SpreadNZD = "5";
  std::string SpreadAUD = "5";
  std::string ScriptsPath;  // folder of the trading-system file dialogs
  // Keys of this program only, written after the dialog's keys. The folder of
  // IDLoader, which the original read from the registry; empty: not known.
  std::string IDLoaderPath;
  // Whether "A" of the profile window tests the combinations on every core.
  bool ParallelOptimisation = true;
  // The memory budget of one chart's script run (and of each optimiser
  // worker's), in megabytes; a value below 1 reads as the default.
  std::int32_t ScriptMemoryLimitMB = 2048;

  bool operator==(const ProgramSettings&) const = default;
};

// The items of the list "Минимальный лот:".
inline constexpr std::string_view MinLotItems[] = {"1000", "10000"};

// The dialog before the first load: as the defaults, but the CHF spread shows
// "5" and ScriptsPath is empty.
ProgramSettings InitialProgramSettings();

// The program's folder followed by "Scripts".
std::string DefaultScriptsPath(const std::string& programFolder);

// Reads every key of section "Config"; a missing key, or an InfoBkColor that
// is not an integer, takes its default; a MinLot that is not one of the two
// items reads as "10000".
ProgramSettings LoadProgramSettings(const IniStore& settings, const std::string& programFolder);
// The whole-number settings (VisualLoop, StuckSize and the seven spreads) whose
// text is not a non-negative whole number are set back to their defaults; the
// result names them with the text they had, in the dialog's order. A spread of
// "abc" would fail at every deal and one of "-50" would make every trade win.
struct ReplacedSetting {
  std::string Key;
  std::string Text;     // as it was read
  std::string Default;  // what it is now
};
std::vector<ReplacedSetting> ResetInvalidNumbers(ProgramSettings& values);

// Writes every key into "Config", in the dialog's order, then IDLoaderPath,
// ParallelOptimisation and ScriptMemoryLimitMB.
void SaveProgramSettings(const ProgramSettings& values, IniStore& settings);

// Leaving VisualLoop or StuckSize empty makes it "0".
void LeaveVisualLoop(ProgramSettings& values);
void LeaveStuckSize(ProgramSettings& values);

// "По умолчанию": erases "Config" and "ForeignParams", reads the settings
// again (every key takes its default), writes them, and then, when a chart is
// active, stores its profile as the default profile (SaveDefaultProfile). The
// result is what the dialog shows afterwards.
ProgramSettings RestoreDefaultSettings(IniStore& settings, const std::string& programFolder,
                                       const Profile* activeProfile, const ChartTSKeys* activeChart);

// File forms on the settings file; a missing file reads as empty.
ProgramSettings LoadProgramSettings(const std::string& fileName, const std::string& programFolder);
void SaveProgramSettings(const ProgramSettings& values, const std::string& fileName);
ProgramSettings RestoreDefaultSettings(const std::string& fileName, const std::string& programFolder,
                                       const Profile* activeProfile, const ChartTSKeys* activeChart);

}  // namespace volmerix
