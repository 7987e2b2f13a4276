#pragma once

#include <memory>
#include <string_view>

#include "script/Ast.h"

// Internal entry of the Pascal parser for declaration texts of host and
// library functions (§ Host names): "function Name(Params): Type" or
// "procedure Name(Params)", optionally ending with ";". The result is a
// Routine without body; defaults are left as expressions (the caller folds
// them). Errors throw ScriptError with line 1 and the column.
namespace volmerix::script::pascal {

std::unique_ptr<ast::Routine> ParseDeclaration(std::string_view text);

}  // namespace volmerix::script::pascal
