/*
 * Tests the script editor dialog: highlighting, layers count, function tree, completion,
 * compiling, running and file handling. Before each test a fresh session, driver, settings store
 * and temporary folder are built, and Host() bundles them for the editor. Tests that need no modal
 * loop construct TScriptEdit directly and call LoadFromChart() first, with ApplyToChart() carrying
 * changes back. The others open it modally and act from a callback inside its event loop. The last
 * two go through the real main window instead of the fixture's session.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <functional>
#include <memory>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/IniStore.h"
#include "support/AnsweringDialogs.h"
#include "script_editor/ScriptEdit.h"
#include "script_editor/ScriptLexer.h"
#include "script_host/ChartSession.h"
#include "script_host/Compilation.h"
#include "script_host/ScriptInterface.h"
#include "script_host/TradingSystem.h"
#include "test_driver/TestDriver.h"

using namespace volmerix;

namespace {

// Tests that may write to a sample work on a copy made by the fixture's Sample().
const QString SamplesDir = QString(VOLMERIX_SOURCE_DIR) + "/samples";

// Takes the place of the session's message boxes, so that a compile or runtime error is recorded
// and does not block the test.
class RecordingPrompts final : public SessionPrompts {
public:
  QStringList CompileErrors, RuntimeErrors;
  bool AnswerYes = false;
  std::function<void()> OnOpenEditor;
  void CompileErrorBox(const std::string& text) override { CompileErrors.push_back(QString::fromStdString(text)); }
  // The returned answer decides whether the editor is opened on the error; it stays No unless a
  // test sets AnswerYes.
  bool RuntimeErrorBox(const std::string& text) override {
    RuntimeErrors.push_back(QString::fromStdString(text));
    return AnswerYes;
  }
  void OpenScriptEditor() override {
    // A test that sets no callback gets no editor, and the step simply goes on.
    if (OnOpenEditor) OnOpenEditor();
  }
};

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fixes the numeric overload of SendScintilla and supplies zeros for unused arguments. Messages
// that take text call the widget directly.
long Send(QsciScintilla* memo, unsigned int message, unsigned long w = 0, long l = 0) {
  return memo->SendScintilla(message, w, l);
}

// The byte offset of a 1-based code-point column, computed through QString
// rather than the lexer's own walk.
int ByteOffset(const QString& line, int column) {
  // Counting in UCS-4 keeps a character outside the BMP as one column, although QString stores it
  // as two units. For the x in "'ё' x", column 5, the head is four code points and five UTF-8
  // bytes, so the offset is 5.
  const QList<uint> points = line.toUcs4();
  const QList<uint> head = points.mid(0, column - 1);
  return static_cast<int>(QString::fromUcs4(reinterpret_cast<const char32_t*>(head.constData()), head.size()).toUtf8().size());
}

// Checks that the style at every token's first byte is the style of the
// token's type, line by line with the carried comment state.
void CheckStyles(QsciScintilla* memo, const std::string& dialect, const QString& where) {
  // Styles the whole document now. Scintilla otherwise styles on demand, and SCI_GETSTYLEAT would
  // read styles not yet set.
  Send(memo, QsciScintilla::SCI_COLOURISE, 0, -1);
  // Passed to tokenizeLine for every line in turn, which is how a block comment opened on one line
  // is still known on the next. The lines must therefore be visited in order, from the first.
  int state = 0;
  for (int line = 0; line < memo->lines(); ++line) {
    // The widget returns the line with its terminator, which is cut off before tokenizing.
    QString text = memo->text(line);
    while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
    const long lineStart = Send(memo, QsciScintilla::SCI_POSITIONFROMLINE, line);
    const QByteArray bytes = text.toUtf8();
    for (const auto& token : script::tokenizeLine(dialect, std::string_view(bytes.constData(), bytes.size()), state)) {
      const long pos = lineStart + ByteOffset(text, token.column);
      const int style = Send(memo, QsciScintilla::SCI_GETSTYLEAT, pos);
      // QFAIL leaves this helper alone: the calling test is marked as failed but continues after
      // the call.
      if (style != TScriptLexer::StyleOf(token.type))
        QFAIL(qPrintable(QString("%1, line %2, column %3: style %4, token type %5")
                             .arg(where).arg(line + 1).arg(token.column).arg(style).arg(token.type)));
    }
  }
}

}  // namespace

// The fixture. Unit is registered once and shared, while the other members are renewed by init()
// before each test and each data row.
class ScriptEditorTest : public QObject {
  Q_OBJECT

  script::GlobalUnit Unit;
  ProgramSettings Settings;
  std::unique_ptr<ChartSession> Session;
  std::unique_ptr<TestDriver> Driver;
  RecordingPrompts Prompts;
  std::unique_ptr<AnsweringDialogs> Answers;
  IniStore Ini;
  std::unique_ptr<QTemporaryDir> Dir;
  // Counts the loops started through the host's RunLoop, that is, by the editor. A test that calls
  // Driver->RunLoop itself leaves it unchanged.
  int LoopsRun = 0;

  // Hands out raw pointers to the fixture's objects, so a host is valid until the next init()
  // replaces them. Hooks not set here, such as LeaveTradingSystem, stay empty unless a test fills
  // them in.
  ScriptEditHost Host() {
    ScriptEditHost host;
    host.Session = Session.get();
    host.Driver = Driver.get();
    host.Settings = &Ini;
    host.ProgramFolder = Dir->path().toStdString();
    host.RunLoop = [this] {
      ++LoopsRun;
      Driver->RunLoop(TestDriver::LoopKind::Loop);
    };
    return host;
  }

  // A sample copied into the temporary folder.
  QString Sample(const QString& name) {
    const QString target = Dir->filePath(name);
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    QFile::copy(SamplesDir + "/" + name, target);
    // The copy takes over the permissions of its source, which may be read-only; the saving tests
    // need to write to it.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
  }

  void LoadHistory(const QString& sample = "GBPUSD60.txt") {
    // The driver takes the file from the session, so the name must be set before the load.
    Session->Chart.HistoryFileName = Sample(sample).toStdString();
    Driver->LoadHistory(true);
  }

  // Runs `inside` while the editor of acTSExecute is open (it is modal).
  void WithModalEditor(std::function<void(TScriptEdit&)> inside) {
    bool leftOpen = false;
    // The timer is queued before the dialog opens and fires in the dialog's own event loop, when
    // it is the active modal widget. The test's code after ExecuteScriptEditor has to wait until
    // the editor is closed.
    QTimer::singleShot(0, this, [inside, &leftOpen] {
      auto* editor = qobject_cast<TScriptEdit*>(QApplication::activeModalWidget());
      QVERIFY(editor != nullptr);
      editor->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(editor));
      inside(*editor);
      // Every case closes the editor; one that does not must fail, not hang.
      if (editor->isVisible()) {
        leftOpen = true;
        // The qualified call runs QDialog's own done() and so passes by any override in the editor
        // that could refuse to close.
        editor->QDialog::done(QDialog::Rejected);
      }
    });
    ExecuteScriptEditor(Host(), nullptr);
    QVERIFY2(!leftOpen, "the editor stayed open");
  }

  // Looks the action up by its object name; a wrong name gives null, which the callers do not
  // check.
  static QAction* Action(QWidget& editor, const char* name) { return editor.findChild<QAction*>(name); }

private slots:
  void initTestCase() {
    // Done once for the whole run: everything is registered first, then the unit is frozen and
    // each session is built on it.
    RegisterScriptInterface(Unit);
    Unit.freeze();
  }

  void init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Settings = ProgramSettings{};
    Settings.ScriptsPath = Dir->path().toStdString();
    Session = std::make_unique<ChartSession>(Unit, Settings);
    Session->Prompts = &Prompts;
    Driver = std::make_unique<TestDriver>(*Session);
    // Assigned in place, so the address given to the session above stays valid while the records,
    // the answer and the callback are cleared.
    Prompts = RecordingPrompts{};
    // Without this the new object would be constructed while the old one still lived, and the old
    // one's destructor would run last.
    Answers.reset();
    Answers = std::make_unique<AnsweringDialogs>();
    Ini = IniStore{};
    LoopsRun = 0;
  }

  // ---- Highlighting

  void highlightingFollowsTheEngineLexer_data() {
    // Three samples in four dialects make 12 rows, each checked on a whole file.
    QTest::addColumn<QString>("file");
    for (const char* name : {"MACross", "Channel", "Painter"})
      for (const char* ext : {".pas", ".cpp", ".js", ".vbs"}) QTest::newRow(name + QByteArray(ext)) << name + QString(ext);
  }
  void highlightingFollowsTheEngineLexer() {
    QFETCH(QString, file);
    LoadTradingSystem(*Session, Sample(file).toStdString());
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    QCOMPARE(editor.Lexer()->Dialect(), std::string(Session->Script.dialect()));
    // Cyrillic text before a token must not shift the colours after it.
    editor.Memo()->append("\n// Комментарий, в котором буквы по два байта\n");
    CheckStyles(editor.Memo(), editor.Lexer()->Dialect(), file);
  }

  void cyrillicStringsKeepTokenColours() {
    // A block comment opens on the second line and closes on the third, with Cyrillic both inside
    // it and in the string that follows.
    Session->Script.setText("begin\r\n  AddToLog('Цена выше канала'); x := 1; { блок\r\n ещё } y := 'ё' + 2;\r\nend.");
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    CheckStyles(editor.Memo(), "PascalScript", "Pascal with Cyrillic");
    // The number after the Cyrillic string is a number, not shifted by its bytes.
    QsciScintilla* memo = editor.Memo();
    // Positions in Scintilla are bytes, so the search is done in UTF-8. The digit is at byte 22 of
    // this line but at character 18, because four Cyrillic letters before it take two bytes each.
    const QByteArray line2 = memo->text(2).toUtf8();
    const long pos = Send(memo, QsciScintilla::SCI_POSITIONFROMLINE, 2) + line2.indexOf(" 2;") + 1;
    QCOMPARE(int(Send(memo, QsciScintilla::SCI_GETSTYLEAT, pos)), int(TScriptLexer::Number));
  }

  void blockCommentCarriesAcrossLines() {
    // The comment opens on line index 2 and closes on index 5, so indices 3 and 4 are comment
    // throughout and "x" at column 4 of index 5 is code again.
    Session->Script.setText("var x: integer;\r\nbegin\r\n  x := 1; {\r\n  x := 2;\r\n  x := 3;\r\n  } x := 4;\r\nend.");
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    QsciScintilla* memo = editor.Memo();
    // Styling as a repaint asks for it: from where it stopped up to the end of line 3.
    auto styleUpToLine3 = [memo] {
      Send(memo, QsciScintilla::SCI_COLOURISE, Send(memo, QsciScintilla::SCI_GETENDSTYLED),
           Send(memo, QsciScintilla::SCI_GETLINEENDPOSITION, 2));
    };
    // Columns are zero-based byte offsets, which match characters here because the text is plain
    // ASCII.
    auto styleAt = [memo](int line, int column) {
      return int(Send(memo, QsciScintilla::SCI_GETSTYLEAT, Send(memo, QsciScintilla::SCI_POSITIONFROMLINE, line) + column));
    };
    Send(memo, QsciScintilla::SCI_COLOURISE, 0, -1);
    QCOMPARE(styleAt(3, 2), int(TScriptLexer::Comment));
    QCOMPARE(styleAt(4, 2), int(TScriptLexer::Comment));
    QCOMPARE(styleAt(5, 4), int(TScriptLexer::Ident));
    // An edit that leaves the carried state alone restyles its line only.
    long long styled = editor.Lexer()->LinesStyled();
    memo->SendScintilla(QsciScintilla::SCI_INSERTTEXT, Send(memo, QsciScintilla::SCI_POSITIONFROMLINE, 2), " ");
    styleUpToLine3();
    QCOMPARE(editor.Lexer()->LinesStyled() - styled, 1LL);
    // Deleting the opener on line 3 restyles lines 4-5 as code, although only
    // line 3 is asked for, and stops at line 6, whose carried state is as it was.
    const QByteArray line = memo->text(2).toUtf8();
    // Searched afresh because the inserted space moved the brace from offset 10 to 11.
    const long opener = Send(memo, QsciScintilla::SCI_POSITIONFROMLINE, 2) + line.indexOf('{');
    styled = editor.Lexer()->LinesStyled();
    memo->SendScintilla(QsciScintilla::SCI_DELETERANGE, opener, 1L);
    styleUpToLine3();
    QCOMPARE(editor.Lexer()->LinesStyled() - styled, 4LL);
    QCOMPARE(styleAt(3, 2), int(TScriptLexer::Ident));
    QCOMPARE(styleAt(4, 2), int(TScriptLexer::Ident));
    QCOMPARE(styleAt(5, 2), int(TScriptLexer::Error));  // the stray "}" is no comment closer now
    CheckStyles(memo, "PascalScript", "after deleting the opener");
  }

  void syntaxTypeChangesOnlyTheHighlighting() {
    Session->Script.setText("// x\r\nbegin\r\nend.");
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    auto* syntax = editor.findChild<QComboBox*>("SyntaxType");
    QCOMPARE(syntax->count(), 4);
    QCOMPARE(syntax->itemText(1), QString("C++Script"));
    syntax->setCurrentIndex(1);
    QCOMPARE(editor.Lexer()->Dialect(), std::string("C++Script"));
    // The choice in the box belongs to the editor until ApplyToChart() hands it to the session.
    QCOMPARE(Session->Script.dialect(), std::string_view("PascalScript"));
    CheckStyles(editor.Memo(), "C++Script", "C++ highlighting of Pascal text");
    editor.ApplyToChart();
    QCOMPARE(Session->Script.dialect(), std::string_view("C++Script"));
  }

  // ---- Layers count

  void layersCountGoesThroughItsRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("selected");
    // Typing 2 replaces the selected 0, and the 5 then makes 25, which is brought down to 20. A
    // letter is refused, so the 0 stays there and stays selected.
    QTest::newRow("25") << "25" << "20" << false;
    QTest::newRow("7") << "7" << "7" << false;
    QTest::newRow("letters refused") << "a" << "0" << true;
  }
  void layersCountGoesThroughItsRule() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, selected);
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    editor.show();
    auto* edit = editor.findChild<QLineEdit*>("LayersCount");
    // Five is what a fresh session holds before a trading system is loaded.
    QCOMPARE(edit->text(), QString("5"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("0"));  // deleting the text gives a selected "0"
    QVERIFY(edit->hasSelectedText());
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->hasSelectedText(), selected);
    editor.ApplyToChart();
    QCOMPARE(Session->Chart.LayersCount, shown.toInt());
  }

  // ---- Function tree and completion

  void treeListsTheCatalogue() {
    LoadTradingSystem(*Session, Sample("Channel.pas").toStdString());
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    auto* tree = editor.findChild<QTreeWidget*>("fsTree1");
    // isHidden() tells of the tree itself. isVisible() would be false here in any case, because
    // the editor has not been shown yet.
    QVERIFY(tree->isHidden());
    QCOMPARE(tree->topLevelItemCount(), 4);
    const QStringList tops{"Функции", "Константы", "Переменные", "Типы"};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(tree->topLevelItem(i)->text(0), tops[i]);
      QVERIFY(tree->topLevelItem(i)->isExpanded());
    }
    QTreeWidgetItem* functions = tree->topLevelItem(0);
    // Each catalogue function must be found under its own category, with its declaration as the
    // text and its description as the tooltip.
    for (const auto& f : InterfaceFunctions()) {
      QTreeWidgetItem* found = nullptr;
      for (int c = 0; c < functions->childCount() && !found; ++c) {
        QTreeWidgetItem* category = functions->child(c);
        if (category->text(0) != QString::fromUtf8(f.Category.data(), f.Category.size())) continue;
        for (int k = 0; k < category->childCount(); ++k)
          if (category->child(k)->text(0) == QString::fromUtf8(f.Declaration.data(), f.Declaration.size()))
            found = category->child(k);
      }
      QVERIFY2(found, f.Declaration.data());
      QCOMPARE(found->toolTip(0), QString::fromUtf8(f.Description.data(), f.Description.size()));
    }
    // Reads the group from the tree on every call, since compiling rebuilds the items and pointers
    // kept from before would dangle. The bare name is in the user role, apart from the displayed
    // text.
    auto variableNames = [tree] {
      QStringList names;
      QTreeWidgetItem* variables = tree->topLevelItem(2);
      for (int k = 0; k < variables->childCount(); ++k) names << variables->child(k)->data(0, Qt::UserRole).toString();
      return names;
    };
    // The script's own variables are unknown until it is compiled, so the name must be absent here
    // and present after acCompile.
    QVERIFY(!variableNames().contains("ExitHigh", Qt::CaseInsensitive));
    Action(editor, "acCompile")->trigger();
    QVERIFY(Prompts.CompileErrors.isEmpty());
    for (const char* name : {"Upper", "Lower", "ExitLow", "ExitHigh", "Price", "Len", "ExLen"})
      QVERIFY2(variableNames().contains(name, Qt::CaseInsensitive), name);
    // acClasses shows the tree; a double-click inserts the name at the caret.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Action(editor, "acClasses")->trigger();
    QVERIFY(tree->isVisible());
    editor.Memo()->setCursorPosition(0, 0);
    QTreeWidgetItem* first = tree->topLevelItem(0)->child(0)->child(0);  // the compile built the tree anew
    // The signal is emitted by hand, which spares the test from finding the item's place on the
    // screen.
    emit tree->itemDoubleClicked(first, 0);
    QVERIFY(editor.Memo()->text(0).startsWith(first->data(0, Qt::UserRole).toString() + "// Channel"));
  }

  void completionOffersCatalogueNames() {
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QsciScintilla* memo = editor.Memo();
    memo->setFocus();
    QTest::keyClicks(memo, "g");
    QVERIFY(editor.CompletionItems().isEmpty());  // one character offers nothing
    QTest::keyClicks(memo, "etP");
    QVERIFY(editor.CompletionItems().contains("GetPeriodCandle"));
    QVERIFY(Send(memo, QsciScintilla::SCI_AUTOCACTIVE));
    QTest::keyClick(memo, Qt::Key_Return);
    // The typed text was "getP". Accepting the item replaces it as a whole, so the first letter
    // also takes the catalogue's case.
    QCOMPARE(memo->text(), QString("GetPeriodCandle"));
    QTest::keyClicks(memo, "(");
    QCOMPARE(editor.CallTip(), QString("function GetPeriodCandle(Num1: integer; ResultPeriod: string; Param: byte = 0): real"));
    QVERIFY(Send(memo, QsciScintilla::SCI_CALLTIPACTIVE));
    // Nothing is offered inside a comment or a text.
    memo->setText("");
    QTest::keyClicks(memo, "// GetP");
    QVERIFY(editor.CompletionItems().isEmpty());
    memo->setText("");
    // The quote is left open, so the caret is still inside the string.
    QTest::keyClicks(memo, "'GetP");
    QVERIFY(editor.CompletionItems().isEmpty());
    // Ctrl+Space offers from the first character, case-insensitively.
    memo->setText("");
    QTest::keyClicks(memo, "m");
    QTest::keyClick(memo, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(editor.CompletionItems().contains("Move"));
    // The list is filtered by the typed "m", not the entire catalogue.
    QVERIFY(!editor.CompletionItems().contains("GetPeriodCandle"));
  }

  // ---- Closing, compiling, running

  void closingCompilesAndRefusesABrokenScript() {
    LoadHistory();
    Session->Script.setText("begin\r\n  x := ;\r\nend.");
    bool stayedOpen = false;
    WithModalEditor([&](TScriptEdit& editor) {
      const QString text = editor.Memo()->text();
      editor.close();  // the window's close box
      // Noted here and verified after the editor has closed; a refused close must also leave the
      // text as it was.
      stayedOpen = editor.isVisible() && editor.Memo()->text() == text;
      QCOMPARE(Prompts.CompileErrors.size(), 1);
      QVERIFY(Prompts.CompileErrors[0].startsWith("Ошибка компиляции в 2:"));
      // The caret is at the error and its line is marked.
      int line = -1, index = -1;
      editor.Memo()->getCursorPosition(&line, &index);
      // The message counts lines from 1 and the widget from 0, so "2:" and index 1 are the same
      // line.
      QCOMPARE(line, 1);
      QVERIFY(editor.Memo()->markersAtLine(1) != 0);
      editor.Memo()->setText("begin\r\n  Terminate := False;\r\nend.");
      editor.close();
    });
    QVERIFY(stayedOpen);
    // Still one: the second close compiled the corrected script without a new error.
    QCOMPARE(Prompts.CompileErrors.size(), 1);
    QVERIFY(Session->Script.errorMessage().empty());
    QCOMPARE(LoopsRun, 0);
    // The place went into "ScriptEdit".
    QVERIFY(Ini.Find("ScriptEdit", "Width").has_value());
    // The default passed is true, so the check fails if the value was not written at all.
    QCOMPARE(Ini.ReadBool("ScriptEdit", "ClassesVisible", true), false);
  }

  void compileLoopRunsAndCompileCloseResets() {
    LoadHistory();
    Session->Script.setText(ReadBytes(SamplesDir + "/MACross.pas").toStdString());
    // Compiled once up front, so that the loop run below is the editor's doing and can be told
    // apart by Num and LoopsRun.
    CompileScript(*Session);
    const int first = Session->Chart.Num;
    // F9 inside the editor is its own "Скомпилировать и запустить цикл".
    WithModalEditor([](TScriptEdit& editor) { QTest::keyClick(editor.Memo(), Qt::Key_F9); });
    QCOMPARE(LoopsRun, 1);
    QVERIFY(Session->Chart.Num > first);
    // Reaching the last candle shows that the loop ran to its end and was not just started.
    QCOMPARE(Session->Chart.Num, Session->Chart.CandleCount);
    QVERIFY(Session->Trading.Statistics.Trades > 0);
    // "Скомпилировать и выйти" closes without a run and resets the statistics.
    WithModalEditor([](TScriptEdit& editor) { Action(editor, "acCompileClose")->trigger(); });
    QCOMPARE(LoopsRun, 1);
    QCOMPARE(Session->Trading.Statistics.Trades, 0);
  }

  void reopeningKeepsCaretAndChangeMark() {
    Session->Script.setText("begin\r\n  Terminate := False;\r\nend.");
    WithModalEditor([](TScriptEdit& editor) {
      QVERIFY(!editor.Modified());
      editor.Memo()->setCursorPosition(1, 4);
      editor.Memo()->insert("x := 0; ");
      QVERIFY(editor.StatusText().contains("Изменен"));
      // Puts back the original text, so that the script compiles and the editor can close. The
      // change mark must remain even though the text is the same again: it records that there was
      // an edit, not a difference.
      editor.Memo()->setText("begin\r\n  Terminate := False;\r\nend.");
      // setText() moves the caret, so it is placed again before closing.
      editor.Memo()->setCursorPosition(1, 4);
      Action(editor, "acCompileClose")->trigger();
    });
    QVERIFY(Session->Chart.TSModified);
    QCOMPARE(Session->Chart.EditorCaretY, 1);
    QCOMPARE(Session->Chart.EditorCaretX, 4);
    WithModalEditor([](TScriptEdit& editor) {
      int line = -1, index = -1;
      editor.Memo()->getCursorPosition(&line, &index);
      QCOMPARE(line, 1);
      QCOMPARE(index, 4);
      QVERIFY(editor.Modified());
      QCOMPARE(editor.StatusText(), QString("2: 5    Изменен"));
      QVERIFY(!Action(editor, "acUndo")->isEnabled());  // nothing to undo after reopening
      Action(editor, "acCompileClose")->trigger();
    });
  }

  void runtimeErrorOpensTheEditorInsideTheStep() {
    LoadHistory();
    // k keeps its value between candles and grows by one on each run; at 10 the divisor k - 10 is
    // zero and the script fails.
    Session->Script.setText("var k: integer;\r\nbegin\r\n  k := k + 1;\r\n  if k = 10 then k := k div (k - 10);\r\nend.");
    CompileScript(*Session);
    Prompts.AnswerYes = true;
    int opened = 0, candleAtError = 0;
    // Called from within Driver->RunLoop, while the failing step is still on the stack. It refers
    // to locals of this test, and init() drops it before the next one.
    Prompts.OnOpenEditor = [&] {
      ++opened;
      candleAtError = Session->Chart.Num;
      WithModalEditor([](TScriptEdit& editor) {
        editor.Memo()->setText("begin\r\nend.");
        editor.close();
      });
    };
    Driver->RunLoop(TestDriver::LoopKind::Loop);
    QCOMPARE(Prompts.RuntimeErrors.size(), 1);
    QCOMPARE(opened, 1);
    // The loop must not go on after the script was replaced: it stays at the candle where the
    // error struck.
    QCOMPARE(Session->Chart.Num, candleAtError);
    QVERIFY(Session->Script.errorMessage().empty());
    QCOMPARE(Session->Script.text(), std::string("begin\r\nend."));
  }

  // ---- Files

  void newSystemIsNamedAfterTheHistory() {
    // Only the name of the history file matters here: "GBP_D" gets the suffix .pas and goes into
    // the scripts folder, not next to the history.
    Session->Chart.HistoryFileName = "/any/folder/GBP_D.txt";
    Session->Script.setText("begin\r\nend.");
    int leaves = 0;
    ScriptEditHost host = Host();
    // Set before the editor is constructed from this host.
    host.LeaveTradingSystem = [&] { ++leaves; };
    TScriptEdit editor(host);
    editor.LoadFromChart();
    Action(editor, "acNew")->trigger();
    QCOMPARE(leaves, 1);
    QCOMPARE(QString::fromStdString(Session->Chart.ScriptFileName), QDir(Dir->path()).filePath("GBP_D.pas"));
    QVERIFY(editor.Memo()->text().isEmpty());
    QVERIFY(!editor.Modified());
  }

  void openSaveAsAndReopen() {
    const QString channel = Sample("Channel.js");
    Answers->OpenAnswers << channel;
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    Action(editor, "FileOpen1")->trigger();
    QCOMPARE(Answers->OpenRequests.size(), 1);
    QCOMPARE(Answers->OpenRequests[0].Folder, Dir->path());
    QCOMPARE(Answers->OpenRequests[0].Filter, TradingSystemFileFilter);
    QCOMPARE(Answers->OpenRequests[0].DefaultSuffix, QString("pas"));
    QCOMPARE(Session->Script.dialect(), std::string_view("JScript"));
    QCOMPARE(editor.findChild<QComboBox*>("SyntaxType")->currentText(), QString("JScript"));
    // The 2 comes from the opened file, as a fresh session has 5.
    QCOMPARE(editor.findChild<QLineEdit*>("LayersCount")->text(), QString("2"));
    QCOMPARE(editor.Lexer()->Dialect(), std::string("JScript"));
    const auto& rows = Session->Chart.Profile.ForeignParams.Rows;
    QVERIFY(rows.size() >= 3);
    QCOMPARE(QString::fromStdString(rows[1][0]), QString("ChannelLen"));
    const std::vector<std::string> lines = Session->Script.lines();
    QCOMPARE(editor.Memo()->lines(), int(lines.size()));
    QVERIFY(!Action(editor, "FileSave")->isEnabled());  // unchanged and on disk

    const QString copy = Dir->filePath("Copy.js");
    Answers->SaveAnswers << copy;
    Action(editor, "FileSaveAs1")->trigger();
    QVERIFY(Answers->Messages.isEmpty());
    QCOMPARE(QString::fromStdString(Session->Chart.ScriptFileName), copy);
    // A second session reads the copy from disk, so the comparison does not rest on what the first
    // session holds in memory.
    ChartSession reread(Unit, Settings);
    LoadTradingSystem(reread, copy.toStdString());
    QCOMPARE(reread.Script.lines(), lines);
    QCOMPARE(reread.Script.dialect(), std::string_view("JScript"));
    QCOMPARE(reread.Chart.LayersCount, 2);
  }

  void saveKeepsABackupAndRefusesAConfigLine() {
    const QString file = Sample("MACross.pas");
    const QByteArray old = ReadBytes(file);
    LoadTradingSystem(*Session, file.toStdString());
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    editor.Memo()->append("\n// changed");
    QVERIFY(editor.Modified());
    QVERIFY(Action(editor, "FileSave")->isEnabled());
    Action(editor, "FileSave")->trigger();
    QVERIFY(Answers->Messages.isEmpty());
    // The backup has the bytes the file had before this save, not the new text.
    QCOMPARE(ReadBytes(file + ".bak"), old);
    QVERIFY(ReadBytes(file).contains("// changed"));
    QVERIFY(!editor.Modified());
    QVERIFY(!Session->Chart.TSModified);

    const QByteArray saved = ReadBytes(file);
    // A script line "[Config]" makes the save fail with a critical message. The file must keep its
    // previous bytes, and the editor must go on showing the text as changed.
    editor.Memo()->append("\n[Config]");
    Action(editor, "FileSave")->trigger();
    QCOMPARE(Answers->Messages.size(), 1);
    QCOMPARE(Answers->Messages[0].Icon, QMessageBox::Critical);
    QCOMPARE(ReadBytes(file), saved);
    QVERIFY(editor.Modified());
  }

  void aFileThatCannotBeReadKeepsTheSystem() {
    Session->Script.setText("// Mine\r\nbegin\r\nend.");
    Answers->OpenAnswers << Dir->filePath("missing.pas");
    TScriptEdit editor(Host());
    editor.LoadFromChart();
    Action(editor, "FileOpen1")->trigger();
    QCOMPARE(Answers->Messages.size(), 1);
    QCOMPARE(Answers->Messages[0].Icon, QMessageBox::Critical);
    // A failed open must leave both sides alone: the session's script and the text in the editor.
    QCOMPARE(Session->Script.text(), std::string("// Mine\r\nbegin\r\nend."));
    QCOMPARE(editor.Memo()->text(), QString("// Mine\r\nbegin\r\nend."));
  }

  void floatingToolBarCarriesTheHint() {
    TScriptEdit editor(Host());
    editor.show();
    auto* bar = editor.findChild<QToolBar*>("ToolBar1");
    // What a drag off the frame does: the bar becomes a tool window of its own.
    bar->setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint);
    // Changing the window flags does not send this signal, so it is emitted by hand to reach the
    // editor's handler.
    emit bar->topLevelChanged(true);
    QVERIFY(bar->isWindow());
    QCOMPARE(bar->windowTitle(), QString("Панель инструментов"));
    // The hint was set just above, so its absence shows that the handler removed it.
    QVERIFY(!(bar->windowFlags() & Qt::WindowSystemMenuHint));
  }

  // ---- In the program: the main window's "Торговая система"

  void mainWindowOpensTheEditorOnTheActiveChart() {
    // The form has charts and sessions of its own; from the fixture this test uses the temporary
    // folder and the queued answers.
    TMainForm form({Dir->filePath("Volmerix.ini"), Dir->path()});
    QVERIFY(form.LoadHistoryFile(Sample("GBPUSD60.txt"), Sample("Channel.pas")));
    TCandles* chart = form.ActiveChart();
    QVERIFY(chart);
    QCOMPARE(form.Action("acTS")->shortcut(), QKeySequence(Qt::Key_F9));
    bool opened = false;
    // Installed before ExecuteAction, which does not return until the modal editor is closed.
    WhenModalShown([&](QWidget* modal) {
      auto* editor = qobject_cast<TScriptEdit*>(modal);
      // Other modal windows are passed over; the opened flag shows afterwards that the editor did
      // appear.
      if (!editor) return;
      opened = true;
      QCOMPARE(editor->Memo()->lines(), int(chart->Session().Script.lines().size()));
      QCOMPARE(editor->findChild<QLineEdit*>("LayersCount")->text(), QString("2"));
      editor->Memo()->append("\r\n// changed");
      // "Новый" first offers to save the changed system (the saving hook); No keeps the file.
      Answers->MessageAnswers << QMessageBox::No;
      Action(*editor, "acNew")->trigger();
      QCOMPARE(Answers->Messages.size(), 1);
      QVERIFY(Answers->Messages[0].Text.contains("Channel.pas"));
      QCOMPARE(QString::fromStdString(chart->Session().Chart.ScriptFileName), Dir->filePath("GBPUSD60.pas"));
      editor->Memo()->setText("// New\r\nbegin\r\nend.");
      // This closes the editor and runs the loop, so ExecuteAction below can return.
      Action(*editor, "acCompileLoop")->trigger();
    });
    form.ExecuteAction("acTS");
    QVERIFY(opened);
    QCOMPARE(chart->Session().Script.text(), std::string("// New\r\nbegin\r\nend."));
    QCOMPARE(chart->Session().LogCaption, std::string("New"));
    QCOMPARE(chart->Session().Chart.Num, chart->Session().Chart.CandleCount);  // the loop ran
    QVERIFY(!ReadBytes(Sample("Channel.pas")).contains("// changed"));
    // The place went into the program's settings file.
    QCOMPARE(IniStore::Load(Dir->filePath("Volmerix.ini").toStdString()).ReadInteger("ScriptEdit", "Width", 0), 857);
  }

  void runtimeErrorBoxOpensTheEditor() {
    const QString system = Dir->filePath("Fails.pas");
    {
      // The inner scope closes the file, and so flushes it, before the form reads it.
      QFile file(system);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("// Fails\r\nvar k: integer;\r\nbegin\r\n  k := k + 1;\r\n  if k = 10 then k := k div (k - 10);\r\nend.\r\n");
    }
    TMainForm form({Dir->filePath("Volmerix.ini"), Dir->path()});
    TCandles* chart = nullptr;
    // Queued before the load, because the error box appears while LoadHistoryFile is still
    // running.
    Answers->MessageAnswers << QMessageBox::Yes;
    int candle = 0;
    bool opened = false;
    WhenModalShown([&](QWidget* modal) {
      auto* editor = qobject_cast<TScriptEdit*>(modal);
      if (!editor) return;
      opened = true;
      // Fetched here because the load has not returned yet, and the chart did not exist when the
      // callback was installed.
      chart = form.ActiveChart();
      candle = chart->Session().Chart.Num;
      editor->Memo()->setText("// Fixed\r\nbegin\r\nend.");
      editor->close();
    });
    // The profile runs the loop after the load; the error strikes on the tenth candle run.
    form.LoadHistoryFile(Sample("GBPUSD60.txt"), system);
    QVERIFY(opened);
    QCOMPARE(Answers->Messages.size(), 1);
    QVERIFY(Answers->Messages[0].Text.startsWith("Ошибка при выполнении скрипта ТС: "));
    // The error must strike inside the history, after the first candle and before the last, or the
    // check that the loop stopped would prove nothing.
    QVERIFY(candle > 1 && candle < chart->Session().Chart.CandleCount);
    QCOMPARE(chart->Session().Chart.Num, candle);  // the stopped loop is left at that candle
    QVERIFY(chart->Session().Script.errorMessage().empty());
    // The caption follows the first line of the replacement script, "// Fixed", so the new text
    // was taken over and not merely compiled.
    QCOMPARE(chart->Session().LogCaption, std::string("Fixed"));
  }
};

// Generates main() with a GUI application object and runs the private slots. The class is declared
// in a .cpp file, so its generated meta-object code has to be included below.
QTEST_MAIN(ScriptEditorTest)
#include "test_script_editor.moc"
