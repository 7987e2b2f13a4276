// The history profile window, offscreen:
//  - BM_OpenProfileWindow: "Профиль истории" of a chart after Channel.pas on
//    the sample GBP/USD hours, created, shown with its first page (the
//    signal map's 112 pictured rows) painted, and closed again; the window
//    must open within 150 ms.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "profile/CandlesProfile.h"

namespace {

struct Desk {
  QTemporaryDir Dir;
  std::unique_ptr<TMainForm> Form;
  TCandles* Chart = nullptr;
  Desk() {
    Form = std::make_unique<TMainForm>(MainFormOptions{Dir.filePath("Volmerix.ini"), Dir.path()});
    Form->show();
    Form->SetStartupComplete(true);
    Form->LoadHistoryFile(QStringLiteral(VOLMERIX_SOURCE_DIR "/samples/GBPUSD60.txt"),
                          QStringLiteral(VOLMERIX_SOURCE_DIR "/samples/Channel.pas"));
    Chart = Form->ActiveChart();
  }
};

void BM_OpenProfileWindow(benchmark::State& state) {
  static Desk desk;
  if (!desk.Chart) return state.SkipWithError("the sample did not load");
  for (auto _ : state) {
    auto* window = new TCandlesProfile(*desk.Form, desk.Chart, desk.Chart->Chart().Profile, desk.Chart);
    window->ShowOverOwner();
    window->repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window->isVisible());
    state.PauseTiming();
    delete window;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenProfileWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
