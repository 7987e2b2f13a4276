// The library table and its Variant adapters, called the way the engine calls
// them: arguments already converted to the declared types, var arguments read
// back from the argument buffer afterwards.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "script/Variant.h"
#include "script/library/Library.h"

using namespace volmerix::script;

namespace {

// Skips the first word of the declaration and takes the letters, digits and underscores that
// follow, so both "(" and ";" end the name. Without a blank, find() gives npos, npos + 1 is 0, and
// nothing is skipped.
std::string NameOf(std::string_view declaration) {
  declaration.remove_prefix(declaration.find(' ') + 1);
  std::size_t end = 0;
  // The cast is needed because isalnum is undefined for negative char values.
  while (end < declaration.size() && (std::isalnum(static_cast<unsigned char>(declaration[end])) || declaration[end] == '_'))
    ++end;
  return std::string(declaration.substr(0, end));
}

// Declared parameters of a Pascal signature: the names before each ':' in the brackets.
std::size_t ParamCount(std::string_view declaration) {
  // Without an opening bracket the routine has no parameters, and "()" gives 0 as well because the
  // loop is not entered.
  const std::size_t open = declaration.find('('), close = declaration.find(')');
  if (open == std::string_view::npos) return 0;
  std::size_t count = 0;
  std::string_view params = declaration.substr(open + 1, close - open - 1);
  while (!params.empty()) {
    const std::size_t semicolon = params.find(';');
    const std::string_view group = params.substr(0, params.find(':'));
    // A group holds one name more than it has commas. For "(a, b: Integer; c: String)" the groups
    // are "a, b" and " c", so the count is 2 + 1 = 3.
    count += 1 + std::count(group.begin(), group.end(), ',');
    if (semicolon == std::string_view::npos) break;
    params.remove_prefix(semicolon + 1);
  }
  return count;
}

// parseAs takes precedence over the declaration where it is filled in, so parameters must be
// counted from this text.
std::string_view Parsed(const LibraryFunction& f) { return f.parseAs.empty() ? f.declaration : f.parseAs; }

// Returns the first entry whose name and number of parameters fit, or nullptr. The comparison
// respects case, which keeps Length and length apart. Parameters with a default count as declared,
// so tests must pass them too; a variadic entry also accepts more arguments than it declares.
const LibraryFunction* Find(std::string_view name, std::size_t argc) {
  for (const LibraryFunction& f : Library().functions) {
    if (NameOf(f.declaration) != name) continue;
    const std::size_t declared = ParamCount(Parsed(f));
    if (declared == argc || (f.variadic && argc >= declared)) return &f;
  }
  return nullptr;
}

// What a call leaves behind: its result and the argument buffer, in which var parameters hold
// their new values.
struct Outcome {
  Variant result;
  std::vector<Variant> args;
};

// Calls a built-in with every declared argument given.
Outcome Call(std::string_view name, std::vector<Variant> args, const LibraryEnv& env = {}) {
  const LibraryFunction* f = Find(name, args.size());
  // A name or count that is not in the table is a mistake in the test. As a logic_error it passes
  // by the ScriptError handler in ExpectError and cannot be taken for an expected error.
  if (!f) throw std::logic_error("no built-in " + std::string(name));
  Outcome out;
  // The call only refers to args and out.result, so both must stay in place until the handler has
  // returned; args is moved into the outcome after that.
  LibraryCall call{std::span<Variant>(args), out.result, env};
  f->handler(call);
  out.args = std::move(args);
  return out;
}

Variant Result(std::string_view name, std::vector<Variant> args, const LibraryEnv& env = {}) {
  return Call(name, std::move(args), env).result;
}

std::string Text(std::string_view name, std::vector<Variant> args) { return Result(name, std::move(args)).toText(); }

// Expects the call to end in a ScriptError with exactly this message. A call that returns normally
// is recorded as a failure and the test goes on.
void ExpectError(std::string_view name, std::vector<Variant> args, const std::string& message) {
  try {
    Call(name, std::move(args));
    ADD_FAILURE() << name << ": no error, expected " << message;
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.what(), message) << name;
  }
}

