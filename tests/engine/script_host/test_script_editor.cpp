/*
 * Checks, from tables of inputs and results, how the script editor corrects the typed layer count
 * and how it derives a new script's path from a folder and a history file name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "script_host/ScriptEditor.h"

using namespace volmerix;

// Replaced is true for text that is no plain number, such as "2a". A count above 20 is cut to 20
// with the flag still false, and "07" keeps its zero.
TEST(ScriptEditor, LayersCountEdit) {
  const struct {
    const char* Text;
    const char* Expected;
    bool Replaced;
  } cases[] = {
      {"", "0", true},    {"x", "0", true},    {"-1", "0", true},   {"2a", "0", true},
      {"0", "0", false},  {"5", "5", false},   {"20", "20", false}, {"21", "20", false},
      {"25", "20", false}, {"99", "20", false}, {"07", "07", false},
  };
  for (const auto& c : cases) {
    const EditCorrection result = LayersCountEditValue(c.Text);
    EXPECT_EQ(result.Text, c.Expected) << c.Text;
    EXPECT_EQ(result.Replaced, c.Replaced) << c.Text;
  }
}

TEST(ScriptEditor, NewTradingSystemFileName) {
  // Built through std::filesystem because a folder without a trailing separator gets the
  // platform's own one.
  const std::string inFolder = (std::filesystem::path("/opt/volmerix") / "GBP_D.pas").string();
  const struct {
    const char* Folder;
    const char* History;
    std::string Expected;
  } cases[] = {
      {"/opt/volmerix/", "/srv/trader/history/GBP_D.txt", "/opt/volmerix/GBP_D.pas"},
      {"/opt/volmerix", "GBP_D.txt", inFolder},
      {"/opt/volmerix/", "C:\\История\\GBP_D.txt", "/opt/volmerix/GBP_D.pas"},
      {"C:\\Volmerix\\", "D:\\Data\\EURUSD.1.csv", "C:\\Volmerix\\EURUSD.1.pas"},
      {"/opt/volmerix/", "/data/GBP_D", "/opt/volmerix/GBP_D.pas"},
      {"/opt/volmerix/", "/data.old/GBP_D", "/opt/volmerix/GBP_D.pas"},
      {"", "GBP_D.txt", "GBP_D.pas"},
  };
  for (const auto& c : cases) EXPECT_EQ(NewTradingSystemFileName(c.Folder, c.History), c.Expected) << c.History;
}
