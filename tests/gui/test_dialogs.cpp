/*
 * Runs the message-box and file-dialog helpers against two providers. While an AnsweringDialogs
 * object is in scope, Dialogs() returns it, and the helpers take scripted answers and leave a
 * record; afterwards the real provider is back and opens modal widgets. A modal call does not
 * return until it is answered, so the answering callback is registered before the call.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include "support/AnsweringDialogs.h"
#include "common/Dialogs.h"

class DialogsTest : public QObject {
  Q_OBJECT
private slots:
  void boxesCarryTheirIconsAndButtons() {
    AnsweringDialogs dialogs;
    ErrorBox(nullptr, QStringLiteral("Сведения по валюте / периоду не распознаны..."));
    InformationBox(nullptr, QStringLiteral("Привет"));
    // The single answer goes to the first question; the second finds the queue empty and is
    // expected to return true, as for Yes.
    dialogs.MessageAnswers = {QMessageBox::No};
    QVERIFY(!ErrorQuestion(nullptr, QStringLiteral("Открыть редактор скрипта ТС?")));
    QVERIFY(ErrorQuestion(nullptr, QStringLiteral("Открыть редактор скрипта ТС?")));
    QCOMPARE(dialogs.Messages.size(), 4);
    QCOMPARE(dialogs.Messages[0].Icon, QMessageBox::Critical);
    QCOMPARE(dialogs.Messages[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(dialogs.Messages[1].Icon, QMessageBox::Information);
    QCOMPARE(dialogs.Messages[2].Icon, QMessageBox::Critical);
    QCOMPARE(dialogs.Messages[2].Buttons, QMessageBox::Yes | QMessageBox::No);
  }

  void closingAThreeButtonQuestionIsCancel() {
    AnsweringDialogs dialogs;
    // NoButton stands for a box closed without a choice, which must come out as Cancel and not as
    // No.
    dialogs.MessageAnswers = {QMessageBox::NoButton};
    QCOMPARE(YesNoCancelQuestion(nullptr, QStringLiteral("Закрытие программы"), QStringLiteral("Сохранить рабочий стол?")),
             QMessageBox::Cancel);
  }

  void providerIsRestoredAfterATest() {
    {
      AnsweringDialogs dialogs;
      QCOMPARE(&Dialogs(), static_cast<DialogProvider*>(&dialogs));
    }
    QCOMPARE(&Dialogs(), &RealDialogs());
  }

  // The real provider shows a real box and a non-native file dialog.
  void realBoxAndFileDialog() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("h.txt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    QString shownText;
    WhenModalShown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      shownText = box->text();
      box->button(QMessageBox::No)->click();
    }, &QMessageBox::staticMetaObject);
    QVERIFY(!ErrorQuestion(nullptr, QStringLiteral("Ошибка\r\nОткрыть?")));
    QCOMPARE(shownText, QStringLiteral("Ошибка\nОткрыть?"));

    QString filter;
    WhenModalShown([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      QVERIFY(dialog);
      // A non-native dialog is an ordinary widget of this process, so the callback can find it and
      // fill it in.
      QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
      AnswerFileDialog(dialog, file);
    }, &QFileDialog::staticMetaObject);
    const QString chosen = Dialogs().OpenFileName(
        nullptr, {QStringLiteral("Открыть"), dir.path(), QStringLiteral("История (*.txt);;Все файлы (*)"), {}},
        &filter);
    // Canonical paths are compared because a temporary directory may be reached through a symbolic
    // link.
    QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    QCOMPARE(filter, QStringLiteral("История (*.txt)"));
  }
};

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
