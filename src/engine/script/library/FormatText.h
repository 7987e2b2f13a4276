#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Format function of the script library: items %[-][width][.prec]type
// with the types d s f g x (either case) and %%.
//
//   %d  Integer; prec = minimum digits, zero-padded ("-005")
//   %s  text; prec = maximum characters
//   %f  fixed with prec decimals (default 2), the fixed-decimal rule of NumberText.h
//   %g  general format with prec significant digits (default 15)
//   %x  upper-case hex; negatives as their 16 two's-complement digits; prec = minimum digits
//
// width pads with blanks on the left, or on the right after "-"; widths and
// precisions count characters (code points). A missing argument, an unknown
// type letter, a format that ends inside an item or a width or precision above
// MaxFormatWidth throws ScriptError Неверный формат: 'Fmt'.
namespace volmerix::script::library {

// Beyond any sensible layout (an item of this width is 100000 characters),
// and small enough that no text can ask for a huge allocation.
inline constexpr std::int64_t MaxFormatWidth = 100000;

// The arguments as the items need them; the library's adapter converts
// Variants by the language's rules (and throws their errors).
class FormatArguments {
public:
  virtual ~FormatArguments() = default;
  virtual std::size_t Count() const = 0;
  virtual std::int64_t Integer(std::size_t index) const = 0;
  virtual double Real(std::size_t index) const = 0;
  virtual std::string Text(std::size_t index) const = 0;
};

std::string FormatText(std::string_view format, const FormatArguments& args);

}  // namespace volmerix::script::library
