/*
 * Builds the modal script editor and carries a script between the chart session and the text
 * control. LoadFromChart fills the controls from the session; ApplyToChart writes them back and
 * must run before a compile or a save, because both work on the session and not on the control.
 * Completion, call tips and the tree draw on one catalogue, rebuilt when the dialect changes and
 * after a compile. Closing goes through done(), which compiles first and refuses to close on an
 * error. ExecuteScriptEditor opens the window and, from its result, either starts the loop or
 * clears the statistics.
 */
#include "script_editor/ScriptEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

#include "common/Dialogs.h"
#include "common/Errors.h"
#include "common/IniStore.h"
#include "script_editor/ScriptLexer.h"
#include "script_host/ChartSession.h"
#include "script_host/Compilation.h"
#include "script_host/ScriptEditor.h"
#include "script_host/TradingSystem.h"
#include "settings/Desktop.h"
#include "test_driver/TestDriver.h"
#include "common/QtText.h"

using volmerix::ChartSession;


namespace {

// The order is that of the SyntaxType list: its index picks the entry here. The texts are also
// compared with the script's own dialect name, so they must match it exactly. The count 4 is
// written out again in LoadFromChart and SyntaxTypeChange.
const char* const Dialects[] = {"PascalScript", "C++Script", "JScript", "BasicScript"};
constexpr int ErrorMarker = 1;
// QScintilla ignores a user list whose id is not positive, so this cannot be 0.
constexpr int CompletionListId = 1;


// The script's lines as the editor control's text (CR LF, as the files have them).
QString JoinLines(const std::vector<std::string>& lines) {
  QStringList parts;
  parts.reserve(static_cast<int>(lines.size()));
  for (const auto& line : lines) parts.push_back(Q(line));
  return parts.join("\r\n");
}

}  // namespace

// The order matters: the menus and the tool bar take the actions made first, ReadPlace shows or
// hides the tree made by CreateWidgets, and UpdateActions reads the text control and the session,
// so Host_.Session must be set already. No script is loaded here; the caller does that with
// LoadFromChart.
TScriptEdit::TScriptEdit(const ScriptEditHost& host, QWidget* parent) : QDialog(parent), Host_(host) {
  setObjectName("ScriptEdit");
  setWindowTitle("Редактор скрипта ТС");
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  CreateActions();
  CreateWidgets();
  ReadPlace();
  UpdateActions();
  UpdateStatus();
}

TScriptEdit::~TScriptEdit() = default;

