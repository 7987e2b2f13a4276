/*
 * Checks how program-wide settings travel to the [Config] section of the ini file and back.
 * Loading substitutes defaults for absent or unacceptable values and derives the scripts path from
 * the program folder; saving updates its own keys and leaves foreign ones in place. The same
 * section can also hold the default profile, so restoring the defaults has to deal with both.
 * Where no real file is needed, the tests work on an IniStore in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "common/IniStore.h"
#include "settings/ProfileKeys.h"
#include "settings/ProgramSettings.h"
#include "TempDir.h"

using namespace volmerix;

TEST_F(TempDirTest, FirstStartGivesTheDefaults) {
  // The closing slash is needed, as the expected path below is plain concatenation with "Scripts".
  const std::string folder = Dir.string() + "/";
  const ProgramSettings s = LoadProgramSettings(PathOf("Volmerix.ini"), folder);
  EXPECT_FALSE(std::filesystem::exists(PathOf("Volmerix.ini")));  // reading creates nothing
  EXPECT_EQ(s.SpreadCHF, "4");
  EXPECT_EQ(s.SpreadEUR, "3");
  EXPECT_EQ(s.SpreadGBP, "4");
  EXPECT_EQ(s.SpreadJPY, "4");
  EXPECT_EQ(s.SpreadCAD, "5");
  EXPECT_EQ(s.SpreadNZD, "5");
  EXPECT_EQ(s.SpreadAUD, "5");
  EXPECT_EQ(s.StuckSize, "100");
  EXPECT_EQ(s.VisualLoop, "0");
  EXPECT_EQ(s.MinLot, "10000");
  EXPECT_TRUE(s.CreateBackup);
  EXPECT_FALSE(s.AutoRunIDLoader);
  EXPECT_EQ(s.InfoBkColor, 0xFF000018u);
  EXPECT_EQ(s.ScriptsPath, folder + "Scripts");
  EXPECT_EQ(s.IDLoaderPath, "");
  EXPECT_TRUE(s.ParallelOptimisation);
  EXPECT_EQ(s.ScriptMemoryLimitMB, 2048);

  // These values differ from what loading an absent file gives: SpreadCHF is 5 instead of 4 and
  // the scripts path is empty, so the two sets are not interchangeable.
  const ProgramSettings initial = InitialProgramSettings();
  EXPECT_EQ(initial.SpreadCHF, "5");
  EXPECT_EQ(initial.ScriptsPath, "");
  EXPECT_EQ(initial.MinLot, "10000");
}

TEST(ProgramSettings, ScriptsFolderBesideTheProgram) {
  EXPECT_EQ(DefaultScriptsPath("C:\\Volmerix\\"), "C:\\Volmerix\\Scripts");
  EXPECT_EQ(DefaultScriptsPath("/opt/volmerix/"), "/opt/volmerix/Scripts");
  // Without a closing separator one is inserted, and the path class supplies the form the platform
  // uses.
  EXPECT_EQ(DefaultScriptsPath("/opt/volmerix"), (std::filesystem::path("/opt/volmerix") / "Scripts").string());
}

TEST(ProgramSettings, SavedInOrderAndReadBack) {
  // A profile key is already present; it must survive the save and stay ahead of the keys appended
  // after it.
  IniStore store = IniStore::FromText("[Config]\nCode_Absent=20\n");
  // The values below differ from the loading defaults, so a key that is not written or not read
  // back breaks the comparison.
  ProgramSettings s;
  s.VisualLoop = "250";
  s.CreateBackup = false;
  s.AutoRunIDLoader = true;
  s.InfoBkColor = 0x00C0FFFF;
  s.MinLot = "1000";
  s.StuckSize = "0";
  s.SpreadCHF = "1";
  s.SpreadEUR = "2";
  s.SpreadGBP = "3";
  s.SpreadJPY = "6";
  s.SpreadCAD = "7";
  s.SpreadNZD = "8";
  s.SpreadAUD = "9";
  s.ScriptsPath = "D:\\Системы";
  s.IDLoaderPath = "C:\\Program Files\\IDLoader";
  s.ParallelOptimisation = false;
  s.ScriptMemoryLimitMB = 512;
  SaveProgramSettings(s, store);
  EXPECT_EQ(LoadProgramSettings(store, "/x/"), s);

  std::vector<std::string> keys;
  for (const auto& [key, value] : store.ReadSection("Config")) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Code_Absent", "VisualLoop", "CreateBackup", "AutoRunIDLoader",
                                            "InfoBkColor", "MinLot", "StuckSize", "SpreadCHF", "SpreadEUR",
                                            "SpreadGBP", "SpreadJPY", "SpreadCAD", "SpreadNZD", "SpreadAUD",
                                            "ScriptsPath", "IDLoaderPath", "ParallelOptimisation",
                                            "ScriptMemoryLimitMB"}));
  EXPECT_EQ(store.ReadString("Config", "ParallelOptimisation", ""), "0");
  EXPECT_EQ(store.ReadString("Config", "ScriptMemoryLimitMB", ""), "512");
  SaveProgramSettings(ProgramSettings(), store);
  // The colour is stored as a signed 32-bit decimal: 0xFF000018 is 4278190104, and less 4294967296
  // that is -16777192.
  EXPECT_EQ(store.ReadString("Config", "InfoBkColor", ""), "-16777192");
  EXPECT_EQ(store.ReadString("Config", "CreateBackup", ""), "1");
}

TEST(ProgramSettings, BadStoredValues) {
  // Section and key names are matched without regard to case. MinLot 5000 is a number and still
  // falls back to 10000, while 1000 is accepted further down.
  const IniStore store =
      IniStore::FromText("[config]\nMINLOT=5000\nInfoBkColor=clInfoBk\nCreateBackup=no\nVisualLoop=\n");
  const ProgramSettings s = LoadProgramSettings(store, "/p/");
  EXPECT_EQ(s.MinLot, "10000");
  EXPECT_EQ(s.InfoBkColor, 0xFF000018u);
  EXPECT_TRUE(s.CreateBackup);
  EXPECT_EQ(s.VisualLoop, "");  // stored empty: the edit shows it so
  EXPECT_EQ(LoadProgramSettings(IniStore::FromText("[Config]\nMinLot=1000\n"), "/p/").MinLot, "1000");
  // The limit must be a positive number; zero, a negative value and plain text each give 2048.
  for (const char* limit : {"0", "-5", "lots"})
    EXPECT_EQ(LoadProgramSettings(IniStore::FromText(std::string("[Config]\nScriptMemoryLimitMB=") + limit), "/p/")
                  .ScriptMemoryLimitMB,
              2048)
        << limit;

  // An empty text may stand while editing and is turned into "0" when the field is left.
  ProgramSettings edits;
  edits.VisualLoop = "";
  edits.StuckSize = "";
  LeaveVisualLoop(edits);
  LeaveStuckSize(edits);
  EXPECT_EQ(edits.VisualLoop, "0");
  EXPECT_EQ(edits.StuckSize, "0");
}

TEST_F(TempDirTest, RestoringDefaults) {
  const std::string file = PathOf("Volmerix.ini");
  // A mix of program settings, default profile keys, parameters and two unrelated sections, to see
  // which of them a restore touches.
  WriteBytes(file,
             "[MainForm]\r\nLeft=10\r\n[Config]\r\nSpreadGBP=9\r\nMinCandle=40\r\nCode_Absent=7\r\n"
             "[ForeignParams]\r\nOpt2=1, 0, 0, 0, 0, 0 // x\r\n[CH_0]\r\nScale=50\r\n");

  // Without a chart the settings file keeps no default profile.
  ProgramSettings s = RestoreDefaultSettings(file, "/prog/", nullptr, nullptr);
  EXPECT_EQ(s, LoadProgramSettings(IniStore(), "/prog/"));
  // Read again from disk, because the restore has to write the file and not just return the
  // settings.
  IniStore after = IniStore::Load(file);
  EXPECT_EQ(after.ReadString("Config", "SpreadGBP", ""), "4");
  EXPECT_EQ(after.ReadString("Config", "ScriptsPath", ""), "/prog/Scripts");
  EXPECT_FALSE(after.Find("Config", "MinCandle"));
  EXPECT_FALSE(after.Find("Config", "Code_Absent"));
  EXPECT_FALSE(after.HasSection("ForeignParams"));
  // Sections that belong neither to the settings nor to the profile are left as they were.
  EXPECT_EQ(after.ReadInteger("MainForm", "Left", 0), 10);
  EXPECT_EQ(after.ReadInteger("CH_0", "Scale", 0), 50);

  // With a chart its profile becomes the default profile.
  Profile chartProfile;
  chartProfile.MinCandle = "33";
  chartProfile.Code_Small = "44";
  // The chart supplies its script dialect, checked below as SyntaxType, and its layer count.
  const ChartTSKeys chart{"JScript", 6};
  RestoreDefaultSettings(file, "/prog/", &chartProfile, &chart);
  after = IniStore::Load(file);
  EXPECT_EQ(after.ReadString("Config", "MinCandle", ""), "33");
  EXPECT_EQ(after.ReadString("Config", "Code_Small", ""), "44");
  EXPECT_EQ(after.ReadString("Config", "SyntaxType", ""), "JScript");
  EXPECT_EQ(after.ReadString("Config", "SpreadGBP", ""), "4");
  EXPECT_TRUE(after.HasSection("ForeignParams"));
}

TEST_F(TempDirTest, SettingsFileKeepsCharactersOutside1251) {
  const std::string file = PathOf("Volmerix.ini");
  ProgramSettings s;
  s.ScriptsPath = "D:\\Системы";
  SaveProgramSettings(s, file);
  // Searching the raw bytes checks the encoding itself, which a load would hide by converting
  // back.
  EXPECT_NE(ReadBytes(file).find(Utf8ToCp1251("D:\\Системы")), std::string::npos);  // 1251 while it can be
  // The Chinese characters have no place in code page 1251, so the file must be stored in some
  // other way that loading recognises.
  s.ScriptsPath = "D:\\系统\\Системы";
  SaveProgramSettings(s, file);
  EXPECT_EQ(LoadProgramSettings(file, "/p/").ScriptsPath, "D:\\系统\\Системы");
}
