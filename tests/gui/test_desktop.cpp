/*
 * Drives the real main window through its life: start-up with and without saved settings,
 * restoring two charts, closing under different answers, dragging with snapping, and the small
 * helper actions. Most window tests take a temporary folder, put a settings file in it, call
 * Start, and then wait in WaitStarted, because start-up goes on from the event loop after the
 * window has been returned. Message boxes and external launches go to recording objects that are
 * declared before the window, and answers are queued before the step that asks for them.
 * TwoChartDesktop supplies the common saved desktop, whose numbers the restore and closing tests
 * rely on. Rules that need no window, such as snapping and the order of the tool bars, are checked
 * by plain calls.
 */
#include <QAction>
#include <QFile>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "app/AboutBox.h"
#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/Snapping.h"
#include "app/ToolBarRows.h"
#include "app/ToolTips.h"
#include "chart/Candles.h"
#include "common/UpDown.h"
#include "settings/Desktop.h"
#include "statistic_log/StatisticLogWindow.h"
#include "support/AnsweringDialogs.h"
#include "support/RecordingLauncher.h"
#include "support/Shell.h"

using namespace volmerix;

// QTest keeps table columns as QVariant, so snapping_data and QFETCH need this type registered.
// The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(SnapRect)

namespace {

// A file that can't be opened gives an empty array, the same as an empty file, so a comparison of
// two results says nothing about whether the files exist.
QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. Without the text flag the \r\n in the strings reaches the disk
// unchanged. A failed QVERIFY marks the test as failed but returns from this helper only, not from
// the calling test.
void Write(const QString& file, const QString& text) {
  QFile f(file);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
}

// The program as it starts, in a folder of its own with its settings file.
std::unique_ptr<TMainForm> Start(const QTemporaryDir& dir) {
  CommandLine line;
  line.Settings = dir.filePath(QStringLiteral("Volmerix.ini"));
  line.ProgramFolder = dir.path();
  // Tests close the main window and then go on checking it in the same process, so closing must
  // not end the application.
  line.QuitOnClose = false;
  return StartProgram(line);
}

// Runs the event loop until start-up reports its end, or for at most 30 seconds. The result must
// be checked, since on a timeout the charts may be only partly restored.
bool WaitStarted(TMainForm& form) {
  return QTest::qWaitFor([&] { return form.StartupComplete(); }, 30000);
}

// Two charts in CH_4 and CH_7 (an empty CH_3 before them), their histories and trading systems copied into `dir`.
QString TwoChartDesktop(const QTemporaryDir& dir, const QString& config = {}) {
  // Works on copies, so a test may delete or change a history or trading system without touching
  // the shared samples.
  for (const char* name : {"GBPUSD60.txt", "USDJPY60.txt", "Channel.js", "MACross.pas"})
    QFile::copy(Shell::Sample(name), dir.filePath(QString::fromUtf8(name)));
  // The text given as `config` lands directly before [CH_3], so it has to end with \r\n or be
  // empty. CH_4 and CH_7 differ in nearly every value, which lets the restore test notice settings
  // that went to the wrong chart.
  const QString text = QStringLiteral(
      "[Config]\r\n%1"
      "[CH_3]\r\n"
      "[CH_4]\r\nLeft=40\r\nTop=300\r\nHeight=420\r\nWidth=700\r\nScale=60\r\nRatesDelim=7\r\nStepRates=3\r\n"
      "HorzScroll=900\r\nVertScroll=0\r\nVertAutoCorrect=0\r\nLog_Height=130\r\n"
      "HistoryFileName=%2\r\nScriptFileName=%3\r\nCurrency=GBP/USD\r\nPeriod=1 час\r\nBGPeriod=4 часа\r\n"
      "PanelVisible=0\r\nLoopAfterHistoryLoaded=0\r\n"
      "[CH_7]\r\nLeft=760\r\nTop=320\r\nHeight=460\r\nWidth=640\r\nScale=150\r\nRatesDelim=4\r\nStepRates=2\r\n"
      "HorzScroll=500\r\nVertAutoCorrect=1\r\nLog_Height=120\r\n"
      "HistoryFileName=%4\r\nScriptFileName=%5\r\nCurrency=USD/JPY\r\nPeriod=1 час\r\nBGPeriod=\r\n"
      "LoopAfterHistoryLoaded=0\r\n");
  const QString file = dir.filePath(QStringLiteral("Volmerix.ini"));
  // The call with several arguments fills all the places in one pass, so a percent sign inside a
  // path is not taken for another place.
  Write(file, text.arg(config, dir.filePath("GBPUSD60.txt"), dir.filePath("Channel.js"), dir.filePath("USDJPY60.txt"),
                       dir.filePath("MACross.pas")));
  return file;
}

}  // namespace

