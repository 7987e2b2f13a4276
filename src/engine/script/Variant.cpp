/*
 * Implements the script's value type: a kind tag with either a plain value or a pointer to a
 * reference-counted string or array buffer. Each buffer is charged to a per-thread memory budget
 * before it is allocated and remembers its charge, which releaseBuffer gives back when the last
 * reference goes. Writers of a buffer first make sure that they are its sole owner, by copying a
 * shared array or by declining to append to a shared string. Conversions between kinds meet in
 * ParseNumber for text and in RealToInt for Reals, and failures are thrown as ScriptError without
 * a position.
 */
#include "script/Variant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/NumberFormat.h"
#include "script/Messages.h"
#include "script/Utf8.h"

namespace volmerix::script {


using detail::ArrayRep;
using detail::StringRep;

namespace {

[[noreturn]] void Fail(std::string_view message) { throw ScriptError(std::string(message)); }

// Per thread, so no locking is needed. A buffer is counted on the thread that makes it and
// discounted on the thread that drops its last reference.
thread_local std::int64_t ThreadLive = 0;
thread_local std::int64_t ThreadLimit = memory::NoLimit;

// Whether bytes more fit under the thread's limit. The live count can be
// below 0 on a thread that frees what others made.
bool Fits(std::int64_t bytes) {
  std::int64_t total = 0;
  // The overflow test comes first, so a huge request is refused instead of wrapping round to a
  // small total.
  return !__builtin_add_overflow(ThreadLive, bytes, &total) && total <= ThreadLimit;
}

// Counts bytes against the thread's budget, or throws when they do not fit.
void Charge(std::int64_t bytes) {
  if (!Fits(bytes)) Fail(msg::OutOfMemory);
  ThreadLive += bytes;
}

std::int64_t StringBytes(std::size_t capacity) {
  return static_cast<std::int64_t>(sizeof(StringRep) + capacity);
}

std::int64_t ArrayBytes(std::size_t count) {
  return static_cast<std::int64_t>(sizeof(ArrayRep) + count * sizeof(Variant));
}

StringRep* MakeString(std::string&& text) {
  // Charges the capacity rather than the size, since the moved text brings its whole allocation
  // along.
  const std::int64_t bytes = StringBytes(text.capacity());
  Charge(bytes);
  auto* rep = new StringRep;
  rep->charged = bytes;
  rep->ascii = IsAscii(text);
  // In ASCII text bytes and code points are the same, so only other texts need the slower count.
  rep->length = rep->ascii ? static_cast<std::int64_t>(text.size()) : CodePointCount(text);
  rep->text = std::move(text);
  return rep;
}

// A new array buffer charged for `count` elements; the caller fills the items.
ArrayRep* MakeArrayRep(std::size_t count) {
  const std::int64_t bytes = ArrayBytes(count);
  Charge(bytes);
  auto* rep = new ArrayRep;
  rep->charged = bytes;
  return rep;
}

std::int64_t CheckedCount(std::span<const Bounds> dims) {
  if (dims.empty() || dims.size() > MaxArrayDims) Fail(msg::BadArrayBounds);
  std::int64_t total = 1;
  for (const Bounds& b : dims) {
    // An upper bound one below the lower one is allowed and means an empty dimension: 1 to 0 holds
    // no elements.
    if (b.high < b.low - 1 || b.low < -(std::int64_t{1} << 62) || b.high > (std::int64_t{1} << 62))
      Fail(msg::BadArrayBounds);
    const std::int64_t n = b.count();
    if (n > MaxArrayElements) Fail(msg::ArrayTooBig);
    total *= n;
    // The product is checked after every dimension, so each multiplication starts from two factors
    // that are already within the element limit.
    if (total > MaxArrayElements) Fail(msg::ArrayTooBig);
  }
  return total;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Euclidean modulo, so that -1 becomes 255 for a Byte.
std::int64_t Wrap(std::int64_t value, std::int64_t modulus) {
  std::int64_t r = value % modulus;
  // The remainder takes the sign of the dividend: -300 % 256 is -44, and adding 256 gives 212.
  return r < 0 ? r + modulus : r;
}

}  // namespace

// ---------------------------------------------------------------- memory budget

namespace memory {

std::int64_t LiveBytes() { return ThreadLive; }
std::int64_t Limit() { return ThreadLimit; }

// Only tests whether the bytes would fit and counts nothing, so a later allocation is still
// charged in full.
void Reserve(std::int64_t bytes) {
  if (!Fits(bytes)) Fail(msg::OutOfMemory);
}

// Scopes nest, each restoring the limit it found. The live count is left alone, so under a limit
// below it new charges fail until enough has been freed.
LimitScope::LimitScope(std::int64_t limit) : previous_(ThreadLimit) { ThreadLimit = limit; }
LimitScope::~LimitScope() { ThreadLimit = previous_; }

}  // namespace memory

// ---------------------------------------------------------------- construction

Variant::Variant(std::string_view text) : kind_(Kind::String) { str_ = MakeString(std::string(text)); }

Variant::Variant(std::string&& text) : kind_(Kind::String) { str_ = MakeString(std::move(text)); }

Variant Variant::array(std::initializer_list<Bounds> dims, ElemType elem) {
  return array(std::span<const Bounds>(dims.begin(), dims.size()), elem);
}

Variant Variant::array(std::span<const Bounds> dims, ElemType elem) {
  // The bounds are checked before anything is charged or allocated.
  const std::int64_t total = CheckedCount(dims);
  auto* rep = MakeArrayRep(static_cast<std::size_t>(total));
  rep->elem = elem;
  rep->dimCount = static_cast<int>(dims.size());
  for (std::size_t i = 0; i < dims.size(); ++i) rep->dims[i] = dims[i];
  rep->items.assign(static_cast<std::size_t>(total), DefaultOf(elem));
  Variant v;
  v.kind_ = Kind::Array;
  v.arr_ = rep;
  return v;
}

void Variant::retainBuffer() const {
  // Relaxed order is enough here, because the caller already holds a reference that keeps the
  // buffer alive.
  if (kind_ == Kind::String) str_->refs.fetch_add(1, std::memory_order_relaxed);
  else if (kind_ == Kind::Array) arr_->refs.fetch_add(1, std::memory_order_relaxed);
}

void Variant::releaseBuffer() {
  if (kind_ == Kind::String) {
    // The decrement that reaches zero must see what other threads did with the buffer before they
    // let go of it, hence acquire and release order.
    if (str_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      ThreadLive -= str_->charged;
      delete str_;
    }
    return;
  }
  if (kind_ != Kind::Array || arr_->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // Arrays nested in Variant elements (v := [v] in a loop) are freed one after
  // another rather than recursively, so that no depth of nesting overflows the stack.
  thread_local std::vector<ArrayRep*> pending;
  thread_local bool draining = false;
  pending.push_back(arr_);
  // A nested call, made while the loop below destroys elements, only queues its buffer; the
  // outermost call frees it.
  if (draining) return;
  draining = true;
  while (!pending.empty()) {
    ArrayRep* rep = pending.back();
    pending.pop_back();
    // The items are moved out so that the buffer is gone before its elements are destroyed. The
    // loop reads pending afresh on each turn, since clearing the items can add to it.
    std::vector<Variant> items = std::move(rep->items);
    ThreadLive -= rep->charged;
    delete rep;
    items.clear();  // nested arrays land on `pending`
  }
  draining = false;
}

// ---------------------------------------------------------------- conversions

std::int64_t RealToInt(double value) {
  // Fractions go up to the next whole number: 2.1 gives 3 and -2.7 gives -2.
  const double up = std::ceil(value);
  constexpr double limit = 9223372036854775808.0;  // 2^63
  // Written as a negated range test so that NaN, for which both comparisons are false, fails too.
  // -2^63 is accepted, while 2^63 is one past the largest Integer and is not.
  if (!(up >= -limit && up < limit)) Fail(msg::IntegerOverflow);
  return static_cast<std::int64_t>(up);
}

std::int64_t Variant::toInt() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null: return 0;
    case Kind::Integer: return int_;
    case Kind::Real: return RealToInt(real_);
    case Kind::Boolean: return bool_ ? 1 : 0;
    case Kind::String: {
      const Variant n = ParseNumber(str_->text);
      // ParseNumber returns an Integer or a Real, nothing else, so these two cases are complete.
      // Text with a fraction is rounded as a Real is: "2.1" gives 3.
      return n.kind_ == Kind::Integer ? n.int_ : RealToInt(n.real_);
    }
    case Kind::Array: break;
  }
  Fail(msg::IncompatibleTypes);
}

double Variant::toReal() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null: return 0.0;
    case Kind::Integer: return static_cast<double>(int_);
    case Kind::Real: return real_;
    case Kind::Boolean: return bool_ ? 1.0 : 0.0;
    case Kind::String: {
      const Variant n = ParseNumber(str_->text);
      // An Integer beyond 2^53 may lose its lowest digits when it becomes a double.
      return n.kind_ == Kind::Integer ? static_cast<double>(n.int_) : n.real_;
    }
    case Kind::Array: break;
  }
  Fail(msg::IncompatibleTypes);
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Folds only A to Z, independent of the locale; other bytes must match exactly.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool Variant::toBool() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null: return false;
    case Kind::Integer: return int_ != 0;
    case Kind::Real: return real_ != 0.0;
    case Kind::Boolean: return bool_;
    case Kind::String: {
      const std::string_view s = str_->text;
      // The words are compared without trimming, whereas the number parser skips blanks: " 1 " is
      // true, but " true " is an error, as is empty text.
      if (EqualsIgnoringCase(s, "true")) return true;
      if (EqualsIgnoringCase(s, "false")) return false;
      const auto n = TryParseNumber(s);
      if (!n) Fail(msg::NotABoolean(s));
      return n->kind_ == Kind::Integer ? n->int_ != 0 : n->real_ != 0.0;
    }
    case Kind::Array: break;
  }
  Fail(msg::IncompatibleTypes);
}

