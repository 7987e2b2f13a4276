/*
 * Chooses the executable node for each construct from what is known statically about its operands,
 * so the choice is made once, at compile time. Binary finds the operator's makers in a table and
 * tries the specialised ones before the general one. Statement builders likewise ask an rt::Make
 * function first and build the generic node if it returns null. Those functions take operand
 * pointers by reference because the same operands go to the next candidate after a null: they may
 * move from them only when they return a node. Block finally joins an if with the statement after
 * it.
 */
#include "script/Lowering.h"

#include "script/Nodes.h"
#include "script/TypedNodes.h"
#include "script/VariantNodes.h"

namespace volmerix::script {

// A kind without a static type of its own, such as Empty, becomes Any and gets the nodes that look
// at the value at run time.
SType OfKind(Kind k) {
  switch (k) {
    case Kind::Integer: return SType::Int;
    case Kind::Real: return SType::Real;
    case Kind::Boolean: return SType::Bool;
    case Kind::String: return SType::Str;
    case Kind::Array: return SType::Array;
    default: return SType::Any;
  }
}

// Describes what reading such a variable yields, not its storage limits: Byte and Word read as
// Int, DateTime as Real and Char as Str. A null type is an undeclared one. Code that stores must
// look at elem itself, because the narrower types are no longer visible in the SType.
SType OfType(const rt::TypeInfo* t) {
  if (!t) return SType::Any;
  if (t->isArray) return SType::Array;
  switch (t->elem) {
    case ElemType::Integer: case ElemType::Byte: case ElemType::Word: return SType::Int;
    case ElemType::Real: case ElemType::DateTime: return SType::Real;
    case ElemType::Boolean: return SType::Bool;
    case ElemType::String: case ElemType::Char: return SType::Str;
    case ElemType::Variant: return SType::Any;
  }
  return SType::Any;
}

}  // namespace volmerix::script

