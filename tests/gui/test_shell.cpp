#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "chart/ChartLogView.h"
#include "common/DateTime.h"
#include "script_editor/ScriptEdit.h"
#include "support/AnsweringDialogs.h"
#include <Qsci/qsciscintilla.h>
#include "support/Shell.h"

using namespace volmerix;

namespace {

// Takes a snapshot converted to Qt strings. Lines logged later do not appear in it, so a test
// calls this again after each step it wants to check.
QStringList LogLines(TCandles* chart) {
  QStringList lines;
  for (const std::string& line : chart->Chart().Log.Lines()) lines << QString::fromStdString(line);
  return lines;
}

// Looks an element up by object name, so one call serves both actions and widgets. QAction is
// tried first because it is not a QWidget. The name has to belong to an existing child of the
// form, as the lookup result is used unchecked. For a widget the answer also depends on its
// parents: inside a disabled parent it reads as disabled.
bool Enabled(TMainForm& form, const char* name) {
  QObject* element = form.findChild<QObject*>(QLatin1String(name));
  if (auto* action = qobject_cast<QAction*>(element)) return action->isEnabled();
  return qobject_cast<QWidget*>(element)->isEnabled();
}

}  // namespace

// History loading, the loops, activation and closing, the deposit and the
// lot, as a person uses them from the main window and the chart windows.
class ShellTest : public QObject {
  Q_OBJECT
private slots:
  // ---- Loading

  void loadingTheSampleShowsTheChart() {
    Shell shell;
    // Both paths are given, so no open dialog is needed; the last check of this test holds that to
    // zero requests.
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    QCOMPARE(shell.Form->ActiveChart(), chart);
    QVERIFY(chart->isVisible());
    QCOMPARE(shell.Form->Currency->text(), QStringLiteral("GBP/USD"));
    QCOMPARE(shell.Form->Period->currentText(), QStringLiteral("1 час"));
    QVERIFY(chart->windowTitle().startsWith(QStringLiteral("История по GBP (1 час) за период с ")));
    // The tab title is compared with the session's own caption, and then checked for being
    // non-empty, since two empty strings would also compare equal.
    QCOMPARE(chart->TSLog->title(), QString::fromStdString(chart->Session().LogCaption));
    QVERIFY(!chart->TSLog->title().isEmpty());
    // The loop ran after the load: the log and the readouts are shown.
    QCOMPARE(chart->LogModel->rowCount(), static_cast<int>(chart->Chart().Log.Lines().size()));
    QVERIFY(LogLines(chart).contains(QStringLiteral("Достигнут конец истории.")));
    QCOMPARE(shell.Form->Edit3->text(), QString::number(chart->Chart().CandleCount));
    QCOMPARE(shell.Form->ProgressBar->maximum(), chart->Chart().CandleCount);
    // The expected time is formatted from the candle the run stopped at, so the check ties the
    // time box to Num and not to a fixed text.
    QCOMPARE(shell.Form->TimeHistory->text(),
             QString::fromStdString(TimeToStr(chart->Chart().Candle(chart->Chart().Num).Time)));
    QVERIFY(!chart->StatusText(0).isEmpty());
    QCOMPARE(chart->StatusText(8), QString());
    QVERIFY(shell.Dialogs.Messages.isEmpty());
    QCOMPARE(shell.Dialogs.OpenRequests.size(), 0);
  }

  void loadDialogOffersHistories() {
    Shell shell;
    // Only the history is passed, and exactly one open request is expected for it.
    shell.Load(shell.Copy(Shell::Example("gbp_10.txt")));
    QCOMPARE(shell.Dialogs.OpenRequests.size(), 1);
    QCOMPARE(shell.Dialogs.OpenRequests[0].Filter, QStringLiteral("История (*.txt);;Все файлы (*)"));
    QVERIFY(shell.Form->ActiveChart());
    // A cancelled dialog changes nothing.
    shell.Form->ExecuteAction(QStringLiteral("acLoadHistory"));
    // The second request has no answer queued. The count stays at 1, so cancelling neither adds an
    // empty chart nor drops the loaded one.
    QCOMPARE(shell.Form->Charts().size(), 1);
  }

