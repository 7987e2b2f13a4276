/*
 * Lowers a parsed script tree into the node tree that the runtime executes, resolving names,
 * checking types and folding constants along the way. Names are declared first, then routine
 * bodies and the main program are compiled one after another, each in its own Context reached
 * through ctx_. Statements go through stmt and expressions through expr; both dispatch by kind to
 * methods that recurse and often hand the choice of node to the lower helpers. Errors leave as
 * exceptions carrying a source position. Code that changes a scope by hand must call
 * notes_.namesChanged(), because notes_ depends on which names are visible.
 */
#include "script/Compiler.h"

#include <algorithm>

#include "script/CompilerImpl.h"
#include "script/Folding.h"
#include "script/FrontEnd.h"

namespace volmerix::script::compile {

// The result is a bit set that is tested with & against a library function's dialects. A value
// outside the four cases yields AllDialects instead of an empty mask.
std::uint8_t MaskOf(Dialect d) {
  switch (d) {
    case Dialect::Pascal: return PascalOnly;
    case Dialect::Cpp: return CppOnly;
    case Dialect::JScript: return JScriptOnly;
    case Dialect::Basic: return BasicOnly;
  }
  return AllDialects;
}

// Follows the leftmost child down to the first token, so an error points at the start of the
// expression. For x[1] + 2 the walk goes from the Binary to its left Index, then to the base x,
// and returns the position of x. Kinds not listed, calls and unary operators among them, report
// their own position.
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
  // The numeric value of elem is the index here, so the order must match the ElemType enumerators.
  // Index 1 with isArray set gives "Array of Integer".
  static constexpr std::string_view names[] = {"Variant", "Integer", "Byte", "Word", "Real",
                                               "TDateTime", "Boolean", "String", "Char"};
  std::string scalar(names[static_cast<int>(t.elem)]);
  if (!t.isArray) return scalar;
  return "Array of " + scalar;
}

// ---------------------------------------------------------------- top level

std::shared_ptr<const rt::CompiledProgram> Compiler::run() {
  // Later steps use what earlier ones declared, so the order matters: names first, then types and
  // pending constants, then routine headers, and bodies last.
  out_->dialect = ast_.dialect;
  declareHostVariables();
  declareScriptLevel();
  declareRoutines();
  for (const VarDeclStmt* v : globalDecls_) declareGlobal(*v);
  // Symbols still pending are settled before headers and bodies ask for their values.
  for (auto& [folded, symbol] : script_)
    if (symbol.pending) resolvePending(symbol);
  // Every header is complete before the first body is compiled, so a body can call a routine that
  // stands later in the text, or itself.
  for (auto& info : routines_) routineHeader(*info);
  for (auto& info : routines_) compileRoutine(*info);
  compileMain();
  // Walking script_ lists the constants in that container's order, not necessarily in the order of
  // the source.
  for (const auto& [folded, symbol] : script_)
    if (symbol.kind == Symbol::Kind::Const) out_->constants.push_back({symbol.name, symbol.value});
  for (const auto& info : routines_) out_->routineNames.push_back(info->header->name);
  // One maximum over all routines and main. It is taken after the bodies are compiled, because a
  // frame's slots are known only then.
  for (auto& info : routines_)
    out_->maxFrameSize = std::max(out_->maxFrameSize, info->code->frameSize);
  out_->maxFrameSize = std::max(out_->maxFrameSize, out_->main->frameSize);
  return out_;
}

// ---------------------------------------------------------------- routines

