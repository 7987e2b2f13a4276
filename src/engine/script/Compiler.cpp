#include "script/Compiler.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>

#include "script/Annotations.h"
#include "script/Folding.h"
#include "script/FrontEnd.h"
#include "script/Lowering.h"
#include "script/Nodes.h"
#include "script/Symbols.h"

namespace volmerix::script {

namespace {

using namespace ast;
using rt::Where;
using rt::TypeInfo;
using rt::NodePtr;
using StmtNode = rt::StmtPtr;

lower::Variable VariableOf(const Symbol& s) { return {s.where, s.slot, s.type}; }

struct Breakable {
  bool isSwitch = false;
  LoopKind kind = LoopKind::Any;
};

struct Context {
  rt::RoutineCode* code = nullptr;
  RoutineInfo* routine = nullptr;  // null: the main block
  std::vector<Scope> scopes;
  std::vector<Breakable> breakables;
  int handlerDepth = 0;
  std::vector<Variant> slotDefaults;
  int refCount = 0;
  int resultSlot = -1;
  const TypeInfo* resultType = nullptr;
};

std::uint8_t MaskOf(Dialect d) {
  switch (d) {
    case Dialect::Pascal: return PascalOnly;
    case Dialect::Cpp: return CppOnly;
    case Dialect::JScript: return JScriptOnly;
    case Dialect::Basic: return BasicOnly;
  }
  return AllDialects;
}

// The first character of an expression (operators carry their own position).
Pos StartPos(const Expr& e) {
  const Expr* at = &e;
  for (;;) {
    switch (at->kind) {
      case ExprKind::Binary: at = static_cast<const BinaryExpr*>(at)->left.get(); break;
      case ExprKind::Index: at = static_cast<const IndexExpr*>(at)->base.get(); break;
      case ExprKind::Member: at = static_cast<const MemberExpr*>(at)->object.get(); break;
      case ExprKind::Conditional: at = static_cast<const ConditionalExpr*>(at)->condition.get(); break;
      default: return at->pos;
    }
  }
}

std::string TypeNameOf(const TypeInfo& t) {
  static constexpr std::string_view names[] = {"Variant", "Integer", "Byte", "Word", "Real",
                                               "TDateTime", "Boolean", "String", "Char"};
  std::string scalar(names[static_cast<int>(t.elem)]);
  if (!t.isArray) return scalar;
  return "Array of " + scalar;
}

class Compiler {
public:
  Compiler(const Program& program, const GlobalUnit::Impl& unit, const std::vector<std::string>& hostVariables)
      : ast_(program), unit_(unit), hostVariables_(hostVariables), mask_(MaskOf(program.dialect)) {}

  std::shared_ptr<const rt::CompiledProgram> run();

private:
  // ---- declarations
  void declareHostVariables();
  void declareScriptLevel();
  void collectTopLevel(const StmtList& list);
  void collectTopLevel(const ast::Stmt& s);
  void declareGlobal(const VarDeclStmt& v);
  void declareScriptSymbol(const std::string& name, Pos pos, Symbol symbol);
  void declareRoutines();
  void routineHeader(RoutineInfo& info);
  const TypeInfo* resolveType(const TypeRef* ref);
  const TypeInfo* newType(TypeInfo t);
  Variant constantValue(const Expr& e);
  void resolvePending(Symbol& s);

  // ---- lookup
  Symbol* lookup(std::string_view name);
  Symbol* lookupLocal(const std::string& folded);

  // ---- routines
  void compileRoutine(RoutineInfo& info);
  void compileMain();
  int newSlot(Variant initial);
  Symbol& declareLocal(const std::string& name, Pos pos, const TypeInfo* type, bool allowRepeat);
  void popScope();
  void hoist(const StmtList& list);
  void hoist(const ast::Stmt& s);

  // ---- statements
  StmtNode stmt(const ast::Stmt& s);
  StmtNode stmtOrEmpty(const ast::StmtPtr& s);
  std::vector<StmtNode> stmts(const StmtList& list);
  StmtNode block(const BlockStmt& b);
  StmtNode varDecl(const VarDeclStmt& v);
  StmtNode constDecl(const ConstDeclStmt& c);
  StmtNode assign(const AssignStmt& a);
  StmtNode assignTo(const Expr& target, NodePtr value, Pos pos, AssignStmt::Op op, Pos opPos);
  StmtNode callStmt(const CallStmt& c);
  StmtNode ifStmt(const IfStmt& s);
  StmtNode whileStmt(const WhileStmt& s);
  StmtNode repeatStmt(const RepeatStmt& s);
  StmtNode forStmt(const ForStmt& s);
  StmtNode cforStmt(const CForStmt& s);
  StmtNode switchStmt(const SwitchStmt& s);
  StmtNode jumpStmt(const JumpStmt& s);
  StmtNode returnStmt(const ReturnStmt& s);
  StmtNode tryStmt(const TryStmt& s);
  StmtNode raiseStmt(const RaiseStmt& s);
  StmtNode redimStmt(const ReDimStmt& s);

  // ---- expressions
  NodePtr expr(const Expr& e);
  NodePtr name(const NameExpr& e);
  NodePtr call(Symbol* s, const std::string& name, Pos pos, const std::vector<ExprPtr>& args, bool asValue);
  NodePtr callExpr(const CallExpr& e);
  NodePtr index(const IndexExpr& e);
  NodePtr member(const MemberExpr& e);
  NodePtr unary(const UnaryExpr& e);
  NodePtr binary(const BinaryExpr& e);
  NodePtr routineCall(Symbol& s, Pos pos, const std::vector<const Expr*>& args);
  NodePtr libraryCall(Symbol& s, Pos pos, const std::vector<const Expr*>& args);
  NodePtr hostCall(Symbol& s, Pos pos, const std::vector<const Expr*>& args);
  rt::ArgSpec argument(const Expr& arg, const ParamInfo& param);
  SType typeOf(const Expr& e);
  SType typeOfParts(const Expr& e, ExprInfo& info);
  Symbol* symbolOf(const Expr& e, std::string_view name);
  SType libraryResultType(const Symbol& s) const;
  bool isAppendOf(const Symbol& target, const Expr& value);
  StmtNode accumulate(const Symbol& target, const Expr& value, Pos opPos);
  bool withoutSideEffects(const Expr& e);
  const TypeInfo* declaredType(const Expr& e);
  void checkAssignable(const TypeInfo* target, const Expr& value);
  void checkIndexCount(const TypeInfo* t, std::size_t count, Pos pos) const;

