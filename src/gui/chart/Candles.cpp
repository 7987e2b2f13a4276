/*
 * Builds the chart window and joins it to the engine: the constructor registers the window as
 * observer, listener and prompter of its session and hands the driver its callbacks. Many engine
 * reports only set a flag or start a single-shot timer through Changed, and ShowChanges later
 * brings log, picture, caption and status panels up to date in one pass. During a run, events are
 * processed from inside the engine's call by DeliverEvents, Wait and StopRequested. A close can
 * therefore arrive in the middle of such a call, so closeEvent and EngineCall share Closed_ and
 * EngineDepth_ to put off the deletion until the outermost call ends.
 */
#include "chart/Candles.h"
#include "profile/CandlesProfile.h"

#include <QCloseEvent>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "chart/ChartImage.h"
#include "chart/ChartLogView.h"
#include "common/Colors.h"
#include "common/Dialogs.h"
#include "common/UpDown.h"
#include "statistics/StatusStatistics.h"
#include "common/QtText.h"

using namespace volmerix;

namespace {

// How often the window shows what the engine reported while a command runs.
constexpr int ShowIntervalMs = 50;


}  // namespace

// The driver takes a reference to the session, so Session_ must stay declared before Driver_:
// members are built in the order of their declaration and destroyed in reverse.
TCandles::TCandles(TMainForm& main)
    : QMainWindow(nullptr),
      Main_(main),
      Session_(std::make_unique<ChartSession>(main.ScriptUnit(), main.Settings())),
      Driver_(std::make_unique<TestDriver>(*Session_)) {
  setObjectName(QStringLiteral("Candles"));
  // A close must not delete the window by itself, because an engine call of this chart may still
  // be on the stack. closeEvent and EngineCall decide when it goes.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The program ends with its main window; a chart window left open does not keep it running.
  setAttribute(Qt::WA_QuitOnClose, false);
  ChartSession& s = *Session_;
  s.Chart.Observer = this;
  s.Chart.Profile.BelongsToChart = true;
  s.StatisticsListener = this;
  s.Prompts = this;
  s.Log = &main.Statistics();
  Driver_->VisualDelay = true;
  Driver_->DeliverEvents = [this] { DeliverEvents(); };
  Driver_->Wait = [this](int milliseconds) { Wait(milliseconds); };
  Driver_->LoadProgress = [this](int position, int maximum) { ShowLoadProgress(position, maximum); };

  // All widgets are created before ConnectView and ShowChanges run, since both use them without a
  // null check.
  CreateToolBar();
  auto* area = new QWidget;
  CreateImageArea(area);
  TSLog = new QGroupBox;
  TSLog->setObjectName(QStringLiteral("TSLog"));
  auto* logLayout = new QVBoxLayout(TSLog);
  logLayout->setContentsMargins(2, 2, 2, 2);
  Log = new ChartLogView(TSLog);
  LogModel = new ChartLogModel(s.Chart.Log.Lines(), Log);
  Log->setModel(LogModel);
  logLayout->addWidget(Log);
  Splitter = new QSplitter(Qt::Vertical);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  Splitter->addWidget(area);
  Splitter->addWidget(TSLog);
  // With stretch 1 for the image area and 0 for the log, height gained by enlarging the window
  // goes to the image.
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 0);
  Splitter->setSizes({300, 69});
  setCentralWidget(Splitter);
  CreateStatusBar();

  ShowTimer_.setSingleShot(true);
  ShowTimer_.setInterval(ShowIntervalMs);
  connect(&ShowTimer_, &QTimer::timeout, this, &TCandles::ShowChanges);
  // The signals are connected only now, when the controls hold their start values, so filling them
  // causes no repaints.
  ConnectView();
  resize(603, 445);
  ApplyInfoBkColor();
  // StatusDirty_ starts as true, so this first call also fills the status panels.
  ShowChanges();
}

TCandles::~TCandles() {
  // The session outlives the widgets only by this destructor's body: no more reports.
  Session_->Chart.Observer = nullptr;
  Session_->Prompts = nullptr;
  Session_->StatisticsListener = nullptr;
}

