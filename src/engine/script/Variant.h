#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The one value type of the script engine. A Variant is 16 bytes: a kind tag
// and a payload. Integer, Real, Boolean, Empty and Null live in the payload and
// never allocate; String and Array point to a shared, atomically ref-counted
// buffer that is copied on the first write through a second owner, so copies
// (assignment, by-value arguments, getVariable) are cheap and safe to hand to
// other threads.
namespace volmerix::script {

enum class Kind : std::uint8_t { Empty, Null, Integer, Real, Boolean, String, Array };

// Declared element or variable types. Variant means "any kind".
enum class ElemType : std::uint8_t { Variant, Integer, Byte, Word, Real, DateTime, Boolean, String, Char };

// One dimension of an array; high == low - 1 is an empty dimension.
struct Bounds {
  std::int64_t low = 0, high = -1;
  std::int64_t count() const { return high - low + 1; }
  bool operator==(const Bounds&) const = default;
};

inline constexpr int MaxArrayDims = 8;
inline constexpr std::int64_t MaxArrayElements = 16777216;

// A script error: compile errors and run-time errors alike. what() is the
// Russian message without position; line()/column() are 1-based, 0 when unknown.
class ScriptError : public std::runtime_error {
public:
  explicit ScriptError(std::string message, int line = 0, int column = 0)
      : std::runtime_error(std::move(message)), line_(line), column_(column) {}
  int line() const { return line_; }
  int column() const { return column_; }
  bool hasPosition() const { return line_ > 0; }
  void setPosition(int line, int column) { line_ = line; column_ = column; }

private:
  int line_, column_;
};

class Variant;

// The memory budget of script values. Every text and array buffer counts its
// bytes against the thread that made it for as long as it lives; while a
// script runs, the thread's limit is that script's budget (Script::execute
// sets it, so each optimiser worker, on its own thread, has its own). A value
// that would take the thread's live bytes beyond the limit is not made: the
// growth throws ScriptError Недостаточно памяти and the host goes on. A
// buffer freed by another thread than its maker is counted off there, so the
// figures of threads that trade values are approximate. Outside a run a
// thread has no limit.
namespace memory {
inline constexpr std::int64_t NoLimit = INT64_MAX;
std::int64_t LiveBytes();  // of the calling thread
std::int64_t Limit();      // of the calling thread
// Throws Недостаточно памяти unless `bytes` more fit under the thread's limit;
// charges nothing. For builders of large texts before they become Variants.
void Reserve(std::int64_t bytes);
// Sets the calling thread's limit for its lifetime, then restores the previous one.
class LimitScope {
public:
  explicit LimitScope(std::int64_t limit);
  ~LimitScope();
  LimitScope(const LimitScope&) = delete;
  LimitScope& operator=(const LimitScope&) = delete;

private:
  std::int64_t previous_;
};
}  // namespace memory

namespace detail {
struct StringRep {
  std::atomic<std::uint32_t> refs{1};
  bool ascii = true;
  std::int64_t length = 0;   // code points
  std::int64_t charged = 0;  // bytes counted against the memory budget
  std::string text;
};
struct ArrayRep;
}  // namespace detail

class Variant {
public:
  Variant() : kind_(Kind::Empty), int_(0) {}
  static Variant null() { Variant v; v.kind_ = Kind::Null; return v; }
  Variant(std::int64_t v) : kind_(Kind::Integer), int_(v) {}
  Variant(int v) : kind_(Kind::Integer), int_(v) {}
  Variant(double v) : kind_(Kind::Real), real_(v) {}
  Variant(bool v) : kind_(Kind::Boolean), int_(0) { bool_ = v; }
  Variant(std::string_view text);
  Variant(const char* text) : Variant(std::string_view(text)) {}
  Variant(const std::string& text) : Variant(std::string_view(text)) {}
  Variant(std::string&& text);
  // A new array; every element starts at the element type's default.
  // Throws ScriptError Неверные границы массива / Слишком большой массив.
  static Variant array(std::initializer_list<Bounds> dims, ElemType elem = ElemType::Variant);
  static Variant array(std::span<const Bounds> dims, ElemType elem = ElemType::Variant);

  Variant(const Variant& other) : kind_(other.kind_), int_(other.int_) { retain(); }
  Variant(Variant&& other) noexcept : kind_(other.kind_), int_(other.int_) { other.kind_ = Kind::Empty; }
  Variant& operator=(const Variant& other) {
    if (this != &other) { other.retain(); release(); kind_ = other.kind_; int_ = other.int_; }
    return *this;
  }
  Variant& operator=(Variant&& other) noexcept {
    if (this != &other) { release(); kind_ = other.kind_; int_ = other.int_; other.kind_ = Kind::Empty; }
    return *this;
  }
  ~Variant() { release(); }
  // Stores an Integer, or a copy of a value that owns no buffer (a number,
  // Boolean, Empty or Null), without the reference-count steps of a general
  // copy: the fast paths of routine calls.
  void setInt(std::int64_t v) { release(); kind_ = Kind::Integer; int_ = v; }
  void setReal(double v) { release(); kind_ = Kind::Real; real_ = v; }
  void assignScalar(const Variant& scalar) { release(); kind_ = scalar.kind_; int_ = scalar.int_; }

  Kind kind() const { return kind_; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }

  // Conversions of the language (Empty/Null give 0, 0.0, False, ''; Booleans
  // give 1/0 and 'True'/'False'; Strings are parsed; a Real becomes an Integer
  // by rounding toward +infinity). Throw ScriptError without position.
  std::int64_t toInt() const;
  double toReal() const;
  bool toBool() const;
  std::string toText() const;
  // The value as Integer or Real for arithmetic (Strings parsed).
  Variant toNumber() const;

