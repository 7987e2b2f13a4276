/*
 * Builds a fresh TMainForm in each test, with its settings file in a temporary directory, and
 * compares actions, menus, tool bars and widgets with literal expectations. Most lookups go by
 * object name, and order is part of what is checked, so moving or renaming a command means
 * changing the lists here. Two calls change the state under test: SetStartupComplete switches
 * acLoadHistory on, and CreateChart supplies the active chart whose components are then examined.
 * The closing test scripts the answer to the save question, because otherwise a modal box would
 * wait for a user.
 */
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QToolButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "chart/ChartImage.h"
#include "common/Colors.h"
#include "common/UpDown.h"
#include "support/AnsweringDialogs.h"

// The main window's commands, menus and tool bars, and the chart window's components.
class MainWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir Dir;
  // Dir belongs to the test object, so the forms of all tests are given the same ini path, and the
  // directory is removed with the object.
  MainFormOptions Options() const {
    return {Dir.filePath(QStringLiteral("Volmerix.ini")), Dir.path()};
  }

private slots:
  void actions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("enabled");
    // The hint falls back to the caption. A row passes its own hint where the two differ, as
    // acNext does.
    auto row = [](const char* name, const char* caption, const char* key, bool checkable, bool enabled,
                  const char* hint = nullptr) {
      QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption)
                          << QString::fromUtf8(hint ? hint : caption) << QString::fromUtf8(key) << checkable
                          << enabled;
    };
    row("acLoadHistory", "Загрузить историю...", "", false, true);
    row("acFirst", "В начало истории", "F5", false, false);
    row("acNext", "К следующей свече", "F6", false, false, "Следующая свеча");
    row("acNextPos", "К следующей позиции", "F7", false, false);
    row("acLoop", "Цикл", "F8", false, false);
    row("acStop", "Остановить", "F4", false, false);
    row("acGoTo", "Перейти к свече", "F3", false, false);
    row("acClearAll", "Очистить все", "", false, true);
    row("acConfig", "Параметры...", "", false, true);
    row("acClearStatistic", "Сбросить статистику в журнал", "F2", false, false);
    row("acExit", "Выход", "", false, true);
    row("acAbout", "О программе...", "F1", false, true);
    row("acCalcExcelStatistic", "Статистика реальных сделок по краткому отчету IDSystem...", "",
        false, true);
    row("acDebugMonitor", "Монитор отладки ТС", "", true, true);
    row("acStatisticLog", "Журнал статистики ТС", "", true, true);
    row("acIDLoader", "Запуск IDLoader...", "", false, true);
    row("acHistoryUpdate", "Обновить историю", "", false, false);
    row("acTS", "Торговая система", "F9", false, false);
    row("acVertCorrect", "Скорректировать по вертикали", "F10", false, false);
    row("acVertAutoCorrect", "Автокорректировка по вертикали", "F11", true, false);
    row("acGoToCurrent", "Перейти к текущей свече", "F12", false, false);
    row("acCandlesUpdate", "Обновить график", "", false, false);
    row("acCandlesProfile", "Профиль истории", "", true, false);
    row("acLoadTS", "Загрузить торговую систему...", "", false, false);
  }
  // Captions, hints, keys and check marks as the table says; the enabled
  // state is the one without a chart before the desktop is restored
  // (acClearStatistic needs closed trades, so it is off from the first update).
  void actions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, key);
    QFETCH(bool, checkable);
    QFETCH(bool, enabled);
    TMainForm form(Options());
    QAction* action = form.Action(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->toolTip(), hint);
    QCOMPARE(action->shortcut().toString(), key);
    // An application-wide shortcut also fires while another window of the program is active, which
    // the default window context would not allow.
    if (!key.isEmpty()) QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
    QCOMPARE(action->isCheckable(), checkable);
    // Until startup is complete acLoadHistory is off although its row says enabled: true && false
    // gives false here, and the check after SetStartupComplete expects true. The other actions
    // must show the state from their row both before and after that call.
    QCOMPARE(action->isEnabled(), enabled && name != QLatin1String("acLoadHistory"));
    form.SetStartupComplete(true);
    QCOMPARE(action->isEnabled(), enabled);
  }

  void menusInOrder() {
    TMainForm form(Options());
    QStringList menus;
    QStringList items;
    for (QAction* menuAction : form.menuBar()->actions()) {
      menus << menuAction->text();
      QStringList texts;
      // Each menu is flattened into one string of object names with "-" for a separator, so a
      // moved item, a lost separator or an unnamed action all show up as a difference in the text.
      for (QAction* item : menuAction->menu()->actions()) texts << (item->isSeparator() ? "-" : item->objectName());
      items << texts.join(' ');
    }
    QCOMPARE(menus, QStringList({"Файл", "История", "Переход", "Сервис", "Помошь"}));
    QCOMPARE(items, QStringList({
                        "acLoadHistory - acCalcExcelStatistic CSVXpressAnal - acClearStatistic acClearAll - acExit",
                        "acTS - acVertCorrect acVertAutoCorrect - acGoToCurrent - acHistoryUpdate acCandlesUpdate",
                        "acGoTo - acFirst acNext acNextPos acLoop - acStop",
                        "acDebugMonitor acStatisticLog - acConfig - acIDLoader",
                        "acAbout - ReadMe",
                    }));
    // This command has no row in the actions table, so its caption is checked here.
    QCOMPARE(form.Action("CSVXpressAnal")->text(), QStringLiteral("Экспорт сделок в CSV-файл для обработки в XpressAnal"));
  }

  void toolBarsInOrder() {
    TMainForm form(Options());
    form.show();
    auto names = [&](const char* bar) {
      QStringList list;
      auto* toolBar = form.findChild<QToolBar*>(bar);
      for (QAction* action : toolBar->actions()) {
        // A tool button counts under the name of its default action, another widget such as an
        // edit or a label under its own name, and what remains under the name of the action.
        // Entries with no name at all, such as plain separators, are left out, so unlike the menu
        // test this list does not show where the separators stand.
        QWidget* widget = toolBar->widgetForAction(action);
        if (auto* button = qobject_cast<QToolButton*>(widget); button && button->defaultAction())
          list << button->defaultAction()->objectName();
        else if (widget && !widget->objectName().isEmpty() && !qobject_cast<QToolButton*>(widget))
          list << widget->objectName();
        else if (!action->objectName().isEmpty())
          list << action->objectName();
      }
      return list.join(' ');
    };
    QCOMPARE(form.findChild<QToolBar*>("ToolBar1")->windowTitle(), QStringLiteral("Панель управления историей"));
    QCOMPARE(form.findChild<QToolBar*>("ToolBar2")->windowTitle(), QStringLiteral("Главная панель"));
    QCOMPARE(form.findChild<QToolBar*>("ToolBar3")->windowTitle(), QStringLiteral("Панель инструментов"));
    QCOMPARE(form.findChild<QToolBar*>("ToolBar4")->windowTitle(), QStringLiteral("Панель установок ТС"));
    QCOMPARE(names("ToolBar1"),
             QStringLiteral("Label34 Edit3 Currency Period DateHistory TimeHistory acGoTo acFirst acNext acNextPos "
                            "acLoop acStop"));
    QCOMPARE(names("ToolBar2"), QStringLiteral("Image1 acLoadHistory acCalcExcelStatistic acDebugMonitor "
                                               "acStatisticLog acConfig acIDLoader acClearStatistic acClearAll acExit"));
    QCOMPARE(names("ToolBar3"), QStringLiteral("acCandlesProfile acLoadTS acTS acCandlesUpdate acHistoryUpdate "
                                               "acVertCorrect acVertAutoCorrect acGoToCurrent"));
    QCOMPARE(names("ToolBar4"), QStringLiteral("StartAccount LotParam ProgressBar"));
    // These two buttons carry a short text of their own, while the actions behind them keep the
    // captions "Цикл" and "Остановить". In the list above they appear as acLoop and acStop, the
    // names of their default actions.
    QCOMPARE(form.findChild<QToolButton*>("acLoopButton")->text(), QStringLiteral("..N"));
    QCOMPARE(form.findChild<QToolButton*>("acStopButton")->text(), QStringLiteral("II"));
    QCOMPARE(form.Image1->toolTip(), QStringLiteral("Синхронное перемещение окон с залипанием"));
    for (const char* bar : {"ToolBar1", "ToolBar2", "ToolBar3", "ToolBar4"})
      QVERIFY(form.findChild<QToolBar*>(bar)->isMovable());
  }

  void captionsAndInitialReadouts() {
    TMainForm form(Options());
    QCOMPARE(form.windowTitle(), QStringLiteral("Volmerix 3.0"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Автоматизация торговли на FOREX"));
    QCOMPARE(form.Edit3->text(), QStringLiteral("0"));
    QCOMPARE(form.TimeHistory->text(), QStringLiteral("00:00:00"));
    QCOMPARE(form.StartAccount->text(), QStringLiteral("1000"));
    QCOMPARE(form.LotParam->currentText(), QStringLiteral("10000"));
    QCOMPARE(form.LotParam->lineEdit()->maxLength(), 8);
    QCOMPARE(form.Period->count(), 0);
    // Without a chart the date reads as one space, not as an empty string.
    QCOMPARE(form.DateHistory->text(), QStringLiteral(" "));
    QVERIFY(form.Edit3->isReadOnly());
    QCOMPARE(form.ActiveChart(), nullptr);
  }

  void filteredEditsDropOtherKeys_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // The letters fall out of "12:3a0:0x0" and leave "12:30:00". In the next row the space, the
    // comma and the point fall out of "5 0,0.0" and leave "5000", so the deposit takes no
    // fraction.
    QTest::newRow("time digits and colons") << "TimeHistory" << "12:3a0:0x0" << "12:30:00";
    QTest::newRow("deposit digits only") << "StartAccount" << "5 0,0.0" << "5000";
  }
  void filteredEditsDropOtherKeys() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    TMainForm form(Options());
    form.CreateChart();  // the time edit is enabled with a chart
    form.show();
    auto* line = form.findChild<QLineEdit*>(edit);
    QVERIFY(line->isEnabled());
    // The edits start with a text of their own, such as 1000 in StartAccount, which would
    // otherwise mix with the typed keys.
    line->clear();
    QTest::keyClicks(line, typed);
    QCOMPARE(line->text(), result);
    // The key filter must let editing keys through: Backspace turns "5000" into "500" and
    // "12:30:00" into "12:30:0".
    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(line->text(), result.chopped(1));
  }

  void chartWindowComponents() {
    TMainForm form(Options());
    TCandles* chart = form.CreateChart();
    QCOMPARE(form.ActiveChart(), chart);
    QCOMPARE(form.Charts(), QList<TCandles*>{chart});
    // Thirty entries from 300 down to 10 fit a step of 10. Just the count and the two ends are
    // pinned, not the values between them.
    QCOMPARE(chart->ScaleValue->count(), 30);
    QCOMPARE(chart->ScaleValue->itemText(0), QStringLiteral("300"));
    QCOMPARE(chart->ScaleValue->itemText(29), QStringLiteral("10"));
    QCOMPARE(chart->ScaleValue->currentText(), QStringLiteral("100"));
    QCOMPARE(chart->ScaleValue->lineEdit()->maxLength(), 4);
    struct Range { UpDown* control; int minimum, maximum, position; };
    // The numbers are the minimum, the maximum and the position a new chart starts with.
    for (const Range& r : {Range{chart->UpDownScale, 1, 10000, 100}, Range{chart->UpDownStepRates, 1, 1000, 1},
                           Range{chart->UpDownRatesDelim, 0, 99, 5}}) {
      QCOMPARE(r.control->Minimum(), r.minimum);
      QCOMPARE(r.control->Maximum(), r.maximum);
      QCOMPARE(r.control->Position(), r.position);
    }
    // The edit shows 0.001 while its UpDown stands at position 1, so its text is not the bare
    // position; RatesDelimValue does show the position, 5.
    QVERIFY(chart->StepRatesValue->isReadOnly());
    QCOMPARE(chart->StepRatesValue->text(), QStringLiteral("0.001"));
    QCOMPARE(chart->RatesDelimValue->text(), QStringLiteral("5"));
    QVERIFY(chart->VertAutoCorrect->isChecked());
    QCOMPARE(chart->HorzScroll->minimum(), 1);
    QCOMPARE(chart->HorzScroll->maximum(), 100000);
    QCOMPARE(chart->HorzScroll->pageStep(), 5);
    // findChildren searches at every depth, so a label nested in another widget of the status bar
    // counts towards the nine.
    QCOMPARE(chart->StatusBar1->findChildren<QLabel*>().size(), 9);
    QVERIFY(chart->findChild<ChartImage*>("Image"));
    QCOMPARE(chart->Chart().LayersCount, 5);
    // The empty image paints the information colour.
    chart->show();
    // The window has to be on screen first, since a widget grabbed earlier may not have its final
    // size yet.
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    const QImage image = chart->Image->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), ToQColor(0xFF000018u));
  }

  void exitClosesTheWindow() {
    // Declared before the form and therefore destroyed after it, so a question asked while the
    // form is being destroyed would still reach the scripted answers.
    AnsweringDialogs dialogs;
    // No declines the saving and not the closing: the form must be hidden afterwards. Cancel is
    // the other answer such a question can give.
    dialogs.MessageAnswers << QMessageBox::No;
    TMainForm form(Options());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Action("acExit")->trigger();
    // Comparing the whole list also proves that the question was asked exactly once.
    QCOMPARE(dialogs.MessageTexts(), QStringList{QStringLiteral("Сохранить рабочий стол?")});
    QVERIFY(!form.isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
