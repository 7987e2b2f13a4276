#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/Ast.h"
#include "script/Eval.h"
#include "script/Signature.h"
#include "script/UnitImpl.h"

// The compiler's symbol table: what a name of the script stands for.
namespace volmerix::script {

struct Symbol {
  enum class Kind : std::uint8_t { Var, Const, Routine, HostFunc, LibFunc, Type, RandSeed };
  Kind kind = Kind::Var;
  rt::Where where = rt::Where::Local;
  int slot = 0;
  const rt::TypeInfo* type = nullptr;  // Var: declared type (null: Variant); Type: the type
  bool readOnly = false;               // const parameter
  bool isResult = false;               // Pascal Result
  Variant value;                       // Const
  int routine = -1;                    // Routine
  const std::vector<LibraryEntry>* library = nullptr;
  const GlobalUnit::Impl::Function* host = nullptr;
  // Constants and types of the script resolve on first use (any order is allowed).
  const ast::Expr* pendingValue = nullptr;
  const ast::TypeRef* pendingType = nullptr;  // Const: its declared type; Type: its definition
  bool pending = false;
  bool resolving = false;
  std::string name;
  ast::Pos pos;
};

// One level of names, by folded name.
using Scope = std::unordered_map<std::string, Symbol>;

struct ParamInfo {
  const rt::TypeInfo* type = nullptr;
  bool byRef = false;
  bool isConst = false;
  bool hasDefault = false;
  Variant defaultValue;
  std::string name;
  ast::Pos pos;
};

struct RoutineInfo {
  const ast::Routine* header = nullptr;  // first declaration (prototype or definition)
  const ast::Routine* body = nullptr;    // the definition with body
  rt::RoutineCode* code = nullptr;
  std::vector<ParamInfo> params;
  bool isFunction = false;
  const rt::TypeInfo* resultType = nullptr;
  bool headerDone = false;
};

}  // namespace volmerix::script
