#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/Eval.h"

// Declarations of host and library functions in Pascal notation, parsed into
// what a call site needs: parameter types, by-reference flags, defaults
// (converted to the parameter's type once, at registration) and the result.
namespace volmerix::script {

struct ParamSig {
  std::string name;
  rt::TypeInfo type;
  bool byRef = false;
  bool isConst = false;
  bool hasDefault = false;
  Variant defaultValue;
};

struct Signature {
  std::string name;  // as declared
  bool isFunction = false;
  rt::TypeInfo result;
  std::vector<ParamSig> params;
  int required() const;
};

// A default may name a constant: lookup gives its value.
using ConstantLookup = std::function<std::optional<Variant>(std::string_view)>;

// Throws ScriptError with line 1 and the column of the fault.
Signature ParseSignature(std::string_view text, const ConstantLookup& lookup);

// The engine's view of the library table: parsed signatures by folded name.
struct LibraryEntry {
  const LibraryFunction* function = nullptr;
  Signature signature;
};
struct LibraryIndex {
  std::unordered_map<std::string, std::vector<LibraryEntry>> functions;
  std::unordered_map<std::string, const LibraryConstant*> constants;
};
const LibraryIndex& Libraries();

}  // namespace volmerix::script
