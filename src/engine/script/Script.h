#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/Token.h"
#include "script/Variant.h"

// The public interface of the embedded script engine, the one header a host
// includes.
//
// A GlobalUnit holds the host's constants and functions, registered once and
// shared read-only by all scripts. A Script (one per chart) holds text lines,
// dialect ("PascalScript", "C++Script", "JScript", "BasicScript"), the compiled
// program, host variables and script globals. One call of execute() runs the
// main block once; globals keep their values between executions. Names are
// matched without regard to ASCII letter case. All strings are UTF-8.
namespace volmerix::script {

// The memory budget of a script's run unless its host sets another: 2 GB.
inline constexpr std::int64_t DefaultMemoryLimit = std::int64_t{2048} << 20;

// The function tree of the editor: every list holds host names first, in
// registration order, then library and script names.
struct Catalogue {
  struct Function { std::string name, declaration, category, description; };
  struct Constant { std::string name, type, value; };
  struct Variable { std::string name, type; bool host; };   // script globals appear after a successful compile()
  std::vector<std::string> categories, types;               // types: the dialect's type names, then script types
  std::vector<Function> functions;
  std::vector<Constant> constants;
  std::vector<Variable> variables;
};

class Script;
using FunctionId = std::uint32_t;  // registration order, from 0

// What a host function receives. host: hostContext() of the calling script;
// name: upper case as declared ("MOVE"); args: every declared parameter in
// order, defaults filled, converted to the declared types; result: Empty on
// entry, converted to the declared result type afterwards; `var` arguments
// are written back after the call.
struct CallContext {
  void* host;
  Script& script;
  std::string_view name;
  FunctionId id;
  std::span<Variant> args;
  Variant& result;
};

// A handler fails by throwing: ScriptError or std::exception become a run-time
// error with what() as its message, anything else Ошибка во внешней функции: 'NAME'.
using HostFunction = void (*)(CallContext& call);

class GlobalUnit {
public:
  GlobalUnit();
  ~GlobalUnit();
  GlobalUnit(const GlobalUnit&) = delete;
  GlobalUnit& operator=(const GlobalUnit&) = delete;

  // A constant visible in every dialect, folded at compile time. Throws
  // std::invalid_argument for a name that is no identifier, a keyword of any
  // dialect or already in the unit; std::logic_error after freeze().
  void addConstant(std::string_view name, Variant value);
  // A function from its Pascal declaration text, e.g.
  // "function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real"
  // (a trailing ";" is accepted). A malformed text throws ScriptError with a
  // compile-error message and its column; a bad or repeated name
  // std::invalid_argument; after freeze() std::logic_error.
  FunctionId addFunction(std::string_view declaration, std::string_view category,
                         std::string_view description, HostFunction handler);
  // Ends registration; the unit may then be shared between threads.
  void freeze();
  bool frozen() const;
  // Host names and the Pascal type names.
  Catalogue catalogue() const;

  struct Impl;
  const Impl& impl() const { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
};

// A resolved variable of a Script, for per-candle access without names.
struct VarHandle {
  std::uint32_t slot = 0, generation = 0;
  explicit operator bool() const { return generation != 0; }
};

// The host variables of a Script by slot, for a host that writes and reads
// many of them around every run without a call per value (Script::hostSlots).
struct HostSlots {
  std::span<Variant* const> values;
  std::uint32_t generation = 0;
  // The value of a host variable's handle; null for a script global or a
  // stale handle (the caller then goes through Script::set / get).
  Variant* find(VarHandle handle) const {
    return handle.generation == generation && handle.slot < values.size() ? values[handle.slot] : nullptr;
  }
};

class Script {
public:
  explicit Script(const GlobalUnit& unit);  // the unit outlives the script
  // Copies lines, dialect, host variables and globals; shares the compiled
  // program (immutable), so copies can run on parallel workers.
  Script(const Script& other);
  Script& operator=(const Script&) = delete;
  ~Script();

