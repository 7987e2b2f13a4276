/*
 * Runs the main tool bar window: it builds commands, menus and bars from tables, keeps the list of
 * open charts with the active one, and passes commands to the active chart's driver. A command
 * travels from its QAction to RunHandler, which refreshes the enabled states, and on to a handler
 * that usually enters the engine through CallEngine; afterwards the chart and the states are
 * refreshed again. Actions are found by object name, so they must exist before the menus and bars
 * are built. The deposit and lot edits are shared, and their changes go to all open charts.
 */
#include "app/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "app/AboutBox.h"
#include "chart/Candles.h"
#include "chart/ChartImage.h"
#include "common/Colors.h"
#include "config/Config.h"
#include "common/DateTime.h"
#include "common/Dialogs.h"
#include "common/Errors.h"
#include "common/Launcher.h"
#include "common/IniStore.h"
#include "common/KeyFilter.h"
#include "common/NumberFormat.h"
#include "common/QtText.h"
#include "common/UpDown.h"
#include "debug_monitor/DebugMonitor.h"
#include "statistic_log/StatisticLogWindow.h"
#include "market_data/PeriodTable.h"
#include "reports/ReportReplay.h"
#include "reports/TradeExport.h"
#include "script_host/Compilation.h"
#include "script_host/ScriptInterface.h"
#include "script_editor/ScriptEdit.h"
#include "script_host/TradingSystem.h"
#include "settings/ProfileKeys.h"
#include "profile/CandlesProfile.h"
#include "settings/SettingsFile.h"
#include "settings/TradingSystemFile.h"
#include "test_driver/ActionState.h"
#include "trading/MoneyRules.h"

using namespace volmerix;

namespace {

const QString HistoryFilter = QStringLiteral("История (*.txt);;Все файлы (*)");
const QString ReportFilter = QStringLiteral("Файлы MS Excel (*.xls *.xlsx)");
const QString ExportFilter = QStringLiteral("Файлы XpressAnal (*.csv);;Все файлы (*)");
const QString& TradingSystemFilter = TradingSystemFileFilter;

// One row per command: the action's name, caption, hint (empty: the
// caption), key, check action, initial state and handler.
struct ActionSpec {
  // Becomes the action's object name, the key by which Action(), the menus, the tool bars and the
  // state table find the command.
  const char* Name;
  const char* Caption;
  const char* Hint;
  // 0 means no shortcut.
  int Key;
  bool Checkable;
  // Holds only until the first UpdateActions for a command that also has a row in StateFields.
  bool Enabled;
  void (TMainForm::*Handler)();
  QStyle::StandardPixmap Icon;
};

// A new command needs a row here and a handler of the same signature. Without a row in StateFields
// as well, its enabled state stays as given here.
const ActionSpec ActionSpecs[] = {
    {"acLoadHistory", "Загрузить историю...", "", 0, false, true, &TMainForm::acLoadHistoryExecute,
     QStyle::SP_DialogOpenButton},
    {"acFirst", "В начало истории", "", Qt::Key_F5, false, false, &TMainForm::acFirstExecute,
     QStyle::SP_MediaSkipBackward},
    {"acNext", "К следующей свече", "Следующая свеча", Qt::Key_F6, false, false, &TMainForm::acNextExecute,
     QStyle::SP_MediaSeekForward},
    {"acNextPos", "К следующей позиции", "", Qt::Key_F7, false, false, &TMainForm::acNextPosExecute,
     QStyle::SP_MediaSkipForward},
    {"acLoop", "Цикл", "", Qt::Key_F8, false, false, &TMainForm::acLoopExecute, QStyle::SP_MediaPlay},
    {"acStop", "Остановить", "", Qt::Key_F4, false, false, &TMainForm::acStopExecute, QStyle::SP_MediaPause},
    {"acGoTo", "Перейти к свече", "", Qt::Key_F3, false, false, &TMainForm::acGoToExecute, QStyle::SP_ArrowForward},
    {"acClearAll", "Очистить все", "", 0, false, true, &TMainForm::acClearAllExecute, QStyle::SP_DialogResetButton},
    {"acConfig", "Параметры...", "", 0, false, true, &TMainForm::acConfigExecute, QStyle::SP_FileDialogInfoView},
    {"acClearStatistic", "Сбросить статистику в журнал", "", Qt::Key_F2, false, true,
     &TMainForm::acClearStatisticExecute, QStyle::SP_DialogSaveButton},
    {"acExit", "Выход", "", 0, false, true, &TMainForm::acExitExecute, QStyle::SP_DialogCloseButton},
    {"acAbout", "О программе...", "", Qt::Key_F1, false, true, &TMainForm::acAboutExecute,
     QStyle::SP_MessageBoxInformation},
    {"acCalcExcelStatistic", "Статистика реальных сделок по краткому отчету IDSystem...", "", 0,
     false, true, &TMainForm::acCalcExcelStatisticExecute, QStyle::SP_FileDialogDetailedView},
    {"acDebugMonitor", "Монитор отладки ТС", "", 0, true, true, &TMainForm::acDebugMonitorExecute,
     QStyle::SP_ComputerIcon},
    {"acStatisticLog", "Журнал статистики ТС", "", 0, true, true, &TMainForm::acStatisticLogExecute,
     QStyle::SP_FileDialogListView},
    {"acIDLoader", "Запуск IDLoader...", "", 0, false, true, &TMainForm::acIDLoaderExecute, QStyle::SP_DriveNetIcon},
    {"acHistoryUpdate", "Обновить историю", "", 0, false, false, &TMainForm::acHistoryUpdateExecute,
     QStyle::SP_BrowserReload},
    {"acTS", "Торговая система", "", Qt::Key_F9, false, false, &TMainForm::acTSExecute, QStyle::SP_FileIcon},
    {"acVertCorrect", "Скорректировать по вертикали", "", Qt::Key_F10, false, false,
     &TMainForm::acVertCorrectExecute, QStyle::SP_ArrowUp},
    {"acVertAutoCorrect", "Автокорректировка по вертикали", "", Qt::Key_F11, true, false,
     &TMainForm::acVertAutoCorrectExecute, QStyle::SP_ArrowDown},
    {"acGoToCurrent", "Перейти к текущей свече", "", Qt::Key_F12, false, false, &TMainForm::acGoToCurrentExecute,
     QStyle::SP_ArrowRight},
    {"acCandlesUpdate", "Обновить график", "", 0, false, false, &TMainForm::acCandlesUpdateExecute,
     QStyle::SP_BrowserStop},
    {"acCandlesProfile", "Профиль истории", "", 0, true, false, &TMainForm::acCandlesProfileExecute,
     QStyle::SP_FileDialogContentsView},
    {"acLoadTS", "Загрузить торговую систему...", "", 0, false, false, &TMainForm::acLoadTSExecute,
     QStyle::SP_DirOpenIcon},
    // Menu items of their own (not in the action list of the original).
    {"CSVXpressAnal", "Экспорт сделок в CSV-файл для обработки в XpressAnal", "", 0, false, true,
     &TMainForm::CSVXpressAnalExecute, QStyle::SP_FileIcon},
    {"ReadMe", "Прочитать ReadMe", "", 0, false, true, &TMainForm::ReadMeExecute, QStyle::SP_FileIcon},
};

// Gives null for a name that has no row; RunHandler then does nothing.
const ActionSpec* FindSpec(const QString& name) {
  for (const ActionSpec& row : ActionSpecs)
    if (name == QLatin1String(row.Name)) return &row;
  return nullptr;
}

// The main menu: captions and the names of their items, "-" a separator.
struct MenuSpec {
  const char* Caption;
  std::vector<const char*> Items;
};

const MenuSpec MenuSpecs[] = {
    {"Файл",
     {"acLoadHistory", "-", "acCalcExcelStatistic", "CSVXpressAnal", "-", "acClearStatistic", "acClearAll", "-",
      "acExit"}},
    {"История",
     {"acTS", "-", "acVertCorrect", "acVertAutoCorrect", "-", "acGoToCurrent", "-", "acHistoryUpdate",
      "acCandlesUpdate"}},
    {"Переход", {"acGoTo", "-", "acFirst", "acNext", "acNextPos", "acLoop", "-", "acStop"}},
    {"Сервис", {"acDebugMonitor", "acStatisticLog", "-", "acConfig", "-", "acIDLoader"}},
    {"Помошь", {"acAbout", "-", "ReadMe"}},
};

// Where each field of the action state goes: the element of that name.
struct StateField {
  const char* Name;
  // A pointer to member lets UpdateActions copy the whole state in one loop instead of one
  // statement per element.
  bool ActionState::*Field;
};

// The names cover actions as well as plain widgets such as Edit3 or Period. StateElements_ is
// filled in this order, so the index of a row is also the index of its element.
const StateField StateFields[] = {
    {"acStop", &ActionState::acStop},
    {"acLoop", &ActionState::acLoop},
    {"acNext", &ActionState::acNext},
    {"acNextPos", &ActionState::acNextPos},
    {"acLoadHistory", &ActionState::acLoadHistory},
    {"acHistoryUpdate", &ActionState::acHistoryUpdate},
    {"Label34", &ActionState::Label34},
    {"Edit3", &ActionState::Edit3},
    {"Period", &ActionState::Period},
    {"DateHistory", &ActionState::DateHistory},
    {"TimeHistory", &ActionState::TimeHistory},
    {"acGoTo", &ActionState::acGoTo},
    {"acFirst", &ActionState::acFirst},
    {"acClearStatistic", &ActionState::acClearStatistic},
    {"CSVXpressAnal", &ActionState::CSVXpressAnal},
    {"StartAccount", &ActionState::StartAccount},
    {"LotParam", &ActionState::LotParam},
    {"acVertCorrect", &ActionState::acVertCorrect},
    {"acVertAutoCorrect", &ActionState::acVertAutoCorrect},
    {"acGoToCurrent", &ActionState::acGoToCurrent},
    {"acCandlesUpdate", &ActionState::acCandlesUpdate},
    {"acCandlesProfile", &ActionState::acCandlesProfile},
    {"acTS", &ActionState::acTS},
    {"acLoadTS", &ActionState::acLoadTS},
};

const QString& Digits = DigitKeys;

// Day counts start at 30 December 1899: day 1 is 31 December 1899 and day 36526 is 1 January 2000.
// The cast drops any part of a day. DayCountOfDate is the reverse, so a date shown from a candle
// goes back to the engine as the same number.
QDate DateOfDayCount(double days) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(days)); }
double DayCountOfDate(const QDate& date) { return static_cast<double>(QDate(1899, 12, 30).daysTo(date)); }


}  // namespace