void TCandles::CreateToolBar() {
  ToolBar = addToolBar(QStringLiteral("Панель графика"));
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  ToolBar->setIconSize(QSize(16, 16));
  auto label = [this](const char* text) { ToolBar->addWidget(new QLabel(QString::fromUtf8(text), ToolBar)); };
  // The start text is given separately from the position of the control beside it, so the two must
  // agree, as "5" and 5 do for RatesDelimValue. Afterwards the click handlers rewrite the text
  // from the position.
  auto readOut = [this](const char* name, const char* text) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), ToolBar);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFixedWidth(48);
    ToolBar->addWidget(edit);
    return edit;
  };
  auto upDown = [this](const char* name, int minimum, int maximum, int position) {
    auto* control = new UpDown(minimum, maximum, position, 1, ToolBar);
    control->setObjectName(QLatin1String(name));
    ToolBar->addWidget(control);
    return control;
  };

  label(" М ");
  ScaleValue = new QComboBox(ToolBar);
  ScaleValue->setObjectName(QStringLiteral("ScaleValue"));
  ScaleValue->setEditable(true);
  // A typed scale is used but does not become a new entry of the list.
  ScaleValue->setInsertPolicy(QComboBox::NoInsert);
  // Thirty entries in falling order: 300 has index 0 and 100 has index 20.
  for (int scale = 300; scale >= 10; scale -= 10) ScaleValue->addItem(QString::number(scale));
  ScaleValue->lineEdit()->setMaxLength(4);
  // On an editable box this sets the text and leaves the selected index alone; ScaleValueEnter
  // brings the two together when the box gets the focus.
  ScaleValue->setCurrentText(QStringLiteral("100"));
  ToolBar->addWidget(ScaleValue);
  UpDownScale = upDown("UpDownScale", 1, 10000, 100);
  label(" Ш ");
  StepRatesValue = readOut("StepRatesValue", "0.001");
  UpDownStepRates = upDown("UpDownStepRates", 1, 1000, 1);
  label(" С ");
  RatesDelimValue = readOut("RatesDelimValue", "5");
  UpDownRatesDelim = upDown("UpDownRatesDelim", 0, 99, 5);
  ToolBar->addSeparator();
  VertAutoCorrect = new QToolButton(ToolBar);
  VertAutoCorrect->setObjectName(QStringLiteral("VertAutoCorrect"));
  VertAutoCorrect->setCheckable(true);
  VertAutoCorrect->setChecked(true);
  VertAutoCorrect->setText(QStringLiteral("А"));
  VertAutoCorrect->setToolTip(QStringLiteral("Автокорректировка по вертикали"));
  ToolBar->addWidget(VertAutoCorrect);
  // The buttons share the main window's actions, so enabling or disabling an action there shows
  // here as well. A name without an action adds no button.
  for (const char* name : {"acVertCorrect", "acGoToCurrent", "acCandlesUpdate", "acCandlesProfile", "acTS"})
    if (QAction* action = Main_.Action(QLatin1String(name))) ToolBar->addAction(action);
}

// The ranges set here are provisional: UpdateViewMetrics replaces the horizontal maximum once
// candles are loaded and takes the vertical one from the metrics.
void TCandles::CreateImageArea(QWidget* area) {
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  Image = new ChartImage(this, area);
  HorzScroll = new QScrollBar(Qt::Horizontal, area);
  HorzScroll->setObjectName(QStringLiteral("HorzScroll"));
  // The chart's capacity: a saved position survives a restore that sets it before the history loads.
  HorzScroll->setRange(1, MaxCandles);
  HorzScroll->setPageStep(5);
  VertScroll = new QScrollBar(Qt::Vertical, area);
  VertScroll->setObjectName(QStringLiteral("VertScroll"));
  VertScroll->setPageStep(5);
  grid->addWidget(Image, 0, 0);
  grid->addWidget(VertScroll, 0, 1);
  grid->addWidget(HorzScroll, 1, 0);
}

void TCandles::CreateStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(true);
  for (int i = 0; i < StatusPanelCount; ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    // Panels 0 to 7 get at least 50 pixels and no stretch; panel 8, the last, has stretch 1 and
    // takes the width that is left.
    panel->setMinimumWidth(i + 1 < StatusPanelCount ? 50 : 0);
    StatusBar1->addWidget(panel, i + 1 < StatusPanelCount ? 0 : 1);
    StatusPanels[static_cast<size_t>(i)] = panel;
  }
  setStatusBar(StatusBar1);
}

// Nothing here resets the pointer, so the profile window must not be deleted before the chart that
// owns it.
TCandlesProfile* TCandles::ProfileWindow(bool create) {
  if (!ProfileWindow_ && create) ProfileWindow_ = new TCandlesProfile(Main_, this, Chart().Profile, this);
  return ProfileWindow_;
}

std::uint32_t TCandles::InfoBkColor() const { return Main_.Settings().InfoBkColor; }