std::string Variant::toText() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null: return {};
    case Kind::Integer: return std::to_string(int_);
    case Kind::Real: return volmerix::FloatToStr(real_);
    case Kind::Boolean: return bool_ ? "True" : "False";
    case Kind::String: return str_->text;
    case Kind::Array: break;
  }
  Fail(msg::IncompatibleTypes);
}

// Keeps the Integer or Real distinction that toInt and toReal give up, so "5" stays an Integer and
// "5.0" becomes a Real.
Variant Variant::toNumber() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null: return Variant(std::int64_t{0});
    case Kind::Integer:
    case Kind::Real: return *this;
    case Kind::Boolean: return Variant(std::int64_t{bool_ ? 1 : 0});
    case Kind::String: return ParseNumber(str_->text);
    case Kind::Array: break;
  }
  Fail(msg::IncompatibleTypes);
}

// ---------------------------------------------------------------- strings

std::string_view Variant::str() const { return str_->text; }
// This and its two neighbours read the string buffer without a kind test; the caller must know
// that the value is a String.
std::int64_t Variant::strLength() const { return str_->length; }
bool Variant::strAscii() const { return str_->ascii; }

// Both operands must be Strings, as no kind is tested here.
Variant Variant::concat(const Variant& a, const Variant& b) {
  const std::size_t size = a.str_->text.size() + b.str_->text.size();
  const std::int64_t bytes = StringBytes(size);
  Charge(bytes);
  auto* rep = new StringRep;
  rep->charged = bytes;
  // Reserving the full size first lets both appends run without growing the buffer again.
  rep->text.reserve(size);
  rep->text.append(a.str_->text).append(b.str_->text);
  rep->ascii = a.str_->ascii && b.str_->ascii;
  // For well-formed operands the stored counts simply add up, so the joined text is not scanned.
  rep->length = a.str_->length + b.str_->length;
  Variant v;
  v.kind_ = Kind::String;
  v.str_ = rep;
  return v;
}

