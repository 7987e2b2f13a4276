/*
 * Implements the script library's text routines on UTF-8 byte strings while callers count in code
 * points. Position-based functions first turn a character position into a byte offset or sub-view
 * through the Utf8.h helpers, then cut or splice bytes; searching and trimming work on the bytes
 * directly. DeleteText and InsertText edit the caller's string in place, while the other
 * text-producing functions return new strings. The number parser picks a hex or decimal helper
 * after removing blanks and sign. No state is kept between calls.
 */
#include "script/library/TextFunctions.h"

#include <algorithm>
#include <limits>

#include "script/Messages.h"
#include "script/Utf8.h"
#include "script/Variant.h"

namespace volmerix::script::library {

namespace {

// Each range sits at a fixed distance from its capitals: U+0451 - 0x50 gives U+0401, while U+0431
// - 0x20 gives U+0411. LowerOf holds the same pairs reversed, so a range added to one belongs in
// the other too.
char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  if (c == 0x0491) return 0x0490;
  return c;
}

char32_t LowerOf(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
  if (c == 0x0490) return 0x0491;
  return c;
}

// DecodeNext moves pos past the character it read, so start..pos spans that character's source
// bytes. The loop relies on pos advancing on every call.
template <typename Map>
std::string MapCase(std::string_view s, Map map) {
  std::string out;
  // The letters that change keep their encoded length, one byte for Latin and two for these
  // Cyrillic ranges, so the source size is enough.
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    const char32_t c = DecodeNext(s, pos);
    const char32_t mapped = map(c);
    if (mapped == c) out.append(s.substr(start, pos - start));  // keeps stray bytes as they are
    else AppendUtf8(out, mapped);
  }
  return out;
}

// Without the unsigned cast, a signed char would make the bytes of Cyrillic letters negative, and
// trimming would eat them as blanks.
bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Sixteen digits fill exactly 64 bits, so the shift loses nothing; leading zeros count towards the
// sixteen. On a bad digit, bits is left half-built.
bool ParseHex(std::string_view s, std::uint64_t& bits) {
  if (s.empty() || s.size() > 16) return false;
  bits = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    bits = bits << 4 | static_cast<std::uint64_t>(d);
  }
  return true;
}

bool ParseDecimal(std::string_view s, bool negative, std::uint64_t& bits) {
  if (s.empty()) return false;
  // The magnitude may reach 2^63 for a negative number but only 2^63 - 1 for a positive one.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const auto d = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so value never passes limit. With limit 9223372036854775807 and
    // value 922337203685477580, a final digit 7 is accepted and 8 is refused.
    if (value > (limit - d) / 10) return false;
    value = value * 10 + d;
  }
  // Unsigned subtraction wraps to the two's complement pattern, which also covers 2^63, a
  // magnitude that int64 cannot hold as a positive number.
  bits = negative ? 0 - value : value;
  return true;
}

}  // namespace

std::string CopyText(std::string_view s, std::int64_t index, std::int64_t count) {
  // Raising index leaves count alone: index -2 with count 3 still yields the first three
  // characters.
  if (index < 1) index = 1;
  return std::string(SubCodePoints(s, index - 1, count));
}

std::int64_t PosText(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  // A byte search suffices because a well-formed UTF-8 pattern matches only at character
  // boundaries. For "б" in "абв" the offset is 2 bytes, the prefix holds one code point, and the
  // result is 2.
  const std::size_t at = s.find(sub);
  if (at == std::string_view::npos) return 0;
  return CodePointCount(s.substr(0, at)) + 1;
}

void DeleteText(std::string& s, std::int64_t index, std::int64_t count) {
  if (index < 1 || count <= 0 || index > CodePointCount(s)) return;
  const std::size_t from = ByteOffset(s, index - 1);
  // Measured from the start of the tail, so this is a byte length and not an offset: "абв" with
  // index 2, count 1 gives from 2 and length 2.
  const std::size_t length = ByteOffset(std::string_view(s).substr(from), count);
  s.erase(from, length);
}

void InsertText(std::string_view sub, std::string& s, std::int64_t index) {
  // The extra position permits appending: with three characters, index 10 becomes 4, the end of
  // the text.
  index = std::clamp<std::int64_t>(index, 1, CodePointCount(s) + 1);
  s.insert(ByteOffset(s, index - 1), sub);
}

std::string UpperText(std::string_view s) { return MapCase(s, UpperOf); }
std::string LowerText(std::string_view s) { return MapCase(s, LowerOf); }

std::string TrimLeftText(std::string_view s) {
  std::size_t from = 0;
  while (from < s.size() && IsBlankByte(s[from])) ++from;
  return std::string(s.substr(from));
}

