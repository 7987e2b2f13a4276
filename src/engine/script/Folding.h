#pragma once

#include <optional>
#include <vector>

#include "script/Ast.h"
#include "script/Eval.h"
#include "script/Signature.h"

namespace volmerix::script::rt {
struct LibraryCallNode;
}

// The constant folder: operators and pure library functions applied at
// compile time to constant operands. A fold that fails gives nothing: the
// operation is left to run time, which reports the error with its position.
namespace volmerix::script::fold {

// The value of a constant node; null for any other node.
const Variant* ConstantOf(const rt::Node* n);

std::optional<Variant> Unary(ast::UnaryOp op, const Variant& operand);
std::optional<Variant> Binary(ast::BinaryOp op, const Variant& left, const Variant& right);

// The call of a pure library function whose arguments are all constant
// nodes, made now with a state-free environment; params: the chosen form's
// parameters (their defaults fill the arguments left out).
std::optional<Variant> PureCall(const rt::LibraryCallNode& call, const std::vector<ParamSig>& params);

}  // namespace volmerix::script::fold