// Builds a one-dimensional array with lower bound 0. An empty list gives the bounds 0..-1, an
// array without elements, which the Format test uses.
Variant List(std::initializer_list<Variant> items) {
  Variant a = Variant::array({Bounds{0, static_cast<std::int64_t>(items.size()) - 1}});
  std::int64_t i = 0;
  for (const Variant& v : items) a.set({i++}, v);
  return a;
}

}  // namespace

TEST(LibraryTable, EveryNameOfTheLanguageIsThere) {
  const char* names[] = {
      "IntToStr", "IntToHex", "FloatToStr", "StrToInt", "StrToIntDef", "StrToFloat", "FormatFloat", "Format",
      "VarToStr", "Chr", "Ord", "Length", "Copy", "Pos", "Delete", "Insert", "UpperCase", "LowerCase", "Trim",
      "TrimLeft", "TrimRight", "StringReplace", "Abs", "Sqr", "Sqrt", "Trunc", "Round", "Int", "Frac", "Exp", "Ln",
      "Sin", "Cos", "ArcTan", "Power", "Min", "Max", "Random", "Randomize", "Pi", "Date", "Time", "Now", "DateToStr",
      "TimeToStr", "DateTimeToStr", "StrToDate", "StrToTime", "StrToDateTime", "EncodeDate", "EncodeTime",
      "DecodeDate", "DecodeTime", "DayOfWeek", "FormatDateTime", "Inc", "Dec", "ShowMessage", "Low", "High",
      "SetLength", "VarIsNull", "VarIsEmpty", "VarIsArray", "ExceptionMessage", "Len", "UCase", "LCase", "CStr",
      "LBound", "UBound", "IsNull", "IsEmpty", "IsArray", "MsgBox", "Mid", "Left", "Right", "InStr", "CInt", "CLng",
      "CDbl", "CBool", "IIf", "length", "charAt", "charCodeAt", "indexOf", "substring", "toUpperCase",
      "toLowerCase", "push"};
  std::set<std::string> present;
  const std::set<std::string_view> categories = {"Преобразование", "Строки", "Математика", "Дата и время", "Разное"};
  for (const LibraryFunction& f : Library().functions) {
    present.insert(NameOf(f.declaration));
    EXPECT_NE(f.handler, nullptr) << f.declaration;
    EXPECT_TRUE(categories.count(f.category)) << f.declaration;
    // An entry must be marked as a member exactly when it is meant for JScript without being open
    // to all dialects. A new JScript function with the wrong flag fails here.
    EXPECT_EQ(f.member, (f.dialects & JScriptOnly) && f.dialects != AllDialects) << f.declaration;
  }
  // Only missing names are reported; further entries in the table do no harm.
  for (const char* name : names) EXPECT_TRUE(present.count(name)) << name;
  std::set<std::string> constants;
  for (const LibraryConstant& c : Library().constants) constants.insert(std::string(c.name));
  for (const char* name : {"True", "False", "Null", "Unassigned", "clRed", "clWhite", "psClear", "vbCrLf", "vbTab"})
    EXPECT_TRUE(constants.count(name)) << name;
}

TEST(LibraryTable, ConstantValues) {
  // Looks a constant up by its exact name and gives Null if there is none. That Null itself is in
  // the table is checked by the test above.
  auto value = [](std::string_view name) {
    for (const LibraryConstant& c : Library().constants)
      if (c.name == name) return c.value;
    return Variant::null();
  };
  // Red is in the lowest byte and blue in the highest of the three, so teal, green plus blue, is
  // 0x808000.
  EXPECT_EQ(value("clRed").asInt(), 0x0000FF);
  EXPECT_EQ(value("clBlue").asInt(), 0xFF0000);
  EXPECT_EQ(value("clTeal").asInt(), 0x808000);
  EXPECT_EQ(value("psDashDotDot").asInt(), 4);
  EXPECT_EQ(value("vbCrLf").toText(), "\r\n");
  // Unassigned and Null are different kinds, though neither holds a value.
  EXPECT_EQ(value("Unassigned").kind(), Kind::Empty);
  EXPECT_EQ(value("Null").kind(), Kind::Null);
}