void Compiler::compileRoutine(RoutineInfo& info) {
  // The Context lives on this stack frame and ctx_ merely points to it, so ctx_ is set to null
  // again before returning.
  Context ctx;
  ctx.code = info.code;
  ctx.routine = &info;
  ctx.scopes.emplace_back();
  ctx_ = &ctx;
  // Notes taken for the previous routine refer to scopes that no longer exist.
  notes_.clear();
  const Routine& r = *info.body;
  // Parameters first, in order: their slots are the argument positions.
  for (ParamInfo& p : info.params) {
    Symbol& s = declareLocal(p.name, p.pos, p.type, false);
    s.readOnly = p.isConst;
    // A by-reference parameter is renumbered among the references alone. For parameters (a, var b,
    // c, var d), b gets reference 0 and d gets reference 1, while a and c keep their argument
    // positions as local slots.
    if (p.byRef) {
      s.where = Where::Ref;
      s.slot = ctx.refCount++;
    }
  }
  if (info.isFunction) {
    ctx.resultType = info.resultType;
    // An untyped function starts with an empty Variant as its result, a typed one with the default
    // of its type.
    ctx.resultSlot = newSlot(info.resultType ? rt::DefaultValue(*info.resultType) : Variant());
    if (ast_.dialect == Dialect::Pascal) {
      // In Pascal, Result is a second name for the result slot, so both spellings write the same
      // storage. A parameter that is already called Result keeps the name.
      if (!ctx.scopes.back().count("result")) {
        Symbol res;
        res.kind = Symbol::Kind::Var;
        res.where = Where::Local;
        res.slot = ctx.resultSlot;
        res.type = info.resultType;
        res.isResult = true;
        res.name = "Result";
        ctx.scopes.back().emplace("result", std::move(res));
        // The symbol went straight into the scope map, so the name change has to be announced
        // here.
        notes_.namesChanged();
      }
    }
  }
  // Locals are handled in two passes: this one declares them all, the next lowers the
  // initializers. A constant is evaluated here, in textual order, so it sees just the constants
  // declared above it.
  for (const auto& local : r.locals) {
    if (local->kind == StmtKind::VarDecl) {
      const auto& v = static_cast<const VarDeclStmt&>(*local);
      declareLocal(v.name, v.pos, v.type ? resolveType(v.type.get()) : nullptr, false);
    } else if (local->kind == StmtKind::ConstDecl) {
      constDecl(static_cast<const ConstDeclStmt&>(*local));
    }
  }
  // Initializers become ordinary assignments placed before the first statement of the body. They
  // need code because slot defaults are fixed values, while an initializer may be an arbitrary
  // expression.
  std::vector<StmtNode> prologue;
  for (const auto& local : r.locals) {
    if (local->kind != StmtKind::VarDecl) continue;
    const auto& v = static_cast<const VarDeclStmt&>(*local);
    if (v.init) {
      NodePtr value = expr(*v.init);
      // The loop above declared this name in the same scope under its folded spelling, so at()
      // finds it.
      const Symbol& s = ctx.scopes.back().at(FoldCase(v.name));
      StmtNode a = lower::PlainAssign(VariableOf(s), std::move(value));
      a->pos = v.pos;
      prologue.push_back(std::move(a));
    }
  }
  // With hoisting, a variable is visible in the whole routine, even above its declaration. It must
  // therefore be declared before any statement is lowered; varDecl later just looks it up.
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
  // A default TypeInfo stands in for a routine without a declared result type.
  code.resultType = info.resultType ? *info.resultType : TypeInfo{};
  // The slot defaults are handed over only now, because lowering the body can still add slots.
  code.setFrame(std::move(ctx.slotDefaults));
  code.body = std::move(bodyNode);
  ctx_ = nullptr;
  notes_.clear();
}

// Compiles the top-level code as a routine without a name or parameters. ctx.routine stays null,
// which is how varDecl, constDecl and returnStmt recognise that they are in the main program.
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
      // Each initializer starts from one empty scope, so the names in it resolve at script level.
      ctx.scopes.clear();
      ctx.scopes.emplace_back();
      notes_.namesChanged();
      NodePtr value = expr(*v.init);
      // The target comes from script_, since a global is stored there and not in the scopes of
      // this Context.
      const Symbol& s = script_.at(FoldCase(v.name));
      StmtNode a = lower::PlainAssign(VariableOf(s), std::move(value));
      a->pos = v.pos;
      body->body.push_back(std::move(a));
    }
  }
  // The main block begins with an empty scope too, also when no initializers ran.
  ctx.scopes.clear();
  ctx.scopes.emplace_back();
  notes_.namesChanged();
  // A program may lack a main block; the body then holds just the global initializers.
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
  // Declarations and empty statements lower to null and are dropped here, so the lists passed on
  // contain no null nodes.
  std::vector<StmtNode> out;
  out.reserve(list.size());
  for (const auto& s : list) {
    if (!s) continue;
    StmtNode n = stmt(*s);
    if (n) out.push_back(std::move(n));
  }
  return out;
}

// Used where the parent node needs a body: a missing statement, or one that lowers to nothing,
// becomes an EmptyNode instead of null.
StmtNode Compiler::stmtOrEmpty(const ast::StmtPtr& s) {
  if (s) {
    if (StmtNode n = stmt(*s)) return n;
  }
  auto e = std::make_unique<rt::EmptyNode>();
  return e;
}

