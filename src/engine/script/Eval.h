#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "script/Ast.h"
#include "script/Messages.h"
#include "script/Variant.h"
#include "script/library/Library.h"

// The evaluator: the compiled form of a program is a tree of nodes with direct
// child pointers; every name is already a slot (global, host variable, frame
// offset), a folded constant or a bound function. The tree is immutable and
// shared by all copies of a Script; everything that changes during a run lives
// in Exec (one per execute() call) and in the Script's storage.
namespace volmerix::script {

class Script;

namespace rt {

// A declared type as the compiler resolved it.
struct TypeInfo {
  ElemType elem = ElemType::Variant;  // scalar type, or the element type of an array
  bool isArray = false;
  bool dynamic = false;               // array without fixed bounds
  int dims = 0;
  Bounds bounds[MaxArrayDims] = {};
  bool isVariant() const { return !isArray && elem == ElemType::Variant; }
};

// The value a declared type starts at (a fixed array with all its elements).
Variant DefaultValue(const TypeInfo& type);
// The conversion on storing into a variable of that type (§ declared types, arrays).
Variant ConvertForStore(const TypeInfo& type, Variant value);

// True when storing v into a variable of that type needs no conversion.
inline bool FitsType(const TypeInfo& type, const Variant& v) {
  if (type.isArray) return false;
  switch (type.elem) {
    case ElemType::Variant: return true;
    case ElemType::Integer: return v.kind() == Kind::Integer;
    case ElemType::Real:
    case ElemType::DateTime: return v.kind() == Kind::Real;
    case ElemType::Boolean: return v.kind() == Kind::Boolean;
    case ElemType::String: return v.kind() == Kind::String;
    default: return false;
  }
}

// Raised for Выполнение скрипта прервано: no handler catches it.
class Interrupt : public ScriptError {
public:
  using ScriptError::ScriptError;
};

enum class Flow : std::uint8_t { Normal, Break, Continue, Return };

// Where a variable lives: a routine's frame, the script's globals, the host
// variables, or behind a by-reference parameter.
enum class Where : std::uint8_t { Local, Global, Host, Ref };

struct Exec;

// A value as an untyped operator hands it to the next one: an Integer or a
// Real in two registers instead of a Variant in memory. Any other kind is
// Other, and the value itself waits in Exec::spill, to be taken (TakeSpill)
// before anything else is evaluated.
struct Num {
  Kind kind;  // Integer, Real, or Empty for Other
  union {
    std::int64_t i;
    double r;
  };
  static Num Int(std::int64_t v) {
    Num n;
    n.kind = Kind::Integer;
    n.i = v;
    return n;
  }
  static Num Real(double v) {
    Num n;
    n.kind = Kind::Real;
    n.r = v;
    return n;
  }
  static Num Other() {
    Num n;
    n.kind = Kind::Empty;
    n.i = 0;
    return n;
  }
  bool isNumber() const { return kind != Kind::Empty; }
  bool isInt() const { return kind == Kind::Integer; }
  bool isReal() const { return kind == Kind::Real; }
  double real() const { return kind == Kind::Real ? r : static_cast<double>(i); }  // a number
};
static_assert(std::is_trivially_copyable_v<Num> && sizeof(Num) == 16, "Num travels in registers");

struct Node {
  ast::Pos pos;
  // A constant or a variable: evaluating it changes nothing, so an operand on
  // its left may be read in place rather than copied first. Only these peek.
  bool simple = false;
  virtual ~Node() = default;
  virtual Variant eval(Exec& x) const = 0;
  virtual std::int64_t evalInt(Exec& x) const;
  virtual double evalReal(Exec& x) const;
  virtual bool evalBool(Exec& x) const;
  // The value as a Num: a number, or Other with the value in x.spill. The
  // default evaluates eval(); number-valued nodes return their number directly.
  virtual Num evalNum(Exec& x) const;
  // The storage of a variable, read without copying; null for other nodes.
  virtual const Variant* peek(Exec&) const { return nullptr; }
};
using NodePtr = std::unique_ptr<Node>;

struct Stmt {
  ast::Pos pos;
  virtual ~Stmt() = default;
  virtual Flow exec(Exec& x) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct RoutineCode {
  std::string name;       // as declared
  int paramCount = 0;
  int frameSize = 0;      // params, result, locals, temporaries
  int refCount = 0;       // by-reference parameters
  int resultSlot = -1;    // -1: a procedure
  TypeInfo resultType;
  std::vector<Variant> frameDefaults;  // every slot's value at entry (params overwritten by arguments)
  bool scalarLocals = false;  // the slots after the parameters start at values that own no buffer
  // The slots to look at for texts and arrays to release after a call: none
  // when every slot is a variable of a number or Boolean type (stores convert
  // to it), else all of them.
  int releaseSize = 0;
  StmtPtr body;
  // Sets frameSize, scalarLocals and releaseSize from frameDefaults and paramCount.
  void setFrame(std::vector<Variant> defaults) {
    frameDefaults = std::move(defaults);
    frameSize = static_cast<int>(frameDefaults.size());
    scalarLocals = true;
    bool scalarFrame = true;
    for (int i = 0; i < frameSize; ++i) {
      const Kind k = frameDefaults[static_cast<std::size_t>(i)].kind();
      if (k != Kind::Integer && k != Kind::Real && k != Kind::Boolean) scalarFrame = false;
      if (i >= paramCount && k >= Kind::String) scalarLocals = false;
    }
    releaseSize = scalarFrame ? 0 : frameSize;
  }
};

struct GlobalInfo {
  std::string name;
  TypeInfo type;
  std::string typeName;
};

struct ConstantInfo {
  std::string name;
  Variant value;
};

struct CompiledProgram {
  ast::Dialect dialect = ast::Dialect::Pascal;
  std::vector<std::unique_ptr<RoutineCode>> routines;
  std::unique_ptr<RoutineCode> main;  // the main block (and the global initializers first)
  std::vector<GlobalInfo> globals;
  std::vector<Variant> globalDefaults;
  std::vector<ConstantInfo> constants;  // script constants (for setVariable refusal and the catalogue)
  std::vector<std::string> routineNames;
  std::vector<std::string> typeNames;
  int maxFrameSize = 0;
  std::unordered_map<std::string, int> globalIndex;  // folded name -> global slot
  std::deque<TypeInfo> types;  // declared types the nodes point to
};

// A by-reference parameter: the variable it aliases and that variable's type,
// to which writes convert.
struct Ref {
  Variant* target = nullptr;
  const TypeInfo* type = nullptr;
};

// The host variables of a script: stable addresses (new ones may appear
// during a run), found by slot without a deque's index arithmetic.
class HostVariables {
public:
  HostVariables() = default;
  HostVariables(const HostVariables& other) : values_(other.values_) { index(); }
  HostVariables& operator=(const HostVariables& other) {
    if (this != &other) {
      values_ = other.values_;
      index();
    }
    return *this;
  }
  Variant& operator[](std::size_t slot) { return *at_[slot]; }
  const Variant& operator[](std::size_t slot) const { return *at_[slot]; }
  std::size_t size() const { return at_.size(); }
  void push_back(const Variant& v) {
    values_.push_back(v);
    at_.push_back(&values_.back());
  }
  void clear() {
    values_.clear();
    at_.clear();
  }

private:
  void index() {
    at_.clear();
    for (Variant& v : values_) at_.push_back(&v);
  }
  std::deque<Variant> values_;
  std::vector<Variant*> at_;
};

// Per-script storage the evaluator works on.
struct Storage {
  std::vector<Variant> globals;
  HostVariables hostVars;
  std::vector<Variant> stack;             // preallocated frames
  std::vector<Ref> refs;
  std::uint32_t randSeed = 0;
};

struct Exec {
  Storage* storage = nullptr;
  Variant* globals = nullptr;
  HostVariables* hostVars = nullptr;
  Variant* frame = nullptr;       // current routine's slots
  Ref* refs = nullptr;            // current routine's by-reference parameters
  Variant* sp = nullptr;          // first free stack slot
  Variant* stackEnd = nullptr;
  Ref* refSp = nullptr;
  Ref* refEnd = nullptr;
  int depth = 0;
  int maxDepth = 256;
  const char* stackLimit = nullptr;  // below this address a call would risk the thread's stack
  int jumpLevels = 0;             // Break/Continue: constructs still to leave
  std::uint32_t countdown = 10000;
  std::uint32_t every = 10000;
  bool (*poll)(void*) = nullptr;
  std::atomic<bool>* interruptRequested = nullptr;
  const ScriptError* handling = nullptr;  // the error of the innermost running handler
  std::string emptyMessage;
  std::string handledMessage;
  LibraryEnv env;
  Script* script = nullptr;
  const CompiledProgram* program = nullptr;
  Variant spill;  // the value of an evalNum that returned Other

