// The resolver: the declarations of the script level and of routines, types
// and constants resolved on first use, scopes and the lookup of names.

#include <algorithm>

#include "script/CompilerImpl.h"
#include "script/Folding.h"
#include "script/FrontEnd.h"

namespace volmerix::script::compile {

namespace {

// Calls visit on every statement nested directly in s (the bodies of blocks,
// branches, loops, switch arms and try parts), for the passes that look for
// declarations at any depth.
template <typename Visit>
void ForEachNestedStatement(const ast::Stmt& s, Visit&& visit) {
  // Null entries are skipped here and in the lambda below, so a visitor may dereference its
  // argument without a check.
  const auto list = [&](const StmtList& l) {
    for (const auto& c : l)
      if (c) visit(*c);
  };
  const auto one = [&](const StmtPtr& c) {
    if (c) visit(*c);
  };
  // Goes one level down only. The passes that need any depth, collectTopLevel and hoist, call
  // themselves again from the visitor, so a statement kind with a body that has no case here would
  // hide its declarations from both.
  switch (s.kind) {
    case StmtKind::Block: list(static_cast<const BlockStmt&>(s).body); return;
    case StmtKind::If: {
      const auto& i = static_cast<const IfStmt&>(s);
      one(i.thenBranch);
      one(i.elseBranch);
      return;
    }
    case StmtKind::While: one(static_cast<const WhileStmt&>(s).body); return;
    case StmtKind::Repeat: one(static_cast<const RepeatStmt&>(s).body); return;
    case StmtKind::For: one(static_cast<const ForStmt&>(s).body); return;
    case StmtKind::CFor: {
      const auto& f = static_cast<const CForStmt&>(s);
      // The init part is a statement list of its own and may hold declarations, so it is visited
      // along with the body.
      list(f.init);
      one(f.body);
      return;
    }
    case StmtKind::Switch: {
      const auto& w = static_cast<const SwitchStmt&>(s);
      for (const auto& arm : w.arms) list(arm.body);
      list(w.defaultBody);
      return;
    }
    case StmtKind::Try: {
      const auto& t = static_cast<const TryStmt&>(s);
      one(t.body);
      one(t.handler);
      one(t.finallyBody);
      return;
    }
    default: return;
  }
}

}  // namespace

// The slot is the position in hostVariables_, the same number Script uses for its host values, so
// the order of that list must not change between compiling and running. The type stays null, which
// stands for Variant throughout the resolver. As the names go into script_, a later
// declareScriptSymbol of the same name fails as a redeclaration.
void Compiler::declareHostVariables() {
  for (std::size_t i = 0; i < hostVariables_.size(); ++i) {
    Symbol s;
    s.kind = Symbol::Kind::Var;
    s.where = Where::Host;
    s.slot = static_cast<int>(i);
    s.name = hostVariables_[i];
    script_.emplace(FoldCase(hostVariables_[i]), std::move(s));
  }
}

// Enters a name in script_ under its folded form, while the symbol keeps the spelling and position
// of the declaration. Names of the dialect's builtin types are refused as well as names already
// taken.
void Compiler::declareScriptSymbol(const std::string& name, Pos pos, Symbol symbol) {
  const std::string folded = FoldCase(name);
  if (BuiltinType(ast_.dialect, name)) ThrowAt(msg::Redeclared(name), pos);
  if (auto it = script_.find(folded); it != script_.end()) {
    // Declarations are collected out of text order: report the later one.
    const Pos other = it->second.pos;
    // With an entry already made from 9:1 and a new one at 3:5, the error goes to 9:1, the place
    // where a reader going down the text meets the repetition.
    const bool otherLater = other.line > pos.line || (other.line == pos.line && other.column > pos.column);
    if (otherLater) ThrowAt(msg::Redeclared(it->second.name), other);
    ThrowAt(msg::Redeclared(name), pos);
  }
  symbol.name = name;
  symbol.pos = pos;
  script_.emplace(folded, std::move(symbol));
}

// With MainScope::Globals the declarations written inside the main body belong to the script level
// too, so both lists are collected into the same table.
void Compiler::declareScriptLevel() {
  if (ast_.mainScope == MainScope::Globals && ast_.main) collectTopLevel(ast_.main->body);
  collectTopLevel(ast_.declarations);
}

void Compiler::collectTopLevel(const StmtList& list) {
  for (const auto& s : list)
    if (s) collectTopLevel(*s);
}

// Declarations of the script level: P/C declaration sections, and J/B
// declarations anywhere in the top-level statements.
void Compiler::collectTopLevel(const ast::Stmt& s) {
  // depth_ is shared with the other recursive passes. The guard turns a tree nested deeper than
  // MaxTreeDepth into a script error before the recursion can use up the native stack.
  NestingGuard guard(depth_, s.pos, MaxTreeDepth);
  switch (s.kind) {
    case StmtKind::ConstDecl: {
      const auto& c = static_cast<const ConstDeclStmt&>(s);
      Symbol sym;
      sym.kind = Symbol::Kind::Const;
      // Only pointers into the syntax tree are stored and resolvePending evaluates them on first
      // use. This lets a constant refer to one declared further down, and it means the tree must
      // outlive these symbols.
      sym.pending = true;
      sym.pendingValue = c.value.get();
      sym.pendingType = c.type.get();
      declareScriptSymbol(c.name, c.pos, std::move(sym));
      return;
    }
    case StmtKind::TypeDecl: {
      const auto& t = static_cast<const TypeDeclStmt&>(s);
      Symbol sym;
      sym.kind = Symbol::Kind::Type;
      sym.pending = true;
      sym.pendingType = t.type.get();
      declareScriptSymbol(t.name, t.pos, std::move(sym));
      return;
    }
    case StmtKind::VarDecl: {
      const auto& v = static_cast<const VarDeclStmt&>(s);
      // JScript: a repeated top-level var only assigns.
      if (ast_.localScope == ScopeRule::Hoisted && script_.count(FoldCase(v.name)) &&
          script_.at(FoldCase(v.name)).kind == Symbol::Kind::Var &&
          script_.at(FoldCase(v.name)).where == Where::Global)
        return;
      Symbol sym;
      sym.kind = Symbol::Kind::Var;
      sym.where = Where::Global;
      sym.slot = -1;  // typed in declareGlobal, once types resolve
      declareScriptSymbol(v.name, v.pos, std::move(sym));
      // Remembered in the order met, since the slot can be given only after the type is known.
      globalDecls_.push_back(&v);
      return;
    }
    default: ForEachNestedStatement(s, [this](const ast::Stmt& c) { collectTopLevel(c); }); return;
  }
}

// Gives a collected global its type and slot. A slot of 0 or more means the work is done, so a
// second call for the same name changes nothing.
void Compiler::declareGlobal(const VarDeclStmt& v) {
  Symbol& sym = script_.at(FoldCase(v.name));
  if (sym.slot >= 0) return;
  const TypeInfo* type = v.type ? resolveType(v.type.get()) : nullptr;
  // An explicit Variant is folded into null, so later code has one test for an untyped variable.
  if (type && type->isVariant()) type = nullptr;
  sym.type = type;
  // The slot is the size before the push. globals and globalDefaults must grow together, because
  // Script indexes both, and its own storage, with this one number.
  sym.slot = static_cast<int>(out_->globals.size());
  out_->globals.push_back({v.name, type ? *type : TypeInfo{}, type ? TypeNameOf(*type) : "Variant"});
  out_->globalDefaults.push_back(type ? rt::DefaultValue(*type) : Variant());
  out_->globalIndex.emplace(FoldCase(v.name), sym.slot);
  notes_.namesChanged();
}

// Joins a forward declaration with its body in one RoutineInfo. A name may appear once as a header
// without body and once more with the body; two bodies, two bare headers or a header after the
// body are redeclarations.
void Compiler::declareRoutines() {
  for (const auto& r : ast_.routines) {
    const std::string folded = FoldCase(r->name);
    auto it = script_.find(folded);
    if (it != script_.end() && it->second.kind == Symbol::Kind::Routine) {
      RoutineInfo& info = *routines_[static_cast<std::size_t>(it->second.routine)];
      if (info.body || !r->body) ThrowAt(msg::Redeclared(r->name), r->pos);
      info.body = r.get();
      continue;
    }
    auto info = std::make_unique<RoutineInfo>();
    info->header = r.get();
    if (r->body) info->body = r.get();
    auto code = std::make_unique<rt::RoutineCode>();
    code->name = r->name;
    // out_ owns the code object and info keeps a plain pointer to it. The object sits behind a
    // unique_ptr, so growth of the vector does not move it.
    info->code = code.get();
    out_->routines.push_back(std::move(code));
    Symbol sym;
    sym.kind = Symbol::Kind::Routine;
    // The index is taken before info is pushed below, so it names the entry about to be added.
    // routines_ and out_->routines get one entry each per new name and stay parallel.
    sym.routine = static_cast<int>(routines_.size());
    declareScriptSymbol(r->name, r->pos, std::move(sym));
    routines_.push_back(std::move(info));
  }
  // Checked only after all routines are seen, since the body may come anywhere after its header.
  for (const auto& info : routines_)
    if (!info->body) ThrowAt(msg::NoBody(info->header->name), info->header->pos);
}

// Resolves result type, parameters and defaults from the declaration that has the body; those of a
// forward header are not read. Parameters are appended, so it must run once per routine, and only
// after declareRoutines has made sure that a body exists.
void Compiler::routineHeader(RoutineInfo& info) {
  const Routine& r = *info.body;
  info.isFunction = r.isFunction;
  if (r.isFunction) {
    info.resultType = r.resultType ? resolveType(r.resultType.get()) : nullptr;
    if (info.resultType && info.resultType->isVariant()) info.resultType = nullptr;
  }
  bool sawDefault = false;
  for (const Param& p : r.params) {
    ParamInfo pi;
    pi.name = p.name;
    pi.pos = p.pos;
    pi.type = p.type ? resolveType(p.type.get()) : nullptr;
    if (pi.type && pi.type->isVariant()) pi.type = nullptr;
    pi.byRef = p.byRef;
    pi.isConst = p.isConst;
    if (p.defaultValue) {
      // A by-reference parameter needs a variable from the caller, which a default value cannot
      // supply.
      if (p.byRef) ThrowAt(msg::ExpectedConstant, p.defaultValue->pos);
      Variant v = constantValue(*p.defaultValue);
      try {
        pi.defaultValue = pi.type ? rt::ConvertForStore(*pi.type, v) : v;
      } catch (const ScriptError& e) {
        // The conversion knows nothing of the source text, so its message is thrown again with the
        // position of the default value.
        ThrowAt(e.what(), p.defaultValue->pos);
      }
      pi.hasDefault = true;
      sawDefault = true;
    } else if (sawDefault) {
      // Defaults must form the tail of the list: in f(a, b = 1, c) the error is reported at c,
      // because a call could not leave out b alone.
      ThrowAt(msg::WrongArgumentCount, p.pos);
    }
    info.params.push_back(std::move(pi));
  }
  info.headerDone = true;
  notes_.namesChanged();
}

// Symbols, parameters and globals keep the returned address, so out_->types must be a container
// whose elements stay in place when it grows.
const TypeInfo* Compiler::newType(TypeInfo t) {
  out_->types.push_back(t);
  return &out_->types.back();
}

// A null reference gives null, meaning Variant. Scalars, builtin names and arrays get a new
// TypeInfo on each call, so two pointers may differ for equal types and must not be compared to
// test for equality.
const TypeInfo* Compiler::resolveType(const TypeRef* ref) {
  if (!ref) return nullptr;
  NestingGuard guard(depth_, ref->pos, MaxTreeDepth);
  switch (ref->form) {
    case TypeRef::Form::Scalar: {
      TypeInfo t;
      t.elem = ref->scalar;
      return newType(t);
    }
    case TypeRef::Form::Named: {
      // Builtin names are tried before the symbol tables; declareScriptSymbol and declareLocal
      // refuse them, so no declaration is hidden by this order.
      if (auto builtin = BuiltinType(ast_.dialect, ref->name)) {
        TypeInfo t;
        t.elem = *builtin;
        return newType(t);
      }
      Symbol* s = lookup(ref->name);
      if (!s || s->kind != Symbol::Kind::Type) ThrowAt(msg::UnknownType(ref->name), ref->pos);
      if (s->pending) resolvePending(*s);
      return s->type;
    }
    case TypeRef::Form::Array: break;
  }
  TypeInfo t;
  t.isArray = true;
  const TypeInfo* element = ref->element ? resolveType(ref->element.get()) : nullptr;
  bool dynamic = false;
  for (const ArrayDim& d : ref->dims) {
    // A dimension without bounds makes the whole array dynamic. It is only counted here, and the
    // limit on dimensions is checked after the loop.
    if (!d.low && !d.high) {
      dynamic = true;
      ++t.dims;
      continue;
    }
    // Must come before the write to bounds below, which has no other check of its index.
    if (t.dims >= MaxArrayDims) ThrowAt(msg::BadArrayBounds, ref->pos);
    const Pos at = d.low ? d.low->pos : d.high->pos;
    std::int64_t low = 0, high = 0;
    try {
      // Without a low bound the dimension starts at 0.
      low = d.low ? constantValue(*d.low).toInt() : 0;
      high = constantValue(*d.high).toInt();
    } catch (const ScriptError& e) {
      // An error that already has a position points at the exact spot and passes unchanged; one
      // from toInt has none and becomes a missing constant at the bound.
      if (e.hasPosition()) throw;
      ThrowAt(msg::ExpectedConstant, at);
    }
    // high may be one less than low, which is an empty dimension: 1..0 is accepted, 1..-1 is not.
    if (high < low - 1) ThrowAt(msg::BadArrayBounds, at);
    t.bounds[t.dims++] = Bounds{low, high};
  }
  if (t.dims > MaxArrayDims) ThrowAt(msg::BadArrayBounds, ref->pos);
  t.dynamic = dynamic;
  // array[..] of array[..] of T flattens into one array of more dimensions.
  if (element && element->isArray) {
    if (element->dynamic != dynamic || t.dims + element->dims > MaxArrayDims) {
      t.elem = ElemType::Variant;  // nested arrays of mixed kinds hold arrays in Variant elements
    } else {
      // The inner bounds follow the outer ones: array[1..2] of array[0..4] becomes two dimensions,
      // 1..2 and 0..4, with 2 * 5 = 10 elements.
      for (int i = 0; i < element->dims; ++i) t.bounds[t.dims + i] = element->bounds[i];
      t.dims += element->dims;
      t.elem = element->elem;
    }
  } else {
    t.elem = element ? element->elem : ElemType::Variant;
  }
  if (!dynamic) {
    std::int64_t total = 1;
    for (int i = 0; i < t.dims; ++i) {
      total *= t.bounds[i].count();
      if (total > MaxArrayElements) ThrowAt(msg::ArrayTooBig, ref->pos);
    }
  }
  return newType(t);
}

// Compiles the expression like any other and accepts it only if folding left a single constant, so
// constant expressions may use whatever the folder can reduce, including other constants.
Variant Compiler::constantValue(const Expr& e) {
  NodePtr n = expr(e);
  if (const Variant* c = fold::ConstantOf(n.get())) return *c;
  ThrowAt(msg::ExpectedConstant, StartPos(e));
}

void Compiler::resolvePending(Symbol& s) {
  if (!s.pending) return;
  // Meeting a symbol that is still being resolved means a cycle, as in A = B with B = A: resolving
  // A looks up B, which looks up A again and ends here instead of recursing forever.
  if (s.resolving) ThrowAt(s.kind == Symbol::Kind::Const ? msg::ExpectedConstant : msg::UnknownType(s.name),
                           s.pendingValue ? s.pendingValue->pos : s.pos);
  s.resolving = true;
  // Script-level constants and types see only script-level names.
  Context* saved = ctx_;
  // Without a context lookupLocal finds nothing, so a routine's local of the same name cannot
  // change the value of a script constant first used inside that routine.
  ctx_ = nullptr;
  if (s.kind == Symbol::Kind::Const) {
    Variant v = constantValue(*s.pendingValue);
    if (s.pendingType) {
      const TypeInfo* t = resolveType(s.pendingType);
      try {
        v = rt::ConvertForStore(*t, v);
      } catch (const ScriptError& e) {
        ThrowAt(e.what(), s.pendingValue->pos);
      }
    }
    s.value = std::move(v);
  } else {
    s.type = resolveType(s.pendingType);
    // Script::catalogue lists these names. They are added on resolution, so their order is that of
    // first use.
    out_->typeNames.push_back(s.name);
  }
  ctx_ = saved;
  s.pending = false;
  s.resolving = false;
  notes_.namesChanged();
}

// Searches from the innermost scope outwards, so an inner declaration hides an outer one. The name
// must be folded already.
Symbol* Compiler::lookupLocal(const std::string& folded) {
  if (!ctx_) return nullptr;
  for (auto it = ctx_->scopes.rbegin(); it != ctx_->scopes.rend(); ++it) {
    auto found = it->find(folded);
    if (found != it->end()) return &found->second;
  }
  return nullptr;
}

// The order of the searches is the order of precedence: locals, script level, host constants, host
// functions, library constants, library functions, randseed, builtin types. A script may thus
// reuse a library name for itself. Null means the name is unknown and the caller reports it.
Symbol* Compiler::lookup(std::string_view name) {
  const std::string folded = FoldCase(name);
  if (Symbol* s = lookupLocal(folded)) return s;
  if (auto it = script_.find(folded); it != script_.end()) {
    if (it->second.pending) resolvePending(it->second);
    return &it->second;
  }
  if (auto it = unit_.constantIndex.find(folded); it != unit_.constantIndex.end()) {
    // Host and library names have no symbol in a scope, so one is made here and kept by
    // synthesized_. Each lookup makes another, so symbols of one name may have different
    // addresses.
    Symbol& s = synthesized_.emplace_back();
    s.kind = Symbol::Kind::Const;
    s.value = unit_.constants[static_cast<std::size_t>(it->second)].value;
    s.name = std::string(name);
    return &s;
  }
  if (auto it = unit_.functionIndex.find(folded); it != unit_.functionIndex.end()) {
    Symbol& s = synthesized_.emplace_back();
    s.kind = Symbol::Kind::HostFunc;
    s.host = &unit_.functions[static_cast<std::size_t>(it->second)];
    s.name = std::string(name);
    return &s;
  }
  const LibraryIndex& lib = Libraries();
  if (auto it = lib.constants.find(folded); it != lib.constants.end() && (it->second->dialects & mask_)) {
    Symbol& s = synthesized_.emplace_back();
    s.kind = Symbol::Kind::Const;
    s.value = it->second->value;
    s.name = std::string(name);
    return &s;
  }
  if (auto it = lib.functions.find(folded); it != lib.functions.end()) {
    bool any = false;
    // One name can have several entries. A single non-member entry for this dialect makes it
    // visible, but the whole list goes into the symbol, so whoever picks an entry must test
    // dialect and member again.
    for (const LibraryEntry& e : it->second)
      if ((e.function->dialects & mask_) && !e.function->member) any = true;
    if (any) {
      Symbol& s = synthesized_.emplace_back();
      s.kind = Symbol::Kind::LibFunc;
      s.library = &it->second;
      s.name = std::string(name);
      return &s;
    }
  }
  if (folded == "randseed") {
    Symbol& s = synthesized_.emplace_back();
    s.kind = Symbol::Kind::RandSeed;
    s.name = std::string(name);
    return &s;
  }
  if (auto builtin = BuiltinType(ast_.dialect, name)) {
    Symbol& s = synthesized_.emplace_back();
    s.kind = Symbol::Kind::Type;
    TypeInfo t;
    t.elem = *builtin;
    s.type = newType(t);
    s.name = std::string(name);
    return &s;
  }
  return nullptr;
}

// The slot is the index of its default value in the frame. It needs a current context, so it
// cannot be used at script level.
int Compiler::newSlot(Variant initial) {
  ctx_->slotDefaults.push_back(std::move(initial));
  return static_cast<int>(ctx_->slotDefaults.size()) - 1;
}

Symbol& Compiler::declareLocal(const std::string& name, Pos pos, const TypeInfo* type, bool allowRepeat) {
  const std::string folded = FoldCase(name);
  Scope& scope = ctx_->scopes.back();
  // Only the innermost scope is checked; the same name in an outer scope is merely hidden. With
  // allowRepeat the first variable is returned as it is, and its type and slot stay.
  if (auto it = scope.find(folded); it != scope.end()) {
    if (allowRepeat && it->second.kind == Symbol::Kind::Var) return it->second;
    ThrowAt(msg::Redeclared(name), pos);
  }
  if (BuiltinType(ast_.dialect, name)) ThrowAt(msg::Redeclared(name), pos);
  Symbol s;
  s.kind = Symbol::Kind::Var;
  s.where = Where::Local;
  s.type = type;
  s.slot = newSlot(type ? rt::DefaultValue(*type) : Variant());
  s.name = name;
  s.pos = pos;
  notes_.namesChanged();
  return scope.emplace(folded, std::move(s)).first->second;
}

// The names of the scope go: what their expressions learned of them too.
void Compiler::popScope() {
  // Only the names go. slotDefaults does not shrink, so the slots stay part of the frame and are
  // not given to later variables.
  ctx_->scopes.pop_back();
  notes_.namesChanged();
}

void Compiler::hoist(const StmtList& list) {
  for (const auto& s : list)
    if (s) hoist(*s);
}

// JScript: every var of a function belongs to the whole function.
void Compiler::hoist(const ast::Stmt& s) {
  NestingGuard guard(depth_, s.pos, MaxTreeDepth);
  switch (s.kind) {
    case StmtKind::VarDecl: {
      const auto& v = static_cast<const VarDeclStmt&>(s);
      // Repeats are allowed, so in "var x; if (c) { var x; }" both declarations share the slot of
      // the first.
      declareLocal(v.name, v.pos, v.type ? resolveType(v.type.get()) : nullptr, true);
      return;
    }
    default: ForEachNestedStatement(s, [this](const ast::Stmt& c) { hoist(c); }); return;
  }
}

}  // namespace volmerix::script::compile
