/*
 * Maps the desktop structures to sections of the settings store and back. Each part has a load
 * function, which takes a default for each missing key, and a matching save function that writes
 * the same key names; a key added to one side has to be added to the other. Window places go
 * through a shared pair of helpers, and the main form's integers through one table. SaveDesktop()
 * runs the savers in a fixed order and clears old chart sections before writing new ones, while
 * start-up can list the stored charts with SavedChartSections() and read each with
 * LoadChartSection(). The script editor is loaded and saved separately.
 */
#include "settings/Desktop.h"

#include "common/NumberFormat.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsFile.h"

namespace volmerix {

namespace {

constexpr std::string_view MainFormSection = "MainForm";
constexpr std::string_view DebugMonitorSection = "DebugMonitor";
constexpr std::string_view StatisticLogSection = "StatisticLog";
constexpr std::string_view ScriptEditSection = "ScriptEdit";

// Pairs a key name with the member that holds its value, so loading and saving can run over the
// same list.
struct IntKey {
  std::string_view Name;
  int MainFormSettings::*Field;
};

// LoadMainForm() and SaveMainFormPlace() both loop over this list, so a new integer needs just a
// member with its default and a row here. The list is built on the first call and then shared.
const std::vector<IntKey>& MainFormPlaceKeys() {
  static const std::vector<IntKey> keys = {
      {"Left", &MainFormSettings::Left},
      {"Top", &MainFormSettings::Top},
      {"ToolBar1_Left", &MainFormSettings::ToolBar1_Left},
      {"ToolBar1_Top", &MainFormSettings::ToolBar1_Top},
      {"ToolBar2_Left", &MainFormSettings::ToolBar2_Left},
      {"ToolBar2_Top", &MainFormSettings::ToolBar2_Top},
      {"ToolBar3_Left", &MainFormSettings::ToolBar3_Left},
      {"ToolBar3_Top", &MainFormSettings::ToolBar3_Top},
      {"ToolBar4_Left", &MainFormSettings::ToolBar4_Left},
      {"ToolBar4_Top", &MainFormSettings::ToolBar4_Top},
  };
  return keys;
}

// Each key falls back on its own: a section that holds only "Left" keeps that value and takes the
// other three from `defaults`. Callers that pass none get WindowPlace's built-in values.
WindowPlace LoadPlace(const IniStore& settings, std::string_view section, const WindowPlace& defaults = {}) {
  WindowPlace place;
  place.Left = settings.ReadInteger(section, "Left", defaults.Left);
  place.Top = settings.ReadInteger(section, "Top", defaults.Top);
  place.Height = settings.ReadInteger(section, "Height", defaults.Height);
  place.Width = settings.ReadInteger(section, "Width", defaults.Width);
  return place;
}

void SavePlace(const WindowPlace& place, std::string_view section, IniStore& settings) {
  settings.WriteInteger(section, "Left", place.Left);
  settings.WriteInteger(section, "Top", place.Top);
  settings.WriteInteger(section, "Height", place.Height);
  settings.WriteInteger(section, "Width", place.Width);
}

}  // namespace

std::string ChartSectionName(int n) { return "CH_" + std::to_string(n); }

// Defaults are read from a default-constructed object, so they are stated once, in the struct's
// member initializers.
MainFormSettings LoadMainForm(const IniStore& settings) {
  const MainFormSettings defaults;
  MainFormSettings values;
  for (const IntKey& key : MainFormPlaceKeys())
    values.*key.Field = settings.ReadInteger(MainFormSection, key.Name, defaults.*key.Field);
  values.StartAccount = settings.ReadString(MainFormSection, "StartAccount", defaults.StartAccount);
  values.LotParam = settings.ReadString(MainFormSection, "LotParam", defaults.LotParam);
  return values;
}

void SaveMainFormPlace(const MainFormSettings& values, IniStore& settings) {
  for (const IntKey& key : MainFormPlaceKeys()) settings.WriteInteger(MainFormSection, key.Name, values.*key.Field);
}

// Separate from the places because SaveDesktop() writes these two keys last. The values are free
// text, and SingleLine() is applied because an INI value has to fit on one line.
void SaveMainFormAccount(const MainFormSettings& values, IniStore& settings) {
  settings.WriteString(MainFormSection, "StartAccount", SingleLine(values.StartAccount));
  settings.WriteString(MainFormSection, "LotParam", SingleLine(values.LotParam));
}

DebugMonitorSettings LoadDebugMonitor(const IniStore& settings) {
  DebugMonitorSettings values;
  values.Visible = settings.ReadBool(DebugMonitorSection, "Visible", true);
  values.Place = LoadPlace(settings, DebugMonitorSection);
  return values;
}

// When the monitor doesn't exist its place keys are not written, so the place stored earlier stays
// in the store instead of being overwritten with the struct's defaults.
void SaveDebugMonitor(const DebugMonitorSettings& values, bool monitorExists, IniStore& settings) {
  settings.WriteBool(DebugMonitorSection, "Visible", values.Visible);
  if (monitorExists) SavePlace(values.Place, DebugMonitorSection, settings);
}

StatisticLogSettings LoadStatisticLog(const IniStore& settings) {
  StatisticLogSettings values;
  values.Place = LoadPlace(settings, StatisticLogSection);
  values.Visible = settings.ReadBool(StatisticLogSection, "Visible", true);
  // With no "ColWidths" key the widths keep the struct's initial values, since ReadColWidths() is
  // then not called.
  if (const auto text = settings.Find(StatisticLogSection, "ColWidths")) ReadColWidths(*text, values.ColWidths);
  return values;
}

void SaveStatisticLog(const StatisticLogSettings& values, IniStore& settings) {
  SavePlace(values.Place, StatisticLogSection, settings);
  settings.WriteBool(StatisticLogSection, "Visible", values.Visible);
  settings.WriteString(StatisticLogSection, "ColWidths", ColWidthsText(values.ColWidths));
}

// Passes its own default place, which differs from WindowPlace's: {268, 188, 751, 857} is left,
// top, height, width, so the height comes before the width.
ScriptEditSettings LoadScriptEdit(const IniStore& settings) {
  const ScriptEditSettings defaults;
  ScriptEditSettings values;
  values.Place = LoadPlace(settings, ScriptEditSection, defaults.Place);
  values.ClassesVisible = settings.ReadBool(ScriptEditSection, "ClassesVisible", defaults.ClassesVisible);
  return values;
}

void SaveScriptEdit(const ScriptEditSettings& values, IniStore& settings) {
  SavePlace(values.Place, ScriptEditSection, settings);
  settings.WriteBool(ScriptEditSection, "ClassesVisible", values.ClassesVisible);
}

// Probes each possible number instead of stopping at the first gap, so charts saved as 0 and 3 are
// both found.
std::vector<int> SavedChartSections(const IniStore& settings) {
  std::vector<int> sections;
  for (int n = 0; n <= LastChartSection; ++n)
    if (settings.HasSection(ChartSectionName(n))) sections.push_back(n);
  return sections;
}

// The section is checked before anything is read, so an absent chart gives nullopt and not a
// window full of defaults, and the caller's profile is left alone.
std::optional<ChartWindowSettings> LoadChartSection(const IniStore& settings, int n, Profile& profile) {
  const std::string section = ChartSectionName(n);
  if (!settings.HasSection(section)) return std::nullopt;
  const ChartWindowSettings defaults;
  ChartWindowSettings window;
  window.Place = LoadPlace(settings, section);
  window.Scale = settings.ReadInteger(section, "Scale", defaults.Scale);
  window.RatesDelim = settings.ReadInteger(section, "RatesDelim", defaults.RatesDelim);
  window.StepRates = settings.ReadInteger(section, "StepRates", defaults.StepRates);
  window.HorzScroll = settings.ReadInteger(section, "HorzScroll", defaults.HorzScroll);
  window.VertScroll = settings.ReadInteger(section, "VertScroll", defaults.VertScroll);
  window.VertAutoCorrect = settings.ReadBool(section, "VertAutoCorrect", defaults.VertAutoCorrect);
  window.Log_Height = settings.ReadInteger(section, "Log_Height", defaults.Log_Height);
  window.HistoryFileName = settings.ReadString(section, "HistoryFileName", "");
  window.ScriptFileName = settings.ReadString(section, "ScriptFileName", "");
  window.Currency = settings.ReadString(section, "Currency", "");
  window.Period = settings.ReadString(section, "Period", "");
  window.BGPeriod = settings.ReadString(section, "BGPeriod", "");
  // The display keys share the chart's section but go straight into the caller's profile, not into
  // the returned window.
  LoadDisplayProfile(profile, settings, section);
  return window;
}

// Overwrites its keys without clearing the section first; SaveDesktop() relies on
// EraseChartSections() for that. The key names have to match those in LoadChartSection().
void SaveChartSection(const ChartWindowSettings& window, const Profile& profile, int n, IniStore& settings) {
  const std::string section = ChartSectionName(n);
  SavePlace(window.Place, section, settings);
  settings.WriteInteger(section, "Scale", window.Scale);
  settings.WriteInteger(section, "RatesDelim", window.RatesDelim);
  settings.WriteInteger(section, "StepRates", window.StepRates);
  settings.WriteInteger(section, "HorzScroll", window.HorzScroll);
  settings.WriteInteger(section, "VertScroll", window.VertScroll);
  settings.WriteBool(section, "VertAutoCorrect", window.VertAutoCorrect);
  settings.WriteInteger(section, "Log_Height", window.Log_Height);
  settings.WriteString(section, "HistoryFileName", SingleLine(window.HistoryFileName));
  settings.WriteString(section, "ScriptFileName", SingleLine(window.ScriptFileName));
  settings.WriteString(section, "Currency", SingleLine(window.Currency));
  settings.WriteString(section, "Period", SingleLine(window.Period));
  settings.WriteString(section, "BGPeriod", SingleLine(window.BGPeriod));
  SaveDisplayProfile(profile, settings, section);
}

// Covers the same range as SavedChartSections(), so after this call no chart is left for it to
// find.
void EraseChartSections(IniStore& settings) {
  for (int n = 0; n <= LastChartSection; ++n) settings.EraseSection(ChartSectionName(n));
}

// The caller's chart order sets the order of writing, while each chart's Index picks its section;
// two charts with the same Index would write to the same one.
void SaveDesktop(const DesktopState& desktop, IniStore& settings) {
  SaveMainFormPlace(desktop.MainForm, settings);
  SaveDebugMonitor(desktop.DebugMonitor, desktop.DebugMonitorExists, settings);
  SaveStatisticLog(desktop.StatisticLog, settings);
  // Has to come before the loop. If three charts were stored and only chart 0 is open now, CH_1
  // and CH_2 would otherwise remain and be restored at the next start.
  EraseChartSections(settings);
  // Stands in for charts whose ChartProfile is null, so their display keys are written with
  // default values.
  const Profile fallback;
  for (const SavedChart& chart : desktop.Charts)
    SaveChartSection(chart.Window, chart.ChartProfile ? *chart.ChartProfile : fallback, chart.Index, settings);
  SaveMainFormAccount(desktop.MainForm, settings);
}

}  // namespace volmerix