std::string TrimRightText(std::string_view s) {
  std::size_t to = s.size();
  while (to > 0 && IsBlankByte(s[to - 1])) --to;
  return std::string(s.substr(0, to));
}

std::string TrimText(std::string_view s) { return TrimLeftText(TrimRightText(s)); }

std::string ReplaceText(std::string_view s, std::string_view oldPattern, std::string_view newPattern) {
  if (oldPattern.empty()) return std::string(s);
  // A short pattern replaced by a long one can multiply the text: the budget
  // is asked before the result is built.
  std::int64_t count = 0;
  // Steps over each whole match, as the building loop below does; the two must agree or size is
  // wrong. "aa" is found once in "aaa".
  for (std::size_t at = s.find(oldPattern); at != std::string_view::npos; at = s.find(oldPattern, at + oldPattern.size()))
    ++count;
  // Signed arithmetic, since the text may shrink: 10 bytes with three 2-byte matches replaced by 1
  // byte each give 10 + 3 * (1 - 2) = 7.
  const auto size = static_cast<std::int64_t>(s.size()) +
                    count * (static_cast<std::int64_t>(newPattern.size()) - static_cast<std::int64_t>(oldPattern.size()));
  memory::Reserve(size);
  std::string out;
  out.reserve(static_cast<std::size_t>(size));
  std::size_t pos = 0;
  for (std::size_t at; (at = s.find(oldPattern, pos)) != std::string_view::npos; pos = at + oldPattern.size()) {
    out.append(s.substr(pos, at - pos));
    out.append(newPattern);
  }
  out.append(s.substr(pos));
  return out;
}

std::string LeftText(std::string_view s, std::int64_t n) { return std::string(SubCodePoints(s, 0, n)); }

std::string RightText(std::string_view s, std::int64_t n) {
  if (n < 1) return {};
  const std::int64_t length = CodePointCount(s);
  // When n exceeds the length the start would be negative; max makes it 0 and the whole text is
  // returned.
  return std::string(SubCodePoints(s, std::max<std::int64_t>(length - n, 0), n));
}

std::string SubstringText(std::string_view s, std::int64_t a, std::int64_t b) {
  const std::int64_t length = CodePointCount(s);
  a = std::clamp<std::int64_t>(a, 0, length);
  b = std::clamp<std::int64_t>(b, 0, length);
  // Swapping after the clamp keeps b - a at zero or more: "hello" with 4 and 1 gives "ell".
  if (a > b) std::swap(a, b);
  return std::string(SubCodePoints(s, a, b - a));
}

std::int64_t CodePointAt(std::string_view s, std::int64_t index) {
  if (index < 0) return -1;
  std::size_t pos = ByteOffset(s, index);
  if (pos >= s.size()) return -1;
  return DecodeNext(s, pos);
}

std::string CharText(std::int64_t code) {
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    throw ScriptError(std::string(msg::IndexOutOfRange));
  std::string s;
  // The range check has to precede this cast: char32_t keeps 32 bits, so 0x100000041 would
  // otherwise turn into "A".
  AppendUtf8(s, static_cast<char32_t>(code));
  return s;
}

std::string HexText(std::int64_t value, std::int64_t digits) {
  static constexpr char hex[] = "0123456789ABCDEF";
  // Unsigned, so the shift brings in zeros and the loop ends for negative values; -1 yields
  // sixteen F digits.
  auto bits = static_cast<std::uint64_t>(value);
  std::string s;
  // Runs at least once, so zero gives "0". Digits are never cut: 255 gives "FF" for digits 1 and
  // "00FF" for digits 4.
  do {
    s.insert(s.begin(), hex[bits & 15]);
    bits >>= 4;
  } while (bits != 0);
  // A padding wider than any screen is surely a mistake; it must not exhaust memory.
  digits = std::min<std::int64_t>(digits, 4096);
  if (static_cast<std::int64_t>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
  return s;
}

// value is written only on success. A sign must touch the number, so "- 5" fails, as do a lone
// sign, "$" and "0x", which leave the helpers an empty string.
bool TryParseInteger(std::string_view text, std::int64_t& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint64_t bits = 0;
  if (!text.empty() && text.front() == '$') {
    if (!ParseHex(text.substr(1), bits)) return false;
    // Negation wraps in 64 bits: "-$1" is -1, and "-$FFFFFFFFFFFFFFFF" is 1.
    if (negative) bits = 0 - bits;
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    if (!ParseHex(text.substr(2), bits)) return false;
    if (negative) bits = 0 - bits;
  } else if (!ParseDecimal(text, negative, bits)) {
    return false;
  }
  value = static_cast<std::int64_t>(bits);
  return true;
}

}  // namespace volmerix::script::library
