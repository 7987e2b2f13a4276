/*
 * Implements the two host-facing objects: the unit of constants and functions a host offers, and
 * the script that is compiled against it and run. Text becomes lines, compile parses them in the
 * chosen dialect and builds an immutable program, and execute runs that program over storage
 * belonging to this script. Script globals are rebuilt by each compile, while host variables live
 * until clear. Handles carry a generation number, so one taken before such a change is refused
 * instead of reaching another variable.
 */
#include "script/Script.h"

#include <pthread.h>

#include <algorithm>
#include <stdexcept>

#include "script/Compiler.h"
#include "script/FrontEnd.h"
#include "script/Nodes.h"
#include "script/UnitImpl.h"

namespace volmerix::script {

namespace {

// An empty name is rejected first, which also keeps the access to name[0] in range.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || !IsIdentStart(name[0])) return false;
  return std::all_of(name.begin(), name.end(), IsIdentChar);
}

// Changes ASCII letters only; other bytes, such as those of UTF-8 names, pass through unchanged.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Set in the slot of a VarHandle for a script global and clear for a host variable: global 3 is
// 0x80000003, host variable 3 is plain 3.
constexpr std::uint32_t GlobalBit = 0x80000000u;

// The lowest stack address a script call may start from on this thread: the
// call-depth limit protects ordinary scripts, this protects a thread with a
// small stack from calls nested inside deep expressions. Room is left for the
// library, host handlers and the error path.
const char* FindStackLimit() {
  pthread_attr_t attr;
  // Null means that the limit is unknown, here and when the attributes give no address.
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return nullptr;
  void* low = nullptr;
  std::size_t size = 0;
  const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  if (!known || !low) return nullptr;
  // A quarter of the stack, at most 256 KiB: a thread with 512 KiB keeps 128 KiB free, one with 8
  // MiB keeps 256 KiB. The stack grows down, so the reserve is added to its lowest address.
  const std::size_t reserve = std::min<std::size_t>(size / 4, 256u << 10);
  return static_cast<const char*>(low) + reserve;
}

// Looked up once per thread: for the main thread the lookup reads the process's memory map.
const char* StackLimit() {
  thread_local const char* const limit = FindStackLimit();
  return limit;
}

}  // namespace

// ---------------------------------------------------------------- GlobalUnit

GlobalUnit::GlobalUnit() : impl_(std::make_unique<Impl>()) {}
GlobalUnit::~GlobalUnit() = default;

// Constants and functions share one set of names, compared without case. A keyword of any dialect
// is refused, because the same unit can serve scripts of every dialect. Nothing is stored unless
// all checks pass.
void GlobalUnit::addConstant(std::string_view name, Variant value) {
  if (impl_->frozen) throw std::logic_error("GlobalUnit is frozen");
  const std::string folded = FoldCase(name);
  if (!IsIdentifier(name) || IsKeywordOfAnyDialect(name) || impl_->constantIndex.count(folded) ||
      impl_->functionIndex.count(folded))
    throw std::invalid_argument("bad or repeated host name: " + std::string(name));
  // The index entry is the size before the push, that is, the position of the constant added next.
  impl_->constantIndex.emplace(folded, static_cast<int>(impl_->constants.size()));
  impl_->constants.push_back({std::string(name), std::move(value)});
}

FunctionId GlobalUnit::addFunction(std::string_view declaration, std::string_view category,
                                   std::string_view description, HostFunction handler) {
  if (impl_->frozen) throw std::logic_error("GlobalUnit is frozen");
  // Lets the defaults in a declaration name constants of this unit, so such constants must be
  // added before the function that uses them.
  auto lookup = [this](std::string_view name) -> std::optional<Variant> {
    auto it = impl_->constantIndex.find(FoldCase(name));
    if (it == impl_->constantIndex.end()) return std::nullopt;
    return impl_->constants[static_cast<std::size_t>(it->second)].value;
  };
  Signature sig = ParseSignature(declaration, lookup);
  const std::string folded = FoldCase(sig.name);
  if (!IsIdentifier(sig.name) || IsKeywordOfAnyDialect(sig.name) || impl_->constantIndex.count(folded) ||
      impl_->functionIndex.count(folded))
    throw std::invalid_argument("bad or repeated host name: " + sig.name);
  Impl::Function f;
  f.name = sig.name;
  f.upperName = Upper(sig.name);
  f.declaration = std::string(declaration);
  f.category = std::string(category);
  f.description = std::string(description);
  f.handler = handler;
  // Moved last, because the name and its upper-case form are read from sig above.
  f.signature = std::move(sig);
  // The id is the position in functions. Entries are only appended here, so earlier ids keep their
  // meaning.
  const auto id = static_cast<FunctionId>(impl_->functions.size());
  impl_->functionIndex.emplace(folded, static_cast<int>(id));
  impl_->functions.push_back(std::move(f));
  return id;
}

