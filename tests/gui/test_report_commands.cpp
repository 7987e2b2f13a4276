/*
 * Drives the main form's report import and trade export through their menu actions, with file
 * dialogs, messages and the launch of the outside program recorded instead of shown. Each test
 * builds its own Shell and queues the dialog answers it needs before executing an action, because
 * the action asks for the file before it returns. Results are then read from the session's
 * statistics, the chart's log and the recorded requests. The export test also compares the written
 * file with lines computed from the same session.
 */
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/Cp1251.h"
#include "reports/TradeExport.h"
#include "support/RecordingLauncher.h"
#include "support/Shell.h"

using namespace volmerix;

namespace {

// The macro is joined to the folder name as adjacent literals, so it must expand to a string
// literal.
QString Report(const char* name) { return QStringLiteral(VOLMERIX_TEST_DATA "/reports/") + QString::fromUtf8(name); }

// Copies the log in its own order, so first() is the first line of the log and the tail holds the
// newest summary.
QStringList LogLines(TCandles* chart) {
  QStringList lines;
  for (const std::string& line : chart->Chart().Log.Lines()) lines << QString::fromStdString(line);
  return lines;
}

int CountStarting(const QStringList& lines, const QString& prefix) {
  int n = 0;
  for (const QString& line : lines) n += line.startsWith(prefix) ? 1 : 0;
  return n;
}

}  // namespace