// Start-up, the desktop kept in the settings file, closing, the dragging of
// windows with snapping, IDLoader, ReadMe and the about box.
class DesktopTest : public QObject {
  Q_OBJECT
private slots:
  // ---- The snapping rule

  void snapping_data() {
    // A row holds the window before, the snapping distance and the window expected after. SnapRect
    // lists left, top, width, height. The number in a row's name tells which pair of edges it
    // tries.
    QTest::addColumn<SnapRect>("window");
    QTest::addColumn<int>("distance");
    QTest::addColumn<SnapRect>("expected");
    // The main window: 100..600 wide, 50..150 high.
    QTest::newRow("far away") << SnapRect{1000, 900, 200, 100} << 20 << SnapRect{1000, 900, 200, 100};
    // The left edges are 10 apart, which is under 20, so the window moves to 100 and keeps its
    // width.
    QTest::newRow("1 left to left") << SnapRect{110, 400, 200, 100} << 20 << SnapRect{100, 400, 200, 100};
    QTest::newRow("2 top to bottom") << SnapRect{900, 160, 200, 100} << 20 << SnapRect{900, 150, 200, 100};
    QTest::newRow("3 top to top") << SnapRect{900, 40, 200, 100} << 20 << SnapRect{900, 50, 200, 100};
    // The right edge is -95 + 200 = 105, 5 away from the main window's left at 100. The window is
    // moved to -100, not resized.
    QTest::newRow("4 right to left") << SnapRect{-95, 400, 200, 100} << 20 << SnapRect{-100, 400, 200, 100};
    QTest::newRow("5 left to right") << SnapRect{615, 400, 200, 100} << 20 << SnapRect{600, 400, 200, 100};
    // The bottom is -45 + 90 = 45 and the main window's top is 50, so the window goes down by 5.
    QTest::newRow("6 bottom to top") << SnapRect{900, -45, 200, 90} << 20 << SnapRect{900, -40, 200, 90};
    // Here the size changes instead of the place: the right edge at 610 comes to 600 by cutting
    // the width from 310 to 300, while the left stays.
    QTest::newRow("7 right to right") << SnapRect{300, 400, 310, 100} << 20 << SnapRect{300, 400, 300, 100};
    // The bottom lies at 500, far from 150, so nothing may change. The next row has it at 155, and
    // there the height shrinks from 55 to 50.
    QTest::newRow("8 bottom to bottom") << SnapRect{900, 400, 200, 100} << 20 << SnapRect{900, 400, 200, 100};
    QTest::newRow("8 bottom to bottom near") << SnapRect{900, 100, 200, 55} << 20 << SnapRect{900, 100, 200, 50};
    // The left edges are exactly 20 apart and do not snap: the gap has to be smaller than the
    // distance.
    QTest::newRow("exactly the distance") << SnapRect{120, 400, 200, 100} << 20 << SnapRect{120, 400, 200, 100};
    // With distance 0 even a gap of one pixel stays, so 0 turns snapping off.
    QTest::newRow("distance 0") << SnapRect{101, 151, 200, 100} << 0 << SnapRect{101, 151, 200, 100};
    // Later tests see earlier changes: the left snapped to 100 makes the right 600, then width stays.
    QTest::newRow("left, then right to right") << SnapRect{105, 400, 490, 100} << 20 << SnapRect{100, 400, 500, 100};
    // Top to the bottom first, then its bottom is far from the top: only the first holds.
    QTest::newRow("top to bottom, not top") << SnapRect{900, 145, 200, 100} << 20 << SnapRect{900, 150, 200, 100};
  }

  // The edge tests work on the rectangle as already changed by the ones before. In "left, then
  // right to right" the left goes from 105 to 100, which puts the right at 590, and the width then
  // grows from 490 to 500 to reach 600.
  void snapping() {
    QFETCH(SnapRect, window);
    QFETCH(int, distance);
    QFETCH(SnapRect, expected);
    // The rows of snapping_data are worked out for this rectangle, with its right edge at 600 and
    // its bottom at 150. Changing it means recalculating them.
    const SnapRect main{100, 50, 500, 100};
    const SnapRect result = SnapToMainWindow(main, window, distance);
    // The fields are compared singly, so a failure tells which one is wrong.
    QCOMPARE(result.Left, expected.Left);
    QCOMPARE(result.Top, expected.Top);
    QCOMPARE(result.Width, expected.Width);
    QCOMPARE(result.Height, expected.Height);
  }

