#pragma once

#include <array>
#include <limits>

#include "script/Eval.h"
#include "script/Script.h"
#include "script/Operators.h"
#include "script/TypedNodes.h"
#include "script/VariantNodes.h"
#include "script/Utf8.h"

// The node kinds of the evaluator. Only the compiler creates them.
namespace volmerix::script::rt {

inline Variant* Address(Exec& x, Where where, int slot) {
  switch (where) {
    case Where::Local: return x.frame + slot;
    case Where::Global: return x.globals + slot;
    case Where::Host: return &(*x.hostVars)[static_cast<std::size_t>(slot)];
    case Where::Ref: return x.refs[slot].target;
  }
  return nullptr;
}

// ---------------------------------------------------------------- values

struct ConstNode : Node {
  Variant value;
  explicit ConstNode(Variant v) : value(std::move(v)) { simple = true; }
  Variant eval(Exec&) const override { return value; }
  const Variant* peek(Exec&) const override { return &value; }
  std::int64_t evalInt(Exec& x) const override {
    if (value.kind() == Kind::Integer) return value.asInt();
    return Node::evalInt(x);
  }
  double evalReal(Exec& x) const override {
    if (value.kind() == Kind::Real) return value.asReal();
    if (value.kind() == Kind::Integer) return static_cast<double>(value.asInt());
    return Node::evalReal(x);
  }
  Num evalNum(Exec& x) const override { return NumOf(x, value); }
};

template <Where W>
struct VarNode : Node {
  int slot;
  explicit VarNode(int s) : slot(s) { simple = true; }
  Variant eval(Exec& x) const override { return *Address(x, W, slot); }
  const Variant* peek(Exec& x) const override { return Address(x, W, slot); }
  std::int64_t evalInt(Exec& x) const override {
    const Variant& v = *Address(x, W, slot);
    if (v.kind() == Kind::Integer) return v.asInt();
    return Node::evalInt(x);
  }
  double evalReal(Exec& x) const override {
    const Variant& v = *Address(x, W, slot);
    if (v.kind() == Kind::Real) return v.asReal();
    if (v.kind() == Kind::Integer) return static_cast<double>(v.asInt());
    return Node::evalReal(x);
  }
  bool evalBool(Exec& x) const override {
    const Variant& v = *Address(x, W, slot);
    if (v.kind() == Kind::Boolean) return v.asBool();
    return Node::evalBool(x);
  }
  Num evalNum(Exec& x) const override { return NumOf(x, *Address(x, W, slot)); }
};

struct RandSeedNode : Node {
  Variant eval(Exec& x) const override { return Variant(static_cast<std::int64_t>(*x.env.randSeed)); }
};

}  // namespace volmerix::script::rt