StmtNode Compiler::stmt(const ast::Stmt& s) {
  // depth_ is shared with expr, so statements and expressions nested in each other count towards
  // one limit.
  NestingGuard guard(depth_, s.pos, MaxTreeDepth);
  StmtNode n;
  switch (s.kind) {
    case StmtKind::Block: n = block(static_cast<const BlockStmt&>(s)); break;
    case StmtKind::VarDecl: n = varDecl(static_cast<const VarDeclStmt&>(s)); break;
    case StmtKind::ConstDecl: n = constDecl(static_cast<const ConstDeclStmt&>(s)); break;
    // Types are used up during compilation, so there is nothing to execute.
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
  // Where the block is not scoped, its declarations land in the enclosing scope and outlive the
  // block.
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
    // A name expression is built so that the store gets the same lookup and checks as a written
    // assignment. valueExpr_ is not set on this path, so assignTo takes the value's static type as
    // Any.
    NameExpr target(v.pos, v.name);
    return assignTo(target, expr(*v.init), v.pos, AssignStmt::Op::Set, v.pos);
  }
  const TypeInfo* type = v.type ? resolveType(v.type.get()) : nullptr;
  // Symbols represent Variant as a null type pointer, and the checks elsewhere read null as "no
  // static type".
  if (type && type->isVariant()) type = nullptr;
  const bool hoisted = ast_.localScope == ScopeRule::Hoisted;
  NodePtr init = v.init ? expr(*v.init) : nullptr;  // the initializer sees the outer names
  // hoist() has already declared the variable in the hoisted case, so the lookup result is
  // dereferenced directly. Otherwise the name comes into being here, after its initializer was
  // lowered.
  Symbol& s = hoisted ? *lookupLocal(FoldCase(v.name)) : declareLocal(v.name, v.pos, type, false);
  if (init) {
    if (v.type) checkAssignable(s.type, *v.init);
    return lower::PlainAssign(VariableOf(s), std::move(init));
  }
  // With block scoping, a declaration without an initializer must reset its slot each time it is
  // reached. The slot is reused on each pass of a loop, so a counter declared inside the body
  // would otherwise start with the value left by the pass before.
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
  // The value must be computable now; a constant gets no slot and produces no code.
  Variant v = constantValue(*c.value);
  if (c.type) {
    const TypeInfo* t = resolveType(c.type.get());
    try {
      // A typed constant is converted once, here, so each use already has the declared type. A
      // failed conversion is reported at the value, not at the declaration.
      v = rt::ConvertForStore(*t, v);
    } catch (const ScriptError& e) {
      ThrowAt(e.what(), c.value->pos);
    }
  }
  const std::string folded = FoldCase(c.name);
  Scope& scope = ctx_->scopes.back();
  // Only the innermost scope is searched, so a constant may hide an outer name but not one in its
  // own scope. The name of a built-in type is refused as well.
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

StmtNode Compiler::assign(const AssignStmt& a) {
  // The value is lowered before the target is looked at. This completes the headers of routines it
  // calls before assignTo asks for its static type, and errors in the value are reported first.
  NodePtr value = expr(*a.value);
  // Passes the syntax tree of the value to assignTo, which takes it and clears the field at once.
  valueExpr_ = a.value.get();
  return assignTo(*a.target, std::move(value), a.pos, a.op, a.opPos);
}

namespace {

// Set has no operator of its own, so it falls through to Add as a filler. Index nodes store
// compound = false beside it, which marks the operator as meaningless.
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

// Stores an already lowered value in a target. The target is reduced to a base and a flat list of
// indices; from there the path splits into element stores, the function's own result, RandSeed,
// and whole variables, where append and accumulate forms are tried before the general assignment.
StmtNode Compiler::assignTo(const Expr& target, NodePtr value, Pos pos, AssignStmt::Op op, Pos opPos) {
  // Taken and cleared in one go, so that a later call without a syntax tree cannot pick up a stale
  // one.
  const Expr* valueExpr = valueExpr_;
  valueExpr_ = nullptr;
  const SType valueType = valueExpr ? typeOf(*valueExpr) : SType::Any;
  // Stands in as an empty literal when the value's syntax tree is unknown, so the checks below
  // have an expression to look at.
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
      // Inner indices go in front because the walk runs from the outside in. For a[i][j] the list
      // starts as [j], then i is inserted before it, giving [i, j] with a as the base.
      indices.insert(indices.begin(), more.begin(), more.end());
      base = inner.base.get();
    }
  } else if (target.kind == ExprKind::Call && static_cast<const CallExpr&>(target).mayIndex) {
    // The parser cannot tell a(i) from a call, so it sets mayIndex and the symbol decides here. As
    // a target it must be a variable; a routine name is refused.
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
    // The flag concerns a plain store whose value type is known in advance. A compound store must
    // first combine the value with the old element, so it is excluded.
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
    // The call arguments stand nearest to the name, so they come first: a(1)(2) = v gives the
    // indices [1, 2].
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
    // This applies only inside the function that is being compiled. The name of another function
    // fails the test above and ends in CannotAssign below.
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
  // readOnly covers const parameters, which are variables in storage but not in use.
  if (s->kind != Symbol::Kind::Var || s->readOnly) ThrowAt(msg::CannotAssign(n.name), n.pos);
  if (!indices.empty()) {
    // A null type skips the check, because what the variable holds is known only at run time.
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
  // For s := s + x, only x is needed, as the node adds to the variable in place. The right operand
  // is lowered again here and the full value passed in is dropped. isAppendOf must come before the
  // cast, since it establishes that the value is a binary expression.
  if (op == AssignStmt::Op::Set && lower::AppendFits(variable) && isAppendOf(*s, *valueExpr)) {
    const auto& add = static_cast<const BinaryExpr&>(*valueExpr);
    return lower::Append(variable, expr(*add.right), add.op == BinaryOp::Concat, add.pos, opPos);
  }
  if (op == AssignStmt::Op::Set) {
    if (s->type) checkAssignable(s->type, *valueExpr);
    // A null result means that the value is not of the form v op e, and the general assignment
    // follows.
    if (StmtNode acc = accumulate(*s, *valueExpr, opPos)) return acc;
    return lower::Assign(variable, std::move(value), valueType, opPos);
  }
  return lower::CompoundAssign(variable, CompoundOp(op), std::move(value));
}

StmtNode Compiler::callStmt(const CallStmt& c) {
  const Expr& e = *c.call;
  NodePtr n;
  // A bare name as a statement is a call without arguments.
  if (e.kind == ExprKind::Name) {
    const auto& name = static_cast<const NameExpr&>(e);
    Symbol* s = symbolOf(name, name.name);
    if (!s) ThrowAt(msg::UnknownIdentifier(name.name), name.pos);
    // A variable, constant or type alone is not a statement, so the message asks for the
    // assignment sign just behind the name: a three-letter name at column 5 reports column 8.
    if (s->kind == Symbol::Kind::Var || s->kind == Symbol::Kind::Const || s->kind == Symbol::Kind::Type ||
        s->kind == Symbol::Kind::RandSeed)
      ThrowAt(msg::Expected(ast_.dialect == Dialect::Pascal ? ":=" : "="),
              Pos{name.pos.line, name.pos.column + static_cast<int>(name.name.size())});
    // asValue is false here, so a routine without a result is accepted.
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
  // A missing branch and a branch that lowers to nothing both reach lower::If as null.
  StmtNode thenBranch = s.thenBranch ? stmt(*s.thenBranch) : nullptr;
  StmtNode elseBranch = s.elseBranch ? stmt(*s.elseBranch) : nullptr;
  return lower::If(std::move(condition), std::move(thenBranch), std::move(elseBranch), s.pos);
}

StmtNode Compiler::whileStmt(const WhileStmt& s) {
  auto n = std::make_unique<rt::WhileNode>();
  // A loop written without a condition leaves this field null.
  if (s.condition) n->condition = expr(*s.condition);
  n->until = s.until;
  // The entry exists only while the body is lowered. jumpStmt counts these entries to find its
  // target, so each push needs its pop.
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
  // Lowered after the body, so the condition can use names that an unscoped body declares.
  n->condition = expr(*s.condition);
  n->untilTrue = s.untilTrue;
  return n;
}

StmtNode Compiler::forStmt(const ForStmt& s) {
  auto n = std::make_unique<rt::ForNode>();
  // The counter must be a plain variable, not an element or a member, because the node addresses
  // it by storage class and slot.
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
  // Without a written step the field stays null; the direction is held separately in descending.
  if (s.step) n->step = expr(*s.step);
  n->descending = s.descending;
  ctx_->breakables.push_back({false, s.loopKind});
  n->body = stmtOrEmpty(s.body);
  ctx_->breakables.pop_back();
  return n;
}

StmtNode Compiler::cforStmt(const CForStmt& s) {
  // Variables declared in the init part belong to the loop and disappear with this scope.
  ctx_->scopes.emplace_back();
  auto n = std::make_unique<rt::CForNode>();
  n->init = stmts(s.init);
  if (s.condition) n->condition = expr(*s.condition);
  n->step = stmts(s.step);
  // Only a loop with exactly one step statement is considered for the counter form. The condition
  // is passed along and may be null.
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
  // A switch with fall-through is itself a target for break. Without fall-through it gets no entry
  // in breakables, so a break inside an arm refers to the enclosing loop.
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
        // A single label is treated as a range with equal ends, so 5 becomes 5..5 and one overlap
        // test serves both forms.
        const Variant* hi = ln.high ? fold::ConstantOf(ln.high.get()) : lo;
        if (!lo) ThrowAt(msg::ExpectedConstant, StartPos(*l.value));
        if (!hi) ThrowAt(msg::ExpectedConstant, StartPos(*l.high));
        for (const auto& [plo, phi] : seen) {
          bool overlap = false;
          try {
            // Two ranges overlap when each begins no later than the other ends. With 1..5 seen and
            // 4 as the new label, 4 <= 5 and 4 >= 1 hold, so it is a duplicate; 6 fails the first
            // comparison.
            overlap = ops::Compare(*lo, phi) <= 0 && ops::Compare(*hi, plo) >= 0;
          } catch (const ScriptError&) {
            // Labels whose values cannot be compared with each other count as different.
            overlap = false;
          }
          if (overlap) ThrowAt(msg::DuplicateCaseLabel, l.pos);
        }
        seen.emplace_back(*lo, *hi);
      }
      a.labels.push_back(std::move(ln));
    }
    // Arms without fall-through each get a scope of their own, so two arms may declare the same
    // name. With fall-through the arms share the surrounding scope.
    if (!n->breakable) ctx_->scopes.emplace_back();
    a.body = stmts(arm.body);
    if (!n->breakable) popScope();
    n->arms.push_back(std::move(a));
  }
  n->defaultBody = stmts(s.defaultBody);
  if (n->breakable) ctx_->breakables.pop_back();
  return n;
}