// Returns false with nothing changed when the append cannot be done here, leaving the caller to
// build a new string. This saves copying the whole text each time in a loop that extends one
// string.
bool Variant::appendInPlace(const Variant& piece) {
  if (kind_ != Kind::String || piece.kind_ != Kind::String) return false;
  // Another holder of the buffer would see its text change, so only a sole owner may append.
  if (str_->refs.load(std::memory_order_acquire) != 1 || str_ == piece.str_) return false;
  std::string& text = str_->text;
  const std::size_t size = text.size() + piece.str_->text.size();
  if (size > text.capacity()) {
    // Grow geometrically, as append would, but charge the new room first.
    const std::size_t room = std::max(size, 2 * text.capacity());
    const std::int64_t bytes = StringBytes(room);
    // Only the difference to the present charge is added. If it does not fit, the throw comes
    // before the text is touched.
    Charge(bytes - str_->charged);
    text.reserve(room);
    // reserve may give more room than asked for. The count and the stored charge are both moved to
    // the real capacity, so that releasing gives back exactly what was counted.
    ThreadLive += StringBytes(text.capacity()) - bytes;
    str_->charged = StringBytes(text.capacity());
  }
  text.append(piece.str_->text);
  str_->ascii = str_->ascii && piece.str_->ascii;
  str_->length += piece.str_->length;
  return true;
}

// ---------------------------------------------------------------- arrays

int Variant::dimCount() const { return kind_ == Kind::Array ? arr_->dimCount : 0; }

// Dimensions are numbered from 1, while the stored array starts at 0.
Bounds Variant::bounds(int dim) const {
  if (kind_ != Kind::Array) Fail(msg::IncompatibleTypes);
  if (dim < 1 || dim > arr_->dimCount) Fail(msg::IndexOutOfRange);
  return arr_->dims[dim - 1];
}

