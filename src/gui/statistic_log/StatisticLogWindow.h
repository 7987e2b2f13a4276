#pragma once

#include <QTimer>
#include <QWidget>

#include "common/IniStore.h"
#include "settings/Desktop.h"

class QAction;
class QTableView;
class QToolBar;
class StatisticLogModel;
class TMainForm;

// "Журнал статистики ТС": the program's statistics log (TMainForm::
// Statistics()) as a table, one row per finished test run. The main window
// creates it at start-up and keeps it until the end; the action "Журнал
// статистики ТС" shows and hides it, and its own close only hides it and
// unchecks the action. The rows are the engine's: the window re-reads them
// whenever the log's revision moved (checked after every record written and
// on a short timer, so rows the optimiser writes show too).
class TStatisticLog : public QWidget {
  Q_OBJECT
public:
  explicit TStatisticLog(TMainForm& main, QWidget* parent = nullptr);
  ~TStatisticLog() override;

  static constexpr int DefaultColumnWidth = 80;
  static constexpr int RowHeight = 17;

  // ---- The components
  QToolBar* ToolBar = nullptr;
  QTableView* Log = nullptr;
  StatisticLogModel* Model = nullptr;
  // The window's own commands (object names as the actions they stand for).
  QAction* DeleteRecord = nullptr;     // "Удалить запись"
  QAction* CopyToClipBoard = nullptr;  // "Скопировать в буфер обмена"
  QAction* PasteToExcel = nullptr;     // "Отправить в MS Excel"
  QAction* ClearLog = nullptr;         // "Очистить журнал"

  // Re-reads the log when it changed and selects its current row.
  void Sync();

  // The clipboard export: the log's ClipboardText().
  void CopyToClipboard();
  // The clipboard export, then the workbook "Журнал статистики ТС.xlsx" in
  // the temporary folder, opened through the desktop. The written file's
  // name, or empty when it could not be written.
  QString SendToSpreadsheet();

  // The workbook's place.
  static QString WorkbookFileName();

  // ---- Place, column widths ([StatisticLog] of the settings file)
  volmerix::WindowPlace Place() const;
  void SetPlace(const volmerix::WindowPlace& place);
  volmerix::ColumnWidths ColWidths() const;
  void SetColWidths(const volmerix::ColumnWidths& widths);
  // Moves and sizes the window and sets the column widths; a ColWidths value
  // with fewer widths leaves the other columns as they are. Returns the
  // stored "Visible" for the caller to apply to the action.
  bool RestorePlace(const volmerix::IniStore& settings);
  // Writes the place, "Visible" (the action's state) and ColWidths.
  void SavePlace(volmerix::IniStore& settings) const;

  // The information colour of the settings as the header's background.
  void ApplyInfoBkColor();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void CreateActions();
  void DeleteRecordExecute();
  void SendToSpreadsheetExecute();
  void ClearLogExecute();
  void ShowCurrentRow();

  TMainForm& Main_;
  QTimer SyncTimer_;
};
