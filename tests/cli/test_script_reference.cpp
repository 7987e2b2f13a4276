// The script writers' reference in docs/: its generated part is what the
// program's catalogue gives today, and the README and --help lead to it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "CliRunner.h"
#include "script/Script.h"
#include "script_host/ScriptInterface.h"
#include "script_host/ScriptReference.h"

namespace {

// Reads the file in binary mode, so the bytes reach the comparison unchanged. A file that cannot
// be opened gives an empty string rather than an error, so a caller that depends on the text has
// to check for that itself.
std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(VOLMERIX_SOURCE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Used both as the path below the source root and as the exact text that the README link and
// --help have to contain, so moving the document affects all three tests.
const char* const ReferencePath = "docs/script-reference.md";

TEST(ScriptReference, TheGeneratedPartIsTheCatalogueOfToday) {
  const std::string document = ReadSource(ReferencePath);
  // ReadSource reports a missing file as empty text; stopping here keeps that failure apart from a
  // stale catalogue.
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(volmerix::GeneratedPartOf(document), volmerix::GeneratedScriptReference())
      << "the catalogue changed: cmake --build build/test --target script_reference";
}

TEST(ScriptReference, NamesEveryFunctionConstantAndVariable) {
  const std::string part = volmerix::GeneratedPartOf(ReadSource(ReferencePath));
  volmerix::script::GlobalUnit unit;
  volmerix::RegisterScriptInterface(unit);
  const auto catalogue = unit.catalogue();
  // The sizes are fixed so that the loops below cannot pass over an empty or shortened catalogue.
  // Adding or removing a function or constant means changing the number here as well.
  ASSERT_EQ(catalogue.functions.size(), 17u);
  ASSERT_EQ(catalogue.constants.size(), 32u);
  // The pattern runs from the start of the row to the opening of the fourth cell. That last cell
  // has to exist, but its text is not compared.
  for (const auto& f : catalogue.functions)
    EXPECT_NE(part.find("| `" + f.name + "` | " + f.category + " | `" + f.declaration + "` | "), std::string::npos)
        << f.name;
  for (const auto& c : catalogue.constants)
    EXPECT_NE(part.find("| `" + c.name + "` | " + c.type + " | `" + c.value + "` | "), std::string::npos) << c.name;
  // These names are written out by hand, so a new variable is checked only once it is added to
  // this list; only its name cell is compared.
  for (const char* variable : {"Terminate", "Account", "LotParam", "Currency_", "Period", "Num", "MinCandle", "Cnt",
                               "OpenLot", "OpenRate", "OpenDate", "OpenTime", "SetLot", "Layers", "LayersCount",
                               "CandleColor"})
    EXPECT_NE(part.find("| `" + std::string(variable) + "` | "), std::string::npos) << variable;
  for (const char* dialect : {"JScript", "BasicScript"})
    EXPECT_NE(part.find(std::string("Только в ") + dialect), std::string::npos) << dialect;
  // The hand-written part explains the file's keys and the three samples.
  const std::string document = ReadSource(ReferencePath);
  // Searched in the whole document, not just the generated part, because these keys belong to the
  // text that no generator restores.
  for (const char* key : {"`SyntaxType`", "`LayersCount`", "`Code_Absent`", "`Code_Mode`", "`Signals`",
                          "`LoadCandles`", "[ForeignParams]", "`MACross`", "`Channel`", "`Painter`"})
    EXPECT_NE(document.find(key), std::string::npos) << key;
}

TEST(ScriptReference, TheReadmeAndTheHelpLeadToIt) {
  EXPECT_NE(ReadSource("README.md").find("](docs/script-reference.md)"), std::string::npos);
  const CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find(ReferencePath), std::string::npos) << help.Out;
}

}  // namespace