  std::vector<std::string>& lines();                // one element per line
  const std::vector<std::string>& lines() const;
  void setText(std::string_view text);              // splits at CR LF, LF, CR; drops a BOM
  std::string text() const;                         // the lines joined with CR LF
  bool setDialect(std::string_view name);           // false, and unchanged, for an unknown name
  std::string_view dialect() const;                 // "PascalScript" initially

  // Drops program, globals and host variables; keeps lines and dialect.
  // From a handler of this script's own execution: std::logic_error.
  void clear();
  // Compiles the current lines in the current dialect; sets every global to
  // its default and the random seed to 0. Host variables set so far are known
  // to the compiler and keep their values. true on success; otherwise
  // errorPos() ("line:column") and errorMessage() tell the first error.
  // From a handler of this script's own execution it refuses with
  // Скрипт уже выполняется (the running program stays intact).
  bool compile();
  bool compiled() const;
  // The state of the script's random generator (the library variable RandSeed).
  std::uint32_t randomSeed() const;
  // Puts the generator back to a state read by randomSeed() (the optimiser
  // resumes a script where another copy of it stood).
  void setRandomSeed(std::uint32_t seed);
  const std::string& errorPos() const;              // "" after success
  const std::string& errorMessage() const;          // "" after success
  int errorLine() const;                            // 0 after success
  int errorColumn() const;

  // Runs the main block once. Throws ScriptError (message, line, column of the
  // operator or call that failed): Скрипт не скомпилирован without a program,
  // Скрипт уже выполняется when called from a handler of this same script,
  // Выполнение скрипта прервано on interruption, Недостаточно памяти when a
  // text or array outgrows the memory. The globals keep the values they had
  // when an error struck.
  void execute();

  // A host variable (created untyped the first time) or a script global
  // (converted to its declared type). A constant or routine name throws
  // std::invalid_argument.
  void setVariable(std::string_view name, const Variant& value);
  // The value of a host variable or script global; Empty when unknown.
  Variant getVariable(std::string_view name) const;
  // A handle of a host variable (valid until clear()) or of a script global
  // (valid until the next compile() or clear()); false when unknown.
  VarHandle findVariable(std::string_view name) const;
  // Access through a handle; a stale handle throws std::invalid_argument.
  void set(VarHandle handle, const Variant& value);
  const Variant& get(VarHandle handle) const;
  // The host variables as they stand, for writing and reading them in place
  // between runs. A value found there stays where it is until clear() (a new
  // host variable moves none), but the table itself is valid only until the
  // next new host variable, clear() or the script's destruction: take it
  // anew for every exchange, never keep it, never use it across a copy.
  HostSlots hostSlots();

  void setHostContext(void* host);
  void* hostContext() const;
  // poll(host) is called after every `every` loop back edges and routine
  // calls; true interrupts the execution.
  void setInterruptCallback(bool (*poll)(void* host), std::uint32_t every = 10000);
  // The one call that is safe from another thread: the running (or next)
  // execution stops with Выполнение скрипта прервано at its next check.
  void requestInterrupt();
  void setMessageHandler(void (*show)(void* host, std::string_view text));  // for ShowMessage
  void setMaxCallDepth(int depth);                  // default 256
  // The budget of the texts and arrays a run may hold (see memory:: in
  // Variant.h), counted on the running thread; a growth beyond it ends the
  // run with Недостаточно памяти. Default DefaultMemoryLimit.
  void setMemoryLimit(std::int64_t bytes);
  std::int64_t memoryLimit() const;

  // Unit + library + this script's names, for the current dialect.
  Catalogue catalogue() const;

  struct Impl;
  Impl& impl() { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
};

// Lexes one line of a dialect for highlighting, with the dialect's own lexer.
// state carries an open block comment to the next line (start with 0). An
// unknown dialect name gives no tokens.
std::vector<Token> tokenizeLine(std::string_view dialect, std::string_view line, int& state);

}  // namespace volmerix::script
