#pragma once

#include <string>
#include <string_view>

#include "script_host/ChartSession.h"

// Compilation of a chart's trading system and the exchange of the interface
// variables with its script.
namespace volmerix {

// Clears the chart's script, puts the default script in when it has no lines,
// creates the layer array anew (and the chart's layer store, emptied, when the
// layer count changed), sets the interface variables, names the log
// after the script's first line and compiles. A failure shows the compile-error
// box ("Ошибка компиляции в " + position + " - " + message) through the
// session's prompts; the script keeps its error texts.
void CompileScript(ChartSession& session);

// Sets the interface variables of the chart's script from the chart's state,
// in the order the trading systems have always seen them; also resets the
// pending lot. The first call after a compilation resolves the handles; later
// calls go through them.
void AddVariablesToScript(ChartSession& session);
// The same with MinCandle given: the candle step has read it already.
void AddVariablesToScript(ChartSession& session, int minCandle);

// Makes `to` equal to `from` in a buffer of its own: element by element into
// the array `to` owns already when both have the same element type and
// bounds, otherwise as a copy. The session and its script each keep their own
// layer array this way, so the script's first write on a candle copies
// nothing, while the session still holds the array of the last read-back for
// a script that fails or replaces its Layers.
void CopyLayerArray(script::Variant& to, const script::Variant& from);

// The log caption a script's first line gives: the line without its first
// three characters, blanks trimmed ("// MA Cross" gives "MA Cross").
std::string LogCaptionOf(std::string_view firstLine);

// The texts of the two error reports.
std::string CompileErrorText(const script::Script& script);      // the box shown on a failed compilation
std::string CompileErrorLogLine(const script::Script& script);   // the log line of a candle step
std::string RuntimeErrorText(const std::string& message);        // the run-time error box

}  // namespace volmerix