  void toolBarRows() {
    const MainFormSettings d;
    // ToolBar2 and ToolBar3 in the first row, then ToolBar1, then ToolBar4.
    const auto rows = ToolBarRows({{d.ToolBar1_Left, d.ToolBar1_Top},
                                   {d.ToolBar2_Left, d.ToolBar2_Top},
                                   {d.ToolBar3_Left, d.ToolBar3_Top},
                                   {d.ToolBar4_Left, d.ToolBar4_Top}});
    // The result holds positions in the argument list counted from 0, so 1 stands for ToolBar2.
    QCOMPARE(rows, (std::vector<std::vector<int>>{{1, 2}, {0}, {3}}));
    // Equal tops share a row, and inside a row the smaller left comes first: at top 5 the bar at 0
    // precedes the one at 300, at top 30 the bar at 0 precedes the one at 10.
    QCOMPARE(ToolBarRows({{300, 5}, {0, 5}, {10, 30}, {0, 30}}), (std::vector<std::vector<int>>{{1, 0}, {3, 2}}));
  }

  // ---- Start-up

  void startWithoutSettingsFile() {
    QTemporaryDir dir;
    // Declared before the form and so destroyed after it: the recording objects are still there
    // when the window goes away.
    AnsweringDialogs dialogs;
    RecordingLauncher launcher;
    auto form = Start(dir);
    // A QPointer turns null when the splash is deleted, which is what the later wait looks for.
    QPointer<TAboutBox> splash = form->Splash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QVERIFY(form->AboutBoxShown());
    QVERIFY(!form->StartupComplete());
    // The enabled state is refreshed by hand before it is read, here and again after start-up, so
    // the check does not depend on when the program does it.
    form->UpdateActions();
    QVERIFY(!form->Action("acLoadHistory")->isEnabled());
    QVERIFY(WaitStarted(*form));
    QTRY_VERIFY(!splash);
    QVERIFY(!form->AboutBoxShown());
    form->UpdateActions();
    QVERIFY(form->Action("acLoadHistory")->isEnabled());
    QVERIFY(form->Charts().isEmpty());
    QCOMPARE(form->StartAccount->text(), QStringLiteral("1000"));
    QCOMPARE(form->LotParam->currentText(), QStringLiteral("10000"));
    // Both tool windows' defaults are "shown".
    QVERIFY(form->Action("acDebugMonitor")->isChecked());
    QVERIFY(form->DebugMonitor());
    QVERIFY(form->Action("acStatisticLog")->isChecked());
    QVERIFY(form->StatisticLogForm()->isVisible());
    QCOMPARE(form->StatisticLogForm()->Place(), WindowPlace{});
    // AutoRunIDLoader is off: nothing was started.
    QVERIFY(launcher.Requests.isEmpty());
    QVERIFY(dialogs.Messages.isEmpty());
    // Starting alone must not create the settings file.
    QVERIFY(!QFile::exists(dir.filePath("Volmerix.ini")));
  }

  void theMainWindowGoesWithItsSplash() {
    // There is no check after the reset: the test passes if the window can be destroyed while
    // start-up is still pending.
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    auto form = Start(dir);
    QVERIFY(form->Splash());
    form.reset();  // before the first activation has run: the splash still exists
  }