TEST(LibraryConversion, TextsAndNumbers) {
  EXPECT_EQ(Text("IntToStr", {Variant(-42)}), "-42");
  EXPECT_EQ(Text("IntToHex", {Variant(255), Variant(4)}), "00FF");
  // The sum is 0.30000000000000004 as a double; the text has fewer digits and shows 0.3.
  EXPECT_EQ(Text("FloatToStr", {Variant(0.1 + 0.2)}), "0.3");
  EXPECT_EQ(Text("FloatToStr", {Variant(1e15)}), "1E15");
  // Hexadecimal texts may start with $ or 0x, and blanks around a number are ignored. An empty
  // text is an error and not 0.
  EXPECT_EQ(Result("StrToInt", {Variant("$FF")}).asInt(), 255);
  EXPECT_EQ(Result("StrToInt", {Variant(" 0x10 ")}).asInt(), 16);
  ExpectError("StrToInt", {Variant("1.5")}, "Невозможно преобразовать '1.5' в число");
  ExpectError("StrToInt", {Variant("")}, "Невозможно преобразовать '' в число");
  EXPECT_EQ(Result("StrToIntDef", {Variant("x"), Variant(7)}).asInt(), 7);
  EXPECT_EQ(Result("StrToIntDef", {Variant("12"), Variant(7)}).asInt(), 12);
  EXPECT_EQ(Result("StrToFloat", {Variant(" 1.5e2 ")}).asReal(), 150.0);
  // The result is Real even when the text is a whole number.
  EXPECT_EQ(Result("StrToFloat", {Variant("7")}).kind(), Kind::Real);
  ExpectError("StrToFloat", {Variant("1,5")}, "Невозможно преобразовать '1,5' в число");
  // The double nearest to 1.005 lies slightly below it, yet the expected text is rounded up, as
  // the decimal number would be.
  EXPECT_EQ(Text("FormatFloat", {Variant("0.00"), Variant(1.005)}), "1.01");
  EXPECT_EQ(Text("VarToStr", {Variant::null()}), "");
  EXPECT_EQ(Text("VarToStr", {Variant(true)}), "True");
  ExpectError("VarToStr", {List({1})}, "Несовместимые типы");
  EXPECT_EQ(Text("Chr", {Variant(1071)}), "Я");
  ExpectError("Chr", {Variant(-1)}, "Индекс вне диапазона");
  // Only the first character counts for a text, by its code point: 1071 is "Я", the reverse of the
  // Chr check above. A Boolean or Integer gives its number.
  EXPECT_EQ(Result("Ord", {Variant("Яблоко")}).asInt(), 1071);
  EXPECT_EQ(Result("Ord", {Variant(true)}).asInt(), 1);
  EXPECT_EQ(Result("Ord", {Variant(65)}).asInt(), 65);
  ExpectError("Ord", {Variant("")}, "Индекс вне диапазона");
}

TEST(LibraryConversion, FormatTakesAnArrayOrOneValue) {
  // The 2.1 given to %d comes out as 3, the same as Round gives for it further down. %5.1f pads on
  // the left to five characters, %-3s pads on the right to three.
  EXPECT_EQ(Text("Format", {Variant("%d|%5.1f|%-3s|%x"), List({2.1, 3.14159, "ab", 255})}), "3|  3.1|ab |FF");
  EXPECT_EQ(Text("Format", {Variant("%s"), Variant(1.5)}), "1.5");
  EXPECT_EQ(Text("Format", {Variant("%d"), Variant("12")}), "12");
  // An Empty value adds no text, so only "True" remains.
  EXPECT_EQ(Text("Format", {Variant("%s%s"), List({Variant(), true})}), "True");
  EXPECT_EQ(Text("Format", {Variant("100%%"), List({})}), "100%");
  ExpectError("Format", {Variant("%d"), List({"abc"})}, "Невозможно преобразовать 'abc' в число");
  // Two placeholders with one value is an error, and the message quotes the whole format string.
  ExpectError("Format", {Variant("%d %d"), List({1})}, "Неверный формат: '%d %d'");
}

