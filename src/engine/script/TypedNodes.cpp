/*
 * Chooses specialised statement and expression nodes for common typed patterns. The Make functions
 * look at operand shapes and operators known only at run time, and small switch helpers map them
 * to template arguments, so the chosen node has its operator and operand kinds fixed by its type.
 * A null result means that no special form fits. Functions that take their nodes by reference move
 * them only once a form is certain, so after null the caller still owns them.
 */
#include "script/TypedNodes.h"

#include "script/Nodes.h"

namespace volmerix::script::rt {

namespace {

using B = ast::BinaryOp;

template <Where W, bool IsReal>
StmtPtr Accumulate(B op) {
  switch (op) {
    case B::Add: return std::make_unique<AccumulateNode<W, B::Add, IsReal>>();
    case B::Sub: return std::make_unique<AccumulateNode<W, B::Sub, IsReal>>();
    case B::Mul: return std::make_unique<AccumulateNode<W, B::Mul, IsReal>>();
    case B::Divide:
      // Only a Real variable has a dividing form; if constexpr keeps the integer variant from
      // being instantiated at all.
      if constexpr (IsReal) return std::make_unique<AccumulateNode<W, B::Divide, IsReal>>();
      return nullptr;
    default: return nullptr;
  }
}

template <Where W, bool IsReal>
StmtPtr FillAccumulate(StmtPtr s, int slot, NodePtr& value, ast::Pos opPos) {
  // An operator without a node passes through as null, before the cast below.
  if (!s) return s;
  auto* n = static_cast<AccumulateBase*>(s.get());
  n->slot = slot;
  n->value = std::move(value);
  n->opPos = opPos;
  return s;
}

// Describes a variable or constant operand. The base is a pointer to a member of Exec, so the leaf
// names the frame or the globals without being tied to one execution. A constant keeps the default
// base. The integer value is not copied here; MakeIfIntCompare adds it itself.
Leaf LeafOf(Shape shape, const Operand& o) {
  Leaf l;
  if (shape == Shape::Local) l.base = &Exec::frame;
  else if (shape == Shape::Global) l.base = &Exec::globals;
  l.slot = o.slot;
  l.realValue = o.realValue;
  return l;
}

// Two constants have no form: with both flags set the right one would be taken for a variable, so
// the caller rules that out first.
template <B Op, B Inner>
std::unique_ptr<AccumulateLeavesBase> LeavesOf(bool leftConst, bool rightConst) {
  constexpr LeafKind V = LeafKind::Var, C = LeafKind::Const;
  if (leftConst) return std::make_unique<AccumulateLeavesNode<Op, Inner, C, V>>();
  if (rightConst) return std::make_unique<AccumulateLeavesNode<Op, Inner, V, C>>();
  return std::make_unique<AccumulateLeavesNode<Op, Inner, V, V>>();
}

template <B Op>
std::unique_ptr<AccumulateLeavesBase> LeavesWithInner(B inner, bool leftConst, bool rightConst) {
  switch (inner) {
    case B::Add: return LeavesOf<Op, B::Add>(leftConst, rightConst);
    case B::Sub: return LeavesOf<Op, B::Sub>(leftConst, rightConst);
    case B::Mul: return LeavesOf<Op, B::Mul>(leftConst, rightConst);
    case B::Divide: return LeavesOf<Op, B::Divide>(leftConst, rightConst);
    default: return nullptr;
  }
}

// v := v + l op r and v := v - l op r of a Real v with a Real operator of two
// leaves, or null.
StmtPtr AccumulateLeaves(Where where, B op, int slot, NodePtr& value, ast::Pos opPos) {
  // For s := s + x * y the outer operator is Add and the inner one Mul, and x and y must both be
  // leaves of a Reals operation.
  const auto* inner = dynamic_cast<const TypedBinaryNode*>(value.get());
  if (!inner || inner->arith != Arith::Reals || inner->leftShape == Shape::Node || inner->rightShape == Shape::Node)
    return nullptr;
  const bool leftConst = inner->leftShape == Shape::Const, rightConst = inner->rightShape == Shape::Const;
  if (leftConst && rightConst) return nullptr;
  std::unique_ptr<AccumulateLeavesBase> n;
  if (op == B::Add) n = LeavesWithInner<B::Add>(inner->op, leftConst, rightConst);
  else if (op == B::Sub) n = LeavesWithInner<B::Sub>(inner->op, leftConst, rightConst);
  if (!n) return nullptr;
  n->base = where == Where::Local ? &Exec::frame : &Exec::globals;
  n->left = LeafOf(inner->leftShape, inner->a);
  n->right = LeafOf(inner->rightShape, inner->b);
  n->innerPos = inner->pos;
  n->slot = slot;
  n->opPos = opPos;
  // The value is taken only here, so each null return above leaves it intact for the general node
  // in MakeAccumulate.
  n->value = std::move(value);
  return n;
}

}  // namespace

// Tries the fused two-leaf form first, then the general node for the operator. The value is passed
// by value, so the caller has given it up even when the result is null.
StmtPtr MakeAccumulate(Where where, B op, bool isReal, int slot, NodePtr value, ast::Pos opPos) {
  // AccumulateLeaves reads every place other than Local as Global, so other places must be kept
  // out here.
  if (isReal && (where == Where::Local || where == Where::Global))
    if (StmtPtr fused = AccumulateLeaves(where, op, slot, value, opPos)) return fused;
  if (where == Where::Local)
    return isReal ? FillAccumulate<Where::Local, true>(Accumulate<Where::Local, true>(op), slot, value, opPos)
                  : FillAccumulate<Where::Local, false>(Accumulate<Where::Local, false>(op), slot, value, opPos);
  if (where == Where::Global)
    return isReal ? FillAccumulate<Where::Global, true>(Accumulate<Where::Global, true>(op), slot, value, opPos)
                  : FillAccumulate<Where::Global, false>(Accumulate<Where::Global, false>(op), slot, value, opPos);
  return nullptr;
}

namespace {

template <Where W>
StmtPtr TypedAssignOf(ElemType elem) {
  switch (elem) {
    case ElemType::Real: return std::make_unique<TypedAssignNode<W, ElemType::Real>>();
    case ElemType::Integer: return std::make_unique<TypedAssignNode<W, ElemType::Integer>>();
    case ElemType::Boolean: return std::make_unique<TypedAssignNode<W, ElemType::Boolean>>();
    default: return nullptr;
  }
}

// The static_cast is unchecked: W and E must be exactly those with which TypedAssignOf created the
// node.
template <Where W, ElemType E>
void FillAssign(Stmt* s, int slot, NodePtr& value) {
  auto* n = static_cast<TypedAssignNode<W, E>*>(s);
  n->slot = slot;
  n->value = std::move(value);
}

template <Where W>
void FillAssignOf(Stmt* s, ElemType elem, int slot, NodePtr& value) {
  // The last branch takes Boolean for granted, because TypedAssignOf has already given null for
  // other types. A type added there needs its own branch here.
  if (elem == ElemType::Real) FillAssign<W, ElemType::Real>(s, slot, value);
  else if (elem == ElemType::Integer) FillAssign<W, ElemType::Integer>(s, slot, value);
  else FillAssign<W, ElemType::Boolean>(s, slot, value);
}

}  // namespace

StmtPtr MakeTypedAssign(Where where, ElemType elem, int slot, NodePtr& value, ast::Pos pos) {
  StmtPtr s;
  if (where == Where::Local) s = TypedAssignOf<Where::Local>(elem);
  else if (where == Where::Global) s = TypedAssignOf<Where::Global>(elem);
  // Returns before the value is touched, so the caller can still build another assignment from it.
  if (!s) return s;
  if (where == Where::Local) FillAssignOf<Where::Local>(s.get(), elem, slot, value);
  else FillAssignOf<Where::Global>(s.get(), elem, slot, value);
  s->pos = pos;
  return s;
}

// Always yields a node. A sum, difference or product of integers gets its own form only when both
// operands are whole subtrees; n - 1, with a leaf on each side, takes the general one.
StmtPtr MakeIntResultAssign(const TypeInfo* resultType, int slot, NodePtr& value) {
  std::unique_ptr<IntResultAssignBase> n;
  const auto* op = dynamic_cast<const TypedBinaryNode*>(value.get());
  const bool subtrees = op && op->arith == Arith::Integers && op->leftShape == Shape::Node && op->rightShape == Shape::Node;
  if (subtrees && op->op == B::Add) n = std::make_unique<IntResultAssignNode<B::Add>>();
  else if (subtrees && op->op == B::Sub) n = std::make_unique<IntResultAssignNode<B::Sub>>();
  else if (subtrees && op->op == B::Mul) n = std::make_unique<IntResultAssignNode<B::Mul>>();
  else n = std::make_unique<IntResultAssignNode<B::Eq>>();
  n->slot = slot;
  n->type = resultType;
  n->value = std::move(value);
  return n;
}

// Handles div and mod of an integer sum, difference or product by a constant, such as (a + b) mod
// 10, where the divisor is 10 and its magic is computed once, here.
NodePtr MakeIntOfNum(B op, NodePtr& l, NodePtr& r, ast::Pos pos) {
  const auto* inner = dynamic_cast<const TypedBinaryNode*>(l.get());
  const auto* c = dynamic_cast<const ConstNode*>(r.get());
  if (!inner || inner->arith != Arith::Integers || (inner->op != B::Add && inner->op != B::Sub && inner->op != B::Mul))
    return nullptr;
  // Zero has no quotient, and dividing the smallest integer by -1 overflows, so both divisors are
  // left to other nodes.
  if (!c || c->value.kind() != Kind::Integer || c->value.asInt() == 0 || c->value.asInt() == -1) return nullptr;
  auto fill = [&](auto n) -> NodePtr {
    n->divisor = c->value.asInt();
    n->divisorMagic = DivisorMagic(n->divisor);
    // This points into the constant node, which stays at its address when its ownership moves to
    // n->right.
    n->constant = &c->value;
    n->left = std::move(l);
    n->right = std::move(r);
    n->pos = pos;
    return n;
  };
  if (op == B::Mod) return fill(std::make_unique<IntOfNumNode<B::Mod>>());
  if (op == B::IntDiv) return fill(std::make_unique<IntOfNumNode<B::IntDiv>>());
  return nullptr;
}

namespace {

template <B Op, LeafKind R>
std::unique_ptr<IfIntCompareBase> IfCompareOf(bool rest) {
  if (rest) return std::make_unique<IfIntCompareNode<Op, R, true>>();
  return std::make_unique<IfIntCompareNode<Op, R, false>>();
}

template <LeafKind R>
std::unique_ptr<IfIntCompareBase> IfCompareWith(B op, bool rest) {
  // ForRelation turns the run-time operator into a template argument; the caller checks the result
  // for null.
  return ForRelation(op, [rest]<B Op>() { return IfCompareOf<Op, R>(rest); });
}

}  // namespace

// Fuses an if with an integer comparison whose left side is a variable: i < 10 qualifies, 10 > i
// does not. The right side may be a variable or a constant.
StmtPtr MakeIfIntCompare(NodePtr& condition, StmtPtr& thenBranch, StmtPtr& other, bool rest, ast::Pos pos) {
  const auto* test = dynamic_cast<const TypedBinaryNode*>(condition.get());
  if (!test || test->arith != Arith::Integers || (test->leftShape != Shape::Local && test->leftShape != Shape::Global))
    return nullptr;
  // With rest set, both statements must be present; without it, either may be null.
  if (test->rightShape == Shape::Node || (rest && (!thenBranch || !other))) return nullptr;
  const bool rightConst = test->rightShape == Shape::Const;
  auto n = rightConst ? IfCompareWith<LeafKind::Const>(test->op, rest) : IfCompareWith<LeafKind::Var>(test->op, rest);
  if (!n) return nullptr;
  n->left = LeafOf(test->leftShape, test->a);
  n->right = LeafOf(test->rightShape, test->b);
  // For i < 10 this carries the 10, which LeafOf does not copy.
  n->right.intValue = test->b.intValue;
  // The nodes are taken only after every check has passed; test still points to a live node, now
  // owned by n.
  n->condition = std::move(condition);
  n->thenBranch = std::move(thenBranch);
  n->other = std::move(other);
  n->rest = rest;
  n->pos = pos;
  return n;
}

}  // namespace volmerix::script::rt
