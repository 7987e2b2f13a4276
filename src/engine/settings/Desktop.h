#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/IniStore.h"
#include "settings/Profile.h"
#include "settings/StatisticLogColumns.h"

// The desktop kept in the settings file: the main window and its tool bars
// ("MainForm"), the debug monitor ("DebugMonitor"), the statistics log
// ("StatisticLog"), the script editor ("ScriptEdit") and one section per
// chart window, "CH_0" to "CH_100".
// Integers are written in decimal, yes/no as "1"/"0"; a missing key, or one
// that is not an integer where one is expected, takes its default.
namespace volmerix {

struct MainFormSettings {
  int Left = 0, Top = 0;
  int ToolBar1_Left = 0, ToolBar1_Top = 28;
  int ToolBar2_Left = 0, ToolBar2_Top = 2;
  int ToolBar3_Left = 339, ToolBar3_Top = 2;
  int ToolBar4_Left = 339, ToolBar4_Top = 54;
  std::string StartAccount = "1000";
  std::string LotParam = "10000";

  bool operator==(const MainFormSettings&) const = default;
};

struct WindowPlace {
  int Left = 680, Top = 778, Height = 245, Width = 603;

  bool operator==(const WindowPlace&) const = default;
};

struct DebugMonitorSettings {
  bool Visible = true;
  WindowPlace Place;  // written only while the monitor exists

  bool operator==(const DebugMonitorSettings&) const = default;
};

struct StatisticLogSettings {
  WindowPlace Place;
  bool Visible = true;
  ColumnWidths ColWidths = {152, 52, 58, 61, 70, 59, 30, 52, 56, 74, 73, 76, 54, 33, 25};

  bool operator==(const StatisticLogSettings&) const = default;
};

// Section "ScriptEdit": the script editor's place and whether its function
// tree is shown. Read when the editor is created, written when it closes.
struct ScriptEditSettings {
  WindowPlace Place = {268, 188, 751, 857};
  bool ClassesVisible = false;

  bool operator==(const ScriptEditSettings&) const = default;
};

ScriptEditSettings LoadScriptEdit(const IniStore& settings);
// "Left", "Top", "Height", "Width", then "ClassesVisible".
void SaveScriptEdit(const ScriptEditSettings& values, IniStore& settings);

// The keys of a chart section besides the display keys of its profile.
struct ChartWindowSettings {
  WindowPlace Place;
  int Scale = 100;      // position of the scale control
  int RatesDelim = 5;   // position of the price-compression control
  int StepRates = 1;    // position of the price-step control
  int HorzScroll = 0;
  int VertScroll = 0;
  bool VertAutoCorrect = true;
  int Log_Height = 69;
  std::string HistoryFileName;
  std::string ScriptFileName;
  std::string Currency;
  std::string Period;
  std::string BGPeriod;

  bool operator==(const ChartWindowSettings&) const = default;
};

inline constexpr int LastChartSection = 100;

// "CH_" + n.
std::string ChartSectionName(int n);

MainFormSettings LoadMainForm(const IniStore& settings);
// The window's and the tool bars' places.
void SaveMainFormPlace(const MainFormSettings& values, IniStore& settings);
// StartAccount and LotParam.
void SaveMainFormAccount(const MainFormSettings& values, IniStore& settings);

DebugMonitorSettings LoadDebugMonitor(const IniStore& settings);
// Visible always; the place only when the monitor exists.
void SaveDebugMonitor(const DebugMonitorSettings& values, bool monitorExists, IniStore& settings);

StatisticLogSettings LoadStatisticLog(const IniStore& settings);
void SaveStatisticLog(const StatisticLogSettings& values, IniStore& settings);

// The numbers 0..100 of the chart sections that hold at least one key, in
// order: the charts to restore.
std::vector<int> SavedChartSections(const IniStore& settings);

// Reads section "CH_" + n: the window keys and the profile's display keys.
// Nothing when the section holds no key (the profile is then untouched).
// The caller fills the profile's BGPeriod list from the period table and then
// selects window.BGPeriod in it.
std::optional<ChartWindowSettings> LoadChartSection(const IniStore& settings, int n, Profile& profile);
// Writes section "CH_" + n: the window keys (HistoryFileName and ScriptFileName
// included, which start-up needs), then the profile's display keys.
void SaveChartSection(const ChartWindowSettings& window, const Profile& profile, int n, IniStore& settings);
void EraseChartSections(IniStore& settings);

// One chart window to save: its index in the program's list of open windows.
struct SavedChart {
  int Index = 0;
  ChartWindowSettings Window;
  const Profile* ChartProfile = nullptr;
};

struct DesktopState {
  MainFormSettings MainForm;
  DebugMonitorSettings DebugMonitor;
  bool DebugMonitorExists = false;
  StatisticLogSettings StatisticLog;
  std::vector<SavedChart> Charts;
};

// Saving the desktop at closing: "MainForm" places, "DebugMonitor",
// "StatisticLog", the old chart sections erased, one section per chart (an
// index above 100 is written all the same but never restored), then
// StartAccount and LotParam.
void SaveDesktop(const DesktopState& desktop, IniStore& settings);

}  // namespace volmerix
