/*
 * Builds operand nodes by hand, passes them with chosen static types to lower::Binary,
 * lower::Assign and lower::Return, and examines the node that comes back: its class by
 * dynamic_cast, then its fields. Nothing is parsed or run. The binary and assignment tests walk
 * tables, one row per combination, and name the row in the failure trace. The lowering calls take
 * ownership of the nodes they are given, so fresh ones are made for each call.
 */
#include <gtest/gtest.h>

#include "script/Lowering.h"
#include "script/Nodes.h"

// The lowering's choice of node: typed nodes for operands the compiler knows
// to be numbers, the untyped ones for anything else, leaves read in place.
namespace volmerix::script {
namespace {

using ast::BinaryOp;
using rt::Arith;
using rt::Shape;
using rt::Where;

// An operand: its node's form and its static type.
struct Operand {
  enum class Form { Local, Global, Const, Node } form;
  SType type;
  // Read only for Form::Const. Its value need not match the static type: the row for i = 2.5 says
  // SType::Int and holds 2.5.
  Variant constant = Variant();
};

// Operands sit at 1:1 while the binary node is asked for 2:7, so a node that took its position
// from an operand would fail the test.
rt::NodePtr NodeOf(const Operand& o) {
  switch (o.form) {
    case Operand::Form::Local: return lower::Read({Where::Local, 3, nullptr}, {1, 1});
    case Operand::Form::Global: return lower::Read({Where::Global, 4, nullptr}, {1, 1});
    case Operand::Form::Const: return std::make_unique<rt::ConstNode>(o.constant);
    case Operand::Form::Node: return lower::Read({Where::Host, 0, nullptr}, {1, 1});  // read through its call
  }
  return nullptr;
}

enum class Chosen { Integers, Reals, Variants, Untyped };

struct BinaryCase {
  const char* what;
  BinaryOp op;
  Operand left, right;
  Chosen chosen;
  Shape leftShape = Shape::Node, rightShape = Shape::Node;  // for the typed ones
};

using F = Operand::Form;

// Int on both sides gives Integers, and a Real beside another number moves the pair to Reals. The
// operator can override this: i / j is Int by Int yet gives Variants, as does x mod 3 with its
// Real left side, while x / n stays in Reals.
TEST(Lowering, BinaryPicksTheNodeOfTheOperandsStaticTypes) {
  const BinaryCase cases[] = {
      {"i + 1", BinaryOp::Add, {F::Local, SType::Int}, {F::Const, SType::Int, Variant(1)}, Chosen::Integers,
       Shape::Local, Shape::Const},
      {"i mod g", BinaryOp::Mod, {F::Local, SType::Int}, {F::Global, SType::Int}, Chosen::Integers, Shape::Local,
       Shape::Global},
      {"i * x", BinaryOp::Mul, {F::Local, SType::Int}, {F::Global, SType::Real}, Chosen::Reals, Shape::Local,
       Shape::Global},
      {"(a + b) < 0.5", BinaryOp::Lt, {F::Node, SType::Num}, {F::Const, SType::Real, Variant(0.5)}, Chosen::Reals,
       Shape::Node, Shape::Const},
      {"i / j", BinaryOp::Divide, {F::Local, SType::Int}, {F::Local, SType::Int}, Chosen::Variants, Shape::Local,
       Shape::Local},
      {"x / n", BinaryOp::Divide, {F::Local, SType::Real}, {F::Node, SType::Num}, Chosen::Reals, Shape::Local,
       Shape::Node},
      {"x mod 3", BinaryOp::Mod, {F::Local, SType::Real}, {F::Const, SType::Int, Variant(3)}, Chosen::Variants,
       Shape::Local, Shape::Const},
      {"v + w", BinaryOp::Add, {F::Local, SType::Any}, {F::Global, SType::Any}, Chosen::Variants, Shape::Local,
       Shape::Global},
      {"i = 2.5 (an Integer node reads no Real in place)", BinaryOp::Eq, {F::Local, SType::Int},
       {F::Const, SType::Int, Variant(2.5)}, Chosen::Integers, Shape::Local, Shape::Node},
      {"s = t", BinaryOp::Eq, {F::Local, SType::Str}, {F::Local, SType::Str}, Chosen::Variants, Shape::Local,
       Shape::Local},
      {"s & t", BinaryOp::Concat, {F::Local, SType::Str}, {F::Local, SType::Str}, Chosen::Untyped},
      {"x ^ y", BinaryOp::Power, {F::Local, SType::Real}, {F::Local, SType::Real}, Chosen::Untyped},
      {"a and b", BinaryOp::And, {F::Local, SType::Bool}, {F::Local, SType::Bool}, Chosen::Untyped},
      {"a === b", BinaryOp::StrictEq, {F::Local, SType::Any}, {F::Local, SType::Any}, Chosen::Untyped},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    rt::NodePtr n = lower::Binary(c.op, NodeOf(c.left), NodeOf(c.right), {2, 7}, c.left.type, c.right.type);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->pos.line, 2);
    EXPECT_EQ(n->pos.column, 7);
    const auto* typed = dynamic_cast<const rt::TypedBinaryNode*>(n.get());
    if (c.chosen == Chosen::Untyped) {
      EXPECT_EQ(typed, nullptr);
      continue;
    }
    ASSERT_NE(typed, nullptr);
    const Arith expected = c.chosen == Chosen::Integers ? Arith::Integers
                           : c.chosen == Chosen::Reals  ? Arith::Reals
                                                        : Arith::Variants;
    EXPECT_EQ(typed->arith, expected);
    EXPECT_EQ(typed->op, c.op);
    EXPECT_EQ(typed->leftShape, c.leftShape);
    EXPECT_EQ(typed->rightShape, c.rightShape);
    // Both child nodes are kept even when the shape says Local, Global or Const and the operand is
    // read in place.
    EXPECT_TRUE(typed->left && typed->right);
  }
}

TEST(Lowering, StrictInequalityNegates) {
  rt::NodePtr n = lower::Binary(BinaryOp::StrictNe, NodeOf({F::Local, SType::Any}), NodeOf({F::Local, SType::Any}),
                                {1, 1}, SType::Any, SType::Any);
  const auto* strict = dynamic_cast<const rt::StrictNode*>(n.get());
  ASSERT_NE(strict, nullptr);
  EXPECT_TRUE(strict->negate);
}

struct AssignCase {
  const char* what;
  Where where;
  ElemType elem;  // Variant: an untyped variable
  SType value;
  bool typedStore;  // a TypedAssignNode
  bool fast;        // else: the AssignNode's fast flag
};

// An unboxed store needs a local or global slot and a numeric or boolean element type that takes
// the value's static type: Integer takes Int and Num but not Real, and Real takes Int. Host and
// by-reference variables keep the AssignNode even when the types agree.
TEST(Lowering, AssignStoresUnboxedWhereTheTypesAgree) {
  const AssignCase cases[] = {
      {"integer local := Int", Where::Local, ElemType::Integer, SType::Int, true, false},
      {"integer global := Num", Where::Global, ElemType::Integer, SType::Num, true, false},
      {"real local := Int", Where::Local, ElemType::Real, SType::Int, true, false},
      {"boolean global := Bool", Where::Global, ElemType::Boolean, SType::Bool, true, false},
      {"integer local := Real", Where::Local, ElemType::Integer, SType::Real, false, false},
      {"integer local := Any", Where::Local, ElemType::Integer, SType::Any, false, false},
      {"integer host := Int", Where::Host, ElemType::Integer, SType::Int, false, true},
      {"real by-reference := Real", Where::Ref, ElemType::Real, SType::Real, false, false},
      {"string local := Str", Where::Local, ElemType::String, SType::Str, false, false},
      {"variant local := Int", Where::Local, ElemType::Variant, SType::Int, false, false},
  };
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(c.what);
    rt::TypeInfo type;
    type.elem = c.elem;
    // The statement may keep this pointer, so type is declared before s and outlives it within the
    // iteration.
    const lower::Variable v{c.where, 2, c.elem == ElemType::Variant ? nullptr : &type};
    // The stored node is the constant 1 in every row; only c.value tells the lowering what static
    // type it has.
    rt::StmtPtr s = lower::Assign(v, std::make_unique<rt::ConstNode>(Variant(1)), c.value, {5, 3});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pos.line, 5);
    bool plain = false, fast = false;
    // A generic lambda, because AssignNode is a separate class for each Where and each cast gives
    // a different pointer type. On null it leaves plain false.
    const auto check = [&](auto* a) {
      if (!a) return;
      plain = true;
      fast = a->fast;
      EXPECT_EQ(a->slot, 2);
      EXPECT_TRUE(a->value);
    };
    switch (c.where) {
      case Where::Local: check(dynamic_cast<rt::AssignNode<Where::Local>*>(s.get())); break;
      case Where::Global: check(dynamic_cast<rt::AssignNode<Where::Global>*>(s.get())); break;
      case Where::Host: check(dynamic_cast<rt::AssignNode<Where::Host>*>(s.get())); break;
      case Where::Ref: check(dynamic_cast<rt::AssignNode<Where::Ref>*>(s.get())); break;
    }
    // A typed store shows itself here by the AssignNode cast giving null.
    EXPECT_EQ(plain, !c.typedStore);
    if (plain) {
      EXPECT_EQ(fast, c.fast);
    }
  }
}

TEST(Lowering, ReturnOfAnIntegerFunctionTakesIntegersUnboxed) {
  rt::TypeInfo integer;
  integer.elem = ElemType::Integer;
  rt::TypeInfo real;
  real.elem = ElemType::Real;
  // Makes a new node per call, since each Return takes the one it is given.
  const auto value = [] { return std::make_unique<rt::ConstNode>(Variant(1)); };
  EXPECT_NE(dynamic_cast<rt::IntReturnNode*>(lower::Return(&integer, 0, value(), SType::Int).get()), nullptr);
  // Either side being Real rules IntReturnNode out: the value here, the function's type on the
  // next line.
  EXPECT_EQ(dynamic_cast<rt::IntReturnNode*>(lower::Return(&integer, 0, value(), SType::Real).get()), nullptr);
  EXPECT_EQ(dynamic_cast<rt::IntReturnNode*>(lower::Return(&real, 0, value(), SType::Int).get()), nullptr);
  // With no type given, AnyReturnNode is chosen although the value is known to be Int.
  EXPECT_NE(dynamic_cast<rt::AnyReturnNode*>(lower::Return(nullptr, 0, value(), SType::Int).get()), nullptr);
}

}  // namespace
}  // namespace volmerix::script