void TScriptEdit::CreateActions() {
  // An empty hint falls back to the caption without its '&' mark, and SP_CustomBase stands for "no
  // icon".
  auto make = [this](QAction*& action, const char* name, const QString& caption, const QString& hint,
                     QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? QString(caption).remove('&') : hint);
    action->setStatusTip(action->toolTip());
    if (icon != QStyle::SP_CustomBase) action->setIcon(style()->standardIcon(icon));
    // Attached to the dialog as well, so a shortcut such as F9 does not depend on the menu or the
    // tool bar alone.
    addAction(action);
  };
  make(acNew, "acNew", "Новый", "Новый скрипт", QStyle::SP_FileIcon);
  make(FileOpen1, "FileOpen1", "&Открыть...", "Загрузить из файла", QStyle::SP_DialogOpenButton);
  make(FileSave, "FileSave", "Сохранить", "", QStyle::SP_DialogSaveButton);
  make(FileSaveAs1, "FileSaveAs1", "Сохранить как...", "");
  make(acCut, "acCut", "Вырезать", "");
  make(acCopy, "acCopy", "Копировать", "");
  make(acPaste, "acPaste", "Вставить", "");
  make(acUndo, "acUndo", "Отменить", "Откатить", QStyle::SP_ArrowBack);
  make(acRedo, "acRedo", "Повторить", "", QStyle::SP_ArrowForward);
  make(acCompile, "acCompile", "Скомпилировать", "", QStyle::SP_DialogApplyButton);
  make(acCompileClose, "acCompileClose", "Скомпилировать и выйти", "", QStyle::SP_DialogOkButton);
  make(acCompileLoop, "acCompileLoop", "Скомпилировать и запустить цикл", "", QStyle::SP_MediaPlay);
  make(acClasses, "acClasses", "Дерево функций и классов", "", QStyle::SP_FileDialogDetailedView);
  acCompileLoop->setShortcut(Qt::Key_F9);
  acCompileLoop->setShortcutContext(Qt::WindowShortcut);
  acRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  acRedo->setShortcutContext(Qt::WidgetShortcut);  // the control's own key does it; the menu shows it
  acClasses->setCheckable(true);

  // The edit actions, cut to redo, are connected in CreateWidgets, because the control that
  // carries them out does not exist yet.
  connect(acNew, &QAction::triggered, this, &TScriptEdit::acNewExecute);
  connect(FileOpen1, &QAction::triggered, this, &TScriptEdit::FileOpen1Execute);
  connect(FileSave, &QAction::triggered, this, &TScriptEdit::FileSaveExecute);
  connect(FileSaveAs1, &QAction::triggered, this, [this] { FileSaveAs1Execute(); });
  connect(acCompile, &QAction::triggered, this, &TScriptEdit::acCompileExecute);
  // Rejected does not mean that the text is dropped: both closing actions compile and apply it in
  // done(). The code only tells ExecuteScriptEditor whether to run the loop afterwards.
  connect(acCompileClose, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
  connect(acCompileLoop, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
  connect(acClasses, &QAction::toggled, this, &TScriptEdit::acClassesExecute);
}

void TScriptEdit::CreateWidgets() {
  // A main window nested in the dialog supplies the menu bar, the movable tool bar and the status
  // bar, which QDialog does not have.
  Frame_ = new QMainWindow(this);
  Frame_->setWindowFlags(Qt::Widget);  // the constructor makes every main window a window of its own
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Frame_);

  QMenu* file = Frame_->menuBar()->addMenu("Файл");
  file->addActions({acNew, FileOpen1, FileSave, FileSaveAs1});
  file->addSeparator();
  file->addActions({acCompile, acCompileClose, acCompileLoop});
  QMenu* edit = Frame_->menuBar()->addMenu("Правка");
  edit->addActions({acCut, acCopy, acPaste});
  edit->addSeparator();
  edit->addActions({acUndo, acRedo});
  Frame_->menuBar()->addMenu("Помощь")->addAction(acClasses);

  ToolBar1 = Frame_->addToolBar("Панель инструментов");
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setToolTip("Панель инструментов");
  ToolBar1->addActions({acNew, FileOpen1, FileSave});
  ToolBar1->addSeparator();
  ToolBar1->addActions({acUndo, acCompile, acCompileLoop, acClasses});
  ToolBar1->addSeparator();
  ToolBar1->addWidget(new QLabel(" Синтаксис ", ToolBar1));
  SyntaxType = new QComboBox(ToolBar1);
  SyntaxType->setObjectName("SyntaxType");
  for (const char* dialect : Dialects) SyntaxType->addItem(dialect);
  ToolBar1->addWidget(SyntaxType);
  ToolBar1->addWidget(new QLabel("  Число графических слоев ", ToolBar1));
  LayersCount = new QLineEdit("5", ToolBar1);
  LayersCount->setObjectName("LayersCount");
  LayersCount->setMaxLength(2);
  // The validator lets an empty text through, so a cleared field still reaches LayersCountChange,
  // which decides what stands there.
  LayersCount->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), LayersCount));
  LayersCount->setFixedWidth(LayersCount->fontMetrics().horizontalAdvance("000") + 12);
  ToolBar1->addWidget(LayersCount);
  // A floating tool bar is a window of its own: it carries the bar's hint and no system menu.
  connect(ToolBar1, &QToolBar::topLevelChanged, this, [this](bool floating) {
    if (!floating) return;
    ToolBar1->setWindowTitle(ToolBar1->toolTip());
    ToolBar1->setWindowFlags((ToolBar1->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                             ~Qt::WindowSystemMenuHint);
    // Changing the window flags hides a widget, so the bar has to be shown again.
    ToolBar1->show();
  });

  Splitter1 = new QSplitter(Qt::Horizontal, Frame_);
  Splitter1->setObjectName("Splitter1");
  SynMemo = new QsciScintilla(Splitter1);
  SynMemo->setObjectName("SynMemo");
  // The text is held as UTF-8, so raw Scintilla positions count bytes: a Cyrillic letter takes
  // two. Code that shows a column or moves by columns has to convert to characters.
  SynMemo->setUtf8(true);
  SynMemo->setEolMode(QsciScintilla::EolWindows);
  Lexer_ = new TScriptLexer(SynMemo);
  SynMemo->setLexer(Lexer_);
  SynMemo->setFont(TScriptLexer::EditorFont());
  SynMemo->setMarginsFont(TScriptLexer::EditorFont());
  SynMemo->setMarginType(0, QsciScintilla::NumberMargin);
  SynMemo->setMarginWidth(0, "000000");
  SynMemo->setMarginLineNumbers(0, true);
  SynMemo->setMarginWidth(1, 14);
  // Margin 1 shows the error marker alone: the mask has one bit per marker number, here 1 << 1 =
  // 2.
  SynMemo->setMarginMarkerMask(1, 1 << ErrorMarker);
  SynMemo->markerDefine(QsciScintilla::RightTriangle, ErrorMarker);
  SynMemo->setMarkerBackgroundColor(QColor(0xC0, 0x00, 0x00), ErrorMarker);
  SynMemo->setBraceMatching(QsciScintilla::SloppyBraceMatch);
  SynMemo->setCaretLineVisible(true);
  SynMemo->setCaretLineBackgroundColor(QColor(0xF4, 0xF4, 0xFF));
  SynMemo->setTabWidth(2);
  // The list must match without regard to case, as Names_ is sorted and filtered that way.
  SynMemo->SendScintilla(QsciScintilla::SCI_AUTOCSETIGNORECASE, 1L);
  SynMemo->installEventFilter(this);

  fsTree1 = new QTreeWidget(Splitter1);
  fsTree1->setObjectName("fsTree1");
  fsTree1->setHeaderHidden(true);
  fsTree1->hide();
  Splitter1->addWidget(SynMemo);
  Splitter1->addWidget(fsTree1);
  Splitter1->setStretchFactor(0, 3);
  Splitter1->setStretchFactor(1, 1);
  Frame_->setCentralWidget(Splitter1);

  StatusBar1 = Frame_->statusBar();
  StatusBar1->setObjectName("StatusBar1");
  auto* panel = new QLabel(StatusBar1);
  panel->setObjectName("StatusPanel");
  panel->setMinimumWidth(160);
  StatusBar1->addWidget(panel);

  // currentIndexChanged also covers a change made by code; activated fires even when the user
  // picks the same entry again, which refreshes the catalogue. Picking another entry fires both,
  // so the handler must bear running twice. The entries were added before this connection, so
  // filling the list does not call it.
  connect(SyntaxType, &QComboBox::currentIndexChanged, this, &TScriptEdit::SyntaxTypeChange);
  connect(SyntaxType, &QComboBox::activated, this, &TScriptEdit::SyntaxTypeChange);
  connect(LayersCount, &QLineEdit::textChanged, this, &TScriptEdit::LayersCountChange);
  connect(fsTree1, &QTreeWidget::itemDoubleClicked, this, &TScriptEdit::TreeDoubleClicked);
  connect(SynMemo, &QsciScintilla::cursorPositionChanged, this, [this] { UpdateStatus(); });
  connect(SynMemo, &QsciScintilla::modificationChanged, this, [this] { UpdateActions(); UpdateStatus(); });
  connect(SynMemo, &QsciScintilla::textChanged, this, [this] {
    if (ErrorMarked_) SynMemo->markerDeleteAll(ErrorMarker);  // a walk over every line: only when one is set
    ErrorMarked_ = false;
    UpdateActions();
  });
  connect(SynMemo, &QsciScintilla::copyAvailable, this, [this] { UpdateActions(); });
  connect(SynMemo, &QsciScintillaBase::SCN_CHARADDED, this, &TScriptEdit::CharAdded);
  connect(SynMemo, &QsciScintilla::userListActivated, this, &TScriptEdit::CompletionChosen);
  connect(acCut, &QAction::triggered, SynMemo, &QsciScintilla::cut);
  connect(acCopy, &QAction::triggered, SynMemo, &QsciScintilla::copy);
  connect(acPaste, &QAction::triggered, SynMemo, &QsciScintilla::paste);
  connect(acUndo, &QAction::triggered, SynMemo, &QsciScintilla::undo);
  connect(acRedo, &QAction::triggered, SynMemo, &QsciScintilla::redo);
}

