// "A" of the history profile window on a parallel run, as a person sees it:
//   bench_profile_loop HISTORY SYSTEM
// runs the trading system's auto-substitution loop from the window twice:
// once to its end (the whole time, the longest pause of the window's event
// loop, how often the progress bar moved), once stopped with "S" after 0.3
// seconds (the time from "S" to the end of the run). The CLI's
// `volmerix-cli optimize HISTORY --system SYSTEM --jobs N` is its peer.
// With a third argument "--sequential" the loop runs test after test on the
// chart (the setting ParallelOptimisation off) and the time per test is
// printed, against `optimize --jobs 1`.
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "profile/CandlesProfile.h"

namespace {

struct Figures {
  qint64 WholeMs = 0, LongestPauseMs = 0, ProgressMoves = 0, StopMs = -1, Tests = 0;
};

Figures RunOnce(TMainForm& form, TCandlesProfile& window, int stopAfterMs) {
  Figures f;
  QElapsedTimer clock, tick, stop;
  QTimer heartbeat;
  heartbeat.setInterval(5);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    f.LongestPauseMs = std::max(f.LongestPauseMs, tick.restart());
    if (stopAfterMs > 0 && !stop.isValid() && clock.elapsed() >= stopAfterMs) {
      stop.start();
      window.Loop1Stop->click();
    }
  });
  auto moved = QObject::connect(window.LoopProgress, &QProgressBar::valueChanged, [&] { ++f.ProgressMoves; });
  clock.start();
  tick.start();
  heartbeat.start();
  window.Loop1Run->click();
  f.WholeMs = clock.elapsed();
  if (stop.isValid()) f.StopMs = stop.elapsed();
  heartbeat.stop();
  QObject::disconnect(moved);
  f.Tests = form.Statistics().RowCount() - 1;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_profile_loop HISTORY SYSTEM\n");
    return 2;
  }
  QTemporaryDir dir;
  TMainForm form(MainFormOptions{dir.filePath("Volmerix.ini"), dir.path()});
  form.show();
  form.SetStartupComplete(true);
  const bool sequential = argc > 3 && QByteArray(argv[3]) == "--sequential";
  form.Settings().ParallelOptimisation = !sequential;
  if (!form.LoadHistoryFile(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) || !form.ActiveChart()) {
    std::fprintf(stderr, "the history did not load\n");
    return 1;
  }
  TCandles* chart = form.ActiveChart();
  while (chart->Session().Running) QApplication::processEvents();
  form.ExecuteAction(QStringLiteral("acCandlesProfile"));
  TCandlesProfile* window = chart->ProfileWindow(false);
  const Figures whole = RunOnce(form, *window, 0);
  if (sequential) {
    const int tests = std::max(1, window->LoopProgress->maximum());  // the progress bar's end is the number of tests
    std::printf("sequential: whole run %lld ms, %d tests, %.2f ms per test\n", static_cast<long long>(whole.WholeMs),
                tests, static_cast<double>(whole.WholeMs) / tests);
    return 0;
  }
  std::printf("jobs %d: whole run %lld ms, %lld log rows, longest pause of the window %lld ms, progress moved %lld times"
              " (%.1f per second)\n",
              QThread::idealThreadCount(), static_cast<long long>(whole.WholeMs), static_cast<long long>(whole.Tests),
              static_cast<long long>(whole.LongestPauseMs), static_cast<long long>(whole.ProgressMoves),
              whole.WholeMs > 0 ? 1000.0 * static_cast<double>(whole.ProgressMoves) / static_cast<double>(whole.WholeMs) : 0.0);
  const Figures stopped = RunOnce(form, *window, 300);
  std::printf("stopped after 0.3 s: \"S\" to the end of the run %lld ms, longest pause %lld ms\n",
              static_cast<long long>(stopped.StopMs), static_cast<long long>(stopped.LongestPauseMs));
  return 0;
}
