/*
 * Builds the error messages that carry a piece of script text, such as a name or a literal. Nearly
 * all of them go through one helper, which puts the text in apostrophes between fixed words and
 * has it shortened first. The functions keep no state, and each returns a new string.
 */
#include "script/Messages.h"

#include "script/Utf8.h"

namespace volmerix::script::msg {

namespace {

// Only text is shortened; prefix and suffix are copied as they stand, so callers supply the spaces
// around the apostrophes.
std::string Quoted(std::string_view prefix, std::string_view text, std::string_view suffix = {}) {
  std::string s(prefix);
  s += '\'';
  s += Quote(text);
  s += '\'';
  s += suffix;
  return s;
}

}  // namespace

// Adds no apostrophes itself. A text of exactly 100 characters comes back whole; one of 101
// becomes 103 with the dots.
std::string Quote(std::string_view text) {
  // Counted in code points, not bytes: 100 Cyrillic letters take 200 bytes in UTF-8 and still fit.
  constexpr std::int64_t limit = 100;
  if (CodePointCount(text) <= limit) return std::string(text);
  // substr counts bytes, so the character limit is converted first; cutting at byte 100 could
  // split a multi-byte character.
  std::string s(text.substr(0, ByteOffset(text, limit)));
  s += "...";
  return s;
}

// Bypasses Quoted, so the token is never shortened.
std::string Expected(std::string_view token) { return "Ожидается '" + std::string(token) + "'"; }
std::string UnknownIdentifier(std::string_view name) { return Quoted("Неизвестный идентификатор: ", name); }
std::string UnknownType(std::string_view name) { return Quoted("Неизвестный тип: ", name); }
std::string Redeclared(std::string_view name) { return Quoted("Повторное объявление: ", name); }
std::string CannotAssign(std::string_view name) { return Quoted("Нельзя присвоить значение: ", name); }
std::string NoValue(std::string_view name) { return Quoted("Процедура не возвращает значение: ", name); }
std::string NotAllowedHere(std::string_view word) { return Quoted("Оператор ", word, " здесь недопустим"); }
std::string NoBody(std::string_view name) { return Quoted("Не найдено тело функции: ", name); }
std::string BadCharacter(std::string_view ch) { return Quoted("Недопустимый символ: ", ch); }
std::string BadNumber(std::string_view text) { return Quoted("Неверное число: ", text); }

std::string NotANumber(std::string_view text) { return Quoted("Невозможно преобразовать ", text, " в число"); }
std::string NotABoolean(std::string_view text) {
  return Quoted("Невозможно преобразовать ", text, " в логическое значение");
}
std::string NotADate(std::string_view text) { return Quoted("Невозможно преобразовать ", text, " в дату"); }
std::string NotATime(std::string_view text) { return Quoted("Невозможно преобразовать ", text, " во время"); }
std::string BadArgument(std::string_view function) { return Quoted("Недопустимый аргумент функции ", function); }
std::string BadFormat(std::string_view format) { return Quoted("Неверный формат: ", format); }
std::string HostFunctionFailed(std::string_view name) { return Quoted("Ошибка во внешней функции: ", name); }

}  // namespace volmerix::script::msg
