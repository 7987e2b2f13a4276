#include <QAbstractButton>
#include <QComboBox>
#include <QToolButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QToolBar>
#include <QScrollBar>
#include <QToolTip>
#include <QTableView>
#include <QtTest>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "chart/Candles.h"
#include "config/Config.h"
#include "profile/CandlesProfile.h"
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include "debug_monitor/DebugMonitor.h"
#include "optimisation/Optimizer.h"
#include "statistic_log/StatisticLogModel.h"
#include "statistic_log/StatisticLogWindow.h"
#include "script_editor/ScriptEdit.h"
#include <Qsci/qsciscintilla.h>
#include "support/AnsweringDialogs.h"
#include "support/Screenshots.h"
#include "support/Shell.h"

namespace {

bool LogHas(TCandles* chart, const char* text) {
  for (const std::string& line : chart->Chart().Log.Lines())
    if (line == text) return true;
  return false;
}

// The main window at the top left, the chart window below it, as a person arranges them.
void Arrange(TMainForm& form, TCandles* chart) {
  form.move(0, 0);
  QTest::qWait(50);
  chart->setGeometry(0, form.frameGeometry().bottom() + 30, 1150, 620);
}

QToolButton* ButtonOf(TMainForm& form, const char* bar, const char* action) {
  auto* toolBar = form.findChild<QToolBar*>(QLatin1String(bar));
  return qobject_cast<QToolButton*>(toolBar->widgetForAction(form.Action(QLatin1String(action))));
}

}  // namespace

// The real program, driven by keys, clicks and real dialogs answered from timers.
class Scenarios : public QObject {
  Q_OBJECT
private slots:
  // Start on the sample through the command line, run to the end with F8,
  // stop a second run with F4.
  void shell() {
    QTemporaryDir dir;
    const CommandLine line = ParseCommandLine({"volmerix", Shell::Sample("GBPUSD60.txt"), "--system",
                                               Shell::Sample("MACross.pas"), "--settings",
                                               dir.filePath("Volmerix.ini")});
    QVERIFY(line.Error.isEmpty());
    auto form = StartProgram(line);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->ActiveChart() && LogHas(form->ActiveChart(), "Достигнут конец истории."), 20000);
    TCandles* chart = form->ActiveChart();
    Arrange(*form, chart);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QCOMPARE(form->Currency->text(), QStringLiteral("GBP/USD"));

    QTest::keyClick(chart, Qt::Key_F8);
    QCOMPARE(chart->Chart().Num, chart->Chart().CandleCount);
    QCOMPARE(form->Edit3->text(), QString::number(chart->Chart().CandleCount));