// Turns a jump into the number of enclosing loops and switches to leave behind. The search runs
// from the innermost entry outwards: for a continue in a switch inside a loop, the switch is
// passed at level 0 and the loop is found at level 1.
StmtNode Compiler::jumpStmt(const JumpStmt& s) {
  auto n = std::make_unique<rt::JumpNode>();
  n->flow = s.form == JumpStmt::Form::Break ? rt::Flow::Break : rt::Flow::Continue;
  const auto& stack = ctx_->breakables;
  int levels = 0;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it, ++levels) {
    bool hit = false;
    switch (s.target) {
      case JumpTarget::Loop: hit = !it->isSwitch; break;
      // A break stops at the nearest entry of either kind, while a continue skips switches because
      // they have nothing to repeat.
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
  // Reached when no enclosing entry fits, for example a break outside any loop.
  ThrowAt(msg::NotAllowedHere(s.word), s.pos);
}

StmtNode Compiler::returnStmt(const ReturnStmt& s) {
  // The main program has no routine, so it counts as neither a function nor a procedure, and both
  // restricted forms are refused there.
  const bool inFunction = ctx_->routine && ctx_->routine->isFunction;
  if (s.requires_ == ReturnStmt::Requires::Sub && (!ctx_->routine || inFunction)) ThrowAt(msg::NotAllowedHere(s.word), s.pos);
  if (s.requires_ == ReturnStmt::Requires::Function && !inFunction) ThrowAt(msg::NotAllowedHere(s.word), s.pos);
  if (s.value && !inFunction) ThrowAt(msg::NotAllowedHere(s.word), s.pos);
  // A return without a value is allowed in functions as well, since the result may have been
  // assigned earlier.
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
    // The handler variable is visible only inside the handler. It is declared without a type, so
    // it can hold whatever was raised.
    ctx_->scopes.emplace_back();
    if (!s.handlerVar.empty()) {
      Symbol& v = declareLocal(s.handlerVar, s.handlerVarPos, nullptr, false);
      n->handlerSlot = v.slot;
    }
    // While this is above zero, a raise without a value is accepted. It is a counter because
    // handlers nest, and it drops again before the finally part is lowered.
    ++ctx_->handlerDepth;
    n->handler = stmtOrEmpty(s.handler);
    --ctx_->handlerDepth;
    popScope();
  }
  if (s.finallyBody) n->finallyBody = stmtOrEmpty(s.finallyBody);
  return n;
}

