#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "script_host/ChartSession.h"
#include "script_host/ScriptInterface.h"
#include "settings/ProgramSettings.h"
#include "statistics/StatisticLog.h"
#include "test_driver/TestDriver.h"

// A chart as the desktop program holds it, with boxes that record instead of
// asking, and a small generated GBP/USD hourly history.
namespace volmerix::testing {

class RecordingPrompts final : public SessionPrompts {
public:
  std::vector<std::string> CompileErrors, RuntimeErrors, Errors;
  int EditorOpened = 0;
  bool AnswerYes = false;
  void CompileErrorBox(const std::string& text) override { CompileErrors.push_back(text); }
  bool RuntimeErrorBox(const std::string& text) override {
    RuntimeErrors.push_back(text);
    return AnswerYes;
  }
  void ErrorBox(const std::string& text) override { Errors.push_back(text); }
  void OpenScriptEditor() override { ++EditorOpened; }
};

// n hourly candles from 02.01.2007 00:00; the close swings in a wave of about
// 21 candles and 100 points, so systems that follow it win and lose.
inline std::string HistoryText(int n, const std::string& ticker = "GBPUSD") {
  std::string text = "<TICKER>,<PER>,<DTYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOLUME>\r\n";
  double previous = 1.5000;
  for (int k = 0; k < n; ++k) {
    const double close = std::round((1.5000 + 0.0050 * std::sin(k * 0.3) + 0.0001 * (k % 7)) * 10000) / 10000;
    const double high = std::max(previous, close) + 0.0005, low = std::min(previous, close) - 0.0005;
    char line[160];
    std::snprintf(line, sizeof line, "%s,60,200701%02d,%02d0000,%.4f,%.4f,%.4f,%.4f,%d\r\n", ticker.c_str(),
                  2 + k / 24, k % 24, previous, high, low, close, 100 + k);
    text += line;
    previous = close;
  }
  return text;
}

class BacktestFixture : public ::testing::Test {
protected:
  BacktestFixture() {
    RegisterScriptInterface(Unit);
    Unit.freeze();
    SessionPtr = std::make_unique<ChartSession>(Unit, Settings);
    Session().Log = &Log;
    Session().Prompts = &Prompts;
    DriverPtr = std::make_unique<TestDriver>(Session());
  }

  ChartSession& Session() { return *SessionPtr; }
  TestDriver& Driver() { return *DriverPtr; }
  Chart& TheChart() { return SessionPtr->Chart; }
  Profile& TheProfile() { return SessionPtr->Chart.Profile; }

  // Sets the trading system and loads a history of `candles` candles; with
  // loop the profile's "Запускать цикл после загрузки истории" stays checked.
  bool Load(const std::string& script, int candles = 40, bool loop = false,
            const std::string& dialect = "PascalScript") {
    Session().Script.setText(script);
    EXPECT_TRUE(Session().Script.setDialect(dialect));
    TheProfile().LoopAfterHistoryLoaded = loop;
    return Driver().LoadHistory(true, false, HistoryText(candles));
  }

  double Global(const std::string& name) const { return SessionPtr->Script.getVariable(name).toReal(); }

  const std::vector<std::string>& LogLines() const { return SessionPtr->Chart.Log.Lines(); }
  int CountLog(const std::string& line) const {
    return static_cast<int>(std::count(LogLines().begin(), LogLines().end(), line));
  }
  int CountLogStarting(const std::string& prefix) const {
    return static_cast<int>(std::count_if(LogLines().begin(), LogLines().end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  bool LogHas(const std::string& line) const { return CountLog(line) > 0; }

  script::GlobalUnit Unit;
  ProgramSettings Settings;
  StatisticLog Log;
  RecordingPrompts Prompts;
  std::unique_ptr<ChartSession> SessionPtr;
  std::unique_ptr<TestDriver> DriverPtr;
};

}  // namespace volmerix::testing