  const Program& ast_;
  const GlobalUnit::Impl& unit_;
  const std::vector<std::string>& hostVariables_;
  std::uint8_t mask_;
  std::shared_ptr<rt::CompiledProgram> out_ = std::make_shared<rt::CompiledProgram>();
  std::deque<TypeInfo> types_;
  Scope script_;
  std::deque<Symbol> synthesized_;
  std::vector<std::unique_ptr<RoutineInfo>> routines_;
  std::vector<const VarDeclStmt*> globalDecls_;
  Context* ctx_ = nullptr;
  int depth_ = 0;
  const Expr* valueExpr_ = nullptr;  // the value of the assignment being compiled
  Annotations notes_;               // of the expressions of the routine being compiled
};

// ---------------------------------------------------------------- top level

std::shared_ptr<const rt::CompiledProgram> Compiler::run() {
  out_->dialect = ast_.dialect;
  declareHostVariables();
  declareScriptLevel();
  declareRoutines();
  for (const VarDeclStmt* v : globalDecls_) declareGlobal(*v);
  for (auto& [folded, symbol] : script_)
    if (symbol.pending) resolvePending(symbol);
  for (auto& info : routines_) routineHeader(*info);
  for (auto& info : routines_) compileRoutine(*info);
  compileMain();
  for (const auto& [folded, symbol] : script_)
    if (symbol.kind == Symbol::Kind::Const) out_->constants.push_back({symbol.name, symbol.value});
  for (const auto& info : routines_) out_->routineNames.push_back(info->header->name);
  for (auto& info : routines_)
    out_->maxFrameSize = std::max(out_->maxFrameSize, info->code->frameSize);
  out_->maxFrameSize = std::max(out_->maxFrameSize, out_->main->frameSize);
  return out_;
}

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

void Compiler::declareScriptSymbol(const std::string& name, Pos pos, Symbol symbol) {
  const std::string folded = FoldCase(name);
  if (BuiltinType(ast_.dialect, name)) ThrowAt(msg::Redeclared(name), pos);
  if (auto it = script_.find(folded); it != script_.end()) {
    // Declarations are collected out of text order: report the later one.
    const Pos other = it->second.pos;
    const bool otherLater = other.line > pos.line || (other.line == pos.line && other.column > pos.column);
    if (otherLater) ThrowAt(msg::Redeclared(it->second.name), other);
    ThrowAt(msg::Redeclared(name), pos);
  }
  symbol.name = name;
  symbol.pos = pos;
  script_.emplace(folded, std::move(symbol));
}

void Compiler::declareScriptLevel() {
  if (ast_.mainScope == MainScope::Globals && ast_.main) collectTopLevel(ast_.main->body);
  collectTopLevel(ast_.declarations);
}

// Calls visit on every statement nested directly in s (the bodies of blocks,
// branches, loops, switch arms and try parts), for the passes that look for
// declarations at any depth.
template <typename Visit>
void ForEachNestedStatement(const ast::Stmt& s, Visit&& visit) {
  const auto list = [&](const StmtList& l) {
    for (const auto& c : l)
      if (c) visit(*c);
  };
  const auto one = [&](const StmtPtr& c) {
    if (c) visit(*c);
  };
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

void Compiler::collectTopLevel(const StmtList& list) {
  for (const auto& s : list)
    if (s) collectTopLevel(*s);
}

// Declarations of the script level: P/C declaration sections, and J/B
// declarations anywhere in the top-level statements.
void Compiler::collectTopLevel(const ast::Stmt& s) {
  NestingGuard guard(depth_, s.pos, MaxTreeDepth);
  switch (s.kind) {
    case StmtKind::ConstDecl: {
      const auto& c = static_cast<const ConstDeclStmt&>(s);
      Symbol sym;
      sym.kind = Symbol::Kind::Const;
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
      globalDecls_.push_back(&v);
      return;
    }
    default: ForEachNestedStatement(s, [this](const ast::Stmt& c) { collectTopLevel(c); }); return;
  }
}

void Compiler::declareGlobal(const VarDeclStmt& v) {
  Symbol& sym = script_.at(FoldCase(v.name));
  if (sym.slot >= 0) return;
  const TypeInfo* type = v.type ? resolveType(v.type.get()) : nullptr;
  if (type && type->isVariant()) type = nullptr;
  sym.type = type;
  sym.slot = static_cast<int>(out_->globals.size());
  out_->globals.push_back({v.name, type ? *type : TypeInfo{}, type ? TypeNameOf(*type) : "Variant"});
  out_->globalDefaults.push_back(type ? rt::DefaultValue(*type) : Variant());
  out_->globalIndex.emplace(FoldCase(v.name), sym.slot);
  notes_.namesChanged();
}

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
    info->code = code.get();
    out_->routines.push_back(std::move(code));
    Symbol sym;
    sym.kind = Symbol::Kind::Routine;
    sym.routine = static_cast<int>(routines_.size());
    declareScriptSymbol(r->name, r->pos, std::move(sym));
    routines_.push_back(std::move(info));
  }
  for (const auto& info : routines_)
    if (!info->body) ThrowAt(msg::NoBody(info->header->name), info->header->pos);
}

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
      if (p.byRef) ThrowAt(msg::ExpectedConstant, p.defaultValue->pos);
      Variant v = constantValue(*p.defaultValue);
      try {
        pi.defaultValue = pi.type ? rt::ConvertForStore(*pi.type, v) : v;
      } catch (const ScriptError& e) {
        ThrowAt(e.what(), p.defaultValue->pos);
      }
      pi.hasDefault = true;
      sawDefault = true;
    } else if (sawDefault) {
      ThrowAt(msg::WrongArgumentCount, p.pos);
    }
    info.params.push_back(std::move(pi));
  }
  info.headerDone = true;
  notes_.namesChanged();
}

const TypeInfo* Compiler::newType(TypeInfo t) {
  out_->types.push_back(t);
  return &out_->types.back();
}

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
    if (!d.low && !d.high) {
      dynamic = true;
      ++t.dims;
      continue;
    }
    if (t.dims >= MaxArrayDims) ThrowAt(msg::BadArrayBounds, ref->pos);
    const Pos at = d.low ? d.low->pos : d.high->pos;
    std::int64_t low = 0, high = 0;
    try {
      low = d.low ? constantValue(*d.low).toInt() : 0;
      high = constantValue(*d.high).toInt();
    } catch (const ScriptError& e) {
      if (e.hasPosition()) throw;
      ThrowAt(msg::ExpectedConstant, at);
    }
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

Variant Compiler::constantValue(const Expr& e) {
  NodePtr n = expr(e);
  if (const Variant* c = fold::ConstantOf(n.get())) return *c;
  ThrowAt(msg::ExpectedConstant, StartPos(e));
}

void Compiler::resolvePending(Symbol& s) {
  if (!s.pending) return;
  if (s.resolving) ThrowAt(s.kind == Symbol::Kind::Const ? msg::ExpectedConstant : msg::UnknownType(s.name),
                           s.pendingValue ? s.pendingValue->pos : s.pos);
  s.resolving = true;
  // Script-level constants and types see only script-level names.
  Context* saved = ctx_;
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
    out_->typeNames.push_back(s.name);
  }
  ctx_ = saved;
  s.pending = false;
  s.resolving = false;
  notes_.namesChanged();
}

// ---------------------------------------------------------------- lookup

Symbol* Compiler::lookupLocal(const std::string& folded) {
  if (!ctx_) return nullptr;
  for (auto it = ctx_->scopes.rbegin(); it != ctx_->scopes.rend(); ++it) {
    auto found = it->find(folded);
    if (found != it->end()) return &found->second;
  }
  return nullptr;
}

Symbol* Compiler::lookup(std::string_view name) {
  const std::string folded = FoldCase(name);
  if (Symbol* s = lookupLocal(folded)) return s;
  if (auto it = script_.find(folded); it != script_.end()) {
    if (it->second.pending) resolvePending(it->second);
    return &it->second;
  }
  if (auto it = unit_.constantIndex.find(folded); it != unit_.constantIndex.end()) {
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

// ---------------------------------------------------------------- routines

int Compiler::newSlot(Variant initial) {
  ctx_->slotDefaults.push_back(std::move(initial));
  return static_cast<int>(ctx_->slotDefaults.size()) - 1;
}

Symbol& Compiler::declareLocal(const std::string& name, Pos pos, const TypeInfo* type, bool allowRepeat) {
  const std::string folded = FoldCase(name);
  Scope& scope = ctx_->scopes.back();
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
      declareLocal(v.name, v.pos, v.type ? resolveType(v.type.get()) : nullptr, true);
      return;
    }
    default: ForEachNestedStatement(s, [this](const ast::Stmt& c) { hoist(c); }); return;
  }
}

void Compiler::compileRoutine(RoutineInfo& info) {
  Context ctx;
  ctx.code = info.code;
  ctx.routine = &info;
  ctx.scopes.emplace_back();
  ctx_ = &ctx;
  notes_.clear();
  const Routine& r = *info.body;
  // Parameters first, in order: their slots are the argument positions.
  for (ParamInfo& p : info.params) {
    Symbol& s = declareLocal(p.name, p.pos, p.type, false);
    s.readOnly = p.isConst;
    if (p.byRef) {
      s.where = Where::Ref;
      s.slot = ctx.refCount++;
    }
  }
  if (info.isFunction) {
    ctx.resultType = info.resultType;
    ctx.resultSlot = newSlot(info.resultType ? rt::DefaultValue(*info.resultType) : Variant());
    if (ast_.dialect == Dialect::Pascal) {
      if (!ctx.scopes.back().count("result")) {
        Symbol res;
        res.kind = Symbol::Kind::Var;
        res.where = Where::Local;
        res.slot = ctx.resultSlot;
        res.type = info.resultType;
        res.isResult = true;
        res.name = "Result";
        ctx.scopes.back().emplace("result", std::move(res));
        notes_.namesChanged();
      }
    }
  }
  for (const auto& local : r.locals) {
    if (local->kind == StmtKind::VarDecl) {
      const auto& v = static_cast<const VarDeclStmt&>(*local);
      declareLocal(v.name, v.pos, v.type ? resolveType(v.type.get()) : nullptr, false);
    } else if (local->kind == StmtKind::ConstDecl) {
      constDecl(static_cast<const ConstDeclStmt&>(*local));
    }
  }
  std::vector<StmtNode> prologue;
  for (const auto& local : r.locals) {
    if (local->kind != StmtKind::VarDecl) continue;
    const auto& v = static_cast<const VarDeclStmt&>(*local);
    if (v.init) {
      NodePtr value = expr(*v.init);
      const Symbol& s = ctx.scopes.back().at(FoldCase(v.name));
      StmtNode a = lower::PlainAssign(VariableOf(s), std::move(value));
      a->pos = v.pos;
      prologue.push_back(std::move(a));
    }
  }
  if (ast_.localScope == ScopeRule::Hoisted && r.body) hoist(r.body->body);
  auto body = std::make_unique<rt::BlockNode>();
  body->pos = r.body->pos;
  body->body = std::move(prologue);
  for (auto& s : stmts(r.body->body)) body->body.push_back(std::move(s));
  rt::RoutineCode& code = *info.code;
  StmtNode bodyNode = lower::Block(std::move(body));
  code.paramCount = static_cast<int>(info.params.size());
  code.refCount = ctx.refCount;
  code.resultSlot = ctx.resultSlot;
  code.resultType = info.resultType ? *info.resultType : TypeInfo{};
  code.setFrame(std::move(ctx.slotDefaults));
  code.body = std::move(bodyNode);
  ctx_ = nullptr;
  notes_.clear();
}