// Without a settings store the defaults of ScriptEditSettings give the place.
void TScriptEdit::ReadPlace() {
  const volmerix::ScriptEditSettings place =
      Host_.Settings ? volmerix::LoadScriptEdit(*Host_.Settings) : volmerix::ScriptEditSettings{};
  setGeometry(place.Place.Left, place.Place.Top, place.Place.Width, place.Place.Height);
  acClasses->setChecked(place.ClassesVisible);
  // setChecked signals only a real change, so the tree is brought in step by a direct call.
  acClassesExecute();
}

// Called from done() once the script has compiled, so a refused close stores nothing.
void TScriptEdit::WritePlace() {
  if (!Host_.Settings) return;
  volmerix::ScriptEditSettings place;
  const QRect frame = geometry();
  place.Place = {frame.left(), frame.top(), frame.height(), frame.width()};
  place.ClassesVisible = acClasses->isChecked();
  volmerix::SaveScriptEdit(place, *Host_.Settings);
}

void TScriptEdit::LoadFromChart() {
  ChartSession& session = *Host_.Session;
  // A dialect not in the list gives index 4, and 4 % 4 = 0 selects PascalScript.
  const auto index = std::find(std::begin(Dialects), std::end(Dialects), session.Script.dialect()) - std::begin(Dialects);
  SyntaxType->setCurrentIndex(static_cast<int>(index) % 4);
  // setCurrentIndex is silent when the index stays the same, so the lexer and the catalogue are
  // set by hand.
  SyntaxTypeChange(SyntaxType->currentIndex());
  LayersCount->setText(QString::number(session.Chart.LayersCount));
  SetMemoLines(session.Script.lines());
  // Taken over separately, because SetMemoLines has just cleared the control's own flag; without
  // it, changes made in an earlier session of the editor would count as saved.
  ChartModified_ = session.Chart.TSModified;
  SynMemo->setCursorPosition(session.Chart.EditorCaretY, session.Chart.EditorCaretX);
  // Opened on a script that did not compile (on load, say): show where.
  if (!session.Script.errorMessage().empty()) ShowCompileError();
  RefreshCatalogue();
  UpdateActions();
  UpdateStatus();
}

