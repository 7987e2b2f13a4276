/*
 * Tests a store that edits INI text in place while keeping the lines it does not own. Text is
 * split into lines, lookups search sections and keys without regard to case, and writes change or
 * insert single lines, so Text and Save give back the rest in its old order. In memory the text is
 * UTF-8, while files are Windows-1251 with CRLF line ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "common/IniStore.h"

using namespace volmerix;

namespace {

// Script code and INI sections share this text, so lines with an equals sign, such as the
// assignment to x, must not be taken for settings of a later section.
const char* const TradingSystemFile =
    "// MA Cross\r\n"
    "x = 5;\r\n"
    "  [NotASection]\r\n"
    "begin end.\r\n"
    "[Config]\r\n"
    "SyntaxType=PascalScript\r\n"
    "; a comment\r\n"
    "LayersCount=7\r\n"
    "\r\n"
    "[ForeignParams]\r\n"
    "Opt1=1.5\r\n";

}  // namespace

TEST(IniStore, ReadsSectionsAndKeysWithoutRegardToCase) {
  IniStore ini = IniStore::FromText("[Config]\nSpreadGBP=4\nVisualLoop = 10 \n[Empty]\n");
  EXPECT_EQ(ini.ReadString("config", "SPREADGBP", "x"), "4");
  // The value is written as " 10 " with blanks around it, and they must go before it is read as a
  // number.
  EXPECT_EQ(ini.ReadInteger("CONFIG", "visualloop", 0), 10);
  EXPECT_EQ(ini.ReadString("Config", "Missing", "dflt"), "dflt");
  EXPECT_TRUE(ini.HasSection("CONFIG"));
  EXPECT_FALSE(ini.HasSection("Empty"));  // a section needs a key to count
  EXPECT_FALSE(ini.HasSection("Nope"));
  EXPECT_EQ(ini.Sections(), std::vector<std::string>{"Config"});
}

TEST(IniStore, IntegersAndBooleans) {
  IniStore ini = IniStore::FromText("[A]\nYes=1\nNo=0\nOther=-3\nBad=abc\nReal=1.5\n");
  EXPECT_TRUE(ini.ReadBool("A", "Yes", false));
  EXPECT_FALSE(ini.ReadBool("A", "No", true));
  EXPECT_TRUE(ini.ReadBool("A", "Other", false));  // any non-zero integer is yes
  EXPECT_TRUE(ini.ReadBool("A", "Bad", true));     // unreadable gives the default
  EXPECT_EQ(ini.ReadInteger("A", "Bad", 7), 7);
  // An integer read does not cut 1.5 to 1; the whole text must be an integer, or the default is
  // returned.
  EXPECT_EQ(ini.ReadInteger("A", "Real", 7), 7);
  EXPECT_EQ(ini.ReadInteger("A", "Other", 7), -3);
}

TEST(IniStore, ReadSectionKeepsFileOrder) {
  IniStore ini = IniStore::FromText("[P]\nb=2\na=1\nc=3\n");
  const auto keys = ini.ReadSection("p");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].first, "b");
  EXPECT_EQ(keys[2].second, "3");
}

TEST(IniStore, LinesBeforeTheFirstHeaderAndForeignLinesStayByteForByte) {
  IniStore ini = IniStore::FromText(TradingSystemFile);
  EXPECT_EQ(ini.ReadInteger("Config", "LayersCount", 5), 7);
  EXPECT_FALSE(ini.Find("Config", "x").has_value());  // script lines are nobody's keys
  // The value changes but the key keeps the spelling it has in the text, LayersCount.
  ini.WriteInteger("config", "layerscount", 9);
  // A new key goes after the section's last key and ahead of the blank line, which keeps the gap
  // before the next header.
  ini.WriteString("Config", "NewKey", "v");
  // A missing section is added at the very end.
  ini.WriteString("Extra", "K", "1");
  const std::string expected =
      "// MA Cross\r\nx = 5;\r\n  [NotASection]\r\nbegin end.\r\n[Config]\r\nSyntaxType=PascalScript\r\n"
      "; a comment\r\nLayersCount=9\r\nNewKey=v\r\n\r\n[ForeignParams]\r\nOpt1=1.5\r\n[Extra]\r\nK=1\r\n";
  // "  [NotASection]" is a header by the INI rules (blanks are allowed around it),
  // so it is the first section and the lines before it are the preamble.
  EXPECT_EQ(ini.Text(), expected);
}

TEST(IniStore, EraseSectionAndDeleteKey) {
  IniStore ini = IniStore::FromText("[A]\nk=1\n[B]\nk=2\n[a]\nm=3\n");
  // Both [A] and [a] go, since a section may occur more than once and names ignore case.
  ini.EraseSection("A");
  EXPECT_EQ(ini.Text(), "[B]\r\nk=2\r\n");
  ini.DeleteKey("b", "K");
  // Removing its last key leaves the section without keys, so it no longer counts.
  EXPECT_FALSE(ini.HasSection("B"));
  ini.DeleteKey("Missing", "k");  // nothing to do, no failure
}

TEST(IniStore, SavesIn1251AndLoadsBack) {
  const auto dir = std::filesystem::temp_directory_path() / "volmerix_ini_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "Volmerix.ini").string();
  IniStore ini = IniStore::Load(path);  // missing file: empty store
  EXPECT_TRUE(ini.Lines().empty());
  ini.WriteString("Config", "Title", "Пробой канала");
  ini.Save(path);
  // Compares raw bytes, since reading back through the store could hide a wrong encoding.
  EXPECT_EQ(ReadFileBytes(path), Utf8ToCp1251("[Config]\r\nTitle=Пробой канала\r\n"));
  EXPECT_EQ(IniStore::Load(path).ReadString("CONFIG", "title", ""), "Пробой канала");
  std::filesystem::remove_all(dir);
}