ElemType Variant::elemType() const { return kind_ == Kind::Array ? arr_->elem : ElemType::Variant; }

std::int64_t Variant::elementCount() const {
  return kind_ == Kind::Array ? static_cast<std::int64_t>(arr_->items.size()) : 0;
}

std::span<const Variant> Variant::elements() const {
  if (kind_ != Kind::Array) return {};
  return arr_->items;
}

// Expects an Array. Must run before any write to the items, or every other value sharing the
// buffer would change as well.
void Variant::unshareArray() {
  if (arr_->refs.load(std::memory_order_acquire) == 1) return;
  // The copy is charged and filled before the old reference is dropped, so running out of budget
  // here leaves the value as it was.
  auto* copy = MakeArrayRep(arr_->items.size());
  copy->elem = arr_->elem;
  copy->dimCount = arr_->dimCount;
  std::memcpy(copy->dims, arr_->dims, sizeof copy->dims);
  copy->items = arr_->items;
  release();
  kind_ = Kind::Array;
  arr_ = copy;
}

// Hands out the items for direct writing with no conversion, so the caller has to store values
// that suit the element type.
std::span<Variant> Variant::mutableElements() {
  if (kind_ != Kind::Array) return {};
  unshareArray();
  return arr_->items;
}

std::int64_t Variant::flatIndex(std::span<const std::int64_t> index) const {
  if (kind_ != Kind::Array) Fail(msg::IncompatibleTypes);
  if (static_cast<int>(index.size()) != arr_->dimCount) Fail(msg::WrongIndexCount);
  std::int64_t flat = 0;
  for (int d = 0; d < arr_->dimCount; ++d) {
    const Bounds& b = arr_->dims[d];
    const std::int64_t i = index[d];
    if (i < b.low || i > b.high) Fail(msg::IndexOutOfRange);
    // Row-major order, the last index moving fastest. With bounds 0 to 2 and 1 to 4, index (2, 3)
    // gives 2, then 2 * 4 + 2 = 10.
    flat = flat * b.count() + (i - b.low);
  }
  return flat;
}

Variant Variant::at(std::initializer_list<std::int64_t> index) const {
  return at(std::span<const std::int64_t>(index.begin(), index.size()));
}

Variant Variant::at(std::span<const std::int64_t> index) const {
  return arr_->items[static_cast<std::size_t>(flatIndex(index))];
}

void Variant::set(std::initializer_list<std::int64_t> index, const Variant& v) {
  set(std::span<const std::int64_t>(index.begin(), index.size()), v);
}

void Variant::set(std::span<const std::int64_t> index, const Variant& v) {
  const std::int64_t flat = flatIndex(index);
  // Index and conversion errors come before the unsharing, so a failed set neither changes the
  // array nor pays for a copy.
  Variant converted = ConvertTo(v, arr_->elem);
  unshareArray();
  arr_->items[static_cast<std::size_t>(flat)] = std::move(converted);
}

void Variant::resize(std::span<const Bounds> dims) {
  if (kind_ != Kind::Array) Fail(msg::IncompatibleTypes);
  // Old and new buffers are both charged until the final assignment, so the budget must hold the
  // two together. An error here leaves the old array in place.
  Variant fresh = array(dims, arr_->elem);
  ArrayRep& to = *fresh.arr_;
  const ArrayRep& from = *arr_;
  // With a different number of dimensions the old indices have no counterpart, and the new array
  // keeps its default values.
  if (from.dimCount == to.dimCount && !from.items.empty()) {
    // Walk the old elements and copy those whose indices remain.
    std::int64_t index[MaxArrayDims];
    for (int d = 0; d < from.dimCount; ++d) index[d] = from.dims[d].low;
    for (const Variant& item : from.items) {
      bool inside = true;
      std::int64_t flat = 0;
      for (int d = 0; d < to.dimCount && inside; ++d) {
        // Elements keep their index, not their position: going from 0 to 4 to bounds 2 to 6 moves
        // old elements 2, 3 and 4 to positions 0, 1 and 2.
        const Bounds& b = to.dims[d];
        if (index[d] < b.low || index[d] > b.high) inside = false;
        else flat = flat * b.count() + (index[d] - b.low);
      }
      if (inside) to.items[static_cast<std::size_t>(flat)] = item;
      // Steps index like an odometer, in the order flatIndex lays items out: the last dimension
      // advances, and on passing its upper bound it returns to its lower one and carries to the
      // left.
      for (int d = from.dimCount - 1; d >= 0; --d) {
        if (++index[d] <= from.dims[d].high) break;
        index[d] = from.dims[d].low;
      }
    }
  }
  *this = std::move(fresh);
}

