/*
 * Runs one small PascalScript program from text to output: the sum of 1 to 10 is 55, and the loop
 * variable reads 11 afterwards.
 */
#include <gtest/gtest.h>

#include "ScriptTestUtil.h"

namespace volmerix::script {
namespace {

using scripttest::RunScript;

TEST(ScriptSmoke, PascalRunsAndShows) {
  auto r = RunScript(scripttest::EmptyUnit(), "PascalScript",
               "var i, s: integer;\nbegin\n  s := 0;\n  for i := 1 to 10 do s := s + i;\n  ShowMessage(IntToStr(s));\n  ShowMessage(i);\nend.");
  ASSERT_TRUE(r.compiled) << r.compileError;
  EXPECT_EQ(r.runError, "");
  EXPECT_EQ(r.output, "55\n11\n");
}

}  // namespace
}  // namespace volmerix::script