StmtNode Compiler::raiseStmt(const RaiseStmt& s) {
  // Raising again without a value makes sense only where there is a current error, that is inside
  // a handler of this same routine.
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
  // The variable must be declared as an array or have no static type.
  if (sym->type && !sym->type->isArray) ThrowAt(msg::IncompatibleTypes, v.pos);
  if (s.bounds.empty() || s.bounds.size() > MaxArrayDims) ThrowAt(msg::BadArrayBounds, s.pos);
  auto n = std::make_unique<rt::ReDimNode>();
  n->where = sym->where;
  n->slot = sym->slot;
  n->type = sym->type;
  n->preserve = s.preserve;
  for (const ArrayDim& d : s.bounds) {
    // A missing lower bound is kept as null so that both lists stay parallel. The bounds (5, 2 to
    // 8) give lows [null, 2] and highs [5, 8].
    n->lows.push_back(d.low ? expr(*d.low) : nullptr);
    n->highs.push_back(expr(*d.high));
  }
  return n;
}

// ---------------------------------------------------------------- expressions

NodePtr Compiler::expr(const Expr& e) {
  // Depth is counted here for each nested expression, together with the statements around it.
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
  // Unlike stmt, this uses n without a null test, so each expression kind must produce a node or
  // throw. A position that is already set is kept.
  if (n->pos.line == 0) n->pos = e.pos;
  return n;
}

