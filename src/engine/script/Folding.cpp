/*
 * Runs ops and library handlers on operands already known while compiling. Unary and Binary pass
 * their operands straight on; PureCall first rebuilds the argument list a handler expects, with
 * constants converted to their parameter types and defaults behind them, and then converts the
 * result to the call's result type.
 */
#include "script/Folding.h"

#include <algorithm>
#include <span>

#include "script/Nodes.h"
#include "script/Operators.h"

namespace volmerix::script::fold {

const Variant* ConstantOf(const rt::Node* n) {
  const auto* c = dynamic_cast<const rt::ConstNode*>(n);
  return c ? &c->value : nullptr;
}

std::optional<Variant> Unary(ast::UnaryOp op, const Variant& operand) {
  try {
    return ops::Unary(op, operand);
  } catch (const ScriptError&) {
    return std::nullopt;
  }
}

std::optional<Variant> Binary(ast::BinaryOp op, const Variant& left, const Variant& right) {
  try {
    return ops::Binary(op, left, right);
  } catch (const ScriptError&) {
    return std::nullopt;
  }
}

std::optional<Variant> PureCall(const rt::LibraryCallNode& call, const std::vector<ParamSig>& params) {
  const std::size_t count = call.args.size();
  std::vector<Variant> values(std::max(count, params.size()));
  // The caller must have checked that each argument is a ConstNode, since ConstantOf's result is
  // dereferenced untested.
  for (std::size_t i = 0; i < count; ++i) values[i] = *ConstantOf(call.args[i].value.get());
  for (std::size_t i = 0; i < count; ++i) {
    try {
      if (!call.args[i].paramType.isVariant()) values[i] = rt::ConvertForStore(call.args[i].paramType, values[i]);
    } catch (const ScriptError&) {
      return std::nullopt;
    }
  }
  for (std::size_t i = count; i < params.size(); ++i) values[i] = params[i].defaultValue;
  Variant result;
  LibraryEnv env;
  script::LibraryCall lc{std::span<Variant>(values), result, env, call.dynamicArrayArgs};
  try {
    call.function->handler(lc);
    return rt::ConvertForStore(call.resultType, std::move(result));
  } catch (...) {
    // Catches whatever a handler throws, not just a ScriptError.
    return std::nullopt;
  }
}

}  // namespace volmerix::script::fold
