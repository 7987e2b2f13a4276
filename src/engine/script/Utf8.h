#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 helpers. Script strings are UTF-8 and every length and index of the
// language counts code points. Malformed bytes count as one code point each,
// so no input can make these read out of bounds.
namespace volmerix::script {

std::int64_t CodePointCount(std::string_view text);
bool IsAscii(std::string_view text);
// Byte offset of code point number index (0-based); text.size() when index >= count.
std::size_t ByteOffset(std::string_view text, std::int64_t index);
// Decodes the code point at byte offset pos and advances pos past it.
char32_t DecodeNext(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t code);
// Code points [start, start + count) (0-based, clamped to the text).
std::string_view SubCodePoints(std::string_view text, std::int64_t start, std::int64_t count);

}  // namespace volmerix::script