TMainForm::TMainForm(const MainFormOptions& options, QWidget* parent)
    : QMainWindow(parent), Unit_(std::make_unique<script::GlobalUnit>()) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Volmerix 3.0"));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setApplicationName(QStringLiteral("Автоматизация торговли на FOREX"));
  RegisterScriptInterface(*Unit_);
  Unit_->freeze();
  ProgramFolder_ = options.ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : options.ProgramFolder;
  // A file named by the caller skips the search, and then SettingsNote_ is not filled and
  // AfterLoad has nothing to log about it.
  SettingsFile_ =
      options.SettingsFile.isEmpty() ? ChooseSettingsFile(ProgramFolder_, &SettingsNote_) : options.SettingsFile;
  // A file that cannot be loaded does not stop the start: after the message Store_ still has its
  // initial content, and the settings below are read from that.
  try {
    Store_ = IniStore::Load(S(SettingsFile_));
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
  }
  Settings_ = LoadProgramSettings(Store_, S(ProgramFolder_));
  // The order is fixed: menus and bars look up the actions, and the readouts cleared further down
  // are widgets of the bars.
  CreateActions();
  CreateMenus();
  CreateToolBars();
  Config_ = new TConfig(*this);
  Config_->EditDefaultProfile = [this] { EditDefaultProfile(*this, Config_); };
  StatisticLogForm_ = new TStatisticLog(*this, this);
  StatisticLogForm_->RestorePlace(Store_);
  RegisterWindow(StatisticLogForm_);
  // Possible only after CreateToolBars, which makes the grip label. Its mouse events then arrive
  // in this window's event filter.
  Image1->installEventFilter(this);
  // No chart area: the bar is as small as its tool bars.
  setCentralWidget(new QWidget(this));
  centralWidget()->setFixedHeight(0);
  ClearReadouts();
  ApplyInfoBkColor();
  connect(&UpdateTimer_, &QTimer::timeout, this, &TMainForm::UpdateActions);
  // Five times a second, so changes of the chart's state that no command announces still reach the
  // buttons.
  UpdateTimer_.start(200);
  UpdateActions();
  // The window keeps the size its layout asks for: the user cannot resize it, but it follows when
  // tool bars are moved or floated.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

