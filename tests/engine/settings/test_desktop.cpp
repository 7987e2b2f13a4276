/*
 * Checks how window places, column widths and chart sections pass between the settings structs and
 * an IniStore. Everything stays in memory: text is parsed into a store and loaded into structs, or
 * structs are saved and loaded again. Missing or unreadable numbers fall back to their defaults
 * one by one, without spoiling their neighbours. Chart windows live in numbered CH_ sections,
 * which a desktop save replaces as a group.
 */
#include <gtest/gtest.h>

#include "common/IniStore.h"
#include "settings/Desktop.h"
#include "settings/ProfileKeys.h"

using namespace volmerix;

TEST(Desktop, DefaultsWithoutASettingsFile) {
  const IniStore empty;
  const MainFormSettings main = LoadMainForm(empty);
  // Comparing with a default-built struct ties the loader's fallbacks to the member defaults; the
  // literals after it pin the defaults themselves.
  EXPECT_EQ(main, MainFormSettings{});
  EXPECT_EQ(main.ToolBar1_Top, 28);
  EXPECT_EQ(main.ToolBar3_Left, 339);
  EXPECT_EQ(main.ToolBar4_Top, 54);
  EXPECT_EQ(main.StartAccount, "1000");
  EXPECT_EQ(main.LotParam, "10000");
  const DebugMonitorSettings monitor = LoadDebugMonitor(empty);
  EXPECT_TRUE(monitor.Visible);
  // The order inside WindowPlace is left, top, height, width: in ScriptEditorPlaceAndTree {10, 20,
  // 300, 400} is written as Left=10, TOP=20, Height=300, Width=400.
  EXPECT_EQ(monitor.Place, (WindowPlace{680, 778, 245, 603}));
  const StatisticLogSettings log = LoadStatisticLog(empty);
  EXPECT_TRUE(log.Visible);
  EXPECT_EQ(ColWidthsText(log.ColWidths), "152; 52; 58; 61; 70; 59; 30; 52; 56; 74; 73; 76; 54; 33; 25");
  EXPECT_TRUE(SavedChartSections(empty).empty());
}

TEST(Desktop, ColumnWidthsAreReadWidthByWidth) {
  const ColumnWidths defaults = StatisticLogSettings().ColWidths;
  struct Case {
    const char* Text;
    std::vector<int> First;  // expected leading widths; the rest keep their defaults
  };
  const Case cases[] = {
      {"100; 50", {100, 50, 58}},
      {"100;50", {100, 50, 58}},
      {"100; x; 7", {100, 52, 7}},  // an entry that is no number keeps its column
      {"", {152}},
      {"9;", {9, 52}},
      {"12; x; 9", {12, 52, 9}},
      {"152; 52; 58; 61; 70; 59; 30; 52; 56; 74; 73; 76; 54; 33; 25", {152, 52, 58, 61, 70, 59, 30, 52, 56, 74, 73,
                                                                    76, 54, 33, 25}},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh defaults because ReadColWidths changes just the columns it can
    // read: "100; x; 7" gives 100, 52, 7, where 52 is left from the default.
    ColumnWidths widths = defaults;
    ReadColWidths(c.Text, widths);
    for (size_t i = 0; i < c.First.size(); ++i) EXPECT_EQ(widths[i], c.First[i]) << c.Text << " column " << i;
    for (size_t i = c.First.size(); i < widths.size(); ++i) EXPECT_EQ(widths[i], defaults[i]) << c.Text;
  }
  ColumnWidths widths = defaults;
  ReadColWidths("1; 2; 3; 4; 5; 6; 7; 8; 9; 10; 11; 12; 13; 14; 15; 16; 17", widths);  // beyond 15 ignored
  EXPECT_EQ(widths[14], 15);
  EXPECT_EQ(widths[0], 1);
}

TEST(Desktop, ScriptEditorPlaceAndTree) {
  const ScriptEditSettings defaults = LoadScriptEdit(IniStore());
  EXPECT_EQ(defaults.Place, (WindowPlace{268, 188, 751, 857}));
  EXPECT_FALSE(defaults.ClassesVisible);

  // The section is found although its case differs from the ScriptEdit used below.
  IniStore settings = IniStore::FromText("[scriptedit]\nTOP=40\nWidth=wide\n");
  ScriptEditSettings read = LoadScriptEdit(settings);
  EXPECT_EQ(read.Place, (WindowPlace{268, 40, 751, 857}));  // a width that is no number keeps its default

  ScriptEditSettings values;
  values.Place = {10, 20, 300, 400};
  values.ClassesVisible = true;
  SaveScriptEdit(values, settings);
  EXPECT_EQ(LoadScriptEdit(settings), values);
  std::vector<std::string> keys;
  for (const auto& [key, value] : settings.ReadSection("ScriptEdit")) keys.push_back(key + "=" + value);
  // Saving updates existing keys in place, so TOP and Width stay first, and appends the new ones
  // after them.
  EXPECT_EQ(keys, (std::vector<std::string>{"TOP=20", "Width=400", "Left=10", "Height=300", "ClassesVisible=1"}));
}

