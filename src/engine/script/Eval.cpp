/*
 * Runs a compiled script by walking its node tree: expressions yield a Variant or a plain number
 * or flag, statements yield a Flow that tells the enclosing loop, switch or routine how to go on.
 * The nodes share one Exec, which holds the current frame, references, globals, value stack
 * pointer, call depth and the error being handled. Helpers throw errors without a position, and
 * the node that catches one adds its own through Rethrow. A call lays out its slots at x.sp while
 * x.frame is still the caller's, switches frames, runs the body, and leaves the way back to a
 * guard. CounterStepOf and prepare compute figures from finished nodes, without running them.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "script/Nodes.h"
#include "script/Script.h"

namespace volmerix::script::rt {

// ---------------------------------------------------------------- errors

void Rethrow(const ScriptError& error, ast::Pos pos) {
  // The bare throw passes on the exception now being caught, so Rethrow must be called from inside
  // a catch block. A position already set is kept, which makes the innermost node the one
  // reported.
  if (error.hasPosition()) throw;
  // Tested before the plain error: rebuilt as a ScriptError, an interrupt would lose its type and
  // a script's own error handler could catch it.
  if (dynamic_cast<const Interrupt*>(&error)) throw Interrupt(error.what(), pos.line, pos.column);
  throw ScriptError(error.what(), pos.line, pos.column);
}

void Throw(std::string_view message, ast::Pos pos) { throw ScriptError(std::string(message), pos.line, pos.column); }

// Stops the run if an interrupt was requested or the host's poll says so. The exchange clears the
// request while reading it, so one request stops one run. The poll is called even when the flag
// was already set.
void Exec::checkInterrupt(ast::Pos pos) {
  countdown = every;
  bool stop = interruptRequested && interruptRequested->exchange(false);
  if (poll && poll(env.host)) stop = true;
  if (stop) throw Interrupt(std::string(msg::Interrupted), pos.line, pos.column);
}

// ---------------------------------------------------------------- types

Variant DefaultValue(const TypeInfo& type) {
  if (!type.isArray) return DefaultOf(type.elem);
  // A dynamic array starts with the range 0..-1 in every dimension, which holds no elements but
  // keeps the declared dimension count and element type.
  if (type.dynamic) {
    Bounds empty[MaxArrayDims];
    for (int d = 0; d < type.dims; ++d) empty[d] = Bounds{0, -1};
    return Variant::array(std::span<const Bounds>(empty, static_cast<std::size_t>(type.dims)), type.elem);
  }
  return Variant::array(std::span<const Bounds>(type.bounds, static_cast<std::size_t>(type.dims)), type.elem);
}

// Brings a value to a declared type or throws without a position, so callers wrap it in a try with
// Rethrow. The value comes in by value, so a failure leaves the target variable as it was.
Variant ConvertForStore(const TypeInfo& type, Variant value) {
  if (!type.isArray) {
    if (type.elem == ElemType::Variant) return value;
    return ConvertTo(value, type.elem);
  }
  if (value.kind() != Kind::Array) throw ScriptError(std::string(msg::IncompatibleTypes));
  // A fixed array type compares the bounds themselves, not the lengths: [1..10] is refused for
  // [0..9] although both have ten elements. The value counts its dimensions from 1, type.bounds
  // from 0, hence d + 1.
  if (!type.dynamic) {
    if (value.dimCount() != type.dims) throw ScriptError(std::string(msg::IncompatibleTypes));
    for (int d = 0; d < type.dims; ++d)
      if (!(value.bounds(d + 1) == type.bounds[d])) throw ScriptError(std::string(msg::IncompatibleTypes));
  }
  // With equal element types the array goes on whole, with no pass over its elements.
  if (value.elemType() == type.elem) return value;
  // Elements convert to the declared element type: a new array of that type.
  Bounds dims[MaxArrayDims];
  for (int d = 0; d < value.dimCount(); ++d) dims[d] = value.bounds(d + 1);
  // The new array keeps the bounds of the source, so both element sequences have the same length
  // and order and can be converted index by index.
  Variant out = Variant::array(std::span<const Bounds>(dims, static_cast<std::size_t>(value.dimCount())), type.elem);
  auto dst = out.mutableElements();
  auto src = value.elements();
  for (std::size_t i = 0; i < src.size(); ++i) dst[i] = ConvertTo(src[i], type.elem);
  return out;
}

// ---------------------------------------------------------------- node defaults

std::int64_t Node::evalInt(Exec& x) const {
  // The evaluation stands outside the try, so the position of this node is added here only to a
  // failed conversion. The same holds for evalReal and evalBool.
  const Variant v = eval(x);
  if (v.kind() == Kind::Integer) return v.asInt();
  try {
    return v.toInt();
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

double Node::evalReal(Exec& x) const {
  const Variant v = eval(x);
  if (v.kind() == Kind::Real) return v.asReal();
  try {
    return v.toReal();
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

Num Node::evalNum(Exec& x) const { return NumOf(x, eval(x)); }

bool Node::evalBool(Exec& x) const {
  const Variant v = eval(x);
  if (v.kind() == Kind::Boolean) return v.asBool();
  try {
    return v.toBool();
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

// ---------------------------------------------------------------- indexing

namespace {

[[noreturn]] void Fail(std::string_view message) { throw ScriptError(std::string(message)); }

// The character at a 0-based code point index.
Variant CharAt(const Variant& s, std::int64_t i) {
  // Both ends are tested before the cast to an unsigned size, where a negative index would turn
  // into a huge one.
  if (i < 0 || i >= s.strLength()) Fail(msg::IndexOutOfRange);
  // In ASCII text a code point index is also a byte offset, so one byte can be cut out directly;
  // other text has to be counted through by code points.
  if (s.strAscii()) return Variant(s.str().substr(static_cast<std::size_t>(i), 1));
  return Variant(SubCodePoints(s.str(), i, 1));
}

// As many indices as the array has dimensions, or more when its elements may
// be indexed in turn (Variant elements: arrays or texts; String elements: a
// character).
bool IndexCountFits(const Variant& array, std::size_t count) {
  // For a two-dimensional array of String, two indices name a text and three name a character in
  // it; one index is too few. With Integer elements exactly two are accepted.
  const auto dims = static_cast<std::size_t>(array.dimCount());
  if (count < dims) return false;
  const ElemType elem = array.elemType();
  return count == dims || elem == ElemType::Variant || elem == ElemType::String;
}

}  // namespace

// Uses up the indices from the left: an array takes as many as it has dimensions, a text takes
// one, and the loop goes on with what they select. stringBase is the index of a text's first
// character, and a negative one forbids indexing texts. With base 1 and indices (1, 2, 3), element
// [1, 2] holding "abc" yields "c". An empty index list returns the base itself.
Variant IndexValue(const Variant& base, std::span<const std::int64_t> index, int stringBase) {
  const Variant* current = &base;
  Variant hold;
  while (!index.empty()) {
    if (current->kind() == Kind::Array) {
      const int dims = current->dimCount();
      if (!IndexCountFits(*current, index.size())) Fail(msg::WrongIndexCount);
      const std::int64_t flat = current->flatIndex(index.first(static_cast<std::size_t>(dims)));
      // From the second round on, current may point at hold, so the element lives inside the value
      // about to be overwritten. It is copied out first and then moved in.
      Variant element = current->elements()[static_cast<std::size_t>(flat)];
      hold = std::move(element);
      current = &hold;
      index = index.subspan(static_cast<std::size_t>(dims));
    } else if (current->kind() == Kind::String && stringBase >= 0) {
      Variant c = CharAt(*current, index[0] - stringBase);
      hold = std::move(c);
      current = &hold;
      index = index.subspan(1);
    } else {
      Fail(msg::IncompatibleTypes);
    }
  }
  return *current;
}

namespace {

Variant ApplyOp(ast::BinaryOp op, const Variant& a, const Variant& b) { return ops::Binary(op, a, b); }

// Replaces one code point at a 0-based index. The text is rebuilt because the new character may
// take a different number of bytes: putting a two-byte character in place of "b" in "abc" gives
// four bytes.
void StoreChar(Variant& s, std::int64_t i, const Variant& value) {
  if (value.kind() != Kind::String || value.strLength() != 1) Fail(msg::IncompatibleTypes);
  if (i < 0 || i >= s.strLength()) Fail(msg::IndexOutOfRange);
  const std::string_view text = s.str();
  const std::size_t from = ByteOffset(text, i);
  std::size_t to = from;
  // Only the advance of the offset matters here: it moves past the old character, so that the tail
  // appended below starts after it.
  DecodeNext(text, to);
  std::string out;
  out.reserve(text.size() + 4);
  out.append(text.substr(0, from)).append(value.str()).append(text.substr(to));
  s = Variant(std::move(out));
}

}  // namespace

// The writing counterpart of IndexValue: it goes down by recursion to the element itself, so a
// nested array or text is changed in place. op counts only when compound is set. Errors leave
// without a position.
void StoreIndexed(Variant& container, std::span<const std::int64_t> index, int stringBase, const Variant& value,
                  ast::BinaryOp op, bool compound) {
  if (container.kind() == Kind::Array) {
    const int dims = container.dimCount();
    if (!IndexCountFits(container, index.size())) Fail(msg::WrongIndexCount);
    const std::int64_t flat = container.flatIndex(index.first(static_cast<std::size_t>(dims)));
    const ElemType elem = container.elemType();
    Variant& element = container.mutableElements()[static_cast<std::size_t>(flat)];
    // Indices are left over after this array's own dimensions, so the element is the next
    // container. For a one-dimensional array of String, (2, 3) becomes a store at character 3 of
    // element 2.
    if (static_cast<int>(index.size()) > dims) {
      StoreIndexed(element, index.subspan(static_cast<std::size_t>(dims)), stringBase, value, op, compound);
      return;
    }
    // The operator works on the old element and the unconverted value; only its result is
    // converted to the element type.
    Variant v = compound ? ApplyOp(op, element, value) : value;
    element = elem == ElemType::Variant ? std::move(v) : ConvertTo(v, elem);
    return;
  }
  if (container.kind() == Kind::String && stringBase >= 0 && index.size() == 1) {
    const std::int64_t i = index[0] - stringBase;
    // The combined result must again be a single character, or StoreChar refuses it: appending "b"
    // to the character "a" gives "ab" and fails.
    if (compound) {
      StoreChar(container, i, ApplyOp(op, CharAt(container, i), value));
    } else {
      StoreChar(container, i, value);
    }
    return;
  }
  Fail(msg::IncompatibleTypes);
}

namespace {

// Evaluates index expressions by rule R into a fixed buffer.
struct IndexBuffer {
  // The span returned by fill points into this object, so the buffer must outlive every use of the
  // span and must not be moved meanwhile.
  std::int64_t fixed[MaxArrayDims];
  std::unique_ptr<std::int64_t[]> more;
  std::span<std::int64_t> fill(Exec& x, const std::vector<NodePtr>& nodes) {
    std::int64_t* out = fixed;
    // More indices than an array may have dimensions are possible, since nested arrays and texts
    // take further ones; those go to the heap.
    if (nodes.size() > MaxArrayDims) {
      more = std::make_unique<std::int64_t[]>(nodes.size());
      out = more.get();
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) out[i] = nodes[i]->evalInt(x);
    return {out, nodes.size()};
  }
};

}  // namespace

// Evaluates one or two indices into idx and looks for the element without copying it. On null the
// indices are still in idx, and callers must use them from there: evaluating them again would
// repeat their side effects.
const Variant* IndexNode::direct(Exec& x, std::int64_t* idx) const {
  for (std::size_t i = 0; i < indices.size(); ++i) idx[i] = indices[i]->evalInt(x);
  // baseInPlace covers just locals and globals, whose address follows from the slot; other bases
  // are asked through peek, which may have nothing to point at.
  const Variant* b = baseInPlace ? (baseWhere == Where::Local ? x.frame + baseSlot : x.globals + baseSlot) : base->peek(x);
  if (!b) return nullptr;
  return indices.size() == 2 ? b->element2(idx[0], idx[1]) : b->element1(idx[0]);
}

double IndexNode::evalReal(Exec& x) const {
  // idx has room for two indices, so longer lists take the default of Node, which goes through
  // eval.
  if (indices.size() > 2) return Node::evalReal(x);
  std::int64_t idx[2];
  const Variant* e = direct(x, idx);
  if (e && e->kind() == Kind::Real) return e->asReal();
  if (e && e->kind() == Kind::Integer) return static_cast<double>(e->asInt());
  // Anything else: the general path with the indices already evaluated.
  Variant hold;
  // hold keeps a computed base alive while b points at it; a base that can be pointed at is not
  // copied.
  const Variant* b = base->peek(x);
  if (!b) {
    hold = base->eval(x);
    b = &hold;
  }
  try {
    return IndexValue(*b, std::span<const std::int64_t>(idx, indices.size()), stringBase).toReal();
  } catch (const ScriptError& err) {
    Rethrow(err, pos);
  }
}

Num IndexNode::evalNum(Exec& x) const {
  if (indices.size() > 2) return Node::evalNum(x);
  std::int64_t idx[2];
  // Unlike evalReal, no test of the kind is needed, because NumOf is given the element whatever it
  // holds.
  if (const Variant* e = direct(x, idx)) return NumOf(x, *e);
  // Anything else: the general path with the indices already evaluated.
  Variant hold;
  const Variant* b = base->peek(x);
  if (!b) {
    hold = base->eval(x);
    b = &hold;
  }
  try {
    return NumOf(x, IndexValue(*b, std::span<const std::int64_t>(idx, indices.size()), stringBase));
  } catch (const ScriptError& err) {
    Rethrow(err, pos);
  }
}

Variant IndexNode::eval(Exec& x) const {
  IndexBuffer buffer;
  const auto idx = buffer.fill(x, indices);
  // The base is looked at after the indices: their calls may have changed it.
  Variant hold;
  const Variant* b = base->peek(x);
  if (!b) {
    hold = base->eval(x);
    b = &hold;
  }
  // The direct lookup serves one and two indices. Longer lists, and lookups that return null, go
  // to IndexValue, which handles nested elements and characters and raises the fitting error.
  const Variant* e = idx.size() == 2 ? b->element2(idx[0], idx[1]) : idx.size() == 1 ? b->element1(idx[0]) : nullptr;
  if (e) return *e;
  try {
    return IndexValue(*b, idx, stringBase);
  } catch (const ScriptError& err) {
    Rethrow(err, pos);
  }
}

namespace {

// The store of v (evaluated after the indices i and j) into a one- or
// two-dimensional element, or through the general store.
[[gnu::always_inline]] inline Flow StoreElement(const AssignIndexNode& n, Exec& x, std::int64_t i, std::int64_t j,
                                               Variant& v) {
  // The variable is looked at only now, after the indices and the value were evaluated, because a
  // call among them may have given it another array.
  Variant* target = Address(x, n.where, n.slot);
  const Variant* e = n.indices.size() == 2 ? target->element2(i, j) : target->element1(i);
  if (e) {
    const ElemType elem = target->elemType();
    // e is a read-only pointer that merely locates the element; the store has to go through the
    // pointer mutableElement returns.
    Variant* w = target->mutableElement(e);
    if (elem == ElemType::Variant || (elem == ElemType::Real && v.kind() == Kind::Real) ||
        (elem == ElemType::Integer && v.kind() == Kind::Integer)) {
      *w = std::move(v);
      return Flow::Normal;
    }
    // An Integer going into a Real element is widened here, 3 becoming 3.0, without the general
    // conversion.
    if (elem == ElemType::Real && v.kind() == Kind::Integer) {
      *w = Variant(static_cast<double>(v.asInt()));
      return Flow::Normal;
    }
    try {
      *w = ConvertTo(v, elem);
    } catch (const ScriptError& err) {
      Rethrow(err, n.pos);
    }
    return Flow::Normal;
  }
  // Off the fast path (errors, strings, nested elements): the general store.
  const std::int64_t both[2] = {i, j};
  // With one index the span covers just i, and j is ignored. n.op is passed to fill the parameter
  // and has no effect, since compound is false.
  try {
    StoreIndexed(*target, std::span<const std::int64_t>(both, n.indices.size()), n.stringBase, v, n.op, false);
  } catch (const ScriptError& err) {
    Rethrow(err, n.pos);
  }
  return Flow::Normal;
}

}  // namespace

// The order of evaluation is fixed: indices from left to right, then the value, then the look at
// the target. Plain stores with one or two indices leave through the first block; compound ones
// and longer index lists use the buffer.
Flow AssignIndexNode::exec(Exec& x) const {
  if (!compound && indices.size() <= 2) {
    const std::int64_t i = indices[0]->evalInt(x);
    const std::int64_t j = indices.size() == 2 ? indices[1]->evalInt(x) : 0;
    if (realValue) {
      const double d = value->evalReal(x);
      Variant* target = where == Where::Local ? x.frame + slot : x.globals + slot;
      const Variant* e = indices.size() == 2 ? target->element2(i, j) : target->element1(i);
      // When the target turns out not to be an array of Real, the number already computed is
      // wrapped and handed to StoreElement, so the value expression runs once.
      if (e && target->elemType() == ElemType::Real) [[likely]] {
        *target->mutableElement(e) = Variant(d);
        return Flow::Normal;
      }
      Variant v(d);
      return StoreElement(*this, x, i, j, v);
    }
    Variant v = value->eval(x);
    return StoreElement(*this, x, i, j, v);
  }
  IndexBuffer buffer;
  const auto idx = buffer.fill(x, indices);
  const Variant v = value->eval(x);
  Variant* target = Address(x, where, slot);
  // Fast path: a whole-dimension element store.
  if (!compound && target->kind() == Kind::Array && static_cast<int>(idx.size()) == target->dimCount()) {
    try {
      const std::int64_t flat = target->flatIndex(idx);
      const ElemType elem = target->elemType();
      Variant& element = target->mutableElements()[static_cast<std::size_t>(flat)];
      if (elem == ElemType::Variant) element = v;
      else if (elem == ElemType::Real && v.kind() == Kind::Real) element = v;
      else if (elem == ElemType::Integer && v.kind() == Kind::Integer) element = v;
      else element = ConvertTo(v, elem);
      return Flow::Normal;
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  // For a compound store the old element is read here, after the value was evaluated. If a[i] is 1
  // and the value is a call that sets a[i] to 10 and returns 5, the result is 15.
  try {
    StoreIndexed(*target, idx, stringBase, v, op, compound);
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
  return Flow::Normal;
}

Variant ArrayLiteralNode::eval(Exec& x) const {
  const Bounds b{0, static_cast<std::int64_t>(elements.size()) - 1};
  Variant a = Variant::array({b});
  // The element list can be fetched before the elements are evaluated, since the new array is
  // local and no script code can reach it yet.
  auto items = a.mutableElements();
  for (std::size_t i = 0; i < elements.size(); ++i) items[i] = elements[i]->eval(x);
  return a;
}

Variant NewArrayNode::eval(Exec& x) const {
  // Without dimensions the result is an empty one-dimensional array.
  if (dims.empty()) return Variant::array({Bounds{0, -1}});
  Bounds b[MaxArrayDims];
  if (dims.size() > MaxArrayDims) Throw(msg::BadArrayBounds, pos);
  for (std::size_t i = 0; i < dims.size(); ++i) {
    const std::int64_t n = dims[i]->evalInt(x);
    // Zero is a valid length and gives 0..-1, an empty dimension; 5 gives 0..4. Only negative
    // lengths are refused.
    if (n < 0) Throw(msg::BadArrayBounds, pos);
    b[i] = Bounds{0, n - 1};
  }
  try {
    return Variant::array(std::span<const Bounds>(b, dims.size()));
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

Variant MessageNode::eval(Exec& x) const {
  const Variant v = object->eval(x);
  if (v.kind() != Kind::String) Throw(msg::IncompatibleTypes, pos);
  return v;
}

// ---------------------------------------------------------------- assignment

template <Where W>
Flow AssignNode<W>::exec(Exec& x) const {
  // A store takes one of four routes: through a reference, untyped, typed with a value read
  // directly as number or flag, or typed with a check and conversion. In each, the value is
  // evaluated before the variable is written, so an error in it leaves the old content.
  Variant* target;
  if constexpr (W == Where::Ref) {
    // A by-reference parameter: writes convert to the argument's own type.
    Variant v = value->eval(x);
    // The type comes from the reference and not from the node, because one routine may be called
    // with variables of different types. A null type stores the value unconverted.
    const Ref& r = x.refs[slot];
    try {
      *r.target = r.type ? ConvertForStore(*r.type, std::move(v)) : std::move(v);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
    return Flow::Normal;
  }
  if (!type) {
    Variant v = value->eval(x);
    target = Address(x, W, slot);
    *target = std::move(v);
    return Flow::Normal;
  }
  // fast permits reading the value in the variable's own form, with no Variant in between. Types
  // not listed in the switch fall through to the general route.
  if (fast) {
    switch (type->elem) {
      case ElemType::Real:
      case ElemType::DateTime: {
        const double v = value->evalReal(x);
        *Address(x, W, slot) = Variant(v);
        return Flow::Normal;
      }
      case ElemType::Integer: {
        const std::int64_t v = value->evalInt(x);
        *Address(x, W, slot) = Variant(v);
        return Flow::Normal;
      }
      case ElemType::Boolean: {
        const bool v = value->evalBool(x);
        *Address(x, W, slot) = Variant(v);
        return Flow::Normal;
      }
      default: break;
    }
  }
  Variant v = value->eval(x);
  if (FitsType(*type, v)) {
    *Address(x, W, slot) = std::move(v);
    return Flow::Normal;
  }
  // The conversion is finished before the variable is touched, so a failing one leaves the old
  // value.
  try {
    Variant converted = ConvertForStore(*type, std::move(v));
    *Address(x, W, slot) = std::move(converted);
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
  return Flow::Normal;
}

template <Where W>
Flow CompoundAssignNode<W>::exec(Exec& x) const {
  // A constant right side is used where it lies; held is filled only for a computed one, and v
  // refers to whichever applies.
  Variant held;
  if (!constant) held = value->eval(x);
  const Variant& v = constant ? *constant : held;
  // The target is read after the right side was evaluated, so changes made by a call in it count
  // as the old value.
  Variant* target = Address(x, W, slot);
  // An Integer step is tried directly on the variable; if StepInPlace declines, the general
  // operator and the conversion to the variable's type do the work.
  if (v.kind() == Kind::Integer && StepInPlace(*target, op, v.asInt())) return Flow::Normal;
  try {
    Variant r = ops::Binary(op, *target, v);
    const TypeInfo* t = type;
    if constexpr (W == Where::Ref) t = x.refs[slot].type;
    *target = t ? ConvertForStore(*t, std::move(r)) : std::move(r);
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
  return Flow::Normal;
}

namespace {

// CounterStep::ranged and its figures where the relation is a range of
// Integers and the step one addition.
void SetRange(CounterStep& c) {
  // Turns a test such as "counter < 10" into a closed range: low is the smallest Integer, high is
  // 9, and span is high - low. A value v then passes exactly when v - low, taken as unsigned, is
  // at most span. For "counter = 5" low is 5 and span 0.
  constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min(), Max = std::numeric_limits<std::int64_t>::max();
  using B = ast::BinaryOp;
  if (c.op != B::Add && c.op != B::Sub) return;
  // The negation below would overflow for the smallest Integer, so that step stays unranged.
  if (c.op == B::Sub && c.by == Min) return;  // no Integer adds what that subtracts
  std::int64_t low = Min, high = Max;
  switch (c.relation) {
    case B::Eq: low = high = c.limit; break;
    case B::Lt:
      // Nothing is less than the smallest Integer, and limit - 1 would overflow; "greater than the
      // largest" is the mirror case.
      if (c.limit == Min) return;
      high = c.limit - 1;
      break;
    case B::Le: high = c.limit; break;
    case B::Gt:
      if (c.limit == Max) return;
      low = c.limit + 1;
      break;
    case B::Ge: low = c.limit; break;
    default: return;
  }
  c.ranged = true;
  c.low = low;
  // Subtracted as unsigned, since the width may exceed a signed Integer: from the smallest to the
  // largest it is 2^64 - 1.
  c.span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
  c.inc = c.op == B::Add ? c.by : -c.by;
}

}  // namespace

// Recognises a step that changes a variable by a constant Integer, and a condition that compares
// the same variable with a constant Integer. present alone means that only the step was
// recognised. A null condition is allowed: the cast then gives null and the step is returned by
// itself.
CounterStep CounterStepOf(const Stmt& step, const Node* condition) {
  CounterStep c;
  const auto take = [&c](const auto* n, Where where) {
    if (!n || !n->constant || n->constant->kind() != Kind::Integer) return;
    c.present = true;
    c.where = where;
    c.slot = n->slot;
    c.op = n->op;
    c.by = n->constant->asInt();
  };
  // A node has one concrete type, so at most one of the two calls fills c; steps on host variables
  // and reference parameters stay unrecognised.
  take(dynamic_cast<const CompoundAssignNode<Where::Local>*>(&step), Where::Local);
  take(dynamic_cast<const CompoundAssignNode<Where::Global>*>(&step), Where::Global);
  const auto* test = dynamic_cast<const TypedBinaryNode*>(condition);
  if (!c.present || !test || test->arith == Arith::Reals || test->rightShape != Shape::Const || !test->b.constant ||
      test->b.constant->kind() != Kind::Integer)
    return c;
  const Shape counterShape = c.where == Where::Local ? Shape::Local : Shape::Global;
  const bool relation = test->op == ast::BinaryOp::Eq || test->op == ast::BinaryOp::Ne || test->op == ast::BinaryOp::Lt ||
                        test->op == ast::BinaryOp::Le || test->op == ast::BinaryOp::Gt || test->op == ast::BinaryOp::Ge;
  // The slot number is not enough: local slot 2 and global slot 2 are different variables, so the
  // kind of storage is compared as well.
  if (relation && test->leftShape == counterShape && test->a.slot == c.slot) {
    c.testsCounter = true;
    c.relation = test->op;
    c.limit = test->b.constant->asInt();
    SetRange(c);
  }
  return c;
}

// The exec bodies of these templates are defined here, so every storage kind used elsewhere must
// be instantiated here, or linking fails.
template struct AssignNode<Where::Local>;
template struct AssignNode<Where::Global>;
template struct AssignNode<Where::Host>;
template struct AssignNode<Where::Ref>;
template struct CompoundAssignNode<Where::Local>;
template struct CompoundAssignNode<Where::Global>;
template struct CompoundAssignNode<Where::Host>;
template struct CompoundAssignNode<Where::Ref>;

// The seed keeps the low 32 bits of the Integer: -1 becomes 4294967295, and 2^32 + 1 becomes 1.
Flow RandSeedAssignNode::exec(Exec& x) const {
  const std::int64_t v = value->evalInt(x);
  *x.env.randSeed = static_cast<std::uint32_t>(v);
  return Flow::Normal;
}

// ---------------------------------------------------------------- loops

Flow ForNode::exec(Exec& x) const {
  // Start, end and step are evaluated once, in this order, before the counter is set. Changes the
  // body makes to variables used in them do not move the limit.
  const Variant first = start->eval(x);
  const Variant last = end->eval(x);
  Variant by = step ? step->eval(x) : Variant(std::int64_t{descending ? -1 : 1});
  try {
    by = by.toNumber();
    // A zero step would never reach the limit, so it is an error, for Integers and Reals alike.
    if ((by.kind() == Kind::Integer && by.asInt() == 0) || (by.kind() == Kind::Real && by.asReal() == 0))
      Throw(msg::ZeroStep, pos);
    // The sign of the step sets the direction; descending matters only for the default step of -1.
    const bool down = by.kind() == Kind::Integer ? by.asInt() < 0 : by.asReal() < 0;
    const TypeInfo* t = type;
    auto store = [&](Variant v) {
      Variant* target = Address(x, where, slot);
      const TypeInfo* tt = where == Where::Ref ? x.refs[slot].type : t;
      *target = tt ? ConvertForStore(*tt, std::move(v)) : std::move(v);
    };
    // The counter receives the start value even if the body then runs not once.
    store(first);
    const Variant limit = last.toNumber();
    // Integer counter and bounds: the fast loop.
    if (limit.kind() == Kind::Integer && by.kind() == Kind::Integer) {
      const std::int64_t stop = limit.asInt(), inc = by.asInt();
      // The counter's storage stays where it is while the loop runs (frames,
      // globals and host variables do not move; a reference keeps its target).
      Variant* v = Address(x, where, slot);
      for (;;) {
        // A counter whose declared type turned the start value into another kind, such as Real, is
        // left to the general loop below.
        if (v->kind() != Kind::Integer) break;
        const std::int64_t i = v->asInt();
        // The test comes before the body, so the counter ends one step past the limit: from 1 to 3
        // the body runs for 1, 2 and 3, and the counter is 4 afterwards.
        if (down ? i < stop : i > stop) return Flow::Normal;
        const Flow f = body->exec(x);
        Flow out;
        if (f != Flow::Normal && LoopFlow(x, f, &out)) return out;
        x.tick(pos);
        if (v->kind() != Kind::Integer) break;
        std::int64_t next;
        // A step beyond the Integer range is handed to ops::Add and the store's conversion, and
        // the general loop takes over from there.
        if (__builtin_add_overflow(v->asInt(), inc, &next)) {
          store(ops::Add(*v, by));
          break;
        }
        v->setInt(next);
      }
    }
    // The general loop compares and adds through the script's own operators, so it also serves
    // Real counters, limits and steps.
    for (;;) {
      const Variant& v = *Address(x, where, slot);
      const int c = ops::Compare(v, limit);
      if (down ? c < 0 : c > 0) return Flow::Normal;
      Flow out;
      if (LoopFlow(x, body->exec(x), &out)) return out;
      x.tick(pos);
      store(ops::Add(*Address(x, where, slot), by));
    }
  } catch (const Interrupt&) {
    throw;
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

Flow SwitchNode::exec(Exec& x) const {
  // The selector is evaluated once. Labels are evaluated in order until one matches, so later
  // label expressions do not run.
  const Variant sel = selector->eval(x);
  auto matches = [&](const LabelNode& l) {
    try {
      switch (l.form) {
        case ast::CaseLabel::Form::Value: return ops::Equal(sel, l.value->eval(x));
        case ast::CaseLabel::Form::Range:
          // Both ends belong to the range, and the upper one is evaluated only when the selector
          // is not below the lower one.
          return ops::Compare(sel, l.value->eval(x)) >= 0 && ops::Compare(sel, l.high->eval(x)) <= 0;
        case ast::CaseLabel::Form::Is: return ops::Relation(l.relation, sel, l.value->eval(x));
      }
    } catch (const Interrupt&) {
      throw;
    } catch (const ScriptError& e) {
      Rethrow(e, l.pos);
    }
    return false;
  };
  // arms.size() stands for "no arm chosen", and both searches below rely on it.
  std::size_t chosen = arms.size();
  for (std::size_t a = 0; a < arms.size() && chosen == arms.size(); ++a)
    for (const LabelNode& l : arms[a].labels)
      if (matches(l)) { chosen = a; break; }
  // The default arm is looked for after all labels have failed, so it may stand anywhere among the
  // arms.
  if (chosen == arms.size())
    for (std::size_t a = 0; a < arms.size(); ++a)
      if (arms[a].isDefault) { chosen = a; break; }
  // Returns true when the switch has to be left, with the flow to hand on in out; false means the
  // body ran to its end.
  auto run = [&](const std::vector<StmtPtr>& body, Flow* out) {
    for (const auto& s : body) {
      const Flow f = s->exec(x);
      if (f == Flow::Normal) continue;
      if (breakable && (f == Flow::Break || f == Flow::Continue)) {
        // A jump aimed further out counts one level off at this switch and goes on. With
        // jumpLevels 1, the count drops to 0 here and the next enclosing construct receives the
        // jump.
        if (x.jumpLevels > 0) { --x.jumpLevels; *out = f; return true; }
        // A plain break ends at the switch. A continue has no meaning for it and is passed on to
        // the enclosing loop.
        if (f == Flow::Break) { *out = Flow::Normal; return true; }
      }
      *out = f;
      return true;
    }
    return false;
  };
  Flow out = Flow::Normal;
  if (chosen == arms.size()) {
    if (hasDefaultBody) run(defaultBody, &out);
    return out;
  }
  if (!fallThrough) {
    run(arms[chosen].body, &out);
    return out;
  }
  // With fall-through, execution runs on from the chosen arm into the following ones until one of
  // them leaves.
  for (std::size_t a = chosen; a < arms.size(); ++a)
    if (run(arms[a].body, &out)) return out;
  return Flow::Normal;
}

// ---------------------------------------------------------------- control

Flow ReturnNode::exec(Exec& x) const {
  // Without a value the result slot keeps what the routine last put there.
  if (value) {
    Variant v = value->eval(x);
    if (!resultType || FitsType(*resultType, v)) {
      x.frame[resultSlot] = std::move(v);
      return Flow::Return;
    }
    try {
      x.frame[resultSlot] = resultType ? ConvertForStore(*resultType, std::move(v)) : std::move(v);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  // The flow merely ends the body. The caller reads the result from its slot, so the value must be
  // stored before this.
  return Flow::Return;
}

// Makes the error the current one while the handler runs, for a raise without value and for
// exceptionMessage. The caller must still be inside its catch block, because x.handling points at
// the caught object.
Flow TryNode::runHandler(Exec& x, const ScriptError& error) const {
  const ScriptError* outer = x.handling;
  // A copy, since handledMessage is overwritten just below and an outer handler needs its text
  // back.
  const std::string outerMessage = x.handledMessage;
  x.handling = &error;
  x.handledMessage = error.what();
  x.env.exceptionMessage = &x.handledMessage;
  // A negative slot means that the handler names no variable for the message.
  if (handlerSlot >= 0) x.frame[handlerSlot] = Variant(std::string_view(error.what()));
  struct Restore {
    Exec& x;
    const ScriptError* outer;
    const std::string& message;
    // Runs however the handler ends, by a jump or by a new error, so nested handlers unwind to the
    // right outer error. message refers to outerMessage, which was declared earlier and therefore
    // still exists here.
    ~Restore() {
      x.handling = outer;
      x.handledMessage = message;
      x.env.exceptionMessage = outer ? &x.handledMessage : &x.emptyMessage;
    }
  } restore{x, outer, outerMessage};
  return handler->exec(x);
}

Flow TryNode::exec(Exec& x) const {
  Flow flow = Flow::Normal;
  if (!handler && !finallyBody) return body->exec(x);  // B Try..End Try: errors go on
  if (!finallyBody) {
    try {
      return body->exec(x);
    } catch (const Interrupt&) {
      // An Interrupt is a ScriptError too, so its clause has to come first; otherwise a script
      // could catch the request to stop it. It also passes without running the finally part.
      throw;
    } catch (const ScriptError& e) {
      return runHandler(x, e);
    }
  }
  // The outer try sees errors of the body when there is no handler, and errors raised by the
  // handler itself, so the finally part runs in both cases.
  try {
    if (handler) {
      try {
        flow = body->exec(x);
      } catch (const Interrupt&) {
        throw;
      } catch (const ScriptError& e) {
        flow = runHandler(x, e);
      }
    } else {
      flow = body->exec(x);
    }
  } catch (const Interrupt&) {
    throw;
  } catch (const ScriptError&) {
    // The finally part runs, then the error goes on (unless the finally part raises its own).
    const int levels = x.jumpLevels;
    const Flow f = finallyBody->exec(x);
    // A return or jump out of the finally part takes the place of the pending error, which is
    // dropped.
    if (f != Flow::Normal) return f;
    x.jumpLevels = levels;
    throw;
  }
  // Statements in the finally part may change jumpLevels, so the count belonging to the pending
  // flow is saved and put back. A break that still has one level to go therefore keeps it.
  const int levels = x.jumpLevels;
  const Flow f = finallyBody->exec(x);
  if (f != Flow::Normal) return f;
  x.jumpLevels = levels;
  return flow;
}

Flow RaiseNode::exec(Exec& x) const {
  if (!value) {
    // Raises the handled error again with its original message and position, not with the position
    // of this statement.
    if (x.handling) throw ScriptError(x.handling->what(), x.handling->line(), x.handling->column());
    Throw(msg::NotAllowedHere("raise"), pos);
  }
  const Variant v = value->eval(x);
  std::string text;
  try {
    text = v.toText();
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
  throw ScriptError(std::move(text), pos.line, pos.column);
}

Flow ReDimNode::exec(Exec& x) const {
  Bounds b[MaxArrayDims];
  if (highs.size() > MaxArrayDims) Throw(msg::BadArrayBounds, pos);
  for (std::size_t i = 0; i < highs.size(); ++i) {
    // lows runs parallel to highs and holds null where no lower bound was given, which means 0.
    const std::int64_t low = lows[i] ? lows[i]->evalInt(x) : 0;
    const std::int64_t high = highs[i]->evalInt(x);
    b[i] = Bounds{low, high};
  }
  const std::span<const Bounds> dims(b, highs.size());
  Variant* target = Address(x, where, slot);
  try {
    // Elements are kept only while the number of dimensions stays the same. Otherwise a new array
    // replaces the old one, even with preserve.
    if (preserve && target->kind() == Kind::Array && target->dimCount() == static_cast<int>(highs.size())) {
      target->resize(dims);
    } else {
      // The declared element type comes first, then that of the array now in the variable, and
      // Variant if there is neither.
      const ElemType elem = type && type->isArray ? type->elem
                            : target->kind() == Kind::Array ? target->elemType() : ElemType::Variant;
      *target = Variant::array(dims, elem);
    }
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
  return Flow::Normal;
}

// ---------------------------------------------------------------- calls

void CallNode::evalArgs(Exec& x, Variant* dst, Ref* refs,
                        std::vector<std::pair<int, std::vector<std::int64_t>>>* elems) const {
  // Counts by-reference arguments alone: for value, reference, value, reference, the references go
  // to refs 0 and 1. Without refs, as in library and host calls, by-reference arguments are copied
  // into dst and writeBack returns them afterwards.
  int refIndex = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ArgSpec& a = args[i];
    if (!a.byRef) {
      Variant v = a.value->eval(x);
      if (FitsType(a.paramType, v)) {
        dst[i] = std::move(v);
      } else {
        try {
          dst[i] = ConvertForStore(a.paramType, std::move(v));
        } catch (const ScriptError& e) {
          Rethrow(e, pos);  // a conversion of an argument fails at the call
        }
      }
      continue;
    }
    if (a.elementIndex.empty()) {
      if (refs) {
        // A reference parameter passed on hands over its own Ref, so the callee reaches the
        // original variable and its type directly.
        refs[refIndex++] = a.where == Where::Ref ? x.refs[a.slot] : Ref{Address(x, a.where, a.slot), a.varType};
      } else {
        dst[i] = *Address(x, a.where, a.slot);
      }
      continue;
    }
    // The indices are evaluated once and kept for the write-back, so the result returns to the
    // same element even if the callee changes the index variables.
    std::vector<std::int64_t> idx(a.elementIndex.size());
    for (std::size_t k = 0; k < idx.size(); ++k) idx[k] = a.elementIndex[k]->evalInt(x);
    try {
      // The string base of -1 rules out a single character as a by-reference argument.
      dst[i] = IndexValue(*Address(x, a.where, a.slot), idx, -1);
    } catch (const ScriptError& e) {
      Rethrow(e, a.elementIndex[0]->pos);
    }
    // The alias points at the copy in dst. It has no type, because the conversion to the element
    // type happens when writeBack stores it.
    if (refs) refs[refIndex++] = Ref{dst + i, nullptr};
    elems->emplace_back(static_cast<int>(i), std::move(idx));
  }
}

void CallNode::writeBack(Exec& x, const Variant* values,
                         const std::vector<std::pair<int, std::vector<std::int64_t>>>& elems,
                         bool allByRefCopy) const {
  // The addresses are those of the caller, so its frame and references must be in place here. The
  // operator passed below has no effect in a plain store.
  for (const auto& [i, idx] : elems) {
    const ArgSpec& a = args[static_cast<std::size_t>(i)];
    try {
      StoreIndexed(*Address(x, a.where, a.slot), idx, -1, values[i], ast::BinaryOp::Add, false);
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
  // Routine calls stop here, since their whole-variable arguments were aliases and are already
  // written; library and host calls worked on copies.
  if (!allByRefCopy) return;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ArgSpec& a = args[i];
    if (!a.byRef || !a.elementIndex.empty()) continue;
    const Ref r = a.where == Where::Ref ? x.refs[a.slot] : Ref{Address(x, a.where, a.slot), a.varType};
    try {
      *r.target = r.type ? ConvertForStore(*r.type, values[i]) : values[i];
    } catch (const ScriptError& e) {
      Rethrow(e, pos);
    }
  }
}

// Restores the caller's frame on every way out of a call.
struct FrameGuard {
  Exec& x;
  Variant* frame;
  Ref* refs;
  Variant* sp;
  Ref* refSp;
  Variant* callee;
  int size;
  // Saves the caller's pointers as they are now, so it must be built before x.sp, x.refSp or the
  // frame move.
  FrameGuard(Exec& e, Variant* calleeFrame, int frameSize)
      : x(e), frame(e.frame), refs(e.refs), sp(e.sp), refSp(e.refSp), callee(calleeFrame), size(frameSize) {}
  ~FrameGuard() {
    // Release texts and arrays now, so that the caller's copies stay sole owners.
    for (int i = 0; i < size; ++i)
      if (callee[i].kind() >= Kind::String) callee[i] = Variant();
    x.frame = frame;
    x.refs = refs;
    x.sp = sp;
    x.refSp = refSp;
  }
};


// The caller's frame back after a call without by-reference parameters (the
// reference area is left as it is): fewer stores on the common path.
struct ValueFrameGuard {
  Exec& x;
  Variant* frame;
  Variant* callee;
  int size;
  int depth;
  // The frame began at the caller's x.sp, so callee doubles as the old stack pointer. Depth is set
  // back to its saved value, which is also right if the call failed before raising it.
  ~ValueFrameGuard() {
    for (Variant *slot = callee, *end = callee + size; slot != end; ++slot)
      if (slot->kind() >= Kind::String) *slot = Variant();
    x.frame = frame;
    x.sp = callee;
    x.depth = depth;
  }
};

// A call that finds no room: the checks in their order (depth and thread
// stack first, then the call counts as a tick, then the value stack).
[[noreturn, gnu::noinline, gnu::cold]] void CallWithoutRoom(Exec& x, ast::Pos pos) {
  // The caller's combined check does not say which limit was hit, so depth and thread stack are
  // tested again. This function's own frame lies deeper than the caller's, so a stack limit hit
  // there shows here too.
  if (x.depth >= x.maxDepth || static_cast<const char*>(__builtin_frame_address(0)) < x.stackLimit)
    Throw(msg::RecursionTooDeep, pos);
  x.tick(pos);
  Throw(msg::RecursionTooDeep, pos);
}

// Must run once the arguments are complete and before the first call, because invoke relies on
// byValueOnly, quick and intArgs. The QuickArg pointers do not own their nodes; args does.
void RoutineCallNode::prepare() {
  byValueOnly = std::none_of(args.begin(), args.end(), [](const ArgSpec& a) { return a.byRef; });
  quick.clear();
  if (!byValueOnly) return;
  for (const ArgSpec& a : args) {
    QuickArg q;
    q.value = a.value.get();
    q.mode = a.intFast ? QuickArg::Mode::Int : a.paramType.isVariant() ? QuickArg::Mode::Any : QuickArg::Mode::Convert;
    quick.push_back(q);
  }
  // Also true for an empty list, so a call without arguments takes the Integer loop with no
  // rounds.
  intArgs = std::all_of(quick.begin(), quick.end(), [](const QuickArg& q) { return q.mode == QuickArg::Mode::Int; });
}

void RoutineCallNode::convertArg(Exec& x, const ArgSpec& a, Variant& slot) const {
  Variant v = a.value->eval(x);
  if (FitsType(a.paramType, v)) {
    slot = std::move(v);
    return;
  }
  try {
    slot = ConvertForStore(a.paramType, std::move(v));
  } catch (const ScriptError& e) {
    Rethrow(e, pos);  // a conversion of an argument fails at the call
  }
}

// Omitted arguments take their defaults; the other slots their initial values.
void RoutineCallNode::initFrame(const RoutineCode& r, Variant* callee, int argCount) const {
  // Both tables are indexed by slot. With 1 argument, 3 parameters and 5 slots, slots 1 and 2 come
  // from defaults, 3 and 4 from frameDefaults.
  for (int i = argCount; i < r.paramCount; ++i) callee[i] = defaults[static_cast<std::size_t>(i)];
  for (int i = r.paramCount; i < r.frameSize; ++i) callee[i] = r.frameDefaults[static_cast<std::size_t>(i)];
}

// Runs the call; take(result slot) reads the result before the frame is cleared.
// The routine's figures are read into locals once: stores into the frame could
// otherwise alias them and force a reload after every step.
template <typename Take>
auto RoutineCallNode::invoke(Exec& x, Take take) const {
  // No by-reference argument means no by-reference parameter (those take no default).
  if (!byValueOnly) return invokeWithRefs(x, take);
  const RoutineCode& r = *routine;
  const int frameSize = r.frameSize;
  const int paramCount = r.paramCount;
  Variant* const callee = x.sp;
  // One combined test covers the three limits on the common path; which of them failed is sorted
  // out in CallWithoutRoom.
  if (x.depth >= x.maxDepth || static_cast<const char*>(__builtin_frame_address(0)) < x.stackLimit ||
      callee + frameSize > x.stackEnd) [[unlikely]]
    CallWithoutRoom(x, pos);
  x.tick(pos);
  // Must be built before x.sp moves, and it looks only at the first releaseSize slots when it
  // clears the frame.
  ValueFrameGuard guard{x, x.frame, callee, r.releaseSize, x.depth};
  // The slots are reserved before the arguments are evaluated, so a call inside an argument places
  // its own frame above them. x.frame stays the caller's until the arguments are done, since they
  // read the caller's variables.
  x.sp = callee + frameSize;
  const QuickArg* const quickArgs = quick.data();
  const int argCount = static_cast<int>(quick.size());
  if (intArgs) {
    for (int i = 0; i < argCount; ++i) callee[i].setInt(quickArgs[i].value->evalInt(x));
  } else {
    for (int i = 0; i < argCount; ++i) {
      const QuickArg& a = quickArgs[i];
      if (a.mode == QuickArg::Mode::Int) callee[i].setInt(a.value->evalInt(x));
      else if (a.mode == QuickArg::Mode::Any) {
        const Num n = a.value->evalNum(x);
        Store(x, callee[i], n);
      }
      else convertArg(x, args[static_cast<std::size_t>(i)], callee[i]);
    }
  }
  // With no parameter omitted and scalar locals only, the initial values are copied by
  // assignScalar; other frames go through initFrame.
  if (argCount == paramCount && r.scalarLocals) {
    const Variant* initial = r.frameDefaults.data() + paramCount;
    for (Variant *slot = callee + paramCount, *end = callee + frameSize; slot != end; ++slot, ++initial)
      slot->assignScalar(*initial);
  } else {
    initFrame(r, callee, argCount);
  }
  const int resultSlot = r.resultSlot;
  x.frame = callee;
  ++x.depth;
  r.body->exec(x);
  // take must produce its result here, before the guard clears the callee's slots on the way out.
  if (resultSlot >= 0) [[likely]] return take(callee[resultSlot]);
  Variant none;
  return take(none);
}

// The same with by-reference arguments: aliases, and array elements copied in and out.
template <typename Take>
auto RoutineCallNode::invokeWithRefs(Exec& x, Take take) const {
  const RoutineCode& r = *routine;
  if (x.depth >= x.maxDepth || static_cast<const char*>(__builtin_frame_address(0)) < x.stackLimit)
    Throw(msg::RecursionTooDeep, pos);
  x.tick(pos);
  Variant* callee = x.sp;
  Ref* calleeRefs = x.refSp;
  if (callee + r.frameSize > x.stackEnd || calleeRefs + r.refCount > x.refEnd) Throw(msg::RecursionTooDeep, pos);
  // Built after the room check and before the pointers move, so a refused call changes neither
  // stack.
  FrameGuard guard(x, callee, r.frameSize);
  x.sp += r.frameSize;
  x.refSp += r.refCount;
  std::vector<std::pair<int, std::vector<std::int64_t>>> elems;
  evalArgs(x, callee, calleeRefs, hasElementRefs ? &elems : nullptr);
  for (int i = static_cast<int>(args.size()); i < r.paramCount; ++i) callee[i] = defaults[static_cast<std::size_t>(i)];
  for (int i = r.paramCount; i < r.frameSize; ++i) callee[i] = r.frameDefaults[static_cast<std::size_t>(i)];
  x.frame = callee;
  x.refs = calleeRefs;
  ++x.depth;
  // FrameGuard does not restore the depth, so it is counted down separately, also when the body
  // throws.
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{x.depth};
  r.body->exec(x);
  Variant none;
  // The result is taken before the write-back and before the frame is cleared. If the body throws,
  // element arguments are not written back, while writes through aliases to whole variables
  // remain.
  auto result = take(r.resultSlot >= 0 ? callee[r.resultSlot] : none);
  if (!elems.empty()) {
    // The write-back needs the caller's variables, so its frame returns early. The copies in
    // callee are still intact, as the guard clears them only at the end.
    x.frame = guard.frame;
    x.refs = guard.refs;
    writeBack(x, callee, elems, false);
  }
  return result;
}

Variant RoutineCallNode::eval(Exec& x) const {
  return invoke(x, [](Variant& result) { return std::move(result); });
}

namespace {

// A result of another kind, converted while the callee's frame still holds it;
// a failure reports at the call.
[[gnu::noinline]] std::int64_t ResultToInt(const Variant& result, ast::Pos pos) {
  try {
    return result.toInt();
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

[[gnu::noinline]] double ResultToReal(const Variant& result, ast::Pos pos) {
  try {
    return result.toReal();
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

}  // namespace

Num RoutineCallNode::evalNum(Exec& x) const {
  return invoke(x, [&x](Variant& result) { return NumOf(x, std::move(result)); });
}

std::int64_t RoutineCallNode::evalInt(Exec& x) const {
  // An Integer result is read straight out of the result slot, without moving a Variant out of the
  // frame first.
  return invoke(x, [this](Variant& result) -> std::int64_t {
    if (result.kind() == Kind::Integer) return result.asInt();
    return ResultToInt(result, pos);
  });
}

double RoutineCallNode::evalReal(Exec& x) const {
  return invoke(x, [this](Variant& result) -> double {
    if (result.kind() == Kind::Real) return result.asReal();
    return ResultToReal(result, pos);
  });
}

namespace {

// Reserves argument slots on the value stack for library and host calls, which need no frame of
// their own.
struct ArgArea {
  Exec& x;
  Variant* base;
  std::size_t count;
  Variant* sp;
  ArgArea(Exec& e, std::size_t n, ast::Pos pos) : x(e), base(e.sp), count(n), sp(e.sp) {
    // Thrown before x.sp moves: the destructor of a half-built object does not run, so there must
    // be nothing to undo yet.
    if (base + n > x.stackEnd) Throw(msg::RecursionTooDeep, pos);
    x.sp += n;
  }
  ~ArgArea() {
    for (std::size_t i = 0; i < count; ++i) base[i] = Variant();
    x.sp = sp;
  }
};

}  // namespace

Variant LibraryCallNode::eval(Exec& x) const {
  // A library call may carry more arguments than there are defaults, so the area takes the larger
  // count.
  const std::size_t total = std::max(args.size(), defaults.size());
  ArgArea area(x, total, pos);
  std::vector<std::pair<int, std::vector<std::int64_t>>> elems;
  evalArgs(x, area.base, nullptr, &elems);
  for (std::size_t i = args.size(); i < total; ++i) area.base[i] = defaults[i];
  Variant result;
  LibraryCall call{std::span<Variant>(area.base, total), result, x.env, dynamicArrayArgs};
  try {
    function->handler(call);
  } catch (const Interrupt&) {
    throw;
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  } catch (const std::bad_alloc&) {
    Throw(msg::OutOfMemory, pos);  // the platform's text never reaches the user
  } catch (const std::length_error&) {
    Throw(msg::OutOfMemory, pos);
  } catch (const std::exception& e) {
    // Other C++ exceptions become script errors at the call, so a script can handle them like its
    // own.
    Throw(e.what(), pos);
  }
  // Reached only if the handler returned; after an error the by-reference arguments of the caller
  // keep their values.
  if (hasByRef) writeBack(x, area.base, elems, true);
  if (!isFunction) return {};
  if (FitsType(resultType, result)) return result;
  try {
    return ConvertForStore(resultType, std::move(result));
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

Variant HostCallNode::eval(Exec& x) const {
  // Here the defaults set the number of slots, one for each entry, and given arguments fill the
  // first of them.
  const std::size_t total = defaults.size();
  ArgArea area(x, total, pos);
  std::vector<std::pair<int, std::vector<std::int64_t>>> elems;
  evalArgs(x, area.base, nullptr, &elems);
  for (std::size_t i = args.size(); i < total; ++i) area.base[i] = defaults[i];
  Variant result;
  CallContext call{x.env.host, *x.script, upperName, id, std::span<Variant>(area.base, total), result};
  try {
    handler(call);
  } catch (const Interrupt&) {
    throw;
  } catch (const ScriptError& e) {
    // Always reports the position of the call, unlike Rethrow, which would keep a position the
    // host's error already carries.
    throw ScriptError(e.what(), pos.line, pos.column);
  } catch (const std::bad_alloc&) {
    Throw(msg::OutOfMemory, pos);  // the platform's text never reaches the user
  } catch (const std::length_error&) {
    Throw(msg::OutOfMemory, pos);
  } catch (const std::exception& e) {
    Throw(e.what(), pos);
  } catch (...) {
    // Host code may throw types not derived from std::exception. They carry no text to read, so
    // the message names the function instead.
    Throw(msg::HostFunctionFailed(upperName), pos);
  }
  if (hasByRef) writeBack(x, area.base, elems, true);
  if (!isFunction) return {};
  if (FitsType(resultType, result)) return result;
  try {
    return ConvertForStore(resultType, std::move(result));
  } catch (const ScriptError& e) {
    Rethrow(e, pos);
  }
}

}  // namespace volmerix::script::rt
