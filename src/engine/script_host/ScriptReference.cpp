/*
 * Builds the generated part of the script reference as Markdown and splices it into a document
 * between two marker lines. GeneratedScriptReference() registers the interface into a fresh unit,
 * freezes it, takes its catalogue and hands one output string to the section writers, which append
 * to it in turn. Names, order and declarations come from the catalogue or from a live session; the
 * tables here add the descriptions, joined by exact name through TextOf(). The dialect libraries
 * are found by setting each dialect's full catalogue against the unit's own. GeneratedPartOf() and
 * WithGeneratedReference() locate the markers with the same two helpers, so both agree on where
 * the generated text starts and ends.
 */
#include "script_host/ScriptReference.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "script/Script.h"
#include "script_host/ChartSession.h"
#include "script_host/Compilation.h"
#include "script_host/ScriptInterface.h"

namespace volmerix {

namespace {

// One row of a description table. Both views point at string literals, which live as long as the
// program, so the tables can be constexpr and TextOf() can return a view into them.
struct Described {
  std::string_view Name;
  std::string_view Text;
};

// The interface variables: the kind of value each carries and what it means.
constexpr Described VariableTexts[] = {
    {"Terminate", "boolean; перед запуском False. True останавливает тест после этой свечи"},
    {"Account", "real; текущий счёт графика, $"},
    {"LotParam", "string; текст поля «Управление лотом» как он набран: \"10000\" — постоянный лот, "
                 "\"Дх5\" — лот в пять раз больше счёта (его считает `TrimLot`)"},
    {"Currency_", "string; валютная пара графика, например \"GBP/USD\""},
    {"Period", "string; период графика, например \"1 час\" или \"день\""},
    {"Num", "integer; номер текущей свечи"},
    {"MinCandle", "integer; первая свеча диапазона обработки («Обрабатывать свечи с»)"},
    {"Cnt", "integer; число свечей графика"},
    {"OpenLot", "integer; лот открытой позиции: больше 0 — покупка, меньше 0 — продажа, 0 — позиции нет"},
    {"OpenRate", "real; средний курс открытой позиции, 0 без позиции"},
    {"OpenDate", "real; дата последней сделки открытой позиции, 0 без позиции"},
    {"OpenTime", "real; время той же сделки, 0 без позиции"},
    {"SetLot", "integer; перед запуском 0. Не 0 после запуска — сделка по рынку этим лотом по цене закрытия "
               "свечи (минус — продажа)"},
    {"Layers", "array [1..LayersCount, 1..5] of real; слои рисования (см. «Слои рисования»); читается после "
               "запуска"},
    {"LayersCount", "integer; число слоёв рисования графика, 0–20"},
    {"CandleColor", "integer; перед запуском -1. Другое значение после запуска — цвет текущей свечи"},
};

// The writers walk the catalogue and look names up here, so the order of these rows doesn't affect
// the output, and a row whose name is not registered is never printed. Renaming a registered
// function without renaming its row makes TextOf() throw.
constexpr Described FunctionTexts[] = {
    {"AddItems", "Курс Rate, сдвинутый на Items пунктов пары графика (минус — вниз); положительный SpreadLot "
                 "(покупка) сначала переводит курс на сторону покупки. Четыре знака после точки."},
    {"USDIsBased", "True, когда доллар — первая валюта пары: в названии есть \"USD/\" или оно равно \"CHF\", "
                   "\"JPY\" или \"CAD\"."},
    {"Profit", "Доллары результата PosResult пунктов на лот |Lot| пары Currency, до центов; Rate переводит "
               "вторую валюту, когда доллар первый."},
    {"SimpleRoundTo", "AValue, округлённое до 10^ADigit (ADigit = -2 — до сотых)."},
    {"Get", "Значение Param свечи Candle (0 — текущей): поле свечи (`_Date` … `_Volume`), её код, тип, классы "
            "тела и теней (`_Code`, `_Type`, `_Body`, `_ShadowUp`, `_ShadowDown`), сигнал по карте (`_Signal`) "
            "или проверка уровня (`_Level`). CandlesCnt — сколько свечей кодировать вместе; остальные "
            "параметры заменяют пороги кодирования профиля (-1 — взять из профиля)."},
    {"SetOrder", "Ставит ордер лотом OrdLot (минус — продажа) по курсу OrdRate, сдвинутому на Items пунктов "
                 "(OrdRate = 0 — по текущей цене); Spread переводит курс покупки на сторону покупки. Ордер ID "
                 "(0 — новый номер), если он активен или ждёт, меняется. OrderType связывает ордера: \"П/И/n\" — "
                 "ждать исполнения ордера n, \"В/О/n\" — снять ордер n при исполнении. Ордер держится не ближе "
                 "10 пунктов от цены и других ордеров. True, когда ордер поставлен или изменён."},
    {"GetOrder", "Поле Param ордера ID: `oState` — состояние (`osActive`, `osWaiting`, `osExecuted`, "
                 "`osCanceled`), `oDate`, `oTime`, `oCurrency`, `oLot`, `oRate`, 7 — описание; Param = 6 даёт "
                 "номер ордера в строке ID книги (с 0). 0, когда ордера нет."},
    {"DeleteOrders", "Снимает ордер ID или, при ID = 0, все ордера. True, когда что-то снято."},
    {"ItemsBetween", "Пункты от Rate2 до Rate1, округлённые вверх до целого; с AbsItems — по модулю."},
    {"AddToLog", "Добавляет строку str в журнал графика."},
    {"LotValid", "Лот, который позволяют настройки, счёт и открытая позиция для желаемого лота Lot; 255 — "
                 "минимальный лот настроек. 0, когда счёта не хватает и на минимальный лот: тогда тест "
                 "переходит в холостой режим."},
    {"TrimLot", "Лот, обрезанный до старших цифр: меньше 10000 — до тысяч, дальше одна-три старшие цифры и "
                "нули; не больше 10000000."},
    {"SetSpread", "Курс Rate, переведённый со стороны RatePriceBID (True — продажа) на сторону ConvertPriceBID "
                  "спредом пары Currency_ (пусто — пары графика)."},
    {"GetPeriodCandle", "Значение Param (`_Date` … `_Volume`) свечи большего периода ResultPeriod, в которую "
                        "входит свеча Num1 графика; свеча собирается только до текущей свечи."},
    {"Move", "Скользящее среднее значения Param (`_Close` и др.) за Candles свечей, кончая свечой Candle "
             "(0 — текущей)."},
    {"PriceChannel", "Граница ценового канала за Candles свечей, кончая свечой Candle (0 — текущей): "
                     "Param = `_High` — максимум, `_Low` — минимум."},
    {"Fibo", "Уровень Фибоначчи Level между курсами BeginRate и EndRate."},
};

// Keyed like FunctionTexts. The text goes into the last column only; the type and value beside it
// are taken from the catalogue, so a changed constant shows its new value without an edit here,
// unless the text itself quotes a number, as the one for `_Level` does.
constexpr Described ConstantTexts[] = {
    {"_Date", "поле свечи для `Get`, `Move`, `GetPeriodCandle`: дата"},
    {"_Time", "время свечи"},
    {"_Open", "цена открытия"},
    {"_High", "максимум"},
    {"_Low", "минимум"},
    {"_Close", "цена закрытия"},
    {"_Volume", "объём"},
    {"_Code", "код свечи"},
    {"_Type", "тип свечи"},
    {"_Body", "класс размера тела"},
    {"_ShadowUp", "класс размера верхней тени"},
    {"_ShadowDown", "класс размера нижней тени"},
    {"_Signal", "сигнал свечи по карте сигналов"},
    {"_Level", "проверка уровня (16: значения 14 и 15 не заняты)"},
    {"_Absent", "класс размера: отсутствует"},
    {"_Small", "класс размера: маленький"},
    {"_Average", "класс размера: средний"},
    {"_Large", "класс размера: большой"},
    {"_Black", "цвет свечи: чёрная (падающая)"},
    {"_White", "цвет свечи: белая (растущая)"},
    {"_Bottom", "сторона: нижняя"},
    {"_Top", "сторона: верхняя"},
    {"oState", "поле ордера для `GetOrder`: состояние"},
    {"oDate", "дата ордера"},
    {"oTime", "время ордера"},
    {"oCurrency", "валюта ордера"},
    {"oLot", "лот ордера"},
    {"oRate", "курс ордера"},
    {"osActive", "состояние ордера: активный"},
    {"osWaiting", "состояние ордера: ждёт исполнения другого ордера"},
    {"osExecuted", "состояние ордера: исполнен"},
    {"osCanceled", "состояние ордера: отменён"},
};

// The first entry matters: LibraryByDialect() takes the shared declarations from it. The strings
// are passed to setDialect() and also printed in headings, and "JScript" is compared literally
// further down, so a changed spelling has to be changed there too.
constexpr std::string_view Dialects[] = {"PascalScript", "C++Script", "JScript", "BasicScript"};

// Linear, case-sensitive search; the first row with the name wins. Taking the array by reference
// lets N be deduced, so tables of different lengths share one function. `what` is used only in the
// error text.
template <size_t N>
std::string_view TextOf(const Described (&table)[N], std::string_view name, std::string_view what) {
  for (const Described& d : table)
    if (d.Name == name) return d.Text;
  // Throwing stops the whole generation, so a newly registered name can't slip into the reference
  // with an empty description.
  throw std::logic_error("no description of the " + std::string(what) + " " + std::string(name));
}

// A table cell: a line end or "|" would break the table.
std::string Cell(std::string_view text) {
  // Line ends are dropped, not turned into spaces: "a|b" becomes "a\|b", while "a" and "b" on two
  // lines become "ab". Text that relies on a line break to separate words needs a space as well.
  std::string out;
  for (char c : text) {
    if (c == '|')
      out += "\\|";
    else if (c != '\r' && c != '\n')
      out += c;
  }
  return out;
}

std::string Code(std::string_view text) { return "`" + Cell(text) + "`"; }

// The interface variables are read from a session's script and not from the unit's catalogue,
// because AddVariablesToScript() is what puts them there. The rows therefore follow the order in
// which it adds them.
void Variables(std::string& out, const script::GlobalUnit& unit) {
  // Declared before the session that is built on it, so it is destroyed after the session.
  ProgramSettings settings;
  ChartSession session(unit, settings);
  // ParameterGrid::ScriptVariables() skips rows with an empty name, so blanking the names leaves
  // it nothing to return. A default grid would otherwise offer "Opt2", which VariableTexts doesn't
  // describe. This has to happen before AddVariablesToScript(). The header row is blanked too,
  // which does no harm since ScriptVariables() starts at row 1.
  for (auto& row : session.Chart.Profile.ForeignParams.Rows) row[ParameterGrid::NameCell].clear();
  AddVariablesToScript(session);
  out += "## Переменные интерфейса\n\n";
  out += "Программа кладёт их в скрипт перед каждым запуском, в этом порядке; кроме них скрипт получает "
         "по переменной на каждый внешний параметр (вещественное число).\n\n";
  out += "| переменная | значение |\n|---|---|\n";
  // The `host` flag keeps other variables in the script's catalogue out of the table, and so out
  // of TextOf(), which would throw for them.
  for (const auto& v : session.Script.catalogue().variables)
    if (v.host) out += "| " + Code(v.name) + " | " + Cell(TextOf(VariableTexts, v.name, "variable")) + " |\n";
}

// Takes the unit's own catalogue, before a dialect's library is added, so each function listed
// needs a row in FunctionTexts. Names and declarations go through Code() and the prose through
// Cell(), because a bare "|" in either would split the table row.
void Functions(std::string& out, const script::Catalogue& catalogue) {
  out += "\n## Функции программы\n\n";
  out += "Объявления даны на PascalScript; в других языках те же имена, параметры и значения по "
         "умолчанию.\n\n";
  out += "| функция | раздел | объявление | что делает |\n|---|---|---|---|\n";
  for (const auto& f : catalogue.functions)
    out += "| " + Code(f.name) + " | " + Cell(f.category) + " | " + Code(f.declaration) + " | " +
           Cell(TextOf(FunctionTexts, f.name, "function")) + " |\n";
}

void Constants(std::string& out, const script::Catalogue& catalogue) {
  out += "\n## Константы программы\n\n";
  out += "| константа | тип | значение | смысл |\n|---|---|---|---|\n";
  for (const auto& c : catalogue.constants)
    out += "| " + Code(c.name) + " | " + Cell(c.type) + " | " + Code(c.value) + " | " +
           Cell(TextOf(ConstantTexts, c.name, "constant")) + " |\n";
}

// The library names of one dialect: everything its catalogue holds besides the unit's.
struct Library {
  std::vector<script::Catalogue::Function> Functions;
  std::vector<script::Catalogue::Constant> Constants;
};

// Skips the unit's entries by count, not by name, which relies on a script's catalogue listing
// them first and in full. With 17 functions in `own`, copying starts at index 17 of `all`; if
// library entries came first, program functions would be reported as library ones.
Library LibraryOf(const script::GlobalUnit& unit, std::string_view dialect, const script::Catalogue& own) {
  script::Script s(unit);
  // The dialect has to be set before catalogue() is called, since the library part of the result
  // depends on it.
  s.setDialect(dialect);
  const script::Catalogue all = s.catalogue();
  Library library;
  for (size_t i = own.functions.size(); i < all.functions.size(); ++i) library.Functions.push_back(all.functions[i]);
  for (size_t i = own.constants.size(); i < all.constants.size(); ++i) library.Constants.push_back(all.constants[i]);
  return library;
}

// Loads all the dialects' libraries first, because whether a name is shared can't be decided until
// each list is known. Then it prints the shared names once and, per dialect, what remains.
void LibraryByDialect(std::string& out, const script::GlobalUnit& unit, const script::Catalogue& own) {
  std::vector<Library> libraries;
  for (std::string_view dialect : Dialects) libraries.push_back(LibraryOf(unit, dialect, own));
  // `member` is a pointer to Library::Functions or Library::Constants, so one lambda serves both
  // lists. The comparison is by name alone: a function whose declaration differs between dialects
  // still counts as shared.
  const auto inEvery = [&](const std::string& name, auto member) {
    return std::all_of(libraries.begin(), libraries.end(), [&](const Library& l) {
      const auto& list = l.*member;
      return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.name == name; });
    });
  };
  out += "\n## Библиотека языков\n\n";
  out += "Функции и константы самих языков, по разделам дерева функций редактора. Общие для всех четырёх "
         "языков:\n\n";
  out += "| раздел | объявление |\n|---|---|\n";
  // Scanning the first library is enough, because a name present in all of them is present in the
  // first. The declaration printed is therefore the first dialect's.
  for (const auto& f : libraries.front().Functions)
    if (inEvery(f.name, &Library::Functions)) out += "| " + Cell(f.category) + " | " + Code(f.declaration) + " |\n";
  out += "\nКонстанты всех языков: ";
  std::string names;
  for (const auto& c : libraries.front().Constants)
    if (inEvery(c.name, &Library::Constants)) names += (names.empty() ? "" : ", ") + Code(c.name);
  out += names + ".\n";
  // A name that at least one dialect lacks is listed under each dialect that has it. The rows are
  // collected before any heading is written, so it is known by then whether the section has
  // content.
  for (size_t d = 0; d < libraries.size(); ++d) {
    std::string extra;
    for (const auto& f : libraries[d].Functions)
      if (!inEvery(f.name, &Library::Functions)) extra += "| " + Cell(f.category) + " | " + Code(f.declaration) + " |\n";
    std::string ownConstants;
    for (const auto& c : libraries[d].Constants)
      if (!inEvery(c.name, &Library::Constants)) ownConstants += (ownConstants.empty() ? "" : ", ") + Code(c.name);
    // Without this a dialect with nothing of its own would get a heading with no content below it.
    if (extra.empty() && ownConstants.empty()) continue;
    out += "\nТолько в " + std::string(Dialects[d]) + ":\n\n";
    if (Dialects[d] == "JScript")
      out += "В скрипте это методы значения, которое стоит первым параметром: `s.charAt(i)`, `s.length`, "
             "`a.push(v)`.\n\n";
    if (!extra.empty()) out += "| раздел | объявление |\n|---|---|\n" + extra;
    // After a table the extra line end makes the blank line that closes it in Markdown; without a
    // table the text above already ends in a blank line. The std::string() is needed because two
    // character pointers can't be added.
    if (!ownConstants.empty()) out += (extra.empty() ? "" : "\n") + std::string("Константы: ") + ownConstants + ".\n";
  }
}

