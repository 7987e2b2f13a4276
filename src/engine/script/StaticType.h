#pragma once

#include <cstdint>

#include "script/Eval.h"

// What the compiler knows of an expression's value before it runs: the kind
// it has for sure, or Any. The lowering step picks faster nodes from it.
namespace volmerix::script {

// Int: an Integer for sure; Num: an Integer or, after an overflow, a Real.
enum class SType : std::uint8_t { Any, Int, Num, Real, Bool, Str, Array };

// The static type of a value of this kind (a literal, a constant).
SType OfKind(Kind k);
// The static type of a variable of this declared type (null: Variant).
SType OfType(const rt::TypeInfo* t);

inline bool Numeric(SType s) { return s == SType::Int || s == SType::Num || s == SType::Real; }
inline bool Integral(SType s) { return s == SType::Int || s == SType::Num; }

}  // namespace volmerix::script