TEST(LibraryStrings, Functions) {
  EXPECT_EQ(Result("Length", {Variant("абв")}).asInt(), 3);
  // Values that are neither text nor array are measured by their text: 123 and 1.5 both have three
  // characters, Empty has none. An array gives its number of elements.
  EXPECT_EQ(Result("Length", {Variant(123)}).asInt(), 3);
  EXPECT_EQ(Result("Length", {Variant(1.5)}).asInt(), 3);
  EXPECT_EQ(Result("Length", {Variant()}).asInt(), 0);
  EXPECT_EQ(Result("Length", {List({1, 2, 3, 4})}).asInt(), 4);
  for (const char* s : {"abcdef", "абвгде"}) {  // the ASCII fast path and the code-point path agree
    const std::string expected = std::string(s) == "abcdef" ? "bcd" : "бвг";
    EXPECT_EQ(Text("Copy", {Variant(s), Variant(2), Variant(3)}), expected);
    // A start of 0 still gives the first character. The Cyrillic letters take two bytes each in
    // UTF-8, hence the byte length of 2 here and the size of 2 below.
    EXPECT_EQ(Text("Copy", {Variant(s), Variant(0), Variant(1)}), std::string(s).substr(0, s[0] == 'a' ? 1 : 2));
    EXPECT_EQ(Text("Copy", {Variant(s), Variant(7), Variant(1)}), "");
    // A count that runs past the end is cut to what is there, so only the sixth character remains.
    EXPECT_EQ(Text("Copy", {Variant(s), Variant(6), Variant(100)}).size(), s[0] == 'a' ? 1u : 2u);
    EXPECT_EQ(Text("Copy", {Variant(s), Variant(2), Variant(-1)}), "");
    // An empty search text is never found, which gives 0.
    EXPECT_EQ(Result("Pos", {Variant(""), Variant(s)}).asInt(), 0);
  }
  EXPECT_EQ(Result("Pos", {Variant("de"), Variant("abcdef")}).asInt(), 4);
  // Positions count characters and not bytes: "где" starts at byte 6, but the result is 4.
  EXPECT_EQ(Result("Pos", {Variant("где"), Variant("абвгде")}).asInt(), 4);
  EXPECT_EQ(Result("Pos", {Variant("x"), Variant("abc")}).asInt(), 0);

  // Delete changes its first argument in place and has no result of its own, so the text is read
  // from the argument buffer.
  Outcome d = Call("Delete", {Variant("abcdef"), Variant(2), Variant(3)});
  EXPECT_EQ(d.args[0].toText(), "aef");
  EXPECT_EQ(d.result.kind(), Kind::Empty);
  // The changed text is the second argument here. The insertion goes in front of character 2.
  Outcome ins = Call("Insert", {Variant("X"), Variant("абв"), Variant(2)});
  EXPECT_EQ(ins.args[1].toText(), "аXбв");

  // Ё lies outside the contiguous range А to Я in Unicode, so a case conversion that only shifts
  // that range would miss it.
  EXPECT_EQ(Text("UpperCase", {Variant("Ёлка tree")}), "ЁЛКА TREE");
  EXPECT_EQ(Text("LowerCase", {Variant("ЁЛКА TREE")}), "ёлка tree");
  EXPECT_EQ(Text("Trim", {Variant("\t a \n")}), "a");
  EXPECT_EQ(Text("TrimLeft", {Variant(" a ")}), "a ");
  EXPECT_EQ(Text("TrimRight", {Variant(" a ")}), " a");
  EXPECT_EQ(Text("StringReplace", {Variant("a.b.c"), Variant("."), Variant("::")}), "a::b::c");
}

