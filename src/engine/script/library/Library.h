#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/Variant.h"

// The standard library as the engine sees it: a table of built-in functions
// and constants, filled once by RegisterLibrary().
//
// A function is declared by its Pascal signature text, the one the catalogue
// shows (for example "function Copy(S: string; Index, Count: Integer): string").
// The engine parses it exactly like a host function declaration: parameter
// types, `var` parameters, defaults and the result type. At a call the engine
// checks the argument count at compile time, converts every argument to its
// declared type (Integer parameters by rule R), fills omitted ones with their
// defaults and calls the handler with all declared parameters. Afterwards the
// result is converted to the declared result type and every `var` argument is
// written back to the variable passed (converted to that variable's type).
//
// Handlers throw ScriptError (without position; the engine adds the position
// of the call) with a message of Messages.h.
//
// Owner: script-library writes library/*.cpp (RegisterLibrary is defined in
// library/Registry.cpp, theirs from the first commit on); script-core owns
// this header.
namespace volmerix::script {

class Script;

// Dialect masks for names of one dialect only.
enum DialectMask : std::uint8_t {
  PascalOnly = 1, CppOnly = 2, JScriptOnly = 4, BasicOnly = 8, AllDialects = 15
};

// Per-script state a handler may use. Pure handlers must not touch it (the
// folder calls them at compile time with a context whose pointers are null).
struct LibraryEnv {
  Script* script = nullptr;
  void* host = nullptr;                          // Script::hostContext()
  std::uint32_t* randSeed = nullptr;             // the script's generator (RandSeed)
  void (*show)(void* host, std::string_view text) = nullptr;  // ShowMessage; null: nothing happens
  const std::string* exceptionMessage = nullptr; // the error being handled; "" outside a handler
};

struct LibraryCall {
  std::span<Variant> args;  // all declared parameters, converted; var ones are written back
  Variant& result;          // Empty on entry
  const LibraryEnv& env;
  // Bit i: argument i is a variable declared as a dynamic array (not a Variant
  // holding an array), which SetLength restarts at lower bound 0.
  std::uint32_t dynamicArrayArgs = 0;
};

using LibraryHandler = void (*)(LibraryCall& call);

struct LibraryFunction {
  std::string_view declaration;        // §10 signature text; shown in the catalogue
  std::string_view category;           // "Преобразование", "Строки", "Математика", "Дата и время", "Разное"
  LibraryHandler handler = nullptr;
  std::uint8_t dialects = AllDialects; // DialectMask bits where the name exists
  bool pure = false;                   // no env, no side effects: folded when all arguments are constant
  // Arguments beyond the declared ones are allowed and converted to the type
  // of the last declared parameter (Variant when none): SetLength, Array.
  bool variadic = false;
  // A JScript member (s.charAt(i)): the object is the first declared parameter.
  bool member = false;
  // The text the engine parses when declaration is not parseable Pascal
  // ("function Random: Extended" is, "…" is not). Empty: declaration.
  std::string_view parseAs = {};
};

struct LibraryConstant {
  std::string_view name;
  Variant value;
  std::uint8_t dialects = AllDialects;
  std::string_view type = {};  // catalogue type name; empty: from the value's kind
};

// Overloads (Random and Random(Range)) are two entries with one name; the
// engine picks by argument count.
struct LibraryTable {
  std::vector<LibraryFunction> functions;
  std::vector<LibraryConstant> constants;
};

// Fills the table (defined by script-library in library/Registry.cpp).
// RandSeed is the engine's own (a per-script variable), not a table entry.
void RegisterLibrary(LibraryTable& table);

// The process-wide table, built on first use (thread-safe) and read-only after.
const LibraryTable& Library();

}  // namespace volmerix::script
