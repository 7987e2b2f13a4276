/*
 * Moves a trading system between a chart session and its file, changing the session only after the
 * file work has succeeded.
 */
#include "script_host/TradingSystem.h"

#include "common/Errors.h"
#include "settings/TradingSystemFile.h"
#include "common/Text.h"

namespace volmerix {

void LoadTradingSystem(ChartSession& session, const std::string& fileName) {
  // LoadTSFile() fills local copies, so an exception leaves the session as it was.
  Profile profile = session.Chart.Profile;
  ChartTSKeys keys{std::string(session.Script.dialect()), session.Chart.LayersCount};
  std::vector<std::string> lines = LoadTSFile(fileName, profile, &keys);
  // The first step that touches the session; a refused dialect throws before the script, profile
  // or layer count is replaced.
  if (!session.Script.setDialect(keys.SyntaxType))
    throw VolmerixError("Неизвестный язык скрипта: " + QuotedInput(keys.SyntaxType));
  session.Script.lines() = std::move(lines);
  session.Chart.Profile = std::move(profile);
  session.Chart.LayersCount = keys.LayersCount;
  session.Chart.ScriptFileName = fileName;
  session.Chart.TSModified = false;
}

void SaveTradingSystem(ChartSession& session, const std::string& fileName) {
  const ChartTSKeys keys{std::string(session.Script.dialect()), session.Chart.LayersCount};
  // Works on a copy, stored back once the write has succeeded.
  Profile profile = session.Chart.Profile;
  SaveTSFile(fileName, session.Script.lines(), profile, &keys, session.Settings->CreateBackup);
  session.Chart.Profile = std::move(profile);
  session.Chart.ScriptFileName = fileName;
  session.Chart.TSModified = false;
}

}  // namespace volmerix