NodePtr Compiler::name(const NameExpr& e) {
  Symbol* s = symbolOf(e, e.name);
  if (!s) ThrowAt(msg::UnknownIdentifier(e.name), e.pos);
  switch (s->kind) {
    case Symbol::Kind::Var: return lower::Read(VariableOf(*s), e.pos);
    case Symbol::Kind::Const: {
      // The constant's value is placed in the tree directly, so the folding in unary, binary and
      // libraryCall can use it.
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
  // In these two dialects a routine name alone is not a call, so the error asks for the
  // parenthesis right after the name: foo at column 10 reports column 13.
  if (ast_.dialect == Dialect::Cpp || ast_.dialect == Dialect::JScript)
    ThrowAt(msg::Expected("("), Pos{e.pos.line, e.pos.column + static_cast<int>(e.name.size())});
  // In the other dialects a name alone calls the routine without arguments. It stands in an
  // expression, so the routine must return a value.
  return call(s, e.name, e.pos, {}, true);
}

NodePtr Compiler::callExpr(const CallExpr& e) {
  Symbol* s = symbolOf(e, e.name);
  if (e.mayIndex) {
    // The symbol decides what a(i) means: a variable makes it an index, anything else goes on to
    // call(), which also reports unknown names.
    if (s && s->kind == Symbol::Kind::Var) {
      auto ix = std::make_unique<rt::IndexNode>();
      ix->base = lower::Read(VariableOf(*s), e.pos);
      if (s->type && !s->type->isArray) ThrowAt(msg::IncompatibleTypes, e.pos);
      checkIndexCount(s->type, e.args.size(), e.pos);
      for (const auto& a : e.args) ix->indices.push_back(expr(*a));
      ix->stringBase = -1;
      ix->pos = e.pos;
      // Comes last, once the base, the indices and stringBase are in place.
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
    // The code object gets its resultSlot only when its body has been compiled, so for a routine
    // still waiting its turn the isFunction flag from the declaration decides.
    if (auto* r = dynamic_cast<rt::RoutineCallNode*>(n.get())) isFunction = r->routine->resultSlot >= 0 ||
        routines_[static_cast<std::size_t>(s->routine)]->isFunction;
    // A folded library call arrives as a ConstNode and matches none of these casts. It passes as a
    // value, which is right because libraryCall folds only functions.
    if (auto* l = dynamic_cast<rt::LibraryCallNode*>(n.get())) isFunction = l->isFunction;
    if (auto* h = dynamic_cast<rt::HostCallNode*>(n.get())) isFunction = h->isFunction;
    if (!isFunction) ThrowAt(msg::NoValue(calleeName), pos);
  }
  return n;
}

// Prepares one argument in one of two ways. By value, it is a lowered expression plus a type to
// convert to; by reference, it is a place, given by storage class and slot, with indices if it is
// an array element.
rt::ArgSpec Compiler::argument(const Expr& arg, const ParamInfo& param) {
  rt::ArgSpec a;
  a.byRef = param.byRef;
  if (param.type) a.paramType = *param.type;
  if (!param.byRef) {
    if (param.type) checkAssignable(param.type, arg);
    // The static type matters only for an Integer parameter, so it is not worked out for others.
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
    // For a reference parameter a(i) must name an element, since the result of a call has no place
    // to write back to.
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
  // Inside a function, its own name passed by reference means the result slot, matching the rule
  // for assignments in assignTo.
  if (s->kind == Symbol::Kind::Routine && ctx_ && ctx_->routine &&
      routines_[static_cast<std::size_t>(s->routine)].get() == ctx_->routine && ctx_->resultSlot >= 0 &&
      indices.empty() && (ast_.dialect == Dialect::Pascal || ast_.dialect == Dialect::Basic)) {
    a.where = Where::Local;
    a.slot = ctx_->resultSlot;
    a.varType = ctx_->resultType;
    return a;
  }
  // A const parameter is refused here because the callee could change it through the reference.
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
  // A call can be lowered before run() reaches the callee's header, and the parameter list is
  // needed right below.
  if (!info.headerDone) routineHeader(info);
  // Parameters without a default must be supplied. With (a, b, c = 1) two are required, so two or
  // three arguments are accepted.
  int required = 0;
  for (const ParamInfo& p : info.params)
    if (!p.hasDefault) ++required;
  if (static_cast<int>(args.size()) < required || args.size() > info.params.size())
    ThrowAt(msg::WrongArgumentCount, pos);
  auto n = std::make_unique<rt::RoutineCallNode>();
  // Refers to the code object and not to its contents, which may still be empty. This is what
  // makes recursion and calls to later routines work.
  n->routine = info.code;
  for (std::size_t i = 0; i < args.size(); ++i) {
    n->args.push_back(argument(*args[i], info.params[i]));
    if (n->args.back().byRef && !n->args.back().elementIndex.empty()) n->hasElementRefs = true;
  }
  // One entry per parameter, not just for the omitted ones, so a parameter's index also finds its
  // default.
  for (const ParamInfo& p : info.params) n->defaults.push_back(p.defaultValue);
  n->prepare();
  return n;
}

NodePtr Compiler::libraryCall(Symbol& s, Pos pos, const std::vector<const Expr*>& args) {
  const LibraryEntry* chosen = nullptr;
  // Overloads are tried in order and the first that accepts the argument count wins; argument
  // types play no part. Member entries are skipped because member() handles them.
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
      // Surplus arguments of a variadic function are passed by value and take the type of the last
      // declared parameter.
      p.byRef = false;
      if (!params.back().type.isVariant()) p.type = newType(params.back().type);
    }
    n->args.push_back(argument(*args[i], p));
    if (p.byRef) n->hasByRef = true;
    const rt::ArgSpec& a = n->args.back();
    // Marks a whole dynamic array passed by reference with one bit per position, so the argument
    // at index 2 sets the value 4. The limit of 32 keeps the shift within the width of the mask.
    if (a.byRef && a.elementIndex.empty() && a.varType && a.varType->isArray && a.varType->dynamic && i < 32)
      n->dynamicArrayArgs |= std::uint32_t{1} << i;
    // byRef is tested first because a reference argument has no value node to examine.
    if (p.byRef || !fold::ConstantOf(n->args.back().value.get())) allConstant = false;
  }
  for (std::size_t i = 0; i < params.size(); ++i) n->defaults.push_back(params[i].defaultValue);
  // Variadic calls can have more arguments than parameters; the added entries are empty, so the
  // lists can share an index.
  if (n->defaults.size() < args.size()) n->defaults.resize(args.size());
  n->pos = pos;
  // A pure function of constants can be computed now. If PureCall returns nothing, the call node
  // stays and the work is left to run time.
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
  // This must be a reference to the registered entry and not a copy, because the id below is
  // computed from its address.
  const auto& f = *s.host;
  const auto& params = f.signature.params;
  if (static_cast<int>(args.size()) < f.signature.required() || args.size() > params.size())
    ThrowAt(msg::WrongArgumentCount, pos);
  auto n = std::make_unique<rt::HostCallNode>();
  n->handler = f.handler;
  n->upperName = f.upperName;
  // The id is the entry's position in the unit's function list: the third entry gets id 2.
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
  // The walk starts at e itself, so its own indices are gathered by the same loop as those of the
  // nested nodes.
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
    // If the symbol is not a variable, the call stays the base and its result is indexed.
    if (s && s->kind == Symbol::Kind::Var) {
      std::vector<const Expr*> more;
      for (const auto& i : c.args) more.push_back(i.get());
      indices.insert(indices.begin(), more.begin(), more.end());
      callVariable = s;
    }
  }
  // A by-reference variable counts as having no known type here, so the element and index count
  // checks below do not apply to it.
  const TypeInfo* t = callVariable ? (callVariable->where == Where::Ref ? nullptr : callVariable->type)
                                   : declaredType(*base);
  if (t && !t->isArray && t->elem != ElemType::String && t->elem != ElemType::Char)
    ThrowAt(msg::IncompatibleTypes, StartPos(e));
  checkIndexCount(t, indices.size(), StartPos(e));
  auto n = std::make_unique<rt::IndexNode>();
  if (callVariable) {
    // This read bypasses expr, so the nesting level that expr would have counted is added by hand.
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
  // Message without parentheses is handled before the library lookup and becomes a node of its
  // own.
  if (SameName(e.name, "Message") && !e.hasParens) {
    auto n = std::make_unique<rt::MessageNode>();
    n->object = expr(*e.object);
    return n;
  }
  // JScript members: library entries flagged `member`, the object first.
  const LibraryIndex& lib = Libraries();
  auto it = lib.functions.find(FoldCase(e.name));
  if (it == lib.functions.end()) ThrowAt(msg::UnknownIdentifier(e.name), e.pos);
  // This pass separates two errors: a name with no member entry in this dialect is unknown, while
  // one that exists but fits no signature has a wrong argument count.
  bool any = false;
  for (const LibraryEntry& entry : it->second)
    if (entry.function->member && (entry.function->dialects & mask_)) any = true;
  if (!any) ThrowAt(msg::UnknownIdentifier(e.name), e.pos);
  // The object becomes argument 0, so signatures count it too: x.f(1, 2) is matched as three
  // arguments.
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
      // Set only when the argument names a place; the branch for temporaries above leaves it
      // alone.
      if (p.byRef) n->hasByRef = true;
    }
    n->args.push_back(std::move(a));
  }
  for (const ParamSig& p : params) n->defaults.push_back(p.defaultValue);
  return n;
}

