#pragma once

#include <memory>

#include "script/Ast.h"
#include "script/Eval.h"
#include "script/StaticType.h"

// The lowering step: which evaluator node carries each construct. The
// compiler resolves names, checks and folds, builds the nodes of the operands,
// and hands over what it knows (static types, where a variable lives, its
// declared type); these functions choose the node class and fill it. Every
// fast path (a typed operator, an operand read in place, a typed store, an
// accumulation) is chosen here and nowhere else: a new fast node is one more
// row or branch in Lowering.cpp.
namespace volmerix::script::rt {
struct BlockNode;
}

namespace volmerix::script::lower {

// A variable as a store or read sees it.
struct Variable {
  rt::Where where = rt::Where::Local;
  int slot = 0;
  const rt::TypeInfo* type = nullptr;  // null: Variant
};

// ---- expressions

// The read of a variable.
rt::NodePtr Read(const Variable& v, ast::Pos pos);

// l op r, taking over both operand nodes; left and right are their static
// types. The operator's row in the table picks, in this order: the typed
// node of Integers (both Int) or of Reals (both numbers, one a Real or the
// operator /; not div and mod), the untyped node with leaf operands read in
// place, the untyped node with a constant right operand, the general node.
rt::NodePtr Binary(ast::BinaryOp op, rt::NodePtr l, rt::NodePtr r, ast::Pos pos, SType left, SType right);

// op operand, taking over the operand's node.
rt::NodePtr Unary(ast::UnaryOp op, rt::NodePtr operand, ast::Pos pos);

// ---- statements

// v := value with the evaluator's conversion on store and nothing faster:
// initializers of declarations.
rt::StmtPtr PlainAssign(const Variable& v, rt::NodePtr value);

// The result set through the function's own name (Fib := e, B Fib = e): an
// Integer result stores without the general assignment's look at the type,
// any other as PlainAssign.
rt::StmtPtr ResultAssign(const Variable& v, rt::NodePtr value);

// v := value; valueType is the value's static type. A typed Integer, Real or
// Boolean local or global taking a value of its kind stores unboxed.
rt::StmtPtr Assign(const Variable& v, rt::NodePtr value, SType valueType, ast::Pos opPos);

// True when a store into an element of v takes the value unboxed: a local or
// global array of Real and a number.
bool RealElementStore(const Variable& v, SType valueType);

// v op= value (C/J compound assignment, i++).
rt::StmtPtr CompoundAssign(const Variable& v, ast::BinaryOp op, rt::NodePtr value);

// True when v := v + e (or v & e) may append in place: a String or Variant
// variable that is not a by-reference parameter.
bool AppendFits(const Variable& v);
// The append of piece to v (AppendFits(v) holds); addPos: the + or &.
rt::StmtPtr Append(const Variable& v, rt::NodePtr piece, bool concat, ast::Pos addPos, ast::Pos opPos);

// True when v := v op e may become one accumulation node: a typed Real or
// Integer local or global, or an untyped one.
bool AccumulateTarget(const Variable& v);
// True when the accumulation for v takes an e of this static type.
bool AccumulateOperand(const Variable& v, SType operand);
// The accumulation node for v := v op operand, or null when op has none.
rt::StmtPtr Accumulate(const Variable& v, ast::BinaryOp op, rt::NodePtr operand, ast::Pos opPos);

// return value from a function with this result type (null: Variant).
rt::StmtPtr Return(const rt::TypeInfo* resultType, int resultSlot, rt::NodePtr value, SType valueType);

// True when a by-value argument of this static type passes to a parameter
// of this type (null: Variant) as an unboxed Integer.
bool IntArgument(const rt::TypeInfo* paramType, SType argType);

// if condition then thenBranch else elseBranch (either may be null): an
// Integer comparison of leaves read inside the statement.
rt::StmtPtr If(rt::NodePtr condition, rt::StmtPtr thenBranch, rt::StmtPtr elseBranch, ast::Pos pos);

// A block as the evaluator runs it: one statement alone, two as a pair (or an
// if without else and the rest), more as the block.
rt::StmtPtr Block(std::unique_ptr<rt::BlockNode> block);

}  // namespace volmerix::script::lower
