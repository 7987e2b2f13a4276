/*
 * Checks that IdenticalValues is stricter than numeric equality: value type, sign of zero, array
 * bounds and element type must all agree. A table of pairs is compared in both argument orders,
 * and a copied array is then compared before and after one side is changed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "optimisation/VariantIdentity.h"

using namespace volmerix;
using script::Variant;

namespace {

// Both bounds are inclusive, so 1 to 3 gives three elements. One fill value for all of them lets a
// pair of arrays differ in a single property.
Variant Array(std::int64_t low, std::int64_t high, double fill, script::ElemType type = script::ElemType::Real) {
  Variant a = Variant::array({{low, high}}, type);
  for (std::int64_t i = low; i <= high; ++i) a.set({i}, Variant(fill));
  return a;
}

}  // namespace

TEST(VariantIdentity, SameToTheBit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Plain == would fail this table: it treats 0.0 and -0.0 as equal and a NaN as different from
  // itself.
  struct Case {
    const char* Name;
    Variant A, B;
    bool Identical;
  } cases[] = {
      {"empty", Variant(), Variant(), true},
      {"empty and null", Variant(), Variant::null(), false},
      {"integers", Variant(5), Variant(5), true},
      {"integer and real", Variant(1), Variant(1.0), false},
      {"zero and minus zero", Variant(0.0), Variant(-0.0), false},
      {"nan", Variant(nan), Variant(nan), true},
      {"close reals", Variant(0.1 + 0.2), Variant(0.3), false},
      {"booleans", Variant(true), Variant(false), false},
      {"texts", Variant("абв"), Variant("абв"), true},
      {"text and number", Variant("1"), Variant(1), false},
      {"arrays", Array(1, 3, 1.5), Array(1, 3, 1.5), true},
      {"array elements", Array(1, 3, 1.5), Array(1, 3, 2.5), false},
      {"array bounds", Array(1, 3, 1.5), Array(0, 2, 1.5), false},
      {"array lengths", Array(1, 3, 1.5), Array(1, 4, 1.5), false},
      {"element types", Array(1, 2, 1, script::ElemType::Variant), Array(1, 2, 1, script::ElemType::Real), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IdenticalValues(c.A, c.B), c.Identical) << c.Name;
    EXPECT_EQ(IdenticalValues(c.B, c.A), c.Identical) << c.Name;
  }
  // A copy that shares its buffer and one changed after the copy.
  Variant a = Array(1, 2, 1.0);
  Variant b = a;
  EXPECT_TRUE(IdenticalValues(a, b));
  // If this write reached the buffer of a as well, the two arrays would still match and the next
  // check would fail.
  b.set({2}, Variant(2.0));
  EXPECT_FALSE(IdenticalValues(a, b));
}
