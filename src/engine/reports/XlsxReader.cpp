// The ".xlsx" reader: libzip opens a copy of the file's bytes held in memory,
// pugixml reads the parts. The parts are found the way the package says
// (the root relationships name the workbook, the workbook's relationships its
// sheets, shared strings and styles), with the usual names as the fallback.

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "reports/CellFormat.h"
#include "reports/ReaderErrors.h"
#include "reports/WorkbookReader.h"
#include "common/Text.h"

namespace volmerix {

namespace {

// A part larger than this is no report; the limit keeps a hostile archive
// from exhausting memory.
constexpr zip_uint64_t MaxPartSize = 256u * 1024u * 1024u;
// The 1904 date system counts from 1 January 1904.
constexpr double Date1904Offset = 1462;

// Phrases for the libzip codes met on opening. The three encryption codes read the same to the
// user; an unlisted code keeps its number.
std::string ZipDetail(int code) {
  switch (code) {
    case ZIP_ER_NOZIP:
      return "это не архив книги .xlsx";
    case ZIP_ER_INCONS:
      return "архив книги повреждён";
    case ZIP_ER_CRC:
      return "неверная контрольная сумма в архиве";
    case ZIP_ER_MEMORY:
      return "не хватает памяти";
    case ZIP_ER_COMPNOTSUPP:
      return "неизвестный способ сжатия";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return "книга зашифрована";
    default:
      return "ошибка архива " + std::to_string(code);
  }
}

// zip_discard closes the archive without writing anything back, which fits an archive opened only
// for reading.
struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

// The opened archive together with the bytes it is read from. Part gives a part's raw bytes, Xml
// parses them, and Fail reports any trouble under the workbook's path, so the functions below need
// only a Package to read and to raise errors.
class Package {
public:
  Package(const std::string& path, std::string bytes) : Path_(path), Bytes_(std::move(bytes)) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it stays owned by Bytes_ and must live,
    // unchanged, as long as the archive. That is why the source is made from the member and not
    // from the parameter.
    zip_source_t* source = zip_source_buffer_create(Bytes_.data(), Bytes_.size(), 0, &error);
    if (!source) Fail(ZipDetail(zip_error_code_zip(&error)));
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
      // The archive takes over the source only when the open succeeds; after a failure it still
      // has to be freed here. The code is read before zip_error_fini because Fail does not return.
      zip_source_free(source);
      const int code = zip_error_code_zip(&error);
      zip_error_fini(&error);
      Fail(ZipDetail(code));
    }
    zip_error_fini(&error);
    Archive_.reset(archive);
  }

  // The bytes of one part, or nullopt when the archive has no such name. A part that exists but
  // cannot be read in full is an error instead, so callers can tell an absent optional part from a
  // damaged one.
  std::optional<std::string> Part(const std::string& name) const {
    zip_int64_t index = zip_name_locate(Archive_.get(), name.c_str(), 0);
    // The exact name is tried first, so it wins when two names differ only in case; the second
    // search accepts archives whose relationships and entries disagree in letter case.
    if (index < 0) index = zip_name_locate(Archive_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(Archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
      Fail("не читается часть " + name);
    // The size is tested before the string is allocated, since it comes from the archive itself.
    if (stat.size > MaxPartSize) Fail("слишком большая часть " + name);
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(Archive_.get(), static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!file) Fail("не открывается часть " + name);
    std::string data(static_cast<size_t>(stat.size), '\0');
    zip_int64_t read = zip_fread(file.get(), data.data(), stat.size);
    // Fewer bytes than the directory promised would leave zeros at the end of data, so a short
    // read counts as a failure too.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) Fail("не читается часть " + name);
    return data;
  }

  // An absent optional part yields an empty document. Child and Children find nothing in it, so
  // callers get empty results without a check of their own. A part that is present but malformed
  // fails even when it is optional.
  pugi::xml_document Xml(const std::string& name, bool required) const {
    pugi::xml_document document;
    auto data = Part(name);
    if (!data) {
      if (required) Fail("нет части " + name);
      return document;
    }
    // load_buffer parses a copy of its own, so the document stays valid after data is gone.
    pugi::xml_parse_result parsed = document.load_buffer(data->data(), data->size());
    if (!parsed) Fail("часть " + name + " не является правильным XML (позиция " + std::to_string(parsed.offset) + ")");
    return document;
  }

  [[noreturn]] void Fail(const std::string& detail) const { reader_errors::Damaged(Path_, detail); }

private:
  std::string Path_;
  // Must stay declared before Archive_: members are destroyed in reverse order, so the archive is
  // closed while its buffer still exists.
  std::string Bytes_;  // libzip reads from this buffer
  std::unique_ptr<zip_t, ZipCloser> Archive_;
};

// Element and attribute names without their namespace prefix ("x:row" is "row").
std::string_view LocalName(const char* name) {
  std::string_view text(name);
  size_t colon = text.find(':');
  return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

// The first child element with this local name, or a null node. A null node has no children, so
// calls can be nested, as in Child(Child(workbookNode, "sheets"), "sheet"), and tested once at the
// end.
pugi::xml_node Child(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element && LocalName(child.name()) == name) return child;
  return {};
}

std::vector<pugi::xml_node> Children(pugi::xml_node node, std::string_view name) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element && LocalName(child.name()) == name) found.push_back(child);
  return found;
}

