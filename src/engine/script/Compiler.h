#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/Ast.h"
#include "script/Eval.h"
#include "script/UnitImpl.h"

// The checker and code generator: resolves every name of a syntax tree to a
// slot, constant or function (Symbols.h), reports the compile errors that are
// not syntax errors, and builds the evaluator's node tree. Its parts:
//   Annotations.h  what it learns of each expression, once: symbol, static type
//   Folding.h      constant operands folded at compile time
//   Lowering.h     the node chosen for each construct (every fast path)
// The walk is one: each expression is checked and lowered where the walk
// meets it, so the error reported is the first one the walk meets.
namespace volmerix::script {

// hostVariables: the Script's host variable names in slot order.
// Throws ScriptError with the position of the first error.
std::shared_ptr<const rt::CompiledProgram> CompileProgram(const ast::Program& program, const GlobalUnit::Impl& unit,
                                                          const std::vector<std::string>& hostVariables);

}  // namespace volmerix::script
