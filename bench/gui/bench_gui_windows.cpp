// The desktop program's drawing and tables, offscreen:
//  - BM_DrawCharts/<width>/<height>/<position>: the debug monitor's picture of
//    a chart with 10000 closed trade records, scrolled to the first record
//    (position 1: the columns fill the picture) or to the last one (every
//    record is summed before the few shown);
//  - BM_LogClipboard: "Скопировать в буфер обмена" of a log of 10000 rows;
//  - BM_LogScroll: the log's view of 10000 rows scrolled by a page and
//    painted at once; BM_LogResizeColumn: a column made wider or narrower and
//    the view painted at once;
//  - BM_MonitorRefresh/<picture>: one refresh of the open monitor as a
//    running loop asks for it every 50 ms (the fields of a chart after
//    MACross on the sample), with or without painting the picture again.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "debug_monitor/DebugMonitor.h"
#include "common/DateTime.h"
#include "debug_monitor/MonitorPainter.h"
#include "statistic_log/StatisticLogWindow.h"

using namespace volmerix;

namespace {

constexpr int Records = 10000;
constexpr int LogRows = 10000;

// Daily candles from 2000 on and a closed trade record on each, results
// swinging around a small gain, as a long test leaves them.
struct TradedChart {
  Chart Candles;
  TStatisticsRec Stats;

  TradedChart() {
    Candles.Candles.resize(1);
    Candles.Trades.resize(1);
    double account = 1000;
    Stats.AccountPeak = account;
    for (int i = 1; i <= Records; ++i) {
      TCandleRec candle;
      candle.Date = EncodeDate(2000, 1, 1) + i;
      Candles.Candles.push_back(candle);
      TTradeRec trade;
      trade.EntryCandle = i;
      trade.ExitCandle = i;
      trade.Dollars = (i % 7 < 4 ? 30.0 : -35.0) + (i % 3);
      Candles.Trades.push_back(trade);
      account += trade.Dollars;
      Stats.AccountPeak = std::max(Stats.AccountPeak, account);
    }
    Candles.CandleCount = Records;
    Candles.TradeCount = Records;
    Candles.Profile.DebugScale = "250";
    Candles.Profile.DebugWidth = "4";
    Stats.Account = account;
  }
};

const TradedChart& Traded() {
  static const TradedChart chart;
  return chart;
}

void BM_DrawCharts(benchmark::State& state) {
  QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
  MonitorPictureInputs in;
  in.Chart = &Traded().Candles;
  in.Statistics = &Traded().Stats;
  in.StartAccount = "1000";
  in.HorzPosition = state.range(2) == 0 ? 1 : Records;
  in.Background = 0xE1FFFFu;
  for (auto _ : state) {
    const MonitorLayout layout = PaintMonitorPicture(image, in);
    benchmark::DoNotOptimize(layout.PlotHeight);
  }
}
BENCHMARK(BM_DrawCharts)
    ->ArgNames({"w", "h", "last"})
    ->Args({603, 245, 0})
    ->Args({603, 245, 1})
    ->Args({1600, 900, 0})
    ->Args({1600, 900, 1})
    ->Unit(benchmark::kMillisecond);

StatisticRow LogRecord(int i) {
  return {"ChannelLen=" + std::to_string(10 + i % 20) + "; ExitLen=" + std::to_string(5 + i % 5),
          "GBP/USD",
          "1 час",
          "02.01.2007",
          "25.06.2007",
          "1000",
          "10000",
          std::to_string(40 + i % 30),
          std::to_string(i % 11 - 5),
          std::to_string(i % 400 - 200),
          std::to_string(i % 400 - 200) + ".5",
          std::to_string(i % 40 - 20) + ".05",
          std::to_string(100 + i % 300) + ".25",
          "0." + std::to_string(i % 100),
          "1." + std::to_string(i % 100)};
}

// The main window with the log window shown over 10000 rows.
struct LogDesk {
  QTemporaryDir Dir;
  std::unique_ptr<TMainForm> Form;
  TStatisticLog* Log = nullptr;

