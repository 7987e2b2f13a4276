#include <gtest/gtest.h>

#include "ScriptTestUtil.h"

using namespace volmerix::script;
using namespace volmerix::script::scripttest;

// Int and Delete are library routines of every dialect, though "int" is a
// C++Script type and "delete" a reserved word of JScript.
TEST(SharedLibraryNames, CallableWhereTheyLookLikeWords) {
  GlobalUnit unit;
  unit.freeze();
  const struct {
    const char* Dialect;
    const char* Text;
    const char* Output;
  } cases[] = {
      {"C++Script", "double x;\n{\n  x = Int(7.9);\n  ShowMessage(x + int (-2.5));\n}", "5\n"},
      {"C++Script", "int n = 3;\n{\n  int k = n;\n  ShowMessage(k);\n}", "3\n"},
      {"JScript", "var s = \"abcdef\";\nDelete(s, 2, 3);\nShowMessage(s);\ndelete (s, 1, 1);\nShowMessage(s);",
       "aef\nef\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunScript(unit, c.Dialect, c.Text);
    ASSERT_TRUE(r.compiled) << c.Text << ": " << r.compileError;
    EXPECT_EQ(r.runError, "");
    EXPECT_EQ(r.output, c.Output) << c.Text;
  }
  // Anywhere else the words keep their meaning.
  EXPECT_EQ(RunScript(unit, "JScript", "var delete = 1;").compileError.substr(0, 4), "1:5 ");
  EXPECT_FALSE(RunScript(unit, "C++Script", "int = 5;\n{ }").compiled);
}
