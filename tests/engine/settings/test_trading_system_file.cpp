/*
 * Exercises the trading system file, which is script text followed by a profile block starting at
 * the first line that is exactly [Config] in any letter case. LoadTSFile returns the script lines
 * and fills the profile and, if given, the chart keys. SaveTSFile writes a new script together
 * with the profile, and SaveTSProfile replaces the profile behind the script already in the file.
 * Most tests save and load again, and raw bytes are compared where encoding, line ends or backups
 * matter.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "common/Errors.h"
#include "common/IniStore.h"
#include "settings/ProfileKeys.h"
#include "settings/TradingSystemFile.h"
#include "TempDir.h"

using namespace volmerix;

namespace {

// Lines that resemble ini sections and keys, yet none is exactly [Config]. The tab, the trailing
// blanks and the empty line must come back unchanged too.
const std::vector<std::string> Script = {
    "// Пробой канала",
    "x = 5;",
    "  [NotASection]",
    " [Config]",  // a leading blank: script, not the block
    "[ForeignParams]",
    "Opt2 = 1, 2;",
    "\tbegin  ",
    "",
    "end.",
};

Profile SampleProfile() {
  Profile p;
  p.Code_Absent = "11";
  p.Code_Mode = 1;
  p.LoadCandles = "700";
  p.Signals.SetDefault();
  // The comma and the "//" inside the description check that just the first "//" of an entry
  // separates it from the numbers.
  p.ForeignParams.Rows = {ParameterGrid::Header(), {"Len", "длина, окно // шаг", "25", "1", "10", "40", "5", "30"}};
  return p;
}

}  // namespace

TEST(TradingSystemFile, SplitsAtTheFirstConfigLineOnly) {
  // A trailing blank disqualifies "[config] " as much as a leading one does. Once the block has
  // begun, a second [Config] is part of it and cuts nothing.
  const TSFileParts parts = SplitTSFile({"a", " [Config]", "[config] ", "[CONFIG]", "k=1", "[Config]"});
  EXPECT_EQ(parts.Script, (std::vector<std::string>{"a", " [Config]", "[config] "}));
  EXPECT_TRUE(parts.HasBlock);
  EXPECT_EQ(parts.Block, (std::vector<std::string>{"[CONFIG]", "k=1", "[Config]"}));
  const TSFileParts none = SplitTSFile({"a", "b"});
  EXPECT_FALSE(none.HasBlock);
  EXPECT_EQ(none.Script.size(), 2u);
}

TEST_F(TempDirTest, SavedFileReadsBackWithItsScriptUntouched) {
  const std::string file = PathOf("System.pas");
  Profile p = SampleProfile();
  p.TSChanged = true;
  const ChartTSKeys chart{"C++Script", 8};
  SaveTSFile(file, Script, p, &chart, true);
  // A successful save clears the mark on the caller's profile.
  EXPECT_FALSE(p.TSChanged);
  EXPECT_FALSE(FileExists(BackupFileName(file)));  // nothing to back up yet

  // "Обновить историю" writes the profile into the same file again.
  p.Code_Small = "44";
  ASSERT_TRUE(SaveTSProfile(p, file, &chart));

  const std::string bytes = ReadBytes(file);
  // The prefix is compared as bytes, so the script must be in code page 1251 with CR LF line ends;
  // comparing loaded lines would not reveal a change in either.
  EXPECT_EQ(bytes.substr(0, Utf8ToCp1251(JoinLinesCrLf(Script)).size()), Utf8ToCp1251(JoinLinesCrLf(Script)));

  // Starts from a fresh profile, so values such as Code_Small "44" can come from the file alone.
  Profile read;
  ChartTSKeys readChart;
  const auto script = LoadTSFile(file, read, &readChart);
  EXPECT_EQ(script, Script);
  EXPECT_EQ(readChart, chart);
  EXPECT_EQ(read.ForeignParams, p.ForeignParams);
  EXPECT_EQ(read.Code_Small, "44");
  EXPECT_EQ(read.Code_Absent, "11");
  EXPECT_EQ(read.Code_Mode, 1);
  EXPECT_EQ(read.LoadCandles, "700");
  EXPECT_EQ(read.Signals, p.Signals);
}

TEST_F(TempDirTest, HandEditedFileReads) {
  // Odd letter case, blanks around "=", a note and an empty line, as a person might type them.
  const std::string text =
      "var a;\n"
      "a = 1;\n"
      "[config]\n"
      "syntaxtype = JScript\n"
      "LAYERSCOUNT=3\n"
      "code_absent=33\n"
      "; my note\n"
      "signals=1/2; 3/4\n"
      "\n"
      "[FOREIGNPARAMS]\n"
      "period = 10, 0, 0, 0, 0, 0 // период\n";
  for (const bool crlf : {false, true}) {
    std::string bytes = text;
    // After the insertion the line feed sits at at + 1, so the search goes on from at + 2;
    // starting one earlier would find the same line feed again without end.
    if (crlf)
      for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 2)) bytes.insert(at, "\r");
    const std::string file = PathOf(crlf ? "crlf.js" : "lf.js");
    WriteBytes(file, Utf8ToCp1251(bytes));
    Profile p;
    ChartTSKeys chart;
    // The script lines carry no "\r" in the CR LF case either.
    EXPECT_EQ(LoadTSFile(file, p, &chart), (std::vector<std::string>{"var a;", "a = 1;"}));
    EXPECT_EQ(chart, (ChartTSKeys{"JScript", 3}));
    EXPECT_EQ(p.Code_Absent, "33");
    EXPECT_EQ(p.Signals.Cell(1, SignalFirstColumn), "3");
    EXPECT_EQ(p.Signals.Cell(2, SignalFirstColumn), "0");  // rows after the text keep their values
    ASSERT_EQ(p.ForeignParams.ParameterCount(), 1);
    EXPECT_EQ(p.ForeignParams.Rows[1], (ParamRow{"period", "период", "10", "0", "0", "0", "0", "0"}));

    // Saving the hand-edited file keeps the user's note and rewrites the keys in place.
    SaveTSFile(file, {"var a;", "a = 2;"}, p, &chart, false);
    const IniStore written = IniStore::Load(file);
    // Two script lines precede it, so index 2 is the block header, still in the user's lower case.
    EXPECT_EQ(written.Lines()[2], "[config]");
    EXPECT_NE(std::find(written.Lines().begin(), written.Lines().end(), "; my note"), written.Lines().end());
    EXPECT_EQ(written.ReadString("Config", "Code_Absent", ""), "33");
  }
}

TEST_F(TempDirTest, Utf8AndCp1251FilesReadTheSame) {
  const std::string text = "// Скрипт ТС\r\n[Config]\r\nCode_Absent=25\r\n[ForeignParams]\r\nДлина=5, 0, 0, 0, 0, 0 // окно\r\n";
  // The three leading bytes are the UTF-8 byte order mark. If it were not removed, it would end up
  // at the front of the first script line.
  WriteBytes(PathOf("utf8.pas"), "\xEF\xBB\xBF" + text);
  WriteBytes(PathOf("cp1251.pas"), Utf8ToCp1251(text));
  Profile fromUtf8, fromCp1251;
  const auto script1 = LoadTSFile(PathOf("utf8.pas"), fromUtf8, nullptr);
  const auto script2 = LoadTSFile(PathOf("cp1251.pas"), fromCp1251, nullptr);
  EXPECT_EQ(script1, (std::vector<std::string>{"// Скрипт ТС"}));
  EXPECT_EQ(script1, script2);
  EXPECT_EQ(fromUtf8, fromCp1251);
  EXPECT_EQ(fromUtf8.ForeignParams.Rows[1][0], "Длина");
  EXPECT_EQ(fromUtf8.ForeignParams.Rows[1][1], "окно");
}

TEST_F(TempDirTest, FileWithoutConfigKeysIsAllScript) {
  const std::string file = PathOf("plain.pas");
  WriteBytes(file, "begin\r\n  x := 1;\r\nend.\r\n[Other]\r\nk=v\r\n");
  // Filled with values other than the defaults, so that a load which resets fields would be
  // noticed.
  Profile p = SampleProfile();
  const Profile before = p;
  ChartTSKeys chart{"BasicScript", 4};
  EXPECT_EQ(LoadTSFile(file, p, &chart), (std::vector<std::string>{"begin", "  x := 1;", "end.", "[Other]", "k=v"}));
  EXPECT_EQ(p, before);
  // Without a SyntaxType key the extension gives the dialect; the layers stay.
  EXPECT_EQ(chart, (ChartTSKeys{"PascalScript", 4}));

  // A header with a leading blank does not cut, but its keys still count as the old reader took them.
  WriteBytes(file, "a\r\n [Config]\r\nCode_Absent=5\r\n");
  // The script keeps these lines and the profile takes Code_Absent from them as well, so the same
  // text serves both.
  EXPECT_EQ(LoadTSFile(file, p, nullptr), (std::vector<std::string>{"a", " [Config]", "Code_Absent=5"}));
  EXPECT_EQ(p.Code_Absent, "5");
}

TEST_F(TempDirTest, MissingFileIsAnErrorAndChangesNothing) {
  Profile p = SampleProfile();
  const Profile before = p;
  const std::string file = PathOf("missing.pas");
  // Caught by hand instead of with EXPECT_THROW, because the message must say that the file was
  // not found and name its path.
  try {
    LoadTSFile(file, p, nullptr);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("не найден"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
  }
  // The error has to come before the first field is changed.
  EXPECT_EQ(p, before);
  // Here a missing file is reported by the return value, and no file is created for it.
  EXPECT_FALSE(SaveTSProfile(p, file, nullptr));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(TempDirTest, SaveTSProfileAppendsABlockToAPlainScript) {
  const std::string file = PathOf("plain.pas");
  // There is no [Config] line, so this section and its key are script, and the profile block has
  // to be added after them.
  WriteBytes(file, "x = 5;\n[ForeignParams]\nOpt9 = keep me\n");
  ASSERT_TRUE(SaveTSProfile(SampleProfile(), file, nullptr));
  Profile read;
  EXPECT_EQ(LoadTSFile(file, read, nullptr),
            (std::vector<std::string>{"x = 5;", "[ForeignParams]", "Opt9 = keep me"}));
  EXPECT_EQ(read.ForeignParams, SampleProfile().ForeignParams);  // the script's look-alike is not a parameter
}

TEST_F(TempDirTest, BackupHoldsThePreviousBytes) {
  const std::string file = PathOf("System.pas");
  const std::string previous = "old script\r\n[Config]\r\nCode_Absent=1\r\n";
  WriteBytes(file, previous);
  Profile p = SampleProfile();
  SaveTSFile(file, {"new script"}, p, nullptr, true);
  EXPECT_EQ(BackupFileName(file), file + ".bak");
  // The copy is byte for byte: the old script together with its old block.
  EXPECT_EQ(ReadBytes(BackupFileName(file)), previous);

  // Removed first, since a backup left from the save above would make the next check meaningless.
  std::filesystem::remove(BackupFileName(file));
  SaveTSFile(file, {"newer script"}, p, nullptr, false);
  EXPECT_FALSE(std::filesystem::exists(BackupFileName(file)));
  Profile read;
  EXPECT_EQ(LoadTSFile(file, read, nullptr), std::vector<std::string>{"newer script"});
}

TEST_F(TempDirTest, ScriptLineThatWouldCutTheScriptIsRefused) {
  const std::string file = PathOf("System.pas");
  WriteBytes(file, "keep\r\n");
  Profile p = SampleProfile();
  p.TSChanged = true;
  // Reading such a file back would give the script "a" alone, with "b" lost in the block. The
  // refusal comes before anything is written, so the file, the backup and the changed mark are as
  // before.
  EXPECT_THROW(SaveTSFile(file, {"a", "[config]", "b"}, p, nullptr, true), VolmerixError);
  EXPECT_EQ(ReadBytes(file), "keep\r\n");
  EXPECT_FALSE(std::filesystem::exists(BackupFileName(file)));
  EXPECT_TRUE(p.TSChanged);  // still unsaved
}

TEST_F(TempDirTest, CharactersOutside1251AreNotLost) {
  const std::string file = PathOf("System.js");
  Profile p;
  SaveTSFile(file, {"// Привет"}, p, nullptr, false);
  // Nine bytes are the three of "// " and one for each of the six letters; in UTF-8 the letters
  // would take two each.
  EXPECT_EQ(ReadBytes(file).substr(0, 9), Utf8ToCp1251("// Привет"));  // 1251 where it can be

  SaveTSFile(file, {"// 中文 ✓", "x = 1;"}, p, nullptr, false);
  Profile read;
  EXPECT_EQ(LoadTSFile(file, read, nullptr), (std::vector<std::string>{"// 中文 ✓", "x = 1;"}));
}

TEST_F(TempDirTest, ALineBreakInATypedTextCannotSplitTheBlock) {
  const std::string file = PathOf("System.pas");
  Profile p;
  // Written as it stands, the line break would put the rest of the description on a line of its
  // own inside the block.
  p.ForeignParams.Rows[1][1] = "две\r\nстроки";
  // Unless the break is replaced, this text would open a second [ForeignParams] section.
  p.Code_Absent = "1\n[ForeignParams]";
  SaveTSFile(file, {"x = 1;"}, p, nullptr, false);
  Profile read;
  EXPECT_EQ(LoadTSFile(file, read, nullptr), std::vector<std::string>{"x = 1;"});
  ASSERT_EQ(read.ForeignParams.ParameterCount(), 1);
  // CR and LF are each replaced by a blank, hence two blanks here and one in Code_Absent, which
  // had a lone LF.
  EXPECT_EQ(read.ForeignParams.Rows[1][1], "две  строки");
  EXPECT_EQ(read.Code_Absent, "1 [ForeignParams]");
}
