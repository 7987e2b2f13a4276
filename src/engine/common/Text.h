#pragma once

#include <string>
#include <string_view>

// Small text helpers over UTF-8.
namespace volmerix {

// Case folding of Latin and Cyrillic letters (Ё/ё included); other characters
// are kept as they are.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Equal without regard to the case of Latin and Cyrillic letters.
bool SameText(std::string_view a, std::string_view b);

// Blanks, tabs and control characters removed at both ends (the platform's Trim).
std::string_view Trim(std::string_view text);

// The number of code points of a UTF-8 text.
size_t CodePointCount(std::string_view text);

// How much of a user's text a message quotes.
inline constexpr size_t QuotedInputLimit = 100;

// A user's text as a message quotes it: in single quotes, cut after
// QuotedInputLimit code points with "…", so a huge field never floods the
// message.
std::string QuotedInput(std::string_view text);

}  // namespace volmerix