TEST(LibraryMath, VariantResults) {
  // The absolute value of INT64_MIN is 2^63, one more than an Integer can hold, so the result
  // changes to Real.
  const Variant absMin = Result("Abs", {Variant(INT64_MIN)});
  EXPECT_EQ(absMin.kind(), Kind::Real);
  EXPECT_EQ(absMin.asReal(), 9223372036854775808.0);
  EXPECT_EQ(Result("Abs", {Variant(-5)}).asInt(), 5);
  EXPECT_EQ(Result("Abs", {Variant("-2.5")}).asReal(), 2.5);
  EXPECT_EQ(Result("Sqr", {Variant(3)}).asInt(), 9);
  // 2^32 squared is 2^64, which also leaves the Integer range. For a Real there is no wider kind
  // left, so 1e200 squared is an error.
  EXPECT_EQ(Result("Sqr", {Variant(std::int64_t{1} << 32)}).kind(), Kind::Real);
  EXPECT_EQ(Result("Sqr", {Variant(1.5)}).asReal(), 2.25);
  ExpectError("Sqr", {Variant(1e200)}, "Переполнение при вычислении с плавающей точкой");
  // One Real argument makes the result Real, even when the Integer is the smaller one.
  const Variant mixed = Result("Min", {Variant(1), Variant(2.5)});
  EXPECT_EQ(mixed.kind(), Kind::Real);
  EXPECT_EQ(mixed.asReal(), 1.0);
  EXPECT_EQ(Result("Max", {Variant(2), Variant(3)}).asInt(), 3);
  // A numeric text takes part as a number; in the next check True counts as 1 and Empty as 0.
  EXPECT_EQ(Result("Min", {Variant("5"), Variant(3)}).asInt(), 3);
  EXPECT_EQ(Result("Max", {Variant(true), Variant()}).asInt(), 1);

  EXPECT_EQ(Result("Trunc", {Variant(-2.9)}).asInt(), -2);
  // The expected values are the next whole number upwards: 2.1 gives 3, -2.9 gives -2 and -0.5
  // gives 0. CInt and CLng are held to the same values below, and so is %d for 2.1.
  EXPECT_EQ(Result("Round", {Variant(2.1)}).asInt(), 3);
  EXPECT_EQ(Result("Round", {Variant(2.5)}).asInt(), 3);
  EXPECT_EQ(Result("Round", {Variant(-2.9)}).asInt(), -2);
  EXPECT_EQ(Result("Round", {Variant(-0.5)}).asInt(), 0);
  // 1e19 is above the largest Integer, about 9.22e18, so it has to fail instead of wrapping.
  ExpectError("Round", {Variant(1e19)}, "Переполнение целого числа");
  // Int and Frac cut towards zero, so both parts keep the sign of the argument.
  EXPECT_EQ(Result("Int", {Variant(-2.7)}).asReal(), -2.0);
  EXPECT_NEAR(Result("Frac", {Variant(-2.75)}).asReal(), -0.75, 1e-15);
  ExpectError("Sqrt", {Variant(-1.0)}, "Недопустимый аргумент функции 'Sqrt'");
  ExpectError("Ln", {Variant(0.0)}, "Недопустимый аргумент функции 'Ln'");
  // Zero to a negative power has its own error, a division by zero; a root of a negative number is
  // a wrong argument.
  ExpectError("Power", {Variant(0.0), Variant(-2.0)}, "Деление на ноль");
  ExpectError("Power", {Variant(-1.0), Variant(0.5)}, "Недопустимый аргумент функции 'Power'");
  EXPECT_EQ(Result("Power", {Variant(2.0), Variant(-2.0)}).asReal(), 0.25);
  EXPECT_EQ(Result("Pi", {}).asReal(), 3.14159265358979323846);
  EXPECT_NEAR(Result("ArcTan", {Variant(1.0)}).asReal() * 4, 3.14159265358979, 1e-14);
}

TEST(LibraryMath, EachScriptHasItsOwnGenerator) {
  // The state of each generator is a number outside the library, reached through randSeed. Both
  // start at 0 and must therefore give the same sequence.
  std::uint32_t first = 0, second = 0;
  LibraryEnv a, b;
  a.randSeed = &first;
  b.randSeed = &second;
  std::vector<std::int64_t> fromA, fromB;
  for (int i = 0; i < 5; ++i) fromA.push_back(Result("Random", {Variant(100)}, a).asInt());
  for (int i = 0; i < 5; ++i) fromB.push_back(Result("Random", {Variant(100)}, b).asInt());
  EXPECT_EQ(fromA, (std::vector<std::int64_t>{0, 3, 86, 20, 27}));
  EXPECT_EQ(fromA, fromB);  // the other script's calls did not move this one
  first = 0;                // RandSeed := 0 restarts the sequence
  EXPECT_EQ(Result("Random", {Variant(100)}, a).asInt(), 0);
  // This is the second draw after the restart. Its value is about 0.0314, and times 100 that gives
  // 3, the second number in the list above, so both forms of Random draw from the same state.
  const Variant real = Result("Random", {}, a);
  EXPECT_EQ(real.kind(), Kind::Real);
  EXPECT_DOUBLE_EQ(real.asReal(), 134775814.0 / 4294967296.0);
  // A range of 0 gives 0 and is no error.
  EXPECT_EQ(Result("Random", {Variant(0)}, a).asInt(), 0);
}

