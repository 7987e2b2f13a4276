#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "script/Ast.h"
#include "script/StaticType.h"

// What the resolve/check pass learns of an expression, once: the symbol its
// name resolves to and its static type. The lowering reads these instead of
// walking a subtree again to learn them.
//
// The table lives beside the syntax tree, keyed by the expression, for the
// compile of one routine. It holds only nodes of the tree (never a temporary
// expression the compiler makes) and no literal (a literal's type is its
// value's kind). A change of what the names in scope stand for (a
// declaration, a constant or a routine header resolved) starts a new
// generation: what was learned before it is learned again, as a fresh walk
// would see it.
namespace volmerix::script {

struct Symbol;

struct ExprInfo {
  std::uint32_t generation = 0;
  bool typed = false;
  bool resolved = false;
  SType type = SType::Any;   // typed: the static type
  Symbol* symbol = nullptr;  // resolved: what the name of a Name or Call stands for (null: unknown)
};

class Annotations {
public:
  Annotations() { infos_.reserve(1024); }
  // The record of e, current generation (empty when learned in an older one).
  ExprInfo& of(const ast::Expr& e);
  // A declaration or resolution changed what names stand for.
  void namesChanged() { ++generation_; }
  // The routine is compiled: its expressions are not asked of again.
  void clear() {
    infos_.clear();
    ++generation_;
  }

private:
  std::unordered_map<const ast::Expr*, ExprInfo> infos_;
  std::uint32_t generation_ = 1;
};

// ---- the static type rules, from the parts of an expression

// True when the static type of l op r depends on the operands' (+ - *).
bool BinaryTypeReadsOperands(ast::BinaryOp op);
// The static type of l op r; left and right matter only where
// BinaryTypeReadsOperands(op).
SType BinaryType(ast::BinaryOp op, SType left, SType right);
// The static type of op e.
SType UnaryType(ast::UnaryOp op, SType operand);
// An element of a variable of this declared type read with this many
// indices: the element type when they are as many as the dimensions.
SType ElementType(const rt::TypeInfo* declared, std::size_t indices);

}  // namespace volmerix::script
