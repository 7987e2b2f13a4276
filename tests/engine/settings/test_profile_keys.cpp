/*
 * Checks how a Profile is stored and read back: the 37 display keys go into a named section, the
 * trading system keys into [Config] and the parameter grid into [ForeignParams]. ChangedProfile
 * supplies altered values, so that one lost on the way shows up. The tests keep two sets of values
 * apart, those of a newly built Profile and those a missing key reads as. Dialect and layer count
 * belong to the chart and travel separately in ChartTSKeys, passed by pointer and left out with
 * nullptr.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "common/Cp1251.h"
#include "common/IniStore.h"
#include "settings/ProfileKeys.h"
#include "TempDir.h"

using namespace volmerix;

namespace {

// A profile whose every stored value differs from both its initial and its
// default value.
Profile ChangedProfile() {
  // A new display key needs a changed value here, or
  // DisplayKeysAreWrittenInOrderAndEveryOneChanges fails.
  Profile p;
  p.ShowCandles = false;
  p.CandleWidth = "3";
  p.WhiteColor = 255;
  p.BlackColor = 65535;
  p.BGCandleWidth = "4";
  p.BGWhiteColor = 1;
  p.BGBlackColor = 2;
  p.OrderWidth = "5";
  p.ExOrderColor = 3;
  p.OrderColor = 4;
  p.ShowOrders = true;
  p.ShowPositions = false;
  p.ProfitColor = 5;
  p.LossColor = 6;
  p.ParitetColor = 7;
  p.ProfitWidth = "6";
  p.LossWidth = "7";
  p.ParitetWidth = "8";
  p.PanelVisible = false;
  p.LoopFromFirst = false;
  p.LoopAfterHistoryLoaded = false;
  p.DebugWidth = "9";
  p.DebugScale = "33";
  p.ShowGistBargains = false;
  p.ShowGistAccount = false;
  p.ShowMaxAccountValue = false;
  p.ShowAccount = false;
  p.GistBargains_color = 8;
  p.MaxAccountValue_color = 9;
  p.Account_color = 10;
  p.GistAccount_positive_color = 0xFF000018;  // a system colour
  p.GistAccount_negative_color = 12;
  p.ShowFPType = 1;
  p.ShowFPCount = "2";
  p.ShowFPColor = 13;
  p.MinCandle = "150";
  p.LastCandle = "900";

  // From here on the values are trading system keys, handled by SaveTSProfile and LoadTSProfile;
  // SaveDisplayProfile writes none of them.
  p.Code_Absent = "15";
  p.Code_Small = "45";
  p.Code_Average = "85";
  p.Code_Candles = "30";
  p.Code_Mode = 0;
  p.LoadCandles = "5000";
  p.Signals.SetDefault();
  p.Signals.Cell(7, SignalFirstColumn) = "2.5";
  // Row 0 is the header. The parameter rows cover what the stored form "value, ... // comment"
  // makes difficult: a comment that itself holds // and a comma, negative numbers and a non-Latin
  // name.
  p.ForeignParams.Rows = {ParameterGrid::Header(),
                          {"Opt3", "channel length", "25", "1", "10", "40", "5", "30"},
                          {"Фильтр", "порог // второй, третий", "-0.5", "0", "-1", "1", "0.1", "0"},
                          {"Last", "", "1", "2", "3", "4", "5", "6"}};
  return p;
}

}  // namespace

TEST(ProfileKeys, DisplayKeysAreWrittenInOrderAndEveryOneChanges) {
  IniStore store;
  SaveDisplayProfile(ChangedProfile(), store, "Changed");
  SaveDisplayProfile(Profile::DisplayDefaults(), store, "Defaults");
  SaveDisplayProfile(Profile(), store, "Initial");
  const auto changed = store.ReadSection("Changed");
  // ASSERT and not EXPECT, because the loop indexes DisplayKeyNames() with the same counter and a
  // wrong size has to stop the test first.
  ASSERT_EQ(changed.size(), 37u);
  ASSERT_EQ(DisplayKeyNames().size(), 37u);
  for (size_t i = 0; i < changed.size(); ++i) {
    EXPECT_EQ(changed[i].first, DisplayKeyNames()[i]);
    // The fixture must touch every key, or the round trip below proves nothing for it.
    EXPECT_NE(changed[i].second, *store.Find("Defaults", changed[i].first)) << changed[i].first;
    EXPECT_NE(changed[i].second, *store.Find("Initial", changed[i].first)) << changed[i].first;
  }
  // Colours are stored as signed 32-bit decimals: 0xFF000018 is 4278190104, and 4278190104 -
  // 4294967296 = -16777192.
  EXPECT_EQ(store.ReadString("Changed", "GistAccount_positive_color", ""), "-16777192");
  EXPECT_EQ(store.ReadString("Changed", "ShowCandles", ""), "0");
  EXPECT_EQ(store.ReadString("Changed", "ShowOrders", ""), "1");
}

TEST_F(TempDirTest, ProfileRoundTripsThroughTheSettingsFile) {
  const std::string file = PathOf("Volmerix.ini");
  Profile original = ChangedProfile();
  original.Signals.Cell(0, SignalFirstColumn) = "";
  original.Signals.Cell(111, SignalSecondColumn) = "";
  SaveDisplayProfile(original, file, "CH_0");
  // Loaded after the display keys were saved, so the store already holds CH_0 when the trading
  // system keys are added and the whole is written back to the same file.
  IniStore settings = IniStore::Load(file);
  const ChartTSKeys chartKeys{"BasicScript", 12};
  SaveTSProfile(original, settings, &chartKeys);
  settings.Save(file);

  Profile read;
  ChartTSKeys readKeys;
  // Saved as CH_0 and read as ch_0: the case of a section name does not matter.
  LoadDisplayProfile(read, file, "ch_0");
  ASSERT_TRUE(LoadTSProfile(read, IniStore::Load(file), &readKeys));

  // Comparing the whole Profile also catches fields that no single check names; just the two
  // emptied cells are adjusted first.
  Profile expected = original;
  expected.Signals.Cell(0, SignalFirstColumn) = "0";  // empty cells come back as "0"
  expected.Signals.Cell(111, SignalSecondColumn) = "0";
  EXPECT_EQ(read, expected);
  EXPECT_EQ(readKeys, chartKeys);
  EXPECT_EQ(read.ForeignParams.Rows[2][1], "порог // второй, третий");
}

TEST(ProfileKeys, MissingKeysTakeTheDefaultsNotTheInitialValues) {
  // A new Profile holds the initial values. Loading from an empty store must replace them, so
  // DebugWidth goes from 4 to 1 and DebugScale from 4 to 20.
  Profile p;
  EXPECT_EQ(p.ExOrderColor, 8421504u);
  EXPECT_EQ(p.DebugWidth, "4");
  EXPECT_EQ(p.DebugScale, "4");
  EXPECT_EQ(p.Code_Average, "80");
  EXPECT_EQ(p.Signals.Cell(0, SignalSecondColumn), "0");

  LoadDisplayProfile(p, IniStore(), "CH_0");
  EXPECT_EQ(p.ExOrderColor, 16711680u);
  EXPECT_EQ(p.DebugWidth, "1");
  EXPECT_EQ(p.DebugScale, "20");
  EXPECT_EQ(p.WhiteColor, 16711680u);
  EXPECT_EQ(p.BGWhiteColor, 12639424u);
  EXPECT_EQ(p.ParitetColor, 8388608u);
  EXPECT_EQ(p.GistAccount_negative_color, 255u);
  EXPECT_EQ(p.MinCandle, "1");
  EXPECT_EQ(p.LastCandle, "0");
  EXPECT_TRUE(p.ShowCandles);
  EXPECT_FALSE(p.ShowOrders);

  // A Config section with one key: every other trading-system key takes its default.
  ChartTSKeys chart{"JScript", 9};
  ASSERT_TRUE(LoadTSProfile(p, IniStore::FromText("[Config]\nCode_Small=40\n"), &chart));
  // JScript and 9 are overwritten, because a missing chart key is set to its default and not left
  // as it was.
  EXPECT_EQ(chart, ChartTSKeys{});
  EXPECT_EQ(p.Code_Absent, "20");
  EXPECT_EQ(p.Code_Small, "40");
  EXPECT_EQ(p.Code_Average, "90");
  EXPECT_EQ(p.Code_Candles, "20");
  EXPECT_EQ(p.Code_Mode, 2);
  EXPECT_EQ(p.LoadCandles, "0");
  EXPECT_EQ(p.Signals.ToText(), DefaultSignalsText);
  EXPECT_EQ(p.ForeignParams, ParameterGrid());  // no parameters: the grid keeps what it held
}

TEST(ProfileKeys, UnreadableValuesTakeTheirDefaults) {
  const IniStore store = IniStore::FromText(
      "[CH_1]\nShowCandles=yes\nShowPositions=2\nWhiteColor=blue\nBlackColor=-16777192\nShowFPType=7\n"
      "MinCandle=abc\nLastCandle=-4\nCandleWidth=wide\n"
      "[Config]\nLayersCount=many\nCode_Mode=x\nLoadCandles=-1\nSyntaxType=C++Script\n");
  Profile p;
  LoadDisplayProfile(p, store, "CH_1");
  EXPECT_TRUE(p.ShowCandles);
  EXPECT_TRUE(p.ShowPositions);
  EXPECT_EQ(p.WhiteColor, 16711680u);
  // A negative decimal is the signed form of a colour and is converted back to the same 32 bits,
  // -16777192 to 0xFF000018.
  EXPECT_EQ(p.BlackColor, 0xFF000018u);
  // Being a number is not enough: ShowFPType=7 and LastCandle=-4 both read as 0.
  EXPECT_EQ(p.ShowFPType, 0);
  EXPECT_EQ(p.MinCandle, "1");
  EXPECT_EQ(p.LastCandle, "0");
  EXPECT_EQ(p.CandleWidth, "wide");  // a text key is read as it stands; its reader converts

  ChartTSKeys chart;
  ASSERT_TRUE(LoadTSProfile(p, store, &chart));
  EXPECT_EQ(chart.LayersCount, 5);
  EXPECT_EQ(chart.SyntaxType, "C++Script");
  EXPECT_EQ(p.Code_Mode, 2);
  EXPECT_EQ(p.LoadCandles, "0");
  // Out-of-range values get the default: 21 layers give 5 and are not cut to 20, as
  // LayersCountEditValue would do, and mode 3 gives 2.
  const IniStore outOfRange = IniStore::FromText("[Config]\nLayersCount=21\nCode_Mode=3\n");
  ASSERT_TRUE(LoadTSProfile(p, outOfRange, &chart));
  EXPECT_EQ(chart.LayersCount, 5);
  EXPECT_EQ(p.Code_Mode, 2);
}

TEST(ProfileKeys, WithoutConfigKeysNothingChanges) {
  // Starting from a changed profile and non-default chart keys makes an unwanted reset visible.
  Profile p = ChangedProfile();
  const Profile before = p;
  ChartTSKeys chart{"JScript", 9};
  // A [Config] section without keys counts as no trading system at all, even though
  // [ForeignParams] holds a parameter. The false result tells the caller that profile and chart
  // were left alone.
  EXPECT_FALSE(LoadTSProfile(p, IniStore::FromText("[Config]\n[ForeignParams]\nA=1, 0, 0, 0, 0, 0 // x\n"), &chart));
  EXPECT_FALSE(LoadTSProfile(p, IniStore(), &chart));
  EXPECT_EQ(p, before);
  EXPECT_EQ(chart, (ChartTSKeys{"JScript", 9}));
}

TEST(ProfileKeys, SavingWithoutAChartLeavesDialectAndLayersAlone) {
  IniStore store = IniStore::FromText("[Config]\nSyntaxType=JScript\nLayersCount=8\nSpreadGBP=4\n");
  // With nullptr the two chart keys are neither written nor removed, so the store keeps JScript
  // and 8.
  SaveTSProfile(Profile(), store, nullptr);
  EXPECT_EQ(store.ReadString("Config", "SyntaxType", ""), "JScript");
  EXPECT_EQ(store.ReadInteger("Config", "LayersCount", 0), 8);
  EXPECT_EQ(store.ReadString("Config", "SpreadGBP", ""), "4");  // the program settings share the section
  // A new Profile already has parameter rows in its grid, and saving writes them although the
  // store had no such section.
  EXPECT_EQ(store.ReadString("ForeignParams", "Opt2", ""), "0, 0, 0, 0, 0, 0 //");
}

TEST(ProfileKeys, ParametersAreRewrittenFromTheGrid) {
  // Old must vanish: the section is rebuilt from the grid's rows, not merged with them.
  IniStore store = IniStore::FromText("[ForeignParams]\nOld=1, 0, 0, 0, 0, 0 // gone\n[Config]\nCode_Mode=1\n");
  Profile p;
  p.ForeignParams.Rows = {ParameterGrid::Header(),
                          {"Len", "first", "1", "0", "0", "0", "0", "0"},
                          {"", "unnamed", "2", "0", "0", "0", "0", "0"},
                          {"len", "second", "3", "0", "0", "0", "0", "0"}};
  SaveTSProfile(p, store, nullptr);
  const auto params = store.ReadSection("ForeignParams");
  ASSERT_EQ(params.size(), 1u);  // unnamed row left out; same name (any case) keeps the later row
  // Len and len are the same key, so the later row replaces the value 1 with 3, while the key
  // keeps its first spelling, as the reread row shows.
  EXPECT_EQ(params[0].second, "3, 0, 0, 0, 0, 0 // second");

  Profile read;
  ASSERT_TRUE(LoadTSProfile(read, store, nullptr));
  ASSERT_EQ(read.ForeignParams.ParameterCount(), 1);
  EXPECT_EQ(read.ForeignParams.Rows[1], (ParamRow{"Len", "second", "3", "0", "0", "0", "0", "0"}));
}

TEST(ProfileKeys, DefaultProfileInTheSettingsFile) {
  IniStore settings = IniStore::FromText("[Config]\nSpreadEUR=2\n[MainForm]\nLeft=5\n");
  Profile chartProfile = ChangedProfile();
  const ChartTSKeys chart{"JScript", 7};
  // The default profile puts the display keys, which a chart keeps in its own CH_ section, into
  // [Config] beside the trading system keys and program settings such as SpreadEUR.
  SaveDefaultProfile(chartProfile, settings, &chart);
  EXPECT_EQ(settings.ReadString("Config", "SpreadEUR", ""), "2");
  EXPECT_EQ(settings.ReadString("Config", "MinCandle", ""), "150");
  EXPECT_EQ(settings.ReadString("Config", "Code_Absent", ""), "15");
  EXPECT_EQ(settings.ReadString("Config", "SyntaxType", ""), "JScript");
  EXPECT_TRUE(settings.HasSection("ForeignParams"));

  Profile editor;
  editor.BelongsToChart = false;
  LoadDefaultProfile(editor, settings);
  Profile expected = chartProfile;
  // LoadDefaultProfile must not touch BelongsToChart, so the expected profile needs the editor's
  // flag before the two are compared.
  expected.BelongsToChart = false;
  EXPECT_EQ(editor, expected);

  Profile fresh;
  ChartTSKeys freshChart;
  ASSERT_TRUE(ApplyDefaultTSProfile(fresh, settings, &freshChart));
  EXPECT_EQ(freshChart, chart);
  EXPECT_EQ(fresh.ForeignParams, chartProfile.ForeignParams);
  EXPECT_EQ(fresh.MinCandle, "1");  // display keys are not part of the trading system
}

TEST(ProfileKeys, AProfileWithoutAChartAppliesNoChartKeys) {
  Profile editor;
  editor.BelongsToChart = false;
  ChartTSKeys chart{"JScript", 9};
  // A chart pointer is passed, yet BelongsToChart = false makes the load ignore SyntaxType and
  // LayersCount; Code_Small is still read.
  ASSERT_TRUE(LoadTSProfile(editor, IniStore::FromText("[Config]\nSyntaxType=BasicScript\nLayersCount=2\nCode_Small=1\n"), &chart));
  EXPECT_EQ(chart, (ChartTSKeys{"JScript", 9}));
  EXPECT_EQ(editor.Code_Small, "1");
}

TEST(ProfileKeys, FirstStartDisplayKeysAsWritten) {
  // Key, value a missing key reads as, value a new window shows.
  const std::vector<std::tuple<std::string, std::string, std::string>> table = {
      {"ShowCandles", "1", "1"},
      {"CandleWidth", "1", "1"},
      {"WhiteColor", "16711680", "16711680"},
      {"BlackColor", "0", "0"},
      {"BGCandleWidth", "2", "2"},
      {"BGWhiteColor", "12639424", "12639424"},
      {"BGBlackColor", "12639424", "12639424"},
      {"OrderWidth", "1", "1"},
      {"ExOrderColor", "16711680", "8421504"},
      {"OrderColor", "128", "128"},
      {"ShowOrders", "0", "0"},
      {"ShowPositions", "1", "1"},
      {"ProfitColor", "32768", "32768"},
      {"LossColor", "128", "128"},
      {"ParitetColor", "8388608", "8388608"},
      {"ProfitWidth", "2", "2"},
      {"LossWidth", "2", "2"},
      {"ParitetWidth", "2", "2"},
      {"PanelVisible", "1", "1"},
      {"LoopFromFirst", "1", "1"},
      {"LoopAfterHistoryLoaded", "1", "1"},
      {"DebugWidth", "1", "4"},
      {"DebugScale", "20", "4"},
      {"ShowGistBargains", "1", "1"},
      {"ShowGistAccount", "1", "1"},
      {"ShowMaxAccountValue", "1", "1"},
      {"ShowAccount", "1", "1"},
      {"GistBargains_color", "0", "0"},
      {"MaxAccountValue_color", "16711680", "16711680"},
      {"Account_color", "32768", "32768"},
      {"GistAccount_positive_color", "32768", "32768"},
      {"GistAccount_negative_color", "255", "255"},
      {"ShowFPType", "0", "0"},
      {"ShowFPCount", "5", "5"},
      {"ShowFPColor", "16711680", "16711680"},
      {"MinCandle", "1", "1"},
      {"LastCandle", "0", "0"},
  };
  // Both columns are compared as written text: a profile loaded from an empty store gives the
  // missing-key values, a new Profile the initial ones. In the table they differ for ExOrderColor,
  // DebugWidth and DebugScale alone.
  Profile read;
  LoadDisplayProfile(read, IniStore(), "CH_0");
  IniStore store;
  SaveDisplayProfile(read, store, "Default");
  SaveDisplayProfile(Profile(), store, "Initial");
  const auto defaults = store.ReadSection("Default");
  const auto initial = store.ReadSection("Initial");
  ASSERT_EQ(defaults.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& [key, byDefault, byInitial] = table[i];
    // Comparing key and value at the same index also fixes the order in which the keys are
    // written.
    EXPECT_EQ(defaults[i], (std::pair<std::string, std::string>{key, byDefault}));
    EXPECT_EQ(initial[i], (std::pair<std::string, std::string>{key, byInitial}));
  }
}