// The new text starts unmodified and with an empty undo history, so undo cannot bring back the
// script that was shown before.
void TScriptEdit::SetMemoLines(const std::vector<std::string>& lines) {
  SynMemo->setText(JoinLines(lines));
  SynMemo->setModified(false);
  SynMemo->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
}

// Hands the whole state of the editor to the session: caret, dialect, layer count, text and
// modified flag. The old script is cleared before the dialect and the text are set. Nothing is
// compiled or written to disk here.
void TScriptEdit::ApplyToChart() {
  ChartSession& session = *Host_.Session;
  int line = 0, index = 0;
  SynMemo->getCursorPosition(&line, &index);
  session.Chart.EditorCaretX = index;
  session.Chart.EditorCaretY = line;
  session.Script.clear();
  session.Script.setDialect(S(SyntaxType->currentText()));
  session.Chart.LayersCount = LayersCount->text().toInt();
  session.Script.setText(S(SynMemo->text()));
  // Modified() joins both flags, so the session remembers unsaved changes after the window and its
  // control are gone.
  session.Chart.TSModified = Modified();
  SynMemo->setCursorPosition(session.Chart.EditorCaretY, session.Chart.EditorCaretX);
}

// Two sources: ChartModified_ holds changes brought in from the session, the control's flag those
// typed since the text was set. A changed system opened again has only the first.
bool TScriptEdit::Modified() const { return ChartModified_ || SynMemo->isModified(); }

