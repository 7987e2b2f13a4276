/*
 * Checks how stored 32-bit colour numbers become QColor values and back, and how the colour box
 * offers and reports them. Plain numbers hold red in the low byte, while system numbers are looked
 * up in the application's palette. The box tests rely on one layout: standard colours first, at
 * most one free colour after them, and the entry that opens the colour dialog last.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include "support/AnsweringDialogs.h"
#include "common/Colors.h"

class ColorsTest : public QObject {
  Q_OBJECT
private slots:
  void storedValueToColor_data() {
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QColor>("color");
    QTest::newRow("black") << quint32(0) << QColor(0, 0, 0);
    QTest::newRow("red is the low byte") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue is the third byte") << quint32(16711680) << QColor(0, 0, 255);
    QTest::newRow("maroon") << quint32(128) << QColor(128, 0, 0);
    // 12639424 is 0xC0DCC0, which read from the low byte gives 192, 220, 192.
    QTest::newRow("money green") << quint32(12639424) << QColor(192, 220, 192);
    QTest::newRow("mixed bytes") << quint32(0x00123456) << QColor(0x56, 0x34, 0x12);
  }
  void storedValueToColor() {
    QFETCH(quint32, stored);
    QFETCH(QColor, color);
    QCOMPARE(ToQColor(stored), color);
    // The way back must give the same number, so saving an unchanged colour does not alter it.
    QCOMPARE(FromQColor(color), stored);
  }

  void systemColoursFollowThePalette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 5, 6));
    // The application's palette is shared by the tests that follow, so it is kept here and put
    // back at the end.
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(palette);
    QCOMPARE(ToQColor(0xFF000018u), QColor(1, 2, 3));
    // The same number as above in signed decimal: -16777192 has the bits 0xFF000018.
    QCOMPARE(ToQColor(static_cast<quint32>(-16777192)), QColor(1, 2, 3));
    QCOMPARE(ToQColor(0xFF00000Fu), QColor(4, 5, 6));
    QVERIFY(IsSystemColor(0xFF000018u));
    QVERIFY(!IsSystemColor(0x00FFFFFFu));
    // An unknown system number still gives a colour rather than black garbage.
    QCOMPARE(ToQColor(0xFF0000EEu), palette.color(QPalette::Active, QPalette::Base));
    QApplication::setPalette(saved);
  }

  void boxListsTheColoursAndOther() {
    ColorBox box;
    QCOMPARE(box.count(), static_cast<int>(StandardColors().size()) + 1);
    QCOMPARE(box.itemText(box.count() - 1), QStringLiteral("Другой..."));
    QCOMPARE(box.itemText(16), QStringLiteral("Денежный зелёный"));
    QVERIFY(box.findData(QVariant::fromValue(quint32(0xFF000018u))) >= 0);
  }

  void setValueSelectsOrAddsOneCustomEntry() {
    ColorBox box;
    QSignalSpy spy(&box, &ColorBox::ValueChanged);
    box.SetValue(12639424);
    QCOMPARE(box.currentText(), QStringLiteral("Денежный зелёный"));
    const int standardCount = box.count();
    box.SetValue(0x00123456);
    QCOMPARE(box.Value(), 0x00123456u);
    QCOMPARE(box.count(), standardCount + 1);
    box.SetValue(0x00654321);
    QCOMPARE(box.count(), standardCount + 1);  // the old free colour is replaced, not piled up
    // The last index, count - 1, is the dialog entry, so the free colour sits at count - 2.
    QCOMPARE(box.currentIndex(), box.count() - 2);
    // Setting the value from code stays silent; only a choice by the user is reported.
    QCOMPARE(spy.count(), 0);
  }

  void choosingAnEntryOrAFreeColour() {
    AnsweringDialogs dialogs;
    ColorBox box;
    box.SetValue(0);
    QSignalSpy spy(&box, &ColorBox::ValueChanged);
    // Emitting the signal directly stands for a user's choice from the list.
    box.activated(box.findText(QStringLiteral("Синий")));
    QCOMPARE(box.Value(), 16711680u);
    QCOMPARE(spy.count(), 1);

    // Supplies a single answer, for the first of the two dialog requests below.
    dialogs.ColorAnswers = {QColor(10, 20, 30)};
    box.activated(box.count() - 1);
    QCOMPARE(dialogs.ColorRequests, 1);
    QCOMPARE(box.Value(), FromQColor(QColor(10, 20, 30)));
    QCOMPARE(box.currentIndex(), box.count() - 2);
    QCOMPARE(spy.count(), 2);

    // A cancelled choice keeps the colour and reselects its entry.
    box.activated(box.count() - 1);
    QCOMPARE(dialogs.ColorRequests, 2);
    QCOMPARE(box.Value(), FromQColor(QColor(10, 20, 30)));
    QCOMPARE(box.currentIndex(), box.count() - 2);
    QCOMPARE(spy.count(), 2);
  }
};

QTEST_MAIN(ColorsTest)
#include "test_colors.moc"
