/*
 * Holds the word tables and small helpers that the dialect front ends share. Keyword and type
 * lookups choose a table by dialect and scan it with SameName, so ASCII case is ignored in all
 * four dialects. Errors leave through ThrowAt as a ScriptError with a position. The nesting
 * classes count in an int owned by their user, so guards and chains given the same counter share
 * one limit.
 */
#include "script/FrontEnd.h"

#include <algorithm>
#include <array>

namespace volmerix::script {

namespace {

using ast::Dialect;

constexpr std::string_view PascalKeywords[] = {
    "and", "array", "begin", "break", "case", "const", "continue", "div", "do", "downto", "else", "end",
    "except", "exit", "finally", "for", "forward", "function", "if", "mod", "not", "of", "or", "procedure",
    "program", "raise", "repeat", "shl", "shr", "then", "to", "try", "type", "until", "uses", "var", "while",
    "xor"};

constexpr std::string_view CppKeywords[] = {
    "bool", "break", "case", "catch", "char", "const", "continue", "default", "do", "double", "else", "false",
    "finally", "float", "for", "if", "int", "long", "return", "string", "switch", "throw", "true", "try",
    "variant", "void", "while"};

// The keywords and the other reserved words of JavaScript, which are rejected.
constexpr std::string_view JScriptKeywords[] = {
    "break", "case", "catch", "const", "continue", "default", "do", "else", "false", "finally", "for",
    "function", "if", "new", "null", "return", "switch", "throw", "true", "try", "var", "while",
    "await", "class", "debugger", "delete", "enum", "export", "extends", "implements", "import", "in",
    "instanceof", "interface", "let", "package", "private", "protected", "public", "static", "super",
    "this", "typeof", "void", "with", "yield"};

constexpr std::string_view BasicKeywords[] = {
    "and", "andalso", "as", "byref", "byval", "call", "case", "catch", "const", "continue", "dim", "do",
    "else", "elseif", "end", "exit", "finally", "for", "function", "if", "is", "loop", "mod", "next", "not",
    "optional", "or", "orelse", "preserve", "redim", "rem", "return", "select", "step", "sub", "then",
    "throw", "to", "try", "until", "wend", "while", "xor"};

struct TypeName {
  std::string_view name;
  ElemType type;
};

// Several names may give one ElemType, so the table is read only from name to type: integer,
// longint and int64 all become Integer.
constexpr TypeName PascalTypes[] = {
    {"integer", ElemType::Integer}, {"longint", ElemType::Integer}, {"int64", ElemType::Integer},
    {"byte", ElemType::Byte},       {"word", ElemType::Word},       {"real", ElemType::Real},
    {"double", ElemType::Real},     {"extended", ElemType::Real},   {"single", ElemType::Real},
    {"currency", ElemType::Real},   {"TDateTime", ElemType::DateTime}, {"boolean", ElemType::Boolean},
    {"string", ElemType::String},   {"char", ElemType::Char},       {"variant", ElemType::Variant}};

constexpr TypeName CppTypes[] = {
    {"int", ElemType::Integer},     {"long", ElemType::Integer},   {"double", ElemType::Real},
    {"float", ElemType::Real},      {"bool", ElemType::Boolean},   {"string", ElemType::String},
    {"char", ElemType::Char},       {"variant", ElemType::Variant}};

constexpr TypeName BasicTypes[] = {
    {"Integer", ElemType::Integer}, {"Long", ElemType::Integer},   {"Double", ElemType::Real},
    {"Single", ElemType::Real},     {"Date", ElemType::DateTime},  {"Boolean", ElemType::Boolean},
    {"String", ElemType::String},   {"Variant", ElemType::Variant}};

std::span<const std::string_view> KeywordsOf(Dialect dialect) {
  switch (dialect) {
    case Dialect::Pascal: return PascalKeywords;
    case Dialect::Cpp: return CppKeywords;
    case Dialect::JScript: return JScriptKeywords;
    case Dialect::Basic: return BasicKeywords;
  }
  return {};
}

std::span<const TypeName> TypesOf(Dialect dialect) {
  switch (dialect) {
    case Dialect::Pascal: return PascalTypes;
    case Dialect::Cpp: return CppTypes;
    // With an empty table BuiltinType finds no type for JScript, and its TypeNames list is empty.
    case Dialect::JScript: return {};
    case Dialect::Basic: return BasicTypes;
  }
  return {};
}

// Bytes outside A to Z pass unchanged whatever the locale, so a multi-byte UTF-8 character is
// never altered and Cyrillic letters keep their case.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void ThrowAt(std::string_view message, ast::Pos pos) {
  throw ScriptError(std::string(message), pos.line, pos.column);
}

void ThrowExpected(std::string_view token, ast::Pos prevEnd) { ThrowAt(msg::Expected(token), prevEnd); }

// A constructor that throws runs no destructor, so the level is taken back by hand before ThrowAt.
// With the limit 256, a depth of 255 becomes 256 and passes; the next guard reaches 257, restores
// 256 and throws.
NestingGuard::NestingGuard(int& depth, ast::Pos pos, int limit) : depth_(depth) {
  if (++depth_ > limit) {
    --depth_;
    ThrowAt(msg::TooComplex, pos);
  }
}

// The test comes before the counting, so a refused link changes neither counter and the destructor
// gives back exactly the links that were added. At depth 255 a link succeeds; at 256 it throws.
void NestingChain::link(ast::Pos pos) {
  if (depth_ + 1 > MaxNesting) ThrowAt(msg::TooComplex, pos);
  ++depth_;
  ++links_;
}

std::string FoldCase(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = Lower(c);
  return s;
}

// Gives the same answer as comparing two FoldCase results, without building the strings.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Bytes of non-ASCII characters are refused here and in IsIdentChar.
bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

bool IsKeyword(Dialect dialect, std::string_view word) {
  const auto list = KeywordsOf(dialect);
  return std::any_of(list.begin(), list.end(), [&](std::string_view k) { return SameName(k, word); });
}

bool IsKeywordOfAnyDialect(std::string_view word) {
  for (Dialect d : {Dialect::Pascal, Dialect::Cpp, Dialect::JScript, Dialect::Basic})
    if (IsKeyword(d, word)) return true;
  return false;
}

std::optional<ElemType> BuiltinType(Dialect dialect, std::string_view name) {
  for (const TypeName& t : TypesOf(dialect))
    if (SameName(t.name, name)) return t.type;
  return std::nullopt;
}

// The lists are built on the first call and live until the program ends, so the returned reference
// may be kept. The enum value is the array index, so the four dialects must be numbered 0 to 3.
const std::vector<std::string>& TypeNames(Dialect dialect) {
  static const std::array<std::vector<std::string>, 4> names = [] {
    std::array<std::vector<std::string>, 4> all;
    for (Dialect d : {Dialect::Pascal, Dialect::Cpp, Dialect::JScript, Dialect::Basic})
      for (const TypeName& t : TypesOf(d)) all[static_cast<int>(d)].emplace_back(t.name);
    return all;
  }();
  return names[static_cast<int>(dialect)];
}

std::string_view DialectName(Dialect dialect) {
  switch (dialect) {
    case Dialect::Pascal: return "PascalScript";
    case Dialect::Cpp: return "C++Script";
    case Dialect::JScript: return "JScript";
    case Dialect::Basic: return "BasicScript";
  }
  return "";
}

// Compares against DialectName itself, so both directions use one spelling; an unknown name gives
// nullopt, not a default dialect.
std::optional<Dialect> DialectFromName(std::string_view name) {
  for (Dialect d : {Dialect::Pascal, Dialect::Cpp, Dialect::JScript, Dialect::Basic})
    if (SameName(DialectName(d), name)) return d;
  return std::nullopt;
}

}  // namespace volmerix::script
