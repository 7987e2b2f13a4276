/*
 * Keeps what has been learned about expressions and works out static types from the types of an
 * expression's parts. Annotations::of hands out a record for the caller to read and fill; the type
 * functions are pure rules that hold no state and fall back to Any where the operands decide
 * nothing.
 */
#include "script/Annotations.h"

namespace volmerix::script {

using ast::BinaryOp;

ExprInfo& Annotations::of(const ast::Expr& e) {
  ExprInfo& info = infos_[&e];
  // A new record has generation 0 while the table starts at 1, so new and outdated records are
  // both reset here. The reference stays valid when the map grows, but not after clear().
  if (info.generation != generation_) info = ExprInfo{generation_};
  return info;
}

bool BinaryTypeReadsOperands(BinaryOp op) {
  return op == BinaryOp::Add || op == BinaryOp::Sub || op == BinaryOp::Mul;
}

SType BinaryType(BinaryOp op, SType left, SType right) {
  switch (op) {
    case BinaryOp::Add: case BinaryOp::Sub: case BinaryOp::Mul:
      if (Numeric(left) && Numeric(right)) return (left == SType::Real || right == SType::Real) ? SType::Real : SType::Num;
      return SType::Any;
    case BinaryOp::Divide: case BinaryOp::Power: return SType::Real;
    case BinaryOp::IntDiv: return SType::Num;
    case BinaryOp::Mod: return SType::Int;
    case BinaryOp::Eq: case BinaryOp::Ne: case BinaryOp::Lt: case BinaryOp::Le: case BinaryOp::Gt:
    case BinaryOp::Ge: case BinaryOp::StrictEq: case BinaryOp::StrictNe: case BinaryOp::AndAlso:
    case BinaryOp::OrElse: return SType::Bool;
    case BinaryOp::Concat: return SType::Str;
    // The and/or/xor, bitwise and shift operators end here.
    default: return SType::Any;
  }
}

SType UnaryType(ast::UnaryOp op, SType operand) {
  if (op != ast::UnaryOp::Negate && op != ast::UnaryOp::Plus) return SType::Any;
  if (operand == SType::Real) return SType::Real;
  return Numeric(operand) ? SType::Num : SType::Any;
}

SType ElementType(const rt::TypeInfo* declared, std::size_t indices) {
  // Fewer or more indices than dimensions do not name a plain element, so a two-dimensional array
  // read with one index gives Any.
  if (!declared || !declared->isArray || static_cast<int>(indices) != declared->dims) return SType::Any;
  rt::TypeInfo scalar;
  scalar.elem = declared->elem;
  return OfType(&scalar);
}

}  // namespace volmerix::script