    // A replay a person can follow (as "Визуализация цикла" 2 ms sets it), stopped with F4.
    form->Settings().VisualLoop = "2";
    QTimer::singleShot(1500, chart, [chart] { QTest::keyClick(chart, Qt::Key_F4); });
    QTest::keyClick(chart, Qt::Key_F8);
    QVERIFY(chart->Chart().Num < chart->Chart().CandleCount);
    QVERIFY(!chart->Session().Running);
    QVERIFY(!form->Action("acStop")->isEnabled());
    QVERIFY(!chart->StatusText(0).isEmpty());
    Screenshot("shell");
  }

  // "Загрузить историю..." from its tool button with the real file dialog;
  // an unknown pair with the real message box.
  void realDialogs() {
    QTemporaryDir dir;
    auto form = StartProgram(ParseCommandLine({"volmerix", "--settings", dir.filePath("Volmerix.ini")}));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QString history = dir.filePath("gbp_daily.txt");
    QVERIFY(QFile::copy(Shell::Example("gbp_daily.txt"), history));

    QString filter;
    WhenModalShown([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      filter = dialog->nameFilters().join(";;");
      dialog->selectFile(history);
      Screenshot("load_dialog");
      AnswerFileDialog(dialog, history);
    }, &QFileDialog::staticMetaObject);
    QTest::mouseClick(ButtonOf(*form, "ToolBar2", "acLoadHistory"), Qt::LeftButton);
    QCOMPARE(filter, QStringLiteral("История (*.txt);;Все файлы (*)"));
    QVERIFY(form->ActiveChart());
    QCOMPARE(form->Period->currentText(), QStringLiteral("день"));

    const QString unknown = dir.filePath("unknown_ticker.txt");
    QVERIFY(QFile::copy(Shell::Example("unknown_ticker.txt"), unknown));
    QString boxText;
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    WhenModalShown([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      WhenModalShown([&](QWidget* next) {
        auto* box = qobject_cast<QMessageBox*>(next);
        QVERIFY(box);
        boxText = box->text();
        boxIcon = box->icon();
        Screenshot("not_recognised");
        box->button(QMessageBox::Ok)->click();
      }, &QMessageBox::staticMetaObject);
      AnswerFileDialog(dialog, unknown);
    }, &QFileDialog::staticMetaObject);
    form->Action("acLoadHistory")->trigger();
    QCOMPARE(boxText, QStringLiteral("Сведения по валюте / периоду не распознаны..."));
    QCOMPARE(boxIcon, QMessageBox::Critical);
    QCOMPARE(form->Charts().size(), 1);
  }

  // The chart's picture: the layers of the painter sample, the orders and
  // positions of the moving-average system, a background chart of days, and
  // the readout under the mouse; navigated with F12, the scale box and a drag.
  void chartPicture() {
    QTemporaryDir dir;
    auto form = StartProgram(ParseCommandLine({"volmerix", Shell::Sample("GBPUSD60.txt"), "--system",
                                               Shell::Sample("Painter.pas"), "--settings",
                                               dir.filePath("Volmerix.ini")}));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->ActiveChart() && LogHas(form->ActiveChart(), "Достигнут конец истории."), 20000);
    TCandles* chart = form->ActiveChart();
    Arrange(*form, chart);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QTest::keyClick(chart, Qt::Key_F12);
    const int last = chart->Chart().CandleCount;
    QVERIFY(chart->Metrics().FirstVisible <= last && chart->Metrics().FirstVisible > last - 150);
    chart->HorzScroll->setValue(last - 110);
    Screenshot("chart-layers");

    // The moving-average system with its orders and positions, around its middle trade.
    WhenModalShown([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      AnswerFileDialog(dialog, Shell::Sample("MACross.pas"));
    });
    form->Action("acLoadTS")->trigger();
    QVERIFY(form->ExecuteAction(QStringLiteral("acFirst")));
    QVERIFY(form->ExecuteAction(QStringLiteral("acLoop")));
    QVERIFY(LogHas(chart, "Достигнут конец истории."));
    chart->Chart().Profile.ShowOrders = true;
    chart->Chart().Profile.ShowPositions = true;
    form->ExecuteAction(QStringLiteral("acCandlesUpdate"));
    QLineEdit* scale = chart->ScaleValue->lineEdit();
    scale->selectAll();
    QTest::keyClicks(scale, "160");
    QCOMPARE(chart->Metrics().Scale, 160);
    QVERIFY(chart->Chart().TradeCount > 2);
    const volmerix::TTradeRec& trade = chart->Chart().Trades[static_cast<size_t>(chart->Chart().TradeCount / 2)];
    chart->HorzScroll->setValue(static_cast<int>(trade.EntryCandle) - 25);
    Screenshot("chart-orders");
    Screenshot("chart");

    // A background chart of days behind the hours, dragged 30 pixels to the left.
    chart->Chart().Profile.SelectBGPeriod("день");
    QCOMPARE(chart->Chart().Profile.BGPeriod(), std::string("день"));
    scale->selectAll();
    QTest::keyClicks(scale, "80");
    const int first = chart->HorzScroll->value();
    QWidget* image = chart->findChild<QWidget*>(QStringLiteral("Image"));
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(600, 150));
    for (int x = 595; x >= 570; x -= 5) QTest::mouseMove(image, QPoint(x, 150));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(570, 150));
    QCOMPARE(chart->HorzScroll->value(), first + 6);
    Screenshot("chart-background");

    // The readout of a candle under the mouse.
    chart->Chart().Profile.SelectBGPeriod("");
    scale->selectAll();
    QTest::keyClicks(scale, "100");
    const volmerix::ViewMetrics& m = chart->Metrics();
    const int candle = m.FirstVisible + (volmerix::LastSlotCandle(m) - m.FirstVisible) / 2 - 12;
    const QPoint over(m.Centre(candle), m.Y(chart->Chart().Candle(candle).Close));
    QVERIFY(over.y() >= 0 && over.y() < m.PlotBottom);
    QTest::mouseMove(image, over);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(chart->HintCandle, candle);
    QCOMPARE(QToolTip::text().split('\n').size(), 17);
    Screenshot("chart-readout");
  }

  // "Торговая система" (F9) on the moving-average system: the editor with its
  // highlighting and the function tree; a syntax error refuses the close with
  // the real box and the caret at the error; F9 inside the editor runs the loop.
  void scriptEditor() {
    QTemporaryDir dir;
    auto form = StartProgram(ParseCommandLine({"volmerix", Shell::Sample("GBPUSD60.txt"), "--system",
                                               Shell::Sample("MACross.pas"), "--settings",
                                               dir.filePath("Volmerix.ini")}));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->ActiveChart() && LogHas(form->ActiveChart(), "Достигнут конец истории."), 20000);
    TCandles* chart = form->ActiveChart();
    Arrange(*form, chart);
    QVERIFY(QTest::qWaitForWindowExposed(chart));

    bool shown = false, refused = false;
    QString boxText;
    WhenModalShown([&](QWidget* modal) {
      auto* editor = qobject_cast<TScriptEdit*>(modal);
      QVERIFY(editor);
      shown = true;
      editor->move(180, 40);
      QVERIFY(QTest::qWaitForWindowExposed(editor));
      editor->findChild<QAction*>(QStringLiteral("acClasses"))->trigger();
      editor->Memo()->setCursorPosition(11, 2);
      editor->Memo()->setFocus();
      Screenshot("script_editor");

      // A broken assignment: the close compiles, the box tells why, the editor stays.
      editor->Memo()->setCursorPosition(12, 0);
      QTest::keyClicks(editor->Memo(), "  Fast := ;");
      QTest::keyClick(editor->Memo(), Qt::Key_Return);
      WhenModalShown([&](QWidget* next) {
        auto* box = qobject_cast<QMessageBox*>(next);
        QVERIFY(box);
        boxText = box->text();
        Screenshot("editor-error");
        box->button(QMessageBox::Ok)->click();
      });
      editor->close();
      refused = editor->isVisible();
      Screenshot("editor-error-caret");
      editor->Memo()->undo();
      editor->findChild<QAction*>(QStringLiteral("acClasses"))->trigger();
      editor->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(editor));
      QTest::keyClick(editor->Memo(), Qt::Key_F9);
    });
    QTest::keyClick(chart, Qt::Key_F9);
    QVERIFY(shown);
    QVERIFY(refused);
    QVERIFY(boxText.startsWith(QStringLiteral("Ошибка компиляции в 13:")));
    QVERIFY(chart->Session().Script.errorMessage().empty());
    QCOMPARE(chart->Chart().Num, chart->Chart().CandleCount);  // F9 in the editor ran the loop again
  }

  // "Параметры..." from the menu: a spread typed, then "ОК".
  void config() {
    QTemporaryDir dir;
    auto form = StartProgram(ParseCommandLine({"volmerix", Shell::Sample("GBPUSD60.txt"), "--system",
                                               Shell::Sample("MACross.pas"), "--settings",
                                               dir.filePath("Volmerix.ini")}));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->ActiveChart() != nullptr, 20000);
    Arrange(*form, form->ActiveChart());
    TConfig* config = form->Config();
    QTimer::singleShot(300, config, [config] {
      config->SpreadGBP->selectAll();
      QTest::keyClicks(config->SpreadGBP, "5");
      Screenshot("config");
      QTest::mouseClick(config->OkButton, Qt::LeftButton);
    });
    QVERIFY(form->ExecuteAction(QStringLiteral("acConfig")));
    QCOMPARE(form->Settings().SpreadGBP, std::string("5"));
    QVERIFY(QFile(dir.filePath("Volmerix.ini")).size() > 0);
  }

  // First start without a settings file: a history through the real file
  // dialog, a trading system, F8, closing with Yes in the real box; the
  // second start restores the same desktop behind the splash.
  void desktop() {
    QTemporaryDir dir;
    const QString history = dir.filePath("GBPUSD60.txt");
    const QString system = dir.filePath("Channel.pas");
    QVERIFY(QFile::copy(Shell::Sample("GBPUSD60.txt"), history));
    QVERIFY(QFile::copy(Shell::Sample("Channel.pas"), system));
    CommandLine line = ParseCommandLine({"volmerix", "--settings", dir.filePath("Volmerix.ini")});
    line.ProgramFolder = dir.path();
    line.QuitOnClose = false;

    auto form = StartProgram(line);
    QTRY_VERIFY_WITH_TIMEOUT(form->StartupComplete(), 20000);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    WhenModalShown([&](QWidget* modal) { AnswerFileDialog(qobject_cast<QFileDialog*>(modal), history); },
                   &QFileDialog::staticMetaObject);
    QTest::mouseClick(ButtonOf(*form, "ToolBar2", "acLoadHistory"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(form->ActiveChart() != nullptr, 20000);
    TCandles* chart = form->ActiveChart();
    WhenModalShown([&](QWidget* modal) { AnswerFileDialog(qobject_cast<QFileDialog*>(modal), system); },
                   &QFileDialog::staticMetaObject);
    form->Action("acLoadTS")->trigger();
    QCOMPARE(chart->Chart().ScriptFileName, system.toStdString());
    // The desktop a trader arranges: the chart under the main window, the tool windows beside and below.
    Arrange(*form, chart);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    chart->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chart));
    form->ExecuteAction(QStringLiteral("acFirst"));
    QTest::keyClick(chart, Qt::Key_F8);
    QCOMPARE(chart->Chart().Num, chart->Chart().CandleCount);
    chart->resize(1000, 560);
    form->StatisticLogForm()->move(0, chart->frameGeometry().bottom() + 10);
    form->StatisticLogForm()->resize(1000, 200);
    if (TDebugMonitor* monitor = form->DebugMonitor()) monitor->move(1020, chart->y());
    QTest::qWait(100);
    const QPoint chartPlace = chart->pos();

    QString question;
    WhenModalShown([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      question = box->windowTitle() + QLatin1Char('|') + box->text();
      box->button(QMessageBox::Yes)->click();
    }, &QMessageBox::staticMetaObject);
    QVERIFY(form->close());
    QCOMPARE(question, QStringLiteral("Закрытие программы|Сохранить рабочий стол?"));
    form.reset();

    // The second start: the splash while the chart is restored, then the same desktop.
    bool splashTaken = false;
    form = StartProgram(line);
    QObject::connect(form.get(), &TMainForm::ActiveChartChanged, form.get(), [&] {
      if (splashTaken || !form->Splash()) return;
      splashTaken = true;
      Screenshot("startup-splash");
    });
    QVERIFY(form->Splash());
    QTRY_VERIFY_WITH_TIMEOUT(form->StartupComplete(), 20000);
    QVERIFY(splashTaken);
    QCOMPARE(form->Charts().size(), 1);
    chart = form->ActiveChart();
    QCOMPARE(chart->Chart().HistoryFileName, history.toStdString());
    QCOMPARE(chart->Chart().ScriptFileName, system.toStdString());
    QCOMPARE(chart->pos(), chartPlace);
    QVERIFY(chart->Chart().CandleCount > 0);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QTest::qWait(200);
    Screenshot("desktop-restored");
    WhenModalShown([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click(); },
                   &QMessageBox::staticMetaObject);
    QVERIFY(form->close());
  }

  // The debug monitor beside the chart after MACross on four years of daily
  // candles: the position, the orders, the fields, the trade and account bars
  // and the year marks.
  void monitor() {
    QTemporaryDir dir;
    auto form = StartProgram(ParseCommandLine({"volmerix", Shell::Sample("EURUSDD.txt"), "--system",
                                               Shell::Sample("MACross.pas"), "--settings",
                                               dir.filePath("Volmerix.ini")}));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->ActiveChart() && LogHas(form->ActiveChart(), "Достигнут конец истории."), 20000);
    TCandles* chart = form->ActiveChart();
    form->move(0, 0);
    QTest::qWait(50);
    const int top = form->frameGeometry().bottom() + 30;
    chart->setGeometry(0, top, 860, 620);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    // The current candle in view, corrected vertically.
    QTest::keyClick(chart, Qt::Key_F12);
    QTest::keyClick(chart, Qt::Key_F10);
    // A trader's scale for this deposit: 250 pixels per 1000 dollars, columns 5 pixels wide.
    chart->Chart().Profile.DebugScale = "250";
    chart->Chart().Profile.DebugWidth = "5";
    // The desktop opens the monitor at start-up unless it was closed; otherwise its button does.
    if (!form->DebugMonitor()) QTest::mouseClick(ButtonOf(*form, "ToolBar2", "acDebugMonitor"), Qt::LeftButton);
    TDebugMonitor* monitor = form->DebugMonitor();
    QVERIFY(monitor);
    QVERIFY(QTest::qWaitForWindowExposed(monitor));
    monitor->SetPlace({870, top, 620, 720});
    QTest::qWait(200);
    QCOMPARE(monitor->Field(0, 0)->text(), QString::number(chart->Session().Trading.Statistics.Trades));
    QVERIFY(monitor->Field(0, 0)->text() != QStringLiteral("0"));
    Screenshot("monitor");
  }

  // The statistics log after the auto-substitution loop of Channel.pas, a
  // note typed into the first column of the best run.
  void statisticsLog() {
    QTemporaryDir dir;
    auto form = StartProgram(ParseCommandLine({"volmerix", Shell::Sample("GBPUSD60.txt"), "--system",
                                               Shell::Sample("Channel.pas"), "--settings",
                                               dir.filePath("Volmerix.ini")}));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->ActiveChart() && LogHas(form->ActiveChart(), "Достигнут конец истории."), 20000);
    TCandles* chart = form->ActiveChart();
    Arrange(*form, chart);
    if (!form->StatisticLogForm()->isVisible())
      QTest::mouseClick(ButtonOf(*form, "ToolBar2", "acStatisticLog"), Qt::LeftButton);
    TStatisticLog* log = form->StatisticLogForm();
    QVERIFY(QTest::qWaitForWindowExposed(log));
    log->SetPlace({300, 330, 330, 1200});
    {
      TCandles::EngineCall call(*chart);
      volmerix::OptimizerOptions options;
      options.Progress = [log](std::int64_t, std::int64_t) { log->Sync(); };
      volmerix::RunOptimisation(chart->Driver(), options);
    }
    chart->ShowChanges();
    QTRY_VERIFY(log->Model->rowCount() > 1);
    // The note column widened to read the notes whole, as a trader drags it.
    log->Log->horizontalHeader()->resizeSection(0, 300);
    log->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(log));
    const QRect cell = log->Log->visualRect(log->Model->index(0, 0));
    QTest::mouseClick(log->Log->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(log->Log->viewport(), Qt::LeftButton, {}, cell.center());
    // The cell's editor (without a window manager the keyboard focus may stay elsewhere).
    auto* editor = log->Log->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" - first pass"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(QString::fromStdString(form->Statistics().Row(1)[0]).endsWith(QStringLiteral(" - first pass")));
    // The monitor the desktop opened is closed; the log in front.
    if (form->DebugMonitor()) form->ExecuteAction(QStringLiteral("acDebugMonitor"));
    log->raise();
    QTest::qWait(100);
    Screenshot("statistics-log");
  }

  // "Профиль истории" from the tool bar: the signal map, the "График" page,
  // then "A" on Channel.pas with a finer grid, pictured while it runs.
  void profile() {
    QTemporaryDir dir;
    auto form = StartProgram(ParseCommandLine({"volmerix", Shell::Sample("GBPUSD60.txt"), "--system",
                                               Shell::Sample("Channel.pas"), "--settings",
                                               dir.filePath("Volmerix.ini")}));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->ActiveChart() != nullptr, 20000);
    TCandles* chart = form->ActiveChart();
    QTRY_VERIFY_WITH_TIMEOUT(!chart->Session().Running, 20000);
    Arrange(*form, chart);
    QTest::mouseClick(ButtonOf(*form, "ToolBar3", "acCandlesProfile"), Qt::LeftButton);
    TCandlesProfile* window = chart->ProfileWindow(false);
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    window->move(chart->frameGeometry().right() - window->width() + 300, 40);
    QTest::qWait(200);
    Screenshot("profile-signals");
    auto* tabs = window->Pages->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(window->Pages->currentIndex(), 1);
    QTest::qWait(200);
    Screenshot("profile-chart");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    // ChannelLen 10..30 and ExitLen 5..10, step 1: 126 tests.
    window->ForeignParams->item(0, 6)->setText(QStringLiteral("1"));
    window->ForeignParams->item(1, 6)->setText(QStringLiteral("1"));
    bool pictured = false;
    auto* timer = new QTimer(window);
    connect(timer, &QTimer::timeout, window, [&, timer] {
      if (pictured || !chart->Chart().Profile.LoopRunning || window->LoopProgress->value() < 10) return;
      pictured = Screenshot("optimisation-running") || true;
      timer->stop();
    });
    timer->start(20);
    QTest::mouseClick(window->Loop1Run, Qt::LeftButton);
    QVERIFY(pictured);
    QCOMPARE(window->LoopText->text(), QStringLiteral("Тест 126 из 126"));
    QVERIFY(form->Statistics().RowCount() > 2);
  }
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QStringList arguments = QApplication::arguments();
  const int at = arguments.indexOf(QStringLiteral("--screenshots"));
  if (at >= 0 && at + 1 < arguments.size()) {
    SetScreenshotFolder(arguments[at + 1]);
    arguments.remove(at, 2);
  }
  Scenarios scenarios;
  return QTest::qExec(&scenarios, arguments);
}

#include "scenarios.moc"