TMainForm::~TMainForm() {
  // Stopped before anything is deleted, so that no refresh can look at a chart that is already
  // gone.
  UpdateTimer_.stop();
  // An about box (the splash not yet deleted) tells the main window when it goes: before the main window does.
  qDeleteAll(findChildren<TAboutBox*>(Qt::FindDirectChildrenOnly));
  // The tool windows read the charts: they go first.
  delete DebugMonitor_;
  delete StatisticLogForm_;
  // The member list is emptied before the charts are deleted from the copy, so code called back
  // during their destruction finds neither an active chart nor a half-deleted one in the list.
  const QList<TCandles*> charts = Charts_;
  Charts_.clear();
  ActiveChart_ = nullptr;
  qDeleteAll(charts);
}

// ---- Commands

void TMainForm::CreateActions() {
  for (const ActionSpec& row : ActionSpecs) {
    auto* action = new QAction(QString::fromUtf8(row.Caption), this);
    action->setObjectName(QLatin1String(row.Name));
    const QString hint = QString::fromUtf8(*row.Hint ? row.Hint : row.Caption);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    if (row.Key) {
      action->setShortcut(QKeySequence(row.Key));
      // Chart windows are top-level windows of their own: F8 works from any of them.
      action->setShortcutContext(Qt::ApplicationShortcut);
    }
    action->setCheckable(row.Checkable);
    action->setEnabled(row.Enabled);
    action->setIcon(style()->standardIcon(row.Icon));
    connect(action, &QAction::triggered, this, [this, action] { RunHandler(action); });
    // A shortcut works only for an action attached to a widget. Attaching it to the window keeps
    // the keys independent of where the action appears in menus and bars.
    addAction(action);
  }
  // The text-only buttons of ToolBar1 show the icon text, so they stay short while the menu keeps
  // the full caption.
  Action(QStringLiteral("acLoop"))->setIconText(QStringLiteral("..N"));
  Action(QStringLiteral("acStop"))->setIconText(QStringLiteral("II"));
}

void TMainForm::CreateMenus() {
  for (const MenuSpec& row : MenuSpecs) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(row.Caption));
    for (const char* item : row.Items) {
      if (QLatin1String(item) == QLatin1String("-"))
        menu->addSeparator();
      else
        menu->addAction(Action(QLatin1String(item)));
    }
  }
}