void Compiler::compileMain() {
  auto code = std::make_unique<rt::RoutineCode>();
  code->name = "";
  Context ctx;
  ctx.code = code.get();
  ctx.scopes.emplace_back();
  ctx_ = &ctx;
  notes_.clear();
  auto body = std::make_unique<rt::BlockNode>();
  // P and C: the initializers of globals run first, in textual order.
  if (ast_.mainScope == MainScope::Locals) {
    for (const auto& d : ast_.declarations) {
      if (d->kind != StmtKind::VarDecl) continue;
      const auto& v = static_cast<const VarDeclStmt&>(*d);
      if (!v.init) continue;
      ctx.scopes.clear();
      ctx.scopes.emplace_back();
      notes_.namesChanged();
      NodePtr value = expr(*v.init);
      const Symbol& s = script_.at(FoldCase(v.name));
      StmtNode a = lower::PlainAssign(VariableOf(s), std::move(value));
      a->pos = v.pos;
      body->body.push_back(std::move(a));
    }
  }
  ctx.scopes.clear();
  ctx.scopes.emplace_back();
  notes_.namesChanged();
  if (ast_.main) {
    body->pos = ast_.main->pos;
    for (auto& s : stmts(ast_.main->body)) body->body.push_back(std::move(s));
  }
  code->setFrame(std::move(ctx.slotDefaults));
  code->refCount = 0;
  code->body = std::move(body);
  out_->main = std::move(code);
  ctx_ = nullptr;
  notes_.clear();
}

// ---------------------------------------------------------------- statements

std::vector<StmtNode> Compiler::stmts(const StmtList& list) {
  std::vector<StmtNode> out;
  out.reserve(list.size());
  for (const auto& s : list) {
    if (!s) continue;
    StmtNode n = stmt(*s);
    if (n) out.push_back(std::move(n));
  }
  return out;
}

StmtNode Compiler::stmtOrEmpty(const ast::StmtPtr& s) {
  if (s) {
    if (StmtNode n = stmt(*s)) return n;
  }
  auto e = std::make_unique<rt::EmptyNode>();
  return e;
}

StmtNode Compiler::stmt(const ast::Stmt& s) {
  NestingGuard guard(depth_, s.pos, MaxTreeDepth);
  StmtNode n;
  switch (s.kind) {
    case StmtKind::Block: n = block(static_cast<const BlockStmt&>(s)); break;
    case StmtKind::VarDecl: n = varDecl(static_cast<const VarDeclStmt&>(s)); break;
    case StmtKind::ConstDecl: n = constDecl(static_cast<const ConstDeclStmt&>(s)); break;
    case StmtKind::TypeDecl: return nullptr;
    case StmtKind::Assign: n = assign(static_cast<const AssignStmt&>(s)); break;
    case StmtKind::Call: n = callStmt(static_cast<const CallStmt&>(s)); break;
    case StmtKind::If: n = ifStmt(static_cast<const IfStmt&>(s)); break;
    case StmtKind::While: n = whileStmt(static_cast<const WhileStmt&>(s)); break;
    case StmtKind::Repeat: n = repeatStmt(static_cast<const RepeatStmt&>(s)); break;
    case StmtKind::For: n = forStmt(static_cast<const ForStmt&>(s)); break;
    case StmtKind::CFor: n = cforStmt(static_cast<const CForStmt&>(s)); break;
    case StmtKind::Switch: n = switchStmt(static_cast<const SwitchStmt&>(s)); break;
    case StmtKind::Jump: n = jumpStmt(static_cast<const JumpStmt&>(s)); break;
    case StmtKind::Return: n = returnStmt(static_cast<const ReturnStmt&>(s)); break;
    case StmtKind::Try: n = tryStmt(static_cast<const TryStmt&>(s)); break;
    case StmtKind::Raise: n = raiseStmt(static_cast<const RaiseStmt&>(s)); break;
    case StmtKind::ReDim: n = redimStmt(static_cast<const ReDimStmt&>(s)); break;
    case StmtKind::Empty: return nullptr;
  }
  if (n && n->pos.line == 0) n->pos = s.pos;
  return n;
}

StmtNode Compiler::block(const BlockStmt& b) {
  if (b.scoped) ctx_->scopes.emplace_back();
  auto n = std::make_unique<rt::BlockNode>();
  n->body = stmts(b.body);
  if (b.scoped) popScope();
  return lower::Block(std::move(n));
}

StmtNode Compiler::varDecl(const VarDeclStmt& v) {
  // A declaration among the top-level statements of J/B: a global; its
  // initializer assigns where it stands.
  const bool global = ctx_->routine == nullptr && ast_.mainScope == MainScope::Globals;
  if (global) {
    if (!v.init) return nullptr;
    NameExpr target(v.pos, v.name);
    return assignTo(target, expr(*v.init), v.pos, AssignStmt::Op::Set, v.pos);
  }
  const TypeInfo* type = v.type ? resolveType(v.type.get()) : nullptr;
  if (type && type->isVariant()) type = nullptr;
  const bool hoisted = ast_.localScope == ScopeRule::Hoisted;
  NodePtr init = v.init ? expr(*v.init) : nullptr;  // the initializer sees the outer names
  Symbol& s = hoisted ? *lookupLocal(FoldCase(v.name)) : declareLocal(v.name, v.pos, type, false);
  if (init) {
    if (v.type) checkAssignable(s.type, *v.init);
    return lower::PlainAssign(VariableOf(s), std::move(init));
  }
  if (hoisted || ast_.localScope != ScopeRule::Block) return nullptr;
  auto reset = std::make_unique<rt::ResetNode>();
  reset->slot = s.slot;
  reset->value = s.type ? rt::DefaultValue(*s.type) : Variant();
  return reset;
}

StmtNode Compiler::constDecl(const ConstDeclStmt& c) {
  if (!ctx_ || (ctx_->routine == nullptr && ast_.mainScope == MainScope::Globals)) return nullptr;  // script level
  if (ctx_->routine == nullptr && script_.count(FoldCase(c.name)) &&
      script_.at(FoldCase(c.name)).kind == Symbol::Kind::Const && ast_.mainScope == MainScope::Globals)
    return nullptr;
  Variant v = constantValue(*c.value);
  if (c.type) {
    const TypeInfo* t = resolveType(c.type.get());
    try {
      v = rt::ConvertForStore(*t, v);
    } catch (const ScriptError& e) {
      ThrowAt(e.what(), c.value->pos);
    }
  }
  const std::string folded = FoldCase(c.name);
  Scope& scope = ctx_->scopes.back();
  if (scope.count(folded) || BuiltinType(ast_.dialect, c.name)) ThrowAt(msg::Redeclared(c.name), c.pos);
  Symbol s;
  s.kind = Symbol::Kind::Const;
  s.value = std::move(v);
  s.name = c.name;
  s.pos = c.pos;
  scope.emplace(folded, std::move(s));
  notes_.namesChanged();
  return nullptr;
}

void Compiler::checkAssignable(const TypeInfo* target, const Expr& value) {
  const SType source = typeOf(value);
  if (source == SType::Any) return;
  const bool targetArray = target && target->isArray;
  if (targetArray != (source == SType::Array) && (target != nullptr))
    ThrowAt(msg::IncompatibleTypes, StartPos(value));
}

StmtNode Compiler::assign(const AssignStmt& a) {
  NodePtr value = expr(*a.value);
  valueExpr_ = a.value.get();
  return assignTo(*a.target, std::move(value), a.pos, a.op, a.opPos);
}

