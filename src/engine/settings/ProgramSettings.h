#pragma once

#include <cstdint>
#include <string>

// The program-wide settings of the settings dialog, kept in section "Config"
// of "Volmerix.ini". Values are held as the texts the dialog's controls hold;
// the readers convert (a spread that is not a whole number fails where it is
// read). One instance is shared read-only by the charts of a run and copied
// for worker threads.
namespace volmerix {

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
  std::string ScriptsPath;  // empty: the program's folder followed by "Scripts"
};

}  // namespace volmerix
