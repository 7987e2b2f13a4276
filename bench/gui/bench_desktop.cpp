// Start-up and closing with a saved desktop (run offscreen):
//
//  bench_desktop HISTORY1 HISTORY2 HISTORY3 SYSTEM
//      A settings file with three chart sections, one per history, each with
//      the trading system and a profile that does not run the loop after
//      loading. Five times: the program started as main() starts it, timed
//      from the splash to start-up complete; then closed with "Yes", timed
//      from the question to the file written. Beside it, in the same run, the
//      same three loads and compiles through the engine alone. Prints medians.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "common/Dialogs.h"
#include "script_host/ScriptInterface.h"
#include "script_host/TradingSystem.h"
#include "test_driver/TestDriver.h"

namespace {

// "Yes" to every question: the desktop is saved.
class YesAnswers final : public DialogProvider {
public:
  QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                      QMessageBox::StandardButtons, QMessageBox::StandardButton) override {
    return QMessageBox::Yes;
  }
  QString OpenFileName(QWidget*, const FileDialogRequest&, QString*) override { return {}; }
  QString SaveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
  std::optional<QColor> ChooseColor(QWidget*, const QColor&) override { return std::nullopt; }
};

QString Desktop(const QStringList& histories, const QString& system) {
  QString text = QStringLiteral("[DebugMonitor]\r\nVisible=0\r\n");
  for (int i = 0; i < histories.size(); ++i)
    text += QStringLiteral("[CH_%1]\r\nLeft=%2\r\nTop=200\r\nHeight=400\r\nWidth=600\r\nHistoryFileName=%3\r\n"
                           "ScriptFileName=%4\r\nLoopAfterHistoryLoaded=0\r\n")
                .arg(i)
                .arg(i * 100)
                .arg(histories[i], system);
  return text;
}

double EngineLoads(const QStringList& histories, const QString& system) {
  volmerix::script::GlobalUnit unit;
  volmerix::RegisterScriptInterface(unit);
  unit.freeze();
  const volmerix::ProgramSettings settings;
  QElapsedTimer clock;
  clock.start();
  for (const QString& history : histories) {
    volmerix::ChartSession session(unit, settings);
    session.Chart.Profile.BelongsToChart = true;
    volmerix::LoadTradingSystem(session, system.toStdString());
    session.Chart.Profile.LoopAfterHistoryLoaded = false;
    volmerix::TestDriver driver(session);
    session.Chart.HistoryFileName = history.toStdString();
    driver.LoadHistory(true);
  }
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "bench_desktop HISTORY1 HISTORY2 HISTORY3 SYSTEM\n");
    return 2;
  }
  const QStringList histories = args.mid(1, 3);
  const QString system = args[4];
  YesAnswers answers;
  SetDialogProvider(&answers);
  std::vector<double> startup, closing, engine;
  for (int run = 0; run < 5; ++run) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Volmerix.ini"));
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(Desktop(histories, system).toUtf8());
    file.close();
    CommandLine line;
    line.Settings = ini;
    line.ProgramFolder = dir.path();
    line.QuitOnClose = false;
    QElapsedTimer clock;
    clock.start();
    auto form = StartProgram(line);
    while (!form->StartupComplete()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    startup.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (form->Charts().size() != 3) return 1;
    clock.restart();
    form->close();
    closing.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    form.reset();
    engine.push_back(EngineLoads(histories, system));
  }
  std::printf("start-up with three charts %.1f ms, three loads through the engine alone %.1f ms, "
              "closing with Yes %.1f ms (medians of 5)\n",
              Median(startup), Median(engine), Median(closing));
  return 0;
}