// The relationship id attribute ("r:id" under whatever prefix the file uses).
std::string RelationshipId(pugi::xml_node node) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    std::string_view name(attribute.name());
    // Only a prefixed attribute counts: in a sheet element with sheetId="1" and r:id="rId3" the
    // result is "rId3", and a plain "id" would not be taken for a relationship.
    if (name.find(':') != std::string_view::npos && LocalName(attribute.name()) == "id") return attribute.value();
  }
  return {};
}

// The folder keeps its closing slash: "xl/workbook.xml" gives "xl/", and a name without a slash
// gives "". Callers can therefore join names to it directly.
std::string Folder(const std::string& part) {
  size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target resolved against the folder of its source part,
// "." and ".." steps taken out.
std::string ResolveTarget(const std::string& sourceFolder, const std::string& target) {
  // A leading slash means the target starts at the package root, so the source folder is not used.
  // For folder "xl/worksheets/" and target "../media/a.png" the steps are xl, worksheets, "..",
  // media, a.png, and the result is "xl/media/a.png".
  std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : sourceFolder + target;
  std::vector<std::string> steps;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string step = joined.substr(start, end - start);
    if (step == "..") {
      // A ".." with nothing left to remove is ignored, so the result cannot climb above the root.
      if (!steps.empty()) steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(step);
    }
    start = end + 1;
  }
  std::string path;
  for (const std::string& step : steps) path += (path.empty() ? "" : "/") + step;
  return path;
}

struct Relationship {
  std::string Type, Target;
};

