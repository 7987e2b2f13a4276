/*
 * Styles script text for a Scintilla editor one whole line at a time. styleText picks the lines
 * and hands each to StyleLine together with the state left by the line above; StyleLine tokenizes
 * the line, turns token columns into byte offsets and writes one style byte per text byte. The
 * state after each line is stored in the control, so styling can resume at an edited line without
 * going back to the top.
 */
#include "script_editor/ScriptLexer.h"

#include <QFontDatabase>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <vector>

#include "script/Script.h"

namespace {

// Byte offsets of the code points of a UTF-8 line, plus one past the end.
std::vector<int> CodePointOffsets(const QByteArray& line) {
  std::vector<int> offsets;
  offsets.reserve(line.size() + 1);
  // A byte of the form 10xxxxxx continues a code point and gets no entry. The bytes 61 D0 96 62
  // (three characters) give 0, 1, 3, 4, the last being the end of the line.
  for (int i = 0; i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) offsets.push_back(i);
  offsets.push_back(line.size());
  return offsets;
}

QByteArray LineBytes(QsciScintilla* editor, int line) {
  const long start = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
  // This position lies before the line-end characters, so the tokenizer gets the text without CR
  // or LF.
  const long end = editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
  QByteArray bytes(end - start, '\0');
  if (end > start) editor->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, start, end, bytes.data());
  return bytes;
}

}  // namespace

TScriptLexer::TScriptLexer(QObject* parent) : QsciLexerCustom(parent) {}

QFont TScriptLexer::EditorFont() {
  QFont font = QFontDatabase::families().contains("Courier New") ? QFont("Courier New", 10)
                                                                  : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

void TScriptLexer::SetDialect(const std::string& dialect) {
  if (dialect == Dialect_) return;
  Dialect_ = dialect;
  Language_ = dialect;
  if (auto* memo = editor()) {
    // Every carried state belongs to the old dialect.
    const int lines = memo->lines();
    for (int line = 0; line < lines; ++line) memo->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, 0L);
    memo->recolor();
  }
}

QString TScriptLexer::description(int style) const {
  static const char* const names[] = {"Default", "Keyword", "Identifier", "Number",
                                      "String",  "Comment", "Operator",   "Error"};
  // The names follow the order of the Style enum, so a new style needs its entry at the same
  // place.
  return style >= 0 && style < StyleCount ? names[style] : QString();
}

QColor TScriptLexer::defaultColor(int style) const {
  switch (style) {
    case Keyword: return QColor(0x00, 0x00, 0x80);
    case Number: return QColor(0x80, 0x00, 0x80);
    case String: return QColor(0x00, 0x60, 0xC0);
    case Comment: return QColor(0x00, 0x80, 0x00);
    case Operator: return QColor(0x80, 0x40, 0x00);
    case Error: return QColor(0xFF, 0xFF, 0xFF);
    default: return QColor(0x00, 0x00, 0x00);
  }
}

QColor TScriptLexer::defaultPaper(int style) const {
  // Error text is white in defaultColor and would vanish on the white paper of the other styles.
  return style == Error ? QColor(0xC0, 0x00, 0x00) : QColor(0xFF, 0xFF, 0xFF);
}

QFont TScriptLexer::defaultFont(int style) const {
  QFont font = EditorFont();
  if (style == Keyword) font.setBold(true);
  if (style == Comment) font.setItalic(true);
  return font;
}

void TScriptLexer::styleText(int start, int end) {
  QsciScintilla* memo = editor();
  if (!memo) return;
  const int lineCount = memo->lines();
  int line = memo->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
  const int lastLine = memo->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
  int state = line > 0 ? memo->SendScintilla(QsciScintilla::SCI_GETLINESTATE, line - 1) : 0;
  for (; line < lineCount; ++line) {
    const int before = memo->SendScintilla(QsciScintilla::SCI_GETLINESTATE, line);
    state = StyleLine(line, state);
    memo->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, static_cast<long>(state));
    // Past the asked range, stop where the carried state meets what the
    // following lines were styled with.
    if (line >= lastLine && state == before) break;
  }
}

// Styles one line from the state carried into it; returns the state it carries on.
int TScriptLexer::StyleLine(int line, int state) {
  QsciScintilla* memo = editor();
  ++LinesStyled_;
  const QByteArray bytes = LineBytes(memo, line);
  const long lineStart = memo->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
  // The range runs to the start of the next line and so takes in the line-end characters; the last
  // line has no next one and ends with the document.
  const long lineEnd = line + 1 < memo->lines() ? memo->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1)
                                               : memo->SendScintilla(QsciScintilla::SCI_GETLENGTH);
  const std::vector<int> offsets = CodePointOffsets(bytes);
  const int points = static_cast<int>(offsets.size()) - 1;
  const auto tokens = volmerix::script::tokenizeLine(Dialect_, std::string_view(bytes.constData(), bytes.size()), state);

  // One style byte per byte of the line and its line end, handed over at once.
  QByteArray styles(static_cast<int>(lineEnd - lineStart), static_cast<char>(Default));
  for (const auto& token : tokens) {
    // Token columns count from 1. With offsets 0, 2, 3, 4, 5, a token at column 2 of length 2
    // gives first 1 and last 3, which fills bytes 2 and 3. The clamps keep a token that reaches
    // past the text inside the offset table.
    const int first = std::clamp(token.column - 1, 0, points);
    const int last = std::clamp(token.column - 1 + token.length, first, points);
    std::fill(styles.begin() + offsets[first], styles.begin() + offsets[last], static_cast<char>(StyleOf(token.type)));
  }
  // Sets the position from which the next call writes its styles, so it has to come first.
  memo->SendScintilla(QsciScintilla::SCI_STARTSTYLING, lineStart);
  memo->SendScintilla(QsciScintilla::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles.size()), styles.constData());
  return state;
}
