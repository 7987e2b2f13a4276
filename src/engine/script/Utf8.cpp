/*
 * Walks UTF-8 text one code point at a time and keeps going over malformed bytes. Counting,
 * slicing and decoding step by SequenceLength, so they agree on where a code point starts.
 * AppendUtf8 goes the other way and writes the code it is given without a range check.
 */
#include "script/Utf8.h"

#include <cstring>

namespace volmerix::script {

namespace {

// Length of a well-formed sequence starting at pos, or 1 for a stray byte.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) length = 4;
  else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
  else if (lead >= 0xC0) length = 2;
  // A sequence cut off by the end of the text counts as a single byte, which also keeps the loop
  // below inside the text.
  if (length == 1 || pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

std::int64_t CodePointCount(std::string_view text) {
  std::int64_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) { ++pos; continue; }
    pos += SequenceLength(text, pos);
  }
  return count;
}

bool IsAscii(std::string_view text) {
  // Eight bytes at a time: any high bit means a non-ASCII byte.
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    // Copying the bytes into a word allows the read at any alignment.
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

// Walks from the start, so the cost grows with index; a zero or negative index gives 0.
std::size_t ByteOffset(std::string_view text, std::int64_t index) {
  std::size_t pos = 0;
  for (; index > 0 && pos < text.size(); --index) pos += SequenceLength(text, pos);
  return pos;
}

// pos must be below text.size(). A stray byte decodes to its own value, 0xFF to U+00FF.
char32_t DecodeNext(std::string_view text, std::size_t& pos) {
  const std::size_t length = SequenceLength(text, pos);
  const auto lead = static_cast<unsigned char>(text[pos]);
  char32_t code = lead;
  if (length == 2) code = lead & 0x1F;
  else if (length == 3) code = lead & 0x0F;
  else if (length == 4) code = lead & 0x07;
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  pos += length;
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // U+20AC becomes E2 82 AC: the top four bits, then two groups of six.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string_view SubCodePoints(std::string_view text, std::int64_t start, std::int64_t count) {
  // Start -2 with count 5 becomes start 0 with count 3.
  if (start < 0) { count += start; start = 0; }
  if (count <= 0) return {};
  const std::size_t from = ByteOffset(text, start);
  // Counting from the first offset avoids walking the skipped part twice. The result points into
  // text and must not outlive it.
  const std::size_t to = from + ByteOffset(text.substr(from), count);
  return text.substr(from, to - from);
}

}  // namespace volmerix::script