  void mainFormSettingsAreApplied() {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    // ToolBar1 and ToolBar4 share the top 2, with lefts 0 and 400, while the other two lie at 30
    // and 60. LotParam is deliberately not a plain number, to show that its text is kept as it is.
    Write(dir.filePath("Volmerix.ini"),
          "[MainForm]\r\nLeft=30\r\nTop=20\r\nToolBar1_Left=0\r\nToolBar1_Top=2\r\nToolBar2_Left=0\r\nToolBar2_Top=30\r\n"
          "ToolBar3_Left=0\r\nToolBar3_Top=60\r\nToolBar4_Left=400\r\nToolBar4_Top=2\r\nStartAccount=5000\r\n"
          "LotParam=Дх5\r\n[DebugMonitor]\r\nVisible=0\r\n[StatisticLog]\r\nLeft=200\r\nTop=500\r\nHeight=300\r\n"
          "Width=700\r\nVisible=0\r\nColWidths=100; 40\r\n");
    auto form = Start(dir);
    QVERIFY(WaitStarted(*form));
    QCOMPARE(form->pos(), QPoint(30, 20));
    QCOMPARE(form->StartAccount->text(), QStringLiteral("5000"));
    QCOMPARE(form->LotParam->currentText(), QStringLiteral("Дх5"));
    QVERIFY(!form->Action("acDebugMonitor")->isChecked());
    QVERIFY(!form->DebugMonitor());
    QVERIFY(!form->Action("acStatisticLog")->isChecked());
    QVERIFY(!form->StatisticLogForm()->isVisible());
    // WindowPlace lists the height before the width, unlike SnapRect: 300 high and 700 wide.
    QCOMPARE(form->StatisticLogForm()->Place(), (WindowPlace{200, 500, 300, 700}));
    QCOMPARE(form->StatisticLogForm()->ColWidths()[0], 100);
    QCOMPARE(form->StatisticLogForm()->ColWidths()[1], 40);
    // Rows by the saved tops: ToolBar1 and ToolBar4 side by side on top, then ToolBar2, then ToolBar3.
    QTRY_VERIFY(form->ToolBar1->y() < form->ToolBar2->y());
    // Compared without waiting, because the QTRY_VERIFY above has already let the layout settle.
    QCOMPARE(form->ToolBar4->y(), form->ToolBar1->y());
    QVERIFY(form->ToolBar4->x() > form->ToolBar1->x());
    QVERIFY(form->ToolBar2->y() < form->ToolBar3->y());
  }

  void restoreTwoCharts() {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    TwoChartDesktop(dir);
    auto form = Start(dir);
    QVERIFY(WaitStarted(*form));
    QVERIFY2(dialogs.Messages.isEmpty(), qPrintable(dialogs.MessageTexts().join('\n')));
    // The empty CH_3 section must not produce a chart.
    QCOMPARE(form->Charts().size(), 2);
    TCandles* first = form->Charts()[0];
    TCandles* second = form->Charts()[1];
    // Charts are restored in the order of their section numbers, and the last one restored is left
    // active.
    QCOMPARE(form->ActiveChart(), second);
    QCOMPARE(first->Chart().HistoryFileName, dir.filePath("GBPUSD60.txt").toStdString());
    QCOMPARE(second->Chart().HistoryFileName, dir.filePath("USDJPY60.txt").toStdString());
    QCOMPARE(first->Chart().CandleCount > 0, true);
    QCOMPARE(second->Chart().CandleCount > 0, true);

    QCOMPARE(first->pos(), QPoint(40, 300));
    // QSize takes the width first, so the saved Height=420 and Width=700 appear in reverse order.
    QCOMPARE(first->size(), QSize(700, 420));
    QCOMPARE(second->pos(), QPoint(760, 320));
    QCOMPARE(first->UpDownScale->Position(), 60);
    QCOMPARE(first->ScaleValue->currentText(), QStringLiteral("60"));
    QCOMPARE(first->UpDownRatesDelim->Position(), 7);
    QCOMPARE(first->RatesDelimValue->text(), QStringLiteral("7"));
    QCOMPARE(first->UpDownStepRates->Position(), 3);
    QCOMPARE(second->UpDownScale->Position(), 150);
    QCOMPARE(first->HorzScroll->value(), 900);
    QCOMPARE(second->HorzScroll->value(), 500);
    QVERIFY(!first->VertAutoCorrect->isChecked());
    QVERIFY(second->VertAutoCorrect->isChecked());
    // The action shows the state of the active chart, here the second one, although the first has
    // the option off.
    QVERIFY(form->Action("acVertAutoCorrect")->isChecked());
    // The second pane of the splitter has the saved Log_Height. value(1) gives 0 for a missing
    // pane, so the check fails instead of reading outside the list.
    QCOMPARE(first->Splitter->sizes().value(1), 130);
    QCOMPARE(second->Splitter->sizes().value(1), 120);
    QCOMPARE(first->Chart().Profile.BGPeriod(), std::string("4 часа"));
    QCOMPARE(second->Chart().Profile.BGPeriod(), std::string());
    // PanelVisible hides the chart's tool bar.
    QVERIFY(first->ToolBar->isHidden());
    QVERIFY(!second->ToolBar->isHidden());
    // Each chart runs its own trading system.
    QCOMPARE(first->Chart().ScriptFileName, dir.filePath("Channel.js").toStdString());
    // The dialect follows the trading system of each chart: Channel.js runs as JScript and
    // MACross.pas as PascalScript, side by side.
    QCOMPARE(std::string(first->Session().Script.dialect()), std::string("JScript"));
    QCOMPARE(std::string(second->Session().Script.dialect()), std::string("PascalScript"));
    QCOMPARE(form->Currency->text(), QStringLiteral("USD/JPY"));
  }