QString TScriptEdit::StatusText() const {
  const long pos = SynMemo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
  const long line = SynMemo->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, pos);
  const long lineStart = SynMemo->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
  // Counts characters, not bytes: with the caret after "Да" at the start of the text the position
  // is 4 but the count is 2, and the panel shows "1: 3".
  const long column = SynMemo->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, lineStart, pos);
  QString text = QString("%1: %2").arg(line + 1).arg(column + 1);
  if (Modified()) text += "    Изменен";
  return text;
}

void TScriptEdit::UpdateStatus() {
  if (auto* panel = StatusBar1->findChild<QLabel*>("StatusPanel")) panel->setText(StatusText());
}

// ActionList1Update. "Отменить" follows what the control can undo (after
// reopening a changed system the modified flag is set with nothing to undo).
void TScriptEdit::UpdateActions() {
  acUndo->setEnabled(SynMemo->isUndoAvailable());
  acRedo->setEnabled(SynMemo->isRedoAvailable());
  acCut->setEnabled(SynMemo->hasSelectedText());
  acCopy->setEnabled(SynMemo->hasSelectedText());
  const std::string& fileName = Host_.Session->Chart.ScriptFileName;
  // An unchanged script can still be saved when it has no file name or its file is not on the
  // disk.
  FileSave->setEnabled(Modified() || fileName.empty() || !QFileInfo::exists(Q(fileName)));
}

void TScriptEdit::SyntaxTypeChange(int index) {
  // A combo box without a selection reports -1.
  if (index < 0 || index >= 4) return;
  Lexer_->SetDialect(Dialects[index]);
  RefreshCatalogue();
}

// Every change goes through the one rule of the layer count; a text the rule
// replaced is selected, so the next digit overwrites it.
void TScriptEdit::LayersCountChange(const QString& text) {
  const volmerix::EditCorrection value = volmerix::LayersCountEditValue(S(text));
  // setText comes back into this slot through textChanged; the nested call ends once the rule
  // leaves its input as it is. The selection below is made after that, since setText would drop
  // it.
  if (Q(value.Text) != text) LayersCount->setText(value.Text.c_str());
  if (value.Replaced) LayersCount->selectAll();
}