namespace volmerix::script::rt {

// ---------------------------------------------------------------- operators

// A binary operator on Variants; errors get the operator's position.
template <ast::BinaryOp Op>
struct BinaryNode : Node {
  NodePtr left, right;
  Variant apply(const Variant& a, const Variant& b) const {
    try {
      return ApplyBinary<Op>(a, b);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  Variant eval(Exec& x) const override {
    if (right->simple) {  // the right side cannot change the left one: read both in place
      if (left->simple) return apply(*left->peek(x), *right->peek(x));
      const Variant a = left->eval(x);
      return apply(a, *right->peek(x));
    }
    const Variant a = left->eval(x);
    const Variant b = right->eval(x);
    return apply(a, b);
  }
};

// The same with a constant on the right (n - 1 in an untyped routine): no
// call to read it.
template <ast::BinaryOp Op>
struct BinaryConstNode : Node {
  NodePtr left;
  Variant constant;
  Variant apply(const Variant& a) const {
    try {
      return ApplyBinary<Op>(a, constant);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  Variant eval(Exec& x) const override {
    if (left->simple) return apply(*left->peek(x));
    const Variant a = left->eval(x);
    return apply(a);
  }
};

// Comparison with Integer/Real fast paths.
template <ast::BinaryOp Op>
struct CompareNode : Node {
  NodePtr left, right;
  template <typename T>
  static bool Apply(T a, T b) {
    if constexpr (Op == ast::BinaryOp::Eq) return a == b;
    else if constexpr (Op == ast::BinaryOp::Ne) return a != b;
    else if constexpr (Op == ast::BinaryOp::Lt) return a < b;
    else if constexpr (Op == ast::BinaryOp::Le) return a <= b;
    else if constexpr (Op == ast::BinaryOp::Gt) return a > b;
    else return a >= b;
  }
  bool relation(const Variant& a, const Variant& b) const {
    if (a.kind() == Kind::Integer && b.kind() == Kind::Integer) return Apply(a.asInt(), b.asInt());
    if (a.kind() == Kind::Real && b.kind() == Kind::Real) return Apply(a.asReal(), b.asReal());
    try {
      return ops::Relation(Op, a, b);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  bool evalBool(Exec& x) const override {
    if (right->simple) {  // the right side cannot change the left one: read both in place
      if (left->simple) return relation(*left->peek(x), *right->peek(x));
      const Variant a = left->eval(x);
      return relation(a, *right->peek(x));
    }
    const Variant a = left->eval(x);
    const Variant b = right->eval(x);
    return relation(a, b);
  }
  Variant eval(Exec& x) const override { return Variant(evalBool(x)); }
};

// A comparison with a constant on the right.
template <ast::BinaryOp Op>
struct CompareConstNode : Node {
  NodePtr left;
  Variant constant;
  bool relation(const Variant& a) const {
    if (a.kind() == Kind::Integer && constant.kind() == Kind::Integer)
      return Relate<Op>(a.asInt(), constant.asInt());
    if (a.kind() == Kind::Real && constant.kind() == Kind::Real)
      return Relate<Op>(a.asReal(), constant.asReal());
    try {
      return ops::Relation(Op, a, constant);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  bool evalBool(Exec& x) const override {
    if (left->simple) return relation(*left->peek(x));
    const Variant a = left->eval(x);
    return relation(a);
  }
  Variant eval(Exec& x) const override { return Variant(evalBool(x)); }
};

struct StrictNode : Node {
  NodePtr left, right;
  bool negate = false;
  bool evalBool(Exec& x) const override {
    const Variant a = left->eval(x), b = right->eval(x);
    try {
      return ops::StrictEqual(a, b) != negate;
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  Variant eval(Exec& x) const override { return Variant(evalBool(x)); }
};

// Rule L and/or; xor goes through BinaryNode (both operands evaluated).
template <bool IsAnd>
struct RuleLNode : Node {
  NodePtr left, right;
  Variant eval(Exec& x) const override {
    const Variant a = left->eval(x);
    try {
      if (a.kind() == Kind::Integer) {
        const Variant b = right->eval(x);
        if (b.kind() == Kind::Integer) return Variant(IsAnd ? (a.asInt() & b.asInt()) : (a.asInt() | b.asInt()));
        const bool l = a.toBool();
        const bool r = b.toBool();
        return Variant(IsAnd ? (l && r) : (l || r));
      }
      const bool l = a.toBool();
      if (IsAnd && !l) return Variant(false);
      if (!IsAnd && l) return Variant(true);
      return Variant(right->evalBool(x));
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  bool evalBool(Exec& x) const override { return eval(x).toBool(); }
};

template <bool IsAnd>
struct ShortCircuitNode : Node {
  NodePtr left, right;
  bool evalBool(Exec& x) const override {
    const bool l = left->evalBool(x);
    if (IsAnd ? !l : l) return l;
    return right->evalBool(x);
  }
  Variant eval(Exec& x) const override { return Variant(evalBool(x)); }
};

struct UnaryNode : Node {
  ast::UnaryOp op;
  NodePtr operand;
  Variant eval(Exec& x) const override {
    const Variant a = operand->eval(x);
    if (op == ast::UnaryOp::Negate && a.kind() == Kind::Real) return Variant(-a.asReal());
    try {
      return ops::Unary(op, a);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
};

struct ConditionalNode : Node {
  NodePtr condition, whenTrue, whenFalse;
  Variant eval(Exec& x) const override {
    return condition->evalBool(x) ? whenTrue->eval(x) : whenFalse->eval(x);
  }
};

// ---------------------------------------------------------------- arrays and strings

// Reads base[indices...] (array elements, then string characters with the given base).
Variant IndexValue(const Variant& base, std::span<const std::int64_t> index, int stringBase);
// The element or character to write; returns the Variant to assign through
// (an array element) or handles string characters itself via StoreIndexed.
void StoreIndexed(Variant& container, std::span<const std::int64_t> index, int stringBase, const Variant& value,
                  ast::BinaryOp op, bool compound);

struct IndexNode : Node {
  NodePtr base;
  std::vector<NodePtr> indices;
  int stringBase = 1;
  // The base is a local or global variable (finish() finds out): read in place.
  bool baseInPlace = false;
  Where baseWhere = Where::Local;
  int baseSlot = 0;
  void finish() {
    if (const auto* v = dynamic_cast<const VarNode<Where::Local>*>(base.get())) {
      baseInPlace = true;
      baseWhere = Where::Local;
      baseSlot = v->slot;
    } else if (const auto* g = dynamic_cast<const VarNode<Where::Global>*>(base.get())) {
      baseInPlace = true;
      baseWhere = Where::Global;
      baseSlot = g->slot;
    }
  }
  Variant eval(Exec& x) const override;
  double evalReal(Exec& x) const override;
  Num evalNum(Exec& x) const override;
  // The element in place for one or two indices inside the bounds, else null
  // (the indices are evaluated; idx receives them for the general path).
  const Variant* direct(Exec& x, std::int64_t* idx) const;
};

struct ArrayLiteralNode : Node {
  std::vector<NodePtr> elements;
  Variant eval(Exec& x) const override;
};

struct NewArrayNode : Node {
  std::vector<NodePtr> dims;
  Variant eval(Exec& x) const override;
};

// `E.Message`: the handler variable's text.
struct MessageNode : Node {
  NodePtr object;
  Variant eval(Exec& x) const override;
};

// ---------------------------------------------------------------- calls

// How one argument reaches the callee.
struct ArgSpec {
  NodePtr value;        // by value: the expression
  bool byRef = false;
  // by reference: the variable, or an element of it
  Where where = Where::Local;
  int slot = 0;
  const TypeInfo* varType = nullptr;   // the variable's declared type
  std::vector<NodePtr> elementIndex;   // non-empty: an array element (copied in and out)
  TypeInfo paramType;                  // conversion on entry
  bool intFast = false;                // an Integer parameter from a numeric expression: evalInt
};

struct CallNode : Node {
  std::vector<ArgSpec> args;
  // Copies every argument into dst (converted), resolving by-reference ones;
  // returns false if element references need write-back.
  void evalArgs(Exec& x, Variant* dst, Ref* refs, std::vector<std::pair<int, std::vector<std::int64_t>>>* elems) const;
  void writeBack(Exec& x, const Variant* values, const std::vector<std::pair<int, std::vector<std::int64_t>>>& elems,
                 bool allByRefCopy) const;
};

// A by-value argument as the short call path reads it: Int (evalInt into an
// Integer parameter), Any (into an untyped parameter) or Convert (the general
// conversion through its ArgSpec).
struct QuickArg {
  enum class Mode : std::uint8_t { Int, Any, Convert };
  const Node* value = nullptr;
  Mode mode = Mode::Convert;
};

struct RoutineCallNode : CallNode {
  const RoutineCode* routine = nullptr;  // set once all routines are compiled
  std::vector<Variant> defaults;         // pre-converted, one per parameter (Empty: required)
  bool hasElementRefs = false;
  bool byValueOnly = false;              // no by-reference argument: the short path
  std::vector<QuickArg> quick;           // byValueOnly: one per argument
  bool intArgs = false;                  // every one of them Mode::Int
  // Finishes the node once its arguments are in place.
  void prepare();
  Variant eval(Exec& x) const override;
  std::int64_t evalInt(Exec& x) const override;
  double evalReal(Exec& x) const override;
  Num evalNum(Exec& x) const override;

private:
  void convertArg(Exec& x, const ArgSpec& a, Variant& slot) const;
  void initFrame(const RoutineCode& r, Variant* callee, int argCount) const;
  template <typename Take>
  auto invoke(Exec& x, Take take) const;
  template <typename Take>
  auto invokeWithRefs(Exec& x, Take take) const;
};

struct LibraryCallNode : CallNode {
  const LibraryFunction* function = nullptr;
  std::vector<Variant> defaults;
  TypeInfo resultType;
  bool isFunction = true;
  bool hasByRef = false;
  std::uint32_t dynamicArrayArgs = 0;  // LibraryCall::dynamicArrayArgs
  Variant eval(Exec& x) const override;
};

struct HostCallNode : CallNode {
  HostFunction handler = nullptr;
  std::string upperName;
  FunctionId id = 0;
  std::vector<Variant> defaults;
  TypeInfo resultType;
  bool isFunction = true;
  bool hasByRef = false;
  Variant eval(Exec& x) const override;
};

// ---------------------------------------------------------------- statements

struct EmptyNode : Stmt {
  Flow exec(Exec&) const override { return Flow::Normal; }
};

struct BlockNode : Stmt {
  std::vector<StmtPtr> body;
  Flow exec(Exec& x) const override {
    for (const auto& s : body) {
      const Flow f = s->exec(x);
      if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
  }
};

// Two statements: each call site predicts its own target (a function body
// "if (c) return a; return b;" runs noticeably faster than through the loop).
struct Block2Node : Stmt {
  StmtPtr first, second;
  Flow exec(Exec& x) const override {
    const Flow f = first->exec(x);
    if (f != Flow::Normal) return f;
    return second->exec(x);
  }
};

struct ExprStmtNode : Stmt {
  NodePtr expr;
  Flow exec(Exec& x) const override {
    expr->eval(x);
    return Flow::Normal;
  }
};

// var := value, converted to the variable's type.
template <Where W>
struct AssignNode : Stmt {
  int slot = 0;
  const TypeInfo* type = nullptr;  // null: Variant
  bool fast = false;               // a numeric or Boolean value into a slot of that type
  NodePtr value;
  Flow exec(Exec& x) const override;
};

// s := s + piece (B s = s & piece): appends in place when the variable owns
// its text alone.
template <Where W>
struct AppendNode : Stmt {
  int slot = 0;
  const TypeInfo* type = nullptr;  // null (Variant) or String
  NodePtr piece;
  bool concat = false;             // &: the piece joins as its text
  ast::Pos opPos;                  // of the + or &
  Flow exec(Exec& x) const override {
    Variant p = piece->eval(x);
    Variant* target = Address(x, W, slot);
    try {
      if (!concat && !type && target->isNumber() && p.isNumber()) {  // an untyped v = v + e on numbers
        *target = ApplyBinary<ast::BinaryOp::Add>(*target, p);
        return Flow::Normal;
      }
      if (concat && target->isString() && !p.isString()) p = Variant(p.toText());
      if (target->appendInPlace(p)) return Flow::Normal;
      Variant r = concat ? ops::Binary(ast::BinaryOp::Concat, *target, p) : ops::Add(*target, p);
      *target = type ? ConvertForStore(*type, std::move(r)) : std::move(r);
    } catch (const ScriptError& e) {
      Rethrow(e, opPos);
    }
    return Flow::Normal;
  }
};

// v += by or v -= by where both are Integers and the result fits: done in
// place (true); anything else takes the general compound assignment.
inline bool StepInPlace(Variant& v, ast::BinaryOp op, std::int64_t by) {
  if (v.kind() != Kind::Integer || (op != ast::BinaryOp::Add && op != ast::BinaryOp::Sub)) return false;
  std::int64_t r;
  const bool overflow = op == ast::BinaryOp::Add ? __builtin_add_overflow(v.asInt(), by, &r)
                                                  : __builtin_sub_overflow(v.asInt(), by, &r);
  if (overflow) return false;
  v.setInt(r);
  return true;
}

// var op= value for C/J compound assignments and ++/--.
template <Where W>
struct CompoundAssignNode : Stmt {
  int slot = 0;
  const TypeInfo* type = nullptr;
  ast::BinaryOp op = ast::BinaryOp::Add;
  NodePtr value;
  const Variant* constant = nullptr;  // the value when it is a constant (i++): read in place
  Flow exec(Exec& x) const override;
};

struct AssignIndexNode : Stmt {
  Where where = Where::Local;
  int slot = 0;
  std::vector<NodePtr> indices;
  int stringBase = 1;
  bool compound = false;
  ast::BinaryOp op = ast::BinaryOp::Add;
  // A number into a local or global array of Real: the value read unboxed.
  bool realValue = false;
  NodePtr value;
  Flow exec(Exec& x) const override;
};

struct RandSeedAssignNode : Stmt {
  NodePtr value;
  Flow exec(Exec& x) const override;
};

// A local declaration executed where it stands: its variable to the default
// (C: a fresh variable) or to the initializer.
struct ResetNode : Stmt {
  Where where = Where::Local;
  int slot = 0;
  Variant value;
  Flow exec(Exec& x) const override {
    *Address(x, where, slot) = value;
    return Flow::Normal;
  }
};

struct IfNode : Stmt {
  NodePtr condition;
  StmtPtr thenBranch, elseBranch;
  Flow exec(Exec& x) const override {
    if (condition->evalBool(x)) return thenBranch ? thenBranch->exec(x) : Flow::Normal;
    return elseBranch ? elseBranch->exec(x) : Flow::Normal;
  }
};

// "if (c) s; rest" as one node (a block of an if without else and one more
// statement, as in "if (n < 2) return n; return ..."): one dispatch fewer.
struct IfThenRestNode : Stmt {
  NodePtr condition;
  StmtPtr thenBranch, rest;
  Flow exec(Exec& x) const override {
    if (condition->evalBool(x)) {
      const Flow f = thenBranch->exec(x);
      if (f != Flow::Normal) return f;
    }
    return rest->exec(x);
  }
};

// How a loop reacts to the flow of its body: true = leave the loop with *out.
inline bool LoopFlow(Exec& x, Flow f, Flow* out) {
  switch (f) {
    case Flow::Normal: return false;
    case Flow::Return: *out = Flow::Return; return true;
    case Flow::Break:
      if (x.jumpLevels > 0) { --x.jumpLevels; *out = Flow::Break; return true; }
      *out = Flow::Normal;
      return true;
    case Flow::Continue:
      if (x.jumpLevels > 0) { --x.jumpLevels; *out = Flow::Continue; return true; }
      return false;
  }
  return false;
}

struct WhileNode : Stmt {
  NodePtr condition;  // null: endless
  bool until = false;
  StmtPtr body;
  Flow exec(Exec& x) const override {
    for (;;) {
      if (condition && condition->evalBool(x) == until) return Flow::Normal;
      Flow out;
      if (LoopFlow(x, body->exec(x), &out)) return out;
      x.tick(pos);
    }
  }
};

struct RepeatNode : Stmt {
  StmtPtr body;
  NodePtr condition;
  bool untilTrue = true;
  Flow exec(Exec& x) const override {
    for (;;) {
      Flow out;
      if (LoopFlow(x, body->exec(x), &out)) return out;
      if (condition->evalBool(x) == untilTrue) return Flow::Normal;
      x.tick(pos);
    }
  }
};

struct ForNode : Stmt {
  Where where = Where::Local;
  int slot = 0;
  const TypeInfo* type = nullptr;
  NodePtr start, end, step;  // step null: +1 / -1
  bool descending = false;
  StmtPtr body;
  Flow exec(Exec& x) const override;
};

// A C for loop's step "v++", "v--", "v += c" or "v -= c" of a local or global
// variable with an Integer constant c: the step the loop takes in place.
struct CounterStep {
  bool present = false;
  Where where = Where::Local;
  int slot = 0;
  ast::BinaryOp op = ast::BinaryOp::Add;
  std::int64_t by = 0;
  // The condition "v relation c" of Integers with an Integer constant c,
  // tested in place while v holds an Integer.
  bool testsCounter = false;
  ast::BinaryOp relation = ast::BinaryOp::Lt;
  std::int64_t limit = 0;
  // The test as a range low..low + span (the relation other than <>) and the
  // step as one addition of inc (the same overflow as the step itself): the
  // loop's test and step without a look at the operators.
  bool ranged = false;
  std::int64_t low = 0;
  std::uint64_t span = 0;
  std::int64_t inc = 0;
};
CounterStep CounterStepOf(const Stmt& step, const Node* condition);

inline bool Relation(ast::BinaryOp op, std::int64_t p, std::int64_t q) {
  switch (op) {
    case ast::BinaryOp::Eq: return p == q;
    case ast::BinaryOp::Ne: return p != q;
    case ast::BinaryOp::Lt: return p < q;
    case ast::BinaryOp::Le: return p <= q;
    case ast::BinaryOp::Gt: return p > q;
    default: return p >= q;
  }
}

struct CForNode : Stmt {
  std::vector<StmtPtr> init;
  NodePtr condition;
  std::vector<StmtPtr> step;
  CounterStep counter;
  StmtPtr body;
  Flow exec(Exec& x) const override {
    for (const auto& s : init) s->exec(x);
    // A local's or global's storage stays put while the loop runs.
    Variant* v = counter.present ? Address(x, counter.where, counter.slot) : nullptr;
    if (counter.ranged) return rangedLoop(x, *v);
    const bool inPlace = v && counter.testsCounter;
    for (;;) {
      if (inPlace && v->kind() == Kind::Integer) {
        if (!Relation(counter.relation, v->asInt(), counter.limit)) return Flow::Normal;
      } else if (condition && !condition->evalBool(x)) {
        return Flow::Normal;
      }
      const Flow f = body->exec(x);
      Flow out;
      if (f != Flow::Normal && LoopFlow(x, f, &out)) return out;
      if (!v || !StepInPlace(*v, counter.op, counter.by))
        for (const auto& s : step) s->exec(x);
      x.tick(pos);
    }
  }
  // The loop with CounterStep::ranged: the same turns as the general one.
  Flow rangedLoop(Exec& x, Variant& v) const {
    const std::int64_t low = counter.low, inc = counter.inc;
    const std::uint64_t span = counter.span;
    for (;;) {
      if (v.kind() == Kind::Integer) [[likely]] {
        if (static_cast<std::uint64_t>(v.asInt()) - static_cast<std::uint64_t>(low) > span) return Flow::Normal;
      } else if (!condition->evalBool(x)) {
        return Flow::Normal;
      }
      const Flow f = body->exec(x);
      Flow out;
      if (f != Flow::Normal && LoopFlow(x, f, &out)) return out;
      std::int64_t next;
      if (v.kind() == Kind::Integer && !__builtin_add_overflow(v.asInt(), inc, &next)) [[likely]]
        v.setInt(next);
      else
        for (const auto& s : step) s->exec(x);
      x.tick(pos);
    }
  }
};

struct LabelNode {
  ast::CaseLabel::Form form = ast::CaseLabel::Form::Value;
  NodePtr value, high;
  ast::BinaryOp relation = ast::BinaryOp::Eq;
  ast::Pos pos;
};

struct ArmNode {
  std::vector<LabelNode> labels;
  bool isDefault = false;
  std::vector<StmtPtr> body;
};

struct SwitchNode : Stmt {
  NodePtr selector;
  std::vector<ArmNode> arms;
  bool hasDefaultBody = false;
  std::vector<StmtPtr> defaultBody;
  bool fallThrough = false;
  bool breakable = false;  // C/J: break leaves the switch
  Flow exec(Exec& x) const override;
};

struct JumpNode : Stmt {
  Flow flow = Flow::Break;
  int levels = 0;
  Flow exec(Exec& x) const override {
    x.jumpLevels = levels;
    return flow;
  }
};

struct ReturnNode : Stmt {
  NodePtr value;           // stored into the result slot first
  int resultSlot = -1;
  const TypeInfo* resultType = nullptr;
  Flow exec(Exec& x) const override;
};

// return from a function without a declared result type.
struct AnyReturnNode : ReturnNode {
  Flow exec(Exec& x) const override {
    if (value->simple) {  // a variable or constant: no copy first
      x.frame[resultSlot] = *value->peek(x);
    } else {
      const Num n = value->evalNum(x);
      Store(x, x.frame[resultSlot], n);
    }
    return Flow::Return;
  }
};

// return of a numeric expression from a function with an Integer result.
struct IntReturnNode : ReturnNode {
  Flow exec(Exec& x) const override {
    x.frame[resultSlot].setInt(value->evalInt(x));
    return Flow::Return;
  }
};

struct TryNode : Stmt {
  StmtPtr body;
  StmtPtr handler;      // null: none
  int handlerSlot = -1; // the handler variable's frame slot
  StmtPtr finallyBody;  // null: none
  Flow exec(Exec& x) const override;
  Flow runHandler(Exec& x, const ScriptError& error) const;
};

struct RaiseNode : Stmt {
  NodePtr value;  // null: re-raise
  Flow exec(Exec& x) const override;
};

struct ReDimNode : Stmt {
  Where where = Where::Local;
  int slot = 0;
  const TypeInfo* type = nullptr;
  bool preserve = false;
  std::vector<NodePtr> lows, highs;  // low null: 0
  Flow exec(Exec& x) const override;
};

}  // namespace volmerix::script::rt
