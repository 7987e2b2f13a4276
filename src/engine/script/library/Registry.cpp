/*
 * Fills the library table with the built-in functions and constants of the script dialects. The
 * group functions pass AddAll lists of entries, each a signature with a handler and flags, and
 * AddAll copies them into the table under one category and dialect mask. At a call the handler
 * reads its converted arguments through Int, Real and Str, computes directly or through a helper,
 * and stores the answer in the result or in the var arguments. Per-script state such as the random
 * seed or the message callback is reached through the env of the call, whose pointers are tested
 * before use.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/NumberFormat.h"
#include "script/Messages.h"
#include "script/Operators.h"
#include "script/Utf8.h"
#include "script/library/DateTimeText.h"
#include "script/library/FormatText.h"
#include "script/library/Library.h"
#include "script/library/MathFunctions.h"
#include "script/library/NumberText.h"
#include "script/library/TextFunctions.h"

// The library's registration: every built-in of the language with its
// signature, its catalogue category and a handler over Variant arguments.
// The handlers only adapt Variants; the computing lives in the engines of this
// folder (NumberText, FormatText, TextFunctions, DateTimeText, MathFunctions).
namespace volmerix::script {

namespace {

using namespace library;

// The table stores these as views, so the text behind them must last as long as the table does,
// which literals ensure.
constexpr std::string_view Conversion = "Преобразование";
constexpr std::string_view Strings = "Строки";
constexpr std::string_view Math = "Математика";
constexpr std::string_view Dates = "Дата и время";
constexpr std::string_view Misc = "Разное";

// Copies the text into the exception, so a message built as a temporary may be passed. Being
// noreturn, it can end a branch that would otherwise have to return a value.
[[noreturn]] void Fail(std::string_view message) { throw ScriptError(std::string(message)); }

// Arguments arrive converted to their declared types; these read them.
std::int64_t Int(const LibraryCall& c, std::size_t i) { return c.args[i].toInt(); }
// The index is not checked. It must be that of a declared parameter; omitted ones are filled in by
// the engine before the call and can be read like the rest.
double Real(const LibraryCall& c, std::size_t i) { return c.args[i].toReal(); }

std::string_view Str(LibraryCall& c, std::size_t i) {
  // A value that is not text yet is replaced by its text in the argument itself, not in a local,
  // so that the returned view does not refer to something that ends with this function. Do not
  // overwrite the argument while the view is in use.
  if (!c.args[i].isString()) c.args[i] = Variant(c.args[i].toText());
  return c.args[i].str();
}

void SetText(LibraryCall& c, std::string text) { c.result = Variant(std::move(text)); }
// A Real set through here is finite: the sine of an infinite argument, for example, is NaN and
// ends the call with the overflow error instead of reaching the script.
void SetReal(LibraryCall& c, double x) { c.result = Variant(CheckedReal(x)); }

// ---------------------------------------------------------------- Format

class VariantArguments : public FormatArguments {
public:
  // An array gives one item per element; any other value counts as a list of one, so a single
  // argument needs no array around it. The elements are only viewed, so args must outlive this
  // object.
  explicit VariantArguments(const Variant& args) {
    if (args.isArray()) {
      values_ = args.elements();
    } else {
      single_ = args;
      // values_ points at the member single_, so this object must stay where it was built: a copy
      // would go on reading the first object's member.
      values_ = std::span<const Variant>(&single_, 1);
    }
  }
  std::size_t Count() const override { return values_.size(); }
  std::int64_t Integer(std::size_t i) const override { return values_[i].toInt(); }
  double Real(std::size_t i) const override { return values_[i].toReal(); }
  std::string Text(std::size_t i) const override { return values_[i].toText(); }

private:
  Variant single_;
  std::span<const Variant> values_;
};

// ---------------------------------------------------------------- numbers over Variants

Variant AbsOf(const Variant& x) {
  const Variant n = x.toNumber();
  if (n.kind() == Kind::Real) return Variant(std::fabs(n.asReal()));
  // -2^63 has no positive counterpart in 64 bits, so its absolute value comes back as the Real
  // 9223372036854775808. The cast stands before the minus sign, since negating the integer would
  // overflow.
  if (n.asInt() == std::numeric_limits<std::int64_t>::min()) return Variant(-static_cast<double>(n.asInt()));
  return Variant(n.asInt() < 0 ? -n.asInt() : n.asInt());
}

Variant SqrOf(const Variant& x) {
  const Variant n = x.toNumber();
  std::int64_t square = 0;
  // 3037000499 squared still fits in 64 bits and stays an Integer; 3037000500 squared does not and
  // falls through to the Real product, which has its own overflow check.
  if (n.kind() == Kind::Integer && !__builtin_mul_overflow(n.asInt(), n.asInt(), &square)) return Variant(square);
  const double r = n.toReal();
  return Variant(CheckedReal(r * r));
}

// Min and Max: Integer when both are Integers, else Real.
Variant Pick(const Variant& a, const Variant& b, bool wantMax) {
  const Variant x = a.toNumber(), y = b.toNumber();
  if (x.kind() == Kind::Integer && y.kind() == Kind::Integer) {
    // The comparison is strict, so equal values give the first argument.
    const bool second = wantMax ? y.asInt() > x.asInt() : y.asInt() < x.asInt();
    return second ? y : x;
  }
  const double rx = x.toReal(), ry = y.toReal();
  // One Real is enough to make the result Real: Max(2, 1.5) gives 2 as a Real, not as an Integer.
  return Variant(wantMax ? std::max(rx, ry) : std::min(rx, ry));
}

// Refers to the script's generator, or to scratch when env has none, so callers can draw or store
// without a test of their own. scratch must live in the caller for as long as the reference is
// used.
std::uint32_t& SeedOf(const LibraryCall& c, std::uint32_t& scratch) { return c.env.randSeed ? *c.env.randSeed : scratch; }

// ---------------------------------------------------------------- strings over Variants

// Length of a String, of another scalar's text, or of dimension 1 of an Array.
std::int64_t LengthOf(const Variant& v) {
  if (v.isString()) return v.strLength();
  if (v.isArray()) return v.bounds(1).count();
  return CodePointCount(v.toText());
}

// Copy with the O(1) path for ASCII text, which scanning loops rely on.
std::string CopyOf(const Variant& s, std::int64_t index, std::int64_t count) {
  // Only in ASCII text is each character one byte, so that substr can take the index directly;
  // other text goes to CopyText.
  if (!s.strAscii()) return CopyText(s.str(), index, count);
  const auto size = static_cast<std::int64_t>(s.str().size());
  // A start before the text moves to 1 without shortening count: Copy('hello', 0, 2) gives "he".
  if (index < 1) index = 1;
  if (count <= 0 || index > size) return {};
  // The remaining length is found by subtraction because index + count could overflow: Mid without
  // a count passes the largest Integer. From index 3 of 'hello' the remainder is 5 - 3 + 1 = 3, so
  // the result is "llo".
  return std::string(s.str().substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(std::min(count, size - index + 1))));
}

std::int64_t PosOf(std::string_view sub, const Variant& s) {
  if (!s.strAscii()) return PosText(sub, s.str());
  // find would report an empty sub at offset 0, which would become position 1; the answer here is
  // 0, the same as for text that is not found.
  if (sub.empty()) return 0;
  const std::size_t at = s.str().find(sub);
  // Byte offset and character index agree in ASCII text, so adding one gives the position: 'l' in
  // 'hello' has offset 2 and position 3.
  return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

// Text gives the code point of its first character and the rest is ignored; empty text has no
// first character and fails. Other kinds give their Integer value.
std::int64_t OrdOf(const Variant& v) {
  if (v.isString()) {
    const std::string_view s = v.str();
    if (s.empty()) Fail(msg::IndexOutOfRange);
    std::size_t pos = 0;
    return DecodeNext(s, pos);
  }
  return v.toInt();
}

// ---------------------------------------------------------------- arrays

Bounds BoundsOf(const Variant& a, std::int64_t dim) {
  if (!a.isArray()) Fail(msg::IncompatibleTypes);
  // Dimensions count from 1. The test is made on the 64-bit value, before the cast to int could
  // cut a large number down to one that looks valid.
  if (dim < 1 || dim > a.dimCount()) Fail(msg::IndexOutOfRange);
  return a.bounds(static_cast<int>(dim));
}

// SetLength: a variable declared as a dynamic array restarts at 0; an array
// held in a Variant (typed or not, the host's included) keeps its lower
// bounds; an Empty Variant becomes a 0-based Variant array.
void SetLengthOf(Variant& a, std::span<const Variant> lengths, bool declaredDynamic) {
  if (a.kind() == Kind::Empty) {
    // Bounds 0..-1 describe an empty dimension. The new array gets one dimension per length, so it
    // passes the two tests below, and its lower bound of 0 is what the loop then keeps.
    std::vector<Bounds> dims(lengths.size(), Bounds{0, -1});
    a = Variant::array(dims);
  }
  if (!a.isArray()) Fail(msg::IncompatibleTypes);
  if (static_cast<int>(lengths.size()) != a.dimCount()) Fail(msg::WrongIndexCount);
  const bool keepLow = !declaredDynamic;
  std::vector<Bounds> dims;
  for (std::size_t d = 0; d < lengths.size(); ++d) {
    const std::int64_t length = lengths[d].toInt();
    if (length < 0) Fail(msg::BadArrayBounds);
    if (length > MaxArrayElements) Fail(msg::ArrayTooBig);
    // For an array 1..3 set to length 5, one held in a Variant becomes 1..5 and a declared dynamic
    // one 0..4. Length 0 gives high = low - 1, an empty dimension.
    const std::int64_t low = keepLow ? a.bounds(static_cast<int>(d) + 1).low : 0;
    std::int64_t high = 0;
    // low may be close to the largest Integer, so the upper bound is formed with an overflow test.
    if (__builtin_add_overflow(low, length - 1, &high)) Fail(msg::ArrayTooBig);
    dims.push_back(Bounds{low, high});
  }
  // Reached only when every length has passed, so an error in the second dimension does not leave
  // the first one already changed.
  a.resize(dims);
}

// Adds one element at the upper end, keeps the lower bound and returns the new count: 0..2 becomes
// 0..3 and gives 4, an empty 0..-1 becomes 0..0 and gives 1. An array of several dimensions is
// refused, as it could not grow by a single element.
std::int64_t PushOnto(Variant& a, const Variant& value) {
  if (!a.isArray() || a.dimCount() != 1) Fail(msg::IncompatibleTypes);
  const Bounds b = a.bounds(1);
  // Tested before the addition below, which would overflow.
  if (b.high == std::numeric_limits<std::int64_t>::max()) Fail(msg::ArrayTooBig);
  const Bounds grown{b.low, b.high + 1};
  a.resize(std::span<const Bounds>(&grown, 1));
  a.set({grown.high}, value);
  return grown.count();
}

// ---------------------------------------------------------------- JScript members

const Variant& StringObject(const LibraryCall& c) {
  // The members declare S as Variant, so the engine does not convert it to text. A number is
  // refused here instead of being treated as its digits.
  if (!c.args[0].isString()) Fail(msg::IncompatibleTypes);
  return c.args[0];
}

std::int64_t MemberLength(const Variant& v) {
  // Stricter than Length, which also takes a number and measures its text.
  if (!v.isString() && !v.isArray()) Fail(msg::IncompatibleTypes);
  return LengthOf(v);
}

// ---------------------------------------------------------------- the table

struct Entry {
  std::string_view declaration;
  LibraryHandler handler;
  // The default is the opposite of the one in LibraryFunction. An entry that depends on env or the
  // clock, or that writes a var argument, has to say false; otherwise the engine may run it once
  // at compile time and keep that result.
  bool pure = true;
  std::string_view parseAs = {};
  bool variadic = false;
};

void AddAll(LibraryTable& table, std::string_view category, std::uint8_t dialects, bool member,
            std::initializer_list<Entry> entries) {
  // The text fields are views, so only references to the literals are copied. An entry built from
  // a temporary string would leave the table pointing at freed text.
  for (const Entry& e : entries) {
    LibraryFunction f;
    f.declaration = e.declaration;
    f.category = category;
    f.handler = e.handler;
    f.dialects = dialects;
    f.pure = e.pure;
    f.variadic = e.variadic;
    f.member = member;
    f.parseAs = e.parseAs;
    table.functions.push_back(f);
  }
}

void RegisterConversion(LibraryTable& t) {
  // Format shows "array of const" in the catalogue, while its parseAs text declares a Variant for
  // the engine. VariantArguments then deals with both an array and a single value.
  AddAll(t, Conversion, AllDialects, false, {
    {"function IntToStr(Value: Int64): string", [](LibraryCall& c) { SetText(c, std::to_string(Int(c, 0))); }},
    {"function IntToHex(Value: Int64; Digits: Integer): string",
     [](LibraryCall& c) { SetText(c, HexText(Int(c, 0), Int(c, 1))); }},
    {"function FloatToStr(Value: Extended): string", [](LibraryCall& c) { SetText(c, volmerix::FloatToStr(Real(c, 0))); }},
    {"function StrToInt(S: string): Int64", [](LibraryCall& c) {
       std::int64_t value = 0;
       // value is used only after a successful parse; on failure the original text goes into the
       // message.
       if (!TryParseInteger(Str(c, 0), value)) Fail(msg::NotANumber(Str(c, 0)));
       c.result = Variant(value);
     }},
    {"function StrToIntDef(S: string; Default: Int64): Int64", [](LibraryCall& c) {
       std::int64_t value = 0;
       // Text that does not parse selects the default and raises no error, which is the one
       // difference from StrToInt.
       c.result = TryParseInteger(Str(c, 0), value) ? Variant(value) : Variant(Int(c, 1));
     }},
    {"function StrToFloat(S: string): Extended", [](LibraryCall& c) { c.result = Variant(ParseNumber(Str(c, 0)).toReal()); }},
    {"function FormatFloat(Format: string; Value: Extended): string",
     [](LibraryCall& c) { SetText(c, FormatFloatPicture(Str(c, 0), Real(c, 1))); }},
    {"function Format(Fmt: string; Args: array of const): string",
     [](LibraryCall& c) { SetText(c, FormatText(Str(c, 0), VariantArguments(c.args[1]))); }, true,
     "function Format(Fmt: string; Args: Variant): string"},
    {"function VarToStr(V: Variant): string", [](LibraryCall& c) { SetText(c, c.args[0].toText()); }},
    {"function Chr(Code: Integer): Char", [](LibraryCall& c) { SetText(c, CharText(Int(c, 0))); }},
    {"function Ord(C: Variant): Integer", [](LibraryCall& c) { c.result = Variant(OrdOf(c.args[0])); }},
  });
}

void RegisterStrings(LibraryTable& t) {
  AddAll(t, Strings, AllDialects, false, {
    {"function Length(S: Variant): Integer", [](LibraryCall& c) { c.result = Variant(LengthOf(c.args[0])); }},
    {"function Copy(S: string; Index, Count: Integer): string", [](LibraryCall& c) {
       // Called for its effect: argument 0 becomes a string, as CopyOf expects, since it asks for
       // the string's contents without testing the kind.
       Str(c, 0);
       SetText(c, CopyOf(c.args[0], Int(c, 1), Int(c, 2)));
     }},
    {"function Pos(Substr, S: string): Integer", [](LibraryCall& c) {
       // Makes the searched text a string before it goes to PosOf as a Variant.
       Str(c, 1);
       c.result = Variant(PosOf(Str(c, 0), c.args[1]));
     }},
    {"procedure Delete(var S: string; Index, Count: Integer)", [](LibraryCall& c) {
       // The change is made on a copy that then replaces the argument, and the engine carries it
       // to the caller's variable. Because of that write the entry is marked not pure.
       std::string s(Str(c, 0));
       DeleteText(s, Int(c, 1), Int(c, 2));
       c.args[0] = Variant(std::move(s));
     }, false},
    {"procedure Insert(Substr: string; var S: string; Index: Integer)", [](LibraryCall& c) {
       std::string s(Str(c, 1));
       InsertText(Str(c, 0), s, Int(c, 2));
       c.args[1] = Variant(std::move(s));
     }, false},
    {"function UpperCase(S: string): string", [](LibraryCall& c) { SetText(c, UpperText(Str(c, 0))); }},
    {"function LowerCase(S: string): string", [](LibraryCall& c) { SetText(c, LowerText(Str(c, 0))); }},
    {"function Trim(S: string): string", [](LibraryCall& c) { SetText(c, TrimText(Str(c, 0))); }},
    {"function TrimLeft(S: string): string", [](LibraryCall& c) { SetText(c, TrimLeftText(Str(c, 0))); }},
    {"function TrimRight(S: string): string", [](LibraryCall& c) { SetText(c, TrimRightText(Str(c, 0))); }},
    {"function StringReplace(S, OldPattern, NewPattern: string): string",
     [](LibraryCall& c) { SetText(c, ReplaceText(Str(c, 0), Str(c, 1), Str(c, 2))); }},
  });
}

void RegisterMath(LibraryTable& t) {
  // Abs, Sqr, Min and Max take and return Variant because the kind of the result follows the
  // arguments. Trunc gives an Int64 and fails beyond 64 bits, while Int drops the fraction but
  // stays Real and so has no such limit.
  AddAll(t, Math, AllDialects, false, {
    {"function Abs(X: Variant): Variant", [](LibraryCall& c) { c.result = AbsOf(c.args[0]); }},
    {"function Sqr(X: Variant): Variant", [](LibraryCall& c) { c.result = SqrOf(c.args[0]); }},
    {"function Sqrt(X: Extended): Extended", [](LibraryCall& c) { SetReal(c, SqrtValue(Real(c, 0))); }},
    {"function Trunc(X: Extended): Int64", [](LibraryCall& c) { c.result = Variant(TruncToInt(Real(c, 0))); }},
    {"function Round(X: Extended): Int64", [](LibraryCall& c) { c.result = Variant(RealToInt(Real(c, 0))); }},
    {"function Int(X: Extended): Extended", [](LibraryCall& c) { SetReal(c, std::trunc(Real(c, 0))); }},
    {"function Frac(X: Extended): Extended", [](LibraryCall& c) { SetReal(c, Real(c, 0) - std::trunc(Real(c, 0))); }},
    {"function Exp(X: Extended): Extended", [](LibraryCall& c) { SetReal(c, ExpValue(Real(c, 0))); }},
    {"function Ln(X: Extended): Extended", [](LibraryCall& c) { SetReal(c, LnValue(Real(c, 0))); }},
    {"function Sin(X: Extended): Extended", [](LibraryCall& c) { SetReal(c, std::sin(Real(c, 0))); }},
    {"function Cos(X: Extended): Extended", [](LibraryCall& c) { SetReal(c, std::cos(Real(c, 0))); }},
    {"function ArcTan(X: Extended): Extended", [](LibraryCall& c) { SetReal(c, std::atan(Real(c, 0))); }},
    {"function Power(Base, Exponent: Extended): Extended",
     [](LibraryCall& c) { SetReal(c, PowerValue(Real(c, 0), Real(c, 1))); }},
    {"function Min(A, B: Variant): Variant", [](LibraryCall& c) { c.result = Pick(c.args[0], c.args[1], false); }},
    {"function Max(A, B: Variant): Variant", [](LibraryCall& c) { c.result = Pick(c.args[0], c.args[1], true); }},
    {"function Random(Range: Integer): Integer", [](LibraryCall& c) {
       // Used only when env has no generator; the draw then starts from seed 0 each time.
       std::uint32_t scratch = 0;
       c.result = Variant(NextRandom(SeedOf(c, scratch), Int(c, 0)));
     }, false},
    {"function Random: Extended", [](LibraryCall& c) {
       std::uint32_t scratch = 0;
       c.result = Variant(NextRandomReal(SeedOf(c, scratch)));
     }, false},
    {"procedure Randomize", [](LibraryCall& c) {
       std::uint32_t scratch = 0;
       // Without a generator in env the new seed lands in scratch and is dropped, so the call
       // changes nothing.
       SeedOf(c, scratch) = ClockSeed();
     }, false},
    {"function Pi: Extended", [](LibraryCall& c) { c.result = Variant(3.14159265358979323846); }},
  });
}

void RegisterDates(LibraryTable& t) {
  // Date, Time and Now are marked not pure, as folding them would freeze the moment of compilation
  // into the script.
  AddAll(t, Dates, AllDialects, false, {
    {"function Date: TDateTime", [](LibraryCall& c) { c.result = Variant(TodayValue()); }, false},
    {"function Time: TDateTime", [](LibraryCall& c) { c.result = Variant(TimeOfDayValue()); }, false},
    {"function Now: TDateTime", [](LibraryCall& c) { c.result = Variant(NowValue()); }, false},
    {"function DateToStr(D: TDateTime): string", [](LibraryCall& c) { SetText(c, DateText(Real(c, 0))); }},
    {"function TimeToStr(D: TDateTime): string", [](LibraryCall& c) { SetText(c, TimeText(Real(c, 0))); }},
    {"function DateTimeToStr(D: TDateTime): string", [](LibraryCall& c) { SetText(c, DateTimeText(Real(c, 0))); }},
    {"function StrToDate(S: string): TDateTime", [](LibraryCall& c) { c.result = Variant(ParseDate(Str(c, 0))); }},
    {"function StrToTime(S: string): TDateTime", [](LibraryCall& c) { c.result = Variant(ParseTime(Str(c, 0))); }},
    {"function StrToDateTime(S: string): TDateTime",
     [](LibraryCall& c) { c.result = Variant(ParseDateTime(Str(c, 0))); }},
    {"function EncodeDate(Year, Month, Day: Word): TDateTime",
     [](LibraryCall& c) { c.result = Variant(EncodeDateValue(Int(c, 0), Int(c, 1), Int(c, 2))); }},
    {"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime",
     [](LibraryCall& c) { c.result = Variant(EncodeTimeValue(Int(c, 0), Int(c, 1), Int(c, 2), Int(c, 3))); }},
    {"procedure DecodeDate(D: TDateTime; var Year, Month, Day: Word)", [](LibraryCall& c) {
       // The var parameters follow the date in declared order, so the parts go to positions 1 to
       // 3, and the engine copies them to the caller's variables after the handler returns.
       const DateParts d = DecodeDateValue(Real(c, 0));
       c.args[1] = Variant(d.Year);
       c.args[2] = Variant(d.Month);
       c.args[3] = Variant(d.Day);
     }, false},
    {"procedure DecodeTime(T: TDateTime; var Hour, Min, Sec, MSec: Word)", [](LibraryCall& c) {
       const TimeParts t = DecodeTimeValue(Real(c, 0));
       c.args[1] = Variant(t.Hour);
       c.args[2] = Variant(t.Minute);
       c.args[3] = Variant(t.Second);
       c.args[4] = Variant(t.MSec);
     }, false},
    {"function DayOfWeek(D: TDateTime): Integer", [](LibraryCall& c) { c.result = Variant(DayOfWeekValue(Real(c, 0))); }},
    {"function FormatDateTime(Format: string; D: TDateTime): string",
     [](LibraryCall& c) { SetText(c, FormatDateTimeText(Str(c, 0), Real(c, 1))); }},
  });
}

void RegisterMisc(LibraryTable& t) {
  // SetLength takes one length per dimension. Being variadic, SetLength(A, 3, 4) arrives as A, 3,
  // 4, and subspan(1) hands on both lengths; bit 0 of dynamicArrayArgs describes A. The ellipsis
  // in its catalogue text does not parse, hence the separate parseAs text.
  AddAll(t, Misc, AllDialects, false, {
    // X := X + N with the language's own operators: a String X concatenates.
    {"procedure Inc(var X: Variant; N: Int64 = 1)",
     [](LibraryCall& c) { c.args[0] = ops::Add(c.args[0], c.args[1]); }, false},
    {"procedure Dec(var X: Variant; N: Int64 = 1)",
     [](LibraryCall& c) { c.args[0] = ops::Sub(c.args[0], c.args[1]); }, false},
    {"procedure ShowMessage(Msg: string)", [](LibraryCall& c) {
       if (c.env.show) c.env.show(c.env.host, Str(c, 0));
     }, false},
    {"function Low(A: Variant; Dim: Integer = 1): Integer",
     [](LibraryCall& c) { c.result = Variant(BoundsOf(c.args[0], Int(c, 1)).low); }},
    {"function High(A: Variant; Dim: Integer = 1): Integer",
     [](LibraryCall& c) { c.result = Variant(BoundsOf(c.args[0], Int(c, 1)).high); }},
    {"procedure SetLength(var A: Variant; Len1: Integer; …)",
     [](LibraryCall& c) { SetLengthOf(c.args[0], c.args.subspan(1), (c.dynamicArrayArgs & 1) != 0); }, false,
     "procedure SetLength(var A: Variant; Len1: Integer)", true},
    {"function VarIsNull(V: Variant): Boolean", [](LibraryCall& c) { c.result = Variant(c.args[0].kind() == Kind::Null); }},
    {"function VarIsEmpty(V: Variant): Boolean", [](LibraryCall& c) { c.result = Variant(c.args[0].kind() == Kind::Empty); }},
    {"function VarIsArray(V: Variant): Boolean", [](LibraryCall& c) { c.result = Variant(c.args[0].isArray()); }},
    {"function ExceptionMessage: string", [](LibraryCall& c) {
       // Marked not pure although it only reads: the answer depends on the error being handled,
       // not on an argument.
       SetText(c, c.env.exceptionMessage ? *c.env.exceptionMessage : std::string());
     }, false},
  });
}

void RegisterBasic(LibraryTable& t) {
  // These names use the same helpers as Length, Copy, Pos and the case functions, so a change to
  // LengthOf, CopyOf or PosOf shows in both sets.
  AddAll(t, Strings, BasicOnly, false, {
    {"function Len(S: Variant): Integer", [](LibraryCall& c) { c.result = Variant(LengthOf(c.args[0])); }},
    {"function UCase(S: string): string", [](LibraryCall& c) { SetText(c, UpperText(Str(c, 0))); }},
    {"function LCase(S: string): string", [](LibraryCall& c) { SetText(c, LowerText(Str(c, 0))); }},
    {"function Mid(S: string; Start: Integer): string", [](LibraryCall& c) {
       Str(c, 0);
       // No count means the rest of the text; CopyOf cuts the largest Integer down to what is
       // left.
       SetText(c, CopyOf(c.args[0], Int(c, 1), std::numeric_limits<std::int64_t>::max()));
     }},
    {"function Mid(S: string; Start, Count: Integer): string", [](LibraryCall& c) {
       Str(c, 0);
       SetText(c, CopyOf(c.args[0], Int(c, 1), Int(c, 2)));
     }},
    {"function Left(S: string; N: Integer): string", [](LibraryCall& c) { SetText(c, LeftText(Str(c, 0), Int(c, 1))); }},
    {"function Right(S: string; N: Integer): string", [](LibraryCall& c) { SetText(c, RightText(Str(c, 0), Int(c, 1))); }},
    {"function InStr(S, Sub: string): Integer", [](LibraryCall& c) {
       // InStr names the searched text first, the reverse of Pos, so here argument 0 is the one
       // made a string for PosOf.
       Str(c, 0);
       c.result = Variant(PosOf(Str(c, 1), c.args[0]));
     }},
  });
  // CInt and CLng do the same: both return what toInt gives, and neither applies a narrower range.
  AddAll(t, Conversion, BasicOnly, false, {
    {"function CStr(V: Variant): string", [](LibraryCall& c) { SetText(c, c.args[0].toText()); }},
    {"function CInt(V: Variant): Integer", [](LibraryCall& c) { c.result = Variant(c.args[0].toInt()); }},
    {"function CLng(V: Variant): Integer", [](LibraryCall& c) { c.result = Variant(c.args[0].toInt()); }},
    {"function CDbl(V: Variant): Double", [](LibraryCall& c) { c.result = Variant(c.args[0].toReal()); }},
    {"function CBool(V: Variant): Boolean", [](LibraryCall& c) { c.result = Variant(c.args[0].toBool()); }},
  });
  // IIf receives both values already computed and only picks one, so an error in the expression
  // that is not chosen still stops the script.
  AddAll(t, Misc, BasicOnly, false, {
    {"function LBound(A: Variant; Dim: Integer = 1): Integer",
     [](LibraryCall& c) { c.result = Variant(BoundsOf(c.args[0], Int(c, 1)).low); }},
    {"function UBound(A: Variant; Dim: Integer = 1): Integer",
     [](LibraryCall& c) { c.result = Variant(BoundsOf(c.args[0], Int(c, 1)).high); }},
    {"function IsNull(V: Variant): Boolean", [](LibraryCall& c) { c.result = Variant(c.args[0].kind() == Kind::Null); }},
    {"function IsEmpty(V: Variant): Boolean", [](LibraryCall& c) { c.result = Variant(c.args[0].kind() == Kind::Empty); }},
    {"function IsArray(V: Variant): Boolean", [](LibraryCall& c) { c.result = Variant(c.args[0].isArray()); }},
    {"procedure MsgBox(Msg: string)", [](LibraryCall& c) {
       if (c.env.show) c.env.show(c.env.host, Str(c, 0));
     }, false},
    {"function IIf(C: Boolean; A, B: Variant): Variant",
     [](LibraryCall& c) { c.result = c.args[0].toBool() ? c.args[1] : c.args[2]; }},
  });
}

void RegisterJScriptMembers(LibraryTable& t) {
  // indexOf counts from 0, so it takes one off PosOf: 'b' in 'abc' is 2 - 1 = 1, and text that is
  // not found is 0 - 1 = -1. push is marked not pure because it changes its array.
  AddAll(t, Strings, JScriptOnly, true, {
    {"function length(S: Variant): Integer", [](LibraryCall& c) { c.result = Variant(MemberLength(c.args[0])); }},
    {"function charAt(S: Variant; I: Integer): string", [](LibraryCall& c) {
       const std::int64_t code = CodePointAt(StringObject(c).str(), Int(c, 1));
       // A negative code means there is no character at that index. charAt answers with an empty
       // string, whereas charCodeAt below has no number to give and fails.
       SetText(c, code < 0 ? std::string() : CharText(code));
     }},
    {"function charCodeAt(S: Variant; I: Integer): Integer", [](LibraryCall& c) {
       const std::int64_t code = CodePointAt(StringObject(c).str(), Int(c, 1));
       if (code < 0) Fail(msg::IndexOutOfRange);
       c.result = Variant(code);
     }},
    {"function indexOf(S: Variant; Sub: string): Integer",
     [](LibraryCall& c) { c.result = Variant(PosOf(Str(c, 1), StringObject(c)) - 1); }},
    {"function substring(S: Variant; A: Integer): string", [](LibraryCall& c) {
       const Variant& s = StringObject(c);
       // Without a second index the length in characters serves as the end, so the result runs to
       // the last character.
       SetText(c, SubstringText(s.str(), Int(c, 1), s.strLength()));
     }},
    {"function substring(S: Variant; A, B: Integer): string",
     [](LibraryCall& c) { SetText(c, SubstringText(StringObject(c).str(), Int(c, 1), Int(c, 2))); }},
    {"function toUpperCase(S: Variant): string", [](LibraryCall& c) { SetText(c, UpperText(StringObject(c).str())); }},
    {"function toLowerCase(S: Variant): string", [](LibraryCall& c) { SetText(c, LowerText(StringObject(c).str())); }},
    {"function push(var A: Variant; V: Variant): Integer",
     [](LibraryCall& c) { c.result = Variant(PushOnto(c.args[0], c.args[1])); }, false},
  });
}

void RegisterConstants(LibraryTable& t) {
  // Null and Unassigned are separate values: VarIsNull tests for the Null kind, VarIsEmpty for the
  // Empty one.
  t.constants.push_back({"True", Variant(true)});
  t.constants.push_back({"False", Variant(false)});
  t.constants.push_back({"Null", Variant::null()});
  t.constants.push_back({"Unassigned", Variant()});
  // Red sits in the lowest byte and blue in the highest, as in Windows colour values: clRed is
  // 0x0000FF and clBlue 0xFF0000.
  const struct { std::string_view name; std::int64_t value; } colours[] = {
      {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
      {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},  {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
  };
  for (const auto& c : colours) t.constants.push_back({c.name, Variant(c.value)});
  const std::string_view pens[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear"};
  // The value is the position in the list, from psSolid 0 to psClear 5, so a style inserted in the
  // middle would renumber those after it.
  for (std::size_t i = 0; i < std::size(pens); ++i)
    t.constants.push_back({pens[i], Variant(static_cast<std::int64_t>(i))});
  // The mask in the third field limits these to one dialect; the constants above take the default
  // and exist in all of them.
  t.constants.push_back({"vbCrLf", Variant("\r\n"), BasicOnly});
  t.constants.push_back({"vbCr", Variant("\r"), BasicOnly});
  t.constants.push_back({"vbLf", Variant("\n"), BasicOnly});
  t.constants.push_back({"vbTab", Variant("\t"), BasicOnly});
}

}  // namespace

// The groups append and nothing is cleared, so the table should come in empty: a second run over
// the same one would enter every name again.
void RegisterLibrary(LibraryTable& table) {
  RegisterConversion(table);
  RegisterStrings(table);
  RegisterMath(table);
  RegisterDates(table);
  RegisterMisc(table);
  RegisterBasic(table);
  RegisterJScriptMembers(table);
  RegisterConstants(table);
}

}  // namespace volmerix::script
