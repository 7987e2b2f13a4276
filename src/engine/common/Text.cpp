/*
 * Changes case, compares, trims and measures UTF-8 text byte by byte. Case folding keeps the byte
 * length of a text, and SameText relies on that when it compares sizes first.
 */
#include "common/Text.h"

namespace volmerix {

namespace {

// Maps one UTF-8 character at text[i] (length len) to its other-case form in
// out; toUpper chooses the direction. Handles ASCII and the Cyrillic block
// U+0400..U+045F, the letters a trading system's texts use.
void FoldCharacter(std::string_view text, size_t& i, std::string& out, bool toUpper) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    char c = text[i++];
    if (toUpper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!toUpper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    out.push_back(c);
    return;
  }
  // These two lead bytes cover U+0400..U+047F. The length test stops a read past a character cut
  // off at the end.
  if ((b0 == 0xD0 || b0 == 0xD1) && i + 1 < text.size()) {
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    char32_t cp = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
    if (toUpper) {
      if (cp >= 0x430 && cp <= 0x44F) cp -= 0x20;
      else if (cp >= 0x450 && cp <= 0x45F) cp -= 0x50;
    } else {
      if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;
      else if (cp >= 0x400 && cp <= 0x40F) cp += 0x50;
    }
    // Both bytes are built anew because the lead byte can change: U+0440 is D1 80, its capital
    // U+0420 is D0 A0.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    i += 2;
    return;
  }
  // Bytes of other characters pass one at a time, unchanged.
  out.push_back(text[i++]);
}

std::string Fold(std::string_view text, bool toUpper) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) FoldCharacter(text, i, out, toUpper);
  return out;
}

}  // namespace

std::string UpperCase(std::string_view text) { return Fold(text, true); }
std::string LowerCase(std::string_view text) { return Fold(text, false); }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // The first non-ASCII byte hands the whole comparison to full folding.
    if (ca >= 0x80 || cb >= 0x80) return UpperCase(a) == UpperCase(b);
    if (ca != cb && (ca | 0x20) != (cb | 0x20)) return false;
    // Setting bit 0x20 also makes "[" equal to "{", so the match counts for letters only.
    if (ca != cb && !((ca | 0x20) >= 'a' && (ca | 0x20) <= 'z')) return false;
  }
  return true;
}

// The result is a view into the caller's text. The unsigned casts keep UTF-8 bytes from comparing
// as negative and being cut off.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

size_t CodePointCount(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string QuotedInput(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Reached at the start of code point 101, so the cut never splits a character and a text of
    // exactly 100 stays whole.
    if (count++ == QuotedInputLimit) return "'" + std::string(text.substr(0, i)) + "…'";
  }
  return "'" + std::string(text) + "'";
}

}  // namespace volmerix