void TCandles::ApplyInfoBkColor() {
  const QColor color = ToQColor(InfoBkColor());
  for (QWidget* widget : {static_cast<QWidget*>(Log), static_cast<QWidget*>(StepRatesValue),
                          static_cast<QWidget*>(RatesDelimValue)}) {
    QPalette palette = widget->palette();
    // Base is the palette's background for text fields and item views; the other colours of each
    // widget stay as they were.
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
  }
  RepaintCandles();
}

// The index is not checked, so the caller must keep it within 0..8.
QString TCandles::StatusText(int panel) const { return StatusPanels[static_cast<size_t>(panel)]->text(); }

void TCandles::ShowChanges() {
  // A direct call at the end of a command does the work of a pending timer, which would otherwise
  // repeat it.
  ShowTimer_.stop();
  ChartSession& s = *Session_;
  // The model must take over the log's lines first, since the row count and the scrolling below
  // depend on them.
  LogModel->Sync();
  if (Log->model()->rowCount() > 0) Log->scrollToBottom();
  TSLog->setTitle(Q(s.LogCaption));
  // The flag is set by RepaintWanted during a run, so many wishes for a repaint end in one.
  if (PictureDirty_) RepaintCandles();
  const QString caption = Q(s.Chart.Caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  if (StatusDirty_) {
    StatusDirty_ = false;
    const volmerix::StatusPanels texts = ShowStatusStatistics(s.Trading.Statistics);
    for (size_t i = 0; i < texts.size(); ++i) StatusPanels[i]->setText(Q(texts[i]));
  }
  // The readouts and actions belong to the main window and are shared by the charts, so a chart in
  // the background must not overwrite them.
  if (Main_.ActiveChart() == this) {
    Main_.ShowChartReadouts(this);
    Main_.UpdateActions();
  }
  // Emitted last, so that listeners find the window already up to date.
  emit ChangesShown();
}

// Once per candle of a loop. Asking the window system costs about a
// microsecond even when nothing waits, as much as a whole candle step of a
// simple system, so it is asked at most once a millisecond: a key or a click
// still takes effect within that millisecond.
void TCandles::DeliverEvents() {
  // Before the first delivery the clock is not valid, so that call processes events at once.
  if (DeliveryClock_.isValid() && DeliveryClock_.nsecsElapsed() < DeliveryIntervalNs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Restarted after the events are handled: if they took 5 ms, the loop still gets a full
  // millisecond before the next look.
  DeliveryClock_.start();
}

// The visual delay of a run: the window stays alive and "Остановить" ends the
// wait at once.
void TCandles::Wait(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  QTimer wake;  // wakes the event loop when the delay is over
  wake.setSingleShot(true);
  // WaitForMoreEvents sleeps until something arrives. Without this timer a quiet window would
  // sleep past the end of the delay.
  wake.start(milliseconds);
  // Running is checked after each round of events because one of them, such as a close, may have
  // cleared it. A delay of 0 skips the loop.
  while (Session_->Running && clock.elapsed() < milliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TCandles::ShowLoadProgress(int position, int maximum) {
  if (Main_.ActiveChart() != this) return;
  // The maximum is kept at 1 or more because a bar with the range 0..0 shows a busy animation.
  // Position 7 of maximum 0 thus becomes 1 of 1.
  Main_.ProgressBar->setMaximum(std::max(maximum, 1));
  Main_.ProgressBar->setValue(std::clamp(position, 0, std::max(maximum, 1)));
  // Painted directly, without waiting for the event loop to run again.
  Main_.ProgressBar->repaint();
}

void TCandles::Changed() {
  // A running timer is left alone. Restarting it at each report would push the display back for as
  // long as reports come faster than the interval.
  if (!ShowTimer_.isActive()) ShowTimer_.start();
}

// ---- Engine calls and closing

TCandles::EngineCall::EngineCall(TCandles& chart) : Chart_(chart) {
  // Only the outermost call clears the stop; a nested one must not wipe out a stop meant for the
  // call around it.
  if (Chart_.EngineDepth_++ == 0) Chart_.StopPressed_ = false;
}

TCandles::EngineCall::~EngineCall() {
  // If the chart is closed at depth 2, closeEvent leaves it alive, the inner call ends at depth 1
  // without effect, and the outer one reaches 0 and starts the deletion.
  if (--Chart_.EngineDepth_ == 0 && Chart_.Closed_) Chart_.DestroyWhenIdle();
}

// The deletion is deferred to the event loop, so the member function or EngineCall that asked for
// it can still finish.
void TCandles::DestroyWhenIdle() { deleteLater(); }

bool TCandles::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Main_.ActivateChart(this);
  return QMainWindow::event(event);
}

void TCandles::closeEvent(QCloseEvent* event) {
  // A repeated close is accepted without telling the main window again or scheduling a second
  // deletion.
  if (Closed_) {
    event->accept();
    return;
  }
  Closed_ = true;
  // Ends a Wait in progress, which tests this flag after each round of events.
  Session_->Running = false;
  Main_.ChartClosing(this);
  event->accept();
  hide();
  if (!InEngineCall()) DestroyWhenIdle();
}

// ---- ChartObserver

void TCandles::LogLineAppended(const std::string&) { Changed(); }

void TCandles::LogLineChanged(int index, const std::string&) {
  // A line changed in place is reported with its index; appended lines and a cleared log are left
  // to Sync.
  LogModel->MarkChanged(index);
  Changed();
}

void TCandles::LogCleared() { Changed(); }

void TCandles::StatusStatisticsChanged() {
  // The panel texts are worked out only in ShowChanges, once for however many reports came before.
  StatusDirty_ = true;
  Changed();
}

void TCandles::OrdersChanged() { Changed(); }
void TCandles::PositionChanged() { Changed(); }
void TCandles::CurrentCandleMoved(int) { Changed(); }

void TCandles::RepaintWanted() {
  // While a loop runs without following the test, the picture is redrawn
  // with the other changes, at most every ShowIntervalMs.
  if (Session_->Running)
    PictureDirty_ = true;
  else
    RepaintCandles();
  Changed();
}

void TCandles::RunningChanged(bool) {
  // A loop that starts enables "Остановить" before the user's keys are read.
  if (Main_.ActiveChart() == this) Main_.UpdateActions();
}

// ---- StatisticsObserver

void TCandles::StatisticsReset() { emit Main_.ChartStatisticsReset(this); }
void TCandles::StatisticLogRowWritten(int row) { emit Main_.StatisticLogRowWritten(row); }

// ---- SessionPrompts

void TCandles::CompileErrorBox(const std::string& text) { ::ErrorBox(this, Q(text)); }

bool TCandles::RuntimeErrorBox(const std::string& text) {
  // Log, picture and status are brought up to date first, so the user answers the question in
  // front of the current state.
  ShowChanges();
  return ErrorQuestion(this, Q(text));
}

// A hidden window is not used as the parent; the box then stands alone.
void TCandles::ErrorBox(const std::string& text) { ::ErrorBox(isVisible() ? this : nullptr, Q(text)); }

void TCandles::OpenScriptEditor() { Main_.ExecuteAction(QStringLiteral("acTS")); }

namespace {

// While a script is stuck inside one candle, the user's input reaches only the
// stop commands; painting and the program's own events go on.
class StopCommandFilter : public QObject {
protected:
  // Returning true swallows the event before its target sees it; false lets it through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
        // ShortcutOverride is treated like the key press, because Qt sends it first while deciding
        // whether a key is a shortcut.
        return static_cast<QKeyEvent*>(event)->key() != Qt::Key_F4;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return !IsStopButton(watched);
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::Close:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }

private:
  // The button is recognised by object names, its own or that of its default action, so renaming
  // either one must be repeated here.
  static bool IsStopButton(QObject* watched) {
    if (watched->objectName() == QLatin1String("Loop1Stop")) return true;
    auto* button = qobject_cast<QToolButton*>(watched);
    return button && button->defaultAction() &&
           button->defaultAction()->objectName() == QLatin1String("acStop");
  }
};

// Half the 50 ms within which "Остановить" must take effect, so a key that
// arrives just after a look still ends the script in time.
constexpr int StopPollMs = 25;

}  // namespace

bool TCandles::StopRequested() {
  // Once pressed, the stop answers every further question until the next outermost EngineCall
  // clears it.
  if (StopPressed_) return true;
  // A question 10 ms after the last look is answered with false at once; one after 30 ms looks at
  // the events again.
  if (StopClock_.isValid() && StopClock_.elapsed() < StopPollMs) return false;
  StopClock_.start();
  StopCommandFilter filter;
  // The filter works on the whole application, so it is installed for this one round only and
  // removed before the local object goes out of scope.
  qApp->installEventFilter(&filter);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  qApp->removeEventFilter(&filter);
  // Read again, because RequestStop may have been called while the events were processed.
  return StopPressed_;
}

void TCandles::ShowMessage(const std::string& text) { InformationBox(this, Q(text)); }