  // One tick of the interruption counter (loop back edges and routine calls).
  void tick(ast::Pos pos) {
    if (--countdown == 0) checkInterrupt(pos);
  }
  void checkInterrupt(ast::Pos pos);
};

// Out of line, so that the number paths around them keep no frame.
[[gnu::noinline]] inline Num Spill(Exec& x, const Variant& v) {
  x.spill = v;
  return Num::Other();
}
[[gnu::noinline]] inline Num Spill(Exec& x, Variant&& v) {
  x.spill = std::move(v);
  return Num::Other();
}

// The Num of a value; any other kind goes to the spill.
inline Num NumOf(Exec& x, const Variant& v) {
  if (v.kind() == Kind::Integer) return Num::Int(v.asInt());
  if (v.kind() == Kind::Real) return Num::Real(v.asReal());
  return Spill(x, v);
}
inline Num NumOf(Exec& x, Variant&& v) {
  if (v.kind() == Kind::Integer) return Num::Int(v.asInt());
  if (v.kind() == Kind::Real) return Num::Real(v.asReal());
  return Spill(x, std::move(v));
}
// The Num of a variable that is a number, else Other without a spill (the
// caller reads the variable itself).
inline Num PeekNum(const Variant& v) {
  if (v.kind() == Kind::Integer) return Num::Int(v.asInt());
  if (v.kind() == Kind::Real) return Num::Real(v.asReal());
  return Num::Other();
}
inline Variant TakeSpill(Exec& x) { return std::move(x.spill); }
// The value a Num stands for (Other: taken from the spill).
inline Variant ValueOf(Exec& x, Num n) {
  if (n.kind == Kind::Integer) return Variant(n.i);
  if (n.kind == Kind::Real) return Variant(n.r);
  return TakeSpill(x);
}
// Stores a number into a variable without a general assignment.
inline void StoreNum(Variant& v, Num n) {
  if (n.kind == Kind::Integer) v.setInt(n.i);
  else v.setReal(n.r);
}
[[gnu::noinline]] inline void StoreSpill(Exec& x, Variant& v) { v = TakeSpill(x); }
// Stores a Num (Other: the spilled value).
inline void Store(Exec& x, Variant& v, Num n) {
  if (n.isNumber()) StoreNum(v, n);
  else StoreSpill(x, v);
}

// Adds pos to an error that has none yet; rethrows.
[[noreturn]] void Rethrow(const ScriptError& error, ast::Pos pos);
[[noreturn]] void Throw(std::string_view message, ast::Pos pos);

}  // namespace rt
}  // namespace volmerix::script
