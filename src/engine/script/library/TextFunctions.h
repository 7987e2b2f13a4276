#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The string functions of the script library over UTF-8 text. Positions and
// counts are code points and 1-based, in every dialect; the JScript members
// (0-based) are expressed through them by the registry.
namespace volmerix::script::library {

// Up to count characters from index (below 1 counts as 1); '' beyond the end.
std::string CopyText(std::string_view s, std::int64_t index, std::int64_t count);

// 1-based position of the first occurrence of sub in s; 0 when absent or sub is ''.
std::int64_t PosText(std::string_view sub, std::string_view s);

// Removes up to count characters from index; nothing when index is outside 1..Length(s).
void DeleteText(std::string& s, std::int64_t index, std::int64_t count);

// Inserts sub before index, clamped to 1..Length(s) + 1.
void InsertText(std::string_view sub, std::string& s, std::int64_t index);

// Latin and Cyrillic letters (U+0400..U+045F, Ґ ґ) change case; others stay.
std::string UpperText(std::string_view s);
std::string LowerText(std::string_view s);

// Removes characters with codes up to 32 at both ends / the start / the end.
std::string TrimText(std::string_view s);
std::string TrimLeftText(std::string_view s);
std::string TrimRightText(std::string_view s);

// Every occurrence, left to right, case-sensitive; an empty pattern leaves s.
std::string ReplaceText(std::string_view s, std::string_view oldPattern, std::string_view newPattern);

// Basic's Left and Right: the first / last n characters ('' for n < 1).
std::string LeftText(std::string_view s, std::int64_t n);
std::string RightText(std::string_view s, std::int64_t n);

// JScript substring(a, b): characters a to b - 1 (0-based), both clamped to
// 0..length and swapped when a > b.
std::string SubstringText(std::string_view s, std::int64_t a, std::int64_t b);

// The code point of character index (0-based), or -1 outside the text.
std::int64_t CodePointAt(std::string_view s, std::int64_t index);

// One character of code point code; throws ScriptError Индекс вне диапазона
// outside 0..0x10FFFF and for the surrogate range, which UTF-8 cannot carry.
std::string CharText(std::int64_t code);

// IntToHex: upper-case hex of the 64-bit pattern, zero-padded to digits.
std::string HexText(std::int64_t value, std::int64_t digits);

// StrToInt: blanks and tabs trimmed, an optional sign, then decimal digits,
// "$" or "0x" with up to 16 hex digits (the 64-bit pattern, so "$FFFFFFFFFFFFFFFF"
// is -1). false for anything else, including reals and decimal overflow.
bool TryParseInteger(std::string_view text, std::int64_t& value);

}  // namespace volmerix::script::library
