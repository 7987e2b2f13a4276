#pragma once

#include <string>
#include <string_view>

// Every text the engine shows to a user, in one place, so that the four front
// ends, the checker, the evaluator and the library report the same words.
namespace volmerix::script::msg {

// A quoted text longer than 100 characters is cut to 100 followed by "...".
std::string Quote(std::string_view text);

// Compile errors.
inline constexpr std::string_view ExpectedIdentifier = "Ожидается идентификатор";
inline constexpr std::string_view ExpectedExpression = "Ожидается выражение";
inline constexpr std::string_view ExpectedVariable = "Ожидается переменная";
inline constexpr std::string_view ExpectedConstant = "Ожидается константное выражение";
inline constexpr std::string_view DuplicateCaseLabel = "Повторная метка выбора";
inline constexpr std::string_view WrongArgumentCount = "Неверное число параметров";
inline constexpr std::string_view WrongIndexCount = "Неверное число индексов";
inline constexpr std::string_view BadArrayBounds = "Неверные границы массива";
inline constexpr std::string_view IncompatibleTypes = "Несовместимые типы";
inline constexpr std::string_view UnterminatedString = "Незавершённая строка";
inline constexpr std::string_view UnterminatedComment = "Незавершённый комментарий";
inline constexpr std::string_view UnexpectedEnd = "Неожиданный конец текста";
inline constexpr std::string_view TextAfterProgram = "Лишний текст после конца программы";
inline constexpr std::string_view TooComplex = "Слишком сложное выражение";
std::string Expected(std::string_view token);           // Ожидается 'X'
std::string UnknownIdentifier(std::string_view name);   // Неизвестный идентификатор: 'X'
std::string UnknownType(std::string_view name);         // Неизвестный тип: 'X'
std::string Redeclared(std::string_view name);          // Повторное объявление: 'X'
std::string CannotAssign(std::string_view name);        // Нельзя присвоить значение: 'X'
std::string NoValue(std::string_view name);             // Процедура не возвращает значение: 'X'
std::string NotAllowedHere(std::string_view word);      // Оператор 'X' здесь недопустим
std::string NoBody(std::string_view name);              // Не найдено тело функции: 'X'
std::string BadCharacter(std::string_view ch);          // Недопустимый символ: 'X'
std::string BadNumber(std::string_view text);           // Неверное число: 'X'

// Run-time errors.
inline constexpr std::string_view DivisionByZero = "Деление на ноль";
inline constexpr std::string_view IndexOutOfRange = "Индекс вне диапазона";
inline constexpr std::string_view IntegerOverflow = "Переполнение целого числа";
inline constexpr std::string_view FloatOverflow = "Переполнение при вычислении с плавающей точкой";
inline constexpr std::string_view ArrayTooBig = "Слишком большой массив";
inline constexpr std::string_view OutOfMemory = "Недостаточно памяти";
inline constexpr std::string_view BadDate = "Неверная дата";
inline constexpr std::string_view BadTime = "Неверное время";
inline constexpr std::string_view ZeroStep = "Шаг цикла равен нулю";
inline constexpr std::string_view RecursionTooDeep = "Слишком глубокая рекурсия";
inline constexpr std::string_view Interrupted = "Выполнение скрипта прервано";
inline constexpr std::string_view NotCompiled = "Скрипт не скомпилирован";
inline constexpr std::string_view AlreadyRunning = "Скрипт уже выполняется";
std::string NotANumber(std::string_view text);          // Невозможно преобразовать 'S' в число
std::string NotABoolean(std::string_view text);         // ... в логическое значение
std::string NotADate(std::string_view text);            // ... в дату
std::string NotATime(std::string_view text);            // ... во время
std::string BadArgument(std::string_view function);     // Недопустимый аргумент функции 'F'
std::string BadFormat(std::string_view format);         // Неверный формат: 'Fmt'
std::string HostFunctionFailed(std::string_view name);  // Ошибка во внешней функции: 'NAME'

}  // namespace volmerix::script::msg
