#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/Colors.h"
#include "common/IniStore.h"
#include "common/NumberFormat.h"
#include "debug_monitor/DebugMonitor.h"
#include "statistics/MonitorTexts.h"
#include "support/Shell.h"
#include "trading/TradingSimulator.h"
#include "common/QtText.h"

using namespace volmerix;

namespace {

TDebugMonitor* OpenMonitor(Shell& shell) {
  QAction* action = shell.Form->Action(QStringLiteral("acDebugMonitor"));
  if (!action->isChecked()) shell.Form->ExecuteAction(action);
  TDebugMonitor* monitor = shell.Form->DebugMonitor();
  if (monitor && !QTest::qWaitForWindowExposed(monitor)) return nullptr;
  return monitor;
}

// The picture as the monitor shows it, in plain RGB.
QImage Picture(TDebugMonitor* monitor) { return monitor->Image->Picture().convertToFormat(QImage::Format_RGB32); }

bool HasColour(const QImage& image, QRgb colour, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

QRgb Rgb(std::uint32_t stored) { return ToQColor(stored).rgb(); }


// The order book's text as the memo holds it (its lines kept apart by LF).
QString MemoText(const OrderBook& book) { return Q(OrdersText(book)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

// The debug monitor: its check action, its place, its fields and its picture.
class DebugMonitorTest : public QObject {
  Q_OBJECT
private slots:
  void checkActionOpensAndClosesIt() {
    Shell shell;
    QAction* action = shell.Form->Action(QStringLiteral("acDebugMonitor"));
    QVERIFY(!shell.Form->DebugMonitor());

    // Checked: the window exists and shows.
    QVERIFY(shell.Form->ExecuteAction(action));
    QVERIFY(action->isChecked());
    QPointer<TDebugMonitor> monitor = shell.Form->DebugMonitor();
    QVERIFY(monitor);
    QVERIFY(monitor->isVisible());
    QCOMPARE(monitor->windowTitle(), QStringLiteral("Монитор отладки ТС"));

    // Unchecked: it closes and is gone.
    QVERIFY(shell.Form->ExecuteAction(action));
    QVERIFY(!action->isChecked());
    QTRY_VERIFY(!monitor);
    QVERIFY(!shell.Form->DebugMonitor());

    // Its own close box unchecks the action.
    QVERIFY(shell.Form->ExecuteAction(action));
    monitor = shell.Form->DebugMonitor();
    QVERIFY(monitor);
    monitor->close();
    QVERIFY(!action->isChecked());
    QTRY_VERIFY(!monitor);
    QVERIFY(!shell.Form->DebugMonitor());
    // Checked again: a new window.
    QVERIFY(shell.Form->ExecuteAction(action));
    QVERIFY(shell.Form->DebugMonitor());
  }

  void placeIsReadWhenItOpensAndWrittenWhenItCloses() {
    Shell shell;
    const std::string ini = shell.Form->SettingsFileName().toStdString();
    // Every writer goes through the main window's one store.
    IniStore& settings = shell.Form->SettingsStore();
    settings.WriteInteger("DebugMonitor", "Left", 40);
    settings.WriteInteger("DebugMonitor", "Top", 50);
    settings.WriteInteger("DebugMonitor", "Height", 560);
    settings.WriteInteger("DebugMonitor", "Width", 700);
    QVERIFY(shell.Form->SaveSettingsStore());
    TDebugMonitor* monitor = OpenMonitor(shell);
    QVERIFY(monitor);
    QCOMPARE(monitor->Place(), (WindowPlace{40, 50, 560, 700}));

    monitor->SetPlace({60, 70, 600, 720});
    monitor->close();
    // In the program's settings and in the file.
    QCOMPARE(LoadDebugMonitor(settings).Place, (WindowPlace{60, 70, 600, 720}));
    QCOMPARE(LoadDebugMonitor(IniStore::Load(ini)).Place, (WindowPlace{60, 70, 600, 720}));

    // The desktop's saving writes the place and the action's state.
    monitor = OpenMonitor(shell);
    QCOMPARE(monitor->Place(), (WindowPlace{60, 70, 600, 720}));
    IniStore desktop;
    monitor->SavePlace(desktop);
    QCOMPARE(LoadDebugMonitor(desktop).Place, (WindowPlace{60, 70, 600, 720}));
    QVERIFY(LoadDebugMonitor(desktop).Visible);
  }

  void defaultPlace() {
    Shell shell;
    TDebugMonitor* monitor = OpenMonitor(shell);
    const WindowPlace place = monitor->Place();
    QCOMPARE(place.Left, 680);
    QCOMPARE(place.Top, 778);
    QCOMPARE(place.Width, 603);
    // The panels above the chart need more than 245 pixels: the chart keeps a visible height.
    QVERIFY(place.Height >= 245);
    QVERIFY(monitor->Image->height() >= 90);
  }

  void withoutAChartTheAccountShowsTheDeposit() {
    Shell shell;
    shell.Form->StartAccount->setText(QStringLiteral("2500"));
    TDebugMonitor* monitor = OpenMonitor(shell);
    QCOMPARE(monitor->Account->text(), QStringLiteral("2500"));
    for (int r = 0; r < TDebugMonitor::StatisticRows; ++r)
      for (int c = 0; c < 3; ++c) QCOMPARE(monitor->Field(r, c)->text(), QStringLiteral("0"));
    QVERIFY(monitor->PosInfo->text().isEmpty());
    // The picture is only the background.
    const QImage picture = Picture(monitor);
    QVERIFY(!picture.isNull());
    QVERIFY(!HasColour(picture, qRgb(0, 0, 0)));
  }

  // No trade record: the margin, the grid and the parameter panel only.
  void withoutTradesOnlyTheScaleAndTheGrid() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"));
    QVERIFY(chart);
    QCOMPARE(chart->Chart().TradeCount, 0);
    Profile& profile = chart->Chart().Profile;
    profile.DebugScale = "4";
    profile.DebugWidth = "4";
    profile.ShowFPCount = "5";
    TDebugMonitor* monitor = OpenMonitor(shell);
    monitor->Redraw();
    const QImage picture = Picture(monitor);
    const int plotHeight = picture.height() - 40;
    // The deposit of 1000 is 4 pixels: the lines of 0 and 1000 dollars lie at y 10 and 6.
    for (int y = 0; y < plotHeight - 1; ++y) {
      const bool black = (picture.pixel(300, y) & 0xFFFFFF) == 0;
      QCOMPARE(black, y == 6 || y == 10);
    }
    // Black lines across the plot, 4 pixels apart.
    for (int x = 102; x < picture.width(); x += 50) {
      QCOMPARE(picture.pixel(x, 6) & 0xFFFFFF, 0u);
      QCOMPARE(picture.pixel(x, 10) & 0xFFFFFF, 0u);
    }
    // The scale margin's edge and the time strip's top line.
    QCOMPARE(picture.pixel(100, plotHeight / 2) & 0xFFFFFF, 0u);
    QCOMPARE(picture.pixel(picture.width() / 2, plotHeight) & 0xFFFFFF, 0u);
    // No account colour anywhere; the parameter panel's blue text only at the top.
    for (std::uint32_t colour : {profile.GistAccount_positive_color, profile.GistAccount_negative_color,
                                 profile.Account_color})
      QVERIFY(!HasColour(picture, Rgb(colour)));
    QVERIFY(HasColour(picture, Rgb(profile.ShowFPColor), QRect(110, 18, picture.width() - 110, 20)));
    QVERIFY(!HasColour(picture, Rgb(profile.MaxAccountValue_color), QRect(0, 45, picture.width(), plotHeight - 45)));

    // ShowFPCount "0" hides the panel.
    profile.ShowFPCount = "0";
    monitor->Redraw();
    QVERIFY(!HasColour(Picture(monitor), Rgb(profile.ShowFPColor)));
  }

  void afterARunTheFieldsShowTheStatistics() {
    Shell shell;
    TDebugMonitor* monitor = OpenMonitor(shell);
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    const ChartSession& s = chart->Session();
    QVERIFY(s.Trading.Statistics.Trades > 0);
    const std::vector<MonitorRow> rows = StatisticsTable(s.Trading.Statistics);
    QCOMPARE(static_cast<int>(rows.size()), TDebugMonitor::StatisticRows);
    for (int r = 0; r < TDebugMonitor::StatisticRows; ++r)
      for (int c = 0; c < 3; ++c) {
        const MonitorCell& cell = rows[static_cast<size_t>(r)].Cells[static_cast<size_t>(c)];
        QLabel* field = monitor->Field(r, c);
        QCOMPARE(field->isVisibleTo(monitor), !cell.Text.empty());
        if (cell.Text.empty()) continue;
        QCOMPARE(field->text(), Q(cell.Text));
        QCOMPARE(field->palette().color(QPalette::WindowText), cell.Red ? QColor(255, 0, 0) : QColor(0, 0, 128));
      }
    QCOMPARE(monitor->Account->text(), Q(FloatToStr(s.Trading.Statistics.Account)));
    QCOMPARE(monitor->PosInfo->text(), Q(PositionInfo(s.Chart, s.Trading.Position)));
    QCOMPARE(monitor->OrdersValue->toPlainText(), MemoText(s.Trading.Orders));
    QCOMPARE(monitor->HorzScroll->maximum(), s.Chart.TradeCount);

    // The picture holds the trade bars and the account series.
    chart->Chart().Profile.DebugScale = "100";
    chart->Chart().Profile.ShowFPCount = "0";
    monitor->Redraw();
    const QImage picture = Picture(monitor);
    const Profile& profile = s.Chart.Profile;
    QVERIFY(HasColour(picture, Rgb(profile.Account_color), QRect(100, 0, picture.width() - 100, picture.height() - 40)));
    QVERIFY(HasColour(picture, Rgb(profile.MaxAccountValue_color),
                      QRect(100, 0, picture.width() - 100, picture.height() - 40)));
    QVERIFY(HasColour(picture, Rgb(profile.GistAccount_negative_color)) ||
            HasColour(picture, Rgb(profile.GistAccount_positive_color)));
  }

  void buttonsCancelThePositionAndDeleteTheOrders() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    TDebugMonitor* monitor = OpenMonitor(shell);
    ChartSession& s = chart->Session();
    if (s.Trading.Position.OpenLot != 0) {
      QTest::mouseClick(monitor->CancelPositionButton, Qt::LeftButton);
      QCOMPARE(s.Trading.Position.OpenLot, 0);
    }
    QVERIFY(monitor->PosInfo->text().isEmpty());

    // On a flat position nothing changes, but the chart is painted again.
    const auto lines = s.Chart.Log.Lines().size();
    const double account = s.Trading.Statistics.Account;
    const int trades = s.Chart.TradeCount;
    const qint64 pictureKey = chart->Picture().cacheKey();
    QTest::mouseClick(monitor->CancelPositionButton, Qt::LeftButton);
    QCOMPARE(s.Chart.Log.Lines().size(), lines);
    QCOMPARE(s.Trading.Statistics.Account, account);
    QCOMPARE(s.Chart.TradeCount, trades);
    QVERIFY(chart->Picture().cacheKey() != pictureKey);

    // Two orders in the book are shown; "Снять все ордера" takes them away.
    // (The run spent the account: a reset gives the deposit back.)
    chart->Driver().ClearStatistic(false);
    QVERIFY(TradingSimulator(s.Chart, shell.Form->Settings(), s.Trading).SetOrder(1.7, 10000, 0, true, "", 7));
    QVERIFY(TradingSimulator(s.Chart, shell.Form->Settings(), s.Trading).SetOrder(1.4, -10000, 0, true, "", 8));
    chart->ShowChanges();
    QVERIFY(!monitor->OrdersValue->toPlainText().isEmpty());
    QCOMPARE(monitor->OrdersValue->toPlainText(), MemoText(s.Trading.Orders));
    QTest::mouseClick(monitor->DeleteOrdersButton, Qt::LeftButton);
    QCOMPARE(s.Trading.Orders.Count(), 0);
    QVERIFY(monitor->OrdersValue->toPlainText().isEmpty());
  }

  void clearStatisticStartsTheMonitorAgain() {
    Shell shell;
    TCandles* chart = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    QVERIFY(chart);
    TDebugMonitor* monitor = OpenMonitor(shell);
    QVERIFY(monitor->HorzScroll->maximum() > 3);
    monitor->HorzScroll->setValue(3);
    monitor->VertScroll->setValue(monitor->VertScroll->maximum());
    // Its button runs "Сбросить статистику в журнал".
    QVERIFY(monitor->ClearStatisticButton->isEnabled());
    QTest::mouseClick(monitor->ClearStatisticButton, Qt::LeftButton);
    QCOMPARE(chart->Session().Trading.Statistics.Trades, 0);
    QCOMPARE(monitor->HorzScroll->value(), 1);
    QCOMPARE(monitor->VertScroll->value(), 0);
    QCOMPARE(monitor->Field(0, 0)->text(), QStringLiteral("0"));
    QCOMPARE(monitor->Account->text(), QStringLiteral("1000"));
    QCOMPARE(shell.Form->Statistics().Row(1)[1], std::string("GBP/USD"));
  }

  void followsTheActiveChart() {
    Shell shell;
    TCandles* first = shell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    TDebugMonitor* monitor = OpenMonitor(shell);
    const QString trades = monitor->Field(0, 0)->text();
    QVERIFY(trades != QStringLiteral("0"));
    TCandles* second = shell.Load(Shell::Sample("GBPUSD60.txt"));
    QVERIFY(second && second != first);
    QCOMPARE(monitor->Field(0, 0)->text(), QStringLiteral("0"));
    shell.Form->ActivateChart(first);
    QCOMPARE(monitor->Field(0, 0)->text(), trades);
    second->close();
    first->close();
    QTRY_VERIFY(!shell.Form->ActiveChart());
    QCOMPARE(monitor->Account->text(), shell.Form->StartAccount->text());
  }
};

QTEST_MAIN(DebugMonitorTest)
#include "test_debug_monitor.moc"