// Returns the offset just past the line that holds the first occurrence of the marker. For a
// document "a", "M", "b" on three lines the marker is at 2, its line end at 3, and the result is
// 4. If the marker's line is the last and has no line end, the result is the document's size.
size_t LineAfter(std::string_view document, std::string_view marker) {
  const size_t at = document.find(marker);
  if (at == std::string_view::npos) throw std::invalid_argument("no marker line " + std::string(marker));
  const size_t end = document.find('\n', at);
  return end == std::string_view::npos ? document.size() : end + 1;
}

// Returns the marker's own position, so it is the line start as long as the marker opens its line.
// Callers pass the result of LineAfter() as `from`: an end marker that stands before the begin
// marker, or on the same line, is passed over, and the result is never below `from`.
size_t LineStart(std::string_view document, std::string_view marker, size_t from) {
  const size_t at = document.find(marker, from);
  if (at == std::string_view::npos) throw std::invalid_argument("no marker line " + std::string(marker));
  return at;
}

}  // namespace

// The order is fixed: the interface is registered, the unit frozen, and then its catalogue taken,
// which serves as the baseline that LibraryOf() subtracts from each dialect's catalogue.
std::string GeneratedScriptReference() {
  script::GlobalUnit unit;
  RegisterScriptInterface(unit);
  unit.freeze();
  const script::Catalogue own = unit.catalogue();
  std::string out;
  Variables(out, unit);
  Functions(out, own);
  Constants(out, own);
  LibraryByDialect(out, unit, own);
  return out;
}

// Since LineStart() searches from `begin`, the length can't go negative; two adjacent marker lines
// give an empty string.
std::string GeneratedPartOf(std::string_view document) {
  const size_t begin = LineAfter(document, GeneratedReferenceBegin);
  return std::string(document.substr(begin, LineStart(document, GeneratedReferenceEnd, begin) - begin));
}

// Both offsets refer to the old document, and the marker lines stay in the copied head and tail,
// so the result can be passed in again. The generated text ends with a line end, which keeps the
// end marker at the start of its line.
std::string WithGeneratedReference(std::string_view document) {
  const size_t begin = LineAfter(document, GeneratedReferenceBegin);
  const size_t end = LineStart(document, GeneratedReferenceEnd, begin);
  return std::string(document.substr(0, begin)) + GeneratedScriptReference() + std::string(document.substr(end));
}

}  // namespace volmerix