void GlobalUnit::freeze() { impl_->frozen = true; }
bool GlobalUnit::frozen() const { return impl_->frozen; }

namespace {

std::string ConstantType(const Variant& v) {
  switch (v.kind()) {
    case Kind::Integer: return "integer";
    case Kind::Real: return "real";
    case Kind::Boolean: return "boolean";
    case Kind::String: return "string";
    default: return "variant";
  }
}

std::string ConstantText(const Variant& v) {
  // An array constant is listed without a text.
  if (v.kind() == Kind::Array) return {};
  return v.toText();
}

// Keeps the order in which categories first appear. The linear search is enough for the short list
// of a catalogue.
void AddCategory(Catalogue& c, const std::string& category) {
  if (std::find(c.categories.begin(), c.categories.end(), category) == c.categories.end())
    c.categories.push_back(category);
}

void AddUnit(Catalogue& c, const GlobalUnit::Impl& unit) {
  for (const auto& f : unit.functions) {
    AddCategory(c, f.category);
    c.functions.push_back({f.name, f.declaration, f.category, f.description});
  }
  for (const auto& k : unit.constants) c.constants.push_back({k.name, ConstantType(k.value), ConstantText(k.value)});
}

void AddLibrary(Catalogue& c, std::uint8_t mask) {
  const LibraryTable& table = Library();
  std::vector<std::string> seen;
  for (const LibraryFunction& f : table.functions) {
    if (!(f.dialects & mask)) continue;
    const std::string category(f.category);
    AddCategory(c, category);
    std::string name;
    // The table holds only the declaration text, so the name as spelled comes from the parsed
    // signature, found by the address of the table entry. A function without such an entry is left
    // out.
    for (const auto& [folded, entries] : Libraries().functions)
      for (const auto& e : entries)
        if (e.function == &f) name = e.signature.name;
    if (name.empty()) continue;
    c.functions.push_back({name, std::string(f.declaration), category, ""});
  }
  for (const LibraryConstant& k : table.constants) {
    if (!(k.dialects & mask)) continue;
    // A type given in the table wins over the one derived from the value.
    c.constants.push_back({std::string(k.name), k.type.empty() ? ConstantType(k.value) : std::string(k.type),
                           ConstantText(k.value)});
  }
}

std::uint8_t MaskFor(ast::Dialect d) {
  switch (d) {
    case ast::Dialect::Pascal: return PascalOnly;
    case ast::Dialect::Cpp: return CppOnly;
    case ast::Dialect::JScript: return JScriptOnly;
    case ast::Dialect::Basic: return BasicOnly;
  }
  // Reached only by a value outside the enumeration; it then hides nothing.
  return AllDialects;
}

}  // namespace

// Describes the unit alone, with no script to give a dialect, so the types are listed under their
// Pascal names and the library is left out.
Catalogue GlobalUnit::catalogue() const {
  Catalogue c;
  AddUnit(c, *impl_);
  c.types = TypeNames(ast::Dialect::Pascal);
  return c;
}

// ---------------------------------------------------------------- Script

struct Script::Impl {
  // Held by reference, so the unit must outlive the script and all its copies.
  const GlobalUnit& unit;
  std::vector<std::string> lines;
  ast::Dialect dialect = ast::Dialect::Pascal;
  // Immutable after compiling and shared by the copies of a script; what a run changes is kept in
  // storage.
  std::shared_ptr<const rt::CompiledProgram> program;
  rt::Storage storage;
  // hostNames, hostIndex, hostValues and storage.hostVars describe the same variables by the same
  // slot, so a variable must be added to or removed from all four together.
  std::vector<std::string> hostNames;
  std::unordered_map<std::string, int> hostIndex;  // folded
  std::vector<Variant*> hostValues;                // by slot, into storage.hostVars
  // Each counter goes up when its kind of slot loses its meaning: hostGeneration in clear,
  // globalGeneration in clear and compile. Adding a host variable changes neither, since the
  // existing slots stay as they are.
  std::uint32_t hostGeneration = 1;
  std::uint32_t globalGeneration = 1;
  std::string errorPos, errorMessage;
  int errorLine = 0, errorColumn = 0;
  void* host = nullptr;
  bool (*poll)(void*) = nullptr;
  std::uint32_t every = 10000;
  std::atomic<bool> interrupt{false};
  void (*show)(void*, std::string_view) = nullptr;
  int maxDepth = 256;
  std::int64_t memoryLimit = DefaultMemoryLimit;
  // True only while execute is on the stack. compile, clear and a nested execute test it before
  // they touch anything the evaluator uses.
  bool running = false;