namespace {

BinaryOp CompoundOp(AssignStmt::Op op) {
  switch (op) {
    case AssignStmt::Op::Add: return BinaryOp::Add;
    case AssignStmt::Op::Sub: return BinaryOp::Sub;
    case AssignStmt::Op::Mul: return BinaryOp::Mul;
    case AssignStmt::Op::Divide: return BinaryOp::Divide;
    case AssignStmt::Op::Mod: return BinaryOp::Mod;
    case AssignStmt::Op::Set: break;
  }
  return BinaryOp::Add;
}

}  // namespace

StmtNode Compiler::assignTo(const Expr& target, NodePtr value, Pos pos, AssignStmt::Op op, Pos opPos) {
  const Expr* valueExpr = valueExpr_;
  valueExpr_ = nullptr;
  const SType valueType = valueExpr ? typeOf(*valueExpr) : SType::Any;
  LiteralExpr dummyValue(pos, Variant());
  if (!valueExpr) valueExpr = &dummyValue;
  const Expr* base = &target;
  std::vector<const Expr*> indices;
  int stringBase = 1;
  if (target.kind == ExprKind::Index) {
    const auto& ix = static_cast<const IndexExpr&>(target);
    base = ix.base.get();
    for (const auto& i : ix.indices) indices.push_back(i.get());
    stringBase = ix.stringBase;
    // Nested index bases (a[i][j] written as two nodes) flatten.
    while (base->kind == ExprKind::Index) {
      const auto& inner = static_cast<const IndexExpr&>(*base);
      std::vector<const Expr*> more;
      for (const auto& i : inner.indices) more.push_back(i.get());
      indices.insert(indices.begin(), more.begin(), more.end());
      base = inner.base.get();
    }
  } else if (target.kind == ExprKind::Call && static_cast<const CallExpr&>(target).mayIndex) {
    const auto& c = static_cast<const CallExpr&>(target);
    Symbol* s = lookup(c.name);
    if (!s) ThrowAt(msg::UnknownIdentifier(c.name), c.pos);
    if (s->kind != Symbol::Kind::Var) ThrowAt(msg::CannotAssign(c.name), c.pos);
    for (const auto& i : c.args) indices.push_back(i.get());
    stringBase = -1;
    auto idx = std::make_unique<rt::AssignIndexNode>();
    idx->where = s->where;
    idx->slot = s->slot;
    idx->stringBase = stringBase;
    if (s->type && !s->type->isArray && s->type->elem != ElemType::String) ThrowAt(msg::IncompatibleTypes, c.pos);
    checkIndexCount(s->type, indices.size(), c.pos);
    for (const Expr* i : indices) idx->indices.push_back(expr(*i));
    idx->compound = op != AssignStmt::Op::Set;
    idx->op = CompoundOp(op);
    idx->realValue = !idx->compound && lower::RealElementStore(VariableOf(*s), valueType);
    idx->value = std::move(value);
    idx->pos = pos;
    return idx;
  }
  if (base->kind == ExprKind::Call && static_cast<const CallExpr*>(base)->mayIndex) {
    // B a(i)(j) = v: the call part is the first index group.
    const auto& c = static_cast<const CallExpr&>(*base);
    std::vector<const Expr*> more;
    for (const auto& i : c.args) more.push_back(i.get());
    indices.insert(indices.begin(), more.begin(), more.end());
    Symbol* s = lookup(c.name);
    if (!s) ThrowAt(msg::UnknownIdentifier(c.name), c.pos);
    if (s->kind != Symbol::Kind::Var) ThrowAt(msg::CannotAssign(c.name), c.pos);
    auto idx = std::make_unique<rt::AssignIndexNode>();
    idx->where = s->where;
    idx->slot = s->slot;
    idx->stringBase = stringBase;
    for (const Expr* i : indices) idx->indices.push_back(expr(*i));
    idx->compound = op != AssignStmt::Op::Set;
    idx->op = CompoundOp(op);
    idx->value = std::move(value);
    return idx;
  }
  if (base->kind != ExprKind::Name) ThrowAt(msg::ExpectedVariable, base->pos);
  const auto& n = static_cast<const NameExpr&>(*base);
  Symbol* s = lookup(n.name);
  // Pascal and Basic: the function's own name as a target sets the result.
  if (s && s->kind == Symbol::Kind::Routine && ctx_ && ctx_->routine && indices.empty() &&
      (ast_.dialect == Dialect::Pascal || ast_.dialect == Dialect::Basic) &&
      routines_[static_cast<std::size_t>(s->routine)].get() == ctx_->routine && ctx_->resultSlot >= 0) {
    const lower::Variable result{Where::Local, ctx_->resultSlot, ctx_->resultType};
    if (op == AssignStmt::Op::Set) return lower::ResultAssign(result, std::move(value));
    return lower::PlainAssign(result, std::move(value));
  }
  if (!s) ThrowAt(msg::UnknownIdentifier(n.name), n.pos);
  if (s->kind == Symbol::Kind::RandSeed && indices.empty()) {
    auto a = std::make_unique<rt::RandSeedAssignNode>();
    a->value = std::move(value);
    return a;
  }
  if (s->kind != Symbol::Kind::Var || s->readOnly) ThrowAt(msg::CannotAssign(n.name), n.pos);
  if (!indices.empty()) {
    const TypeInfo* t = s->type;
    if (t && !t->isArray && t->elem != ElemType::String && t->elem != ElemType::Char)
      ThrowAt(msg::IncompatibleTypes, StartPos(target));
    checkIndexCount(t, indices.size(), StartPos(target));
    auto idx = std::make_unique<rt::AssignIndexNode>();
    idx->where = s->where;
    idx->slot = s->slot;
    idx->stringBase = stringBase;
    for (const Expr* i : indices) idx->indices.push_back(expr(*i));
    idx->compound = op != AssignStmt::Op::Set;
    idx->op = CompoundOp(op);
    idx->realValue = !idx->compound && lower::RealElementStore(VariableOf(*s), valueType);
    idx->value = std::move(value);
    idx->pos = target.pos;
    return idx;
  }
  const lower::Variable variable = VariableOf(*s);
  if (op == AssignStmt::Op::Set && lower::AppendFits(variable) && isAppendOf(*s, *valueExpr)) {
    const auto& add = static_cast<const BinaryExpr&>(*valueExpr);
    return lower::Append(variable, expr(*add.right), add.op == BinaryOp::Concat, add.pos, opPos);
  }
  if (op == AssignStmt::Op::Set) {
    if (s->type) checkAssignable(s->type, *valueExpr);
    if (StmtNode acc = accumulate(*s, *valueExpr, opPos)) return acc;
    return lower::Assign(variable, std::move(value), valueType, opPos);
  }
  return lower::CompoundAssign(variable, CompoundOp(op), std::move(value));
}

StmtNode Compiler::callStmt(const CallStmt& c) {
  const Expr& e = *c.call;
  NodePtr n;
  if (e.kind == ExprKind::Name) {
    const auto& name = static_cast<const NameExpr&>(e);
    Symbol* s = symbolOf(name, name.name);
    if (!s) ThrowAt(msg::UnknownIdentifier(name.name), name.pos);
    if (s->kind == Symbol::Kind::Var || s->kind == Symbol::Kind::Const || s->kind == Symbol::Kind::Type ||
        s->kind == Symbol::Kind::RandSeed)
      ThrowAt(msg::Expected(ast_.dialect == Dialect::Pascal ? ":=" : "="),
              Pos{name.pos.line, name.pos.column + static_cast<int>(name.name.size())});
    n = call(s, name.name, name.pos, {}, false);
  } else if (e.kind == ExprKind::Call) {
    const auto& ce = static_cast<const CallExpr&>(e);
    n = call(symbolOf(ce, ce.name), ce.name, ce.pos, ce.args, false);
  } else {
    n = expr(e);
  }
  auto s = std::make_unique<rt::ExprStmtNode>();
  s->expr = std::move(n);
  return s;
}

StmtNode Compiler::ifStmt(const IfStmt& s) {
  NodePtr condition = expr(*s.condition);
  StmtNode thenBranch = s.thenBranch ? stmt(*s.thenBranch) : nullptr;
  StmtNode elseBranch = s.elseBranch ? stmt(*s.elseBranch) : nullptr;
  return lower::If(std::move(condition), std::move(thenBranch), std::move(elseBranch), s.pos);
}

StmtNode Compiler::whileStmt(const WhileStmt& s) {
  auto n = std::make_unique<rt::WhileNode>();
  if (s.condition) n->condition = expr(*s.condition);
  n->until = s.until;
  ctx_->breakables.push_back({false, s.loopKind});
  n->body = stmtOrEmpty(s.body);
  ctx_->breakables.pop_back();
  return n;
}