namespace volmerix::script::lower {

namespace {

using B = ast::BinaryOp;
using ast::Pos;
using rt::Arith;
using rt::NodePtr;
using rt::Shape;
using rt::StmtPtr;
using rt::TypedBinaryNode;
using rt::Where;

// ---------------------------------------------------------------- node makers

// A typed operator's node class for operand shapes known only at compile
// time: one instance per pair of shapes.
template <template <B, Shape, Shape> class N, B Op, Shape L>
std::unique_ptr<TypedBinaryNode> WithRight(Shape r) {
  // Second half of the choice that Shaped starts: the left shape is already a template argument,
  // and r selects the right one. Four shapes on each side make 16 classes per operator and node
  // template.
  switch (r) {
    case Shape::Node: return std::make_unique<N<Op, L, Shape::Node>>();
    case Shape::Local: return std::make_unique<N<Op, L, Shape::Local>>();
    case Shape::Global: return std::make_unique<N<Op, L, Shape::Global>>();
    case Shape::Const: return std::make_unique<N<Op, L, Shape::Const>>();
  }
  return nullptr;
}

// Turns two run-time shapes into template arguments, one at a time. For i + 1 with i a local, l is
// Local and r is Const, which gives N<Add, Local, Const>.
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

template <typename T>
NodePtr Make(NodePtr l, NodePtr r, Pos pos) {
  auto n = std::make_unique<T>();
  n->left = std::move(l);
  n->right = std::move(r);
  n->pos = pos;
  return n;
}

template <typename T>
NodePtr MakeConst(NodePtr l, const Variant& constant, Pos pos) {
  auto n = std::make_unique<T>();
  n->left = std::move(l);
  n->constant = constant;
  n->pos = pos;
  return n;
}

// StrictNode takes negate as a field; it is a template parameter here only so that both forms
// match the GeneralMaker signature, which has no room for a flag.
template <bool Negate>
NodePtr MakeStrict(NodePtr l, NodePtr r, Pos pos) {
  auto n = std::make_unique<rt::StrictNode>();
  n->left = std::move(l);
  n->right = std::move(r);
  n->negate = Negate;
  n->pos = pos;
  return n;
}

// ---------------------------------------------------------------- the operator table

using TypedMaker = std::unique_ptr<TypedBinaryNode> (*)(Shape, Shape);
using ConstMaker = NodePtr (*)(NodePtr, const Variant&, Pos);
using GeneralMaker = NodePtr (*)(NodePtr, NodePtr, Pos);

// The nodes of one binary operator; null: the operator has none of that kind.
struct OperatorNodes {
  B op;
  TypedMaker integers;    // both operands Integers for sure
  TypedMaker reals;       // both numbers, one a Real (or the operator is /)
  TypedMaker variants;    // any operands, leaves read in place
  ConstMaker constRight;  // any left operand, a constant right one (operators without variants)
  GeneralMaker general;   // any operands
  GeneralMaker booleans = nullptr;  // both operands Booleans for sure
};

template <B Op>
constexpr OperatorNodes Arithmetic(bool integers, bool reals) {
  // A null maker is not an error: Binary skips it and goes on to its next choice.
  return {Op, integers ? &Shaped<rt::IntNode, Op> : nullptr, reals ? &Shaped<rt::RealNode, Op> : nullptr,
          &Shaped<rt::VariantNode, Op>, &MakeConst<rt::BinaryConstNode<Op>>, &Make<rt::BinaryNode<Op>>};
}

template <B Op>
constexpr OperatorNodes Relation() {
  return {Op, &Shaped<rt::IntCompareNode, Op>, &Shaped<rt::RealCompareNode, Op>, &Shaped<rt::VariantNode, Op>,
          &MakeConst<rt::CompareConstNode<Op>>, &Make<rt::CompareNode<Op>>};
}

constexpr OperatorNodes General(B op, GeneralMaker general) { return {op, nullptr, nullptr, nullptr, nullptr, general}; }

// The extra maker serves only operands proven Boolean; general must cope with whatever else
// arrives.
constexpr OperatorNodes Logic(B op, GeneralMaker general, GeneralMaker booleans) {
  return {op, nullptr, nullptr, nullptr, nullptr, general, booleans};
}

// In the order of ast::BinaryOp.
constexpr OperatorNodes Operators[] = {
    Arithmetic<B::Add>(true, true),
    Arithmetic<B::Sub>(true, true),
    Arithmetic<B::Mul>(true, true),
    Arithmetic<B::Divide>(false, true),
    Arithmetic<B::IntDiv>(true, false),
    Arithmetic<B::Mod>(true, false),
    General(B::Power, &Make<rt::BinaryNode<B::Power>>),
    General(B::Concat, &Make<rt::BinaryNode<B::Concat>>),
    Relation<B::Eq>(),
    Relation<B::Ne>(),
    Relation<B::Lt>(),
    Relation<B::Le>(),
    Relation<B::Gt>(),
    Relation<B::Ge>(),
    General(B::StrictEq, &MakeStrict<false>),
    General(B::StrictNe, &MakeStrict<true>),
    Logic(B::And, &Make<rt::RuleLNode<true>>, &Make<rt::BoolLogicNode<true>>),
    Logic(B::Or, &Make<rt::RuleLNode<false>>, &Make<rt::BoolLogicNode<false>>),
    General(B::Xor, &Make<rt::BinaryNode<B::Xor>>),
    General(B::BitAnd, &Make<rt::BinaryNode<B::BitAnd>>),
    General(B::BitOr, &Make<rt::BinaryNode<B::BitOr>>),
    General(B::BitXor, &Make<rt::BinaryNode<B::BitXor>>),
    General(B::Shl, &Make<rt::BinaryNode<B::Shl>>),
    General(B::Shr, &Make<rt::BinaryNode<B::Shr>>),
    General(B::AndAlso, &Make<rt::ShortCircuitNode<true>>),
    General(B::OrElse, &Make<rt::ShortCircuitNode<false>>),
};

// Binary indexes the table by the enum's value, so a misplaced row would silently build the wrong
// operator. Swapping the Add and Sub rows puts Sub at index 0 and stops the build. The length test
// covers a new operator only while OrElse stays the last enumerator.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < std::size(Operators); ++i)
    if (static_cast<std::size_t>(Operators[i].op) != i) return false;
  return std::size(Operators) == static_cast<std::size_t>(B::OrElse) + 1;
}
static_assert(InEnumOrder(), "one row per binary operator, in the enum's order");

// How a typed operator reads n: in place for a local or global variable and
// a number constant, else through the node.
Shape ShapeOf(const rt::Node& n, rt::Operand& o, Arith arith) {
  // Only the fields that belong to the returned shape are filled in. Host variables and
  // by-reference parameters match neither cast and are read through the node.
  if (const auto* v = dynamic_cast<const rt::VarNode<Where::Local>*>(&n)) {
    o.slot = v->slot;
    return Shape::Local;
  }
  if (const auto* v = dynamic_cast<const rt::VarNode<Where::Global>*>(&n)) {
    o.slot = v->slot;
    return Shape::Global;
  }
  if (const auto* c = dynamic_cast<const rt::ConstNode*>(&n)) {
    o.constant = &c->value;
    // Integers are tested first, whatever arith is, so that the constant 2 carries both 2 and 2.0
    // and suits integer and real nodes alike.
    if (c->value.kind() == Kind::Integer) {
      o.intValue = c->value.asInt();
      o.realValue = static_cast<double>(o.intValue);
      o.divisorMagic = rt::DivisorMagic(o.intValue);
      return Shape::Const;
    }
    // A variant node reads the constant through o.constant, so any kind of value will do, a String
    // included.
    if (arith == Arith::Variants) return Shape::Const;
    if (c->value.kind() == Kind::Real && arith == Arith::Reals) {  // an Integer node reads only Integers in place
      o.realValue = c->value.asReal();
      return Shape::Const;
    }
  }
  // Also reached by a constant of a kind the typed node can't read in place, such as a Real under
  // Arith::Integers.
  o.node = &n;
  return Shape::Node;
}

// A Boolean for sure: of that static type, or an and / or of such.
bool Boolean(const rt::Node& n, SType type) {
  // The cast finds nested and / or nodes whose static type was not recorded as Bool.
  return type == SType::Bool || dynamic_cast<const rt::BoolLogicBase*>(&n) != nullptr;
}

NodePtr Typed(TypedMaker make, B op, Arith arith, NodePtr& l, NodePtr& r, Pos pos) {
  rt::Operand a, b;
  // The shapes must be taken while l and r still own their nodes. The operands keep raw pointers
  // to a node or into its constant; these stay valid after the moves below, since moving a
  // unique_ptr does not move the node, and n then owns what they point to.
  const Shape ls = ShapeOf(*l, a, arith), rs = ShapeOf(*r, b, arith);
  auto n = make(ls, rs);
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

// ---------------------------------------------------------------- variable statements

template <template <Where> class NodeT>
std::unique_ptr<rt::Stmt> MakeVarNode(Where w) {
  // The four cases correspond to those of WithVarNode, which casts the result back to the same
  // class.
  switch (w) {
    case Where::Local: return std::make_unique<NodeT<Where::Local>>();
    case Where::Global: return std::make_unique<NodeT<Where::Global>>();
    case Where::Host: return std::make_unique<NodeT<Where::Host>>();
    case Where::Ref: return std::make_unique<NodeT<Where::Ref>>();
  }
  return nullptr;
}

// Calls fill with the node s as the NodeT of its Where.
template <template <Where> class NodeT, typename Fill>
void WithVarNode(rt::Stmt* s, Where w, Fill&& fill) {
  // w must be the Where that s was made with, as the static_cast checks nothing. Exactly one case
  // runs, so fill may move from what it captures.
  switch (w) {
    case Where::Local: fill(static_cast<NodeT<Where::Local>*>(s)); break;
    case Where::Global: fill(static_cast<NodeT<Where::Global>*>(s)); break;
    case Where::Host: fill(static_cast<NodeT<Where::Host>*>(s)); break;
    case Where::Ref: fill(static_cast<NodeT<Where::Ref>*>(s)); break;
  }
}

// An untyped local or global: the untyped statements store into it in place.
bool UntypedSlot(const Variable& v) { return !v.type && (v.where == Where::Local || v.where == Where::Global); }

// A node whose evalNum gives its number without a Variant: an arithmetic operator.
bool NumberValued(const rt::Node& n) {
  // Typed comparisons derive from TypedBinaryNode too but give a Boolean, hence the look at op.
  // Power and the bit operators are built as other classes and are not recognised.
  const auto* t = dynamic_cast<const TypedBinaryNode*>(&n);
  if (!t) return false;
  switch (t->op) {
    case B::Add: case B::Sub: case B::Mul: case B::Divide: case B::Mod: case B::IntDiv: return true;
    default: return false;
  }
}

// fast records that the static types of variable and value already agree; the caller vouches for
// it, nothing is checked here.
StmtPtr MakeAssign(const Variable& v, NodePtr value, bool fast) {
  StmtPtr a = MakeVarNode<rt::AssignNode>(v.where);
  WithVarNode<rt::AssignNode>(a.get(), v.where, [&](auto* n) {
    n->slot = v.slot;
    n->type = v.type;
    n->value = std::move(value);
    n->fast = fast;
  });
  return a;
}

}  // namespace

// ---------------------------------------------------------------- expressions

NodePtr Read(const Variable& v, Pos pos) {
  // The place becomes part of the node's class, so evaluation needs no switch over Where.
  NodePtr n;
  switch (v.where) {
    case Where::Local: n = std::make_unique<rt::VarNode<Where::Local>>(v.slot); break;
    case Where::Global: n = std::make_unique<rt::VarNode<Where::Global>>(v.slot); break;
    case Where::Host: n = std::make_unique<rt::VarNode<Where::Host>>(v.slot); break;
    case Where::Ref: n = std::make_unique<rt::VarNode<Where::Ref>>(v.slot); break;
  }
  n->pos = pos;
  return n;
}

NodePtr Binary(B op, NodePtr l, NodePtr r, Pos pos, SType left, SType right) {
  const OperatorNodes& row = Operators[static_cast<std::size_t>(op)];
  // One Real operand is enough: Real + Int works in reals. Mod and IntDiv are kept out because
  // their rows have no maker for reals.
  const bool realFast = Numeric(left) && Numeric(right) &&
                        (left == SType::Real || right == SType::Real || op == B::Divide) && op != B::Mod &&
                        op != B::IntDiv;
  const bool intFast = left == SType::Int && right == SType::Int;
  if (intFast || realFast) {
    // A null maker falls through: Real to the power of Int counts as realFast, but the Power row
    // has no reals maker, so it ends at row.general.
    if (TypedMaker typed = intFast ? row.integers : row.reals)
      return Typed(typed, op, intFast ? Arith::Integers : Arith::Reals, l, r, pos);
  }
  // A Num may turn out to be an Integer or a Real, so a left operand of that type can't use the
  // integer maker.
  if ((op == B::Mod || op == B::IntDiv) && left == SType::Num && right == SType::Int)
    if (NodePtr n = rt::MakeIntOfNum(op, l, r, pos)) return n;
  if (row.booleans && Boolean(*l, left) && Boolean(*r, right)) return row.booleans(std::move(l), std::move(r), pos);
  // Arithmetic and comparisons without a usable static type end here, with local, global and
  // constant operands still read in place.
  if (row.variants) return Typed(row.variants, op, Arith::Variants, l, r, pos);
  if (row.constRight && !realFast)
    if (const auto* c = dynamic_cast<const rt::ConstNode*>(r.get())) return row.constRight(std::move(l), c->value, pos);
  return row.general(std::move(l), std::move(r), pos);
}

// One node class serves all operand types; op is examined by the node itself.
NodePtr Unary(ast::UnaryOp op, NodePtr operand, Pos pos) {
  auto n = std::make_unique<rt::UnaryNode>();
  n->op = op;
  n->operand = std::move(operand);
  n->pos = pos;
  return n;
}

// ---------------------------------------------------------------- statements

StmtPtr PlainAssign(const Variable& v, NodePtr value) {
  return MakeAssign(v, std::move(value), false);
}

StmtPtr ResultAssign(const Variable& v, NodePtr value) {
  // Only an exact Integer qualifies. Byte and Word also lower to Int in OfType, but they go
  // through the plain assignment.
  if (v.where == Where::Local && v.type && !v.type->isArray && v.type->elem == ElemType::Integer)
    return rt::MakeIntResultAssign(v.type, v.slot, value);
  return PlainAssign(v, std::move(value));
}

StmtPtr Assign(const Variable& v, NodePtr value, SType valueType, Pos opPos) {
  const rt::TypeInfo* type = v.type;
  // A by-reference parameter is excluded because the type to convert to belongs to the variable it
  // aliases, known only from Ref::type during the run. Byte, Word, Char and String targets are
  // never fast, and neither is a String stored into a Boolean.
  const bool fast = type && !type->isArray && v.where != Where::Ref &&
                    ((type->elem == ElemType::Real && Numeric(valueType)) ||
                     (type->elem == ElemType::Integer && Integral(valueType)) ||
                     (type->elem == ElemType::Boolean && valueType == SType::Bool));
  if (fast)
    if (StmtPtr typed = rt::MakeTypedAssign(v.where, type->elem, v.slot, value, opPos)) return typed;
  // The target has no type to convert to, so a numeric result can be stored in place without
  // passing through a temporary Variant.
  if (UntypedSlot(v) && NumberValued(*value))
    if (StmtPtr untyped = rt::MakeNumAssign(v.where, v.slot, value)) {
      untyped->pos = opPos;
      return untyped;
    }
  // Neither special maker took the value, so it is still whole and can move into the general node.
  StmtPtr a = MakeAssign(v, std::move(value), fast);
  a->pos = opPos;
  return a;
}

// DateTime elements are refused although they too hold a Real, as are arrays reached through a
// host variable or a reference.
bool RealElementStore(const Variable& v, SType valueType) {
  return (v.where == Where::Local || v.where == Where::Global) && v.type && v.type->isArray &&
         v.type->elem == ElemType::Real && Numeric(valueType);
}

StmtPtr CompoundAssign(const Variable& v, B op, NodePtr value) {
  // A constant step (i++) stays with the compound node, which loops take over.
  if (UntypedSlot(v) && !dynamic_cast<const rt::ConstNode*>(value.get()))
    if (StmtPtr untyped = rt::MakeVariantAccumulate(v.where, op, true, v.slot, value, false, Pos{})) return untyped;
  StmtPtr a = MakeVarNode<rt::CompoundAssignNode>(v.where);
  // Taken before value is moved away. The pointer stays good afterwards because the ConstNode
  // itself does not move and the new statement owns it.
  const auto* constant = dynamic_cast<const rt::ConstNode*>(value.get());
  WithVarNode<rt::CompoundAssignNode>(a.get(), v.where, [&](auto* n) {
    n->slot = v.slot;
    n->type = v.type;
    n->value = std::move(value);
    n->op = op;
    if (constant) n->constant = &constant->value;
  });
  return a;
}

// Callers have to ask this before Append, which returns null for a by-reference target.
bool AppendFits(const Variable& v) {
  return v.where != Where::Ref && (!v.type || (!v.type->isArray && v.type->elem == ElemType::String));
}

StmtPtr Append(const Variable& v, NodePtr piece, bool concat, Pos addPos, Pos opPos) {
  // The fused statements perform B::Add, which sums two numbers, so a concatenation must not use
  // them: 1 and 2 would give 3 instead of a joined text.
  if (!concat && UntypedSlot(v)) {
    if (StmtPtr fused = rt::MakeVariantAccumulateLeaves(v.where, B::Add, v.slot, piece, addPos)) return fused;
    if (StmtPtr untyped = rt::MakeVariantAccumulate(v.where, B::Add, false, v.slot, piece, true, addPos))
      return untyped;
  }
  // piece is moved out on the call, so make can serve only one of the cases below.
  auto make = [&](auto node) -> StmtPtr {
    node->slot = v.slot;
    node->type = v.type;
    node->piece = std::move(piece);
    node->concat = concat;
    // The names cross here: the position of the addition becomes opPos, while the assignment's
    // position becomes the statement's own pos.
    node->opPos = addPos;
    node->pos = opPos;
    return node;
  };
  switch (v.where) {
    case Where::Local: return make(std::make_unique<rt::AppendNode<Where::Local>>());
    case Where::Global: return make(std::make_unique<rt::AppendNode<Where::Global>>());
    case Where::Host: return make(std::make_unique<rt::AppendNode<Where::Host>>());
    case Where::Ref: break;
  }
  return nullptr;
}

// Says which variables Accumulate can handle; the operand is judged separately by
// AccumulateOperand, and both must agree first.
bool AccumulateTarget(const Variable& v) {
  if (UntypedSlot(v)) return true;
  const rt::TypeInfo* t = v.type;
  if (!t || t->isArray || (v.where != Where::Local && v.where != Where::Global)) return false;
  return t->elem == ElemType::Real || t->elem == ElemType::Integer;
}

bool AccumulateOperand(const Variable& v, SType operand) {
  if (!v.type) return true;
  // Assumes AccumulateTarget held, so a type other than Real is Integer here. An Integer variable
  // therefore refuses a Real operand, whose sum would need converting back, while a Real variable
  // takes an Int.
  return v.type->elem == ElemType::Real ? Numeric(operand) : operand == SType::Int;
}

StmtPtr Accumulate(const Variable& v, B op, NodePtr operand, Pos opPos) {
  if (!v.type) {
    if (StmtPtr fused = rt::MakeVariantAccumulateLeaves(v.where, op, v.slot, operand, opPos)) return fused;
    return rt::MakeVariantAccumulate(v.where, op, false, v.slot, operand, false, opPos);
  }
  // One flag separates the two possible types: true for Real, false for Integer.
  return rt::MakeAccumulate(v.where, op, v.type->elem == ElemType::Real, v.slot, std::move(operand), opPos);
}

StmtPtr Return(const rt::TypeInfo* resultType, int resultSlot, NodePtr value, SType valueType) {
  // Byte and Word results are left to the general ReturnNode even for an integral value.
  const bool intFast = resultType && !resultType->isArray && resultType->elem == ElemType::Integer &&
                       Integral(valueType);
  std::unique_ptr<rt::ReturnNode> n;
  // All three classes share the ReturnNode base, so the fields are filled in once below. A null
  // resultType means an undeclared result and selects AnyReturnNode.
  if (intFast) n = std::make_unique<rt::IntReturnNode>();
  else if (!resultType) n = std::make_unique<rt::AnyReturnNode>();
  else n = std::make_unique<rt::ReturnNode>();
  n->value = std::move(value);
  n->resultSlot = resultSlot;
  n->resultType = resultType;
  return n;
}

// The same test as Return's, applied to a parameter; an undeclared parameter gives false.
bool IntArgument(const rt::TypeInfo* paramType, SType argType) {
  return paramType && !paramType->isArray && paramType->elem == ElemType::Integer && Integral(argType);
}

StmtPtr If(NodePtr condition, StmtPtr thenBranch, StmtPtr elseBranch, Pos pos) {
  // The false tells the maker that elseBranch is an alternative; Block passes true when the second
  // statement follows the if instead.
  if (StmtPtr fused = rt::MakeIfIntCompare(condition, thenBranch, elseBranch, false, pos)) return fused;
  if (StmtPtr fused = rt::MakeIfVariantCompare(condition, thenBranch, elseBranch, false, pos)) return fused;
  auto n = std::make_unique<rt::IfNode>();
  n->condition = std::move(condition);
  n->thenBranch = std::move(thenBranch);
  n->elseBranch = std::move(elseBranch);
  n->pos = pos;
  return n;
}

StmtPtr Block(std::unique_ptr<rt::BlockNode> block) {
  // A block of one statement adds nothing and is replaced by it. Blocks of none, or of three and
  // more, stay BlockNodes.
  if (block->body.size() == 1) return std::move(block->body.front());
  if (block->body.size() == 2) {
    // Only an if without an else, and not yet joined with a following statement, may absorb the
    // second one.
    if (auto* fused = dynamic_cast<rt::IfIntCompareBase*>(block->body[0].get());
        fused && !fused->rest && fused->thenBranch && !fused->other && block->body[1]) {
      // The parts are taken out of the old node, so the maker has to accept this condition again,
      // as it did when If first fused it.
      NodePtr condition = std::move(fused->condition);
      StmtPtr thenBranch = std::move(fused->thenBranch);
      const Pos pos = fused->pos;
      if (StmtPtr n = rt::MakeIfIntCompare(condition, thenBranch, block->body[1], true, pos)) return n;
    }
    if (auto* fused = dynamic_cast<rt::IfVariantCompareBase*>(block->body[0].get());
        fused && !fused->rest && fused->thenBranch && !fused->other && block->body[1]) {
      NodePtr condition = std::move(fused->condition);
      StmtPtr thenBranch = std::move(fused->thenBranch);
      const Pos pos = fused->pos;
      if (StmtPtr n = rt::MakeIfVariantCompare(condition, thenBranch, block->body[1], true, pos)) return n;
    }
    auto* first = dynamic_cast<rt::IfNode*>(block->body[0].get());
    // An if whose condition could not be fused gets the same treatment with a generic node; one
    // with an else branch is left for Block2Node.
    if (first && first->thenBranch && !first->elseBranch) {
      auto n = std::make_unique<rt::IfThenRestNode>();
      n->pos = block->pos;
      n->condition = std::move(first->condition);
      n->thenBranch = std::move(first->thenBranch);
      n->rest = std::move(block->body[1]);
      return n;
    }
    // Any other pair keeps its order in a node with two fixed children instead of a vector.
    auto two = std::make_unique<rt::Block2Node>();
    two->pos = block->pos;
    two->first = std::move(block->body[0]);
    two->second = std::move(block->body[1]);
    return two;
  }
  return block;
}

}  // namespace volmerix::script::lower
