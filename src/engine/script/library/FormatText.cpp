/*
 * Expands a format string with % items into text. FormatText copies the plain stretches, and at
 * each item an ItemReader parses the flags, width, precision and type letter; ItemText then
 * renders the next argument and AppendPadded fits it to the width. Arguments are used strictly in
 * order, and surplus ones are ignored. A malformed item, an unknown type or a missing argument
 * throws ScriptError with the whole format.
 */
#include "script/library/FormatText.h"

#include <algorithm>
#include <cctype>

#include "script/Messages.h"
#include "script/Utf8.h"
#include "script/Variant.h"
#include "script/library/NumberText.h"
#include "script/library/TextFunctions.h"

namespace volmerix::script::library {

namespace {

struct Item {
  bool left = false;
  std::int64_t width = 0;
  std::int64_t precision = -1;  // -1: not given
  char type = 0;                // lower case
};

class ItemReader {
public:
  ItemReader(std::string_view format, std::size_t pos) : format_(format), pos_(pos) {}

  // Reads the item after '%'; pos() is then just past its type letter.
  Item Read() {
    Item item;
    if (Peek() == '-') {
      item.left = true;
      ++pos_;
    }
    // Without digits this is 0, meaning no padding. A point without digits likewise gives
    // precision 0, not -1, so %.f asks for no decimals instead of the default 2.
    item.width = Digits();
    if (Peek() == '.') {
      ++pos_;
      item.precision = Digits();
    }
    if (pos_ >= format_.size()) Fail();
    item.type = static_cast<char>(std::tolower(static_cast<unsigned char>(format_[pos_++])));
    return item;
  }

  std::size_t pos() const { return pos_; }
  [[noreturn]] void Fail() const { throw ScriptError(msg::BadFormat(format_)); }

private:
  // The end of the format reads as '\0', which matches neither '-' nor '.', so Read needs one end
  // check, before the type letter.
  char Peek() const { return pos_ < format_.size() ? format_[pos_] : '\0'; }

  std::int64_t Digits() {
    std::int64_t value = 0;
    while (pos_ < format_.size() && std::isdigit(static_cast<unsigned char>(format_[pos_]))) {
      value = value * 10 + (format_[pos_++] - '0');
      // Tested after each digit, so a long run of digits fails before value can overflow.
      if (value > MaxFormatWidth) Fail();
    }
    return value;
  }

  std::string_view format_;
  std::size_t pos_;
};

std::string ZeroPadded(std::string digits, std::int64_t minimum) {
  const auto size = static_cast<std::int64_t>(digits.size());
  if (size < minimum) digits.insert(0, static_cast<std::size_t>(minimum - size), '0');
  return digits;
}

std::string DecimalItem(std::int64_t value, std::int64_t precision) {
  // Negated as unsigned, since the lowest 64-bit value has no positive counterpart. The sign is
  // added after the padding and does not count: -7 with precision 3 is -007.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = ZeroPadded(std::to_string(magnitude), precision);
  return value < 0 ? "-" + digits : digits;
}

int SignificantDigits(std::int64_t precision, int most) {
  // Both 0 and a precision not given mean the maximum; 20 is cut to 15.
  if (precision < 1) return most;
  return static_cast<int>(std::min<std::int64_t>(precision, most));
}

std::string ItemText(const Item& item, const FormatArguments& args, std::size_t index) {
  switch (item.type) {
    case 'd': return DecimalItem(args.Integer(index), item.precision);
    case 'x': return HexText(args.Integer(index), item.precision);
    case 'f': return FixedText(args.Real(index), static_cast<int>(item.precision < 0 ? 2 : item.precision));
    case 'g': return GeneralText(args.Real(index), SignificantDigits(item.precision, 15));
    case 's': {
      std::string text = args.Text(index);
      // Counted in code points, so the cut does not split a multi-byte character.
      if (item.precision >= 0) text = std::string(SubCodePoints(text, 0, item.precision));
      return text;
    }
  }
  return {};
}

void AppendPadded(std::string& out, const std::string& text, const Item& item) {
  // Width is a minimum and longer text stays whole. Code points are counted, so two Cyrillic
  // letters, four bytes, get 3 blanks at width 5.
  const std::int64_t fill = item.width - CodePointCount(text);
  if (fill > 0 && !item.left) out.append(static_cast<std::size_t>(fill), ' ');
  out += text;
  if (fill > 0 && item.left) out.append(static_cast<std::size_t>(fill), ' ');
}

// These letters must match the cases of ItemText, which gives an empty text for others.
bool KnownType(char type) { return std::string_view("dxfgs").find(type) != std::string_view::npos; }

}  // namespace

std::string FormatText(std::string_view format, const FormatArguments& args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t pos = 0; pos < format.size();) {
    const std::size_t percent = format.find('%', pos);
    // Without a further % the count is larger than what is left, and substr stops at the end.
    out.append(format.substr(pos, percent - pos));
    if (percent == std::string_view::npos) break;
    // Handled before the reader, so %% uses up no argument.
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      out += '%';
      pos = percent + 2;
      continue;
    }
    ItemReader reader(format, percent + 1);
    const Item item = reader.Read();
    if (!KnownType(item.type) || next >= args.Count()) reader.Fail();
    AppendPadded(out, ItemText(item, args, next++), item);
    pos = reader.pos();
  }
  return out;
}

}  // namespace volmerix::script::library
