// Start-up, the desktop kept in the settings file, closing and the
// synchronous dragging of the main window: the parts of TMainForm that
// concern the program's windows as a whole.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/Snapping.h"
#include "app/ToolBarRows.h"
#include "chart/Candles.h"
#include "chart_view/ViewMetrics.h"
#include "common/Dialogs.h"
#include "common/Errors.h"
#include "common/Launcher.h"
#include "common/NumberFormat.h"
#include "common/QtText.h"
#include "common/UpDown.h"
#include "debug_monitor/DebugMonitor.h"
#include "market_data/PeriodTable.h"
#include "script_host/TradingSystem.h"
#include "settings/Desktop.h"
#include "settings/ProfileKeys.h"
#include "statistic_log/StatisticLogWindow.h"

using namespace volmerix;

namespace {

// The caption is also the closing flag: closeEvent sets it and ProgramClosing compares the window
// title with it, so any other change of the title during closing would clear that state.
const QString ClosingCaption = QStringLiteral("Закрытие программы...");

}  // namespace

// An existing file is judged by its own write permission, a missing one by the folder's. A
// read-only file in a writable folder therefore still leads to the user's folder.
QString ChooseSettingsFile(const QString& programFolder, QString* note) {
  const QString beside = QDir(programFolder).filePath(QStringLiteral("Volmerix.ini"));
  const QFileInfo file(beside);
  if (file.exists() ? file.isWritable() : QFileInfo(programFolder).isWritable()) return beside;
  // An installed program cannot write beside itself: the user's configuration folder.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  // QFile::copy does not create folders, so the folder has to exist before the copy below.
  QDir().mkpath(folder);
  const QString own = QDir(folder).filePath(QStringLiteral("Volmerix.ini"));
  // The first time, the user's file starts from the one beside the program.
  if (file.exists() && !QFileInfo::exists(own)) QFile::copy(beside, own);
  // The note is set on this path only; when the file beside the program is chosen, the caller's
  // string stays as it was.
  if (note)
    *note = QStringLiteral("- Папка программы закрыта для записи, настройки хранятся в файле ") +
            QDir::toNativeSeparators(own);
  return own;
}

// ---- Start-up

void TMainForm::SetSplash(TAboutBox* splash) { Splash_ = splash; }
TAboutBox* TMainForm::Splash() const { return Splash_.data(); }

void TMainForm::ApplyStartSettings() {
  // These defaults hold for whatever was not read before an error. If LoadMainForm throws, both
  // tool windows come up shown; if RestorePlace throws, the monitor's mark has already been read.
  bool monitorChecked = true;
  bool logChecked = true;
  try {
    // The settings come first because ApplyInfoBkColor takes its colour from them.
    Settings_ = LoadProgramSettings(Store_, S(ProgramFolder_));
    ApplyInfoBkColor();
    const MainFormSettings values = LoadMainForm(Store_);
    move(values.Left, values.Top);
    PlaceToolBars(values);
    StartAccount->setText(Q(values.StartAccount));
    LotParam->setCurrentText(Q(values.LotParam));
    monitorChecked = LoadDebugMonitor(Store_).Visible;
    logChecked = StatisticLogForm_->RestorePlace(Store_);
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
  }
  // setChecked does not emit triggered, so the handler is called directly to make the window
  // follow its mark.
  Action(QStringLiteral("acDebugMonitor"))->setChecked(monitorChecked);
  acDebugMonitorExecute();
  Action(QStringLiteral("acStatisticLog"))->setChecked(logChecked);
  acStatisticLogExecute();
}

// Runs once per program start. The flag is set before any work, so an activation that arrives
// while charts are being restored returns at once.
void TMainForm::RestoreDesktop() {
  if (DesktopRestoreStarted_) return;
  DesktopRestoreStarted_ = true;
  acClearAllExecute();
  update();
  if (DebugMonitor()) DebugMonitor_->update();
  StatisticLogForm_->update();
  QString error;
  // The try surrounds the whole loop: an error that leaves RestoreChart skips the remaining
  // sections. A failed history load is caught inside RestoreChart, so the next chart still gets
  // its turn.
  try {
    for (const int n : SavedChartSections(Store_)) {
      // Checked on each round, so a close begun while one chart was being restored opens no
      // further chart.
      if (ProgramClosing()) break;
      RestoreChart(n);
    }
  } catch (const VolmerixError& e) {
    error = Q(e.what());
  }
  if (Settings_.AutoRunIDLoader && !ProgramClosing()) StartIDLoader();
  // Start-up is completed and the splash closed before the error box, so the box does not appear
  // while the program still counts as starting.
  SetStartupComplete(true);
  if (Splash_) Splash_->close();
  if (!error.isEmpty()) ErrorBox(this, error);
}