TEST(LibraryDates, Adapters) {
  // Dates are counted in days, with the time as the fraction of a day: 36585 is 29.02.2000, and
  // 0.75 is 18:00.
  EXPECT_EQ(Result("EncodeDate", {Variant(2000), Variant(2), Variant(29)}).asReal(), 36585.0);
  ExpectError("EncodeDate", {Variant(2001), Variant(2), Variant(29)}, "Неверная дата");
  ExpectError("EncodeTime", {Variant(24), Variant(0), Variant(0), Variant(0)}, "Неверное время");
  // The Empty values only fill the places of the var parameters; the handler writes year, month
  // and day there and ignores the time of day.
  Outcome d = Call("DecodeDate", {Variant(36585.75), Variant(), Variant(), Variant()});
  EXPECT_EQ(d.args[1].asInt(), 2000);
  EXPECT_EQ(d.args[2].asInt(), 2);
  EXPECT_EQ(d.args[3].asInt(), 29);
  // One millisecond is 1 / 86400000 of a day. It must come back as exactly 1 in the last
  // parameter, despite the rounding of the sum.
  Outcome t = Call("DecodeTime", {Variant(0.75 + 1.0 / 86400000), Variant(), Variant(), Variant(), Variant()});
  EXPECT_EQ(t.args[1].asInt(), 18);
  EXPECT_EQ(t.args[4].asInt(), 1);
  // The days of the week run from 1 to 7, and day 0 of the count is a 7.
  EXPECT_EQ(Result("DayOfWeek", {Variant(0.0)}).asInt(), 7);
  EXPECT_EQ(Text("DateTimeToStr", {Variant(36585.75)}), "29.02.2000 18:00:00");
  EXPECT_EQ(Text("FormatDateTime", {Variant("yyyy-mm-dd"), Variant(36585.0)}), "2000-02-29");
  ExpectError("StrToDate", {Variant("30.02.2000")}, "Невозможно преобразовать '30.02.2000' в дату");
  ExpectError("StrToTime", {Variant("25:00")}, "Невозможно преобразовать '25:00' во время");
  const double now = Result("Now", {}).asReal();
  const double today = Result("Date", {}).asReal();
  // Date has no fraction, which is what sets it apart from Now.
  EXPECT_EQ(today, std::trunc(today));
  EXPECT_GE(now, today);
  EXPECT_LT(now, today + 1.001);
  const double time = Result("Time", {}).asReal();
  EXPECT_GE(time, 0.0);
  EXPECT_LT(time, 1.0);
}

TEST(LibraryMisc, IncAndDec) {
  EXPECT_EQ(Call("Inc", {Variant(5), Variant(1)}).args[0].asInt(), 6);
  EXPECT_EQ(Call("Inc", {Variant(5), Variant(-3)}).args[0].asInt(), 2);
  // Adding 1 to the largest Integer does not wrap but gives a Real; Dec does the same at the lower
  // end.
  EXPECT_EQ(Call("Inc", {Variant(INT64_MAX), Variant(1)}).args[0].kind(), Kind::Real);
  EXPECT_EQ(Call("Inc", {Variant(1.5), Variant(1)}).args[0].asReal(), 2.5);
  // An Empty variable counts as 0, so it becomes 1 here and -1 with Dec.
  EXPECT_EQ(Call("Inc", {Variant(), Variant(1)}).args[0].asInt(), 1);
  EXPECT_EQ(Call("Inc", {Variant("a"), Variant(1)}).args[0].toText(), "a1");  // X + N concatenates a String
  EXPECT_EQ(Call("Dec", {Variant(), Variant(1)}).args[0].asInt(), -1);
  // There is no subtraction of texts, so Dec converts "10" to a number, where Inc would have
  // appended.
  EXPECT_EQ(Call("Dec", {Variant("10"), Variant(3)}).args[0].asInt(), 7);
  EXPECT_EQ(Call("Dec", {Variant(INT64_MIN), Variant(1)}).args[0].kind(), Kind::Real);
}