  explicit Impl(const GlobalUnit& u) : unit(u) {}
  // A copy shares the program but has its own globals, host variables and seed. The evaluation
  // stacks are not copied, since execute sizes them on demand, and running and interrupt start as
  // false. The generations are copied, so handles taken from the original also work on the copy.
  Impl(const Impl& o)
      : unit(o.unit), lines(o.lines), dialect(o.dialect), program(o.program), storage(),
        hostNames(o.hostNames), hostIndex(o.hostIndex), hostGeneration(o.hostGeneration),
        globalGeneration(o.globalGeneration), errorPos(o.errorPos), errorMessage(o.errorMessage),
        errorLine(o.errorLine), errorColumn(o.errorColumn), host(o.host), poll(o.poll), every(o.every),
        show(o.show), maxDepth(o.maxDepth), memoryLimit(o.memoryLimit) {
    storage.globals = o.storage.globals;
    storage.hostVars = o.storage.hostVars;
    storage.randSeed = o.storage.randSeed;
    indexHostValues();
  }

  // The copy's table points into its own host variables, never the original's.
  void indexHostValues() {
    hostValues.clear();
    for (std::size_t i = 0; i < storage.hostVars.size(); ++i) hostValues.push_back(&storage.hostVars[i]);
  }

  // -1 means there is no such global, or no program. A failed compile therefore leaves only host
  // variables to be found.
  int globalSlot(std::string_view name) const {
    if (!program) return -1;
    auto it = program->globalIndex.find(FoldCase(name));
    return it == program->globalIndex.end() ? -1 : it->second;
  }
  int hostSlot(std::string_view name) const {
    auto it = hostIndex.find(FoldCase(name));
    return it == hostIndex.end() ? -1 : it->second;
  }
  // Scans both lists. setVariable gets here only when a name is neither a global nor a known host
  // variable, so repeated sets do not pay for it.
  bool isConstantOrRoutine(std::string_view name) const {
    if (!program) return false;
    for (const auto& c : program->constants)
      if (SameName(c.name, name)) return true;
    for (const auto& r : program->routineNames)
      if (SameName(r, name)) return true;
    return false;
  }
};

Script::Script(const GlobalUnit& unit) : impl_(std::make_unique<Impl>(unit)) {}
Script::Script(const Script& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Script::~Script() = default;

std::vector<std::string>& Script::lines() { return impl_->lines; }
const std::vector<std::string>& Script::lines() const { return impl_->lines; }

// Accepts \r\n, \n and a lone \r as line ends and drops a UTF-8 byte order mark.
void Script::setText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> out;
  std::string current;
  bool pending = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out.push_back(std::move(current));
      // A moved-from string has no specified content, so it is cleared before the next line is
      // gathered.
      current.clear();
      // Takes the \n of a pair together with its \r, otherwise each \r\n would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      pending = false;
      continue;
    }
    current += c;
    pending = true;
  }
  // Text after the last line end forms a line, but a final line end adds none: "a\nb" and "a\nb\n"
  // both give two lines, "a\n\n" gives "a" and an empty one.
  if (pending) out.push_back(std::move(current));
  impl_->lines = std::move(out);
}

// Joins with \r\n and puts none after the last line, so the result may differ from the text given
// to setText in its line ends.
std::string Script::text() const {
  std::string s;
  for (std::size_t i = 0; i < impl_->lines.size(); ++i) {
    if (i) s += "\r\n";
    s += impl_->lines[i];
  }
  return s;
}

// An unknown name leaves the dialect as it was. A change matters from the next compile on; a
// program already built is not touched.
bool Script::setDialect(std::string_view name) {
  auto d = DialectFromName(name);
  if (!d) return false;
  impl_->dialect = *d;
  return true;
}