bool TScriptEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SynMemo && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) {
      // Asked for by key, the list needs no prefix: with no word before the caret it offers every
      // name. Returning true keeps the space out of the text.
      ShowCompletion(0);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The catalogue of the chosen dialect: the chart's script when it is in that
// dialect (its globals after a compile), else the dialect's own names.
void TScriptEdit::RefreshCatalogue() {
  const ChartSession& session = *Host_.Session;
  const std::string dialect = S(SyntaxType->currentText());
  volmerix::script::Catalogue catalogue;
  if (session.Script.dialect() == dialect) {
    catalogue = session.Script.catalogue();
  } else {
    // Clearing and changing the dialect are done on a separate Script object, so a mere look at
    // another dialect leaves the session's script alone.
    volmerix::script::Script probe(session.Script);
    probe.clear();
    probe.setDialect(dialect);
    catalogue = probe.catalogue();
  }
  Names_.clear();
  Declarations_.clear();
  for (const auto& f : catalogue.functions) {
    Names_.push_back(Q(f.name));
    Declarations_.emplace_back(Q(f.name), Q(f.declaration));
  }
  for (const auto& c : catalogue.constants) Names_.push_back(Q(c.name));
  for (const auto& v : catalogue.variables) Names_.push_back(Q(v.name));
  for (const auto& t : catalogue.types) Names_.push_back(Q(t));
  // unique drops only neighbours, so the sort has to use the same case-blind comparison: "Close"
  // and "CLOSE" end up side by side and one of them stays.
  std::sort(Names_.begin(), Names_.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  Names_.erase(std::unique(Names_.begin(), Names_.end(),
                           [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
               Names_.end());
  FillTree(catalogue);
}

void TScriptEdit::FillTree(const volmerix::script::Catalogue& catalogue) {
  fsTree1->clear();
  // The bare name is kept in UserRole apart from the shown text, which may be a whole declaration;
  // a double click inserts the name.
  auto node = [](QTreeWidgetItem* parent, const QString& text, const QString& name) {
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, Qt::UserRole, name);
    return item;
  };
  auto* functions = new QTreeWidgetItem(fsTree1, {"Функции"});
  for (const auto& category : catalogue.categories) {
    auto* group = new QTreeWidgetItem(functions, {Q(category)});
    for (const auto& f : catalogue.functions) {
      // A function whose category is not in the catalogue's list gets no node, though completion
      // still offers it.
      if (f.category != category) continue;
      node(group, Q(f.declaration), Q(f.name))->setToolTip(0, Q(f.description));
    }
  }
  auto* constants = new QTreeWidgetItem(fsTree1, {"Константы"});
  for (const auto& c : catalogue.constants)
    node(constants, Q(c.name + ": " + c.type + " = " + c.value), Q(c.name));
  auto* variables = new QTreeWidgetItem(fsTree1, {"Переменные"});
  for (const auto& v : catalogue.variables) node(variables, Q(v.name + ": " + v.type), Q(v.name));
  auto* types = new QTreeWidgetItem(fsTree1, {"Типы"});
  for (const auto& t : catalogue.types) node(types, Q(t), Q(t));
  for (auto* top : {functions, constants, variables, types}) top->setExpanded(true);
}

void TScriptEdit::TreeDoubleClicked(QTreeWidgetItem* item) {
  const QString name = item ? item->data(0, Qt::UserRole).toString() : QString();
  // Headings and category nodes carry no name, so a double click on them inserts nothing.
  if (name.isEmpty()) return;
  SynMemo->insert(name);
  int line = 0, index = 0;
  SynMemo->getCursorPosition(&line, &index);
  SynMemo->setCursorPosition(line, index + static_cast<int>(name.toUtf8().size()));
  SynMemo->setFocus();
}

QString TScriptEdit::WordBeforeCaret() const {
  const long pos = SynMemo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
  // The last argument limits the search to word characters: after a space or a bracket the start
  // equals the caret and the result is empty.
  const long start = SynMemo->SendScintilla(QsciScintilla::SCI_WORDSTARTPOSITION, pos, 1L);
  if (start >= pos) return {};
  // Sized in bytes. SCI_GETTEXTRANGE also writes a closing zero, which falls on the terminator
  // QByteArray keeps behind its data.
  QByteArray bytes(pos - start, '\0');
  SynMemo->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, start, pos, bytes.data());
  return QString::fromUtf8(bytes);
}

// Whether the character just typed lies in a comment or a text (a text not yet
// closed is an error token), where names are not offered.
bool TScriptEdit::CaretInCommentOrText() const {
  const long pos = SynMemo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
  if (pos <= 0) return false;
  // Scintilla styles text lazily, so the part up to the caret is styled first; otherwise the style
  // read below could be out of date for the character just typed.
  SynMemo->SendScintilla(QsciScintilla::SCI_COLOURISE, SynMemo->SendScintilla(QsciScintilla::SCI_GETENDSTYLED), pos);
  const int style = SynMemo->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, pos - 1);
  return style == TScriptLexer::Comment || style == TScriptLexer::String || style == TScriptLexer::Error;
}

void TScriptEdit::CharAdded(int character) {
  if (CaretInCommentOrText()) return;
  if (character == '(') {
    const long pos = SynMemo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    // The caret already stands behind the bracket, and WordBeforeCaret reads from the caret, so it
    // is moved back over that one byte and then restored. The call does not scroll the view.
    SynMemo->SendScintilla(QsciScintilla::SCI_SETCURRENTPOS, pos - 1);
    const QString name = WordBeforeCaret();
    SynMemo->SendScintilla(QsciScintilla::SCI_SETCURRENTPOS, pos);
    // The first declaration with this name is shown; a name that is not a known function gives no
    // tip.
    for (const auto& [function, declaration] : Declarations_) {
      if (function.compare(name, Qt::CaseInsensitive) != 0) continue;
      CallTip_ = declaration;
      SynMemo->SendScintilla(QsciScintilla::SCI_CALLTIPSHOW, pos, declaration.toUtf8().constData());
      return;
    }
    return;
  }
  // Characters from 0x80 up count as part of a word, so Cyrillic input opens the list too. The
  // minimum of 2 keeps it shut after a single letter.
  if (QChar(character).isLetterOrNumber() || character == '_' || character >= 0x80) ShowCompletion(2);
}

void TScriptEdit::ShowCompletion(int minimumPrefix) {
  const QString prefix = WordBeforeCaret();
  Completion_.clear();
  if (prefix.size() >= minimumPrefix)
    for (const auto& name : Names_)
      if (name.startsWith(prefix, Qt::CaseInsensitive)) Completion_.push_back(name);
  // A word already typed in full needs no list. This comparison does respect case: "abs" with the
  // single match "Abs" is still offered, so that choosing it corrects the spelling. When nothing
  // is offered, a list still open from the previous key is closed.
  if (Completion_.isEmpty() || (Completion_.size() == 1 && Completion_[0] == prefix)) {
    Completion_.clear();
    SynMemo->SendScintilla(QsciScintilla::SCI_AUTOCCANCEL);
    return;
  }
  SynMemo->showUserList(CompletionListId, Completion_);
}

void TScriptEdit::CompletionChosen(int id, const QString& text) {
  if (id != CompletionListId) return;
  const long pos = SynMemo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
  const long start = SynMemo->SendScintilla(QsciScintilla::SCI_WORDSTARTPOSITION, pos, 1L);
  // Selects from the start of the word to the caret, so the choice replaces the typed prefix
  // instead of following it; text behind the caret stays.
  SynMemo->SendScintilla(QsciScintilla::SCI_SETSEL, start, pos);
  SynMemo->replaceSelectedText(text);
  Completion_.clear();
}

// After a failed compile the caret goes to the error and its line is marked.
void TScriptEdit::ShowCompileError() {
  const auto& script = Host_.Session->Script;
  // Error lines count from 1; zero or less means that there is no place to show.
  if (script.errorLine() <= 0) return;
  const int line = script.errorLine() - 1;
  const long lineStart = SynMemo->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
  // The error column counts characters from 1, so column 5 lies four characters past the line
  // start; adding it to the byte position directly would miss after Cyrillic text.
  const long pos =
      SynMemo->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE, lineStart, static_cast<long>(std::max(0, script.errorColumn() - 1)));
  SynMemo->markerDeleteAll(ErrorMarker);
  SynMemo->markerAdd(line, ErrorMarker);
  ErrorMarked_ = true;
  SynMemo->SendScintilla(QsciScintilla::SCI_GOTOPOS, pos > 0 || script.errorColumn() <= 1 ? pos : lineStart);
  SynMemo->setFocus();
}

