#include "script/TypedNodes.h"

#include "script/Nodes.h"
#include "script/VariantNodes.h"

namespace volmerix::script::rt {

namespace {

using B = ast::BinaryOp;

template <template <B, Shape, Shape> class N, B Op, Shape L>
std::unique_ptr<TypedBinaryNode> WithRight(Shape r) {
  switch (r) {
    case Shape::Node: return std::make_unique<N<Op, L, Shape::Node>>();
    case Shape::Local: return std::make_unique<N<Op, L, Shape::Local>>();
    case Shape::Global: return std::make_unique<N<Op, L, Shape::Global>>();
    case Shape::Const: return std::make_unique<N<Op, L, Shape::Const>>();
  }
  return nullptr;
}

template <template <B, Shape, Shape> class N, B Op>
std::unique_ptr<TypedBinaryNode> Shaped(Shape l, Shape r) {
  switch (l) {
    case Shape::Node: return WithRight<N, Op, Shape::Node>(r);
    case Shape::Local: return WithRight<N, Op, Shape::Local>(r);
    case Shape::Global: return WithRight<N, Op, Shape::Global>(r);
    case Shape::Const: return WithRight<N, Op, Shape::Const>(r);
  }
  return nullptr;
}

template <template <B, Shape, Shape> class N>
std::unique_ptr<TypedBinaryNode> Comparison(B op, Shape l, Shape r) {
  switch (op) {
    case B::Eq: return Shaped<N, B::Eq>(l, r);
    case B::Ne: return Shaped<N, B::Ne>(l, r);
    case B::Lt: return Shaped<N, B::Lt>(l, r);
    case B::Le: return Shaped<N, B::Le>(l, r);
    case B::Gt: return Shaped<N, B::Gt>(l, r);
    case B::Ge: return Shaped<N, B::Ge>(l, r);
    default: return nullptr;
  }
}

// The operator-to-node table of the typed operators.
std::unique_ptr<TypedBinaryNode> Choose(B op, Arith arith, Shape l, Shape r) {
  if (arith == Arith::Variants) {
    switch (op) {
      case B::Add: return Shaped<VariantNode, B::Add>(l, r);
      case B::Sub: return Shaped<VariantNode, B::Sub>(l, r);
      case B::Mul: return Shaped<VariantNode, B::Mul>(l, r);
      case B::Divide: return Shaped<VariantNode, B::Divide>(l, r);
      case B::Mod: return Shaped<VariantNode, B::Mod>(l, r);
      case B::IntDiv: return Shaped<VariantNode, B::IntDiv>(l, r);
      default: return Comparison<VariantNode>(op, l, r);
    }
  }
  if (arith == Arith::Integers) {
    switch (op) {
      case B::Add: return Shaped<IntNode, B::Add>(l, r);
      case B::Sub: return Shaped<IntNode, B::Sub>(l, r);
      case B::Mul: return Shaped<IntNode, B::Mul>(l, r);
      case B::Mod: return Shaped<IntNode, B::Mod>(l, r);
      case B::IntDiv: return Shaped<IntNode, B::IntDiv>(l, r);
      default: return Comparison<IntCompareNode>(op, l, r);
    }
  }
  switch (op) {
    case B::Add: return Shaped<RealNode, B::Add>(l, r);
    case B::Sub: return Shaped<RealNode, B::Sub>(l, r);
    case B::Mul: return Shaped<RealNode, B::Mul>(l, r);
    case B::Divide: return Shaped<RealNode, B::Divide>(l, r);
    default: return Comparison<RealCompareNode>(op, l, r);
  }
}

// How the operator reads n: in place for a local or global variable and a
// number constant, else through the node.
Shape ShapeOf(const Node& n, Operand& o, Arith arith) {
  if (const auto* v = dynamic_cast<const VarNode<Where::Local>*>(&n)) {
    o.slot = v->slot;
    return Shape::Local;
  }
  if (const auto* v = dynamic_cast<const VarNode<Where::Global>*>(&n)) {
    o.slot = v->slot;
    return Shape::Global;
  }
  if (const auto* c = dynamic_cast<const ConstNode*>(&n)) {
    o.constant = &c->value;
    if (arith == Arith::Variants) return Shape::Const;
    if (c->value.kind() == Kind::Integer) {
      o.intValue = c->value.asInt();
      o.realValue = static_cast<double>(o.intValue);
      o.divisorMagic = DivisorMagic(o.intValue);
      return Shape::Const;
    }
    if (c->value.kind() == Kind::Real && arith == Arith::Reals) {  // an Integer node reads only Integers in place
      o.realValue = c->value.asReal();
      return Shape::Const;
    }
  }
  o.node = &n;
  return Shape::Node;
}

template <Where W, bool IsReal>
StmtPtr Accumulate(B op) {
  switch (op) {
    case B::Add: return std::make_unique<AccumulateNode<W, B::Add, IsReal>>();
    case B::Sub: return std::make_unique<AccumulateNode<W, B::Sub, IsReal>>();
    case B::Mul: return std::make_unique<AccumulateNode<W, B::Mul, IsReal>>();
    case B::Divide:
      if constexpr (IsReal) return std::make_unique<AccumulateNode<W, B::Divide, IsReal>>();
      return nullptr;
    default: return nullptr;
  }
}

template <Where W, bool IsReal>
StmtPtr FillAccumulate(StmtPtr s, int slot, NodePtr& value, ast::Pos opPos) {
  if (!s) return s;
  auto* n = static_cast<AccumulateBase*>(s.get());
  n->slot = slot;
  n->value = std::move(value);
  n->opPos = opPos;
  return s;
}

Leaf LeafOf(Shape shape, const Operand& o) {
  Leaf l;
  if (shape == Shape::Local) l.base = &Exec::frame;
  else if (shape == Shape::Global) l.base = &Exec::globals;
  l.slot = o.slot;
  l.realValue = o.realValue;
  return l;
}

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
  n->value = std::move(value);
  return n;
}

}  // namespace