std::string_view Script::dialect() const { return DialectName(impl_->dialect); }

void Script::clear() {
  // The running evaluator points into this storage.
  if (impl_->running) throw std::logic_error("Script::clear() during execute()");
  impl_->program.reset();
  impl_->storage.globals.clear();
  impl_->storage.hostVars.clear();
  impl_->hostValues.clear();
  impl_->hostNames.clear();
  impl_->hostIndex.clear();
  // Raised so that handles from before are refused even when new variables take the same slots.
  ++impl_->hostGeneration;
  ++impl_->globalGeneration;
  impl_->errorPos.clear();
  impl_->errorMessage.clear();
  impl_->errorLine = impl_->errorColumn = 0;
}

// Replaces the program and the globals. The old ones go before parsing starts, so after a failure
// the script is uncompiled and execute refuses it. Host variables and their handles survive;
// handles to globals do not, even if the compile fails.
bool Script::compile() {
  Impl& s = *impl_;
  if (s.running) {
    // The running evaluator points into the globals: refuse rather than pull them away.
    s.errorLine = s.errorColumn = 0;
    s.errorPos = "0:0";
    s.errorMessage = std::string(msg::AlreadyRunning);
    return false;
  }
  s.program.reset();
  s.storage.globals.clear();
  ++s.globalGeneration;
  // Each compile starts the generator from seed 0, so a host that wants another seed must set it
  // afterwards.
  s.storage.randSeed = 0;
  try {
    SourceText source{s.lines};
    std::unique_ptr<ast::Program> tree;
    switch (s.dialect) {
      case ast::Dialect::Pascal: tree = ParsePascal(source); break;
      case ast::Dialect::Cpp: tree = ParseCpp(source); break;
      case ast::Dialect::JScript: tree = ParseJScript(source); break;
      case ast::Dialect::Basic: tree = ParseBasic(source); break;
    }
    // The program addresses host variables by their position in hostNames. Variables must be set
    // before compiling to be visible to the script; later ones are appended and leave the compiled
    // slots valid.
    s.program = CompileProgram(*tree, s.unit.impl(), s.hostNames);
  } catch (const ScriptError& e) {
    s.errorLine = e.line();
    s.errorColumn = e.column();
    // The text form is line and column, for instance "3:14".
    s.errorPos = std::to_string(e.line()) + ":" + std::to_string(e.column());
    s.errorMessage = e.what();
    return false;
  }
  s.storage.globals = s.program->globalDefaults;
  // Arrays get buffers of their own, so the first write does not copy the default.
  for (std::size_t i = 0; i < s.storage.globals.size(); ++i)
    if (s.storage.globals[i].isArray()) s.storage.globals[i] = rt::DefaultValue(s.program->globals[i].type);
  s.errorPos.clear();
  s.errorMessage.clear();
  s.errorLine = s.errorColumn = 0;
  return true;
}

bool Script::compiled() const { return impl_->program != nullptr; }
std::uint32_t Script::randomSeed() const { return impl_->storage.randSeed; }

void Script::setRandomSeed(std::uint32_t seed) { impl_->storage.randSeed = seed; }
const std::string& Script::errorPos() const { return impl_->errorPos; }
const std::string& Script::errorMessage() const { return impl_->errorMessage; }
int Script::errorLine() const { return impl_->errorLine; }
int Script::errorColumn() const { return impl_->errorColumn; }