// The relationships of a part, by id; targets already resolved.
std::unordered_map<std::string, Relationship> Relationships(const Package& package, const std::string& part) {
  std::string folder = Folder(part);
  std::string name = part.substr(folder.size());
  // The relationships of a part stand in a "_rels" folder beside it: "xl/workbook.xml" has
  // "xl/_rels/workbook.xml.rels". The part is optional; without it the map is empty.
  pugi::xml_document document = package.Xml(folder + "_rels/" + name + ".rels", false);
  std::unordered_map<std::string, Relationship> found;
  for (pugi::xml_node node : Children(Child(document, "Relationships"), "Relationship")) {
    // An external target is a link out of the package, not a part name, so it must not be resolved
    // or looked up in the archive.
    if (std::string_view(node.attribute("TargetMode").value()) == "External") continue;
    found[node.attribute("Id").value()] = {node.attribute("Type").value(),
                                           ResolveTarget(folder, node.attribute("Target").value())};
  }
  return found;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The type is a long URI whose beginning differs between the transitional and strict forms of the
// format, so only its end is compared. The slash in the given type makes the last step match as a
// whole.
std::string TargetOfType(const std::unordered_map<std::string, Relationship>& relationships,
                         std::string_view type, const std::string& fallback) {
  for (const auto& [id, relationship] : relationships)
    if (EndsWith(relationship.Type, type)) return relationship.Target;
  return fallback;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Writes one code as UTF-8. Three bytes are enough because the caller passes four hex digits, at
// most 0xFFFF. For example 0x41F gives 0xC0 | 0x10 and 0x80 | 0x1F, the bytes D0 9F.
void AppendUtf8(std::string& text, unsigned code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Characters XML cannot hold are written as "_xHHHH_" (a carriage return is
// "_x000D_", and "_x005F_" escapes an underscore that would look like one).
std::string UnescapeOoxml(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape takes seven characters, so the closing underscore is at i + 6 and must lie inside
    // the text.
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      unsigned code = 0;
      bool hex = true;
      for (size_t k = i + 2; k < i + 6 && hex; ++k) {
        int digit = HexDigit(text[k]);
        hex = digit >= 0;
        // For a character that is not a hex digit, digit is -1 and code becomes meaningless, but
        // hex is then false and code is not used; the underscore is copied as plain text.
        code = code * 16 + static_cast<unsigned>(digit);
      }
      if (hex) {
        AppendUtf8(result, code);
        // Skips six characters, and the loop's ++i the seventh. The decoded character is not
        // scanned again, so "_x005F_x000D_" becomes the literal text "_x000D_" and not a carriage
        // return.
        i += 6;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

// The text of a string item: its own <t>, or the <t> of every run; the
// phonetic guides (<rPh>) are no part of the shown text.
std::string ItemText(pugi::xml_node item) {
  std::string text;
  for (pugi::xml_node child : item.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = LocalName(child.name());
    if (name == "t") text += child.text().get();
    if (name == "r") text += Child(child, "t").text().get();
  }
  return UnescapeOoxml(text);
}

// The strings in file order, because cells refer to them by position. An item without text still
// takes its place as "". With no such part the list is empty, and any cell that refers to it fails
// in ReadCell.
std::vector<std::string> SharedStrings(const Package& package, const std::string& part) {
  std::vector<std::string> strings;
  if (part.empty()) return strings;
  pugi::xml_document document = package.Xml(part, false);
  for (pugi::xml_node item : Children(Child(document, "sst"), "si")) strings.push_back(ItemText(item));
  return strings;
}

// The number format of every cell style, by the style's index.
std::vector<NumberFormat> CellStyles(const Package& package, const std::string& part) {
  std::vector<NumberFormat> styles;
  if (part.empty()) return styles;
  pugi::xml_document document = package.Xml(part, false);
  pugi::xml_node sheet = Child(document, "styleSheet");
  // The workbook's own formats are collected first, so that an id defined there wins over the
  // built-in format of the same number.
  std::unordered_map<int, NumberFormat> custom;
  for (pugi::xml_node format : Children(Child(sheet, "numFmts"), "numFmt"))
    custom[format.attribute("numFmtId").as_int()] = ParseNumberFormatCode(format.attribute("formatCode").value());
  for (pugi::xml_node xf : Children(Child(sheet, "cellXfs"), "xf")) {
    int id = xf.attribute("numFmtId").as_int();
    auto found = custom.find(id);
    // Each xf adds exactly one entry, known format or not; skipping one would shift the meaning of
    // every later style index.
    styles.push_back(found != custom.end() ? found->second : BuiltInNumberFormat(id));
  }
  return styles;
}

// What the cells of a sheet need from the rest of the workbook. Source is a reference, so the
// Package must outlive the context.
struct SheetContext {
  const Package& Source;
  std::vector<std::string> Strings;
  std::vector<NumberFormat> Styles;
  double DateOffset = 0;
};

double ReadNumber(const SheetContext& context, std::string_view text, const std::string& where) {
  auto number = TryStrToFloat(text);
  // Infinity and NaN are refused along with text that is not a number, so the range tests and
  // casts that follow work on finite values.
  if (!number || !std::isfinite(*number)) context.Source.Fail("ячейка " + where + ": " + QuotedInput(text) + " не является числом");
  return *number;
}

// An ISO date-time "2024-03-15T10:30:00" of a t="d" cell as a day serial.
std::optional<double> IsoDateSerial(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int read = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &year, &month, &day, &hour, &minute, &second);
  double date = 0, time = 0;
  if (read < 3 || !TryEncodeDate(year, month, day, date)) return std::nullopt;
  // The time may be absent or shorter. With three or four fields read the result is the date
  // alone, with five the seconds are 0. "2024-03-15T10:30" adds 0.4375 of a day to the date.
  if (read >= 5 && !TryEncodeTime(hour, minute, read == 6 ? second : 0, 0, time)) return std::nullopt;
  return date + time;
}

// Turns one cell element into a Cell according to its "t" attribute. A missing type and t="n"
// match none of the branches and reach the number path at the end. The where argument is used only
// in error messages.
Cell ReadCell(const SheetContext& context, pugi::xml_node node, const std::string& where) {
  std::string_view type = node.attribute("t").value();
  pugi::xml_node valueNode = Child(node, "v");
  std::string value = valueNode.text().get();
  // An inline string keeps its text in <is> and not in <v>, so this case has to come before the
  // test for a missing value.
  if (type == "inlineStr") return {CellType::Text, 0, ItemText(Child(node, "is"))};
  // A cell with only formatting has no value; it comes back Empty and ReadSheetData does not store
  // it.
  if (!valueNode) return {};
  if (type == "s") {
    double index = ReadNumber(context, value, where);
    // The range is checked on the double, before the cast, because casting a negative or too large
    // value to size_t is undefined.
    if (index < 0 || index >= static_cast<double>(context.Strings.size()))
      context.Source.Fail("ячейка " + where + ": нет общей строки " + value);
    return {CellType::Text, 0, context.Strings[static_cast<size_t>(index)]};
  }
  if (type == "str") return {CellType::Text, 0, value};
  if (type == "e") return {CellType::Error, 0, value};
  if (type == "b") {
    bool yes = ReadNumber(context, value, where) != 0;
    return {CellType::Boolean, yes ? 1.0 : 0.0, yes ? "ИСТИНА" : "ЛОЖЬ"};
  }
  if (type == "d") {
    auto serial = IsoDateSerial(value);
    // A date that cannot be read stays as its text and does not fail the workbook, the same choice
    // the .xls reader makes.
    if (!serial) return {CellType::Text, 0, value};
    // A t="d" value names a calendar date outright, so the 1904 offset is not added here.
    return {CellType::Number, *serial, ShowNumber(*serial, {NumberShow::DateTime, 0})};
  }
  double number = ReadNumber(context, value, where);
  NumberFormat format;
  // Without an "s" attribute this is 0, the first style. An index beyond the list leaves the
  // default format.
  size_t style = node.attribute("s").as_uint();
  if (style < context.Styles.size()) format = context.Styles[style];
  if (format.Show == NumberShow::Date || format.Show == NumberShow::DateTime || format.Show == NumberShow::Time)
    number += context.DateOffset;
  return {CellType::Number, number, ShowNumber(number, format)};
}

// Both "r" attributes are optional. A row without one follows the row before it, so after r="5"
// comes 6; a cell without one takes the next column, so after C5 comes D5.
void ReadSheetData(const SheetContext& context, pugi::xml_node sheetData, Worksheet& sheet) {
  int row = 0;
  for (pugi::xml_node rowNode : Children(sheetData, "row")) {
    int given = rowNode.attribute("r").as_int();
    row = given > 0 ? given : row + 1;
    int column = 0;
    for (pugi::xml_node cellNode : Children(rowNode, "c")) {
      int cellRow = row, cellColumn = column + 1;
      const char* reference = cellNode.attribute("r").value();
      // A given reference replaces both the guessed row and column. ParseCellName also enforces
      // the sheet's limits, so the coordinates passed on are in range.
      if (*reference && !ParseCellName(reference, cellRow, cellColumn))
        context.Source.Fail("неверная ссылка на ячейку " + QuotedInput(reference));
      // Updated before the cell is read and even when it turns out Empty, since an empty cell
      // still takes up its column for the ones after it.
      column = cellColumn;
      Cell cell = ReadCell(context, cellNode, CellName(cellRow, cellColumn));
      if (cell.Type != CellType::Empty) sheet.Set(cellRow, cellColumn, std::move(cell));
    }
  }
}

}  // namespace

Worksheet ReadXlsxWorksheet(const std::string& path) {
  if (!FileExists(path)) reader_errors::Missing(path);
  Package package(path, ReadFileBytes(path));

  std::string workbookPart = TargetOfType(Relationships(package, "_rels/.rels"), "/officeDocument", "");
  if (workbookPart.empty()) workbookPart = "xl/workbook.xml";
  // The xml_node values taken from a document point into its memory, so the document is kept in a
  // variable for as long as they are used.
  pugi::xml_document workbook = package.Xml(workbookPart, true);
  pugi::xml_node workbookNode = Child(workbook, "workbook");
  pugi::xml_node firstSheet = Child(Child(workbookNode, "sheets"), "sheet");
  if (!firstSheet) reader_errors::NoSheet(path);

  auto relationships = Relationships(package, workbookPart);
  auto sheetRelationship = relationships.find(RelationshipId(firstSheet));
  // The sheet element gives only a relationship id; the part's name comes from the workbook's
  // relationships. A missing or external relationship ends here.
  if (sheetRelationship == relationships.end()) package.Fail("не найден первый лист книги");

  // An XML boolean may be written "1" or "true". When the attribute is missing the value is empty
  // and the offset is 0.
  std::string date1904 = Child(workbookNode, "workbookPr").attribute("date1904").value();
  SheetContext context{package,
                       SharedStrings(package, TargetOfType(relationships, "/sharedStrings", "")),
                       CellStyles(package, TargetOfType(relationships, "/styles", "")),
                       date1904 == "1" || date1904 == "true" ? Date1904Offset : 0};

  pugi::xml_document sheetDocument = package.Xml(sheetRelationship->second.Target, true);
  pugi::xml_node worksheet = Child(sheetDocument, "worksheet");
  // A sheet that holds only a chart has another root element, so it is reported here and not
  // returned as an empty sheet.
  if (!worksheet) package.Fail("первый лист книги не является листом с ячейками");
  Worksheet sheet;
  ReadSheetData(context, Child(worksheet, "sheetData"), sheet);
  return sheet;
}

}  // namespace volmerix
