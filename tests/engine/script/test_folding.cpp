/*
 * Compares the results of the fold functions with expected values, without parsing or running a
 * script. Binary and unary folds take ready Variants and return an optional, so each test asks
 * first whether there is a value and only then what it is. The last test covers the step from a
 * tree node to its constant.
 */
#include <gtest/gtest.h>

#include <optional>

#include "script/Folding.h"
#include "script/Nodes.h"

// The constant folder: a fold that would fail gives nothing, so that the
// operation stays for run time, which reports it with its position.
namespace volmerix::script {
namespace {

using ast::BinaryOp;
using ast::UnaryOp;

// An empty folded means that the operation must be left alone.
struct FoldCase {
  const char* what;
  BinaryOp op;
  Variant left, right;
  std::optional<Variant> folded;
};

TEST(Folding, BinaryFoldsOrLeavesTheErrorToRunTime) {
  const FoldCase cases[] = {
      {"1 + 2", BinaryOp::Add, Variant(1), Variant(2), Variant(3)},
      {"7 mod 3", BinaryOp::Mod, Variant(7), Variant(3), Variant(1)},
      {"1 / 4", BinaryOp::Divide, Variant(1), Variant(4), Variant(0.25)},
      {"'a' + 'b'", BinaryOp::Add, Variant(std::string("a")), Variant(std::string("b")), Variant(std::string("ab"))},
      {"1 / 0", BinaryOp::Divide, Variant(1), Variant(0), std::nullopt},
      {"5 mod 0", BinaryOp::Mod, Variant(5), Variant(0), std::nullopt},
      {"'a' * 2", BinaryOp::Mul, Variant(std::string("a")), Variant(2), std::nullopt},
  };
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Variant> got = fold::Binary(c.op, c.left, c.right);
    // The assertion ends the test on a mismatch, which keeps c.folded from being dereferenced
    // while empty below.
    ASSERT_EQ(got.has_value(), c.folded.has_value());
    if (got) {
      // Text alone would not tell the String "3" from the Integer 3.
      EXPECT_EQ(got->kind(), c.folded->kind());
      EXPECT_EQ(got->toText(), c.folded->toText());
    }
  }
}

TEST(Folding, UnaryFoldsOrLeavesTheErrorToRunTime) {
  const std::optional<Variant> negated = fold::Unary(UnaryOp::Negate, Variant(5));
  ASSERT_TRUE(negated);
  EXPECT_EQ(negated->asInt(), -5);
  EXPECT_FALSE(fold::Unary(UnaryOp::Negate, Variant(std::string("abc"))));
}

TEST(Folding, OnlyAConstantNodeHasAConstant) {
  rt::ConstNode constant(Variant(42));
  rt::VarNode<rt::Where::Local> variable(0);
  ASSERT_NE(fold::ConstantOf(&constant), nullptr);
  EXPECT_EQ(fold::ConstantOf(&constant)->asInt(), 42);
  EXPECT_EQ(fold::ConstantOf(&variable), nullptr);
  EXPECT_EQ(fold::ConstantOf(nullptr), nullptr);
}

}  // namespace
}  // namespace volmerix::script