StmtPtr MakeAccumulate(Where where, B op, bool isReal, int slot, NodePtr value, ast::Pos opPos) {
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

template <Where W, ElemType E>
void FillAssign(Stmt* s, int slot, NodePtr& value) {
  auto* n = static_cast<TypedAssignNode<W, E>*>(s);
  n->slot = slot;
  n->value = std::move(value);
}

template <Where W>
void FillAssignOf(Stmt* s, ElemType elem, int slot, NodePtr& value) {
  if (elem == ElemType::Real) FillAssign<W, ElemType::Real>(s, slot, value);
  else if (elem == ElemType::Integer) FillAssign<W, ElemType::Integer>(s, slot, value);
  else FillAssign<W, ElemType::Boolean>(s, slot, value);
}

}  // namespace

StmtPtr MakeTypedAssign(Where where, ElemType elem, int slot, NodePtr& value, ast::Pos pos) {
  StmtPtr s;
  if (where == Where::Local) s = TypedAssignOf<Where::Local>(elem);
  else if (where == Where::Global) s = TypedAssignOf<Where::Global>(elem);
  if (!s) return s;
  if (where == Where::Local) FillAssignOf<Where::Local>(s.get(), elem, slot, value);
  else FillAssignOf<Where::Global>(s.get(), elem, slot, value);
  s->pos = pos;
  return s;
}

NodePtr MakeTypedBinary(B op, Arith arith, NodePtr& l, NodePtr& r, ast::Pos pos) {
  Operand a, b;
  const Shape ls = ShapeOf(*l, a, arith), rs = ShapeOf(*r, b, arith);
  auto n = Choose(op, arith, ls, rs);
  if (!n) return nullptr;
  n->a = a;
  n->b = b;
  n->op = op;
  n->leftShape = ls;
  n->rightShape = rs;
  n->arith = arith;
  n->left = std::move(l);
  n->right = std::move(r);
  n->pos = pos;
  return n;
}

}  // namespace volmerix::script::rt