StmtNode Compiler::repeatStmt(const RepeatStmt& s) {
  auto n = std::make_unique<rt::RepeatNode>();
  ctx_->breakables.push_back({false, s.loopKind});
  n->body = stmtOrEmpty(s.body);
  ctx_->breakables.pop_back();
  n->condition = expr(*s.condition);
  n->untilTrue = s.untilTrue;
  return n;
}

StmtNode Compiler::forStmt(const ForStmt& s) {
  auto n = std::make_unique<rt::ForNode>();
  if (s.variable->kind != ExprKind::Name) ThrowAt(msg::ExpectedVariable, s.variable->pos);
  const auto& v = static_cast<const NameExpr&>(*s.variable);
  Symbol* sym = lookup(v.name);
  if (!sym) ThrowAt(msg::UnknownIdentifier(v.name), v.pos);
  if (sym->kind != Symbol::Kind::Var) ThrowAt(msg::ExpectedVariable, v.pos);
  if (sym->readOnly) ThrowAt(msg::CannotAssign(v.name), v.pos);
  if (sym->type && sym->type->isArray) ThrowAt(msg::IncompatibleTypes, v.pos);
  n->where = sym->where;
  n->slot = sym->slot;
  n->type = sym->type;
  n->start = expr(*s.start);
  n->end = expr(*s.end);
  if (s.step) n->step = expr(*s.step);
  n->descending = s.descending;
  ctx_->breakables.push_back({false, s.loopKind});
  n->body = stmtOrEmpty(s.body);
  ctx_->breakables.pop_back();
  return n;
}

StmtNode Compiler::cforStmt(const CForStmt& s) {
  ctx_->scopes.emplace_back();
  auto n = std::make_unique<rt::CForNode>();
  n->init = stmts(s.init);
  if (s.condition) n->condition = expr(*s.condition);
  n->step = stmts(s.step);
  if (n->step.size() == 1) n->counter = rt::CounterStepOf(*n->step.front(), n->condition.get());
  ctx_->breakables.push_back({false, LoopKind::Any});
  n->body = stmtOrEmpty(s.body);
  ctx_->breakables.pop_back();
  popScope();
  return n;
}

StmtNode Compiler::switchStmt(const SwitchStmt& s) {
  auto n = std::make_unique<rt::SwitchNode>();
  n->selector = expr(*s.selector);
  n->fallThrough = s.fallThrough;
  n->breakable = s.fallThrough;
  n->hasDefaultBody = s.hasDefaultBody;
  std::vector<std::pair<Variant, Variant>> seen;  // folded labels: low, high
  if (n->breakable) ctx_->breakables.push_back({true, LoopKind::Any});
  for (const CaseArm& arm : s.arms) {
    rt::ArmNode a;
    a.isDefault = arm.isDefault;
    for (const CaseLabel& l : arm.labels) {
      rt::LabelNode ln;
      ln.form = l.form;
      ln.relation = l.relation;
      ln.pos = l.pos;
      ln.value = expr(*l.value);
      if (l.high) ln.high = expr(*l.high);
      if (s.constantLabels) {
        const Variant* lo = fold::ConstantOf(ln.value.get());
        const Variant* hi = ln.high ? fold::ConstantOf(ln.high.get()) : lo;
        if (!lo) ThrowAt(msg::ExpectedConstant, StartPos(*l.value));
        if (!hi) ThrowAt(msg::ExpectedConstant, StartPos(*l.high));
        for (const auto& [plo, phi] : seen) {
          bool overlap = false;
          try {
            overlap = ops::Compare(*lo, phi) <= 0 && ops::Compare(*hi, plo) >= 0;
          } catch (const ScriptError&) {
            overlap = false;
          }
          if (overlap) ThrowAt(msg::DuplicateCaseLabel, l.pos);
        }
        seen.emplace_back(*lo, *hi);
      }
      a.labels.push_back(std::move(ln));
    }
    if (!n->breakable) ctx_->scopes.emplace_back();
    a.body = stmts(arm.body);
    if (!n->breakable) popScope();
    n->arms.push_back(std::move(a));
  }
  n->defaultBody = stmts(s.defaultBody);
  if (n->breakable) ctx_->breakables.pop_back();
  return n;
}

StmtNode Compiler::jumpStmt(const JumpStmt& s) {
  auto n = std::make_unique<rt::JumpNode>();
  n->flow = s.form == JumpStmt::Form::Break ? rt::Flow::Break : rt::Flow::Continue;
  const auto& stack = ctx_->breakables;
  int levels = 0;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it, ++levels) {
    bool hit = false;
    switch (s.target) {
      case JumpTarget::Loop: hit = !it->isSwitch; break;
      case JumpTarget::LoopOrSwitch: hit = s.form == JumpStmt::Form::Break ? true : !it->isSwitch; break;
      case JumpTarget::ForLoop: hit = !it->isSwitch && it->kind == LoopKind::For; break;
      case JumpTarget::DoLoop: hit = !it->isSwitch && it->kind == LoopKind::Do; break;
      case JumpTarget::WhileLoop: hit = !it->isSwitch && it->kind == LoopKind::While; break;
    }
    if (hit) {
      n->levels = levels;
      return n;
    }
  }
  ThrowAt(msg::NotAllowedHere(s.word), s.pos);
}

StmtNode Compiler::returnStmt(const ReturnStmt& s) {
  const bool inFunction = ctx_->routine && ctx_->routine->isFunction;
  if (s.requires_ == ReturnStmt::Requires::Sub && (!ctx_->routine || inFunction)) ThrowAt(msg::NotAllowedHere(s.word), s.pos);
  if (s.requires_ == ReturnStmt::Requires::Function && !inFunction) ThrowAt(msg::NotAllowedHere(s.word), s.pos);
  if (s.value && !inFunction) ThrowAt(msg::NotAllowedHere(s.word), s.pos);
  if (!s.value) return std::make_unique<rt::ReturnNode>();
  NodePtr value = expr(*s.value);  // first: it completes the headers its calls name
  const TypeInfo* resultType = ctx_->resultType;
  // The static type is asked only where the lowering reads it.
  const SType valueType = resultType && !resultType->isArray && resultType->elem == ElemType::Integer
                              ? typeOf(*s.value)
                              : SType::Any;
  return lower::Return(resultType, ctx_->resultSlot, std::move(value), valueType);
}

StmtNode Compiler::tryStmt(const TryStmt& s) {
  auto n = std::make_unique<rt::TryNode>();
  n->body = stmtOrEmpty(s.body);
  if (s.hasHandler) {
    ctx_->scopes.emplace_back();
    if (!s.handlerVar.empty()) {
      Symbol& v = declareLocal(s.handlerVar, s.handlerVarPos, nullptr, false);
      n->handlerSlot = v.slot;
    }
    ++ctx_->handlerDepth;
    n->handler = stmtOrEmpty(s.handler);
    --ctx_->handlerDepth;
    popScope();
  }
  if (s.finallyBody) n->finallyBody = stmtOrEmpty(s.finallyBody);
  return n;
}

StmtNode Compiler::raiseStmt(const RaiseStmt& s) {
  if (!s.value && ctx_->handlerDepth == 0) ThrowAt(msg::NotAllowedHere(s.word), s.pos);
  auto n = std::make_unique<rt::RaiseNode>();
  if (s.value) n->value = expr(*s.value);
  return n;
}

StmtNode Compiler::redimStmt(const ReDimStmt& s) {
  if (s.target->kind != ExprKind::Name) ThrowAt(msg::ExpectedVariable, s.target->pos);
  const auto& v = static_cast<const NameExpr&>(*s.target);
  Symbol* sym = lookup(v.name);
  if (!sym) ThrowAt(msg::UnknownIdentifier(v.name), v.pos);
  if (sym->kind != Symbol::Kind::Var) ThrowAt(msg::ExpectedVariable, v.pos);
  if (sym->type && !sym->type->isArray) ThrowAt(msg::IncompatibleTypes, v.pos);
  if (s.bounds.empty() || s.bounds.size() > MaxArrayDims) ThrowAt(msg::BadArrayBounds, s.pos);
  auto n = std::make_unique<rt::ReDimNode>();
  n->where = sym->where;
  n->slot = sym->slot;
  n->type = sym->type;
  n->preserve = s.preserve;
  for (const ArrayDim& d : s.bounds) {
    n->lows.push_back(d.low ? expr(*d.low) : nullptr);
    n->highs.push_back(expr(*d.high));
  }
  return n;
}