  void unrecognisedPairGivesTheBoxAndNoChart() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Example("unknown_ticker.txt"));
    QCOMPARE(chart, nullptr);
    QCOMPARE(shell.Dialogs.MessageTexts(), QStringList{QStringLiteral("Сведения по валюте / периоду не распознаны...")});
    QCOMPARE(shell.Dialogs.Messages[0].Icon, QMessageBox::Critical);
    // The chart made for this load must not survive it: the list is empty, the readouts are back
    // to blank and 0, and the loop action is off.
    QVERIFY(shell.Form->Charts().isEmpty());
    QCOMPARE(shell.Form->Currency->text(), QString());
    QCOMPARE(shell.Form->Edit3->text(), QStringLiteral("0"));
    QVERIFY(!Enabled(*shell.Form, "acLoop"));
  }

  void aBadLineGivesTheBoxAndKeepsTheChart() {
    Shell shell;
    // A new chart with a bad history is discarded like an unrecognised one.
    QCOMPARE(shell.Load(Shell::Example("short_line.txt")), nullptr);
    QCOMPARE(shell.Dialogs.Messages.size(), 1);
    // The message has to carry the number 3; the rest of its wording is left open.
    QVERIFY(shell.Dialogs.Messages[0].Text.contains(QStringLiteral("3")));
    QVERIFY(shell.Form->Charts().isEmpty());

    // A chart that had a history keeps it when its file turns bad.
    const QString file = shell.Copy(Shell::Example("gbp_10.txt"), QStringLiteral("h.txt"));
    TCandles* chart = shell.Load(file);
    QVERIFY(chart);
    const int count = chart->Chart().CandleCount;
    const QString caption = chart->windowTitle();
    // QFile::copy does not overwrite an existing file, so the good history is removed first. The
    // path stays the same, and the update then reads bad content from the file the chart already
    // knows.
    QFile::remove(file);
    QFile::copy(Shell::Example("short_line.txt"), file);
    shell.Form->ExecuteAction(QStringLiteral("acHistoryUpdate"));
    QCOMPARE(shell.Dialogs.Messages.size(), 2);
    QVERIFY(shell.Dialogs.Messages[1].Text.contains(QStringLiteral("3")));
    QCOMPARE(shell.Form->ActiveChart(), chart);
    // Count and caption were taken before the file was swapped. Equal values afterwards show that
    // a failed update leaves the earlier history in place and does not half replace it.
    QCOMPARE(chart->Chart().CandleCount, count);
    QCOMPARE(chart->windowTitle(), caption);
  }

  void periodBoxConvertsTheHistory() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Example("gbp_daily.txt"));
    QVERIFY(chart);
    const int days = chart->Chart().CandleCount;
    QCOMPARE(shell.Form->Period->itemText(0), QStringLiteral("день"));
    const int week = shell.Form->Period->findText(QStringLiteral("неделя"));
    // findText gives -1 when the text is absent, and index 0 is the day period already checked.
    // Requiring more than 0 rules out both, so the next line really changes the period.
    QVERIFY(week > 0);
    shell.Form->Period->setCurrentIndex(week);
    QCOMPARE(chart->Chart().Period, std::string("неделя"));
    // Several daily candles merge into one weekly candle, so the count has to drop. The progress
    // bar below must take the new, smaller count as its maximum.
    QVERIFY(chart->Chart().CandleCount < days);
    QVERIFY(chart->windowTitle().contains(QStringLiteral("(день >> неделя)")));
    QCOMPARE(shell.Form->Period->currentText(), QStringLiteral("неделя"));
    QCOMPARE(shell.Form->ProgressBar->maximum(), chart->Chart().CandleCount);
  }

  void loadLimitKeepsTheLastCandles() {
    Shell shell;
    TCandles* chart = shell.Load(shell.Copy(Shell::Example("gbp_10.txt")));
    QVERIFY(chart);
    QCOMPARE(chart->Chart().CandleCount, 10);
    // The limit is kept as text and takes effect at the next history update. With 10 candles in
    // the file, a limit of 3 leaves 3.
    chart->Chart().Profile.LoadCandles = "3";
    shell.Form->ExecuteAction(QStringLiteral("acHistoryUpdate"));
    QCOMPARE(chart->Chart().CandleCount, 3);
    QCOMPARE(shell.Form->ProgressBar->maximum(), 3);
    // A limit above the file's size is lowered to what was loaded: 20 is asked for, 10 candles
    // exist, and the profile then holds "10".
    chart->Chart().Profile.LoadCandles = "20";
    shell.Form->ExecuteAction(QStringLiteral("acHistoryUpdate"));
    QCOMPARE(chart->Chart().CandleCount, 10);
    QCOMPARE(chart->Chart().Profile.LoadCandles, std::string("10"));
  }

  void compileErrorShowsTheBoxAndAsksForTheEditor() {
    Shell shell;
    // The spy is in place before the load, because the editor is requested from within the load
    // itself.
    QSignalSpy ts(shell.Form->Action(QStringLiteral("acTS")), &QAction::triggered);
    // The editor opens on the broken script, with the caret on the error; it
    // closes only once the script compiles.
    QString shownText;
    int caretLine = -1, boxesWhileOpen = 0;
    // The callback is registered before Load, which does not return while the modal editor is
    // open. Modals of other types are passed over. The text, box count and caret are read first,
    // since setText replaces the script and would lose them.
    WhenModalShown([&](QWidget* modal) {
      auto* editor = qobject_cast<TScriptEdit*>(modal);
      if (!editor) return;
      shownText = editor->Memo()->text();
      boxesWhileOpen = shell.Dialogs.Messages.size();
      int index = 0;
      editor->Memo()->getCursorPosition(&caretLine, &index);
      editor->Memo()->setText(QStringLiteral("// Fixed\r\nbegin\r\nend."));
      editor->close();
    });
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Example("broken.pas"));
    QVERIFY(chart);
    QCOMPARE(shell.Dialogs.Messages.size(), 1);
    QVERIFY(shell.Dialogs.Messages[0].Text.startsWith(QStringLiteral("Ошибка компиляции в ")));
    QCOMPARE(ts.count(), 1);
    // One box had already been recorded when the editor appeared, so the error message comes
    // before the editor and not after it.
    QCOMPARE(boxesWhileOpen, 1);
    QVERIFY(shownText.contains(QStringLiteral("x := ;")));
    // The editor counts lines from zero, so 2 means the third line of the script.
    QCOMPARE(caretLine, 2);
    QVERIFY(chart->Session().Script.errorMessage().empty());
  }

  // ---- Loops

  void loopRunsToTheEndAndStopDisablesItself() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    QVERIFY(!Enabled(*shell.Form, "acStop"));
    QVERIFY(Enabled(*shell.Form, "acLoop"));  // LoopFromFirst: a new run from the first candle
    QVERIFY(!Enabled(*shell.Form, "acNext"));
    // The whole run happens inside this call: the key handler returns only when the loop has
    // ended, so the results can be compared straight away.
    QTest::keyClick(chart, Qt::Key_F8);
    QCOMPARE(chart->Chart().Num, chart->Chart().CandleCount);
    QCOMPARE(LogLines(chart).last(), QStringLiteral("Достигнут конец истории."));
    QVERIFY(!chart->Session().Running);

    // F4 during a second run: the candle in work completes and the run stops.
    bool stopWasEnabled = false;
    int numAtStop = 0;
    // The timer is started before F8 and fires while the loop handles events. The action states
    // exist only during the run, so they are stored here and verified after it.
    QTimer::singleShot(30, chart, [&] {
      stopWasEnabled = Enabled(*shell.Form, "acStop") && !Enabled(*shell.Form, "acLoop") &&
                       !Enabled(*shell.Form, "acGoTo") && Enabled(*shell.Form, "acFirst");
      QTest::keyClick(chart, Qt::Key_F4);
      numAtStop = chart->Chart().Num;
    });
    QTest::keyClick(chart, Qt::Key_F8);
    QVERIFY(stopWasEnabled);
    QVERIFY(numAtStop > 0);
    // Num was read right after F4. An equal value once F8 has returned shows that no further
    // candle was started after the stop.
    QCOMPARE(chart->Chart().Num, numAtStop);
    QVERIFY(chart->Chart().Num < chart->Chart().CandleCount);
    QVERIFY(!Enabled(*shell.Form, "acStop"));
    // The run stopped short of the last candle, so a single step is possible again; at the end of
    // the history the same action was off.
    QVERIFY(Enabled(*shell.Form, "acNext"));
    QCOMPARE(shell.Form->Edit3->text(), QString::number(numAtStop));
  }

  void stepsAndPositions() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    QTest::keyClick(chart, Qt::Key_F5);
    // F5 goes to the first candle open to testing, which the chart works out itself, so the
    // expected number is asked from the chart and not written as 1.
    const int first = chart->Chart().FirstTestCandle();
    QCOMPARE(chart->Chart().Num, first);
    QCOMPARE(shell.Form->Edit3->text(), QString::number(first));
    QTest::keyClick(chart, Qt::Key_F6);
    QCOMPARE(chart->Chart().Num, first + 1);
    QCOMPARE(shell.Form->Edit3->text(), QString::number(first + 1));
    // F7 stops before an entry order: there is no position and order 1 waits.
    QTest::keyClick(chart, Qt::Key_F7);
    QVERIFY(chart->Chart().Num < chart->Chart().CandleCount);
    QCOMPARE(chart->Session().Trading.Position.OpenLot, 0);
    // The stop falls between placing the order and its execution: the order list is not empty
    // while the open lot is still 0.
    QVERIFY(!chart->Session().Trading.Orders.Empty());
  }

  void goToExistingAndMissingCandle() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    const TCandleRec target = chart->Chart().Candle(100);
    // Date counts days from 30 December 1899, so adding its whole part to that day gives the
    // calendar date. The date must be set before the time, because changing the date puts the time
    // back to 00:00:00.
    shell.Form->DateHistory->setDate(QDate(1899, 12, 30).addDays(static_cast<qint64>(target.Date)));
    QCOMPARE(shell.Form->TimeHistory->text(), QStringLiteral("00:00:00"));  // a date change resets the time
    shell.Form->TimeHistory->setText(QString::fromStdString(TimeToStr(target.Time)));
    QTest::keyClick(chart, Qt::Key_F3);
    QCOMPARE(chart->Chart().Num, 100);
    QVERIFY(LogLines(chart).last().endsWith(QStringLiteral(" Переход к свече осуществлен...")));

    shell.Form->DateHistory->setDate(QDate(2030, 1, 1));
    QTest::keyClick(chart, Qt::Key_F3);
    // No candle is as late as the chosen date, so the move ends on the last one instead of
    // failing.
    QCOMPARE(chart->Chart().Num, chart->Chart().CandleCount);

    // A bad time: the box, and nothing is reset.
    const int logSize = static_cast<int>(chart->Chart().Log.Lines().size());
    shell.Form->TimeHistory->setText(QStringLiteral("99:99"));
    QTest::keyClick(chart, Qt::Key_F3);
    QCOMPARE(shell.Dialogs.Messages.size(), 1);
    QCOMPARE(shell.Dialogs.Messages[0].Icon, QMessageBox::Critical);
    QCOMPARE(static_cast<int>(chart->Chart().Log.Lines().size()), logSize);
    QCOMPARE(chart->Chart().Num, chart->Chart().CandleCount);
  }

  void runtimeErrorStopsTheLoopOnce() {
    Shell shell;
    QSignalSpy ts(shell.Form->Action(QStringLiteral("acTS")), &QAction::triggered);
    // The answer is queued before the load, because the error box appears while Load is still
    // running.
    shell.Dialogs.MessageAnswers = {QMessageBox::Yes};
    // Yes opens the editor from inside the candle step; "Скомпилировать и выйти" closes it.
    int editorNum = 0;
    WhenModalShown([&](QWidget* modal) {
      auto* editor = qobject_cast<TScriptEdit*>(modal);
      if (!editor) return;
      // Num is read while the editor is open. Together with the check after the load, it shows the
      // run stayed on candle 10 both during and after the editing.
      editorNum = shell.Form->ActiveChart()->Chart().Num;
      editor->findChild<QAction*>(QStringLiteral("acCompileClose"))->trigger();
    });
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Example("division.pas"));
    QVERIFY(chart);
    QCOMPARE(editorNum, 10);
    // Exactly one box: later candles would divide again, so a second message would mean that the
    // loop had gone on after the error.
    QCOMPARE(shell.Dialogs.Messages.size(), 1);
    QVERIFY(shell.Dialogs.Messages[0].Text.startsWith(QStringLiteral("Ошибка при выполнении скрипта ТС: ")));
    QCOMPARE(shell.Dialogs.Messages[0].Buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(chart->Chart().Num, 10);
    QVERIFY(!chart->Session().Running);
    QCOMPARE(ts.count(), 1);
  }

  // A script stuck inside one candle: input other than the stop commands is
  // held back, F4 ends the script with the run-time box and the loop stops.
  void runawayScriptStoppedByF4() {
    Shell shell;
    const QString system = shell.Dir.filePath(QStringLiteral("runaway.pas"));
    QFile file(system);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("// Runaway\r\nbegin\r\n  while True do ;\r\nend.\r\n");
    file.close();
    // The history is loaded without the endless script, since no timer is set yet that could end a
    // run.
    TCandles* chart = shell.Load(shell.Copy(Shell::Example("gbp_10.txt")));
    QVERIFY(chart);
    chart->Chart().Profile.LoopAfterHistoryLoaded = false;
    shell.Form->Settings().ScriptsPath = shell.Dir.path().toStdString();
    shell.Dialogs.OpenAnswers << system;
    shell.Form->ExecuteAction(QStringLiteral("acLoadTS"));
    // The title comes from the script's first comment line, which also confirms that the new
    // script is the one in place before F8.
    QCOMPARE(chart->TSLog->title(), QStringLiteral("Runaway"));

    // A real mouse click is needed to test held-back input, so the tool button is found through
    // its default action's object name. Calling the action directly would bypass the event
    // handling under test.
    QToolButton* clearAll = nullptr;
    for (auto* button : shell.Form->findChildren<QToolButton*>())
      if (button->defaultAction() && button->defaultAction()->objectName() == QLatin1String("acClearAll"))
        clearAll = button;
    QVERIFY(clearAll);
    shell.Dialogs.MessageAnswers = {QMessageBox::No};
    // Both timers start before F8 and fall inside the endless candle: the click at 100 ms, the
    // stop key at 200 ms. If the click were let through, it would empty the log before the stop.
    QTimer::singleShot(100, chart, [&] { QTest::mouseClick(clearAll, Qt::LeftButton); });
    QTimer::singleShot(200, chart, [&] { QTest::keyClick(chart, Qt::Key_F4); });
    QTest::keyClick(chart, Qt::Key_F8);
    QCOMPARE(shell.Dialogs.Messages.size(), 1);
    QVERIFY(shell.Dialogs.Messages[0].Text.contains(QStringLiteral("Выполнение скрипта прервано")));
    QVERIFY(!chart->Session().Running);
    // The script never leaves its first candle, so Num is still 1.
    QCOMPARE(chart->Chart().Num, 1);
    // The click on "Очистить все" was held back: the log still has the run's first line.
    QVERIFY(LogLines(chart).contains(QStringLiteral("Переход к началу истории.")));
    QVERIFY(!Enabled(*shell.Form, "acStop"));
  }

  // A visual delay: the view follows the run, the window keeps working, and
  // F4 ends even a long delay at once.
  void visualLoopFollowsAndStops() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    // The delay is text in milliseconds. It is set only after the load, so the loop run by the
    // load is not slowed.
    shell.Form->Settings().VisualLoop = "20";
    QSignalSpy follow(chart, &TCandles::CurrentCandleScrollWanted);
    int ticks = 0;
    QTimer ticker;
    // The counter rises only when the event loop gets to run, so it measures whether the window
    // stays responsive during the delays.
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QTimer::singleShot(400, chart, [&] { QTest::keyClick(chart, Qt::Key_F4); });
    QTest::keyClick(chart, Qt::Key_F8);
    ticker.stop();
    const int candles = chart->Chart().Num - chart->Chart().FirstTestCandle();
    // 400 ms of 20 ms delays: a few candles, far from the end of the history.
    QVERIFY2(candles >= 2 && candles < 100, qPrintable(QString::number(candles)));
    // The view is asked to follow at least once per candle, and the last request has to carry
    // true.
    QVERIFY(follow.count() >= candles);
    QVERIFY(follow.at(follow.count() - 1).at(0).toBool());
    // A 10 ms ticker against 20 ms delays gives about two ticks for each candle; one per candle is
    // enough to pass, which leaves room for a slow machine.
    QVERIFY(ticks >= candles);  // events flowed during the delays

    shell.Form->Settings().VisualLoop = "5000";
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(100, chart, [&] { QTest::keyClick(chart, Qt::Key_F4); });
    QTest::keyClick(chart, Qt::Key_F8);
    // F4 comes at 100 ms into a 5000 ms delay. A run that waited the delay out would take at least
    // 5000 ms, so staying under 4000 proves the delay was cut short.
    QVERIFY(clock.elapsed() < 4000);
    // Stopped in its first delay, the second run never gets past the first test candle.
    QCOMPARE(chart->Chart().Num, chart->Chart().FirstTestCandle());
  }

  void scriptMessageIsAnInformationBox() {
    Shell shell;
    const QString system = shell.Dir.filePath(QStringLiteral("hello.pas"));
    QFile file(system);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("// Hello\r\nbegin\r\n  if Num = 2 then ShowMessage('Привет');\r\nend.\r\n");
    file.close();
    TCandles* chart = shell.Load(shell.Copy(Shell::Example("gbp_10.txt")), system);
    QVERIFY(chart);
    // The script speaks only when Num is 2, so a run over ten candles gives one message, shown
    // during the load.
    QCOMPARE(shell.Dialogs.MessageTexts(), QStringList{QStringLiteral("Привет")});
    QCOMPARE(shell.Dialogs.Messages[0].Icon, QMessageBox::Information);
  }

  void loadProgressDrivesTheBar() {
    Shell shell;
    QList<int> maxima;
    TCandles* chart = shell.Form->CreateChart();
    // The maximum is sampled at every value change. One that holds for only part of the load is
    // caught this way, while a look after the load would see just the final one.
    connect(shell.Form->ProgressBar, &QProgressBar::valueChanged,
            [&] { maxima << shell.Form->ProgressBar->maximum(); });
    // The file name is set by hand because the load is started on the driver directly, without the
    // form's load action.
    chart->Chart().HistoryFileName = Shell::Sample("GBPUSD60.txt").toStdString();
    chart->Driver().LoadHistory(true);
    QVERIFY(maxima.contains(3000));
  }

  // ---- Action states on the real actions

  void actionStates() {
    Shell shell;
    // No chart: everything of a chart off; deposit and lot follow Running alone.
    for (const char* name : {"acLoop", "acNext", "acFirst", "acGoTo", "acHistoryUpdate", "acTS", "acLoadTS",
                             "acClearStatistic", "CSVXpressAnal", "Period", "DateHistory", "TimeHistory", "Edit3"})
      QVERIFY2(!Enabled(*shell.Form, name), name);
    QVERIFY(Enabled(*shell.Form, "StartAccount"));
    QVERIFY(Enabled(*shell.Form, "LotParam"));
    QVERIFY(Enabled(*shell.Form, "acLoadHistory"));

    TCandles* chart = shell.Load(shell.Copy(Shell::Example("gbp_10.txt")), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    QCOMPARE(chart->Chart().Num, 10);
    // At the last candle without LoopFromFirst the loops are off; with it, "Цикл" stays.
    chart->Chart().Profile.LoopFromFirst = false;
    // The profile field is changed directly, so the action states are refreshed by hand before
    // they are read. The same holds for each profile change below.
    shell.Form->UpdateActions();
    QVERIFY(!Enabled(*shell.Form, "acLoop"));
    QVERIFY(!Enabled(*shell.Form, "acNext"));
    QVERIFY(!Enabled(*shell.Form, "acNextPos"));
    chart->Chart().Profile.LoopFromFirst = true;
    shell.Form->UpdateActions();
    QVERIFY(Enabled(*shell.Form, "acLoop"));
    // The default trading system closes no trade on ten candles.
    QCOMPARE(chart->Session().Trading.Statistics.Trades, 0);
    QVERIFY(!Enabled(*shell.Form, "acClearStatistic"));
    QVERIFY(!Enabled(*shell.Form, "CSVXpressAnal"));
    QVERIFY(Enabled(*shell.Form, "acTS"));
    QVERIFY(Enabled(*shell.Form, "acLoadTS"));

    // The profile's loop buttons of the active chart follow the optimisation loop.
    auto* run = new QPushButton(QStringLiteral("A"), chart);
    run->setObjectName(QStringLiteral("Loop1Run"));
    auto* stop = new QPushButton(QStringLiteral("S"), chart);
    stop->setObjectName(QStringLiteral("Loop1Stop"));
    chart->Chart().Profile.LoopRunning = true;
    shell.Form->UpdateActions();
    QVERIFY(!run->isEnabled());
    QVERIFY(stop->isEnabled());
    chart->Chart().Profile.LoopRunning = false;
    shell.Form->UpdateActions();
    QVERIFY(run->isEnabled());
    QVERIFY(!stop->isEnabled());

    // During a loop the deposit and the lot are off.
    bool depositOff = false;
    // The flag starts as false and is set only here, so the test also fails if no event was
    // handled during the load. Stopping from the same callback keeps the sample's run short.
    QTimer::singleShot(10, chart, [&] {
      depositOff = !Enabled(*shell.Form, "StartAccount") && !Enabled(*shell.Form, "LotParam");
      shell.Form->ExecuteAction(QStringLiteral("acStop"));
    });
    TCandles* sample = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(sample);
    QVERIFY(depositOff);
  }

  // ---- Activation and closing

  void activationAndClosing() {
    Shell shell;
    TCandles* first = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    TCandles* second = shell.Load(shell.Copy(Shell::Example("gbp_daily.txt")));
    QVERIFY(first && second);
    QCOMPARE(shell.Form->ActiveChart(), second);
    QCOMPARE(shell.Form->Period->currentText(), QStringLiteral("день"));

    // Activating the active chart changes nothing.
    QSignalSpy changed(shell.Form.get(), &TMainForm::ActiveChartChanged);
    shell.Form->ActivateChart(second);
    QCOMPARE(changed.count(), 0);

    shell.Form->ActivateChart(first);
    QCOMPARE(shell.Form->Period->currentText(), QStringLiteral("1 час"));
    QCOMPARE(shell.Form->Edit3->text(), QString::number(first->Chart().Num));

    // Closing one of two shows the other's currency, period and candle.
    QPointer<TCandles> closed = first;
    first->close();
    // The closed chart was the active one, so activation has to pass to the remaining chart by
    // itself.
    QCOMPARE(shell.Form->ActiveChart(), second);
    QCOMPARE(shell.Form->Charts(), QList<TCandles*>{second});
    QCOMPARE(shell.Form->Currency->text(), QStringLiteral("GBP/USD"));
    QCOMPARE(shell.Form->Period->currentText(), QStringLiteral("день"));
    QCOMPARE(shell.Form->Edit3->text(), QString::number(second->Chart().Num));
    QTRY_VERIFY(closed.isNull());

    // Closing the only chart clears the readouts.
    second->close();
    QCOMPARE(shell.Form->ActiveChart(), nullptr);
    QCOMPARE(shell.Form->Edit3->text(), QStringLiteral("0"));
    QCOMPARE(shell.Form->Currency->text(), QString());
    // The list is emptied, not just deselected: no items and index -1. The date box cannot be
    // blank, so it falls back to its minimum.
    QCOMPARE(shell.Form->Period->count(), 0);
    QCOMPARE(shell.Form->Period->currentIndex(), -1);
    QCOMPARE(shell.Form->DateHistory->date(), shell.Form->DateHistory->minimumDate());
    QCOMPARE(shell.Form->TimeHistory->text(), QStringLiteral("00:00:00"));
    QCOMPARE(shell.Form->ProgressBar->value(), 0);
  }

  void closingAChartDuringItsLoop() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    QPointer<TCandles> watched = chart;
    int numAtClose = 0;
    // A failed check inside this lambda leaves only the lambda; the failure is still recorded, but
    // the loop and the rest of the test go on.
    QTimer::singleShot(30, chart, [&] {
      numAtClose = chart->Chart().Num;
      chart->close();
      // Out of the list at once, hidden, still alive while its loop is on the stack.
      QVERIFY(shell.Form->Charts().isEmpty());
      QCOMPARE(shell.Form->ActiveChart(), nullptr);
      QVERIFY(!chart->isVisible());
    });
    // F8 is sent to the main window, which outlives the chart being closed while this call is
    // still running.
    QTest::keyClick(shell.Form.get(), Qt::Key_F8);
    QVERIFY(numAtClose > 0);
    // Deletion has to wait until the loop has returned, as the loop still uses the chart. Freed
    // any earlier, the chart would leave the running code with a dangling pointer.
    QVERIFY(!watched.isNull());
    QVERIFY(numAtClose < watched->Chart().CandleCount);
    // The candle in work may still be completed, so Num can be one above the value seen at
    // closing, but no more.
    QVERIFY(watched->Chart().Num <= numAtClose + 1);
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(shell.Form->Edit3->text(), QStringLiteral("0"));
  }

  void closingTheMainWindowStopsTheRun() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    // With this attribute off, a chart window left open does not keep the application running once
    // the main window is closed.
    QVERIFY(!chart->testAttribute(Qt::WA_QuitOnClose));
    QTimer::singleShot(30, chart, [&] { shell.Form->close(); });
    QTest::keyClick(chart, Qt::Key_F8);
    QVERIFY(!shell.Form->isVisible());
    // Stopping short of the last candle shows that the close ended the run, and not the end of the
    // history.
    QVERIFY(chart->Chart().Num < chart->Chart().CandleCount);
    QVERIFY(!chart->Session().Running);
  }

  void modifiedTradingSystemIsOfferedForSaving() {
    Shell shell;
    // The test saves into this file, so it works on a copy and leaves the sample unchanged for the
    // other tests.
    const QString system = shell.Copy(Shell::Sample("MACross.pas"));
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), system);
    QVERIFY(chart);
    chart->Session().Script.lines()[0] = "// Changed title";
    // The line is edited in memory, past the editor, so the modified flag is set by hand; it is
    // what brings up the question on closing.
    chart->Chart().TSModified = true;
    shell.Dialogs.MessageAnswers = {QMessageBox::Yes};
    chart->close();
    QCOMPARE(shell.Dialogs.Messages.size(), 1);
    QCOMPARE(shell.Dialogs.Messages[0].Text,
             QStringLiteral("Торговая система изменена. Сохранить изменения в файле «MACross.pas»?"));
    QFile file(system);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readLine().startsWith("// Changed title"));
    // Saving also leaves a backup next to the script, under the full file name with .bak added.
    QVERIFY(QFile::exists(system + QStringLiteral(".bak")));
  }

  // ---- Deposit and lot

  void depositResetsEveryChart() {
    Shell shell;
    TCandles* first = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    TCandles* second = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(first && second);
    // Both charts must have trades before the deposit changes, otherwise the zero counts below
    // would prove nothing.
    QVERIFY(first->Session().Trading.Statistics.Trades > 0);
    QVERIFY(second->Session().Trading.Statistics.Trades > 0);
    shell.Form->StartAccount->setFocus();
    shell.Form->StartAccount->clear();
    // A deposit of 0 is not accepted: the box turns it into 1000, and the sessions receive the
    // corrected value.
    QTest::keyClicks(shell.Form->StartAccount, QStringLiteral("0"));
    QCOMPARE(shell.Form->StartAccount->text(), QStringLiteral("1000"));
    // The replacement text comes back selected, so the next keys overwrite it. Typing 5000 below
    // gives 5000 and not 10005000.
    QCOMPARE(shell.Form->StartAccount->selectedText(), QStringLiteral("1000"));
    QCOMPARE(first->Session().Trading.Statistics.Trades, 0);
    QCOMPARE(second->Session().Trading.Statistics.Trades, 0);
    QCOMPARE(first->Session().Inputs.StartAccount, std::string("1000"));
    // The reset reaches the inactive chart too, yet does not change which chart is active.
    QCOMPARE(shell.Form->ActiveChart(), second);

    QTest::keyClicks(shell.Form->StartAccount, QStringLiteral("5000"));
    QCOMPARE(first->Session().Inputs.StartAccount, std::string("5000"));
    QCOMPARE(second->Session().Inputs.StartAccount, std::string("5000"));
  }

  void emptiedLotBoxBecomesTheMinimalLot() {
    Shell shell(Shell::Example("min_lot_1000.ini"));
    TCandles* chart = shell.Load(shell.Copy(Shell::Example("gbp_10.txt")));
    QVERIFY(chart);
    QCOMPARE(shell.Form->LotParam->count(), 56);
    // Emptying the box does not leave the session without a lot: the minimal lot from the loaded
    // settings, 1000, appears in the box and in the session.
    shell.Form->LotParam->setCurrentText(QString());
    QCOMPARE(shell.Form->LotParam->currentText(), QStringLiteral("1000"));
    QCOMPARE(chart->Session().Inputs.LotParam, std::string("1000"));
    shell.Form->LotParam->setCurrentIndex(shell.Form->LotParam->findText(QStringLiteral("Дх5")));
    // The lot is handed over as the text of the item, so entries that are not plain numbers reach
    // the session unchanged.
    QCOMPARE(chart->Session().Inputs.LotParam, std::string("Дх5"));
  }

  // ---- The log

  void logCopiesSelectedLines() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    const QStringList lines = LogLines(chart);
    QVERIFY(lines.size() >= 3);
    // Row 1 is selected before row 0 on purpose: the copied text must follow the order of the log,
    // not the order of selection.
    chart->Log->selectionModel()->select(chart->LogModel->index(1), QItemSelectionModel::Select);
    chart->Log->selectionModel()->select(chart->LogModel->index(0), QItemSelectionModel::Select);
    QTest::keySequence(chart->Log, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), lines[0] + QLatin1Char('\n') + lines[1]);
    // "Очистить все" empties the list.
    shell.Form->ExecuteAction(QStringLiteral("acClearAll"));
    QCOMPARE(chart->LogModel->rowCount(), 0);
  }
};

// Supplies main with a QApplication, which the widgets need, and runs the private slots in the
// order of their declaration. The moc include after it is required because a Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(ShellTest)
#include "test_shell.moc"