// Prepares the stacks and the evaluator's state, then runs the main body. Globals are not reset
// here, so they keep their values from one run to the next. Script errors leave as exceptions and
// are not stored in errorMessage, which belongs to compile.
void Script::execute() {
  Impl& s = *impl_;
  if (s.running) throw ScriptError(std::string(msg::AlreadyRunning));
  if (!s.program) throw ScriptError(std::string(msg::NotCompiled));
  // compile() and clear() refuse while the script runs, so the program stays
  // put without a reference count: copies of a chart share it, and a count
  // touched on every execution would be one cache line all workers write.
  const rt::CompiledProgram* program = s.program.get();
  rt::Storage& st = s.storage;
  const std::size_t frame = static_cast<std::size_t>(program->maxFrameSize) + 64;
  // Frames for the whole allowed depth (a very large limit is still bounded here:
  // a call that finds no room raises Слишком глубокая рекурсия).
  const std::size_t levels = static_cast<std::size_t>(std::min(s.maxDepth, 20000)) + 2;
  // With a depth of 256 and a largest frame of 10 slots this is 258 * 74 + 4096 = 23188 values.
  // The stack only grows, so later runs of the same size allocate nothing.
  const std::size_t need = levels * frame + 4096;
  if (st.stack.size() < need) st.stack.resize(need);
  const std::size_t refNeed = levels * 16 + 64;
  if (st.refs.size() < refNeed) st.refs.resize(refNeed);
  const memory::LimitScope budget(s.memoryLimit);
  rt::Exec x;
  x.stackLimit = StackLimit();
  x.storage = &st;
  x.globals = st.globals.data();
  x.hostVars = &st.hostVars;
  // Taken after the resizes above, which may move the buffers; the stacks must not be resized
  // again during the run.
  x.sp = st.stack.data();
  x.stackEnd = st.stack.data() + st.stack.size();
  x.refs = st.refs.data();
  x.refSp = st.refs.data();
  x.refEnd = st.refs.data() + st.refs.size();
  x.maxDepth = s.maxDepth;
  x.every = std::max<std::uint32_t>(1, s.every);
  // Starts with a full interval, so the first poll does not come at once.
  x.countdown = x.every;
  x.poll = s.poll;
  x.interruptRequested = &s.interrupt;
  x.env.script = this;
  x.env.host = s.host;
  x.env.randSeed = &st.randSeed;
  x.env.show = s.show;
  x.env.exceptionMessage = &x.emptyMessage;
  x.script = this;
  x.program = program;
  const rt::RoutineCode& main = *program->main;
  Variant* frameBase = x.sp;
  // The stack is reused between runs, so each slot of the main frame gets its default here.
  for (int i = 0; i < main.frameSize; ++i) frameBase[i] = main.frameDefaults[static_cast<std::size_t>(i)];
  x.frame = frameBase;
  x.sp += main.frameSize;
  s.running = true;
  // Runs on every way out, exceptions included. Without it an error would leave the script marked
  // as running for good, and the values of the main frame would be kept alive in the stack until
  // the next run.
  struct Done {
    Impl& s;
    Variant* frame;
    int size;
    ~Done() {
      s.running = false;
      for (int i = 0; i < size; ++i) frame[i] = Variant();
    }
  } done{s, frameBase, main.frameSize};
  try {
    main.body->exec(x);
  } catch (const std::bad_alloc&) {
    // A text or array that outgrew the memory: the host gets a script error, not a crash.
    throw ScriptError("Недостаточно памяти");
  } catch (const std::length_error&) {
    throw ScriptError("Недостаточно памяти");
  }
}

// Looks for a script global, then a host variable, and otherwise creates a host variable. Only a
// global converts the value to its declared type; a host variable takes it as given.
void Script::setVariable(std::string_view name, const Variant& value) {
  Impl& s = *impl_;
  if (int g = s.globalSlot(name); g >= 0) {
    const auto& info = s.program->globals[static_cast<std::size_t>(g)];
    s.storage.globals[static_cast<std::size_t>(g)] = rt::ConvertForStore(info.type, value);
    return;
  }
  if (int h = s.hostSlot(name); h >= 0) {
    s.storage.hostVars[static_cast<std::size_t>(h)] = value;
    return;
  }
  // A new host variable with the name of a script constant or routine would clash with it at the
  // next compile, so it is refused here.
  if (s.isConstantOrRoutine(name)) throw std::invalid_argument("not a variable: " + std::string(name));
  if (!IsIdentifier(name)) throw std::invalid_argument("not an identifier: " + std::string(name));
  // The slot is the size before the push, so all the pushes below must follow for the four lists
  // to agree.
  s.hostIndex.emplace(FoldCase(name), static_cast<int>(s.hostNames.size()));
  s.hostNames.emplace_back(name);
  s.storage.hostVars.push_back(value);
  s.hostValues.push_back(&s.storage.hostVars[s.storage.hostVars.size() - 1]);
}

Variant Script::getVariable(std::string_view name) const {
  const Impl& s = *impl_;
  if (int g = s.globalSlot(name); g >= 0) return s.storage.globals[static_cast<std::size_t>(g)];
  if (int h = s.hostSlot(name); h >= 0) return s.storage.hostVars[static_cast<std::size_t>(h)];
  // An unknown name gives an empty Variant and no error, so a caller cannot tell it from a
  // variable that is itself empty.
  return {};
}