// ---------------------------------------------------------------- expressions

NodePtr Compiler::expr(const Expr& e) {
  NestingGuard guard(depth_, e.pos, MaxTreeDepth);
  NodePtr n;
  switch (e.kind) {
    case ExprKind::Literal: n = std::make_unique<rt::ConstNode>(static_cast<const LiteralExpr&>(e).value); break;
    case ExprKind::Name: n = name(static_cast<const NameExpr&>(e)); break;
    case ExprKind::Call: n = callExpr(static_cast<const CallExpr&>(e)); break;
    case ExprKind::Index: n = index(static_cast<const IndexExpr&>(e)); break;
    case ExprKind::Member: n = member(static_cast<const MemberExpr&>(e)); break;
    case ExprKind::Unary: n = unary(static_cast<const UnaryExpr&>(e)); break;
    case ExprKind::Binary: n = binary(static_cast<const BinaryExpr&>(e)); break;
    case ExprKind::Conditional: {
      const auto& c = static_cast<const ConditionalExpr&>(e);
      auto cn = std::make_unique<rt::ConditionalNode>();
      cn->condition = expr(*c.condition);
      cn->whenTrue = expr(*c.whenTrue);
      cn->whenFalse = expr(*c.whenFalse);
      n = std::move(cn);
      break;
    }
    case ExprKind::ArrayLiteral: {
      auto a = std::make_unique<rt::ArrayLiteralNode>();
      for (const auto& el : static_cast<const ArrayLiteralExpr&>(e).elements) a->elements.push_back(expr(*el));
      n = std::move(a);
      break;
    }
    case ExprKind::NewArray: {
      auto a = std::make_unique<rt::NewArrayNode>();
      for (const auto& d : static_cast<const NewArrayExpr&>(e).dims) a->dims.push_back(expr(*d));
      n = std::move(a);
      break;
    }
  }
  if (n->pos.line == 0) n->pos = e.pos;
  return n;
}

NodePtr Compiler::name(const NameExpr& e) {
  Symbol* s = symbolOf(e, e.name);
  if (!s) ThrowAt(msg::UnknownIdentifier(e.name), e.pos);
  switch (s->kind) {
    case Symbol::Kind::Var: return lower::Read(VariableOf(*s), e.pos);
    case Symbol::Kind::Const: {
      auto n = std::make_unique<rt::ConstNode>(s->value);
      n->pos = e.pos;
      return n;
    }
    case Symbol::Kind::RandSeed: {
      auto n = std::make_unique<rt::RandSeedNode>();
      n->pos = e.pos;
      return n;
    }
    case Symbol::Kind::Type: ThrowAt(msg::ExpectedExpression, e.pos);
    default: break;
  }
  if (ast_.dialect == Dialect::Cpp || ast_.dialect == Dialect::JScript)
    ThrowAt(msg::Expected("("), Pos{e.pos.line, e.pos.column + static_cast<int>(e.name.size())});
  return call(s, e.name, e.pos, {}, true);
}

NodePtr Compiler::callExpr(const CallExpr& e) {
  Symbol* s = symbolOf(e, e.name);
  if (e.mayIndex) {
    if (s && s->kind == Symbol::Kind::Var) {
      auto ix = std::make_unique<rt::IndexNode>();
      ix->base = lower::Read(VariableOf(*s), e.pos);
      if (s->type && !s->type->isArray) ThrowAt(msg::IncompatibleTypes, e.pos);
      checkIndexCount(s->type, e.args.size(), e.pos);
      for (const auto& a : e.args) ix->indices.push_back(expr(*a));
      ix->stringBase = -1;
      ix->pos = e.pos;
      ix->finish();
      return ix;
    }
  }
  return call(s, e.name, e.pos, e.args, true);
}

// s: what calleeName stands for (null: nothing).
NodePtr Compiler::call(Symbol* s, const std::string& calleeName, Pos pos, const std::vector<ExprPtr>& args,
                       bool asValue) {
  if (!s) ThrowAt(msg::UnknownIdentifier(calleeName), pos);
  std::vector<const Expr*> list;
  for (const auto& a : args) list.push_back(a.get());
  NodePtr n;
  switch (s->kind) {
    case Symbol::Kind::Routine: n = routineCall(*s, pos, list); break;
    case Symbol::Kind::LibFunc: n = libraryCall(*s, pos, list); break;
    case Symbol::Kind::HostFunc: n = hostCall(*s, pos, list); break;
    case Symbol::Kind::Var: {
      // A variable called like a function: index it (B writes a(i) this way).
      if (args.empty()) return lower::Read(VariableOf(*s), pos);
      ThrowAt(msg::IncompatibleTypes, pos);
    }
    default: ThrowAt(msg::UnknownIdentifier(calleeName), pos);
  }
  n->pos = pos;
  if (asValue) {
    bool isFunction = true;
    if (auto* r = dynamic_cast<rt::RoutineCallNode*>(n.get())) isFunction = r->routine->resultSlot >= 0 ||
        routines_[static_cast<std::size_t>(s->routine)]->isFunction;
    if (auto* l = dynamic_cast<rt::LibraryCallNode*>(n.get())) isFunction = l->isFunction;
    if (auto* h = dynamic_cast<rt::HostCallNode*>(n.get())) isFunction = h->isFunction;
    if (!isFunction) ThrowAt(msg::NoValue(calleeName), pos);
  }
  return n;
}

rt::ArgSpec Compiler::argument(const Expr& arg, const ParamInfo& param) {
  rt::ArgSpec a;
  a.byRef = param.byRef;
  if (param.type) a.paramType = *param.type;
  if (!param.byRef) {
    if (param.type) checkAssignable(param.type, arg);
    const bool intParam = param.type && !param.type->isArray && param.type->elem == ElemType::Integer;
    a.intFast = lower::IntArgument(param.type, intParam ? typeOf(arg) : SType::Any);
    a.value = expr(arg);
    return a;
  }
  const Expr* base = &arg;
  std::vector<const Expr*> indices;
  if (arg.kind == ExprKind::Index) {
    const auto& ix = static_cast<const IndexExpr&>(arg);
    base = ix.base.get();
    for (const auto& i : ix.indices) indices.push_back(i.get());
  } else if (arg.kind == ExprKind::Call && static_cast<const CallExpr&>(arg).mayIndex) {
    const auto& c = static_cast<const CallExpr&>(arg);
    Symbol* s = lookup(c.name);
    if (!s || s->kind != Symbol::Kind::Var) ThrowAt(msg::ExpectedVariable, StartPos(arg));
    a.where = s->where;
    a.slot = s->slot;
    a.varType = s->type;
    for (const auto& i : c.args) a.elementIndex.push_back(expr(*i));
    return a;
  }
  if (base->kind != ExprKind::Name) ThrowAt(msg::ExpectedVariable, StartPos(arg));
  const auto& n = static_cast<const NameExpr&>(*base);
  Symbol* s = lookup(n.name);
  if (!s) ThrowAt(msg::UnknownIdentifier(n.name), n.pos);
  if (s->kind == Symbol::Kind::Routine && ctx_ && ctx_->routine &&
      routines_[static_cast<std::size_t>(s->routine)].get() == ctx_->routine && ctx_->resultSlot >= 0 &&
      indices.empty() && (ast_.dialect == Dialect::Pascal || ast_.dialect == Dialect::Basic)) {
    a.where = Where::Local;
    a.slot = ctx_->resultSlot;
    a.varType = ctx_->resultType;
    return a;
  }
  if (s->kind != Symbol::Kind::Var || s->readOnly) ThrowAt(msg::ExpectedVariable, StartPos(arg));
  a.where = s->where;
  a.slot = s->slot;
  a.varType = s->type;
  for (const Expr* i : indices) a.elementIndex.push_back(expr(*i));
  if (!indices.empty() && s->type && !s->type->isArray) ThrowAt(msg::IncompatibleTypes, arg.pos);
  return a;
}

NodePtr Compiler::routineCall(Symbol& s, Pos pos, const std::vector<const Expr*>& args) {
  RoutineInfo& info = *routines_[static_cast<std::size_t>(s.routine)];
  if (!info.headerDone) routineHeader(info);
  int required = 0;
  for (const ParamInfo& p : info.params)
    if (!p.hasDefault) ++required;
  if (static_cast<int>(args.size()) < required || args.size() > info.params.size())
    ThrowAt(msg::WrongArgumentCount, pos);
  auto n = std::make_unique<rt::RoutineCallNode>();
  n->routine = info.code;
  for (std::size_t i = 0; i < args.size(); ++i) {
    n->args.push_back(argument(*args[i], info.params[i]));
    if (n->args.back().byRef && !n->args.back().elementIndex.empty()) n->hasElementRefs = true;
  }
  for (const ParamInfo& p : info.params) n->defaults.push_back(p.defaultValue);
  n->prepare();
  return n;
}

