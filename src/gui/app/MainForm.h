#pragma once

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "common/IniStore.h"
#include "script/Script.h"
#include "settings/ProgramSettings.h"
#include "statistics/StatisticLog.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QToolBar;
class TCandles;
class TConfig;
class TDebugMonitor;
class TStatisticLog;
class TAboutBox;
namespace volmerix { struct ChartWindowSettings; struct DesktopState; struct MainFormSettings; }

// Where the program keeps its settings.
struct MainFormOptions {
  QString SettingsFile;   // empty: "Volmerix.ini" in the program's folder
  QString ProgramFolder;  // empty: the folder of the executable
};

// "Volmerix.ini" in the program's folder, or in the user's configuration
// folder (QStandardPaths::AppConfigLocation) when the program's folder is not
// writable; `note` then receives the log line that says so.
QString ChooseSettingsFile(const QString& programFolder, QString* note);

// The main window: a narrow bar of menus and four tool bars that owns the
// commands. It keeps the program-wide objects (the script interface, the
// program settings, the statistics log) and the list of chart windows, one of
// which is active; every command works on the active chart.
//
// Commands are QActions named as the actions they stand for ("acLoop", …),
// found with Action(name). Each has one handler method below; executing an
// action from code goes through ExecuteAction, which brings the enabled
// states up to date first and runs the handler only when the action is then
// enabled, as a click would.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(const MainFormOptions& options = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- Program-wide objects
  const volmerix::script::GlobalUnit& ScriptUnit() const { return *Unit_; }
  volmerix::ProgramSettings& Settings() { return Settings_; }
  volmerix::StatisticLog& Statistics() { return StatisticLog_; }
  const QString& SettingsFileName() const { return SettingsFile_; }
  // The settings file's contents, read once at start-up. Every writer of the
  // file changes this store and saves it with SaveSettingsStore, so one
  // writer never undoes another's keys.
  volmerix::IniStore& SettingsStore() { return Store_; }
  // Writes the store into the settings file; false (after the error box) when it could not.
  bool SaveSettingsStore();
  const QString& ProgramFolder() const { return ProgramFolder_; }

  // ---- Tool windows
  // The settings dialog "Параметры", created with the main window.
  TConfig* Config() const { return Config_; }
  // The debug monitor while "Монитор отладки ТС" is checked; null otherwise.
  TDebugMonitor* DebugMonitor() const;
  // The statistics log's window: created with the main window, hidden or shown by "Журнал статистики ТС".
  TStatisticLog* StatisticLogForm() const { return StatisticLogForm_; }

  // ---- Commands
  QAction* Action(const QString& name) const;
  // Applies UpdateActions, then runs the action's handler when it is enabled
  // (a check action flips its mark first). false when it was disabled.
  bool ExecuteAction(QAction* action);
  bool ExecuteAction(const QString& name) { return ExecuteAction(Action(name)); }
  // Enables and disables every command and control from the state of the test.
  void UpdateActions();

  // ---- Charts
  TCandles* ActiveChart() const { return ActiveChart_; }
  // The open chart windows, in the order they were created.
  const QList<TCandles*>& Charts() const { return Charts_; }
  // A new, empty chart window with the main window's deposit and lot; it becomes the active chart.
  TCandles* CreateChart();
  // Makes a chart the active one (a chart window does this when it is activated).
  void ActivateChart(TCandles* chart);
  // Leaves the program without an active chart (a profile window of no chart was activated).
  void DeactivateChart();
  // The closing of a chart window (the window calls this from its close event).
  void ChartClosing(TCandles* chart);
  // Drops a chart window at once (a chart a failed new load created).
  void DiscardChart(TCandles* chart);

  // The active chart's loop runs.
  bool Running() const;
  // Stops the active chart's loop (and its profile's optimisation loop).
  void StopRunning();

  // The trading-system saving hook: when the chart's trading system was
  // changed, asks whether to save it into its file (a save dialog when it has
  // none) and saves. Called before a history reload, before another trading
  // system is loaded, when a chart closes and when the program closes.
  void OfferToSaveTradingSystem(TCandles* chart);

  // Loads a history into a new chart window as "Загрузить историю..." does,
  // with the trading-system file `systemFile` when it is given. false when
  // the load failed (the box has been shown; a new window is discarded).
  bool LoadHistoryFile(const QString& historyFile, const QString& systemFile = {});

  // Sets the readouts from a chart (the candle, currency, period box, date,
  // time, progress bar and the vertical-correction check), or clears them.
  void ShowChartReadouts(TCandles* chart);
  void ClearReadouts();
  // The information colour of the settings on the main window's panels and the active chart.
  void ApplyInfoBkColor();

  // ---- Start-up, desktop and closing (MainFormDesktop.cpp)
  // Start-up step 4, when the main window is shown: the program settings,
  // section "MainForm" (window, tool bars, deposit and lot), the two tool
  // windows' places and check marks; the check marks are applied also after an error.
  void ApplyStartSettings();
  // Start-up steps 5 and 6, on the first activation only: "Очистить все",
  // the chart windows of CH_0..CH_100, IDLoader when AutoRunIDLoader is on,
  // start-up complete and the splash destroyed. An error ends the restore
  // and is shown after the tail has run.
  void RestoreDesktop();
  // The about box shown as the splash until RestoreDesktop has finished (not owned: it deletes itself).
  void SetSplash(TAboutBox* splash);
  TAboutBox* Splash() const;
  // The desktop as SaveDesktop writes it: the main window, the tool windows
  // and every chart window by its index in the list of open windows.
  volmerix::DesktopState CurrentDesktop() const;
  volmerix::ChartWindowSettings ChartPlace(TCandles* chart) const;
  // The caption reads "Закрытие программы...": closing has begun.
  bool ProgramClosing() const;
  // After a close, the application quits (the program sets this; tests do not).
  void SetQuitOnClose(bool quit) { QuitOnClose_ = quit; }
  // A line the log of the first chart window shows once (where the settings file is).
  const QString& SettingsNote() const { return SettingsNote_; }
  // Starts IDLoader: "WinRos" in IDLoaderPath through the launcher, once more in "IDLoader/" on failure.
  void StartIDLoader();
  // The program's open windows in creation order, the main window first; a
  // chart's index here names its section "CH_n" when the desktop is saved.
  QList<QWidget*> OpenWindows() const;
  // Adds a window of the program to that list (charts and tool windows register themselves here).
  void RegisterWindow(QWidget* window);
  // The four tool bars' places as the keys of "MainForm" keep them.
  void SaveToolBarPlaces(volmerix::MainFormSettings& values) const;
  void PlaceToolBars(const volmerix::MainFormSettings& values);

  bool StartupComplete() const { return StartupComplete_; }
  void SetStartupComplete(bool complete);
  // While an about box exists the loops of every chart skip their delay.
  void SetAboutBoxShown(bool shown);
  bool AboutBoxShown() const { return AboutBoxShown_; }

  // ---- Controls of the tool bars
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QToolBar* ToolBar3 = nullptr;
  QToolBar* ToolBar4 = nullptr;
  QLabel* Label34 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Currency = nullptr;
  QComboBox* Period = nullptr;
  QDateEdit* DateHistory = nullptr;
  QLineEdit* TimeHistory = nullptr;
  QLabel* Image1 = nullptr;
  QLineEdit* StartAccount = nullptr;
  QComboBox* LotParam = nullptr;
  QProgressBar* ProgressBar = nullptr;

  // ---- Action handlers (one per action)
  void acLoadHistoryExecute();
  void acFirstExecute();
  void acNextExecute();
  void acNextPosExecute();
  void acLoopExecute();
  void acStopExecute();
  void acGoToExecute();
  void acClearAllExecute();
  void acConfigExecute();
  void acClearStatisticExecute();
  void acExitExecute();
  void acAboutExecute();
  void acCalcExcelStatisticExecute();
  void acDebugMonitorExecute();
  void acStatisticLogExecute();
  void acIDLoaderExecute();
  void acHistoryUpdateExecute();
  void acTSExecute();
  void acVertCorrectExecute();
  void acVertAutoCorrectExecute();
  void acGoToCurrentExecute();
  void acCandlesUpdateExecute();
  void acCandlesProfileExecute();
  void acLoadTSExecute();
  void CSVXpressAnalExecute();
  void ReadMeExecute();

  // The control events of the readouts.
  void CurrencyPeriodChange();
  void DateHistoryChange();
  void StartAccountChange();
  void LotParamChange();

