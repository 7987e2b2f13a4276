/*
 * Tests the settings dialog against the two places its values live: the running program's settings
 * and the ini file. Edits must reach the running settings at once, while the file changes only
 * through the confirm and defaults buttons, and cancelling reads the stored values back. Each test
 * starts a shell with its own settings folder, fills the controls with LoadControls where their
 * starting values matter, and then calls the dialog's handlers directly. One test instead opens
 * the dialog from the menu action and clicks its real button.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/Colors.h"
#include "common/IniStore.h"
#include "config/Config.h"
#include "settings/ProfileKeys.h"
#include "settings/ProgramSettings.h"
#include "support/Shell.h"

using namespace volmerix;

namespace {

QString SettingsPath(const Shell& shell) { return shell.Dir.filePath(QStringLiteral("Volmerix.ini")); }

// Reads the file afresh instead of asking the form, so a comparison with it shows what was really
// written.
ProgramSettings StoredSettings(const Shell& shell) {
  return LoadProgramSettings(SettingsPath(shell).toStdString(), shell.Dir.path().toStdString());
}

// A failed check in here marks the test as failed but returns only from this helper; the caller
// goes on.
void WriteFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  // Opened without text mode, so the \r\n line ends reach the file unchanged on every platform.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// Takes one panel edit as the sample of the colour the main form is showing.
QColor PanelColour(TMainForm& form) { return form.Edit3->palette().color(QPalette::Base); }

// Chooses an entry of the colour box as the user does.
void ChooseColour(ColorBox* box, std::uint32_t stored) {
  // Selecting an index from code does not emit activated() in Qt, so the signal is sent by hand,
  // as a click on the entry would do.
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemData(i).toUInt() != stored) continue;
    box->setCurrentIndex(i);
    emit box->activated(i);
    return;
  }
  QFAIL("the colour is not in the box");
}

}  // namespace

class ConfigTest : public QObject {
  Q_OBJECT
private slots:
  void firstStartShowsTheDefaults() {
    Shell shell;
    TConfig* config = shell.Form->Config();
    QVERIFY(config);
    // The dialog is not opened here, so the controls are filled explicitly.
    config->LoadControls();
    const QStringList spreads{config->SpreadCHF->text(), config->SpreadEUR->text(), config->SpreadGBP->text(),
                              config->SpreadJPY->text(), config->SpreadCAD->text(), config->SpreadNZD->text(),
                              config->SpreadAUD->text()};
    QCOMPARE(spreads, (QStringList{"4", "3", "4", "4", "5", "5", "5"}));
    QCOMPARE(config->StuckSize->text(), QStringLiteral("100"));
    QCOMPARE(config->VisualLoop->text(), QStringLiteral("0"));
    QCOMPARE(config->MinLot->currentText(), QStringLiteral("10000"));
    QCOMPARE(config->ScriptsPath->text(),
             QString::fromStdString(DefaultScriptsPath(shell.Form->ProgramFolder().toStdString())));
    QVERIFY(config->CreateBackup->isChecked());
    QVERIFY(!config->AutoRunIDLoader->isChecked());
    QVERIFY(config->ParallelOptimisation->isChecked());
    QCOMPARE(config->InfoBkColor->Value(), InfoBkColorValue);
    QCOMPARE(config->windowTitle(), QStringLiteral("Параметры"));
    QVERIFY(config->minimumWidth() == 397 && config->minimumHeight() == 488);
  }

  // The edits take digits only and are in force before the dialog is closed.
  void changesReachTheReadersAtOnce_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The letters are dropped and the digit between them stays.
    QTest::newRow("spread") << "SpreadGBP" << "a9x" << "9";
    // The third digit is refused because a spread takes at most two characters.
    QTest::newRow("spread two characters") << "SpreadEUR" << "123" << "12";
    QTest::newRow("visual loop") << "VisualLoop" << "20-0" << "200";
    // The snap size is cut at four characters in the same way.
    QTest::newRow("stuck size") << "StuckSize" << "12345" << "1234";
    QTest::newRow("scripts folder takes any text") << "ScriptsPath" << "/srv/trader/TS-1" << "/srv/trader/TS-1";
  }
  void changesReachTheReadersAtOnce() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Shell shell;
    TConfig* config = shell.Form->Config();
    // Finds the edit by its object name, so the names in the table must match those set in the
    // dialog.
    auto* edit = config->findChild<QLineEdit*>(control);
    QVERIFY(edit);
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    const ProgramSettings& live = shell.Form->Settings();
    const std::string value = shown.toStdString();
    // The last branch serves ScriptsPath; a new row for another control needs its own branch here,
    // or it would be compared with the scripts folder.
    const std::string actual = control == "SpreadGBP"   ? live.SpreadGBP
                               : control == "SpreadEUR"  ? live.SpreadEUR
                               : control == "VisualLoop" ? live.VisualLoop
                               : control == "StuckSize"  ? live.StuckSize
                                                         : live.ScriptsPath;
    QCOMPARE(actual, value);
    QVERIFY(!QFile::exists(SettingsPath(shell)));  // nothing written before "ОК"
  }

  void leavingAnEmptyDelayOrSnapMakesItZero() {
    Shell shell;
    TConfig* config = shell.Form->Config();
    // setText() does not emit editingFinished(), so leaving the field is imitated by emitting it.
    for (QLineEdit* edit : {config->VisualLoop, config->StuckSize}) {
      edit->setText(QString());
      emit edit->editingFinished();
      QCOMPARE(edit->text(), QStringLiteral("0"));
    }
    QCOMPARE(shell.Form->Settings().StuckSize, std::string("0"));
    QCOMPARE(shell.Form->Settings().VisualLoop, std::string("0"));
  }

  // "ОК" writes the keys through the program's one store; other sections stay.
  void okSavesAndKeepsTheRestOfTheFile() {
    QTemporaryDir source;
    const QString original = source.filePath(QStringLiteral("Volmerix.ini"));
    // The file starts with a chart section the dialog does not edit and a spread that differs from
    // the default 4, so both a lost section and an ignored file would show.
    WriteFile(original, "[CH_0]\r\nScale=40\r\n[Config]\r\nSpreadGBP=6\r\n");
    Shell shell(original);
    TConfig* config = shell.Form->Config();
    config->LoadControls();
    QCOMPARE(config->SpreadGBP->text(), QStringLiteral("6"));
    config->SpreadGBP->setText(QStringLiteral("9"));
    config->MinLot->setCurrentText(QStringLiteral("1000"));
    config->ParallelOptimisation->setChecked(false);
    config->IDLoaderPath->setText(QStringLiteral("/opt/IDLoader"));
    config->OkClick();
    const ProgramSettings stored = StoredSettings(shell);
    QCOMPARE(stored.SpreadGBP, std::string("9"));
    QCOMPARE(stored.MinLot, std::string("1000"));
    QCOMPARE(stored.ParallelOptimisation, false);
    QCOMPARE(stored.IDLoaderPath, std::string("/opt/IDLoader"));
    // Reads the raw store, since the program settings do not show the chart section.
    const IniStore file = IniStore::Load(SettingsPath(shell).toStdString());
    QCOMPARE(file.ReadString("CH_0", "Scale", ""), std::string("40"));
    QVERIFY(!config->isVisible());
  }

  // "Отмена" reads the stored values back, the colour everywhere too.
  void cancelRestoresTheStoredValuesAndColour() {
    Shell shell;
    TMainForm& form = *shell.Form;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    TConfig* config = form.Config();
    config->LoadControls();
    // Noted before the change, so the colour after cancelling can be compared with what was really
    // on screen.
    const QColor stored = PanelColour(form);
    QCOMPARE(stored, ToQColor(InfoBkColorValue));
    ChooseColour(config->InfoBkColor, 0x000000FF);  // red
    // The colour is applied to the panel and the running settings as soon as it is chosen, before
    // any button is pressed; cancelling therefore has to undo it in both.
    QCOMPARE(PanelColour(form), QColor(Qt::red));
    QCOMPARE(form.Settings().InfoBkColor, 0x000000FFu);
    config->SpreadGBP->setText(QStringLiteral("7"));
    config->CancelClick();
    QCOMPARE(PanelColour(form), stored);
    QCOMPARE(form.Settings().InfoBkColor, InfoBkColorValue);
    QCOMPARE(form.Settings().SpreadGBP, std::string("4"));
    QCOMPARE(config->SpreadGBP->text(), QStringLiteral("4"));
  }

  // "По умолчанию": the keys take their defaults; the default profile is the
  // active chart's, or there is none.
  void defaultsWithAndWithoutAChart_data() {
    QTest::addColumn<bool>("withChart");
    QTest::newRow("no chart") << false;
    QTest::newRow("active chart") << true;
  }
  void defaultsWithAndWithoutAChart() {
    QFETCH(bool, withChart);
    QTemporaryDir source;
    const QString original = source.filePath(QStringLiteral("Volmerix.ini"));
    // The values 9 and 7 differ from the defaults 4 and 100, so taking the defaults is visible.
    // The ForeignParams row is an old entry that must disappear with or without a chart.
    WriteFile(original, "[Config]\r\nSpreadGBP=9\r\nStuckSize=7\r\n[ForeignParams]\r\nOpt9=1, 2, 3\r\n");
    Shell shell(original);
    TCandles* chart = nullptr;
    if (withChart) {
      chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("Channel.pas"));
      QVERIFY(chart);
    }
    TConfig* config = shell.Form->Config();
    config->LoadControls();
    QCOMPARE(config->SpreadGBP->text(), QStringLiteral("9"));
    config->DefaultClick();
    QCOMPARE(config->SpreadGBP->text(), QStringLiteral("4"));
    QCOMPARE(config->StuckSize->text(), QStringLiteral("100"));
    // The defaults are already in the file here, without a separate confirmation.
    QCOMPARE(StoredSettings(shell).SpreadGBP, std::string("4"));
    const IniStore file = IniStore::Load(SettingsPath(shell).toStdString());
    QVERIFY(!file.Find("ForeignParams", "Opt9").has_value());
    // The display keys of a default profile are there only when a chart gave them.
    const std::string displayKey(DisplayKeyNames().front());
    QCOMPARE(file.Find("Config", displayKey).has_value(), withChart);
    if (withChart) {
      // Loads the profile back through the normal reader and compares its rows with those of the
      // chart it came from.
      Profile read;
      LoadDefaultProfile(read, file);
      QCOMPARE(read.ForeignParams.Rows, chart->Session().Chart.Profile.ForeignParams.Rows);
    }
  }

  // "Параметры..." shows the dialog modally; "ОК" from a click closes it.
  void theMenuCommandOpensTheDialogModally() {
    Shell shell;
    TConfig* config = shell.Form->Config();
    bool wasModal = false;
    // Queued before the action, because a modal dialog holds the call until it is closed. The
    // timer then runs inside the dialog's own event loop, where it can look at the window and
    // click the button.
    QTimer::singleShot(0, config, [&] {
      wasModal = config->isVisible() && config->isModal();
      config->SpreadJPY->setText(QStringLiteral("8"));
      QTest::mouseClick(config->OkButton, Qt::LeftButton);
    });
    // Returns only after the click above has closed the dialog, so the checks that follow see the
    // saved state.
    QVERIFY(shell.Form->ExecuteAction(QStringLiteral("acConfig")));
    QVERIFY(wasModal);
    QVERIFY(!config->isVisible());
    QCOMPARE(StoredSettings(shell).SpreadJPY, std::string("8"));
  }
};

QTEST_MAIN(ConfigTest)
#include "test_config.moc"
