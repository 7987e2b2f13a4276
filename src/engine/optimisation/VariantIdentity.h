#pragma once

#include "script/Variant.h"

namespace volmerix {

// True when two values are the same to the bit: the same kind, the same
// payload (reals compared by their bits, so -0.0 and 0.0 differ) and, for
// arrays, the same element type, bounds and elements. The optimiser uses it to
// tell whether two runs start from the same script state.
bool IdenticalValues(const script::Variant& a, const script::Variant& b);

}  // namespace volmerix