// Compiles what is on screen, not what the session held before. The catalogue is read afterwards,
// since the compile can add the script's globals. The outcome stays in the script's error message,
// where done() looks for it.
void TScriptEdit::acCompileExecute() {
  ApplyToChart();
  volmerix::CompileScript(*Host_.Session);
  RefreshCatalogue();
  if (!Host_.Session->Script.errorMessage().empty()) ShowCompileError();
}

void TScriptEdit::acClassesExecute() {
  fsTree1->setVisible(acClasses->isChecked());
}

// Every way of closing compiles; a script that does not compile keeps the
// window open with its text.
void TScriptEdit::done(int result) {
  // Stops a call that comes back in while QDialog::done is still running, which would compile and
  // store the place a second time.
  if (Closing_) return;
  acCompileExecute();
  if (!Host_.Session->Script.errorMessage().empty()) return;
  WritePlace();
  Closing_ = true;
  QDialog::done(result);
  Closing_ = false;
}

// Clears all three flags together: Modified() reads the first two, and the session's flag would
// mark the system as changed at the next LoadFromChart.
void TScriptEdit::MarkSaved() {
  SynMemo->setModified(false);
  ChartModified_ = false;
  Host_.Session->Chart.TSModified = false;
  UpdateActions();
  UpdateStatus();
}

