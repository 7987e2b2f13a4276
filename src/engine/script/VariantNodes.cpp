#include "script/VariantNodes.h"

namespace volmerix::script::rt {

namespace {

using B = ast::BinaryOp;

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
  if (!s) return s;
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
  return nullptr;
}

}  // namespace volmerix::script::rt
