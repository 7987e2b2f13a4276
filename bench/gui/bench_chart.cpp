// RepaintCandles on the chart the issue of the chart window names: 100000
// one-minute candles, 100000 order marks shown, 10000 trades, 5 or 20 layers,
// a 1600 x 900 image. Each figure is measured twice in one run: visiting only
// what can show (the program) and visiting every item (the reference the
// pixel tests compare with), so the saving stands beside the cost.
//
// The history is written at start-up by gen_history.py (GBPUSD, period 1,
// seed 1, from 02.01.2007).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "chart/CandlePainter.h"
#include "chart_view/Navigation.h"
#include "chart_view/ViewMetrics.h"
#include "market_data/HistoryLoader.h"

using namespace volmerix;
namespace fs = std::filesystem;

namespace {

constexpr int Candles = 100000;
constexpr int Width = 1600, Height = 900;
constexpr std::uint32_t Background = 0xE1FFFF;

std::string GenerateHistory() {
  const fs::path dir = fs::temp_directory_path() / ("volmerix_bench_chart_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "GBPUSD1.txt";
  const std::string command = std::string("\"") + VOLMERIX_PYTHON + "\" \"" + VOLMERIX_GEN_HISTORY +
                              "\" --ticker GBPUSD --period 1 --count " + std::to_string(Candles) +
                              " --seed 1 --start 20070102 > \"" + file.string() + "\"";
  if (std::system(command.c_str()) != 0 || !fs::exists(file) || fs::file_size(file) == 0)
    throw std::runtime_error("gen_history.py failed: " + command);
  return file.string();
}

// The loaded chart with its marks, trades and `layers` layers, as a finished
// run leaves them: a mark per candle, a trade every ten candles.
std::unique_ptr<Chart> MakeChart(int layers) {
  static const std::string history = GenerateHistory();
  auto chart = std::make_unique<Chart>();
  chart->HistoryFileName = history;
  LoadRequest request;
  request.NewHistory = true;
  if (LoadHistory(*chart, request).Status != LoadStatus::Loaded) throw std::runtime_error("load failed");
  chart->LayersCount = layers;
  chart->Layers.Reset(layers);
  chart->Profile.ShowOrders = true;
  chart->Profile.ShowPositions = true;
  for (int i = 1; i <= chart->CandleCount; ++i) {
    const TCandleRec& c = chart->Candle(i);
    for (int j = 1; j <= layers; ++j)
      chart->Layers.Set(i, j, {c.Close + 0.0002 * j, double(1 + j % 2), double(0x101010 * j), double(j % 3), 0});
    chart->Marks.push_back({double(i), std::round(c.Close * 1000) / 1000 + 0.0005, double(i % 2)});
    if (i % 10 == 0 && chart->TradeCount < MaxTrades)
      chart->Trades.push_back({double(i), c.Close, double(std::min(i + 7, chart->CandleCount)), c.Close + 0.001,
                               double(i % 3) - 1, 0});
    chart->TradeCount = static_cast<int>(chart->Trades.size()) - 1;
  }
  chart->MarkCount = static_cast<int>(chart->Marks.size()) - 1;
  return chart;
}

const Chart& ChartWith(int layers) {
  static std::unique_ptr<Chart> five, twenty;
  std::unique_ptr<Chart>& chart = layers == 5 ? five : twenty;
  if (!chart) chart = MakeChart(layers);
  return *chart;
}

// The view of the middle of the history, centred vertically as the window would.
ChartViewControls View(const Chart& chart, int scale) {
  ChartViewControls c;
  c.ScaleText = std::to_string(scale);
  c.UpDownScale = scale;
  c.ImageWidth = Width;
  c.ImageHeight = Height;
  c.HorzScroll = Candles / 2;
  return ScrollToCandle(chart, c, false, false);
}

void Repaint(benchmark::State& state, int layers, int scale, const char* background, PaintScope scope) {
  const Chart* base = nullptr;
  try {
    base = &ChartWith(layers);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  Chart& chart = const_cast<Chart&>(*base);
  chart.Profile.BGPeriodItems = {"5 мин", "1 час", "день", "неделя", "месяц"};
  chart.Profile.SelectBGPeriod(background);
  const ViewMetrics m = UpdateViewMetrics(chart, View(chart, scale));
  QImage image(Width, Height, QImage::Format_RGB32);
  for (auto _ : state) {
    RepaintCandles(image, chart, m, Background, scope);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["candles_in_view"] = LastSlotCandle(m) - m.FirstVisible + 1;
}

// One step of the horizontal scroll bar: the vertical correction on the
// middle candle and the repaint, as DoVertAutoCorrect does it.
void BM_HorzScrollStep(benchmark::State& state) {
  Chart& chart = const_cast<Chart&>(ChartWith(5));
  chart.Profile.SelectBGPeriod("");
  ChartViewControls c = View(chart, 100);
  QImage image(Width, Height, QImage::Format_RGB32);
  for (auto _ : state) {
    c.HorzScroll = c.HorzScroll < Candles - 200 ? c.HorzScroll + 1 : Candles / 2;
    c = ScrollToCandle(chart, c, false, false);
    RepaintCandles(image, chart, UpdateViewMetrics(chart, c), Background);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// One mouse event of a drag 5 pixels to the left: the drag step and the repaint.
void BM_DragEvent(benchmark::State& state) {
  Chart& chart = const_cast<Chart&>(ChartWith(5));
  chart.Profile.SelectBGPeriod("");
  ChartViewControls c = View(chart, 100);
  QImage image(Width, Height, QImage::Format_RGB32);
  int x = 800;
  for (auto _ : state) {
    const DragDelta d = DragStep(x, 400, x - 5, 400);
    x = x > 100 ? x - 5 : 800;
    c.HorzScroll = c.HorzScroll < Candles - 200 ? c.HorzScroll + d.Horz : Candles / 2;
    RepaintCandles(image, chart, UpdateViewMetrics(chart, c), Background);
    benchmark::DoNotOptimize(image.constBits());
  }
}

}  // namespace

BENCHMARK_CAPTURE(Repaint, Scale100_5Layers_Visible, 5, 100, "", PaintScope::Visible)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Scale100_5Layers_Everything, 5, 100, "", PaintScope::Everything)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Scale10_20Layers_Hour_Visible, 20, 10, "1 час", PaintScope::Visible)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Scale10_20Layers_Hour_Everything, 20, 10, "1 час", PaintScope::Everything)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Scale10_20Layers_Month_Visible, 20, 10, "месяц", PaintScope::Visible)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Scale100_5Layers_Month_Visible, 5, 100, "месяц", PaintScope::Visible)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorzScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragEvent)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Fonts need a GUI application; no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