// Looks only at actions owned directly by this window, so one of the same name deeper in the tree
// is not found. Gives null for an unknown name.
QAction* TMainForm::Action(const QString& name) const {
  return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// A click, a key or a menu item: the action is enabled and Qt has flipped a
// check action already; the state may be up to one timer tick old, so it is
// checked again as ExecuteAction does.
void TMainForm::RunHandler(QAction* action) {
  UpdateActions();
  if (!action->isEnabled()) {
    // Qt flipped the check before sending the signal; flipping it back restores what was shown.
    // setChecked does not send triggered, so this does not come back here.
    if (action->isCheckable()) action->setChecked(!action->isChecked());
    return;
  }
  const ActionSpec* row = FindSpec(action->objectName());
  if (!row) return;
  try {
    (this->*row->Handler)();
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
  }
  // The member is read again because the handler may have activated another chart or closed the
  // last one.
  if (ActiveChart_) ActiveChart_->ShowChanges();
  UpdateActions();
}

// The way for code to run a command under the same rules as a click. True means that the handler
// was started, not that it succeeded, because RunHandler shows errors itself and returns nothing.
bool TMainForm::ExecuteAction(QAction* action) {
  if (!action) return false;
  UpdateActions();
  if (!action->isEnabled()) return false;
  action->trigger();  // flips a check action and runs the handler
  return true;
}

void TMainForm::UpdateActions() {
  // Collects the facts about the active chart, lets the function of the same name in volmerix
  // decide, and writes its answer to the widgets. Without a chart the chart's inputs keep their
  // defaults.
  ActionInputs in;
  in.HasChart = ActiveChart_ != nullptr;
  in.StartupComplete = StartupComplete_;
  if (ActiveChart_) {
    ChartSession& s = ActiveChart_->Session();
    // The optimisation loop counts as a run for every command.
    in.Running = s.Running || s.Chart.Profile.LoopRunning;
    in.Num = s.Chart.Num;
    in.CandleCount = s.Chart.CandleCount;
    in.LoopFromFirst = s.Chart.Profile.LoopFromFirst;
    in.ClosedTrades = s.Trading.Statistics.Trades;
    in.LoopRunning = s.Chart.Profile.LoopRunning;
  }
  ActionState state = volmerix::UpdateActions(in);
  TCandlesProfile* profile = ActiveChart_ ? ActiveChart_->ProfileWindow(false) : nullptr;
  // A parallel loop has no single current test for "Остановить" to end: "S" stops it.
  if (profile && profile->ParallelLoopRunning()) state.acStop = false;
  // The elements are looked up once: this runs at every refresh of a run.
  if (StateElements_.empty())
    for (const StateField& field : StateFields)
      StateElements_.push_back(findChild<QObject*>(QLatin1String(field.Name)));
  // Row i of the table belongs to element i of the cache. A name that matched nothing is stored as
  // null; both casts then fail and the row is skipped.
  for (size_t i = 0; i < std::size(StateFields); ++i) {
    const bool enabled = state.*StateFields[i].Field;
    QObject* element = StateElements_[i];
    if (auto* action = qobject_cast<QAction*>(element))
      action->setEnabled(enabled);
    else if (auto* widget = qobject_cast<QWidget*>(element))
      widget->setEnabled(enabled);
  }
  // The profile window's loop buttons "A" and "S" belong to the active chart.
  if (!ActiveChart_) return;
  // An empty optional means "leave the button as it is", which differs from false. These buttons
  // are looked up at every call because they belong to whichever chart is active.
  const std::pair<const char*, std::optional<bool>> profileButtons[] = {{"Loop1Run", state.Loop1Run},
                                                                          {"Loop1Stop", state.Loop1Stop}};
  for (const auto& [name, enabled] : profileButtons)
    if (enabled)
      if (auto* button = ActiveChart_->findChild<QWidget*>(QLatin1String(name))) button->setEnabled(*enabled);
}

template <class F> void TMainForm::CallEngine(TCandles* chart, F&& call) {
  // Declared outside the try, so the guard still holds while the error box is open and ends after
  // it has been answered.
  TCandles::EngineCall guard(*chart);
  try {
    call();
  } catch (const VolmerixError& e) {
    // A chart that is hidden, for example before its first showing, cannot serve as the box's
    // parent on screen, so the main window does. The error stops here: callers have to judge
    // success by the chart's state, as LoadHistoryFile does with LastLoad().
    ErrorBox(chart->isVisible() ? static_cast<QWidget*>(chart) : this, Q(e.what()));
  }
}

// ---- Tool bars

void TMainForm::CreateToolBars() {
  auto makeBar = [this](const char* name, const char* title) {
    auto* bar = new QToolBar(QString::fromUtf8(title), this);
    bar->setObjectName(QLatin1String(name));
    bar->setWindowTitle(QString::fromUtf8(title));
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setIconSize(QSize(16, 16));
    return bar;
  };
  auto addActions = [this](QToolBar* bar, std::initializer_list<const char*> names) {
    for (const char* name : names) bar->addAction(Action(QLatin1String(name)));
  };
  auto addLabel = [](QToolBar* bar, const char* text, const char* name = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text), bar);
    if (name) label->setObjectName(QLatin1String(name));
    bar->addWidget(label);
    return label;
  };

  ToolBar1 = makeBar("ToolBar1", "Панель управления историей");
  Label34 = addLabel(ToolBar1, "Свеча № ", "Label34");
  Edit3 = new QLineEdit(ToolBar1);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  Edit3->setReadOnly(true);
  Edit3->setFixedWidth(60);
  ToolBar1->addWidget(Edit3);
  Currency = new QLineEdit(ToolBar1);
  Currency->setObjectName(QStringLiteral("Currency"));
  Currency->setReadOnly(true);
  Currency->setFixedWidth(64);
  ToolBar1->addWidget(Currency);
  Period = new QComboBox(ToolBar1);
  Period->setObjectName(QStringLiteral("Period"));
  Period->setMinimumContentsLength(8);
  ToolBar1->addWidget(Period);
  connect(Period, &QComboBox::currentIndexChanged, this, [this] {
    // Code that fills the box also moves its index. Without the flag, merely showing a chart's
    // period would reload its history.
    if (!FillingPeriodBox_) CurrencyPeriodChange();
  });
  DateHistory = new QDateEdit(ToolBar1);
  DateHistory->setObjectName(QStringLiteral("DateHistory"));
  DateHistory->setCalendarPopup(true);
  DateHistory->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  // QDateEdit shows the special text in place of its minimum date, so setting the minimum is how
  // the other methods blank this field.
  DateHistory->setMinimumDate(DateOfDayCount(0));
  DateHistory->setSpecialValueText(QStringLiteral(" "));  // day 0: no date shown
  ToolBar1->addWidget(DateHistory);
  connect(DateHistory, &QDateEdit::dateChanged, this, &TMainForm::DateHistoryChange);
  TimeHistory = new QLineEdit(QStringLiteral("00:00:00"), ToolBar1);
  TimeHistory->setObjectName(QStringLiteral("TimeHistory"));
  TimeHistory->setFixedWidth(64);
  TimeHistory->installEventFilter(new KeyFilter(Digits + QLatin1Char(':'), TimeHistory));
  ToolBar1->addWidget(TimeHistory);
  addActions(ToolBar1, {"acGoTo", "acFirst", "acNext", "acNextPos"});
  for (const char* name : {"acLoop", "acStop"}) {
    auto* button = new QToolButton(ToolBar1);
    button->setDefaultAction(Action(QLatin1String(name)));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The suffix keeps the button apart from its action: UpdateActions searches all descendants by
    // name and must find the action.
    button->setObjectName(QLatin1String(name) + QStringLiteral("Button"));
    ToolBar1->addWidget(button);
  }

  ToolBar2 = makeBar("ToolBar2", "Главная панель");
  Image1 = addLabel(ToolBar2, "⠿", "Image1");
  Image1->setToolTip(QStringLiteral("Синхронное перемещение окон с залипанием"));
  addActions(ToolBar2, {"acLoadHistory", "acCalcExcelStatistic", "acDebugMonitor", "acStatisticLog", "acConfig",
                        "acIDLoader", "acClearStatistic", "acClearAll", "acExit"});

  ToolBar3 = makeBar("ToolBar3", "Панель инструментов");
  addActions(ToolBar3, {"acCandlesProfile", "acLoadTS", "acTS", "acCandlesUpdate", "acHistoryUpdate",
                        "acVertCorrect", "acVertAutoCorrect", "acGoToCurrent"});

  ToolBar4 = makeBar("ToolBar4", "Панель установок ТС");
  addLabel(ToolBar4, "Депозит ");
  StartAccount = new QLineEdit(QStringLiteral("1000"), ToolBar4);
  StartAccount->setObjectName(QStringLiteral("StartAccount"));
  StartAccount->setFixedWidth(70);
  StartAccount->installEventFilter(new KeyFilter(Digits, StartAccount));
  ToolBar4->addWidget(StartAccount);
  // textEdited reports only the user's typing. A setText from code does not arrive here, so
  // StartAccountChange can correct the text without calling itself, and other code that sets the
  // deposit has to call it.
  connect(StartAccount, &QLineEdit::textEdited, this, &TMainForm::StartAccountChange);
  addLabel(ToolBar4, "Управление лотом ");
  LotParam = new QComboBox(ToolBar4);
  LotParam->setObjectName(QStringLiteral("LotParam"));
  LotParam->setEditable(true);
  LotParam->lineEdit()->setMaxLength(8);
  LotParam->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : LotParamItems()) LotParam->addItem(Q(item));
  LotParam->setCurrentText(QStringLiteral("10000"));
  LotParam->setMinimumContentsLength(8);
  ToolBar4->addWidget(LotParam);
  // Connected after the first text is set, so filling the box does not run the handler. Unlike
  // textEdited this signal also reports changes made by code, which is why LotParamChange blocks
  // it while correcting the text.
  connect(LotParam, &QComboBox::currentTextChanged, this, [this] { LotParamChange(); });
  addLabel(ToolBar4, "Процесс ");
  ProgressBar = new QProgressBar(ToolBar4);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedWidth(150);
  ToolBar4->addWidget(ProgressBar);

  addToolBar(Qt::TopToolBarArea, ToolBar2);
  addToolBar(Qt::TopToolBarArea, ToolBar3);
  // Bars 2 and 3 share the first row; the break puts bars 1 and 4 on the second.
  addToolBarBreak();
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  addToolBar(Qt::TopToolBarArea, ToolBar4);
}