void TScriptEdit::acNewExecute() {
  // The outgoing script goes to the session first, so LeaveTradingSystem meets the current text
  // and still the old file name.
  ApplyToChart();
  if (Host_.LeaveTradingSystem) Host_.LeaveTradingSystem();
  ChartSession& session = *Host_.Session;
  session.Chart.ScriptFileName = volmerix::NewTradingSystemFileName(Host_.ProgramFolder, session.Chart.HistoryFileName);
  // Empties the control alone; the session takes over the empty text at the next ApplyToChart.
  SynMemo->clear();
  MarkSaved();
}

void TScriptEdit::FileOpen1Execute() {
  const ChartSession& session = *Host_.Session;
  const QString fileName = Dialogs().OpenFileName(
      this, {"Открыть торговую систему", Q(session.Settings->ScriptsPath), TradingSystemFileFilter, "pas"}, nullptr);
  // The dialog comes before anything else, so cancelling it changes neither the session nor the
  // editor.
  if (fileName.isEmpty()) return;
  ApplyToChart();
  if (Host_.LeaveTradingSystem) Host_.LeaveTradingSystem();
  try {
    volmerix::LoadTradingSystem(*Host_.Session, S(fileName));
  } catch (const volmerix::VolmerixError& e) {
    // After a failed load the controls keep their text, as LoadFromChart is not reached.
    ErrorBox(this, Q(e.what()));
    return;
  }
  LoadFromChart();
  // Must follow LoadFromChart, which takes the modified flag from the session: a system just read
  // from its file counts as saved.
  MarkSaved();
}

// False means cancelled or failed to write; in both cases the modified flags stay set.
bool TScriptEdit::FileSaveAs1Execute() {
  const QString fileName = Dialogs().SaveFileName(
      this, {"Сохранить торговую систему", Q(Host_.Session->Settings->ScriptsPath), TradingSystemFileFilter, "pas"});
  if (fileName.isEmpty()) return false;
  return SaveTo(fileName);
}

void TScriptEdit::FileSaveExecute() {
  const std::string& fileName = Host_.Session->Chart.ScriptFileName;
  if (fileName.empty()) {
    FileSaveAs1Execute();
    return;
  }
  SaveTo(Q(fileName));
}

// Both save commands end here. The flags are cleared only after a successful write, so after an
// error the text still counts as changed and can be saved again.
bool TScriptEdit::SaveTo(const QString& fileName) {
  ApplyToChart();
  try {
    volmerix::SaveTradingSystem(*Host_.Session, S(fileName));
  } catch (const volmerix::VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
    return false;
  }
  MarkSaved();
  return true;
}

// Running is switched off before the window opens. The session must outlive the call, and Driver
// must be set, since it is used without a check when the loop is not asked for.
void ExecuteScriptEditor(const ScriptEditHost& host, QWidget* owner) {
  host.Session->Running = false;
  int result = QDialog::Rejected;
  {
    // The inner block destroys the editor before the loop starts or the statistics are cleared, so
    // neither runs with the window still alive.
    TScriptEdit editor(host, owner);
    editor.LoadFromChart();
    result = editor.exec();
  }
  if (result == QDialog::Accepted) {
    if (host.RunLoop) host.RunLoop();
  } else {
    host.Driver->ClearStatistic(false);
  }
}