// Works in two layers: the default profile's keys first, then the trading-system file on top of
// them. `keys` goes in with the session's present dialect and layer count, and what the load
// leaves in it is written back. Errors pass to the caller.
void TMainForm::SetUpTradingSystem(TCandles* chart, const QString& systemFile) {
  ChartSession& s = chart->Session();
  ChartTSKeys keys{std::string(s.Script.dialect()), s.Chart.LayersCount};
  // A chart without a trading-system file takes the default profile's keys;
  // without a settings file, the values a missing key reads as.
  if (!ApplyDefaultTSProfile(s.Chart.Profile, Store_, &keys))
    LoadTSProfile(s.Chart.Profile, IniStore::FromText("[Config]\r\nCode_Mode=2\r\n"), &keys);
  s.Script.setDialect(keys.SyntaxType);
  s.Chart.LayersCount = keys.LayersCount;
  if (!systemFile.isEmpty()) LoadTradingSystem(s, S(systemFile));
}

// Rebuilds one chart from section n: window and readouts, then the trading system, then the
// history, and last what depends on loaded data, such as the scroll positions. The window is
// created first because the section is read straight into its profile; it is discarded again when
// the section yields nothing or the history does not load.
void TMainForm::RestoreChart(int n) {
  TCandles* chart = CreateChart();
  ChartSession& s = chart->Session();
  Profile& profile = s.Chart.Profile;
  const std::optional<ChartWindowSettings> saved = LoadChartSection(Store_, n, profile);
  if (!saved) {
    DiscardChart(chart);
    return;
  }
  const ChartWindowSettings& w = *saved;
  chart->move(w.Place.Left, w.Place.Top);
  chart->resize(w.Place.Width, w.Place.Height);
  s.Chart.HistoryFileName = w.HistoryFileName;
  s.Chart.Currency = w.Currency;
  s.Chart.Period = w.Period;
  Currency->setText(Q(w.Currency));
  {
    // Keeps the programmatic text change from reaching the slots connected to the scale box. The
    // texts here are built from the controls' positions, not from the saved numbers, so text and
    // control agree even if a control adjusts the value.
    const QSignalBlocker scale(chart->ScaleValue);
    chart->UpDownScale->SetPosition(w.Scale);
    chart->ScaleValue->setEditText(QString::number(chart->UpDownScale->Position()));
    chart->UpDownRatesDelim->SetPosition(w.RatesDelim);
    chart->RatesDelimValue->setText(QString::number(chart->UpDownRatesDelim->Position()));
    chart->UpDownStepRates->SetPosition(w.StepRates);
    chart->StepRatesValue->setText(Q(GridStepText(chart->UpDownStepRates->Position(), w.Currency)));
  }
  // The same setting has two marks, one on the chart and one on the main window's action; both are
  // set so they do not disagree.
  chart->VertAutoCorrect->setChecked(w.VertAutoCorrect);
  Action(QStringLiteral("acVertAutoCorrect"))->setChecked(w.VertAutoCorrect);
  // The multiples derive from the chart's own period, so they are in place before the saved one is
  // selected.
  profile.BGPeriodItems = PeriodMultiples(w.Period);
  profile.SelectBGPeriod(w.BGPeriod);
  chart->ToolBar->setVisible(profile.PanelVisible);

  // The chart's own trading system; without its file the default one, said in the log.
  const QString system = Q(w.ScriptFileName);
  // isFile also rejects a path that names a folder; it is then handled like a missing file.
  const bool systemExists = !system.isEmpty() && QFileInfo(system).isFile();
  SetUpTradingSystem(chart, systemExists ? system : QString());
  if (!system.isEmpty() && !systemExists) {
    // The name is kept although the file was not found: ChartPlace writes it again on the next
    // desktop save, so a file that is only temporarily absent keeps its link to the chart.
    s.Chart.ScriptFileName = w.ScriptFileName;
    s.Chart.LogMessage("- Файл торговой системы не найден: " + w.ScriptFileName +
                       ". Применён профиль по умолчанию.");
  }

  chart->show();
  // Showing the chart can put it above the splash, so the splash is raised again.
  if (Splash_) Splash_->raise();
  {
    // The guard covers the load and its error box. Its block ends before the checks below, which
    // may discard the chart.
    const TCandles::EngineCall guard(*chart);
    try {
      chart->Driver().LoadHistory(false);
    } catch (const VolmerixError& e) {
      ErrorBox(chart, Q(e.what()));
    }
  }
  // The window may have been closed during the load; nothing more is done with it then.
  if (chart->Closed()) return;
  // The recorded status decides, so a load that ended without an exception but also without data
  // is discarded too.
  if (chart->Driver().LastLoad().Status != LoadStatus::Loaded) {
    DiscardChart(chart);
    return;
  }
  AfterLoad(chart, false);
  chart->UpdateViewMetrics();
  // A scroll bar clamps a value to its present range, so the saved positions are set only after
  // the load and the metrics update.
  chart->HorzScroll->setValue(w.HorzScroll);
  chart->VertScroll->setValue(w.VertScroll);
  // The window's layout first, so the splitter has its height.
  chart->layout()->activate();
  const int handle = chart->Splitter->handleWidth();
  const int total = chart->Splitter->height();
  // The log pane gets its saved height and the chart the rest: with a total of 600, a handle of 5
  // and a log of 120, the sizes are 475 and 120. At a total of 125 or less the layout's own sizes
  // stay.
  if (total > w.Log_Height + handle) chart->Splitter->setSizes({total - w.Log_Height - handle, w.Log_Height});
  chart->RepaintCandles();
  ShowChartReadouts(chart);
  // The splash keeps the focus while the restore runs.
  if (Splash_) Splash_->activateWindow();
}