NodePtr Compiler::unary(const UnaryExpr& e) {
  // Operands are lowered first, so folding works from the inside out: in -(-3) the inner part
  // becomes the constant -3 and the outer one then folds to 3.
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
  // The static types are taken from the syntax tree and passed on so that lower::Binary can choose
  // a node by operand type.
  const SType ls = typeOf(*e.left), rs = typeOf(*e.right);
  NodePtr l = expr(*e.left);
  NodePtr r = expr(*e.right);
  const Variant* cl = fold::ConstantOf(l.get());
  const Variant* cr = fold::ConstantOf(r.get());
  // Both sides must be constant. In 2 * 3 + x the product becomes 6, and the sum stays a run-time
  // node with 6 on its left. When folding yields nothing, the operation is also left to run time.
  if (cl && cr) {
    if (std::optional<Variant> folded = fold::Binary(e.op, *cl, *cr)) {
      auto n = std::make_unique<rt::ConstNode>(std::move(*folded));
      n->pos = e.pos;
      return n;
    }
  }
  return lower::Binary(e.op, std::move(l), std::move(r), e.pos, ls, rs);
}

// v := v op e for a typed Real or Integer local or global v and a number e of
// the kind the operator's typed node takes: one accumulation node.
StmtNode Compiler::accumulate(const Symbol& target, const Expr& value, Pos opPos) {
  const lower::Variable variable = VariableOf(target);
  if (!lower::AccumulateTarget(variable) || value.kind != ExprKind::Binary) return nullptr;
  const auto& b = static_cast<const BinaryExpr&>(value);
  // Compares symbols and not spellings, so the left operand must be the very variable being
  // assigned.
  if (b.left->kind != ExprKind::Name || symbolOf(*b.left, static_cast<const NameExpr&>(*b.left).name) != &target)
    return nullptr;
  if (!lower::AccumulateOperand(variable, typeOf(*b.right))) return nullptr;
  (void)opPos;
  // Only the right operand is lowered, for a second time; the complete value that assignTo already
  // holds is dropped when this node is returned.
  return lower::Accumulate(variable, b.op, expr(*b.right), b.pos);
}

}  // namespace volmerix::script::compile

namespace volmerix::script {

// A fresh Compiler serves one program only, as its scopes, notes and output belong to a single
// run. The compiled program outlives it through the shared pointer.
std::shared_ptr<const rt::CompiledProgram> CompileProgram(const ast::Program& program, const GlobalUnit::Impl& unit,
                                                          const std::vector<std::string>& hostVariables) {
  compile::Compiler compiler(program, unit, hostVariables);
  return compiler.run();
}

}  // namespace volmerix::script
