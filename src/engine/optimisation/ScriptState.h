#pragma once

#include <string>
#include <utility>
#include <vector>

#include "script/Variant.h"
#include "script_host/ChartSession.h"

// What one test of the auto-substitution loop hands to the next: the script's
// globals and host variables, its random generator and the layer array. The
// parallel loop compares these to tell whether a run started where the
// previous one ended, and puts them back to resume a run elsewhere (another
// worker, another machine's shard).
namespace volmerix {

struct ScriptState {
  std::vector<std::pair<std::string, script::Variant>> Variables;  // in catalogue order
  std::uint32_t RandomSeed = 0;
  script::Variant Layers;
};

ScriptState CaptureState(const ChartSession& session);

// Puts a captured state into a session of the same trading system.
void RestoreState(ChartSession& session, const ScriptState& state);

// True when both states hold the same names with identical values (IdenticalValues).
bool SameState(const ScriptState& a, const ScriptState& b);

// 16 hex digits that differ when SameState would say no (a 64-bit hash of
// every name, kind and bit of value).
std::string StateFingerprint(const ScriptState& state);

}  // namespace volmerix