TEST(LibraryMisc, ArraysAndBounds) {
  // Both bounds are inclusive: 1..3 has three elements.
  Variant one = Variant::array({Bounds{1, 3}});
  EXPECT_EQ(Result("Low", {one, Variant(1)}).asInt(), 1);
  EXPECT_EQ(Result("High", {one, Variant(1)}).asInt(), 3);
  Variant grid = Variant::array({Bounds{1, 3}, Bounds{-2, 5}});
  // Dimensions are numbered from 1, so 2 asks for -2..5, and 3 is out of range for this array.
  EXPECT_EQ(Result("Low", {grid, Variant(2)}).asInt(), -2);
  EXPECT_EQ(Result("UBound", {grid, Variant(2)}).asInt(), 5);
  ExpectError("High", {grid, Variant(3)}, "Индекс вне диапазона");
  ExpectError("Low", {Variant("abc"), Variant(1)}, "Несовместимые типы");

  // Without an array to resize, SetLength creates one: the sizes 3 and 2 give the bounds 0..2 and
  // 0..1.
  Outcome fresh = Call("SetLength", {Variant(), Variant(3), Variant(2)});
  ASSERT_TRUE(fresh.args[0].isArray());
  EXPECT_EQ(fresh.args[0].dimCount(), 2);
  EXPECT_EQ(fresh.args[0].bounds(1), (Bounds{0, 2}));
  EXPECT_EQ(fresh.args[0].bounds(2), (Bounds{0, 1}));

  one.set({2}, Variant(42));
  Outcome grown = Call("SetLength", {one, Variant(5)});  // a Variant array keeps its lower bound and elements
  EXPECT_EQ(grown.args[0].bounds(1), (Bounds{1, 5}));
  EXPECT_EQ(grown.args[0].at({2}).asInt(), 42);

  // A typed array that is no declared dynamic array keeps its lower bound and elements too.
  Variant typed = Variant::array({Bounds{1, 3}}, ElemType::Integer);
  // Shrinking 1..3 to two elements must give 1..2 and not 0..1, and the element type has to
  // survive the change.
  typed.set({2}, Variant(8));
  Outcome shortened = Call("SetLength", {typed, Variant(2)});
  EXPECT_EQ(shortened.args[0].bounds(1), (Bounds{1, 2}));
  EXPECT_EQ(shortened.args[0].at({2}).asInt(), 8);
  EXPECT_EQ(shortened.args[0].elemType(), ElemType::Integer);

  // The number of sizes must match the dimensions the array already has.
  ExpectError("SetLength", {one, Variant(1), Variant(1)}, "Неверное число индексов");
  ExpectError("SetLength", {one, Variant(-1)}, "Неверные границы массива");
  ExpectError("SetLength", {Variant(5), Variant(1)}, "Несовместимые типы");
  // The limit applies to the total: 5000 by 5000 is refused although each size alone is moderate,
  // and INT64_MAX must be refused without an overflow on the way.
  ExpectError("SetLength", {one, Variant(INT64_MAX)}, "Слишком большой массив");
  ExpectError("SetLength", {Variant(), Variant(5000), Variant(5000)}, "Слишком большой массив");

  Outcome pushed = Call("push", {List({1, 2}), Variant("x")});
  // The result is the new length, one more than the index of the element just added.
  EXPECT_EQ(pushed.result.asInt(), 3);
  EXPECT_EQ(pushed.args[0].at({2}).toText(), "x");
  ExpectError("push", {Variant("abc"), Variant(1)}, "Несовместимые типы");

  EXPECT_TRUE(Result("VarIsArray", {one}).asBool());
  EXPECT_TRUE(Result("VarIsNull", {Variant::null()}).asBool());
  // Empty is not Null: each test function accepts only its own kind.
  EXPECT_FALSE(Result("VarIsNull", {Variant()}).asBool());
  EXPECT_TRUE(Result("IsEmpty", {Variant()}).asBool());
}

