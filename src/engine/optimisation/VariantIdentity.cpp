/*
 * Compares two variants strictly, without converting between kinds, and descends into arrays
 * element by element.
 */
#include "optimisation/VariantIdentity.h"

#include <bit>
#include <cstdint>

namespace volmerix {

using script::Kind;
using script::Variant;

bool IdenticalValues(const Variant& a, const Variant& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::Empty:
    case Kind::Null: return true;
    case Kind::Integer: return a.asInt() == b.asInt();
    // Comparing bits makes a NaN equal to an identical NaN, which == would deny.
    case Kind::Real: return std::bit_cast<std::uint64_t>(a.asReal()) == std::bit_cast<std::uint64_t>(b.asReal());
    case Kind::Boolean: return a.asBool() == b.asBool();
    case Kind::String: return a.str() == b.str();
    case Kind::Array: break;
  }
  if (a.elemType() != b.elemType() || a.dimCount() != b.dimCount()) return false;
  for (int d = 1; d <= a.dimCount(); ++d)
    if (a.bounds(d).low != b.bounds(d).low || a.bounds(d).high != b.bounds(d).high) return false;
  const auto x = a.elements();
  const auto y = b.elements();
  // Indexing y by the size of x relies on the equal dimensions and bounds checked above.
  for (size_t i = 0; i < x.size(); ++i)
    if (!IdenticalValues(x[i], y[i])) return false;
  return true;
}

}  // namespace volmerix
