#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/Annotations.h"
#include "script/Ast.h"
#include "script/Eval.h"
#include "script/Lowering.h"
#include "script/Nodes.h"
#include "script/Symbols.h"
#include "script/UnitImpl.h"

// The compiler's one walk over the syntax tree, in three files:
//   Resolver.cpp  declarations of the script level and of routines, types,
//                 constants resolved on first use, scopes, the lookup of names
//   Checks.cpp    what the walk asks of an expression before lowering it: its
//                 static type and symbol (kept in Annotations), assignability,
//                 index counts, side effects
//   Compiler.cpp  routines, statements and expressions: checks in the walk's
//                 order, constants folded (Folding.h), nodes chosen by the
//                 lowering (Lowering.h)
// Only CompileProgram (Compiler.h) is seen outside.
namespace volmerix::script::compile {

using namespace ast;
using rt::Where;
using rt::TypeInfo;
using rt::NodePtr;
using StmtNode = rt::StmtPtr;

inline lower::Variable VariableOf(const Symbol& s) { return {s.where, s.slot, s.type}; }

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

std::uint8_t MaskOf(ast::Dialect d);
// The first character of an expression (operators carry their own position).
Pos StartPos(const Expr& e);
// A declared type as a script names it ("Integer", "Array of Real").
std::string TypeNameOf(const TypeInfo& t);

class Compiler {
public:
  Compiler(const Program& program, const GlobalUnit::Impl& unit, const std::vector<std::string>& hostVariables)
      : ast_(program), unit_(unit), hostVariables_(hostVariables), mask_(MaskOf(program.dialect)) {}

  std::shared_ptr<const rt::CompiledProgram> run();

private:
  // ---- declarations (Resolver.cpp)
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

  // ---- scopes and lookup (Resolver.cpp)
  Symbol* lookup(std::string_view name);
  Symbol* lookupLocal(const std::string& folded);
  int newSlot(Variant initial);
  Symbol& declareLocal(const std::string& name, Pos pos, const TypeInfo* type, bool allowRepeat);
  void popScope();
  void hoist(const StmtList& list);
  void hoist(const ast::Stmt& s);

  // ---- routines (Compiler.cpp)
  void compileRoutine(RoutineInfo& info);
  void compileMain();

  // ---- statements (Compiler.cpp)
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

  // ---- expressions (Compiler.cpp)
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
  StmtNode accumulate(const Symbol& target, const Expr& value, Pos opPos);

  // ---- checks (Checks.cpp)
  SType typeOf(const Expr& e);
  SType typeOfParts(const Expr& e, ExprInfo& info);
  Symbol* symbolOf(const Expr& e, std::string_view name);
  SType libraryResultType(const Symbol& s) const;
  const TypeInfo* declaredType(const Expr& e);
  bool isAppendOf(const Symbol& target, const Expr& value);
  bool withoutSideEffects(const Expr& e);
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

}  // namespace volmerix::script::compile
