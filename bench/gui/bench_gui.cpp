// The desktop program's figures, each a mode of this program (run offscreen):
//
//  bench_gui loop HISTORY SYSTEM
//      The whole process as a person's run: the main window and the chart
//      window shown, the history loaded with the trading system, "Цикл" to the
//      end (the load starts it), VisualLoop "0". Time it as a whole process
//      against `volmerix-cli run HISTORY --system SYSTEM`. Prints the load and
//      loop milliseconds measured inside.
//  bench_gui inprocess HISTORY SYSTEM
//      The same load and run in one process, five times each in turn: from the
//      window, and through the engine alone as the CLI runs it (no window, no
//      event delivery). Prints the medians and their ratio: what the window
//      adds to a run, without the start-up of either process.
//  bench_gui stop HISTORY SYSTEM
//      How long "Остановить" (F4, pressed from a timer as a key) takes to end
//      a loop: during a loop with VisualLoop "0", during a VisualLoop delay of
//      5000 ms, and inside a trading system stuck in one candle. Prints the
//      median and the largest of several presses.
//  bench_gui memory HISTORY SYSTEM
//      The resident size of the process before and after opening a chart window
//      on the history and running the trading system over it.
//
// A fifth argument --monitor opens "Монитор отладки ТС" before the history is
// loaded, so the run refreshes it throughout (loop and inprocess).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/Dialogs.h"
#include "script_host/ScriptInterface.h"
#include "script_host/TradingSystem.h"

namespace {

// Answers every box with its default button, so a run never waits for a person.
class DefaultAnswers final : public DialogProvider {
public:
  QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                      QMessageBox::StandardButtons, QMessageBox::StandardButton) override {
    Texts << text;
    return QMessageBox::No;
  }
  QString OpenFileName(QWidget*, const FileDialogRequest&, QString*) override { return std::exchange(OpenAnswer, {}); }
  QString SaveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
  std::optional<QColor> ChooseColor(QWidget*, const QColor&) override { return std::nullopt; }
  QStringList Texts;
  QString OpenAnswer;  // the next open dialog's choice
};

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Set by --monitor: every program opens the debug monitor first.
bool WithMonitor = false;

struct Program {
  QTemporaryDir Dir;
  DefaultAnswers Answers;
  std::unique_ptr<TMainForm> Form;
  Program() {
    SetDialogProvider(&Answers);
    Form = std::make_unique<TMainForm>(MainFormOptions{Dir.filePath("Volmerix.ini"), Dir.path()});
    Form->show();
    Form->SetStartupComplete(true);
    if (WithMonitor) {
      // Open and painted before the run, as a person has it on the screen.
      Form->ExecuteAction(QStringLiteral("acDebugMonitor"));
      if (QWidget* monitor = Form->findChild<QWidget*>(QStringLiteral("DebugMonitor")))
        (void)QTest::qWaitForWindowExposed(monitor);
      QApplication::processEvents();
    }
  }
  ~Program() {
    Form.reset();
    SetDialogProvider(nullptr);
  }
};

int Loop(const QString& history, const QString& system) {
  QElapsedTimer start;
  start.start();
  Program p;
  std::fprintf(stderr, "windows up: %lld ms\n", static_cast<long long>(start.elapsed()));
  QElapsedTimer clock;
  clock.start();
  TCandles* chart = nullptr;
  {
    // The load runs "Цикл" to the end itself (the profile's default).
    p.Form->LoadHistoryFile(history, system);
    chart = p.Form->ActiveChart();
  }
  if (!chart) return 1;
  std::fprintf(stderr, "load and loop: %lld ms, %d candles, %zu log lines\n",
               static_cast<long long>(clock.elapsed()), chart->Chart().CandleCount, chart->Chart().Log.Lines().size());
  return chart->Chart().Num == chart->Chart().CandleCount ? 0 : 1;
}