// ---------------------------------------------------------------- free functions

Variant DefaultOf(ElemType type) {
  switch (type) {
    case ElemType::Variant: return {};
    case ElemType::Integer:
    case ElemType::Byte:
    case ElemType::Word: return Variant(std::int64_t{0});
    case ElemType::Real:
    case ElemType::DateTime: return Variant(0.0);
    case ElemType::Boolean: return Variant(false);
    case ElemType::String:
    case ElemType::Char: return Variant(std::string_view());
  }
  return {};
}

Variant CharOf(std::int64_t code) {
  // AppendUtf8 does no range check, so codes beyond Unicode's last one are stopped here.
  if (code < 0 || code > 0x10FFFF) Fail(msg::IndexOutOfRange);
  std::string s;
  AppendUtf8(s, static_cast<char32_t>(code));
  return Variant(std::move(s));
}

Variant ConvertTo(const Variant& value, ElemType type) {
  // A Variant element takes anything, arrays included; each other type rejects arrays just below.
  if (type == ElemType::Variant) return value;
  if (value.kind() == Kind::Array) Fail(msg::IncompatibleTypes);
  switch (type) {
    case ElemType::Variant: break;
    case ElemType::Integer:
      return value.kind() == Kind::Integer ? value : Variant(value.toInt());
    // Goes through toInt first, so 300 becomes 44, while a Real outside the 64-bit range is an
    // error and does not wrap.
    case ElemType::Byte: return Variant(Wrap(value.toInt(), 256));
    case ElemType::Word: return Variant(Wrap(value.toInt(), 65536));
    case ElemType::Real:
    case ElemType::DateTime:
      return value.kind() == Kind::Real ? value : Variant(value.toReal());
    case ElemType::Boolean:
      return value.kind() == Kind::Boolean ? value : Variant(value.toBool());
    case ElemType::String:
      return value.kind() == Kind::String ? value : Variant(value.toText());
    case ElemType::Char: {
      // An Integer is taken as a code point, so 65 gives "A". Other kinds go through their text
      // and keep its first code point: True gives "T".
      if (value.kind() == Kind::Integer) return CharOf(value.asInt());
      if (value.kind() == Kind::String && value.strLength() <= 1) return value;
      const std::string text = value.toText();
      std::size_t pos = 0;
      if (text.empty()) return Variant(std::string_view());
      DecodeNext(text, pos);
      return Variant(std::string_view(text).substr(0, pos));
    }
  }
  return value;
}

// Scans the whole syntax by hand before converting, so forms that strtod would take, such as "inf"
// or hexadecimal, are refused. Blanks around the number are skipped.
std::optional<Variant> TryParseNumber(std::string_view text) {
  const std::string_view s = TrimBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t intStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  const std::size_t intDigits = i - intStart;
  bool isReal = false;
  std::size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    isReal = true;
    ++i;
    const std::size_t fracStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    fracDigits = i - fracStart;
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    isReal = true;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == expStart) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  if (!isReal) {
    // Accumulate negatively so that the smallest Integer fits.
    std::int64_t value = 0;
    bool fits = true;
    for (std::size_t k = intStart; k < intStart + intDigits && fits; ++k) {
      const int digit = s[k] - '0';
      // Tests before multiplying whether value * 10 - digit would pass the lowest Integer. At
      // -922337203685477580 a next digit of 8 still fits and 9 does not.
      if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10) fits = false;
      else value = value * 10 - digit;
    }
    // 9223372036854775808 without a minus sign has no Integer counterpart and goes on to become a
    // Real, as do longer whole numbers.
    if (fits && !negative && value == std::numeric_limits<std::int64_t>::min()) fits = false;
    if (fits) return Variant(negative ? value : -value);
  }
  // strtod needs a terminated string, which a view does not promise.
  const std::string copy(s);
  const double value = std::strtod(copy.c_str(), nullptr);
  // A number too large for a double, such as "1e999", comes back as infinity and counts as no
  // number.
  if (!std::isfinite(value)) return std::nullopt;
  return Variant(value);
}

Variant ParseNumber(std::string_view text) {
  if (auto v = TryParseNumber(text)) return *v;
  Fail(msg::NotANumber(text));
}

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Empty: return "Empty";
    case Kind::Null: return "Null";
    case Kind::Integer: return "Integer";
    case Kind::Real: return "Real";
    case Kind::Boolean: return "Boolean";
    case Kind::String: return "String";
    case Kind::Array: return "Array";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

}  // namespace volmerix::script