// Resolves a name once so that get and set can skip the lookup. Script globals come first, as in
// setVariable.
VarHandle Script::findVariable(std::string_view name) const {
  const Impl& s = *impl_;
  if (int g = s.globalSlot(name); g >= 0) return VarHandle{GlobalBit | static_cast<std::uint32_t>(g), s.globalGeneration};
  if (int h = s.hostSlot(name); h >= 0) return VarHandle{static_cast<std::uint32_t>(h), s.hostGeneration};
  return {};
}

namespace {

[[noreturn]] void Stale() { throw std::invalid_argument("stale variable handle"); }

}  // namespace

void Script::set(VarHandle handle, const Variant& value) {
  Impl& s = *impl_;
  if (handle.slot & GlobalBit) {
    const std::uint32_t g = handle.slot & ~GlobalBit;
    // The generation rejects handles from before a compile or clear, and the bound keeps a made-up
    // slot from reading past the end.
    if (handle.generation != s.globalGeneration || !s.program || g >= s.storage.globals.size()) Stale();
    s.storage.globals[g] = rt::ConvertForStore(s.program->globals[g].type, value);
    return;
  }
  if (handle.generation != s.hostGeneration || handle.slot >= s.storage.hostVars.size()) Stale();
  s.storage.hostVars[handle.slot] = value;
}

// Returns a reference into the script's storage, so it must not be kept across a compile or clear.
const Variant& Script::get(VarHandle handle) const {
  const Impl& s = *impl_;
  if (handle.slot & GlobalBit) {
    const std::uint32_t g = handle.slot & ~GlobalBit;
    if (handle.generation != s.globalGeneration || !s.program || g >= s.storage.globals.size()) Stale();
    return s.storage.globals[g];
  }
  if (handle.generation != s.hostGeneration || handle.slot >= s.storage.hostVars.size()) Stale();
  return s.storage.hostVars[handle.slot];
}

HostSlots Script::hostSlots() { return HostSlots{impl_->hostValues, impl_->hostGeneration}; }

void Script::setHostContext(void* host) { impl_->host = host; }
void* Script::hostContext() const { return impl_->host; }

void Script::setInterruptCallback(bool (*poll)(void* host), std::uint32_t every) {
  impl_->poll = poll;
  // At least 1, because the evaluator counts down from this number; 0 is taken as polling at every
  // step of the count.
  impl_->every = every == 0 ? 1 : every;
}

// The flag is atomic and the evaluator holds its address, so the request may come from another
// thread while execute runs.
void Script::requestInterrupt() { impl_->interrupt.store(true); }

void Script::setMessageHandler(void (*show)(void* host, std::string_view text)) { impl_->show = show; }

// Negative depths become 0. The new limit applies from the next execute, which copies it into the
// evaluator's state.
void Script::setMaxCallDepth(int depth) { impl_->maxDepth = std::max(0, depth); }
void Script::setMemoryLimit(std::int64_t bytes) { impl_->memoryLimit = std::max<std::int64_t>(0, bytes); }
std::int64_t Script::memoryLimit() const { return impl_->memoryLimit; }

// Can be called without a program; it then lists the unit, the library of the current dialect and
// the host variables. Globals and the script's own types are added only after a successful
// compile.
Catalogue Script::catalogue() const {
  const Impl& s = *impl_;
  Catalogue c;
  AddUnit(c, s.unit.impl());
  AddLibrary(c, MaskFor(s.dialect));
  c.types = TypeNames(s.dialect);
  for (const auto& name : s.hostNames) c.variables.push_back({name, "Variant", true});
  if (s.program) {
    for (const auto& g : s.program->globals) c.variables.push_back({g.name, g.typeName, false});
    for (const auto& t : s.program->typeNames) c.types.push_back(t);
  }
  return c;
}

// state carries what one line leaves open to the next, so the lines must be passed in order with
// the same variable. An unknown dialect gives no tokens and leaves state alone.
std::vector<Token> tokenizeLine(std::string_view dialect, std::string_view line, int& state) {
  auto d = DialectFromName(dialect);
  if (!d) return {};
  switch (*d) {
    case ast::Dialect::Pascal: return TokenizePascalLine(line, state);
    case ast::Dialect::Cpp: return TokenizeCppLine(line, state);
    case ast::Dialect::JScript: return TokenizeJScriptLine(line, state);
    case ast::Dialect::Basic: return TokenizeBasicLine(line, state);
  }
  return {};
}

}  // namespace volmerix::script