// The configured path is tried first; the copy under the program's folder is opened only when that
// attempt returns false.
void TMainForm::StartIDLoader() {
  const QString first = QDir(Q(Settings_.IDLoaderPath)).filePath(QStringLiteral("WinRos"));
  if (Desktop().OpenUrl(QUrl::fromLocalFile(first))) return;
  // The second attempt's outcome is not reported.
  Desktop().OpenUrl(QUrl::fromLocalFile(QDir(ProgramFolder_).filePath(QStringLiteral("IDLoader/WinRos"))));
}

void TMainForm::acIDLoaderExecute() { StartIDLoader(); }

void TMainForm::ReadMeExecute() { OpenDocument(QDir(ProgramFolder_).filePath(QStringLiteral("ReadMe.txt"))); }

void TMainForm::acAboutExecute() {
  // No pointer is kept, since the box deletes itself.
  auto* box = new TAboutBox(*this);
  box->exec();
}

// ---- Tool bars

void TMainForm::SaveToolBarPlaces(MainFormSettings& values) const {
  // Tops are stored relative to the area under the menu bar. QRect::bottom is the last row inside,
  // hence the 1: a menu bar on rows 0 to 21 gives 22, and a tool bar at y 48 is stored as 26.
  const int areaTop = menuBar()->isVisible() ? menuBar()->geometry().bottom() + 1 : 0;
  auto place = [areaTop](const QToolBar* bar, int& left, int& top) {
    left = bar->x();
    top = bar->y() - areaTop;
  };
  place(ToolBar1, values.ToolBar1_Left, values.ToolBar1_Top);
  place(ToolBar2, values.ToolBar2_Left, values.ToolBar2_Top);
  place(ToolBar3, values.ToolBar3_Left, values.ToolBar3_Top);
  place(ToolBar4, values.ToolBar4_Left, values.ToolBar4_Top);
}

// The saved places are not applied as pixels. ToolBarRows turns them into rows of indices into
// `bars`, and the bars are added again in that order, so `bars` and `places` must list the tool
// bars in the same order.
void TMainForm::PlaceToolBars(const MainFormSettings& values) {
  const std::vector<QToolBar*> bars = {ToolBar1, ToolBar2, ToolBar3, ToolBar4};
  const std::vector<ToolBarPlace> places = {{values.ToolBar1_Left, values.ToolBar1_Top},
                                            {values.ToolBar2_Left, values.ToolBar2_Top},
                                            {values.ToolBar3_Left, values.ToolBar3_Top},
                                            {values.ToolBar4_Left, values.ToolBar4_Top}};
  // All bars are taken out first, so that the old arrangement does not mix with the new rows.
  // removeToolBar also hides a bar, which is why each one is shown again after it is added.
  for (QToolBar* bar : bars) removeToolBar(bar);
  bool first = true;
  for (const std::vector<int>& row : ToolBarRows(places)) {
    if (!first) addToolBarBreak();
    first = false;
    for (const int index : row) {
      QToolBar* bar = bars[static_cast<size_t>(index)];
      addToolBar(Qt::TopToolBarArea, bar);
      bar->show();
    }
  }
}

