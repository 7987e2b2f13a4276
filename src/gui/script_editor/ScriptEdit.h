#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "script/Script.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMainWindow;
class QSplitter;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QsciScintilla;
class TScriptLexer;

namespace volmerix {
class ChartSession;
class IniStore;
class TestDriver;
}  // namespace volmerix

// The trading-system files of the open and save dialogs: the four dialects, then every file.
inline const QString TradingSystemFileFilter =
    QStringLiteral("Pascal Script (*.pas);;C++Script (*.cpp);;JScript (*.js);;BasicScript (*.vbs);;Все файлы (*)");

// What the editor works on and hands back to: the active chart of the main window.
struct ScriptEditHost {
  volmerix::ChartSession* Session = nullptr;
  volmerix::TestDriver* Driver = nullptr;
  // The program's one settings store; section "ScriptEdit" keeps the place.
  volmerix::IniStore* Settings = nullptr;
  // Folder of the program: acNew names the new system there.
  std::string ProgramFolder;
  // The main window's operation before a chart's trading system is replaced or left.
  std::function<void()> LeaveTradingSystem;
  // The main window's acLoop, after "Скомпилировать и запустить цикл".
  std::function<void()> RunLoop;
};

// "Редактор скрипта ТС": the trading system of the active chart in a modal
// window. The text belongs to the chart: it enters at opening and goes back
// with every ApplyToChart (compile, open, save, new) and at the compile every
// close performs; a script that does not compile keeps the window open.
class TScriptEdit : public QDialog {
  Q_OBJECT
public:
  // FormCreate: builds the window and takes its place from "ScriptEdit".
  TScriptEdit(const ScriptEditHost& host, QWidget* parent = nullptr);
  ~TScriptEdit() override;

  // Steps 3-5 of opening: dialect, layer count, lines, change mark and caret from the chart.
  void LoadFromChart();
  // Copies the editor's state into the chart (caret, a cleared script, dialect,
  // layer count, lines, change mark) and puts the caret back.
  void ApplyToChart();

  // The change mark: the chart's TSModified at opening or any edit since, until saved.
  bool Modified() const;
  // The status bar's text: "line:column" and the change mark.
  QString StatusText() const;

  // The completion list offered for the word before the caret (empty: none shown).
  const QStringList& CompletionItems() const { return Completion_; }
  // The call tip shown last (a function's declaration).
  const QString& CallTip() const { return CallTip_; }

  // Fills the function tree and the completion list from the catalogue of the
  // chosen dialect (done after every compile, open and dialect change).
  void RefreshCatalogue();

  QsciScintilla* Memo() const { return SynMemo; }
  TScriptLexer* Lexer() const { return Lexer_; }

  void done(int result) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateActions();
  void CreateWidgets();
  void ReadPlace();
  void WritePlace();
  void UpdateActions();
  void UpdateStatus();

  void SyntaxTypeChange(int index);
  void LayersCountChange(const QString& text);
  void FillTree(const volmerix::script::Catalogue& catalogue);
  void TreeDoubleClicked(QTreeWidgetItem* item);
  void CharAdded(int character);
  bool CaretInCommentOrText() const;
  void ShowCompletion(int minimumPrefix);
  void CompletionChosen(int id, const QString& text);
  QString WordBeforeCaret() const;
  void ShowCompileError();
  void SetMemoLines(const std::vector<std::string>& lines);
  void MarkSaved();

  void acNewExecute();
  void FileOpen1Execute();
  bool FileSaveAs1Execute();
  void FileSaveExecute();
  bool SaveTo(const QString& fileName);
  void acCompileExecute();
  void acClassesExecute();

  ScriptEditHost Host_;

  QMainWindow* Frame_ = nullptr;  // holds the menus, the dockable tool bar and the status bar
  QToolBar* ToolBar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QsciScintilla* SynMemo = nullptr;
  TScriptLexer* Lexer_ = nullptr;
  QComboBox* SyntaxType = nullptr;
  QLineEdit* LayersCount = nullptr;
  QTreeWidget* fsTree1 = nullptr;
  QSplitter* Splitter1 = nullptr;

  QAction *acNew = nullptr, *FileOpen1 = nullptr, *FileSave = nullptr, *FileSaveAs1 = nullptr;
  QAction *acCut = nullptr, *acCopy = nullptr, *acPaste = nullptr, *acUndo = nullptr, *acRedo = nullptr;
  QAction *acCompile = nullptr, *acCompileClose = nullptr, *acCompileLoop = nullptr, *acClasses = nullptr;

  bool ChartModified_ = false;  // the chart's TSModified as it entered, until a save or a new file
  QStringList Names_;            // the catalogue's names for completion
  std::vector<std::pair<QString, QString>> Declarations_;  // function name, declaration
  QStringList Completion_;
  QString CallTip_;
  bool Closing_ = false;
  bool ErrorMarked_ = false;  // a compile error's line is marked in the margin
};

// acTSExecute of the main window: stops a running loop, opens the editor
// modally on the host's chart; OK ("Скомпилировать и запустить цикл") runs the
// loop, any other close resets the chart's statistics.
void ExecuteScriptEditor(const ScriptEditHost& host, QWidget* owner);