  // Unchecked payload access; the kind must match.
  std::int64_t asInt() const { return int_; }
  double asReal() const { return real_; }
  bool asBool() const { return bool_; }

  // Strings. The view stays valid while this Variant holds the same buffer.
  std::string_view str() const;            // kind String
  std::int64_t strLength() const;          // code points
  bool strAscii() const;                   // every byte < 0x80: indexing is O(1)

  // Arrays. dim counts from 1.
  int dimCount() const;
  Bounds bounds(int dim) const;
  ElemType elemType() const;
  std::int64_t elementCount() const;
  // Elements in row-major order (the last index varies fastest).
  std::span<const Variant> elements() const;
  std::span<Variant> mutableElements();    // unshares the buffer first
  Variant at(std::initializer_list<std::int64_t> index) const;   // throws Индекс вне диапазона
  Variant at(std::span<const std::int64_t> index) const;
  void set(std::initializer_list<std::int64_t> index, const Variant& v);   // converts to the element type
  void set(std::span<const std::int64_t> index, const Variant& v);
  // Row-major position of an index tuple (exactly dimCount() indices), or throws Индекс вне диапазона.
  std::int64_t flatIndex(std::span<const std::int64_t> index) const;
  // New bounds per dimension; elements whose indices remain keep their values,
  // new ones start at the element type's default. Throws like array().
  void resize(std::span<const Bounds> dims);

  // Concatenation of two Strings without rescanning their texts.
  static Variant concat(const Variant& a, const Variant& b);
  // Appends a String to this String when this one owns its buffer alone
  // (s := s + t in a loop stays linear); false, and unchanged, otherwise.
  bool appendInPlace(const Variant& piece);

  const Variant* element1(std::int64_t i) const;
  const Variant* element2(std::int64_t i, std::int64_t j) const;
  // The writable element for one from element1/element2 (unshares first).
  Variant* mutableElement(const Variant* element);

  // True when both hold the same buffer (or are equal scalars bit for bit); for tests.
  bool sharesBufferWith(const Variant& other) const { return kind_ == other.kind_ && int_ == other.int_; }

private:
  // Numbers, Booleans, Empty and Null own nothing: the common case stays inline.
  void retain() const {
    if (kind_ >= Kind::String) retainBuffer();
  }
  void release() {
    if (kind_ >= Kind::String) releaseBuffer();
    kind_ = Kind::Empty;
  }
  void retainBuffer() const;
  void releaseBuffer();
  detail::StringRep* strRep() const { return str_; }
  detail::ArrayRep* arrRep() const { return arr_; }
  void unshareArray();

  Kind kind_;
  union {
    std::int64_t int_;
    double real_;
    bool bool_;
    detail::StringRep* str_;
    detail::ArrayRep* arr_;
  };
};

static_assert(sizeof(Variant) == 16, "Variant must stay 16 bytes");

namespace detail {
struct ArrayRep {
  std::atomic<std::uint32_t> refs{1};
  ElemType elem = ElemType::Variant;
  int dimCount = 0;
  std::int64_t charged = 0;  // bytes counted against the memory budget
  Bounds dims[MaxArrayDims];
  std::vector<Variant> items;
};
}  // namespace detail

// The element at one or two indices when the array has exactly that many
// dimensions and the indices are inside; null otherwise (the caller then takes
// the general path, which reports the error).
inline const Variant* Variant::element1(std::int64_t i) const {
  if (kind_ != Kind::Array || arr_->dimCount != 1) return nullptr;
  const Bounds& b = arr_->dims[0];
  if (i < b.low || i > b.high) return nullptr;
  return &arr_->items[static_cast<std::size_t>(i - b.low)];
}

inline const Variant* Variant::element2(std::int64_t i, std::int64_t j) const {
  if (kind_ != Kind::Array || arr_->dimCount != 2) return nullptr;
  const Bounds& b0 = arr_->dims[0];
  const Bounds& b1 = arr_->dims[1];
  if (i < b0.low || i > b0.high || j < b1.low || j > b1.high) return nullptr;
  return &arr_->items[static_cast<std::size_t>((i - b0.low) * (b1.high - b1.low + 1) + (j - b1.low))];
}

inline Variant* Variant::mutableElement(const Variant* element) {
  if (arr_->refs.load(std::memory_order_acquire) == 1) return const_cast<Variant*>(element);
  const std::size_t at = static_cast<std::size_t>(element - arr_->items.data());
  unshareArray();
  return &arr_->items[at];
}

// The default value of a declared type (0, 0.0, False, '', Empty).
Variant DefaultOf(ElemType type);

// The conversion on assignment to a typed variable, parameter, result or
// element (Byte and Word wrap modulo 256 / 65536, Char keeps one character or
// takes Chr of an Integer). An Array to a scalar type is Несовместимые типы.
Variant ConvertTo(const Variant& value, ElemType type);

// Text to number: blanks and tabs trimmed at both ends, then
// [+|-] digits ["." digits] [(e|E) [+|-] digits]; Integer when there is no
// "." and no exponent and it fits 64 bits, else Real. nullopt for anything else.
std::optional<Variant> TryParseNumber(std::string_view text);
// The same, throwing Невозможно преобразовать 'S' в число.
Variant ParseNumber(std::string_view text);

// A Real to Integer by rule R (toward +infinity); outside 64 bits throws
// Переполнение целого числа.
std::int64_t RealToInt(double value);

// Chr: a one-character String of code point code (0..0x10FFFF, else Индекс вне диапазона).
Variant CharOf(std::int64_t code);

// The name of a kind for diagnostics and the catalogue ("Integer", ...).
std::string_view KindName(Kind kind);

}  // namespace volmerix::script