protected:
  // Closing (steps of "Сохранить рабочий стол?"): a run never outlives the main window.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

signals:
  void ActiveChartChanged(TCandles* chart);
  // A chart's statistics were reset (the debug monitor starts again).
  void ChartStatisticsReset(TCandles* chart);
  // A record went into the statistics log at this row.
  void StatisticLogRowWritten(int row);

private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBars();
  void RunHandler(QAction* action);
  void RunLoop(bool nextPos);
  // Runs an engine call of the chart; a VolmerixError is shown in an error box.
  template <class F> void CallEngine(TCandles* chart, F&& call);
  void AfterLoad(TCandles* chart, bool periodChanged);
  void ReloadHistory(bool periodChanged);
  void FillPeriodBox(const std::vector<std::string>& items, int selected);
  void SetDateTimeReadout(TCandles* chart);
  void RestoreChart(int n);
  // The default trading-system keys, then the file's trading system when one is named (throws VolmerixError).
  void SetUpTradingSystem(TCandles* chart, const QString& systemFile);
  void StartDrag(QPoint global);
  void DragTo(QPoint global);
  // The windows that move with the main window, in the program's window order.
  QList<QWidget*> DraggedWindows() const;

  std::unique_ptr<volmerix::script::GlobalUnit> Unit_;
  volmerix::IniStore Store_;
  volmerix::ProgramSettings Settings_;
  volmerix::StatisticLog StatisticLog_;
  QString SettingsFile_;
  QString ProgramFolder_;
  QList<TCandles*> Charts_;
  TCandles* ActiveChart_ = nullptr;
  QPointer<TDebugMonitor> DebugMonitor_;
  TConfig* Config_ = nullptr;
  TStatisticLog* StatisticLogForm_ = nullptr;
  bool StartupComplete_ = false;
  bool AboutBoxShown_ = false;
  bool FillingPeriodBox_ = false;
  bool DesktopRestoreStarted_ = false;
  bool SettingsNoteShown_ = false;
  bool QuitOnClose_ = false;
  bool Dragging_ = false;
  QPoint DragStart_;
  QPointer<TAboutBox> Splash_;
  QString SettingsNote_;
  QList<QPointer<QWidget>> Windows_;
  QTimer UpdateTimer_;
  std::vector<QObject*> StateElements_;  // the elements of the action state, by field
};
