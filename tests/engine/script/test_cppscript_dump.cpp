// A compact S-expression form of the syntax tree, so that parser tests of C++Script and JScript can
// state the expected tree in one line. Shared by test_cppscript_parser.cpp and test_jscript_parser.cpp.
#include <string>

#include "common/NumberFormat.h"
#include "script/Ast.h"

namespace volmerix::script::testing {

using namespace ast;

namespace {

// Declared ahead because the list helpers and dumpType call them before their definitions, and the
// two definitions recurse through those helpers. Which overload runs follows from the pointer
// type, expression or statement.
std::string dump(const Expr* expr);
std::string dump(const Stmt* stmt);

// Forms are kept apart by their spelling: a real gets an r in front, so it cannot pass for an
// integer of the same value, and a string gets quotes, so "empty" differs from the Empty value.
// Quotes or line breaks inside a string are copied as they are, not escaped.
std::string literal(const Variant& v) {
  switch (v.kind()) {
    case Kind::Empty:
      return "empty";
    case Kind::Null:
      return "null";
    case Kind::Integer:
      return std::to_string(v.asInt());
    case Kind::Real:
      return "r" + volmerix::FloatToStr(v.asReal());
    case Kind::Boolean:
      return v.asBool() ? "true" : "false";
    case Kind::String:
      return "\"" + std::string(v.str()) + "\"";
    case Kind::Array:
      return "array";
  }
  // The switch has no default label, so a compiler's switch warnings can point to an enumerator
  // added later without a case. This return covers a value that matches none; the other switches
  // here follow the same pattern.
  return "?";
}

// The three negations print as not, ! and ~, so a test notices when the parser picks the wrong one
// of them.
const char* unaryName(UnaryOp op) {
  switch (op) {
    case UnaryOp::Negate:
      return "neg";
    case UnaryOp::Plus:
      return "plus";
    case UnaryOp::Not:
      return "not";
    case UnaryOp::LogicalNot:
      return "!";
    case UnaryOp::BitNot:
      return "~";
  }
  return "?";
}

// Related operators need distinct names, or a wrong choice by the parser would go unseen: And,
// BitAnd and AndAlso print as and, & and &&, while Divide and IntDiv print as / and div.
const char* binaryName(BinaryOp op) {
  switch (op) {
    case BinaryOp::Add:
      return "+";
    case BinaryOp::Sub:
      return "-";
    case BinaryOp::Mul:
      return "*";
    case BinaryOp::Divide:
      return "/";
    case BinaryOp::IntDiv:
      return "div";
    case BinaryOp::Mod:
      return "%";
    case BinaryOp::Power:
      return "pow";
    case BinaryOp::Concat:
      return "concat";
    case BinaryOp::Eq:
      return "==";
    case BinaryOp::Ne:
      return "!=";
    case BinaryOp::Lt:
      return "<";
    case BinaryOp::Le:
      return "<=";
    case BinaryOp::Gt:
      return ">";
    case BinaryOp::Ge:
      return ">=";
    case BinaryOp::StrictEq:
      return "===";
    case BinaryOp::StrictNe:
      return "!==";
    case BinaryOp::And:
      return "and";
    case BinaryOp::Or:
      return "or";
    case BinaryOp::Xor:
      return "xor";
    case BinaryOp::BitAnd:
      return "&";
    case BinaryOp::BitOr:
      return "|";
    case BinaryOp::BitXor:
      return "^";
    case BinaryOp::Shl:
      return "<<";
    case BinaryOp::Shr:
      return ">>";
    case BinaryOp::AndAlso:
      return "&&";
    case BinaryOp::OrElse:
      return "||";
  }
  return "?";
}

// Each item brings its own leading space, so the result can be put straight behind a head word and
// an empty list adds nothing: "(call f" becomes "(call f 1 2)" or "(call f)". Callers that open
// with a bare bracket must cut off the first space.
std::string list(const std::vector<ExprPtr>& items) {
  std::string out;
  for (const ExprPtr& item : items) out += " " + dump(item.get());
  return out;
}

// Same leading-space rule as the expression version; a null entry still shows, as "-".
std::string list(const StmtList& items) {
  std::string out;
  for (const StmtPtr& item : items) out += " " + dump(item.get());
  return out;
}

std::string scalarName(ElemType type) {
  switch (type) {
    case ElemType::Variant:
      return "variant";
    case ElemType::Integer:
      return "int";
    case ElemType::Byte:
      return "byte";
    case ElemType::Word:
      return "word";
    case ElemType::Real:
      return "real";
    case ElemType::DateTime:
      return "date";
    case ElemType::Boolean:
      return "bool";
    case ElemType::String:
      return "str";
    case ElemType::Char:
      return "char";
  }
  return "?";
}

// A null type prints "-", which keeps an untyped declaration distinct from one typed as variant. A
// named type stands in apostrophes, so a type called int prints 'int' and cannot be mistaken for
// the scalar.
std::string dumpType(const TypeRef* type) {
  if (!type) return "-";
  switch (type->form) {
    case TypeRef::Form::Scalar:
      return scalarName(type->scalar);
    case TypeRef::Form::Named:
      return "'" + type->name + "'";
    case TypeRef::Form::Array: {
      std::string out = dumpType(type->element.get());
      // The low bound alone decides the form: an int element with bounds 0 and 2 gives int[0..2],
      // and a dimension without a low bound gives int[]. Further dimensions are appended in order.
      for (const ArrayDim& dim : type->dims)
        out += dim.low ? "[" + dump(dim.low.get()) + ".." + dump(dim.high.get()) + "]" : "[]";
      return out;
    }
  }
  return "?";
}

// Each case casts by the kind tag without a run-time check, so kind must agree with the node's
// real class. A null pointer is accepted and prints "-", which lets callers pass optional children
// directly.
std::string dump(const Expr* expr) {
  if (!expr) return "-";
  switch (expr->kind) {
    case ExprKind::Literal:
      return literal(static_cast<const LiteralExpr*>(expr)->value);
    case ExprKind::Name:
      return static_cast<const NameExpr*>(expr)->name;
    case ExprKind::Call: {
      auto e = static_cast<const CallExpr*>(expr);
      return "(call " + e->name + list(e->args) + ")";
    }
    case ExprKind::Index: {
      auto e = static_cast<const IndexExpr*>(expr);
      // The string base is glued to the head, so indexing s with 1 prints (idx0 s 1) or (idx1 s
      // 1), and a test can tell which base the parser recorded.
      return "(idx" + std::to_string(e->stringBase) + " " + dump(e->base.get()) + list(e->indices) + ")";
    }
    case ExprKind::Member: {
      auto e = static_cast<const MemberExpr*>(expr);
      // Parentheses are part of the form: o.M gives (. o M) and o.M() gives (.() o M), although
      // both have an empty argument list.
      return std::string(e->hasParens ? "(.() " : "(. ") + dump(e->object.get()) + " " + e->name +
             list(e->args) + ")";
    }
    case ExprKind::Unary: {
      auto e = static_cast<const UnaryExpr*>(expr);
      // The std::string is required: a literal and the name returned by unaryName are both plain
      // char pointers, which cannot be added.
      return std::string("(") + unaryName(e->op) + " " + dump(e->operand.get()) + ")";
    }
    case ExprKind::Binary: {
      auto e = static_cast<const BinaryExpr*>(expr);
      return std::string("(") + binaryName(e->op) + " " + dump(e->left.get()) + " " + dump(e->right.get()) +
             ")";
    }
    case ExprKind::Conditional: {
      auto e = static_cast<const ConditionalExpr*>(expr);
      return "(? " + dump(e->condition.get()) + " " + dump(e->whenTrue.get()) + " " +
             dump(e->whenFalse.get()) + ")";
    }
    case ExprKind::ArrayLiteral: {
      auto e = static_cast<const ArrayLiteralExpr*>(expr);
      std::string inner = list(e->elements);
      // Removes the leading space that list() adds, giving [1 2]. The empty check must stay,
      // because substr(1) on an empty string throws std::out_of_range.
      return "[" + (inner.empty() ? inner : inner.substr(1)) + "]";
    }
    case ExprKind::NewArray:
      return "(new" + list(static_cast<const NewArrayExpr*>(expr)->dims) + ")";
  }
  return "?";
}

// A compound assignment keeps its own operator, so (+= a 1) and (= a (+ a 1)) are different trees
// to a test.
const char* assignName(AssignStmt::Op op) {
  switch (op) {
    case AssignStmt::Op::Set:
      return "=";
    case AssignStmt::Op::Add:
      return "+=";
    case AssignStmt::Op::Sub:
      return "-=";
    case AssignStmt::Op::Mul:
      return "*=";
    case AssignStmt::Op::Divide:
      return "/=";
    case AssignStmt::Op::Mod:
      return "%=";
  }
  return "?";
}

// Labels sharing one arm are printed together before the colon: labels 1 and 2 over an empty
// statement give (case 1 2: ;). An arm without a body ends right after the colon, as in (case 1:).
std::string dumpArm(const CaseArm& arm) {
  std::string out = arm.isDefault ? "(default" : "(case";
  for (const CaseLabel& label : arm.labels) out += " " + dump(label.value.get());
  out += ":";
  return out + list(arm.body) + ")";
}

std::string dump(const Stmt* stmt) {
  if (!stmt) return "-";
  switch (stmt->kind) {
    case StmtKind::Block: {
      auto s = static_cast<const BlockStmt*>(stmt);
      std::string inner = list(s->body);
      // Braces mark a block that opens a scope, and (block ...) one that does not, so {} and
      // (block) are different results. The space from list() is cut as for array literals.
      if (s->scoped) return "{" + (inner.empty() ? inner : inner.substr(1)) + "}";
      return "(block" + inner + ")";
    }
    case StmtKind::VarDecl: {
      auto s = static_cast<const VarDeclStmt*>(stmt);
      // The initializer appears only if there is one: (var x int) against (var x int 1). This
      // matters because the two behave differently for globals.
      return "(var " + s->name + " " + dumpType(s->type.get()) + (s->init ? " " + dump(s->init.get()) : "") +
             ")";
    }
    case StmtKind::ConstDecl: {
      auto s = static_cast<const ConstDeclStmt*>(stmt);
      return "(const " + s->name + " " + dumpType(s->type.get()) + " " + dump(s->value.get()) + ")";
    }
    case StmtKind::TypeDecl:
      // A fixed word without the declaration's contents: a test can check that the node is there,
      // but not what it declares. The for-to and redim cases work the same way.
      return "(type)";
    case StmtKind::Assign: {
      auto s = static_cast<const AssignStmt*>(stmt);
      return std::string("(") + assignName(s->op) + " " + dump(s->target.get()) + " " + dump(s->value.get()) +
             ")";
    }
    case StmtKind::Call:
      return "(do " + dump(static_cast<const CallStmt*>(stmt)->call.get()) + ")";
    case StmtKind::If: {
      auto s = static_cast<const IfStmt*>(stmt);
      // The word else is printed only with an else branch, so a dangling else shows which if it
      // was attached to.
      return "(if " + dump(s->condition.get()) + " " + dump(s->thenBranch.get()) +
             (s->elseBranch ? " else " + dump(s->elseBranch.get()) : "") + ")";
    }
    case StmtKind::While: {
      auto s = static_cast<const WhileStmt*>(stmt);
      // The until flag is printed as a different head, not as a negated condition, so the
      // condition stays as the parser built it.
      return std::string(s->until ? "(until " : "(while ") + dump(s->condition.get()) + " " +
             dump(s->body.get()) + ")";
    }
    case StmtKind::Repeat: {
      auto s = static_cast<const RepeatStmt*>(stmt);
      return "(repeat " + dump(s->body.get()) + (s->untilTrue ? " until " : " while ") +
             dump(s->condition.get()) + ")";
    }
    case StmtKind::For:
      return "(for-to)";
    case StmtKind::CFor: {
      auto s = static_cast<const CForStmt*>(stmt);
      // Both lists keep their brackets when empty and a null condition prints "-", so the parts
      // stay in place: a loop with nothing but an empty statement gives (for ( ) - ( ) ;).
      return "(for (" + list(s->init) + " ) " + dump(s->condition.get()) + " (" + list(s->step) + " ) " +
             dump(s->body.get()) + ")";
    }
    case StmtKind::Switch: {
      auto s = static_cast<const SwitchStmt*>(stmt);
      // The head tells whether arms fall through, and an asterisk follows it when the labels are
      // not marked constant, as in (switch* x ...).
      std::string out = std::string(s->fallThrough ? "(switch" : "(case-of") +
                        (s->constantLabels ? "" : "*") + " " + dump(s->selector.get());
      for (const CaseArm& arm : s->arms) out += " " + dumpArm(arm);
      return out + ")";
    }
    case StmtKind::Jump: {
      auto s = static_cast<const JumpStmt*>(stmt);
      // Plain means the pairing expected of these dialects: break aimed at a loop or switch,
      // continue at a loop. Another combination of form and target gets a question mark, so a test
      // expecting "break" fails on "break?".
      bool plain = (s->form == JumpStmt::Form::Break && s->target == JumpTarget::LoopOrSwitch) ||
                   (s->form == JumpStmt::Form::Continue && s->target == JumpTarget::Loop);
      return s->word + (plain ? "" : "?");
    }
    case StmtKind::Return: {
      auto s = static_cast<const ReturnStmt*>(stmt);
      return s->value ? "(return " + dump(s->value.get()) + ")" : "(return)";
    }
    case StmtKind::Try: {
      auto s = static_cast<const TryStmt*>(stmt);
      std::string out = "(try " + dump(s->body.get());
      // Handler and finally part are independent and either may be absent. A handler that names no
      // variable prints "...", as in (try {} (catch ... {}) (finally {})).
      if (s->hasHandler)
        out +=
            " (catch " + (s->handlerVar.empty() ? "..." : s->handlerVar) + " " + dump(s->handler.get()) + ")";
      if (s->finallyBody) out += " (finally " + dump(s->finallyBody.get()) + ")";
      return out + ")";
    }
    case StmtKind::Raise: {
      auto s = static_cast<const RaiseStmt*>(stmt);
      // The keyword comes from the node, so the dump keeps the source spelling; without an operand
      // it stands alone, as in (throw).
      return s->value ? "(" + s->word + " " + dump(s->value.get()) + ")" : "(" + s->word + ")";
    }
    case StmtKind::ReDim:
      return "(redim)";
    case StmtKind::Empty:
      return ";";
  }
  return "?";
}

// Parts follow the order of a C++ declaration, for example const int& x=1. The default is added
// only when present.
std::string dumpParam(const Param& param) {
  std::string out = param.isConst ? "const " : "";
  out += dumpType(param.type.get());
  if (param.byRef) out += "&";
  out += " " + param.name;
  if (param.defaultValue) out += "=" + dump(param.defaultValue.get());
  return out;
}

}  // namespace

// The Dump functions stand outside the unnamed namespace, so other test sources can link to them.
// They take references, so the top node cannot be null while its children may be.
std::string DumpExpr(const Expr& expr) {
  return dump(&expr);
}
std::string DumpStmt(const Stmt& stmt) {
  return dump(&stmt);
}

// A whole routine reads (function f (int a, int b=2) int {(return a)}). A null result type prints
// "-", and a null body prints the word prototype, which keeps a forward declaration distinct from
// an empty body.
std::string DumpRoutine(const Routine& routine) {
  std::string out = "(" + std::string(routine.isFunction ? "function " : "procedure ") + routine.name + " (";
  for (std::size_t k = 0; k < routine.params.size(); ++k)
    out += (k ? ", " : "") + dumpParam(routine.params[k]);
  out += ") " + dumpType(routine.resultType.get()) + " " +
         (routine.body ? dump(routine.body.get()) : "prototype");
  return out + ")";
}

// Declarations, then routines, then "main:" and the main block.
std::string DumpProgram(const Program& program) {
  // Each declaration and routine ends with a space, so a program with neither starts directly with
  // "main: ". A missing main block prints "main: -".
  std::string out;
  for (const StmtPtr& decl : program.declarations) out += dump(decl.get()) + " ";
  for (const auto& routine : program.routines) out += DumpRoutine(*routine) + " ";
  return out + "main: " + dump(program.main.get());
}

}  // namespace volmerix::script::testing
