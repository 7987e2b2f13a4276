#include <gtest/gtest.h>

#include "script/Annotations.h"

// The side table of what the compiler learned of each expression: kept within
// a generation, forgotten when the names in scope change.
namespace volmerix::script {
namespace {

TEST(Annotations, WhatWasLearnedHoldsUntilTheNamesChange) {
  Annotations notes;
  const ast::NameExpr a({1, 1}, "a"), b({1, 5}, "b");
  ExprInfo& first = notes.of(a);
  EXPECT_FALSE(first.typed);
  first.typed = true;
  first.type = SType::Int;
  notes.of(b).resolved = true;
  EXPECT_TRUE(notes.of(a).typed);
  EXPECT_EQ(notes.of(a).type, SType::Int);
  EXPECT_TRUE(notes.of(b).resolved);

  notes.namesChanged();
  EXPECT_FALSE(notes.of(a).typed);
  EXPECT_EQ(notes.of(a).type, SType::Any);
  EXPECT_FALSE(notes.of(b).resolved);

  notes.of(a).typed = true;
  notes.clear();
  EXPECT_FALSE(notes.of(a).typed);
}

}  // namespace
}  // namespace volmerix::script