NodePtr Compiler::libraryCall(Symbol& s, Pos pos, const std::vector<const Expr*>& args) {
  const LibraryEntry* chosen = nullptr;
  for (const LibraryEntry& e : *s.library) {
    if (!(e.function->dialects & mask_) || e.function->member) continue;
    const auto& sig = e.signature;
    const bool fits = static_cast<int>(args.size()) >= sig.required() &&
                      (args.size() <= sig.params.size() || e.function->variadic);
    if (fits) {
      chosen = &e;
      break;
    }
  }
  if (!chosen) ThrowAt(msg::WrongArgumentCount, pos);
  auto n = std::make_unique<rt::LibraryCallNode>();
  n->function = chosen->function;
  n->isFunction = chosen->signature.isFunction;
  n->resultType = chosen->signature.result;
  const auto& params = chosen->signature.params;
  bool allConstant = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    ParamInfo p;
    if (i < params.size()) {
      p.byRef = params[i].byRef;
      if (!params[i].type.isVariant()) p.type = newType(params[i].type);
    } else if (!params.empty()) {
      p.byRef = false;
      if (!params.back().type.isVariant()) p.type = newType(params.back().type);
    }
    n->args.push_back(argument(*args[i], p));
    if (p.byRef) n->hasByRef = true;
    const rt::ArgSpec& a = n->args.back();
    if (a.byRef && a.elementIndex.empty() && a.varType && a.varType->isArray && a.varType->dynamic && i < 32)
      n->dynamicArrayArgs |= std::uint32_t{1} << i;
    if (p.byRef || !fold::ConstantOf(n->args.back().value.get())) allConstant = false;
  }
  for (std::size_t i = 0; i < params.size(); ++i) n->defaults.push_back(params[i].defaultValue);
  if (n->defaults.size() < args.size()) n->defaults.resize(args.size());
  n->pos = pos;
  if (chosen->function->pure && allConstant && n->isFunction) {
    if (std::optional<Variant> folded = fold::PureCall(*n, params)) {
      auto c = std::make_unique<rt::ConstNode>(std::move(*folded));
      c->pos = pos;
      return c;
    }
  }
  return n;
}

NodePtr Compiler::hostCall(Symbol& s, Pos pos, const std::vector<const Expr*>& args) {
  const auto& f = *s.host;
  const auto& params = f.signature.params;
  if (static_cast<int>(args.size()) < f.signature.required() || args.size() > params.size())
    ThrowAt(msg::WrongArgumentCount, pos);
  auto n = std::make_unique<rt::HostCallNode>();
  n->handler = f.handler;
  n->upperName = f.upperName;
  n->id = static_cast<FunctionId>(&f - unit_.functions.data());
  n->isFunction = f.signature.isFunction;
  n->resultType = f.signature.result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    ParamInfo p;
    p.byRef = params[i].byRef;
    if (!params[i].type.isVariant()) p.type = newType(params[i].type);
    n->args.push_back(argument(*args[i], p));
    if (p.byRef) n->hasByRef = true;
    // Host functions get converted values even for by-reference parameters.
    n->args.back().paramType = params[i].type;
  }
  for (const ParamSig& p : params) n->defaults.push_back(p.defaultValue);
  return n;
}

NodePtr Compiler::index(const IndexExpr& e) {
  // Flatten a[i][j] written as nested nodes.
  std::vector<const Expr*> indices;
  const Expr* base = &e;
  int stringBase = e.stringBase;
  while (base->kind == ExprKind::Index) {
    const auto& ix = static_cast<const IndexExpr&>(*base);
    std::vector<const Expr*> more;
    for (const auto& i : ix.indices) more.push_back(i.get());
    indices.insert(indices.begin(), more.begin(), more.end());
    base = ix.base.get();
  }
  // B w(1)(2): the call-like part of a variable is the first index group.
  const Symbol* callVariable = nullptr;  // the variable of a call-like base
  if (base->kind == ExprKind::Call && static_cast<const CallExpr*>(base)->mayIndex) {
    const auto& c = static_cast<const CallExpr&>(*base);
    const Symbol* s = symbolOf(c, c.name);
    if (s && s->kind == Symbol::Kind::Var) {
      std::vector<const Expr*> more;
      for (const auto& i : c.args) more.push_back(i.get());
      indices.insert(indices.begin(), more.begin(), more.end());
      callVariable = s;
    }
  }
  const TypeInfo* t = callVariable ? (callVariable->where == Where::Ref ? nullptr : callVariable->type)
                                   : declaredType(*base);
  if (t && !t->isArray && t->elem != ElemType::String && t->elem != ElemType::Char)
    ThrowAt(msg::IncompatibleTypes, StartPos(e));
  checkIndexCount(t, indices.size(), StartPos(e));
  auto n = std::make_unique<rt::IndexNode>();
  if (callVariable) {
    NestingGuard guard(depth_, base->pos, MaxTreeDepth);
    n->base = lower::Read(VariableOf(*callVariable), base->pos);
  } else {
    n->base = expr(*base);
  }
  for (const Expr* i : indices) n->indices.push_back(expr(*i));
  n->stringBase = stringBase;
  n->pos = e.pos;
  n->finish();
  return n;
}

NodePtr Compiler::member(const MemberExpr& e) {
  if (SameName(e.name, "Message") && !e.hasParens) {
    auto n = std::make_unique<rt::MessageNode>();
    n->object = expr(*e.object);
    return n;
  }
  // JScript members: library entries flagged `member`, the object first.
  const LibraryIndex& lib = Libraries();
  auto it = lib.functions.find(FoldCase(e.name));
  if (it == lib.functions.end()) ThrowAt(msg::UnknownIdentifier(e.name), e.pos);
  bool any = false;
  for (const LibraryEntry& entry : it->second)
    if (entry.function->member && (entry.function->dialects & mask_)) any = true;
  if (!any) ThrowAt(msg::UnknownIdentifier(e.name), e.pos);
  std::vector<const Expr*> args{e.object.get()};
  for (const auto& a : e.args) args.push_back(a.get());
  const LibraryEntry* chosen = nullptr;
  for (const LibraryEntry& entry : it->second) {
    if (!entry.function->member || !(entry.function->dialects & mask_)) continue;
    const auto& sig = entry.signature;
    if (static_cast<int>(args.size()) >= sig.required() && args.size() <= sig.params.size()) {
      chosen = &entry;
      break;
    }
  }
  if (!chosen) ThrowAt(msg::WrongArgumentCount, e.pos);
  auto n = std::make_unique<rt::LibraryCallNode>();
  n->function = chosen->function;
  n->isFunction = chosen->signature.isFunction;
  n->resultType = chosen->signature.result;
  const auto& params = chosen->signature.params;
  for (std::size_t i = 0; i < args.size(); ++i) {
    ParamInfo p;
    p.byRef = params[i].byRef;
    if (!params[i].type.isVariant()) p.type = newType(params[i].type);
    rt::ArgSpec a;
    if (p.byRef && args[i]->kind != ExprKind::Name && args[i]->kind != ExprKind::Index) {
      a.value = expr(*args[i]);  // a.push on a temporary: nothing to write back
      if (p.type) a.paramType = *p.type;
    } else {
      a = argument(*args[i], p);
      if (p.byRef) n->hasByRef = true;
    }
    n->args.push_back(std::move(a));
  }
  for (const ParamSig& p : params) n->defaults.push_back(p.defaultValue);
  return n;
}

NodePtr Compiler::unary(const UnaryExpr& e) {
  NodePtr operand = expr(*e.operand);
  if (const Variant* c = fold::ConstantOf(operand.get())) {
    if (std::optional<Variant> folded = fold::Unary(e.op, *c)) {
      auto n = std::make_unique<rt::ConstNode>(std::move(*folded));
      n->pos = e.pos;
      return n;
    }
  }
  return lower::Unary(e.op, std::move(operand), e.pos);
}