  void missingTradingSystemTakesTheDefaultProfile() {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    TwoChartDesktop(dir);
    // Removed after the settings were written, so CH_4 still names a trading system that no longer
    // exists.
    QFile::remove(dir.filePath("Channel.js"));
    auto form = Start(dir);
    QVERIFY(WaitStarted(*form));
    QCOMPARE(form->Charts().size(), 2);
    TCandles* first = form->Charts()[0];
    bool said = false;
    for (const std::string& line : first->Chart().Log.Lines())
      said = said || QString::fromStdString(line).contains(QStringLiteral("не найден: ") + dir.filePath("Channel.js"));
    // The loss is reported in the chart's own log, with the full path, and the chart opens all the
    // same.
    QVERIFY(said);
    QCOMPARE(std::string(first->Session().Script.dialect()), std::string("PascalScript"));
    // Nothing was written in the missing file's place.
    QVERIFY(!QFile::exists(dir.filePath("Channel.js")));
  }

  // ---- Closing

  void closingWithYesWritesEverySection() {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    const QString file = TwoChartDesktop(dir);
    auto form = Start(dir);
    QVERIFY(WaitStarted(*form));
    TCandles* first = form->Charts()[0];
    // The place and the scale are made to differ from the settings file, so values merely left
    // over from it can't pass for saved ones.
    first->move(50, 310);
    first->UpDownScale->SetPosition(80);
    // A chart's position in this list becomes the number of its CH_ section. The list, the places
    // and the profiles are taken before closing, while the windows are still open.
    const QList<QWidget*> windows = form->OpenWindows();
    std::vector<ChartWindowSettings> expected;
    std::vector<Profile> profiles;
    std::vector<int> indices;
    for (TCandles* chart : form->Charts()) {
      expected.push_back(form->ChartPlace(chart));
      profiles.push_back(chart->Chart().Profile);
      indices.push_back(static_cast<int>(windows.indexOf(chart)));
    }
    // A setting saved earlier through the one store survives the closing save.
    form->SettingsStore().WriteString("Config", "SpreadGBP", "9");
    QVERIFY(form->SaveSettingsStore());
    // Queued beforehand, since the question is asked inside close().
    dialogs.MessageAnswers << QMessageBox::Yes;
    QVERIFY(form->close());
    QCOMPARE(dialogs.Messages.first().Title, QStringLiteral("Закрытие программы"));
    QCOMPARE(dialogs.Messages.first().Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(form->windowTitle(), QStringLiteral("Закрытие программы..."));

    const IniStore saved = IniStore::Load(file.toStdString());
    QCOMPARE(saved.ReadString("Config", "SpreadGBP", ""), std::string("9"));
    QCOMPARE(SavedChartSections(saved), indices);
    for (size_t i = 0; i < indices.size(); ++i) {
      Profile profile = profiles[i];
      // The section is read into a copy of the profile, and the whole is compared with the
      // original further down.
      Profile read = profile;
      const auto window = LoadChartSection(saved, indices[i], read);
      QVERIFY(window);
      QCOMPARE(window->HistoryFileName, expected[i].HistoryFileName);
      QCOMPARE(window->ScriptFileName, expected[i].ScriptFileName);
      QVERIFY(*window == expected[i]);
      // The background period comes back as a text that is selected in the profile, so the list of
      // periods is put in place before the selection.
      read.BGPeriodItems = profile.BGPeriodItems;
      read.SelectBGPeriod(window->BGPeriod);
      QVERIFY(read == profile);
    }
    // Fixed numbers as well, so the test does not rest only on comparing the program's values with
    // each other.
    QCOMPARE(LoadChartSection(saved, indices[0], profiles[0])->Place.Left, 50);
    QCOMPARE(LoadChartSection(saved, indices[0], profiles[0])->Scale, 80);
    QCOMPARE(LoadMainForm(saved).StartAccount, std::string("1000"));
    QVERIFY(LoadDebugMonitor(saved).Visible);
  }

  void closingWithNoWritesNothingAndCancelKeepsTheProgram() {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    const QString file = TwoChartDesktop(dir);
    const QByteArray before = Bytes(file);
    auto form = Start(dir);
    QVERIFY(WaitStarted(*form));
    // Gives the desktop a change that would show up in the file if "no" saved it after all.
    form->Charts()[0]->move(90, 90);

    dialogs.MessageAnswers << QMessageBox::Cancel;
    // close() returns false when the question is cancelled. The window stays and its usual title
    // is back.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("Volmerix 3.0"));

    dialogs.MessageAnswers << QMessageBox::No;
    form->ExecuteAction("acExit");
    QVERIFY(!form->isVisible());
    // Byte for byte the same, so "no" does not even rewrite the file with equal values.
    QCOMPARE(Bytes(file), before);
  }

  void modifiedTradingSystemIsOfferedOnYesAndNo_data() {
    QTest::addColumn<int>("answer");
    // The button is kept as an int, for which QTest needs no registration, and turned back into a
    // button when it is queued.
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
  }

  void modifiedTradingSystemIsOfferedOnYesAndNo() {
    QFETCH(int, answer);
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    TwoChartDesktop(dir);
    auto form = Start(dir);
    QVERIFY(WaitStarted(*form));
    TCandles* first = form->Charts()[0];
    // The lines are changed directly below, so the mark that makes closing ask about the trading
    // system is set by hand.
    first->Chart().TSModified = true;
    first->Session().Script.lines().push_back("// changed");
    // Close, then "no" to saving the trading system.
    dialogs.MessageAnswers << QMessageBox::StandardButton(answer) << QMessageBox::No;
    QVERIFY(form->close());
    // Two questions in all: one about the desktop and one about the changed trading system. The
    // unchanged second chart asks nothing.
    QCOMPARE(dialogs.Messages.size(), 2);
    QVERIFY(dialogs.Messages[1].Text.contains(QStringLiteral("Channel.js")));
    QCOMPARE(Bytes(dir.filePath("Channel.js")), Bytes(Shell::Sample("Channel.js")));
  }

  void closeDuringALoopEndsIt() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    shell.Form->ExecuteAction("acFirst");
    shell.Form->Settings().VisualLoop = "2";
    shell.Dialogs.MessageAnswers << QMessageBox::Yes;
    // Has to be armed before the loop starts, as ExecuteAction returns only when the loop ends.
    // The timer then fires from inside the running loop.
    QTimer::singleShot(300, shell.Form.get(), [&] { shell.Form->close(); });
    shell.Form->ExecuteAction("acLoop");
    QVERIFY(shell.Form->ProgramClosing());
    QVERIFY(!chart->Session().Running);
    // The loop stopped before the last candle, so it was the closing that ended it.
    QVERIFY(chart->Chart().Num < chart->Chart().CandleCount);
    QVERIFY(!chart->isVisible());
    QVERIFY(QFile::exists(shell.Dir.filePath("Volmerix.ini")));
  }

