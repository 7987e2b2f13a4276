#include <QAction>
#include <QtTest>

#include "app/MainForm.h"

class MainWindowTest : public QObject {
  Q_OBJECT
private slots:
  void opensAndCloses() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* acExit = form.findChild<QAction*>("acExit");
    QVERIFY(acExit != nullptr);
    acExit->trigger();
    QVERIFY(!form.isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
