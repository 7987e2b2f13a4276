/*
 * Runs trading system files through loading, compiling, executing and saving on a chart session.
 * The fixture registers the script interface in a unit, freezes it, builds a session on it and
 * provides a temporary folder for the files. A load fills the script text, dialect, layer count
 * and parameter grid; compiling is a separate, later step that picks those up. Failed loads and
 * refused saves are checked to leave the session unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "common/Errors.h"
#include "script_host/ChartSession.h"
#include "script_host/Compilation.h"
#include "script_host/ScriptInterface.h"
#include "script_host/TradingSystem.h"
#include "settings/TradingSystemFile.h"

using namespace volmerix;

namespace {

class TradingSystemLoad : public ::testing::Test {
protected:
  TradingSystemLoad() {
    RegisterScriptInterface(Unit);
    // Registration comes first, then the freeze, then the sessions;
    // EverySampleCompilesInItsDialect builds twelve more sessions on this same unit.
    Unit.freeze();
    Session = std::make_unique<ChartSession>(Unit, Settings);
    // Two random numbers in the name keep test processes running at the same time out of each
    // other's folders.
    std::random_device seed;
    Dir = std::filesystem::temp_directory_path() /
          ("volmerix-ts-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(Dir);
  }
  ~TradingSystemLoad() override {
    // With an error_code, remove_all reports a failure without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (Dir / name).string();
    // Binary mode keeps the CRLF line ends as given, and the temporary stream closes at the end of
    // the statement, so the file is complete before it is loaded.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Declared ahead of Session, so both Unit and Settings are destroyed after the session built on
  // them.
  script::GlobalUnit Unit;
  ProgramSettings Settings;
  std::unique_ptr<ChartSession> Session;
  std::filesystem::path Dir;
};

}  // namespace

TEST_F(TradingSystemLoad, ReadsScriptDialectLayersAndParameters) {
  const std::string path = Write("Breakout.js",
                                 "// Breakout\r\nvar Width = Depth * 2;\r\n[Config]\r\nSyntaxType=JScript\r\n"
                                 "LayersCount=3\r\n[ForeignParams]\r\nDepth=1.5, 1, 1, 3, 0.5, 1 // глубина\r\n");
  LoadTradingSystem(*Session, path);
  EXPECT_EQ(Session->Script.dialect(), "JScript");
  EXPECT_EQ(Session->Script.lines(), (std::vector<std::string>{"// Breakout", "var Width = Depth * 2;"}));
  EXPECT_EQ(Session->Chart.LayersCount, 3);
  EXPECT_EQ(Session->Chart.ScriptFileName, path);
  const auto& rows = Session->Chart.Profile.ForeignParams.Rows;
  // Row 0 is the header, so one parameter gives two rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (ParamRow{"Depth", "глубина", "1.5", "1", "1", "3", "0.5", "1"}));
  // Loading does not compile; the compilation sees the parameter.
  EXPECT_FALSE(Session->Script.compiled());
  CompileScript(*Session);
  ASSERT_TRUE(Session->Script.errorMessage().empty()) << Session->Script.errorMessage();
  Session->Script.execute();
  // Depth is 1.5 in the parameters, so Width = 1.5 * 2 = 3.
  EXPECT_DOUBLE_EQ(Session->Script.getVariable("Width").toReal(), 3.0);
  EXPECT_EQ(Session->LogCaption, "Breakout");
  EXPECT_EQ(Session->ScriptLayers.bounds(1).high, 3);
}

TEST_F(TradingSystemLoad, AFailedLoadLeavesTheChartAsItWas) {
  Session->Script.setText("// Old\r\nbegin\r\nend.");
  Session->Chart.LayersCount = 4;
  // LayersCount=2 would be valid, yet the count must stay 4 below: the unknown dialect rejects the
  // file as a whole.
  const std::string unknown = Write("Odd.txt", "begin\r\nend.\r\n[Config]\r\nSyntaxType=Fortran\r\nLayersCount=2\r\n");
  EXPECT_THROW(LoadTradingSystem(*Session, unknown), VolmerixError);
  EXPECT_THROW(LoadTradingSystem(*Session, (Dir / "none.pas").string()), FileError);
  EXPECT_EQ(Session->Script.text(), "// Old\r\nbegin\r\nend.");
  EXPECT_EQ(Session->Script.dialect(), "PascalScript");
  EXPECT_EQ(Session->Chart.LayersCount, 4);
  EXPECT_EQ(Session->Chart.ScriptFileName, "");
}

TEST_F(TradingSystemLoad, EverySampleCompilesInItsDialect) {
  for (const char* name : {"MACross", "Channel", "Painter"}) {
    for (const char* ext : {".pas", ".cpp", ".js", ".vbs"}) {
      const std::string file = std::string(VOLMERIX_SOURCE_DIR) + "/samples/" + name + ext;
      // A new session per file keeps the text, dialect and error of one sample from affecting the
      // result of the next.
      ChartSession session(Unit, Settings);
      LoadTradingSystem(session, file);
      CompileScript(session);
      EXPECT_TRUE(session.Script.errorMessage().empty()) << file << ": " << session.Script.errorPos() << " "
                                                         << session.Script.errorMessage();
      EXPECT_FALSE(session.LogCaption.empty()) << file;
      EXPECT_EQ(session.Chart.LayersCount, 2) << file;
    }
  }
}

TEST_F(TradingSystemLoad, SavingWritesWhatLoadingReadsAndKeepsABackup) {
  const std::string path = Write("Sys.pas", "// Old\r\nbegin\r\nend.\r\n");
  Session->Script.setText("// New\r\nvar x: integer;\r\nbegin\r\n  x := Depth;\r\nend.");
  Session->Script.setDialect("BasicScript");
  Session->Chart.LayersCount = 7;
  Session->Chart.TSModified = true;
  Session->Chart.Profile.ForeignParams.Rows.push_back(ParamRow{"Depth", "глубина", "3", "1", "1", "5", "1", "1"});
  SaveTradingSystem(*Session, path);
  EXPECT_EQ(Session->Chart.ScriptFileName, path);
  EXPECT_FALSE(Session->Chart.TSModified);
  std::ifstream backup(BackupFileName(path), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), "// Old\r\nbegin\r\nend.\r\n");

  // Reading into a second session proves that the values come from the file and not from the
  // session that saved them.
  ChartSession reread(Unit, Settings);
  LoadTradingSystem(reread, path);
  EXPECT_EQ(reread.Script.lines(), Session->Script.lines());
  EXPECT_EQ(reread.Script.dialect(), "BasicScript");
  EXPECT_EQ(reread.Chart.LayersCount, 7);
  EXPECT_EQ(reread.Chart.Profile.ForeignParams.Rows.back(), Session->Chart.Profile.ForeignParams.Rows.back());

  // A script line "[Config]" could not be read back: refused, nothing written, the chart as it was.
  Session->Script.lines().push_back("[config]");
  // Set again because the first save cleared it; a refused save must leave it set.
  Session->Chart.TSModified = true;
  const std::string other = (Dir / "Other.pas").string();
  EXPECT_THROW(SaveTradingSystem(*Session, other), VolmerixError);
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_EQ(Session->Chart.ScriptFileName, path);
  EXPECT_TRUE(Session->Chart.TSModified);
}