  void closeDuringTheRestoreEndsIt() {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    // The first chart runs a visible loop after its load, long enough to close meanwhile.
    const QString file = TwoChartDesktop(dir, QStringLiteral("VisualLoop=2\r\n"));
    IniStore store = IniStore::Load(file.toStdString());
    // Switched on for the first chart only. Its loop keeps the restore busy while the timer below
    // closes the window.
    store.WriteString("CH_4", "LoopAfterHistoryLoaded", "1");
    store.Save(file.toStdString());
    auto form = Start(dir);
    dialogs.MessageAnswers << QMessageBox::No;
    QTimer::singleShot(800, form.get(), [&] { form->close(); });
    // Start-up must report its end even when it was cut short, otherwise this wait would run out.
    QVERIFY(WaitStarted(*form));
    QVERIFY(form->ProgramClosing());
    // CH_7 is not opened any more once closing has begun.
    QCOMPARE(form->Charts().size(), 1);
    QVERIFY(form->Charts()[0]->Chart().Num < form->Charts()[0]->Chart().CandleCount);
    QTRY_VERIFY(!form->Splash());
    // Destroys the window here, to show that this works after an interrupted restore.
    form.reset();
  }

  // ---- Dragging with snapping on real windows

  void draggingSnapsTheLogAndMovesTheWindows() {
    Shell shell;
    TMainForm& form = *shell.Form;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    TStatisticLog* log = form.StatisticLogForm();
    form.Action("acStatisticLog")->setChecked(true);
    form.acStatisticLogExecute();
    // The log starts 60 pixels from the main window's left edge, so a distance of 100 catches it.
    form.Settings().StuckSize = "100";
    form.move(100, 0);
    // The window system may carry out a move later, so the positions are waited for before
    // anything is measured from them.
    QTRY_COMPARE(form.pos(), QPoint(100, 0));
    const int mainWidth = form.frameGeometry().width();
    // The log's left edge 60 px right of the main window's, everything else far.
    log->move(160, 500);
    // Makes the log's right edge lie about 250 pixels beyond the main window's, out of reach, so
    // only the left edges can snap.
    log->resize(mainWidth + 190, 200);
    const QPoint far(100 + mainWidth + 400, 800);
    chart->move(far);
    chart->resize(300, 200);
    QTRY_COMPARE(log->pos(), QPoint(160, 500));
    const QSize chartSize = chart->size();

    // Sends the event straight to the image with a chosen global position. A move reports the left
    // button as held even after the release, so the window itself has to remember that the drag is
    // over.
    auto mouse = [&](QEvent::Type type, QPoint global) {
      const QPoint local = form.Image1->mapFromGlobal(global);
      QMouseEvent event(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(form.Image1, &event);
    };
    const QPoint start = form.Image1->mapToGlobal(QPoint(3, 3));
    mouse(QEvent::MouseButtonPress, start);
    mouse(QEvent::MouseMove, start + QPoint(10, 5));
    QCOMPARE(form.pos(), QPoint(110, 5));
    // Moving along by 10 would put the log at 170. That is 60 from the main window's new left of
    // 110, so it snaps there.
    QCOMPARE(log->x(), 110);
    QCOMPARE(log->y(), 505);
    // The chart is beyond the snapping distance and just moves by the same 10 and 5.
    QCOMPARE(chart->pos(), far + QPoint(10, 5));
    QCOMPARE(chart->size(), chartSize);
    mouse(QEvent::MouseMove, start + QPoint(30, 5));
    QCOMPARE(log->x(), 130);
    mouse(QEvent::MouseButtonRelease, start + QPoint(30, 5));
    mouse(QEvent::MouseMove, start + QPoint(60, 5));
    // The move after the release changes nothing: the window stays where the shift of 30 had put
    // it.
    QCOMPARE(form.pos(), QPoint(130, 5));

    // StuckSize "0" snaps nothing: the windows only move along.
    form.Settings().StuckSize = "0";
    log->move(150, 505);
    // `start` was taken before the first drag, and the window has moved since. That does no harm,
    // as only the shift from the pressed point counts.
    mouse(QEvent::MouseButtonPress, start);
    mouse(QEvent::MouseMove, start + QPoint(5, 0));
    QCOMPARE(log->pos(), QPoint(155, 505));
    mouse(QEvent::MouseButtonRelease, start);
  }

  // ---- IDLoader, ReadMe, the about box, hints

  void idLoaderAtStartUp() {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    RecordingLauncher launcher;
    // Every launch reports failure, so the program goes on from the configured folder to the
    // IDLoader folder beside it.
    launcher.Result = false;
    Write(dir.filePath("Volmerix.ini"),
          QStringLiteral("[Config]\r\nAutoRunIDLoader=1\r\nIDLoaderPath=%1\r\n").arg(dir.filePath("loader")));
    auto form = Start(dir);
    QVERIFY(WaitStarted(*form));
    QCOMPARE(launcher.Requests,
             (QList<QUrl>{QUrl::fromLocalFile(dir.filePath("loader/WinRos")),
                          QUrl::fromLocalFile(dir.filePath("IDLoader/WinRos"))}));
    // A failed automatic start brings up no message box.
    QVERIFY(dialogs.Messages.isEmpty());
    // Started by hand and found at once: no second attempt.
    launcher.Requests.clear();
    launcher.Result = true;
    form->ExecuteAction("acIDLoader");
    QCOMPARE(launcher.Requests, QList<QUrl>{QUrl::fromLocalFile(dir.filePath("loader/WinRos"))});
  }

  void readMeOpensTheProgramFoldersFile() {
    Shell shell;
    RecordingLauncher launcher;
    shell.Form->ExecuteAction("ReadMe");
    QCOMPARE(launcher.Requests, QList<QUrl>{QUrl::fromLocalFile(shell.Dir.filePath("ReadMe.txt"))});
    // The file the build puts beside the program: Russian, UTF-8 with a byte-order mark.
    const QByteArray text = Bytes(QStringLiteral(VOLMERIX_SOURCE_DIR "/src/gui/app/ReadMe.txt"));
    // Checked on the raw bytes, because decoding the text may drop the mark.
    QVERIFY(text.startsWith("\xEF\xBB\xBF"));
    QVERIFY(QString::fromUtf8(text).contains(QStringLiteral("Сохранить рабочий стол?")));
  }

  void aboutBox() {
    QByteArray format;
    const QImage picture = ProductPicture(&format);
    QCOMPARE(format, QByteArray("jpeg"));
    QVERIFY(!picture.isNull());

    Shell shell;
    RecordingLauncher launcher;
    bool shownWhileOpen = false;
    QString caption, texts;
    // Registered before the action runs, since the about box blocks until it is closed. The
    // callback presses OK at its end; without that the test would hang.
    WhenModalShown([&](QWidget* widget) {
      auto* box = qobject_cast<TAboutBox*>(widget);
      caption = box->windowTitle();
      // The bar after each text lets the checks below match a label up to its end: "Volmerix|" is
      // not satisfied by a longer text that merely starts so.
      for (QLabel* label : box->findChildren<QLabel*>()) texts += label->text() + QLatin1Char('|');
      shownWhileOpen = shell.Form->AboutBoxShown();
      QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
      QVERIFY(box->Contact->font().underline());
      // The pointer's entry is sent as an event, so the real mouse position plays no part in the
      // bold font.
      QEvent enter(QEvent::Enter);
      QApplication::sendEvent(box->Contact, &enter);
      QVERIFY(box->Contact->font().bold());
      QTest::mouseClick(box->Contact, Qt::LeftButton);
      box->OkButton->click();
    }, &TAboutBox::staticMetaObject);
    shell.Form->ExecuteAction("acAbout");
    QCOMPARE(caption, QStringLiteral("О программе..."));
    QVERIFY(texts.contains(QStringLiteral("Volmerix|")));
    QVERIFY(texts.contains(QStringLiteral("Автоматизация\nторговли на\nвалютном\nрынке\nForex|")));
    QVERIFY(texts.contains(QStringLiteral("Версия 3.0.|")));
    QVERIFY(shownWhileOpen);
    QVERIFY(!shell.Form->AboutBoxShown());
    QCOMPARE(launcher.Requests, QList<QUrl>{QUrl(QStringLiteral("mailto:") + TAboutBox::ContactAddress())});
  }

  void hintsStayAMinute() {
    InstallToolTipTiming();
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 10);
    Shell shell;
    QVERIFY(QTest::qWaitForWindowExposed(shell.Form.get()));
    // Asks for the hint directly instead of waiting for the pointer to rest on the image.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), shell.Form->Image1->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(shell.Form->Image1, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Синхронное перемещение окон с залипанием"));
    QTest::qWait(300);
    QVERIFY(QToolTip::isVisible());
    // A hint is shared by the whole application, so it is taken away before the next test.
    QToolTip::hideText();
  }