// ---- Closing

bool TMainForm::ProgramClosing() const { return windowTitle() == ClosingCaption; }

// The counterpart of RestoreChart: a value that should survive a restart has to be handled in
// both.
ChartWindowSettings TMainForm::ChartPlace(TCandles* chart) const {
  const Chart& c = chart->Chart();
  ChartWindowSettings w;
  // Height is given ahead of width here, unlike in the resize call of RestoreChart.
  w.Place = {chart->x(), chart->y(), chart->height(), chart->width()};
  w.Scale = chart->UpDownScale->Position();
  w.RatesDelim = chart->UpDownRatesDelim->Position();
  w.StepRates = chart->UpDownStepRates->Position();
  w.HorzScroll = chart->HorzScroll->value();
  w.VertScroll = chart->VertScroll->value();
  w.VertAutoCorrect = chart->VertAutoCorrect->isChecked();
  const QList<int> sizes = chart->Splitter->sizes();
  // Pane 1 is the log, as in RestoreChart; with fewer than two panes the structure's default
  // height is stored.
  w.Log_Height = sizes.size() > 1 ? sizes[1] : ChartWindowSettings{}.Log_Height;
  w.HistoryFileName = c.HistoryFileName;
  w.ScriptFileName = c.ScriptFileName;
  w.Currency = c.Currency;
  w.Period = c.Period;
  w.BGPeriod = c.Profile.BGPeriod();
  return w;
}

// Each chart entry holds a pointer to the chart's live profile, not a copy, so the result must be
// used while the charts still exist.
DesktopState TMainForm::CurrentDesktop() const {
  DesktopState d;
  d.MainForm.Left = x();
  d.MainForm.Top = y();
  SaveToolBarPlaces(d.MainForm);
  d.MainForm.StartAccount = S(StartAccount->text());
  d.MainForm.LotParam = S(LotParam->currentText());
  d.DebugMonitor.Visible = Action(QStringLiteral("acDebugMonitor"))->isChecked();
  d.DebugMonitorExists = DebugMonitor() != nullptr;
  // Without a monitor its place keeps the default values, and DebugMonitorExists tells the two
  // cases apart.
  if (d.DebugMonitorExists) d.DebugMonitor.Place = DebugMonitor_->Place();
  d.StatisticLog.Place = StatisticLogForm_->Place();
  d.StatisticLog.Visible = Action(QStringLiteral("acStatisticLog"))->isChecked();
  d.StatisticLog.ColWidths = StatisticLogForm_->ColWidths();
  const QList<QWidget*> windows = OpenWindows();
  for (TCandles* chart : Charts_) {
    if (chart->Closed()) continue;
    // The index counts every open window, not just charts. With the main window at 0 and one tool
    // window registered earlier, the first chart gets 2, so section numbers can have gaps.
    d.Charts.push_back({static_cast<int>(windows.indexOf(chart)), ChartPlace(chart), &chart->Chart().Profile});
  }
  return d;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A repeated close event after closing has begun is accepted without asking again.
  if (ProgramClosing()) {
    event->accept();
    return;
  }
  const QMessageBox::StandardButton answer =
      YesNoCancelQuestion(this, QStringLiteral("Закрытие программы"), QStringLiteral("Сохранить рабочий стол?"));
  // Anything but Yes or No, including a dismissed box, cancels the close before any state has
  // changed.
  if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
    event->ignore();
    return;
  }
  setWindowTitle(ClosingCaption);
  StopRunning();
  // StopRunning deals with the active chart; this clears the flag of every other chart as well.
  for (TCandles* chart : Charts_) chart->Session().Running = false;
  if (answer == QMessageBox::Yes) {
    try {
      SaveDesktop(CurrentDesktop(), Store_);
    } catch (const VolmerixError& e) {
      ErrorBox(this, Q(e.what()));
    }
    // Also runs after an error above: the close goes on and the store is written as it stands.
    SaveSettingsStore();
  }
  // Works on a copy, because the list could change while a question box is open.
  const QList<TCandles*> charts = Charts_;
  for (TCandles* chart : charts) {
    if (chart->Closed()) continue;
    // Activated first, so the question concerns the chart the user sees as active.
    ActivateChart(chart);
    OfferToSaveTradingSystem(chart);
  }
  event->accept();
  // The windows are destroyed with the main window, after any loop under way has returned.
  for (TCandles* chart : charts) chart->hide();
  if (DebugMonitor_) DebugMonitor_->hide();
  StatisticLogForm_->hide();
  if (Splash_) Splash_->hide();
  // The zero timer lets this handler return to the event loop before the application quits.
  if (QuitOnClose_) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// ---- Windows in the program's order