double EngineRun(const std::string& history, const std::string& system) {
  volmerix::script::GlobalUnit unit;
  volmerix::RegisterScriptInterface(unit);
  unit.freeze();
  const volmerix::ProgramSettings settings;
  volmerix::ChartSession session(unit, settings);
  session.Chart.Profile.BelongsToChart = true;
  volmerix::LoadTradingSystem(session, system);
  volmerix::TestDriver driver(session);
  session.Chart.HistoryFileName = history;
  QElapsedTimer clock;
  clock.start();
  driver.LoadHistory(true);
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

int InProcess(const QString& history, const QString& system) {
  std::vector<double> window, engine;
  for (int round = 0; round < 5; ++round) {
    Program p;
    QElapsedTimer clock;
    clock.start();
    p.Form->LoadHistoryFile(history, system);
    window.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    engine.push_back(EngineRun(history.toStdString(), system.toStdString()));
  }
  std::vector<double> ratios;
  for (size_t i = 0; i < window.size(); ++i) ratios.push_back(window[i] / engine[i]);
  std::sort(window.begin(), window.end());
  std::sort(engine.begin(), engine.end());
  std::sort(ratios.begin(), ratios.end());
  std::printf("load and loop from the window %.1f ms, through the engine alone %.1f ms, ratio %.3f (medians of 5)\n",
              window[2], engine[2], ratios[2]);
  return 0;
}

// Presses F4 `afterMs` into the run and returns how long the run went on after that moment.
double StopLatency(TCandles* chart, int afterMs) {
  QElapsedTimer clock;
  qint64 pressedAt = -1;
  QTimer press;  // gone with this call when the run ended before the key
  press.setSingleShot(true);
  press.setTimerType(Qt::PreciseTimer);
  QObject::connect(&press, &QTimer::timeout, chart, [&] {
    pressedAt = clock.nsecsElapsed();
    QTest::keyClick(chart, Qt::Key_F4);
  });
  press.start(afterMs);
  clock.start();
  QTest::keyClick(chart, Qt::Key_F8);
  if (pressedAt < 0) return -1;
  // From the moment the key was due: the wait for the next delivery of events counts.
  return static_cast<double>(clock.nsecsElapsed()) / 1e6 - afterMs;
}

void Report(const char* what, std::vector<double> ms) {
  ms.erase(std::remove(ms.begin(), ms.end(), -1.0), ms.end());  // runs that ended before the key
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  std::printf("%-42s median %7.2f ms   max %7.2f ms   (%zu presses)\n", what, ms[ms.size() / 2], ms.back(),
              ms.size());
}

int Stop(const QString& history, const QString& system) {
  Program p;
  p.Form->LoadHistoryFile(history, system);
  TCandles* chart = p.Form->ActiveChart();
  if (!chart) return 1;
  constexpr int presses = 9;
  std::vector<double> loop, delay, runaway;
  p.Form->Settings().VisualLoop = "0";
  for (int i = 0; i < presses; ++i) loop.push_back(StopLatency(chart, 20 + 10 * i));
  p.Form->Settings().VisualLoop = "5000";
  for (int i = 0; i < presses; ++i) delay.push_back(StopLatency(chart, 300 + 20 * i));
  p.Form->Settings().VisualLoop = "0";
  const QString stuck = p.Dir.filePath("runaway.pas");
  QFile file(stuck);
  file.open(QIODevice::WriteOnly);
  file.write("// Runaway\r\nbegin\r\n  while True do ;\r\nend.\r\n");
  file.close();
  p.Answers.OpenAnswer = stuck;
  p.Form->ExecuteAction(QStringLiteral("acLoadTS"));
  for (int i = 0; i < presses; ++i) runaway.push_back(StopLatency(chart, 200 + 20 * i));
  Report("F4 during a loop (VisualLoop 0):", loop);
  Report("F4 during a VisualLoop delay of 5000 ms:", delay);
  Report("F4 inside a runaway script:", runaway);
  return 0;
}

int Memory(const QString& history, const QString& system) {
  Program p;
  QTest::qWait(200);
  const double before = ResidentMegabytes();
  p.Form->LoadHistoryFile(history, system);
  TCandles* chart = p.Form->ActiveChart();
  if (!chart) return 1;
  QTest::qWait(200);
  const double after = ResidentMegabytes();
  std::printf("resident before %.1f MB, after one chart of %d candles with %d layers %.1f MB: +%.1f MB\n", before,
              chart->Chart().CandleCount, chart->Chart().LayersCount, after, after - before);
  TCandles* first = chart;
  p.Form->LoadHistoryFile(history, system);
  QTest::qWait(200);
  const double second = ResidentMegabytes();
  std::printf("a second chart of the same history: %.1f MB: +%.1f MB (first chart still open: %s)\n", second,
              second - after, p.Form->Charts().contains(first) ? "yes" : "no");
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments();
  WithMonitor = args.removeAll(QStringLiteral("--monitor")) > 0;
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: bench_gui loop|inprocess|stop|memory HISTORY SYSTEM [--monitor]\n");
    return 2;
  }
  const QString mode = args[1];
  if (mode == "loop") return Loop(args[2], args[3]);
  if (mode == "inprocess") return InProcess(args[2], args[3]);
  if (mode == "stop") return Stop(args[2], args[3]);
  if (mode == "memory") return Memory(args[2], args[3]);
  std::fprintf(stderr, "usage: bench_gui loop|inprocess|stop|memory HISTORY SYSTEM [--monitor]\n");
  return 2;
}