  LogDesk() {
    Form = std::make_unique<TMainForm>(MainFormOptions{Dir.filePath("Volmerix.ini"), Dir.path()});
    for (int i = 1; i <= LogRows; ++i) Form->Statistics().AddRecord(LogRecord(i));
    Log = Form->StatisticLogForm();
    Log->SetPlace({0, 0, 600, 1200});
    Log->show();
    Log->Sync();
    QApplication::processEvents();
  }
};

LogDesk& Desk() {
  static LogDesk desk;
  return desk;
}

void BM_LogClipboard(benchmark::State& state) {
  TStatisticLog* log = Desk().Log;
  for (auto _ : state) log->CopyToClipboard();
  state.counters["bytes"] = static_cast<double>(QApplication::clipboard()->text().size());
}
BENCHMARK(BM_LogClipboard)->Unit(benchmark::kMillisecond);

void BM_LogScroll(benchmark::State& state) {
  QTableView* view = Desk().Log->Log;
  QScrollBar* bar = view->verticalScrollBar();
  int step = bar->pageStep();
  for (auto _ : state) {
    if (bar->value() + step > bar->maximum() || bar->value() + step < 0) step = -step;
    bar->setValue(bar->value() + step);
    view->viewport()->repaint();
  }
}
BENCHMARK(BM_LogScroll)->Unit(benchmark::kMillisecond);

void BM_LogResizeColumn(benchmark::State& state) {
  QTableView* view = Desk().Log->Log;
  QHeaderView* header = view->horizontalHeader();
  int i = 0;
  for (auto _ : state) {
    header->resizeSection(0, 120 + (i++ % 2) * 40);
    view->viewport()->repaint();
  }
}
BENCHMARK(BM_LogResizeColumn)->Unit(benchmark::kMillisecond);

// The main window with the sample run and the monitor open.
struct MonitorDesk {
  QTemporaryDir Dir;
  std::unique_ptr<TMainForm> Form;
  TDebugMonitor* Monitor = nullptr;

  MonitorDesk() {
    Form = std::make_unique<TMainForm>(MainFormOptions{Dir.filePath("Volmerix.ini"), Dir.path()});
    Form->show();
    Form->SetStartupComplete(true);
    Form->LoadHistoryFile(QStringLiteral(VOLMERIX_SOURCE_DIR "/samples/GBPUSD60.txt"),
                          QStringLiteral(VOLMERIX_SOURCE_DIR "/samples/MACross.pas"));
    Form->ExecuteAction(QStringLiteral("acDebugMonitor"));
    Monitor = Form->DebugMonitor();
    QApplication::processEvents();
  }
};

MonitorDesk& Monitors() {
  static MonitorDesk desk;
  return desk;
}

void BM_MonitorRefresh(benchmark::State& state) {
  TDebugMonitor* monitor = Monitors().Monitor;
  for (auto _ : state) {
    monitor->ShowStatistics();
    if (state.range(0)) monitor->Redraw();
  }
  state.counters["trades"] = Monitors().Form->ActiveChart()->Chart().TradeCount;
}
BENCHMARK(BM_MonitorRefresh)->ArgName("picture")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A refresh whose figures changed (as after a deal), with the window's
// resulting layout and painting done at once.
void BM_MonitorRefreshShown(benchmark::State& state) {
  TDebugMonitor* monitor = Monitors().Monitor;
  TStatisticsRec& stats = Monitors().Form->ActiveChart()->Session().Trading.Statistics;
  const TStatisticsRec original = stats;
  int i = 0;
  for (auto _ : state) {
    stats.Trades = original.Trades + (++i % 2);
    stats.Account = original.Account + (i % 2) * 12.5;
    stats.NetProfit = original.NetProfit + (i % 2) * 12.5;
    monitor->ShowStatistics();
    QApplication::processEvents();
  }
  stats = original;
}
BENCHMARK(BM_MonitorRefreshShown)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Desk().Form.reset();
  Monitors().Form.reset();
  return 0;
}