void TMainForm::RegisterWindow(QWidget* window) {
  // Drops entries whose window has been destroyed; the order of the others, which the section
  // numbers depend on, is unchanged.
  Windows_.removeAll(nullptr);
  Windows_.append(window);
}

QList<QWidget*> TMainForm::OpenWindows() const {
  QList<QWidget*> open;
  open.append(const_cast<TMainForm*>(this));
  for (const QPointer<QWidget>& window : Windows_) {
    if (!window) continue;
    // A closed window's object can outlive its closing, so a non-null pointer alone does not make
    // it open.
    if (auto* chart = qobject_cast<TCandles*>(window.data()); chart && chart->Closed()) continue;
    if (auto* monitor = qobject_cast<TDebugMonitor*>(window.data()); monitor && monitor->Closed()) continue;
    open.append(window.data());
  }
  return open;
}

// Hidden windows stay where they are during a drag, and so does any registered window of a type
// not tested here.
QList<QWidget*> TMainForm::DraggedWindows() const {
  QList<QWidget*> dragged;
  for (QWidget* window : OpenWindows()) {
    if (window == this || !window->isVisible()) continue;
    if (qobject_cast<TCandles*>(window) || qobject_cast<TDebugMonitor*>(window) ||
        qobject_cast<TStatisticLog*>(window))
      dragged.append(window);
  }
  return dragged;
}

// ---- Synchronous dragging with snapping

void TMainForm::StartDrag(QPoint global) {
  Dragging_ = true;
  DragStart_ = global;
}

void TMainForm::DragTo(QPoint global) {
  if (!Dragging_) return;
  const QPoint delta = global - DragStart_;
  // The start point follows the mouse, so each delta covers one step: from 100 to 103 and then 107
  // the moves are 3 and 4, not 3 and 7.
  DragStart_ = global;
  // The setting is text; when it is not a number, the distance is 0.
  const int distance = StrToIntDef(Settings_.StuckSize, 0);
  move(pos() + delta);
  const QRect frame = frameGeometry();
  const SnapRect main{x(), y(), frame.width(), frame.height()};
  for (QWidget* window : DraggedWindows()) {
    // Moved along first, then stuck to the main window at its new place.
    window->move(window->pos() + delta);
    const QRect own = window->frameGeometry();
    const SnapRect before{window->x(), window->y(), own.width(), own.height()};
    const SnapRect after = SnapToMainWindow(main, before, distance);
    // Snapping works on frame sizes while resize takes the size without the frame, so only the
    // difference is added: a frame width going from 408 to 420 turns an inner width of 400 into
    // 412.
    if (after.Width != before.Width || after.Height != before.Height)
      window->resize(window->width() + after.Width - before.Width, window->height() + after.Height - before.Height);
    if (after.Left != before.Left || after.Top != before.Top) window->move(after.Left, after.Top);
  }
}

// Lets Image1 act as a drag handle. Its mouse presses, moves and releases are consumed here, so
// they do not also reach the window's own mouse handlers.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1) {
    // The cast is valid only for mouse events, so the lambda is called only in the mouse cases.
    auto global = [event] { return static_cast<QMouseEvent*>(event)->globalPosition().toPoint(); };
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) StartDrag(global());
        return true;
      case QEvent::MouseMove: DragTo(global()); return true;
      case QEvent::MouseButtonRelease: Dragging_ = false; return true;
      default: break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) StartDrag(event->globalPosition().toPoint());
  QMainWindow::mousePressEvent(event);
}

void TMainForm::mouseMoveEvent(QMouseEvent* event) {
  // Called for every move; DragTo returns by itself when no drag is under way.
  DragTo(event->globalPosition().toPoint());
  QMainWindow::mouseMoveEvent(event);
}

void TMainForm::mouseReleaseEvent(QMouseEvent* event) {
  // The release of any button ends the drag, not just the left one.
  Dragging_ = false;
  QMainWindow::mouseReleaseEvent(event);
}
