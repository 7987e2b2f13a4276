#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/Ast.h"
#include "script/Eval.h"
#include "script/UnitImpl.h"

// The checker and code generator: resolves every name of a syntax tree to a
// slot, constant or function, reports the compile errors that are not syntax
// errors, folds constants and builds the evaluator's node tree. What it learns
// of each expression (symbol, static type) it records once (Annotations.h);
// the lowering step (Lowering.h) chooses the node classes from that.
namespace volmerix::script {

// hostVariables: the Script's host variable names in slot order.
// Throws ScriptError with the position of the first error.
std::shared_ptr<const rt::CompiledProgram> CompileProgram(const ast::Program& program, const GlobalUnit::Impl& unit,
                                                          const std::vector<std::string>& hostVariables);

}  // namespace volmerix::script