TEST(Desktop, ChartSectionsRoundTripWithTheirFileNames) {
  // CH_9 has no keys; neither it nor CH_3 may be listed after the save.
  IniStore settings = IniStore::FromText("[CH_3]\nScale=1\n[CH_101]\nScale=2\n[CH_9]\n");
  ChartWindowSettings window;
  window.Place = {1, 2, 3, 4};
  window.Scale = 40;
  window.RatesDelim = 6;
  window.StepRates = 7;
  window.HorzScroll = 800;
  window.VertScroll = -3;
  window.VertAutoCorrect = false;
  window.Log_Height = 90;
  window.HistoryFileName = "C:\\История\\GBPUSD60.txt";
  window.ScriptFileName = "C:\\Скрипты\\Канал.pas";
  window.Currency = "GBP/USD";
  window.Period = "H1";
  window.BGPeriod = "H4";
  Profile profile;
  profile.MinCandle = "77";
  profile.ShowOrders = true;

  DesktopState desktop;
  desktop.MainForm.Left = 12;
  desktop.MainForm.StartAccount = "5000";
  desktop.DebugMonitor.Visible = false;
  desktop.DebugMonitor.Place = {5, 6, 7, 8};
  desktop.DebugMonitorExists = false;
  desktop.StatisticLog.Visible = false;
  desktop.StatisticLog.ColWidths[0] = 200;
  // The chart entries hold a pointer to their profile, so it has to live until the save is done.
  // Both charts share one here, and chart 7 has default window settings.
  desktop.Charts = {{4, window, &profile}, {7, ChartWindowSettings{}, &profile}};
  SaveDesktop(desktop, settings);

  EXPECT_EQ(SavedChartSections(settings), (std::vector<int>{4, 7}));  // the old CH_3 is gone
  EXPECT_TRUE(settings.HasSection("CH_101"));  // beyond the restored range: not touched
  Profile read;
  const auto readWindow = LoadChartSection(settings, 4, read);
  ASSERT_TRUE(readWindow);
  EXPECT_EQ(*readWindow, window);
  EXPECT_EQ(read.MinCandle, "77");
  EXPECT_TRUE(read.ShowOrders);
  // A section that does not exist gives an empty result, so a caller can tell it from a section
  // that holds defaults.
  EXPECT_FALSE(LoadChartSection(settings, 5, read));

  EXPECT_EQ(LoadMainForm(settings).Left, 12);
  EXPECT_EQ(LoadMainForm(settings).StartAccount, "5000");
  EXPECT_FALSE(LoadDebugMonitor(settings).Visible);
  EXPECT_FALSE(settings.Find("DebugMonitor", "Left"));  // no monitor, no place
  EXPECT_EQ(LoadStatisticLog(settings), desktop.StatisticLog);

  const auto keys = settings.ReadSection("CH_4");
  // Sixteen window keys come first, then the 37 display keys of the profile, so index 16 is the
  // first display key.
  ASSERT_EQ(keys.size(), 16u + 37u);
  EXPECT_EQ(keys[11].first, "HistoryFileName");
  EXPECT_EQ(keys[16].first, "ShowCandles");
}

TEST(Desktop, MonitorPlaceIsWrittenWhenItExists) {
  IniStore settings;
  DebugMonitorSettings monitor;
  monitor.Place = {1, 2, 3, 4};
  // The second argument says whether the monitor exists; with true the place is written too, in
  // contrast to the desktop saved above.
  SaveDebugMonitor(monitor, true, settings);
  EXPECT_EQ(LoadDebugMonitor(settings), monitor);
}

TEST(Desktop, UnreadableIntegersTakeTheirDefaults) {
  const IniStore settings = IniStore::FromText("[MainForm]\nLeft=abc\nToolBar1_Top=\n[CH_0]\nScale=big\nLog_Height=12\n");
  EXPECT_EQ(LoadMainForm(settings).Left, 0);
  EXPECT_EQ(LoadMainForm(settings).ToolBar1_Top, 28);
  Profile p;
  const auto window = LoadChartSection(settings, 0, p);
  // One bad key does not reject the section: Scale falls back to 100 while Log_Height=12 is still
  // read.
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Scale, 100);
  EXPECT_EQ(window->Log_Height, 12);
}
