/*
 * Table-driven checks of two start-up decisions: what the command line asks for, and whether the
 * program should request the X11 platform. The parser's result is compared field by field, and a
 * faulty line must still deliver the parts that could be read. The platform choice gets its
 * environment through a function, so the real session has no influence on it.
 */
#include <QDir>
#include <QtTest>
#include <map>

#include "app/CommandLine.h"

class CommandLineTest : public QObject {
  Q_OBJECT
private slots:
  void arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("error");
    // A relative history path is expected back as an absolute one under the current folder;
    // absolute paths come back as given.
    const QString cwd = QDir::currentPath() + QLatin1Char('/');
    QTest::newRow("nothing") << QStringList{"volmerix"} << "" << "" << "" << false;
    QTest::newRow("history and system")
        << QStringList{"volmerix", "samples/GBPUSD60.txt", "--system", "/s/MACross.pas"}
        << cwd + "samples/GBPUSD60.txt" << "/s/MACross.pas" << "" << false;
    QTest::newRow("settings first") << QStringList{"volmerix", "--settings", "/t/V.ini", "/h.txt"} << "/h.txt" << ""
                                    << "/t/V.ini" << false;
    // The history read before the faulty option is kept although an error is reported.
    QTest::newRow("option without file") << QStringList{"volmerix", "/h.txt", "--system"} << "/h.txt" << "" << ""
                                         << true;
    QTest::newRow("unknown option") << QStringList{"volmerix", "--fast"} << "" << "" << "" << true;
    // The first history wins and the second only raises the error.
    QTest::newRow("two histories") << QStringList{"volmerix", "/a.txt", "/b.txt"} << "/a.txt" << "" << "" << true;
    QTest::newRow("system without history") << QStringList{"volmerix", "--system", "/s.pas"} << "" << "/s.pas" << ""
                                            << true;
  }
  void arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, history);
    QFETCH(QString, system);
    QFETCH(QString, settings);
    QFETCH(bool, error);
    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.History, history);
    QCOMPARE(line.System, system);
    QCOMPARE(line.Settings, settings);
    // Checks only whether there is an error text, not its wording.
    QCOMPARE(!line.Error.isEmpty(), error);
  }

  void waylandAsksForX11_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("x11");
    QTest::newRow("wayland display") << "" << "wayland-0" << "" << QStringList{"volmerix"} << true;
    QTest::newRow("wayland session") << "" << "" << "wayland" << QStringList{"volmerix"} << true;
    QTest::newRow("x11 session") << "" << "" << "x11" << QStringList{"volmerix"} << false;
    // A platform the user has set takes precedence over both signs of Wayland, and so does the
    // argument in the next row.
    QTest::newRow("user's platform") << "wayland" << "wayland-0" << "wayland" << QStringList{"volmerix"} << false;
    QTest::newRow("platform argument") << "" << "wayland-0" << "" << QStringList{"volmerix", "-platform", "wayland"}
                                       << false;
  }
  void waylandAsksForX11() {
    QFETCH(QString, platform);
    QFETCH(QString, wayland);
    QFETCH(QString, session);
    QFETCH(QStringList, arguments);
    QFETCH(bool, x11);
    const std::map<std::string, QString> env{
        {"QT_QPA_PLATFORM", platform}, {"WAYLAND_DISPLAY", wayland}, {"XDG_SESSION_TYPE", session}};
    // at() throws for a name that is not in the map, so asking for any variable but these three
    // makes the test fail.
    QCOMPARE(WantsX11Platform([&](const char* name) { return env.at(name); }, arguments), x11);
  }
};

QTEST_MAIN(CommandLineTest)
#include "test_commandline.moc"
