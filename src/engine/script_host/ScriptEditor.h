#pragma once

#include <string>
#include <string_view>

#include "trading/MoneyRules.h"

// The rules of the script editor window that need no window: the layer-count
// edit and the file name a new trading system gets.
namespace volmerix {

// "Число графических слоев" after every change: an empty text, one that is not
// an integer or a negative number becomes "0" and is Replaced (the window
// selects it); a number above 20 (MaxLayers) becomes "20", not selected;
// anything else stays as typed. The window sets Text when it differs.
EditCorrection LayersCountEditValue(std::string_view text);

// The trading-system file "Новый" gives a chart: the program's folder, then the
// name of the history file without its folder ("/" or "\" ends a folder) and
// with its extension replaced by ".pas" (".pas" added to a name without one).
// "C:\Data\GBP_D.txt" in the folder "/opt/volmerix" gives "/opt/volmerix/GBP_D.pas".
std::string NewTradingSystemFileName(const std::string& programFolder, std::string_view historyFileName);

}  // namespace volmerix