// ---- Charts

TCandles* TMainForm::CreateChart() {
  // The chart gets the current deposit, lot and about box flag before it becomes active, because
  // later changes are sent only to charts already in Charts_. It is not shown here;
  // LoadHistoryFile does that at the right moment.
  auto* chart = new TCandles(*this);
  chart->Session().Inputs.StartAccount = S(StartAccount->text());
  chart->Session().Inputs.LotParam = S(LotParam->currentText());
  chart->Driver().AboutBoxShown = AboutBoxShown_;
  Charts_.append(chart);
  RegisterWindow(chart);
  ActivateChart(chart);
  return chart;
}

void TMainForm::ActivateChart(TCandles* chart) {
  // Also makes the call harmless for null, which StartAccountChange passes when no chart is open.
  if (!chart || chart->Closed() || chart == ActiveChart_) return;
  if (ActiveChart_ && !ActiveChart_->isVisible()) ActiveChart_->show();
  // Commands reach only the active chart, so a run left behind could no longer be stopped from
  // this window.
  if (ActiveChart_) StopRunning();
  UpdateActions();
  ActiveChart_ = chart;
  ShowChartReadouts(chart);
  ApplyInfoBkColor();
  UpdateActions();
  // Sent last, when the readouts and command states already belong to the new chart.
  emit ActiveChartChanged(chart);
}

void TMainForm::DeactivateChart() {
  if (!ActiveChart_) return;
  StopRunning();
  ActiveChart_ = nullptr;
  ClearReadouts();
  UpdateActions();
  emit ActiveChartChanged(nullptr);
}

void TMainForm::ChartClosing(TCandles* chart) {
  // The run is stopped and the save offered while the chart is still in the list and, if it was,
  // still active.
  if (chart == ActiveChart_ && Running()) StopRunning();
  OfferToSaveTradingSystem(chart);
  Charts_.removeOne(chart);
  if (chart != ActiveChart_) return;
  // Cleared before a successor is chosen; otherwise ActivateChart would treat the closing chart as
  // the one being left and could show it again.
  ActiveChart_ = nullptr;
  // The next chart window, from the last one back, takes over.
  for (auto it = Charts_.crbegin(); it != Charts_.crend(); ++it) {
    TCandles* other = *it;
    // A chart may have closed and still be in the list, waiting to be destroyed.
    if (other->Closed()) continue;
    if (!other->isVisible()) other->show();
    other->activateWindow();
    ActivateChart(other);
    return;
  }
  // The last chart: the readouts are cleared.
  ProgressBar->setValue(0);
  ClearReadouts();
  UpdateActions();
  emit ActiveChartChanged(nullptr);
}

// For a chart whose load failed. Unlike ChartClosing it offers no saving and chooses no successor,
// so no chart is active until one is activated.
void TMainForm::DiscardChart(TCandles* chart) {
  Charts_.removeOne(chart);
  if (ActiveChart_ == chart) {
    ActiveChart_ = nullptr;
    ClearReadouts();
    emit ActiveChartChanged(nullptr);
  }
  chart->hide();
  // Deferred, because the caller further up the stack may still hold references into the chart.
  chart->deleteLater();
  UpdateActions();
}

// Covers the ordinary run only; UpdateActions also counts the optimisation loop as running.
bool TMainForm::Running() const { return ActiveChart_ && ActiveChart_->Session().Running; }

// Lowers the flags of both kinds of loop and returns at once, without waiting for a loop to end.
void TMainForm::StopRunning() {
  if (!ActiveChart_) return;
  ActiveChart_->Session().Running = false;
  ActiveChart_->Chart().Profile.LoopRunning = false;
}

// Has no result: after a refusal, a cancelled file dialog or a failed save the caller simply goes
// on. A system without changes raises no question.
void TMainForm::OfferToSaveTradingSystem(TCandles* chart) {
  if (!chart || !chart->Chart().TSModified) return;
  ChartSession& s = chart->Session();
  QString fileName = Q(s.Chart.ScriptFileName);
  const QString shown = fileName.isEmpty() ? QStringLiteral("Новая торговая система") : QFileInfo(fileName).fileName();
  if (!YesNoQuestion(chart, QStringLiteral("Торговая система изменена. Сохранить изменения в файле «%1»?").arg(shown)))
    return;
  if (fileName.isEmpty()) {
    fileName = Dialogs().SaveFileName(
        chart, {QStringLiteral("Сохранить торговую систему"), Q(Settings_.ScriptsPath), TradingSystemFilter,
                QStringLiteral("pas")});
    if (fileName.isEmpty()) return;
  }
  try {
    SaveTradingSystem(s, S(fileName));
  } catch (const VolmerixError& e) {
    ErrorBox(chart, Q(e.what()));
  }
}

// ---- Readouts

void TMainForm::FillPeriodBox(const std::vector<std::string>& items, int selected) {
  // Clearing the box and adding its first item both move the current index, and each move would
  // count as the user's choice. A `selected` of -1 leaves the box without a selection, which
  // CurrencyPeriodChange ignores.
  FillingPeriodBox_ = true;
  Period->clear();
  for (const std::string& item : items) Period->addItem(Q(item));
  Period->setCurrentIndex(selected);
  FillingPeriodBox_ = false;
}

