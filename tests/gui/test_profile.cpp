/*
 * Drives the history profile window on a chart loaded from a sample history and checks that what
 * is typed, clicked or generated reaches the chart's Profile and candles, the statistics log or
 * the settings file. Fixture loads the chart and opens the window; the tests then act on the
 * widgets and read the model behind them. The loop tests rely on Loop1Run->click() returning after
 * the loop has ended while timers still fire inside it, so WhileRunning must be set up before the
 * click. A sequential run gives the reference log that a parallel run has to match.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/IniStore.h"
#include "config/Config.h"
#include "market_data/RandomHistory.h"
#include "profile/CandlesProfile.h"
#include "profile/SignalPicture.h"
#include "settings/ProfileKeys.h"
#include "support/Shell.h"

using namespace volmerix;

namespace {

// Channel breakout over the parameters Opt2 (exit length less two) and Opt3
// (channel length), set up as the optimiser's example: Opt2 1..2 step 1,
// Opt3 10..20 step 10.
const char* OptSystem =
    "var\r\n  Upper, Lower, ExitLow, ExitHigh, Price: real;\r\n  Len, ExLen: integer;\r\nbegin\r\n"
    "  Len := Opt3;\r\n  ExLen := Opt2 + 2;\r\n  if Num > MinCandle + Len then\r\n  begin\r\n"
    "    Upper := PriceChannel(Len, _High, Num - 1);\r\n    Lower := PriceChannel(Len, _Low, Num - 1);\r\n"
    "    ExitLow := PriceChannel(ExLen, _Low, Num - 1);\r\n    ExitHigh := PriceChannel(ExLen, _High, Num - 1);\r\n"
    "    Price := Get(_Close);\r\n    if OpenLot = 0 then\r\n    begin\r\n"
    "      if Price > Upper then SetLot := 10000 else if Price < Lower then SetLot := -10000;\r\n"
    "    end\r\n    else if (OpenLot > 0) and (Price < ExitLow) then SetLot := -OpenLot\r\n"
    "    else if (OpenLot < 0) and (Price > ExitHigh) then SetLot := -OpenLot;\r\n  end;\r\nend.\r\n"
    "[Config]\r\nSyntaxType=PascalScript\r\nLayersCount=2\r\n[ForeignParams]\r\n"
    "Opt2=5, 1, 1, 2, 1, 1 // выход\r\nOpt3=30, 1, 10, 20, 10, 10 // канал\r\n";

// Window stays null when the sample does not load, so each test that makes a Fixture checks
// f.Window before using it.
struct Fixture {
  Shell Sh;
  TCandles* Chart = nullptr;
  TCandlesProfile* Window = nullptr;

  // With withSystem the script above is written into the shell's directory and loaded along with
  // the history; without it the path stays empty and the chart has the single parameter Opt2,
  // which parameterButtons counts on.
  explicit Fixture(bool withSystem = false) {
    QString system;
    if (withSystem) {
      system = Sh.Dir.filePath(QStringLiteral("Opt.pas"));
      QFile file(system);
      if (file.open(QIODevice::WriteOnly)) file.write(OptSystem);
    }
    // The chart opens a copy, so the shared sample is not the file the program works on.
    Chart = Sh.Load(Sh.Copy(Shell::Sample("EURUSDD.txt")), system);
    if (!Chart) return;
    Sh.Form->ExecuteAction(QStringLiteral("acCandlesProfile"));
    Window = Chart->ProfileWindow(false);
  }
  Profile& Model() { return Chart->Chart().Profile; }
};

// A missing edit means a misspelt key in the test itself. qFatal ends the whole run there, so
// callers can use the result without a null check.
QLineEdit* EditOf(TCandlesProfile* w, const char* key) {
  QLineEdit* edit = w->Edit(QLatin1String(key));
  if (!edit) qFatal("no edit %s", key);
  return edit;
}

// Everything goes through key events, so the handlers see each state on the way: typing 50 passes
// through the empty text and 5. If a handler corrects the text and leaves it selected, the next
// key replaces the correction. With empty `keys` the edit is just cleared.
void Retype(QLineEdit* edit, const QString& keys) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, keys);
}

// Makes a row readable in the failure message of the parallel stop test.
QString RowText(const StatisticRow& row) {
  QStringList cells;
  for (const std::string& cell : row) cells << QString::fromStdString(cell);
  return cells.join(QLatin1Char(' '));
}

// The log's records; an empty log keeps one blank row, which is none.
std::vector<StatisticRow> Records(const StatisticLog& log) {
  // Row 0 is skipped, here and in Notes. A row is judged blank by column 1, because column 0 holds
  // the note.
  std::vector<StatisticRow> rows;
  for (int row = 1; row < log.RowCount(); ++row)
    if (!log.Row(row)[1].empty()) rows.push_back(log.Row(row));
  return rows;
}

// Unlike Records this keeps blank rows, so an empty log gives one empty note and not an empty
// list.
QStringList Notes(StatisticLog& log) {
  QStringList notes;
  for (int row = 1; row < log.RowCount(); ++row) notes << QString::fromStdString(log.Row(row)[0]);
  return notes;
}

// Runs `act` every millisecond while a loop runs, until it returns true.
void WhileRunning(std::function<bool()> act) {
  // `act` usually captures locals of the test by reference, so it has to return true before they
  // go out of scope; until then the timer keeps calling it.
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
    // deleteLater and not delete, because the timer is still emitting and owns the lambda that is
    // running.
    if (act()) timer->deleteLater();
  });
  timer->start(1);
}

// The first and last row of `color` in column x of the picture, or {-1, -1}.
std::pair<int, int> Extent(const QImage& image, int x, QColor color) {
  // The rows between the two ends are not looked at, so an outline with a hollow middle gives the
  // same extent as a filled shape.
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    if (image.pixelColor(x, y) == color) {
      if (first < 0) first = y;
      last = y;
    }
  return {first, last};
}

}  // namespace

class ProfileTest : public QObject {
  Q_OBJECT
private slots:
  void opensFromTheMainWindow() {
    Fixture f;
    QVERIFY(f.Window);
    QVERIFY(f.Window->isVisible());
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Профиль истории"));
    QVERIFY(f.Window->minimumWidth() == 446 && f.Window->minimumHeight() == 487);
    QCOMPARE(f.Window->Pages->currentIndex(), 0);
    // The action is checkable, yet opening the window through it leaves the check mark off.
    QVERIFY(!f.Sh.Form->Action(QStringLiteral("acCandlesProfile"))->isChecked());
    QVERIFY(f.Window->DefaultButton->isVisibleTo(f.Window));
    // Showing fills the generator's defaults of the chart's period.
    QCOMPARE(EditOf(f.Window, "RndShadowDelim")->text(), QStringLiteral("1.3"));
    QCOMPARE(EditOf(f.Window, "RndBalWhite")->text(), QStringLiteral("3"));
    QVERIFY(!EditOf(f.Window, "RndVolatile")->text().isEmpty());
  }

  // Each edit as the user types it; "paste" sets the whole text as a paste does.
  void editsFollowTheModelsRules_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A text corrected by the model ends up selected, ready to be typed over. Where keys were
    // merely dropped or cut off, as in 4a and 1234, nothing is selected.
    QTest::addColumn<bool>("selected");
    // Whether the chart is marked as changed depends on the field and not on the correction:
    // LoadCandles and Code_Absent mark it, MinCandle and LastCandle do not.
    QTest::addColumn<bool>("marksChanged");
    QTest::newRow("MinCandle 0") << "MinCandle" << false << "0" << "1" << true << false;
    QTest::newRow("MinCandle past the count") << "MinCandle" << false << "5000" << "1000" << true << false;
    QTest::newRow("LoadCandles negative") << "LoadCandles" << true << "-3" << "0" << true << true;
    QTest::newRow("LoadCandles no number") << "LoadCandles" << true << "x" << "0" << true << true;
    QTest::newRow("LoadCandles letters filtered") << "LoadCandles" << false << "4a" << "4" << false << true;
    QTest::newRow("LastCandle negative") << "LastCandle" << true << "-1" << "0" << true << false;
    QTest::newRow("Code_Absent three characters") << "Code_Absent" << false << "1234" << "123" << false << true;
  }
  void editsFollowTheModelsRules() {
    QFETCH(QString, key);
    QFETCH(bool, paste);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, selected);
    QFETCH(bool, marksChanged);
    Fixture f;
    QVERIFY(f.Window);
    // Cleared once the window is open, so that a flag found set afterwards comes from the edit
    // under test.
    f.Chart->Chart().TSModified = false;
    QLineEdit* edit = EditOf(f.Window, key.toLatin1().constData());
    // setText sends no key events and so gets past the key filter: a typed letter is dropped, as
    // in 4a, while the pasted x arrives whole and has to be corrected to 0.
    if (paste)
      edit->setText(typed);
    else
      Retype(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->hasSelectedText(), selected);
    QCOMPARE(f.Chart->Chart().TSModified, marksChanged);
    // Any key other than the first three is read from Code_Absent, so a table row for another
    // field needs a branch of its own here.
    QCOMPARE(QString::fromStdString(f.Model().*(key == "MinCandle" ? &Profile::MinCandle
                                               : key == "LoadCandles" ? &Profile::LoadCandles
                                               : key == "LastCandle"  ? &Profile::LastCandle
                                                                      : &Profile::Code_Absent)),
             shown);
  }

  void leavingAnEditAppliesItsDefault_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The default depends on the field: an empty ShowFPCount becomes 0 but an empty CandleWidth
    // becomes 1. A rejected number is replaced and not repaired, so 05 turns into 1 and not into
    // 5.
    QTest::newRow("Code_Candles 0") << "Code_Candles" << "0" << "1";
    QTest::newRow("ShowFPCount empty") << "ShowFPCount" << "" << "0";
    QTest::newRow("width empty") << "CandleWidth" << "" << "1";
    QTest::newRow("debug scale 05") << "DebugScale" << "05" << "1";
    QTest::newRow("Code_Small empty") << "Code_Small" << "" << "0";
  }
  void leavingAnEditAppliesItsDefault() {
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture f;
    QVERIFY(f.Window);
    QLineEdit* edit = EditOf(f.Window, key.toLatin1().constData());
    Retype(edit, typed);
    // Return makes QLineEdit emit editingFinished, as losing the focus does.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
  }

  void raisingMinCandleRestartsTheTest() {
    Fixture f;
    QVERIFY(f.Window);
    // With the initial MinCandle the test starts at candle 1. Raising the minimum to 50 must then
    // move the current candle along to 50, since it may not stay below the minimum.
    f.Sh.Form->ExecuteAction(QStringLiteral("acFirst"));
    QCOMPARE(f.Chart->Chart().Num, 1);
    Retype(EditOf(f.Window, "MinCandle"), QStringLiteral("50"));
    QCOMPARE(f.Model().MinCandle, std::string("50"));
    QCOMPARE(f.Chart->Chart().Num, 50);
  }

  void checksAndColoursReachTheModel() {
    Fixture f;
    QVERIFY(f.Window);
    f.Window->Check(QStringLiteral("ShowOrders"))->click();
    QVERIFY(f.Model().ShowOrders);
    // The panel starts visible, so the first click hides the chart's tool bar and the second
    // brings it back.
    f.Window->Check(QStringLiteral("PanelVisible"))->click();
    QVERIFY(!f.Model().PanelVisible);
    QVERIFY(!f.Chart->ToolBar->isVisible());
    f.Window->Check(QStringLiteral("PanelVisible"))->click();
    QVERIFY(f.Chart->ToolBar->isVisible());
  }

  void typedSignalMarksTheChartChanged() {
    Fixture f;
    QVERIFY(f.Window);
    f.Chart->Chart().TSModified = false;
    QTableWidget* grid = f.Window->Signals;
    grid->setFocus();
    grid->setCurrentCell(3, SignalFirstColumn);
    QTest::keyClicks(grid, QStringLiteral("a-"));  // the letter is refused, the "-" opens the editor
    // An open cell editor is a child of the view's viewport. Finding it with just "-" in it shows
    // that the letter neither opened it nor got into it.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("-"));
    // The editor has a filter of its own: x is dropped, and "-" followed by "1x.5" gives "-1.5".
    QTest::keyClicks(editor, QStringLiteral("1x.5"));
    QCOMPARE(editor->text(), QStringLiteral("-1.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->item(3, SignalFirstColumn)->text(), QStringLiteral("-1.5"));  // the commit is queued
    QCOMPARE(f.Model().Signals.Cell(3, SignalFirstColumn), std::string("-1.5"));
    QVERIFY(f.Chart->Chart().TSModified);
  }

  void signalMapShowsTheDefaultAndAStoredProfile() {
    Fixture f;
    QVERIFY(f.Window);
    // The expected texts come from a separate map, so the grid is compared with the defaults
    // themselves and not with the model it displays. Column 0 is left out on both sides.
    SignalMap expected;
    expected.SetDefault();
    auto shownRows = [](TCandlesProfile* w) {
      QStringList rows;
      for (int row = 0; row < w->Signals->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < SignalColumns; ++column) cells << w->Signals->item(row, column)->text();
        rows << cells.join(QLatin1Char(' '));
      }
      return rows;
    };
    QStringList wanted;
    for (int row = 0; row < SignalRows; ++row) {
      QStringList cells;
      for (int column = 1; column < SignalColumns; ++column) cells << QString::fromStdString(expected.Cell(row, column));
      wanted << cells.join(QLatin1Char(' '));
    }
    // The literal count notices a change of SignalRows, which the comparison below would not, as
    // both of its sides would grow together.
    QCOMPARE(shownRows(f.Window).size(), 112);
    QCOMPARE(shownRows(f.Window), wanted);
    // A cell of column 0 is 20 by 55 pixels, the size of the image that
    // candlePicturesHaveTheirLengths paints into.
    QCOMPARE(f.Window->Signals->rowHeight(0), 55);
    QCOMPARE(f.Window->Signals->columnWidth(0), 20);

    // "Сделать профилем по умолчанию", then the default profile read back into a window of its own.
    f.Window->MakeDefaultClick();
    Profile stored;
    stored.BelongsToChart = false;
    // The profile is loaded from the settings file, so this checks what was written and not what
    // is still in memory.
    LoadDefaultProfile(stored, IniStore::Load(f.Sh.Form->SettingsFileName().toStdString()));
    TCandlesProfile again(*f.Sh.Form, nullptr, stored);
    QCOMPARE(shownRows(&again), wanted);
    // A window without a chart does not offer this button. isVisibleTo tells whether it would show
    // together with its window, which works although this window was never shown.
    QVERIFY(!again.DefaultButton->isVisibleTo(&again));
  }

  // The pictures of rows 0, 15, 64 and 111: body at x = 5, shadows at x = 9.
  void candlePicturesHaveTheirLengths_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("bodyTop");
    QTest::addColumn<int>("bodyBottom");
    QTest::addColumn<int>("shadowTop");
    QTest::addColumn<int>("shadowBottom");
    // The rows fit groups of sixteen: row 15 closes the first, row 64 = 4 * 16 opens the small
    // white body and row 111 = 6 * 16 + 15 is the last. The longest shadow reaches 17 pixels past
    // the body at both ends: 26 - 9 and 44 - 27 in row 15, 19 - 2 and 52 - 35 in row 111.
    QTest::newRow("0: no body, no shadows") << 0 << 26 << 27 << 26 << 27;
    QTest::newRow("15: no body, longest shadows") << 15 << 26 << 27 << 9 << 44;
    QTest::newRow("64: small white body") << 64 << 25 << 29 << 25 << 29;
    QTest::newRow("111: large white body, longest shadows") << 111 << 19 << 35 << 2 << 52;
  }
  void candlePicturesHaveTheirLengths() {
    QFETCH(int, row);
    QFETCH(int, bodyTop);
    QFETCH(int, bodyBottom);
    QFETCH(int, shadowTop);
    QFETCH(int, shadowBottom);
    SignalMap map;
    // std::stoi throws on an empty cell, so this relies on a new map having its class columns
    // filled without SetDefault.
    auto digit = [&](int column) { return std::stoi(map.Cell(row, column)); };
    const SignalClass candle{digit(SignalTypeColumn), digit(SignalBodyColumn), digit(SignalUpperColumn),
                             digit(SignalLowerColumn)};
    const QColor background(255, 255, 225);
    QImage image(20, 55, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The painter lives in a block of its own so that painting has ended before the pixels are
      // read.
      QPainter painter(&image);
      PaintSignalClass(painter, image.rect(), candle, background);
    }
    const QColor pen = candle.Type == 1 ? QColor(Qt::blue) : QColor(Qt::black);
    // Columns 5 and 14 are the outer columns of the body and 4 and 15 must stay free of the pen,
    // which makes the body ten pixels wide in the middle of the twenty.
    QCOMPARE(Extent(image, 5, pen), std::make_pair(bodyTop, bodyBottom));
    QCOMPARE(Extent(image, 14, pen), std::make_pair(bodyTop, bodyBottom));
    QCOMPARE(Extent(image, 4, pen), std::make_pair(-1, -1));
    QCOMPARE(Extent(image, 15, pen), std::make_pair(-1, -1));
    QCOMPARE(image.pixelColor(0, 0), background);
    if (candle.Type == 1) {
      // For row 111 the middle is (19 + 35) / 2 = 27, inside the outline, where the background
      // must show through. Extent still gives the full height of the shadows, as it ignores such
      // gaps.
      QCOMPARE(image.pixelColor(9, (bodyTop + bodyBottom) / 2), background);  // outline only
      QCOMPARE(Extent(image, 9, pen).first, shadowTop);
      QCOMPARE(Extent(image, 9, pen).second, shadowBottom);
    } else {
      QCOMPARE(Extent(image, 9, pen), std::make_pair(shadowTop, shadowBottom));
    }
  }

  void parameterButtons() {
    Fixture f;
    QVERIFY(f.Window);
    TCandlesProfile* w = f.Window;
    QTableWidget* grid = w->ForeignParams;
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Opt2"));
    QCOMPARE(grid->horizontalHeaderItem(7)->text(), QStringLiteral("тестовое"));
    QCOMPARE(grid->columnWidth(1), 212);
    // "+" asks for the name and the description.
    f.Sh.Dialogs.InputAnswers << QStringLiteral("Fast") << QStringLiteral("быстрая");
    w->AddButton->click();
    // nullopt stands for a cancelled input: the row is added all the same.
    f.Sh.Dialogs.InputAnswers << std::nullopt << std::nullopt;  // the second "+" keeps its default name
    w->AddButton->click();
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(f.Sh.Dialogs.InputRequests.at(0).Title, QStringLiteral("Переименование параметра ТС"));
    QCOMPARE(f.Sh.Dialogs.InputRequests.at(1).Prompt, QStringLiteral("Описание параметра:"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Fast"));
    // The list began with Opt2 alone and the second row is now called Fast, so Opt3 is free, yet
    // the third row becomes Opt4: the default is not the first unused name.
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("Opt4"));
    grid->item(2, 2)->setText(QStringLiteral("7"));
    // Model rows are one ahead of grid rows, because Rows[0] is not a parameter: grid row 2 is
    // Rows[3].
    QCOMPARE(f.Model().ForeignParams.Rows[3][2], std::string("7"));
    // Deleting the middle row keeps the others whole.
    const ParamRow first = f.Model().ForeignParams.Rows[1], last = f.Model().ForeignParams.Rows[3];
    // The buttons act on the row of the current cell.
    grid->setCurrentCell(1, 0);
    w->RemoveButton->click();
    QCOMPARE(f.Model().ForeignParams.ParameterCount(), 2);
    QVERIFY(f.Model().ForeignParams.Rows[1] == first);
    QVERIFY(f.Model().ForeignParams.Rows[2] == last);
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("7"));
    // The first row does not move up; moving down exchanges all eight cells.
    grid->setCurrentCell(0, 0);
    w->UpButton->click();
    QVERIFY(f.Model().ForeignParams.Rows[1] == first);
    w->DownButton->click();
    QVERIFY(f.Model().ForeignParams.Rows[2] == first);
    // The selection moves with the parameter. CurrentParameter counts like the model, so the old
    // first row is now number 2.
    QCOMPARE(w->CurrentParameter(), 2);
    QVERIFY(f.Chart->Chart().TSModified);
  }

  void renameThroughTheRealInputDialog() {
    Fixture f;
    QVERIFY(f.Window);
    int dialogs = 0;
    auto answer = [&](const QString& text) {
      // The name and the description are asked in two modal dialogs, one after the other, both
      // inside the click on RenameButton. The first handler therefore sets up the second one
      // itself.
      WhenModalShown(
          [&, text](QWidget* modal) {
            auto* input = qobject_cast<QInputDialog*>(modal);
            if (!input) return;
            ++dialogs;
            if (dialogs == 1) QCOMPARE(input->textValue(), QStringLiteral("Opt2"));
            QCOMPARE(input->windowTitle(), QStringLiteral("Переименование параметра ТС"));
            input->setTextValue(text);
            input->accept();
            // accept() does not let the first dialog's loop return before this handler is done, so
            // the watcher is in place when the second dialog opens. The condition keeps the chain
            // at two.
            if (dialogs == 1) {
              WhenModalShown(
                  [&](QWidget* second) {
                    auto* next = qobject_cast<QInputDialog*>(second);
                    if (!next) return;
                    ++dialogs;
                    QCOMPARE(next->labelText(), QStringLiteral("Описание параметра:"));
                    next->setTextValue(QStringLiteral("длина"));
                    next->accept();
                  },
                  &QInputDialog::staticMetaObject);
            }
          },
          &QInputDialog::staticMetaObject);
    };
    answer(QStringLiteral("Length"));
    f.Window->RenameButton->click();
    QCOMPARE(dialogs, 2);
    QCOMPARE(f.Model().ForeignParams.Rows[1][0], std::string("Length"));
    QCOMPARE(f.Model().ForeignParams.Rows[1][1], std::string("длина"));
    QCOMPARE(f.Window->ForeignParams->item(0, 1)->text(), QStringLiteral("длина"));
  }

  // The example of the loop: four records, sequential and parallel alike.
  void autoSubstitutionLoopSequentialAndParallel() {
    Fixture f(true);
    QVERIFY(f.Window);
    StatisticLog& log = f.Sh.Form->Statistics();
    f.Sh.Form->Settings().ParallelOptimisation = false;
    bool sawRunning = false;
    // The state is sampled once, on the first tick with the loop running, and checked after the
    // click returns. sawRunning starts as false, so a loop that was never observed fails the test.
    WhileRunning([&] {
      if (!f.Model().LoopRunning) return false;
      sawRunning = !f.Window->Loop1Run->isEnabled() && f.Window->Loop1Stop->isEnabled() &&
                   f.Window->ForeignParams->editTriggers() == QAbstractItemView::NoEditTriggers &&
                   f.Sh.Form->Action(QStringLiteral("acStop"))->isEnabled();
      return true;
    });
    f.Window->Loop1Run->click();
    QVERIFY(sawRunning);
    // The first parameter changes fastest: Opt2 runs through its range before Opt3 takes its next
    // step.
    const QStringList notes{"Opt2=1; Opt3=10", "Opt2=2; Opt3=10", "Opt2=1; Opt3=20", "Opt2=2; Opt3=20"};
    QCOMPARE(Notes(log), notes);
    const std::vector<StatisticRow> sequential = Records(log);
    // By the script's example a row holds the working value in cell 2 (5 for Opt2), the range in
    // cells 4 and 5 (1 to 2), the step in cell 6 and the test value in cell 7. After a complete
    // loop the test value is back at the start of the range, 10 for Opt3.
    QCOMPARE(f.Model().ForeignParams.Rows[1][2], std::string("5"));  // the working values come back
    QCOMPARE(f.Model().ForeignParams.Rows[2][7], std::string("10"));
    QVERIFY(!f.Model().LoopRunning);
    QVERIFY(f.Window->Loop1Run->isEnabled());
    QCOMPARE(f.Window->LoopText->text(), QStringLiteral("Тест 4 из 4"));

    if (QThread::idealThreadCount() < 2) QSKIP("one core: no parallel run");
    f.Sh.Form->Settings().ParallelOptimisation = true;
    bool stopDisabled = false;
    WhileRunning([&] {
      if (!f.Model().LoopRunning) return false;
      // In a parallel run the main window's stop command is off, and the profile window's own
      // Loop1Stop is the button that ends the loop.
      stopDisabled = f.Window->ParallelLoopRunning() && !f.Sh.Form->Action(QStringLiteral("acStop"))->isEnabled();
      return true;
    });
    f.Window->Loop1Run->click();
    QVERIFY(stopDisabled);
    const std::vector<StatisticRow> parallel = Records(log);
    // Whole rows are compared in order, so neither the results nor their sequence may depend on
    // which worker finishes first. It also shows that a new run does not append to the records of
    // the previous one.
    QVERIFY(parallel == sequential);
  }

  void stopDuringASequentialLoopKeepsTheInterruptedCombination() {
    Fixture f(true);
    QVERIFY(f.Window);
    f.Sh.Form->Settings().ParallelOptimisation = false;
    StatisticLog& log = f.Sh.Form->Statistics();
    // "S" in the middle of the second test.
    WhileRunning([&] {
      // While the loop runs, cell 2 holds the value being tested, so "2" first appears with the
      // second combination, Opt2=2 and Opt3=10. Waiting for candle 500 puts the stop inside that
      // test and not on the border between two.
      if (f.Chart->Chart().Num < 500 || f.Model().ForeignParams.Rows[1][2] != "2") return false;
      f.Window->Loop1Stop->click();
      return true;
    });
    f.Window->Loop1Run->click();
    QVERIFY(!f.Model().LoopRunning);
    const QStringList notes = Notes(log);
    // One or two notes are both accepted; what matters is that the last one names the interrupted
    // combination.
    QVERIFY2(notes.size() == 2 || notes.size() == 1, qPrintable(notes.join(" | ")));
    QVERIFY(notes.last().endsWith(QStringLiteral("Opt2=2; Opt3=10")));
    QCOMPARE(f.Model().ForeignParams.Rows[1][7], std::string("2"));  // the next loop starts there
    QCOMPARE(f.Model().ForeignParams.Rows[2][7], std::string("10"));
    QCOMPARE(f.Model().ForeignParams.Rows[1][2], std::string("5"));
  }

  // A parallel "S": the log is a prefix of the full log, and the test values
  // hold the first combination without a record, where the next loop starts.
  void stopDuringAParallelLoopKeepsAPrefix() {
    if (QThread::idealThreadCount() < 2) QSKIP("one core: no parallel run");
    Fixture f(true);
    QVERIFY(f.Window);
    // Grid row 1 is Opt3, column 5 its end and column 6 its step: 51 values times the 2 of Opt2
    // make the 102 tests.
    f.Window->ForeignParams->item(1, 5)->setText(QStringLiteral("60"));  // Opt3 10..60 step 1: 102 tests
    f.Window->ForeignParams->item(1, 6)->setText(QStringLiteral("1"));
    StatisticLog& log = f.Sh.Form->Statistics();
    // The complete sequential run comes first and serves as the reference for the prefix.
    f.Sh.Form->Settings().ParallelOptimisation = false;
    f.Window->Loop1Run->click();
    const std::vector<StatisticRow> full = Records(log);
    QCOMPARE(f.Window->LoopText->text(), QStringLiteral("Тест 102 из 102"));

    f.Sh.Form->Settings().ParallelOptimisation = true;
    WhileRunning([&] {
      // Waiting for a progress of 8 gives the run time to produce something, with most of the 102
      // tests still ahead.
      if (!f.Model().LoopRunning || f.Window->LoopProgress->value() < 8) return false;
      f.Window->Loop1Stop->click();
      return true;
    });
    f.Window->Loop1Run->click();
    QVERIFY(!f.Model().LoopRunning);
    const std::vector<StatisticRow> stopped = Records(log);
    // The log must be strictly shorter: std::mismatch below walks `full` without a bound of its
    // own, and full[stopped.size()] needs one more record to exist.
    QVERIFY2(stopped.size() < full.size(), "the run ended before the stop");
    const auto differ = std::mismatch(stopped.begin(), stopped.end(), full.begin());
    if (differ.first != stopped.end())
      QFAIL(qPrintable(QStringLiteral("row %1 of %2: %3 | against %4")
                           .arg(differ.first - stopped.begin())
                           .arg(stopped.size())
                           .arg(RowText(*differ.first), RowText(*differ.second))));
    const auto& grid = f.Model().ForeignParams.Rows;
    const std::string next = "Opt2=" + grid[1][7] + "; Opt3=" + grid[2][7];
    // The index of the first combination without a record equals the number of records kept. With
    // 20 records it is full[20], where Opt2 is back at 1 and Opt3 has reached 10 + 20 / 2 = 20.
    QCOMPARE(QString::fromStdString(full[stopped.size()][0]), QString::fromStdString(next));
    QCOMPARE(grid[1][2], std::string("5"));
  }

  void fallingStepRunsSequentiallyUntilStopped() {
    Fixture f(true);
    QVERIFY(f.Window);
    f.Sh.Form->Settings().ParallelOptimisation = true;
    // With a step of -1 Opt2 moves from 1 away from its end of 2, so the click on Loop1Stop is
    // what ends this run.
    f.Window->ForeignParams->item(0, 6)->setText(QStringLiteral("-1"));
    // Starts as true, so the check after the click also fails if the callback never got to look.
    bool parallel = true;
    StatisticLog& log = f.Sh.Form->Statistics();
    WhileRunning([&] {
      if (!f.Model().LoopRunning || log.RowCount() < 4) return false;
      parallel = f.Window->ParallelLoopRunning();
      f.Window->Loop1Stop->click();
      return true;
    });
    f.Window->Loop1Run->click();
    QVERIFY(!parallel);
    QVERIFY(log.RowCount() >= 4);
    QVERIFY(!f.Model().LoopRunning);
  }

  void stepThatIsNoNumberGivesTheBoxAndRestoresTheGrid() {
    Fixture f(true);
    QVERIFY(f.Window);
    f.Window->ForeignParams->item(1, 6)->setText(QStringLiteral("x"));
    // Copied after the wrong step was entered, so the comparison expects "x" to stay in place and
    // the working values to return.
    const std::vector<ParamRow> before = f.Model().ForeignParams.Rows;
    f.Window->Loop1Run->click();
    QVERIFY2(f.Sh.Dialogs.MessageTexts().join("|").contains(QStringLiteral("не является числом")),
             qPrintable(f.Sh.Dialogs.MessageTexts().join("|")));
    QVERIFY(f.Model().ForeignParams.Rows == before);
    QCOMPARE(f.Window->ForeignParams->item(1, 6)->text(), QStringLiteral("x"));
    QVERIFY(!f.Model().LoopRunning);
    QVERIFY(f.Window->Loop1Run->isEnabled());
  }

  void generatorReplacesThePricesAfterMinCandle() {
    Fixture f;
    QVERIFY(f.Window);
    Retype(EditOf(f.Window, "MinCandle"), QStringLiteral("500"));
    // Without gaps each generated candle has to open at the previous close, which the loop below
    // checks exactly.
    Retype(EditOf(f.Window, "RndGap"), QStringLiteral("0"));
    const std::vector<TCandleRec> before = f.Chart->Chart().Candles;
    f.Window->GenerateButton->click();
    QVERIFY(f.Sh.Dialogs.Messages.isEmpty());
    const std::vector<TCandleRec>& after = f.Chart->Chart().Candles;
    QCOMPARE(after.size(), before.size());
    int changed = 0;
    // Candles count from 1, so index 0 is left out. With MinCandle at 500, candles 1 to 500 keep
    // their prices and 501 is the first generated one; dates, times and volumes stay the same
    // throughout.
    for (size_t i = 1; i < after.size(); ++i) {
      const TCandleRec &a = after[i], &b = before[i];
      QVERIFY(a.Date == b.Date && a.Time == b.Time && a.Volume == b.Volume);
      if (i <= 500) {
        QVERIFY(a.Open == b.Open && a.High == b.High && a.Low == b.Low && a.Close == b.Close);
        continue;
      }
      // A generated close may happen to equal the old one, so the test asks for at least one
      // change and not for a change in every candle.
      changed += a.Close != b.Close;
      QVERIFY(a.Low <= std::min(a.Open, a.Close) && std::max(a.Open, a.Close) <= a.High);
      // For candle 501 the previous close is a kept price, so the generated series joins the old
      // one without a jump.
      QCOMPARE(a.Open, after[i - 1].Close);  // gap 0
    }
    QVERIFY(changed > 0);
    QCOMPARE(f.Chart->Chart().Num, 500);  // "В начало истории" went first
  }

  void generatorRefusesABalanceOfZero() {
    Fixture f;
    QVERIFY(f.Window);
    Retype(EditOf(f.Window, "RndBalBlack"), QStringLiteral("0"));
    const std::vector<TCandleRec> before = f.Chart->Chart().Candles;
    f.Window->GenerateButton->click();
    // One message and unchanged prices: the parameters are refused before any candle is touched.
    QCOMPARE(f.Sh.Dialogs.MessageTexts(), QStringList{QString::fromUtf8(RandomParamsError.data())});
    const std::vector<TCandleRec>& after = f.Chart->Chart().Candles;
    for (size_t i = 1; i < after.size(); ++i) QVERIFY(after[i].Close == before[i].Close && after[i].High == before[i].High);
  }

  void defaultProfileEditorWritesTheFileAndNoChart() {
    Fixture f;
    QVERIFY(f.Window);
    // A copy of the text, taken to show later that the edit in the other window did not reach the
    // chart's profile.
    const std::string chartCandles = f.Model().Code_Candles;
    bool edited = false;
    bool noActiveChart = false;
    QVERIFY(f.Sh.Form->ActiveChart() != nullptr);
    // Scheduled before the click, because the click returns after the editor has been closed, and
    // the editor is closed by this callback.
    QTimer::singleShot(50, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* editor = qobject_cast<TCandlesProfile*>(top);
        // The fixture's own profile window is of the same class but has a chart, so it is passed
        // over.
        if (!editor || editor->Chart() || !editor->isVisible()) continue;
        edited = !editor->DefaultButton->isVisibleTo(editor);
        // Owned by no chart, its activation leaves the program without an active chart.
        editor->activateWindow();
        // The flag can become true just after the editor has really been activated; a window that
        // stays inactive fails the test instead of passing unnoticed.
        if (QTest::qWaitForWindowActive(editor)) noActiveChart = f.Sh.Form->ActiveChart() == nullptr;
        Retype(EditOf(editor, "Code_Candles"), QStringLiteral("33"));
        editor->CloseButton->click();
      }
    });
    f.Sh.Form->Config()->DefaultProfileButton->click();
    QVERIFY(edited);
    QVERIFY(noActiveChart);
    QCOMPARE(f.Model().Code_Candles, chartCandles);
    // The file is read after the editor has closed, and the new value must be there while the
    // chart keeps its own.
    const IniStore stored = IniStore::Load(f.Sh.Form->SettingsFileName().toStdString());
    Profile read;
    LoadDefaultProfile(read, stored);
    QCOMPARE(read.Code_Candles, std::string("33"));
  }
};

QTEST_MAIN(ProfileTest)
#include "test_profile.moc"