NodePtr Compiler::binary(const BinaryExpr& e) {
  const SType ls = typeOf(*e.left), rs = typeOf(*e.right);
  NodePtr l = expr(*e.left);
  NodePtr r = expr(*e.right);
  const Variant* cl = fold::ConstantOf(l.get());
  const Variant* cr = fold::ConstantOf(r.get());
  if (cl && cr) {
    if (std::optional<Variant> folded = fold::Binary(e.op, *cl, *cr)) {
      auto n = std::make_unique<rt::ConstNode>(std::move(*folded));
      n->pos = e.pos;
      return n;
    }
  }
  return lower::Binary(e.op, std::move(l), std::move(r), e.pos, ls, rs);
}

// Неверное число индексов for a declared array: as many indices as dimensions,
// one more reading a character of a String element. A BasicScript dynamic
// array gets its dimensions from ReDim, so only the run time knows them.
void Compiler::checkIndexCount(const TypeInfo* t, std::size_t count, Pos pos) const {
  if (!t || !t->isArray) return;
  if (t->dynamic && ast_.dialect == Dialect::Basic) return;
  const int n = static_cast<int>(count);
  const bool nested = t->elem == ElemType::String;
  if (n < t->dims || (!nested && n > t->dims)) ThrowAt(msg::WrongIndexCount, pos);
}

// v := v + e (or v & e) where e cannot change v (no script routine or host calls), so
// that evaluating e first and appending gives the same result.
bool Compiler::isAppendOf(const Symbol& target, const Expr& value) {
  if (value.kind != ExprKind::Binary) return false;
  const auto& add = static_cast<const BinaryExpr&>(value);
  if ((add.op != BinaryOp::Add && add.op != BinaryOp::Concat) || add.left->kind != ExprKind::Name) return false;
  if (symbolOf(*add.left, static_cast<const NameExpr&>(*add.left).name) != &target) return false;
  return withoutSideEffects(*add.right);
}

// v := v op e for a typed Real or Integer local or global v and a number e of
// the kind the operator's typed node takes: one accumulation node.
StmtNode Compiler::accumulate(const Symbol& target, const Expr& value, Pos opPos) {
  const lower::Variable variable = VariableOf(target);
  if (!lower::AccumulateTarget(variable) || value.kind != ExprKind::Binary) return nullptr;
  const auto& b = static_cast<const BinaryExpr&>(value);
  if (b.left->kind != ExprKind::Name || symbolOf(*b.left, static_cast<const NameExpr&>(*b.left).name) != &target)
    return nullptr;
  if (!lower::AccumulateOperand(variable, typeOf(*b.right))) return nullptr;
  (void)opPos;
  return lower::Accumulate(variable, b.op, expr(*b.right), b.pos);
}

bool Compiler::withoutSideEffects(const Expr& e) {
  NestingGuard guard(depth_, e.pos, MaxTreeDepth);
  switch (e.kind) {
    case ExprKind::Literal: return true;
    case ExprKind::Name: {
      const Symbol* s = symbolOf(e, static_cast<const NameExpr&>(e).name);
      return s && (s->kind == Symbol::Kind::Var || s->kind == Symbol::Kind::Const);
    }
    case ExprKind::Call: {
      const auto& c = static_cast<const CallExpr&>(e);
      const Symbol* s = symbolOf(c, c.name);
      if (!s || s->kind != Symbol::Kind::LibFunc) return false;
      for (const LibraryEntry& entry : *s->library)
        for (const ParamSig& p : entry.signature.params)
          if (p.byRef) return false;
      for (const auto& a : c.args)
        if (!withoutSideEffects(*a)) return false;
      return true;
    }
    case ExprKind::Unary: return withoutSideEffects(*static_cast<const UnaryExpr&>(e).operand);
    case ExprKind::Binary: {
      const auto& b = static_cast<const BinaryExpr&>(e);
      return withoutSideEffects(*b.left) && withoutSideEffects(*b.right);
    }
    case ExprKind::Index: {
      const auto& ix = static_cast<const IndexExpr&>(e);
      if (!withoutSideEffects(*ix.base)) return false;
      for (const auto& i : ix.indices)
        if (!withoutSideEffects(*i)) return false;
      return true;
    }
    default: return false;
  }
}

// A library function's result is converted to its declared type: when every
// form of the name in this dialect declares the same scalar type, a call has
// that type for sure.
SType Compiler::libraryResultType(const Symbol& s) const {
  SType type = SType::Any;
  bool first = true;
  for (const LibraryEntry& e : *s.library) {
    if (!(e.function->dialects & mask_) || e.function->member) continue;
    const TypeInfo& r = e.signature.result;
    const SType t = e.signature.isFunction && !r.isArray ? OfType(&r) : SType::Any;
    if (!first && t != type) return SType::Any;
    type = t;
    first = false;
  }
  return type;
}

const TypeInfo* Compiler::declaredType(const Expr& e) {
  if (e.kind != ExprKind::Name) return nullptr;
  const std::string folded = FoldCase(static_cast<const NameExpr&>(e).name);
  Symbol* s = lookupLocal(folded);
  if (!s) {
    auto it = script_.find(folded);
    if (it == script_.end()) return nullptr;
    s = &it->second;
  }
  if (s->kind != Symbol::Kind::Var || s->where == Where::Ref) return nullptr;
  return s->type;
}

// The static type of e, learned once a generation (a literal's is its
// value's kind). The first walk of a subtree is the one a fresh walk makes:
// its lookups, in its order.
SType Compiler::typeOf(const Expr& e) {
  if (e.kind == ExprKind::Literal) return OfKind(static_cast<const LiteralExpr&>(e).value.kind());
  ExprInfo& info = notes_.of(e);
  if (!info.typed) {
    NestingGuard guard(depth_, e.pos, MaxTreeDepth);
    info.type = typeOfParts(e, info);
    info.typed = true;
  }
  return info.type;
}

SType Compiler::typeOfParts(const Expr& e, ExprInfo& info) {
  switch (e.kind) {
    case ExprKind::Name: {
      // Only the script's own names, as they stand now: a constant not yet
      // resolved has no type, and nothing resolves here.
      const std::string folded = FoldCase(static_cast<const NameExpr&>(e).name);
      Symbol* s = lookupLocal(folded);
      if (!s) {
        auto it = script_.find(folded);
        if (it != script_.end()) s = &it->second;
      }
      if (!s) return SType::Any;
      if (!s->pending) {
        info.symbol = s;
        info.resolved = true;
      }
      if (s->kind == Symbol::Kind::Const && !s->pending) return OfKind(s->value.kind());
      if (s->kind == Symbol::Kind::Var && s->where != Where::Ref) return OfType(s->type);
      return SType::Any;
    }
    case ExprKind::Unary: {
      const auto& u = static_cast<const UnaryExpr&>(e);
      return UnaryType(u.op, typeOf(*u.operand));
    }
    case ExprKind::Binary: {
      const auto& b = static_cast<const BinaryExpr&>(e);
      if (!BinaryTypeReadsOperands(b.op)) return BinaryType(b.op, SType::Any, SType::Any);
      const SType l = typeOf(*b.left);
      return BinaryType(b.op, l, typeOf(*b.right));
    }
    case ExprKind::Call: {
      const auto& c = static_cast<const CallExpr&>(e);
      const Symbol* s = symbolOf(c, c.name);
      if (s && s->kind == Symbol::Kind::Routine) {
        const RoutineInfo& routine = *routines_[static_cast<std::size_t>(s->routine)];
        if (routine.headerDone && routine.isFunction) return OfType(routine.resultType);
      }
      if (s && s->kind == Symbol::Kind::LibFunc) return libraryResultType(*s);
      // B a(i, j): an element of a declared array, as a[i, j] is.
      if (s && s->kind == Symbol::Kind::Var && c.mayIndex && s->where != Where::Ref)
        return ElementType(s->type, c.args.size());
      return SType::Any;
    }
    case ExprKind::Index: {
      const auto& ix = static_cast<const IndexExpr&>(e);
      return ElementType(declaredType(*ix.base), ix.indices.size());
    }
    default: return SType::Any;
  }
}

// What name (the name of e) stands for, looked up once a generation.
Symbol* Compiler::symbolOf(const Expr& e, std::string_view name) {
  if (const ExprInfo& info = notes_.of(e); info.resolved) return info.symbol;
  Symbol* s = lookup(name);
  ExprInfo& info = notes_.of(e);  // the lookup may have resolved a constant: a new generation
  info.symbol = s;
  info.resolved = true;
  return s;
}

}  // namespace

std::shared_ptr<const rt::CompiledProgram> CompileProgram(const ast::Program& program, const GlobalUnit::Impl& unit,
                                                          const std::vector<std::string>& hostVariables) {
  Compiler compiler(program, unit, hostVariables);
  return compiler.run();
}

}  // namespace volmerix::script