void TMainForm::SetDateTimeReadout(TCandles* chart) {
  const Chart& c = chart->Chart();
  // Keeps DateHistoryChange, which resets the time to midnight, for dates the user picks.
  const QSignalBlocker block(DateHistory);
  // Without a current candle, as before a history is loaded, the date is blanked through its
  // minimum value.
  if (!c.HasCandle(c.Num)) {
    DateHistory->setDate(DateHistory->minimumDate());
    TimeHistory->setText(QStringLiteral("00:00:00"));
    return;
  }
  const TCandleRec& candle = c.Candle(c.Num);
  DateHistory->setDate(DateOfDayCount(candle.Date));
  TimeHistory->setText(Q(TimeToStr(candle.Time)));
}

void TMainForm::ShowChartReadouts(TCandles* chart) {
  if (!chart) {
    ClearReadouts();
    return;
  }
  const Chart& c = chart->Chart();
  Edit3->setText(QString::number(c.Num));
  Currency->setText(Q(c.Currency));
  std::vector<std::string> periods;
  // Stays -1 when the chart has no history period or its period is not among the multiples.
  int selected = -1;
  if (!c.HistoryPeriod.empty()) {
    periods = PeriodMultiples(c.HistoryPeriod);
    for (size_t i = 0; i < periods.size(); ++i)
      if (periods[i] == c.Period) selected = static_cast<int>(i);
  }
  // Refilled only when count, index or text no longer fit, so repeated refreshes leave the box
  // alone. The text is compared too, because two charts can have equally long lists with the same
  // index but different periods.
  if (Period->count() != static_cast<int>(periods.size()) || Period->currentIndex() != selected ||
      (selected >= 0 && Period->currentText() != Q(c.Period)))
    FillPeriodBox(periods, selected);
  SetDateTimeReadout(chart);
  // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows an endless busy
  // animation. With no candles the range is 0 to 1 and the value 0.
  ProgressBar->setMaximum(std::max(c.CandleCount, 1));
  ProgressBar->setValue(std::clamp(c.Num, 0, std::max(c.CandleCount, 1)));
  // The chart's own check box holds the setting and the shared action only mirrors it. setChecked
  // does not send triggered, so the handler does not run.
  if (QAction* autoCorrect = Action(QStringLiteral("acVertAutoCorrect")))
    autoCorrect->setChecked(chart->VertAutoCorrect->isChecked());
}

void TMainForm::ClearReadouts() {
  Edit3->setText(QStringLiteral("0"));
  Currency->clear();
  FillPeriodBox({}, -1);
  const QSignalBlocker block(DateHistory);
  DateHistory->setDate(DateHistory->minimumDate());
  TimeHistory->setText(QStringLiteral("00:00:00"));
}

void TMainForm::ApplyInfoBkColor() {
  const QColor color = ToQColor(Settings_.InfoBkColor);
  for (QWidget* panel : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Currency)}) {
    QPalette palette = panel->palette();
    // Base is the colour a line edit paints behind its text; Window would have no effect here.
    palette.setColor(QPalette::Base, color);
    panel->setPalette(palette);
  }
  if (ActiveChart_) ActiveChart_->ApplyInfoBkColor();
  if (DebugMonitor()) DebugMonitor_->ApplyInfoBkColor();
  if (StatisticLogForm_) StatisticLogForm_->ApplyInfoBkColor();
}

void TMainForm::SetStartupComplete(bool complete) {
  StartupComplete_ = complete;
  UpdateActions();
}

void TMainForm::SetAboutBoxShown(bool shown) {
  // Kept as well as passed on, because CreateChart gives it to charts made later.
  AboutBoxShown_ = shown;
  for (TCandles* chart : Charts_) chart->Driver().AboutBoxShown = shown;
}

// ---- History

bool TMainForm::LoadHistoryFile(const QString& historyFile, const QString& systemFile) {
  // True only when the history was loaded and the script has no error message. False therefore
  // does not always mean that the chart is gone: after a script error it stays open, after a
  // failed load it is discarded.
  StopRunning();
  TCandles* chart = CreateChart();
  ChartSession& s = chart->Session();
  try {
    // An error here is shown but does not stop the history from loading.
    SetUpTradingSystem(chart, systemFile);
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
  }
  s.Chart.HistoryFileName = S(historyFile);
  // Shown before the load runs its loop, so the window's activation is not
  // delivered in the middle of the run (it would stop it).
  chart->show();
  chart->activateWindow();
  CallEngine(chart, [&] { chart->Driver().LoadHistory(true); });
  // The chart can be closed while its load runs; it then needs neither discarding nor further
  // set-up.
  if (chart->Closed()) return false;
  if (chart->Driver().LastLoad().Status != LoadStatus::Loaded) {
    DiscardChart(chart);
    return false;
  }
  AfterLoad(chart, true);
  return s.Script.errorMessage().empty();
}

void TMainForm::AfterLoad(TCandles* chart, bool periodChanged) {
#ifdef __GLIBC__
  // The history text and its lines were freed; give their pages back, so an
  // open chart costs what it holds and not what its load passed through.
  malloc_trim(0);
#endif
  const LoadResult& r = chart->Driver().LastLoad();
  if (r.Status != LoadStatus::Loaded || chart->Closed()) return;
  // Where the settings are kept, when not beside the program: said once, after the load's own lines.
  if (!SettingsNote_.isEmpty() && !SettingsNoteShown_) {
    SettingsNoteShown_ = true;
    chart->Chart().LogMessage(S(SettingsNote_));
  }
  // Another chart may have become active during the load, and the shared box must keep showing
  // that one's periods.
  if (chart == ActiveChart_) FillPeriodBox(r.PeriodBox, r.PeriodBoxIndex);
  // Only a new history or another period brings its own grid step; a plain update passes false and
  // keeps the step the user has set.
  if (periodChanged && r.GridStepSet) {
    chart->UpDownStepRates->SetPosition(r.GridStepPosition);
    chart->StepRatesValue->setText(Q(FloatToStr(r.GridStepValue)));
    // The load brought the current candle into view with the old grid step.
    chart->ScrollToCandle(false, true);
  }
  if (!chart->isVisible()) chart->show();
  chart->ShowChanges();
  ApplyInfoBkColor();
  // Showing the chart may have moved the focus there; the keyboard goes back to the main window.
  activateWindow();
}

