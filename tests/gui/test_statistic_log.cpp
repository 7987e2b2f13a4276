/*
 * Drives the statistics log's window end to end: its actions, tool bar, table, clipboard text,
 * settings and exported workbook. Each test builds its own Shell, which owns the main form, so no
 * records pass from one test to the next. Records enter through the engine that Statistics()
 * returns, and the view picks them up by an explicit Sync() or by itself, in which case the test
 * polls for them. The engine counts a header row, so view row r is engine row r + 1 and the
 * engine's RowCount() is one more than the model's.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/IniStore.h"
#include "optimisation/Optimizer.h"
#include "reports/WorkbookReader.h"
#include "statistic_log/StatisticLogModel.h"
#include "statistic_log/StatisticLogWindow.h"
#include "support/RecordingLauncher.h"
#include "support/Shell.h"
#include "common/QtText.h"

using namespace volmerix;

namespace {


// Fills just two cells, since these are enough to tell records apart: column 1 is compared as the
// currency and column 7 as the trade count. Both are text, so a count is passed as "3" and not as
// a number.
StatisticRow Record(const char* currency, const char* trades) {
  StatisticRow row;
  row[1] = currency;
  row[7] = trades;
  return row;
}

// Shows the window and waits for it, because clicks and focus need a window that is really on the
// screen. The action toggles, so it is executed only when unchecked; a second execution would hide
// the log. The result is null if the window isn't exposed within the wait's time limit.
TStatisticLog* ShowLog(Shell& shell) {
  QAction* action = shell.Form->Action(QStringLiteral("acStatisticLog"));
  if (!action->isChecked()) shell.Form->ExecuteAction(action);
  TStatisticLog* log = shell.Form->StatisticLogForm();
  return QTest::qWaitForWindowExposed(log) ? log : nullptr;
}

// The lines of a clipboard text, CR LF apart.
QStringList Lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

// Takes zero-based view coordinates and logical columns, so the answer doesn't depend on the order
// in which the columns are displayed. It reads the display text, as the table itself does.
QString ViewCell(TStatisticLog* log, int row, int column) {
  return log->Model->index(row, column).data().toString();
}

}  // namespace

// The statistics log's window through its own buttons, the real clipboard and real files.
class StatisticLogTest : public QObject {
  Q_OBJECT
private slots:
  // The same action shows and hides the window, and the window object exists before it is first
  // shown.
  void checkActionShowsAndHides() {
    Shell shell;
    QAction* action = shell.Form->Action(QStringLiteral("acStatisticLog"));
    TStatisticLog* log = shell.Form->StatisticLogForm();
    QVERIFY(log);
    QVERIFY(!log->isVisible());
    QCOMPARE(log->windowTitle(), QStringLiteral("Журнал статистики ТС"));
    QVERIFY(shell.Form->ExecuteAction(action));
    QVERIFY(log->isVisible());
    QVERIFY(shell.Form->ExecuteAction(action));
    QVERIFY(!log->isVisible());
    // Its own close hides it, keeps it and unchecks the action.
    QVERIFY(shell.Form->ExecuteAction(action));
    shell.Form->Statistics().AddRecord(Record("GBP/USD", "3"));
    log->close();
    QVERIFY(!log->isVisible());
    QVERIFY(!action->isChecked());
    // The same pointer after close() proves that the form was hidden and not rebuilt; the record
    // added before closing must still be there when the log is shown again.
    QCOMPARE(shell.Form->StatisticLogForm(), log);
    QVERIFY(shell.Form->ExecuteAction(action));
    QCOMPARE(ViewCell(log, 0, 1), QStringLiteral("GBP/USD"));
  }

  void toolBarAndGrid() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    QStringList captions;
    for (QAction* action : log->ToolBar->actions()) captions << action->text();
    QCOMPARE(captions, (QStringList{"Сбросить статистику в журнал", "Удалить запись", "Скопировать в буфер обмена",
                                    "Отправить в MS Excel", "Очистить журнал"}));
    // Compares pointers: the tool bar carries the main form's own action, so its enabled state and
    // handler are shared with the form.
    QCOMPARE(log->ToolBar->actions().first(), shell.Form->Action(QStringLiteral("acClearStatistic")));
    QCOMPARE(log->Model->columnCount(), 15);
    // A log without records still shows one empty row; the tests of deleting and clearing rely on
    // this.
    QCOMPARE(log->Model->rowCount(), 1);
    for (int c = 0; c < 15; ++c)
      QCOMPARE(log->Model->headerData(c, Qt::Horizontal).toString(), Q(StatisticLogHeader()[static_cast<size_t>(c)]));
    QCOMPARE(log->Log->verticalHeader()->defaultSectionSize(), 17);
    QVERIFY(log->Log->horizontalHeader()->sectionsMovable());
    QCOMPARE(log->Log->selectionMode(), QAbstractItemView::ContiguousSelection);
  }

  // Five pieces come from four lines: title, blank line, header and one empty row, each closed by
  // CR LF, which leaves an empty fifth piece after the split.
  void freshLogCopiesTitleHeaderAndOneEmptyRow() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    // Emptied first, so that text left from an earlier copy can't satisfy the checks.
    QApplication::clipboard()->clear();
    log->CopyToClipBoard->trigger();
    const QStringList lines = Lines(QApplication::clipboard()->text());
    QCOMPARE(lines.size(), 5);  // the text ends with CR LF
    QCOMPARE(lines[0], QStringLiteral("Результаты тестирования ТС в системе Volmerix"));
    QCOMPARE(lines[1], QString());
    QVERIFY(lines[2].startsWith(QStringLiteral("ПРИМЕЧАНИЕ\tВАЛЮТА\t")));
    // Fifteen tabs for fifteen columns: a tab follows the last cell too, so splitting a row on
    // tabs gives sixteen pieces.
    QCOMPARE(lines[2].count(QLatin1Char('\t')), 15);
    QCOMPARE(lines[3], QString(15, QLatin1Char('\t')));
    QCOMPARE(lines[4], QString());
  }

  void deleteRecordEmptiesTheOnlyRowAndRemovesOneOfSeveral() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    StatisticLog& engine = shell.Form->Statistics();
    engine.AddRecord(Record("GBP/USD", "1"));
    log->Sync();
    log->DeleteRecord->trigger();
    // Deleting the only record blanks it and keeps the row: the engine still has two rows, the
    // header and the empty one, and the view has one.
    QCOMPARE(engine.RowCount(), 2);
    QCOMPARE(log->Model->rowCount(), 1);
    QCOMPARE(ViewCell(log, 0, 1), QString());

    // The first of these records takes over the empty row, so three additions give three rows and
    // not four.
    for (const char* trades : {"1", "2", "3"}) engine.AddRecord(Record("EUR/USD", trades));
    log->Sync();
    QCOMPARE(log->Model->rowCount(), 3);
    // The user picks the middle row and deletes it.
    QTest::mouseClick(log->Log->viewport(), Qt::LeftButton, {}, log->Log->visualRect(log->Model->index(1, 7)).center());
    // The click on view row 1 has moved the engine's current row to 2, and that is the row
    // DeleteRecord removes. Trades "1" and "3" must remain.
    QCOMPARE(engine.CurrentRow(), 2);
    log->DeleteRecord->trigger();
    QCOMPARE(log->Model->rowCount(), 2);
    QCOMPARE(ViewCell(log, 0, 7), QStringLiteral("1"));
    QCOMPARE(ViewCell(log, 1, 7), QStringLiteral("3"));
  }

  void firstRecordAfterClearLogFillsRowOne() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    StatisticLog& engine = shell.Form->Statistics();
    for (const char* trades : {"1", "2"}) engine.AddRecord(Record("EUR/USD", trades));
    log->Sync();
    log->ClearLog->trigger();
    QCOMPARE(log->Model->rowCount(), 1);
    QCOMPARE(ViewCell(log, 0, 1), QString());

    // A run and "Сбросить статистику в журнал" from the log's tool bar.
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    // The expected count is read from the chart's finished run, so the test follows the sample
    // data and has no fixed number to keep up to date.
    const QString trades = QString::number(chart->Session().Trading.Statistics.Trades);
    // widgetForAction gives null for an action that isn't on this bar, hence the check before the
    // click.
    auto* button = log->ToolBar->widgetForAction(shell.Form->Action(QStringLiteral("acClearStatistic")));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // Still one row: the new record went into the row that ClearLog had left empty.
    QCOMPARE(log->Model->rowCount(), 1);
    QCOMPARE(ViewCell(log, 0, 1), QStringLiteral("GBP/USD"));
    QCOMPARE(ViewCell(log, 0, 7), trades);
    QCOMPARE(log->Log->currentIndex().row(), 0);
  }

  void rowsWrittenElsewhereShowWithoutAnEvent() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    // As the parallel optimiser writes them: straight into the log.
    for (int i = 1; i <= 30; ++i) shell.Form->Statistics().AddRecord(Record("GBP/USD", std::to_string(i).c_str()));
    // No Sync() here: QTRY_COMPARE runs the event loop until the view has caught up by itself or
    // the time runs out.
    QTRY_COMPARE(log->Model->rowCount(), 30);
    QCOMPARE(ViewCell(log, 29, 7), QStringLiteral("30"));
    // The current row is the last record written.
    QCOMPARE(log->Log->currentIndex().row(), 29);
  }

  // The auto-substitution loop on two workers: the rows come in from the
  // calling thread without a chart event.
  void optimisationFillsTheView() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("Channel.pas"));
    QVERIFY(chart);
    OptimizerResult result;
    {
      // The guard lives for the run alone and is released at the closing brace, before the event
      // loop is run to wait for the rows.
      TCandles::EngineCall call(*chart);
      OptimizerOptions options;
      options.Jobs = 2;
      result = RunOptimisation(chart->Driver(), options);
    }
    QVERIFY(result.Tests > 1);
    // More than two engine rows means at least two records besides the header, so the loop below
    // doesn't pass on a single row.
    QVERIFY(shell.Form->Statistics().RowCount() > 2);
    QTRY_COMPARE(log->Model->rowCount(), shell.Form->Statistics().RowCount() - 1);
    for (int r = 0; r < log->Model->rowCount(); ++r) {
      // The note column holds the parameter that the optimiser tried, so each row can be traced to
      // its run.
      QVERIFY(ViewCell(log, r, 0).startsWith(QStringLiteral("ChannelLen=")));
      QCOMPARE(ViewCell(log, r, 1), QStringLiteral("GBP/USD"));
    }
  }

  void noteTypedInTheViewGoesIntoTheLog() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    shell.Form->Statistics().AddRecord(Record("GBP/USD", "4"));
    log->Sync();
    const QModelIndex note = log->Model->index(0, 0);
    log->Log->setCurrentIndex(note);
    log->Log->edit(note);
    // The table creates its editor on demand and gives it the focus, which is how the test finds
    // it. The cast gives null if something else has the focus.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("fast 10/30"));
    // Enter commits the edit (the delegate does it from the event loop).
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(shell.Form->Statistics().Row(1)[0], std::string("fast 10/30"));
    QCOMPARE(ViewCell(log, 0, 0), QStringLiteral("fast 10/30"));
    // The edit must change the note alone and leave the rest of the record as it was.
    QCOMPARE(shell.Form->Statistics().Row(1)[1], std::string("GBP/USD"));
  }

  void clickShowsTheCellInTheHint() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    StatisticRow row = Record("GBP/USD", "4");
    row[0] = "a long note that the column cannot show whole";
    shell.Form->Statistics().AddRecord(row);
    log->Sync();
    QTest::mouseClick(log->Log->viewport(), Qt::LeftButton, {}, log->Log->visualRect(log->Model->index(0, 0)).center());
    QCOMPARE(log->Log->toolTip(), QStringLiteral("a long note that the column cannot show whole"));
  }

  void movedColumnsKeepTheirHeaders() {
    Shell shell;
    TStatisticLog* log = ShowLog(shell);
    QHeaderView* header = log->Log->horizontalHeader();
    // Moves the second column to visual position 10. Its logical index stays 1, and the model's
    // headers and cells are addressed by logical index, so the data must not shift.
    header->moveSection(1, 10);
    QCOMPARE(header->logicalIndex(10), 1);
    shell.Form->Statistics().AddRecord(Record("USD/JPY", "9"));
    log->Sync();
    QCOMPARE(log->Model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ВАЛЮТА"));
    QCOMPARE(ViewCell(log, 0, 1), QStringLiteral("USD/JPY"));
  }

  void colWidthsAndPlace() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("source.ini"));
    IniStore settings;
    settings.WriteString("StatisticLog", "ColWidths", "100; 50");
    settings.WriteInteger("StatisticLog", "Left", 30);
    settings.WriteInteger("StatisticLog", "Top", 40);
    settings.WriteInteger("StatisticLog", "Height", 300);
    settings.WriteInteger("StatisticLog", "Width", 700);
    settings.Save(ini.toStdString());
    // The settings file has to be saved before this Shell is built with its path, as the window's
    // widths and place are checked straight afterwards.
    Shell shell(ini);
    TStatisticLog* log = shell.Form->StatisticLogForm();
    ColumnWidths widths = log->ColWidths();
    QCOMPARE(widths[0], 100);
    QCOMPARE(widths[1], 50);
    // The key lists two widths for a longer table; the columns it doesn't mention get the default
    // width.
    for (size_t c = 2; c < widths.size(); ++c) QCOMPARE(widths[c], TStatisticLog::DefaultColumnWidth);
    // WindowPlace is ordered left, top, height, width, so 300 is the height and 700 the width.
    QCOMPARE(log->Place(), (WindowPlace{30, 40, 300, 700}));

    // Without the key the log takes the program's widths.
    Shell plain;
    QCOMPARE(plain.Form->StatisticLogForm()->ColWidths(), StatisticLogSettings{}.ColWidths);

    // The desktop's saving writes what the window shows.
    widths[5] = 77;
    log->SetColWidths(widths);
    log->SetPlace({10, 20, 330, 640});
    IniStore desktop;
    log->SavePlace(desktop);
    const StatisticLogSettings saved = LoadStatisticLog(desktop);
    QCOMPARE(saved.ColWidths, widths);
    QCOMPARE(saved.Place, (WindowPlace{10, 20, 330, 640}));
    // The log was never shown in this test, so it is saved as hidden.
    QVERIFY(!saved.Visible);
  }

  void workbookOpensOnTheDesktop() {
    Shell shell;
    // The workbook goes into the temporary folder: this test's own.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", shell.Dir.path().toLocal8Bit());
    // Restores the variable even when a failed check leaves the test early. Declared after shell,
    // the guard runs before the Shell and its folder are destroyed.
    auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
    QVERIFY(TStatisticLog::WorkbookFileName().startsWith(shell.Dir.path()));
    // Records the requests to open a file, so the test can compare the URL asked for.
    RecordingLauncher launcher;
    TStatisticLog* log = ShowLog(shell);
    StatisticRow row = Record("GBP/USD", "12");
    row[0] = "заметка";
    shell.Form->Statistics().AddRecord(row);
    shell.Form->Statistics().AddRecord(Record("EUR/USD", "7"));
    QApplication::clipboard()->clear();
    log->PasteToExcel->trigger();

    // The clipboard holds the table, the workbook the same cells.
    const QStringList lines = Lines(QApplication::clipboard()->text());
    QCOMPARE(lines.size(), 6);
    const QString file = TStatisticLog::WorkbookFileName();
    QVERIFY(QFile::exists(file));
    const Worksheet sheet = ReadXlsxWorksheet(file.toStdString());
    // The last piece after the final CR LF is empty and is skipped. Worksheet cells count from
    // one, so lines[3], the first record, is sheet row 4. The limit of 15 drops the piece after
    // the closing tab, and the check on cells.size() covers the title and blank lines, which have
    // fewer cells.
    for (int r = 0; r < lines.size() - 1; ++r) {
      const QStringList cells = lines[r].split(QLatin1Char('\t'));
      for (int c = 0; c < 15 && c < cells.size(); ++c) QCOMPARE(Q(sheet.Text(r + 1, c + 1)), cells[c]);
    }
    QCOMPARE(Q(sheet.Text(4, 1)), QStringLiteral("заметка"));
    QCOMPARE(launcher.Requests.size(), 1);
    QCOMPARE(launcher.Requests[0], QUrl::fromLocalFile(file));
    QVERIFY(shell.Dialogs.Messages.isEmpty());

    // Nothing opens it: a box names the file.
    launcher.Result = false;
    log->PasteToExcel->trigger();
    QCOMPARE(shell.Dialogs.Messages.size(), 1);
    QCOMPARE(shell.Dialogs.Messages[0].Icon, QMessageBox::Critical);
    QVERIFY(shell.Dialogs.Messages[0].Text.contains(QDir::toNativeSeparators(file)));
    // The table is on the clipboard even though the workbook couldn't be opened.
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Результаты тестирования")));
  }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(StatisticLogTest)
#include "test_statistic_log.moc"