// "Статистика реальных сделок по краткому отчету IDSystem..." and "Экспорт
// сделок в CSV-файл для обработки в XpressAnal" through the menu's actions.
class ReportCommandsTest : public QObject {
  Q_OBJECT
private slots:
  // Both file formats hold to the same expectations in the test below, down to the text of the log
  // lines.
  void reportWithOnePosition_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << Report("report_one_position.xlsx");
    QTest::newRow("xls") << Report("report_one_position.xls");
  }
  void reportWithOnePosition() {
    QFETCH(QString, file);
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"));
    QVERIFY(chart);
    // Another deposit first: the report's balance must replace it.
    shell.Form->StartAccount->setText(QStringLiteral("5000"));
    // The handler is called directly, so the 5000 reaches the session whatever signal of the field
    // it is connected to.
    shell.Form->StartAccountChange();
    shell.Dialogs.OpenAnswers << file;
    QVERIFY(shell.Form->ExecuteAction(QStringLiteral("acCalcExcelStatistic")));
    QCOMPARE(shell.Dialogs.OpenRequests.last().Filter, QStringLiteral("Файлы MS Excel (*.xls *.xlsx)"));

    QCOMPARE(shell.Form->StartAccount->text(), QStringLiteral("1000"));
    // The balance has to arrive in the session's input as well as in the visible field; the input
    // is kept as text.
    QCOMPARE(chart->Session().Inputs.StartAccount, std::string("1000"));
    const TStatisticsRec& stats = chart->Session().Trading.Statistics;
    QCOMPARE(stats.Trades, 1);
    QCOMPARE(stats.Lost, 1);
    const QStringList lines = LogLines(chart);
    QCOMPARE(lines.first(), QStringLiteral("Стартовый депозит: 1000$"));
    const QStringList summary = lines.mid(lines.size() - 5);
    QVERIFY2(summary[0].startsWith(QStringLiteral("Итоговый депозит: ")), qPrintable(summary[0]));
    QCOMPARE(summary[1], QStringLiteral("Статистика за период с 15.03.2024 10:30 по 15.03.2024 14:05:"));
    // One trade, and that one lost, gives -1, which fits wins minus losses: 0 - 1.
    QCOMPARE(summary[2], QStringLiteral("Всего сделок: 1, перевес: -1"));
    QVERIFY(summary[3].startsWith(QStringLiteral("Чистая прибыль: ")));
    QVERIFY(summary[4].startsWith(QStringLiteral("МИДД: ")));
    QVERIFY(shell.Dialogs.Messages.isEmpty());
    // The chart shows it: its status bar counts the trade.
    QCOMPARE(chart->StatusText(0), QStringLiteral("1"));
  }

  void reportWithInterleavedPositions() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"));
    shell.Dialogs.OpenAnswers << Report("report_interleaved.xlsx");
    QVERIFY(shell.Form->ExecuteAction(QStringLiteral("acCalcExcelStatistic")));
    QCOMPARE(shell.Form->StartAccount->text(), QStringLiteral("2000"));
    QCOMPARE(chart->Session().Trading.Statistics.Trades, 2);
    const QStringList lines = LogLines(chart);
    // The summary must be logged once for the whole report, not once for each position closed on
    // the way.
    QCOMPARE(CountStarting(lines, QStringLiteral("Итоговый депозит: ")), 1);
    // This is the same line as summary[2] in the test above: size - 5 + 2 is size - 3.
    QCOMPARE(lines[lines.size() - 3], QStringLiteral("Всего сделок: 2, перевес: 2"));
  }

  void reportWithABadCellLogsTheRow() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"));
    shell.Dialogs.OpenAnswers << Report("report_bad_cell.xlsx");
    QVERIFY(shell.Form->ExecuteAction(QStringLiteral("acCalcExcelStatistic")));
    const QStringList lines = LogLines(chart);
    QCOMPARE(CountStarting(lines, QStringLiteral("Ошибка при обработке строки ")), 1);
    // A bad row ends the import without a summary, so the error line and the final balance never
    // appear together here.
    QCOMPARE(CountStarting(lines, QStringLiteral("Итоговый депозит: ")), 0);
    // The position before the bad row stays.
    QCOMPARE(chart->Session().Trading.Statistics.Trades, 1);
  }

  // Without a chart the action must stop before it asks for a file. With a chart, an empty answer
  // list stands for a cancelled dialog, and the trades made by the loaded system must survive it.
  void reportWithoutAChartOrCancelledDoesNothing() {
    Shell shell;
    QVERIFY(shell.Form->ExecuteAction(QStringLiteral("acCalcExcelStatistic")));
    QCOMPARE(shell.Dialogs.OpenRequests.size(), 0);
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    const int trades = chart->Session().Trading.Statistics.Trades;
    QVERIFY(trades > 0);
    QVERIFY(shell.Form->ExecuteAction(QStringLiteral("acCalcExcelStatistic")));  // the dialog is cancelled
    QCOMPARE(shell.Dialogs.OpenRequests.size(), 1);
    QCOMPARE(chart->Session().Trading.Statistics.Trades, trades);
  }

  void exportWritesTheTradesAndOpensXpressAnal() {
    Shell shell;
    // Has to exist before the action runs, so that the file the export opens lands in Requests.
    RecordingLauncher launcher;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    QAction* action = shell.Form->Action(QStringLiteral("CSVXpressAnal"));
    // The enabled state is refreshed by this call, so it must come between loading the system and
    // looking at the action.
    shell.Form->UpdateActions();
    QVERIFY(action->isEnabled());
    const QString file = shell.Dir.filePath(QStringLiteral("trades.csv"));
    shell.Dialogs.SaveAnswers << file;
    QVERIFY(shell.Form->ExecuteAction(action));

    const FileDialogRequest& request = shell.Dialogs.SaveRequests.last();
    const QString folder = QDir(shell.Form->ProgramFolder()).filePath(QStringLiteral("XpressAnal"));
    // Folder carries a whole path here: the folder plus the file name that the dialog proposes.
    QCOMPARE(request.Folder, QDir(folder).filePath(QStringLiteral("QOR_GBP_USD[60].csv")));
    QCOMPARE(request.Filter, QStringLiteral("Файлы XpressAnal (*.csv);;Все файлы (*)"));

    const ChartSession& s = chart->Session();
    const std::vector<std::string> expected =
        TradeExportLines(s.Chart, s.LogCaption, s.Trading.Position.OpenLot, 0);
    const std::string bytes = ReadFileBytes(file.toStdString());
    // Line ends are checked on the raw bytes, before the text is converted and split into lines.
    QVERIFY(bytes.find("\r\n") != std::string::npos);
    const std::vector<std::string> written = SplitLines(Cp1251ToUtf8(bytes));
    QCOMPARE(written.size(), expected.size());
    // The first line tells of the file's creation and may differ between two calls, so its
    // beginning alone is compared and the loop starts at 1.
    QVERIFY(QString::fromStdString(written[0]).startsWith(QStringLiteral("; The file is created ")));
    for (size_t i = 1; i < expected.size(); ++i) QCOMPARE(written[i], expected[i]);
    // Seven lines are fixed and each trade adds one: 3 trades would make 10 lines.
    QCOMPARE(static_cast<int>(written.size()), 7 + s.Chart.TradeCount);

    QCOMPARE(launcher.Requests.size(), 1);
    // What gets opened is the workbook in the program's folder, not the CSV file just written.
    QCOMPARE(launcher.Requests[0], QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("XpressAnal_v1.3_t1.31.xls"))));
    QVERIFY(shell.Dialogs.Messages.isEmpty());
  }

  void exportThatCannotBeWrittenSaysSo() {
    Shell shell;
    RecordingLauncher launcher;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    // The parent folder does not exist, so opening the file for writing fails. The action still
    // returns true; the failure shows as one critical message and no launch.
    shell.Dialogs.SaveAnswers << shell.Dir.filePath(QStringLiteral("no such folder/trades.csv"));
    QVERIFY(shell.Form->ExecuteAction(QStringLiteral("CSVXpressAnal")));
    QCOMPARE(shell.Dialogs.Messages.size(), 1);
    QCOMPARE(shell.Dialogs.Messages[0].Icon, QMessageBox::Critical);
    QVERIFY(launcher.Requests.isEmpty());

    // Cancelled: nothing written, nothing opened.
    QVERIFY(shell.Form->ExecuteAction(QStringLiteral("CSVXpressAnal")));
    QVERIFY(launcher.Requests.isEmpty());
  }

  void exportIsEnabledWithClosedTradesOnly() {
    Shell shell;
    QAction* action = shell.Form->Action(QStringLiteral("CSVXpressAnal"));
    shell.Form->UpdateActions();
    QVERIFY(!action->isEnabled());
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"));
    QVERIFY(chart);
    shell.Form->UpdateActions();
    QVERIFY(!action->isEnabled());
    // The action was just found disabled, so this also requires acClearStatistic to be disabled
    // while there are no trades.
    QCOMPARE(action->isEnabled(), shell.Form->Action(QStringLiteral("acClearStatistic"))->isEnabled());
  }
};

QTEST_MAIN(ReportCommandsTest)
#include "test_report_commands.moc"