  void settingsFileBesideAWritableProgram() {
    QTemporaryDir dir;
    QString note;
    QCOMPARE(ChooseSettingsFile(dir.path(), &note), dir.filePath("Volmerix.ini"));
    QVERIFY(note.isEmpty());
    // A folder that cannot be written (a file, not a folder, as root may write anywhere).
    QStandardPaths::setTestModeEnabled(true);
    const QString missing = dir.filePath("no/such/folder");
    const QString chosen = ChooseSettingsFile(missing, &note);
    QCOMPARE(chosen, QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath("Volmerix.ini"));
    QVERIFY(note.contains(QDir::toNativeSeparators(chosen)));

    // The program in that folder keeps its settings there and says so once, in the first chart's log.
    {
      AnsweringDialogs dialogs;
      // Built directly instead of through Start, so nothing completes the start-up and the flag is
      // set by hand before the histories are loaded.
      TMainForm form(MainFormOptions{{}, missing});
      QCOMPARE(form.SettingsFileName(), chosen);
      form.show();
      form.SetStartupComplete(true);
      QVERIFY(form.LoadHistoryFile(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas")));
      QVERIFY(form.LoadHistoryFile(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas")));
      // Looks for a log line equal to the whole note. Both charts load the same files, so the note
      // is the difference being tested.
      auto told = [&](TCandles* chart) {
        for (const std::string& line : chart->Chart().Log.Lines())
          if (QString::fromStdString(line) == note) return true;
        return false;
      };
      QVERIFY(told(form.Charts()[0]));
      QVERIFY(!told(form.Charts()[1]));
    }
    // The form has been destroyed at the end of the block above, so nothing can write the file
    // again after its removal.
    QFile::remove(chosen);
    QStandardPaths::setTestModeEnabled(false);
  }
};

// Creates the application object and runs the test slots in the order of their declaration, all in
// one process. The moc output is included below because the Q_OBJECT class is defined in a source
// file, not in a header.
QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
