#pragma once

#include <string>

#include "script_host/ChartSession.h"

namespace volmerix {

// "Загрузить торговую систему...": reads a trading-system file into the
// chart: the script text and its dialect, the layer count and the profile's
// trading-system keys; the chart's ScriptFileName names the file afterwards.
// The script is not compiled here (loading a history compiles it). Throws
// FileError for a missing or unreadable file and VolmerixError for an
// unknown dialect; the chart is then unchanged.
void LoadTradingSystem(ChartSession& session, const std::string& fileName);

// "Сохранить" / "Сохранить как...": writes the chart's script lines, dialect,
// layer count and profile block into a trading-system file (SaveTSFile, with
// the ".bak" copy when the program setting CreateBackup is on). Afterwards the
// chart's ScriptFileName names the file and TSModified is false. Throws what
// SaveTSFile throws; the chart is then unchanged.
void SaveTradingSystem(ChartSession& session, const std::string& fileName);

}  // namespace volmerix