void TMainForm::acLoadHistoryExecute() {
  QString folder = QDir::currentPath();
  if (ActiveChart_ && !ActiveChart_->Chart().HistoryFileName.empty())
    folder = QFileInfo(Q(ActiveChart_->Chart().HistoryFileName)).absolutePath();
  const QString file =
      Dialogs().OpenFileName(this, {QStringLiteral("Загрузить историю"), folder, HistoryFilter, {}}, nullptr);
  if (file.isEmpty()) return;
  LoadHistoryFile(file);
}

// Asks about unsaved script changes and writes the profile before the load, which works on the
// same chart. A failed write is shown and the reload still goes on.
void TMainForm::ReloadHistory(bool periodChanged) {
  TCandles* chart = ActiveChart_;
  if (!chart) return;
  OfferToSaveTradingSystem(chart);
  ChartSession& s = chart->Session();
  // The profile is stored under the script's file name, so a system that has no file yet has
  // nowhere to put it.
  if (!s.Chart.ScriptFileName.empty()) {
    const ChartTSKeys keys{std::string(s.Script.dialect()), s.Chart.LayersCount};
    try {
      SaveTSProfile(s.Chart.Profile, s.Chart.ScriptFileName, &keys);
    } catch (const VolmerixError& e) {
      ErrorBox(chart, Q(e.what()));
    }
  }
  CallEngine(chart, [&] { chart->Driver().LoadHistory(false, periodChanged); });
  AfterLoad(chart, periodChanged);
}

void TMainForm::acHistoryUpdateExecute() { ReloadHistory(false); }

void TMainForm::CurrencyPeriodChange() {
  if (!ActiveChart_ || Period->currentIndex() < 0) return;
  // Set before the reload, so the load finds the new period in the chart.
  ActiveChart_->Chart().Period = S(Period->currentText());
  ReloadHistory(true);
  if (ActiveChart_) ActiveChart_->ShowChanges();
}

// Midnight goes with a newly picked date, since the time shown belonged to the candle of the old
// one.
void TMainForm::DateHistoryChange() { TimeHistory->setText(QStringLiteral("00:00:00")); }

// ---- Loops

void TMainForm::RunLoop(bool nextPos) {
  // Taken once, so the loop stays with its chart even if another one becomes active meanwhile.
  TCandles* chart = ActiveChart_;
  if (!chart) return;
  CallEngine(chart, [&] {
    chart->Driver().RunLoop(nextPos ? TestDriver::LoopKind::NextPos : TestDriver::LoopKind::Loop);
  });
}

void TMainForm::acLoopExecute() { RunLoop(false); }
void TMainForm::acNextPosExecute() { RunLoop(true); }

void TMainForm::acNextExecute() {
  if (TCandles* chart = ActiveChart_) CallEngine(chart, [&] { chart->Driver().acNextExecute(); });
}

void TMainForm::acFirstExecute() {
  if (TCandles* chart = ActiveChart_) CallEngine(chart, [&] { chart->Driver().acFirstExecute(); });
}

void TMainForm::acStopExecute() {
  if (!ActiveChart_) return;
  ActiveChart_->RequestStop();
  ActiveChart_->Driver().DoLoopCancel();
}

void TMainForm::acGoToExecute() {
  TCandles* chart = ActiveChart_;
  if (!chart) return;
  double time = 0;
  try {
    // The key filter limits the characters typed, not the form of the text, so the conversion can
    // still fail; in that case no search starts.
    time = StrToTime(S(TimeHistory->text()));
  } catch (const ConversionError& e) {
    ErrorBox(this, Q(e.what()));
    return;
  }
  const double date = DayCountOfDate(DateHistory->date());
  CallEngine(chart, [&] { chart->Driver().GoToCandle(date, time); });
}

void TMainForm::acClearAllExecute() {
  if (TCandles* chart = ActiveChart_) CallEngine(chart, [&] { chart->Driver().ClearAll(); });
  update();
}

void TMainForm::acClearStatisticExecute() {
  if (TCandles* chart = ActiveChart_) CallEngine(chart, [&] { chart->Driver().ClearStatistic(true); });
}

// ---- Deposit and lot

void TMainForm::StartAccountChange() {
  const EditCorrection corrected = volmerix::StartAccountChange(S(StartAccount->text()));
  if (corrected.Replaced) {
    StartAccount->setText(Q(corrected.Text));
    // Selected, so the next key the user types replaces the corrected value.
    StartAccount->selectAll();
  }
  // Remembered because the loop makes every open chart active in turn while its statistics are
  // reset; the last line of the method puts this one back.
  TCandles* active = ActiveChart_;
  for (TCandles* chart : Charts_) {
    chart->Session().Inputs.StartAccount = corrected.Text;
    ActivateChart(chart);
    CallEngine(chart, [&] { chart->Driver().ClearStatistic(false); });
    chart->ShowChanges();
  }
  ActivateChart(active);
}

void TMainForm::LotParamChange() {
  const EditCorrection corrected = volmerix::LotParamChange(S(LotParam->currentText()), Settings_);
  if (corrected.Replaced) {
    const QSignalBlocker block(LotParam);
    LotParam->setCurrentText(Q(corrected.Text));
    LotParam->lineEdit()->selectAll();
  }
  // Only stores the text for the charts. Unlike a new deposit, a new lot does not reset their
  // statistics.
  for (TCandles* chart : Charts_) chart->Session().Inputs.LotParam = corrected.Text;
}

// ---- Trading systems

void TMainForm::acTSExecute() {
  TCandles* chart = ActiveChart_;
  // The editor works directly on the chart's session, so a run must not go on using the script.
  StopRunning();
  if (!chart) return;
  ScriptEditHost host;
  host.Session = &chart->Session();
  host.Driver = &chart->Driver();
  // The editor keeps its place in section "ScriptEdit" of the one store.
  host.Settings = &Store_;
  host.ProgramFolder = S(ProgramFolder_);
  host.LeaveTradingSystem = [this, chart] { OfferToSaveTradingSystem(chart); };
  // Goes through the action, so a run started from the editor obeys the same enabled check as F8.
  host.RunLoop = [this] { ExecuteAction(QStringLiteral("acLoop")); };
  CallEngine(chart, [&] { ExecuteScriptEditor(host, this); });
  // Written at once, because the editor has just put its place into the store.
  SaveSettingsStore();
}

