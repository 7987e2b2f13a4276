#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/Script.h"

// Helpers of the engine's tests: a unit with a few host names, and running a
// text with ShowMessage output collected line by line.
namespace volmerix::script::scripttest {

struct Output {
  std::vector<std::string> lines;
};

inline void Collect(void* host, std::string_view text) {
  static_cast<Output*>(host)->lines.emplace_back(text);
}

// Joins lines with "\n".
inline std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += l;
    s += '\n';
  }
  return s;
}

struct RunResult {
  bool compiled = false;
  std::string compileError;  // "line:column message"
  std::string output;        // ShowMessage lines, each ending with "\n"
  std::string runError;      // "line:column message" of an uncaught run-time error
};

inline RunResult RunScript(const GlobalUnit& unit, std::string_view dialect, std::string_view text, int runs = 1) {
  Script script(unit);
  script.setDialect(dialect);
  script.setText(text);
  Output out;
  script.setHostContext(&out);
  script.setMessageHandler(&Collect);
  RunResult r;
  r.compiled = script.compile();
  if (!r.compiled) {
    r.compileError = script.errorPos() + " " + script.errorMessage();
    return r;
  }
  for (int i = 0; i < runs; ++i) {
    try {
      script.execute();
    } catch (const ScriptError& e) {
      r.runError = std::to_string(e.line()) + ":" + std::to_string(e.column()) + " " + e.what();
      break;
    }
  }
  r.output = Join(out.lines);
  return r;
}

inline const GlobalUnit& EmptyUnit() {
  static GlobalUnit unit;
  return unit;
}

}  // namespace volmerix::script::scripttest