TEST(LibraryMisc, MessagesGoToThisScriptsHandler) {
  std::vector<std::string> shown;
  LibraryEnv env;
  env.host = &shown;
  // The handler has no captures, so the list it fills reaches it through env.host.
  env.show = [](void* host, std::string_view text) { static_cast<std::vector<std::string>*>(host)->emplace_back(text); };
  Call("ShowMessage", {Variant("Привет")}, env);
  Call("MsgBox", {Variant("Basic")}, env);
  EXPECT_EQ(shown, (std::vector<std::string>{"Привет", "Basic"}));
  // Without a handler the message is dropped and the script goes on.
  EXPECT_NO_THROW(Call("ShowMessage", {Variant("nobody listens")}));

  const std::string handled = "Деление на ноль";
  LibraryEnv inHandler;
  // The environment holds only the address, so the text must live as long as the call. Outside a
  // handler the pointer is not set and the result is an empty text.
  inHandler.exceptionMessage = &handled;
  EXPECT_EQ(Result("ExceptionMessage", {}, inHandler).toText(), handled);
  EXPECT_EQ(Result("ExceptionMessage", {}).toText(), "");
}

TEST(LibraryDialects, BasicNames) {
  EXPECT_EQ(Result("Len", {Variant("абв")}).asInt(), 3);
  // Mid may be called with or without a count; without one it takes the rest of the text.
  EXPECT_EQ(Text("Mid", {Variant("abcdef"), Variant(3)}), "cdef");
  EXPECT_EQ(Text("Mid", {Variant("abcdef"), Variant(3), Variant(2)}), "cd");
  EXPECT_EQ(Text("Left", {Variant("abcdef"), Variant(2)}), "ab");
  EXPECT_EQ(Text("Right", {Variant("abcdef"), Variant(2)}), "ef");
  EXPECT_EQ(Result("InStr", {Variant("abcdef"), Variant("cd")}).asInt(), 3);
  EXPECT_EQ(Result("CInt", {Variant(2.1)}).asInt(), 3);
  EXPECT_EQ(Result("CLng", {Variant("-2.9")}).asInt(), -2);
  EXPECT_EQ(Result("CDbl", {Variant("7")}).kind(), Kind::Real);
  EXPECT_TRUE(Result("CBool", {Variant("TRUE")}).asBool());
  EXPECT_EQ(Text("CStr", {Variant(1.5)}), "1.5");
  EXPECT_EQ(Text("IIf", {Variant(false), Variant("a"), Variant("b")}), "b");
  EXPECT_EQ(Text("UCase", {Variant("ёж")}), "ЁЖ");
  // Each entry with the name Mid is checked, whatever its number of parameters, so a new variant
  // must be Basic only too.
  for (const LibraryFunction& f : Library().functions) {
    if (NameOf(f.declaration) == "Mid") {
      EXPECT_EQ(f.dialects, BasicOnly);
    }
  }
}

TEST(LibraryDialects, JScriptMembers) {
  // The tests of the members pass the object in front of the dot as the first argument. Positions
  // start at 0 here, unlike in Copy, Pos, Mid and InStr.
  EXPECT_EQ(Result("length", {Variant("абв")}).asInt(), 3);
  EXPECT_EQ(Result("length", {List({1, 2})}).asInt(), 2);
  // A member does not convert its object: the number 5 is an error here, while Length(123) gives
  // 3.
  ExpectError("length", {Variant(5)}, "Несовместимые типы");
  EXPECT_EQ(Text("charAt", {Variant("абв"), Variant(1)}), "б");
  // Behind the last character charAt gives an empty text, but charCodeAt has no number to give and
  // fails.
  EXPECT_EQ(Text("charAt", {Variant("абв"), Variant(3)}), "");
  EXPECT_EQ(Result("charCodeAt", {Variant("aЯ"), Variant(1)}).asInt(), 1071);
  ExpectError("charCodeAt", {Variant("a"), Variant(1)}, "Индекс вне диапазона");
  EXPECT_EQ(Result("indexOf", {Variant("abcabc"), Variant("ca")}).asInt(), 2);
  // Not found is -1, because 0 is a valid position here; Pos gives 0 for the same case.
  EXPECT_EQ(Result("indexOf", {Variant("abc"), Variant("x")}).asInt(), -1);
  EXPECT_EQ(Text("substring", {Variant("abcdef"), Variant(2)}), "cdef");
  // The bounds are put in order first, so 4 and 1 mean 1 to 4, with the end not included:
  // characters 1, 2 and 3, "bcd".
  EXPECT_EQ(Text("substring", {Variant("abcdef"), Variant(4), Variant(1)}), "bcd");
  EXPECT_EQ(Text("toUpperCase", {Variant("abc")}), "ABC");
  ExpectError("toLowerCase", {Variant(1.5)}, "Несовместимые типы");
}
