/*
 * Makes specialised statement nodes for numeric assignment, accumulation into a variable and
 * two-way comparison. Each public factory turns run-time facts (where the variable lives, which
 * operator, which operands are constants) into template arguments, so the chosen node type itself
 * carries them. A null result means that the pattern has no such node. Expressions and branches
 * come in by reference and are moved out only once a node exists, so after a null the caller still
 * owns them and can build something else.
 */
#include "script/VariantNodes.h"

namespace volmerix::script::rt {

namespace {

using B = ast::BinaryOp;

// Maps the run-time operator to a node type of its own. Null for an operator outside the six
// arithmetic ones, which Accumulate passes on.
template <Where W, bool ValueFirst>
std::unique_ptr<Stmt> AccumulateOf(B op) {
  switch (op) {
    case B::Add: return std::make_unique<VariantAccumulateNode<W, B::Add, ValueFirst>>();
    case B::Sub: return std::make_unique<VariantAccumulateNode<W, B::Sub, ValueFirst>>();
    case B::Mul: return std::make_unique<VariantAccumulateNode<W, B::Mul, ValueFirst>>();
    case B::Divide: return std::make_unique<VariantAccumulateNode<W, B::Divide, ValueFirst>>();
    case B::Mod: return std::make_unique<VariantAccumulateNode<W, B::Mod, ValueFirst>>();
    case B::IntDiv: return std::make_unique<VariantAccumulateNode<W, B::IntDiv, ValueFirst>>();
    default: return nullptr;
  }
}

// Fills the node made for op (every instance has the same fields).
template <Where W, bool ValueFirst>
StmtPtr Accumulate(B op, int slot, NodePtr& value, bool append, ast::Pos pos) {
  StmtPtr s = AccumulateOf<W, ValueFirst>(op);
  // Must come before fill, which moves value away: on null the caller keeps its expression.
  if (!s) return s;
  // Generic because the instances are distinct types and s only gives access to their base; the
  // switch below recovers the concrete type for each call.
  const auto fill = [&](auto* n) {
    n->slot = slot;
    n->value = std::move(value);
    n->append = append;
    n->pos = pos;
  };
  switch (op) {
    case B::Add: fill(static_cast<VariantAccumulateNode<W, B::Add, ValueFirst>*>(s.get())); break;
    case B::Sub: fill(static_cast<VariantAccumulateNode<W, B::Sub, ValueFirst>*>(s.get())); break;
    case B::Mul: fill(static_cast<VariantAccumulateNode<W, B::Mul, ValueFirst>*>(s.get())); break;
    case B::Divide: fill(static_cast<VariantAccumulateNode<W, B::Divide, ValueFirst>*>(s.get())); break;
    case B::Mod: fill(static_cast<VariantAccumulateNode<W, B::Mod, ValueFirst>*>(s.get())); break;
    // Only IntDiv can get here, since AccumulateOf returned null for the rest. An operator added
    // to AccumulateOf needs its own case here too, or its node would be cast to the wrong type.
    default: fill(static_cast<VariantAccumulateNode<W, B::IntDiv, ValueFirst>*>(s.get())); break;
  }
  return s;
}

template <Where W>
StmtPtr NumAssign(int slot, NodePtr& value) {
  auto n = std::make_unique<NumAssignNode<W>>();
  n->slot = slot;
  n->value = std::move(value);
  return n;
}

}  // namespace

StmtPtr MakeNumAssign(Where where, int slot, NodePtr& value) {
  if (where == Where::Local) return NumAssign<Where::Local>(slot, value);
  if (where == Where::Global) return NumAssign<Where::Global>(slot, value);
  return nullptr;
}

StmtPtr MakeVariantAccumulate(Where where, B op, bool valueFirst, int slot, NodePtr& value, bool append, ast::Pos pos) {
  if (where == Where::Local)
    return valueFirst ? Accumulate<Where::Local, true>(op, slot, value, append, pos)
                      : Accumulate<Where::Local, false>(op, slot, value, append, pos);
  if (where == Where::Global)
    return valueFirst ? Accumulate<Where::Global, true>(op, slot, value, append, pos)
                      : Accumulate<Where::Global, false>(op, slot, value, append, pos);
  // Places other than Local and Global have no instance; value is untouched.
  return nullptr;
}

namespace {

// At most one flag may be true. With both set, the first test would win and the right constant
// would be treated as a variable; MakeVariantAccumulateLeaves rules that out beforehand.
template <B Op, B Inner>
std::unique_ptr<VariantAccumulateLeavesBase> LeavesOf(bool leftConst, bool rightConst) {
  if (leftConst) return std::make_unique<VariantAccumulateLeavesNode<Op, Inner, true, false>>();
  if (rightConst) return std::make_unique<VariantAccumulateLeavesNode<Op, Inner, false, true>>();
  return std::make_unique<VariantAccumulateLeavesNode<Op, Inner, false, false>>();
}

template <B Op>
std::unique_ptr<VariantAccumulateLeavesBase> LeavesWithInner(B inner, bool leftConst, bool rightConst) {
  switch (inner) {
    case B::Add: return LeavesOf<Op, B::Add>(leftConst, rightConst);
    case B::Sub: return LeavesOf<Op, B::Sub>(leftConst, rightConst);
    case B::Mul: return LeavesOf<Op, B::Mul>(leftConst, rightConst);
    case B::Divide: return LeavesOf<Op, B::Divide>(leftConst, rightConst);
    case B::Mod: return LeavesOf<Op, B::Mod>(leftConst, rightConst);
    case B::IntDiv: return LeavesOf<Op, B::IntDiv>(leftConst, rightConst);
    default: return nullptr;
  }
}

// A leaf of the inner operator: a local or global variable, or a number constant.
bool LeafOf(Shape shape, const Operand& o, VariantLeaf& leaf) {
  switch (shape) {
    case Shape::Local: leaf.base = &Exec::frame; leaf.slot = o.slot; return true;
    case Shape::Global: leaf.base = &Exec::globals; leaf.slot = o.slot; return true;
    case Shape::Const:
      leaf.constant = PeekNum(*o.constant);
      leaf.constantValue = o.constant;
      // A constant for which PeekNum gives no number is refused, and the calling factory then
      // returns null. The leaf is already partly filled by then, so it must not be used after
      // false.
      return leaf.constant.isNumber();
    case Shape::Node: return false;
  }
  return false;
}

}  // namespace

// Handles an accumulated value that is itself one operator over two leaves. For s := s + a * 2
// with a local, op is Add, the inner operator Mul, left a variable and right a constant, which
// selects the node <Add, Mul, false, true>.
StmtPtr MakeVariantAccumulateLeaves(Where where, B op, int slot, NodePtr& value, ast::Pos pos) {
  if ((where != Where::Local && where != Where::Global) || (op != B::Add && op != B::Sub)) return nullptr;
  // Also null when value is empty. inner only points into value, which keeps ownership.
  const auto* inner = dynamic_cast<const TypedBinaryNode*>(value.get());
  if (!inner || inner->arith != Arith::Variants) return nullptr;
  VariantLeaf left, right;
  if (!LeafOf(inner->leftShape, inner->a, left) || !LeafOf(inner->rightShape, inner->b, right)) return nullptr;
  const bool leftConst = inner->leftShape == Shape::Const, rightConst = inner->rightShape == Shape::Const;
  if (leftConst && rightConst) return nullptr;
  // op is Add or Sub after the first check, so the else branch means Sub.
  auto n = op == B::Add ? LeavesWithInner<B::Add>(inner->op, leftConst, rightConst)
                        : LeavesWithInner<B::Sub>(inner->op, leftConst, rightConst);
  if (!n) return nullptr;
  n->base = where == Where::Local ? &Exec::frame : &Exec::globals;
  n->slot = slot;
  n->left = left;
  n->right = right;
  n->innerPos = inner->pos;
  n->pos = pos;
  // Moved after the last null return. The node keeps the whole expression besides the two leaves
  // taken from it.
  n->value = std::move(value);
  return n;
}

namespace {

template <B Op, bool RightConst>
std::unique_ptr<IfVariantCompareBase> IfCompareOf(bool rest) {
  if (rest) return std::make_unique<IfVariantCompareNode<Op, RightConst, true>>();
  return std::make_unique<IfVariantCompareNode<Op, RightConst, false>>();
}

template <bool RightConst>
std::unique_ptr<IfVariantCompareBase> IfCompareWith(B op, bool rest) {
  // Hands the operator to the lambda as a template argument; the caller checks the result for
  // null.
  return ForRelation(op, [rest]<B Op>() { return IfCompareOf<Op, RightConst>(rest); });
}

}  // namespace

StmtPtr MakeIfVariantCompare(NodePtr& condition, StmtPtr& thenBranch, StmtPtr& other, bool rest, ast::Pos pos) {
  const auto* test = dynamic_cast<const TypedBinaryNode*>(condition.get());
  // The node type has a flag for a constant on the right only, so x > 5 can be taken but 5 < x is
  // refused.
  if (!test || test->arith != Arith::Variants || test->leftShape == Shape::Const) return nullptr;
  // With rest both branches must exist; without it either may be null and is stored as it is.
  if (rest && (!thenBranch || !other)) return nullptr;
  VariantLeaf left, right;
  if (!LeafOf(test->leftShape, test->a, left) || !LeafOf(test->rightShape, test->b, right)) return nullptr;
  const bool rightConst = test->rightShape == Shape::Const;
  auto n = rightConst ? IfCompareWith<true>(test->op, rest) : IfCompareWith<false>(test->op, rest);
  if (!n) return nullptr;
  n->left = left;
  n->right = right;
  // From here on nothing can be refused, so the condition and both branches can leave the caller
  // together.
  n->condition = std::move(condition);
  n->thenBranch = std::move(thenBranch);
  n->other = std::move(other);
  n->rest = rest;
  n->pos = pos;
  return n;
}

}  // namespace volmerix::script::rt