void TMainForm::acLoadTSExecute() {
  TCandles* chart = ActiveChart_;
  if (!chart) return;
  const QString file = Dialogs().OpenFileName(
      this, {QStringLiteral("Загрузить торговую систему"), Q(Settings_.ScriptsPath), TradingSystemFilter, {}},
      nullptr);
  if (file.isEmpty()) return;
  // Asked only after a file was chosen, so cancelling the dialog leaves the current system without
  // any question.
  OfferToSaveTradingSystem(chart);
  // Both steps are in one call: if loading throws, nothing is compiled and CallEngine shows the
  // error.
  CallEngine(chart, [&] {
    LoadTradingSystem(chart->Session(), S(file));
    CompileScript(chart->Session());
  });
  chart->ShowChanges();
}

// ---- Commands completed by other windows

void TMainForm::acConfigExecute() {
  Config_->LoadControls();
  Config_->exec();
  // Whatever the dialog's outcome, the test starts again.
  ExecuteAction(QStringLiteral("acFirst"));
}

bool TMainForm::SaveSettingsStore() {
  try {
    SaveSettingsFile(Store_, S(SettingsFile_));
    return true;
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
    return false;
  }
}

void TMainForm::acExitExecute() { close(); }


// The dealer's short report replayed into the active chart; the engine logs
// the summary or the failing row.
void TMainForm::acCalcExcelStatisticExecute() {
  TCandles* chart = ActiveChart_;
  if (!chart) return;
  const QString file = Dialogs().OpenFileName(
      this, {QStringLiteral("Статистика реальных сделок"), QDir::currentPath(), ReportFilter, {}}, nullptr);
  if (file.isEmpty()) return;
  // The replay writes into the chart's own trading state, so a test must not run at the same time,
  // and the chart goes back to its start first.
  StopRunning();
  acFirstExecute();
  ChartSession& s = chart->Session();
  CallEngine(chart, [&] {
    // The callback gets the deposit found in the report, so the charts are reset with that sum and
    // not with the one typed earlier.
    ReplayReport(s.Chart, s.Trading, Settings_, S(file), [&](double deposit) {
      // The deposit edit's own change resets every open chart with the report's balance.
      StartAccount->setText(Q(FloatToStr(deposit)));
      // Called by hand, because setText does not send textEdited.
      StartAccountChange();
      chart->Driver().ClearAll();
    });
  });
  chart->ShowChanges();
  if (DebugMonitor()) DebugMonitor_->ShowStatistics();
}
TDebugMonitor* TMainForm::DebugMonitor() const {
  // A monitor that is closing waits only to be destroyed.
  return DebugMonitor_ && !DebugMonitor_->Closed() ? DebugMonitor_.data() : nullptr;
}

void TMainForm::acDebugMonitorExecute() {
  // Qt has already flipped the check, so isChecked() is the state the user wants, not the previous
  // one.
  if (!Action(QStringLiteral("acDebugMonitor"))->isChecked()) {
    if (DebugMonitor()) DebugMonitor_->close();
    return;
  }
  // A monitor that is still closing counts as none, so opening it again at once creates a new
  // window.
  if (!DebugMonitor()) {
    DebugMonitor_ = new TDebugMonitor(*this, this);
    DebugMonitor_->RestorePlace(Store_);
    RegisterWindow(DebugMonitor_);
  }
  DebugMonitor_->ApplyInfoBkColor();
  DebugMonitor_->show();
  DebugMonitor_->ShowStatistics();
}
void TMainForm::acStatisticLogExecute() {
  const bool shown = Action(QStringLiteral("acStatisticLog"))->isChecked();
  // This window is made once in the constructor and only shown or hidden, while the debug monitor
  // is created anew after each closing.
  StatisticLogForm_->setVisible(shown);
}
void TMainForm::acVertCorrectExecute() {
  if (ActiveChart_) ActiveChart_->ScrollToCandle(false, false);
}

void TMainForm::acVertAutoCorrectExecute() {
  if (!ActiveChart_) return;
  // Copies the state from the action to the chart, the opposite direction to ShowChartReadouts.
  ActiveChart_->VertAutoCorrect->setChecked(Action(QStringLiteral("acVertAutoCorrect"))->isChecked());
  ActiveChart_->DoVertAutoCorrect(Action(QStringLiteral("acVertAutoCorrect")));
}

void TMainForm::acGoToCurrentExecute() {
  if (ActiveChart_) ActiveChart_->ScrollToCandle(false, true);
}

void TMainForm::acCandlesUpdateExecute() {
  if (ActiveChart_) ActiveChart_->RepaintCandles();
}

void TMainForm::acCandlesProfileExecute() {
  // The action is checkable but works as a plain command: its mark is removed at once, and every
  // use shows the profile window.
  Action(QStringLiteral("acCandlesProfile"))->setChecked(false);
  if (ActiveChart_) ActiveChart_->ProfileWindow()->ShowOverOwner();
}
// The trades of the active chart for XpressAnal, whose workbook is then opened.
void TMainForm::CSVXpressAnalExecute() {
  TCandles* chart = ActiveChart_;
  if (!chart) return;
  ChartSession& s = chart->Session();
  // Beside the program, where XpressAnal's workbook is kept, not wherever the program was started.
  const QDir folder(QDir(ProgramFolder_).filePath(QStringLiteral("XpressAnal")));
  // The offered name already contains the XpressAnal folder, so the dialog opens there.
  const QString file = Dialogs().SaveFileName(
      this, {QStringLiteral("Экспорт сделок в CSV-файл"), folder.filePath(Q(OfferedExportFileName(s.Chart))),
             ExportFilter, QStringLiteral("csv")});
  if (file.isEmpty()) return;
  try {
    WriteTradeExport(S(file), s.Chart, s.LogCaption, s.Trading.Position.OpenLot, NowDateTime());
  } catch (const VolmerixError& e) {
    // After a failed write the method ends here, so the workbook is not opened on missing or old
    // data.
    ErrorBox(this, Q(e.what()));
    return;
  }
  OpenDocument(folder.filePath(QStringLiteral("XpressAnal_v1.3_t1.31.xls")));
}
