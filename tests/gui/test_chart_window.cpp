/*
 * Drives a chart window with simulated keys, clicks, wheel turns and scroll-bar moves, then checks
 * scroll positions, view metrics, tooltip text and picture pixels. Tests that use the hourly
 * sample build their own fixture, so no state passes between them: it loads the history and a
 * trading system through the main form, fixes the window size and lets the pending events run.
 * After that a test changes one control and reads the result through the metrics or a copied
 * picture. Where the exact picture matters, the painter draws the same data and metrics into a
 * second image and the two must match pixel for pixel.
 */
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "app/MainForm.h"
#include "chart/CandlePainter.h"
#include "chart/Candles.h"
#include "chart/ChartImage.h"
#include "chart/ChartLogView.h"
#include "chart_view/Readout.h"
#include "common/Colors.h"
#include "common/DateTime.h"
#include "common/UpDown.h"
#include "market_data/CandleCoding.h"
#include "support/Shell.h"

using namespace volmerix;

namespace {

// The sample hourly pound with the moving-average system, run to its end by
// the load; the window as large as a person keeps it.
struct ChartFixture {
  Shell TheShell;
  // Stays null when the load fails; the helpers below use it without checking. The fixture never
  // deletes it.
  TCandles* Chart = nullptr;

  ChartFixture() {
    Chart = TheShell.Load(Shell::Sample("GBPUSD60.txt"), Shell::Sample("MACross.pas"));
    if (!Chart) return;
    // The size must be set before the wait and the event run, so that layout and repainting are
    // done when a test first reads the metrics. The fixed mouse points in the tests, such as (400,
    // 100), rely on this size.
    Chart->resize(900, 600);
    if (!QTest::qWaitForWindowExposed(Chart)) qWarning("the chart window was not exposed");
    QApplication::processEvents();
  }
  volmerix::Chart& Data() { return Chart->Chart(); }
  const ViewMetrics& M() { return Chart->Metrics(); }
  // The deep copy matters: a picture kept as "before" must not change when the window repaints.
  QImage Picture() { return Chart->Picture().copy(); }
  // The candles whose slots are in view.
  bool InView(int candle) {
    // The whole body must fit: its left edge plus its width may reach ImageWidth but not pass it.
    return candle >= M().FirstVisible && M().X(candle) + M().BodyWidth <= M().ImageWidth;
  }
  // The three candles ending two after `candle` lie inside the plot.
  bool NeighboursInPlot(int candle) {
    // Near the end of the history the range is clamped to the last three candles. For candle 100
    // it is 100 to 102; for the last candle it ends at that candle itself.
    const int last = std::min(candle + 2, Data().CandleCount);
    const TCandleRec c = CompositeCandle(Data(), last - 2, last);
    // Y grows downwards, so the high is tested against the top edge and the low against the bottom
    // one, where PlotBottom itself is already outside.
    return M().Y(c.High) >= 0 && M().Y(c.Low) < M().PlotBottom;
  }
  // Integer division rounds towards the first candle: with 200 to 291 in view the result is 245.
  int MiddleCandle() { return M().FirstVisible + (LastSlotCandle(M()) - M().FirstVisible) / 2; }
  void Key(Qt::Key key) { QTest::keyClick(Chart, key); }
  QPoint OverCandle(int candle, double price) { return {M().Centre(candle), M().Y(price)}; }
};

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int Paints = 0;
  // Returning false lets the event go on to the widget, so counting does not suppress the
  // painting.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// Compares whole RGB values, so a pixel that differs in a single channel by one already counts.
int NotBackground(const QImage& image, std::uint32_t background) {
  int n = 0;
  const QRgb back = ToQColor(background).rgb();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != back;
  return n;
}

}  // namespace

// The chart window's picture and navigation as a person uses them.
class ChartWindowTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedChartShowsItsPictureAtTheCurrentCandle() {
    ChartFixture f;
    QVERIFY(f.Chart);
    // The picture is kept in device pixels: at a ratio of 2 an 800 by 500 widget needs a picture
    // of 1600 by 1000.
    QCOMPARE(f.Chart->Picture().size(), f.Chart->Image->size() * f.Chart->Image->devicePixelRatioF());
    QVERIFY(NotBackground(f.Picture(), f.Chart->InfoBkColor()) > 10000);
    QCOMPARE(f.Chart->HorzScroll->maximum(), f.Data().CandleCount);
    QVERIFY(f.InView(f.Data().Num));
    QVERIFY(f.NeighboursInPlot(f.Data().Num));
    // The picture is the painter's, for the window's own view.
    QImage expected(f.Chart->Picture().size(), QImage::Format_RGB32);
    // QImage's comparison takes in the format as well as the pixels, so the expected image has to
    // be created in the window's format.
    RepaintCandles(expected, f.Data(), f.M(), f.Chart->InfoBkColor());
    QCOMPARE(f.Picture(), expected);
    // An empty chart: the background only.
    TCandles* empty = f.TheShell.Form->CreateChart();
    empty->show();
    QVERIFY(QTest::qWaitForWindowExposed(empty));
    QCOMPARE(NotBackground(empty->Picture().copy(), empty->InfoBkColor()), 0);
  }

  void aDailyHistoryGetsItsGridStepInThePicture() {
    Shell shell;
    TCandles* chart = shell.Load(shell.Copy(Shell::Example("gbp_daily.txt")));
    QVERIFY(chart);
    QCOMPARE(chart->StepRatesValue->text(), QStringLiteral("0.01"));
    // One position of this up-down stands for 0.001, so position 10 shows as 0.01. The text, the
    // position and the metrics must agree.
    QCOMPARE(chart->UpDownStepRates->Position(), 10);
    QCOMPARE(chart->Metrics().GridStep, 0.01);
    QImage expected(chart->Picture().size(), QImage::Format_RGB32);
    RepaintCandles(expected, chart->Chart(), chart->Metrics(), chart->InfoBkColor());
    QCOMPARE(chart->Picture().copy(), expected);
  }

  void theScrollBarsDriveThePicture() {
    ChartFixture f;
    const QImage before = f.Picture();
    // The scroll value is the number of the first visible candle, with no offset between the two.
    f.Chart->HorzScroll->setValue(200);
    QCOMPARE(f.M().FirstVisible, 200);
    QVERIFY(f.Picture() != before);
    // The automatic correction brought the middle candles into the plot.
    QVERIFY(f.NeighboursInPlot(f.MiddleCandle()));
    // Taken after the horizontal move, because the automatic correction may itself have changed
    // the vertical position.
    const int vertical = f.Chart->VertScroll->value();
    const double originY = f.M().OriginY;
    const QImage atTwoHundred = f.Picture();
    f.Chart->VertScroll->setValue(vertical + 3);
    QCOMPARE(f.M().FirstVisible, 200);
    QVERIFY(f.M().OriginY < originY);  // lower prices come into view
    QVERIFY(f.Picture() != atTwoHundred);
  }

  void theToolBarControlsDriveThePicture() {
    ChartFixture f;
    QCOMPARE(f.M().Scale, 100);
    f.Chart->UpDownScale->Step(1);
    QCOMPARE(f.Chart->ScaleValue->currentText(), QStringLiteral("101"));
    QCOMPARE(f.M().Scale, 101);
    // Focus is demanded only while the window is active, since a platform may refuse to activate
    // it.
    QVERIFY(f.Chart->Log->hasFocus() || !f.Chart->isActiveWindow());

    // Typed scales: a number in range is taken, anything else keeps the up-down.
    QLineEdit* box = f.Chart->ScaleValue->lineEdit();
    // Selecting everything first makes the typed text replace the old number instead of being
    // added to it.
    box->selectAll();
    QTest::keyClicks(box, "250");
    QCOMPARE(f.M().Scale, 250);
    QCOMPARE(f.Chart->UpDownScale->Position(), 250);
    QCOMPARE(f.M().BodyWidth, 18);
    box->selectAll();
    QTest::keyClicks(box, "0");
    QCOMPARE(f.M().Scale, 250);
    box->selectAll();
    // Deletes the selected text; an empty box is treated like the zero above and leaves the scale
    // at 250.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(f.M().Scale, 250);
    f.Chart->ScaleValue->setCurrentIndex(f.Chart->ScaleValue->findText("30"));
    QCOMPARE(f.M().Scale, 30);
    QCOMPARE(f.M().BodyWidth, 3);

    f.Chart->UpDownStepRates->Step(1);
    QCOMPARE(f.Chart->StepRatesValue->text(), QStringLiteral("0.002"));
    QCOMPARE(f.M().GridStep, 0.002);
    // The vertical scale goes with 1 / (delimiter + 1). Stepping from 5 to 4 changes the divisor
    // from 6 to 5, so a unit of price gets 6/5 = 1.2 times the pixels. The tolerance only absorbs
    // floating-point rounding.
    const double perUnit = f.M().PixelsPerUnit;
    f.Chart->UpDownRatesDelim->Step(-1);
    QCOMPARE(f.Chart->RatesDelimValue->text(), QStringLiteral("4"));
    QVERIFY(std::abs(f.M().PixelsPerUnit - perUnit * 6 / 5) < 1e-6);
    QVERIFY(f.NeighboursInPlot(f.MiddleCandle()));
  }

  void theActionsF10F11F12AndUpdate() {
    ChartFixture f;
    TMainForm& form = *f.TheShell.Form;
    // F12 brings the current candle back.
    f.Chart->HorzScroll->setValue(1);
    // Makes sure the scrolling really took the current candle out of view; otherwise the F12 check
    // would pass without F12 doing anything.
    QVERIFY(!f.InView(f.Data().Num));
    f.Key(Qt::Key_F12);
    QVERIFY(f.InView(f.Data().Num));

    // F11 switches the automatic correction off, on the button too.
    QVERIFY(f.Chart->VertAutoCorrect->isChecked());
    f.Key(Qt::Key_F11);
    QVERIFY(!f.Chart->VertAutoCorrect->isChecked());
    QVERIFY(!form.Action("acVertAutoCorrect")->isChecked());
    f.Chart->VertScroll->setValue(0);  // the top of the range: no candle in the plot
    QVERIFY(!f.NeighboursInPlot(f.MiddleCandle()));
    // F10 corrects once on request, even while the automatic correction is off.
    f.Key(Qt::Key_F10);
    QVERIFY(f.NeighboursInPlot(f.MiddleCandle()));
    f.Key(Qt::Key_F11);
    QVERIFY(f.Chart->VertAutoCorrect->isChecked());

    // "Обновить график" draws what changed in the chart's data.
    const QImage before = f.Picture();
    // Writing to the profile directly repaints nothing, so the picture must still equal the old
    // one until the action runs. The value is red, as the low byte holds the red part.
    f.Data().Profile.WhiteColor = 0x0000FF;
    QCOMPARE(f.Picture(), before);
    QVERIFY(form.ExecuteAction(QStringLiteral("acCandlesUpdate")));
    QVERIFY(f.Picture() != before);
  }

  void switchingTheCorrectionOffKeepsTheVerticalPosition() {
    ChartFixture f;
    // Uses the button where the previous test uses F11; both must leave the button and the form's
    // action in the same state.
    QTest::mouseClick(f.Chart->VertAutoCorrect, Qt::LeftButton);
    QVERIFY(!f.Chart->VertAutoCorrect->isChecked());
    QVERIFY(!f.TheShell.Form->Action("acVertAutoCorrect")->isChecked());
    const int vertical = f.Chart->VertScroll->value();
    for (int first : {1, 300, 700, 1100}) {
      f.Chart->HorzScroll->setValue(first);
      QCOMPARE(f.Chart->VertScroll->value(), vertical);
    }
    // On again, the same scrolling corrects.
    QTest::mouseClick(f.Chart->VertAutoCorrect, Qt::LeftButton);
    // Collected over all the positions, because at any single one the old vertical position may
    // already suit the candles.
    bool moved = false;
    for (int first : {1, 300, 700, 1100}) {
      f.Chart->HorzScroll->setValue(first);
      QVERIFY(f.NeighboursInPlot(f.MiddleCandle()));
      moved = moved || f.Chart->VertScroll->value() != vertical;
    }
    QVERIFY(moved);
  }

  void aDragOfFivePixelsMovesOneCandle() {
    ChartFixture f;
    f.Chart->HorzScroll->setValue(300);
    ChartImage* image = f.Chart->Image;
    const QPoint start(400, 100);
    QTest::mousePress(image, Qt::LeftButton, {}, start);
    // One pixel is less than a step, so nothing scrolls yet.
    QTest::mouseMove(image, start + QPoint(-1, 0));
    QCOMPARE(f.Chart->HorzScroll->value(), 300);
    const int vertical = f.Chart->VertScroll->value();
    // Counted from the press (6 pixels) or from the last move (5), this holds exactly one whole
    // step of five, hence 300 to 301.
    QTest::mouseMove(image, start + QPoint(-6, 0));  // 5 more to the left
    QCOMPARE(f.Chart->HorzScroll->value(), 301);
    QCOMPARE(f.M().FirstVisible, 301);
    QCOMPARE(f.Chart->VertScroll->value(), vertical);  // no correction while dragging
    // The horizontal offset stays at -6, so only the vertical position may change: ten pixels down
    // lower the scroll value by one.
    QTest::mouseMove(image, start + QPoint(-6, 10));  // down: higher prices
    QCOMPARE(f.Chart->VertScroll->value(), vertical - 1);
    QTest::mouseRelease(image, Qt::LeftButton, {}, start + QPoint(-6, 10));
    QVERIFY(!f.Chart->Dragging);
    // Without a button held the mouse only reads out.
    QTest::mouseMove(image, start + QPoint(-60, 10));
    QCOMPARE(f.Chart->HorzScroll->value(), 301);
  }

  void hoveringShowsTheReadout() {
    ChartFixture f;
    const int candle = f.M().FirstVisible + 10;
    const double price = f.Data().Candle(candle).Close;
    const QPoint at = f.OverCandle(candle, price);
    QTest::mouseMove(f.Chart->Image, at);
    // The tooltip is shown and hidden through the event loop, and Qt delays the hiding a little,
    // so visibility is polled rather than tested once.
    QTRY_VERIFY(QToolTip::isVisible());
    const QStringList lines = QToolTip::text().split('\n');
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines[0], QStringLiteral("Дата ") + QString::fromStdString(DateToStr(f.Data().Candle(candle).Date)));
    QCOMPARE(lines[3], QStringLiteral("______________"));
    QVERIFY(lines[10].startsWith(QStringLiteral("Код ")));
    QCOMPARE(f.Chart->HintCandle, candle);
    QCOMPARE(f.Chart->CrossHair(), at);
    // The checks above pin down fixed wording; this one compares the whole text with a readout
    // built for the same candle and mouse height.
    QCOMPARE(QToolTip::text(), QString::fromStdString(JoinReadout(CandleReadout(f.Data(), f.M(), candle, at.y()))));
    // The next candle: the readout follows.
    QTest::mouseMove(f.Chart->Image, at + QPoint(f.M().CandleStep, 0));
    QCOMPARE(f.Chart->HintCandle, candle + 1);
    QVERIFY(QToolTip::text().startsWith(QStringLiteral("Дата ")));
    // Over the price labels and the date strip nothing shows.
    QTest::mouseMove(f.Chart->Image, QPoint(20, at.y()));
    QTRY_VERIFY(!QToolTip::isVisible());
    // Zero means that no candle is being read out, and a null point means that there is no
    // cross-hair.
    QCOMPARE(f.Chart->HintCandle, 0);
    QVERIFY(f.Chart->CrossHair().isNull());
    QTest::mouseMove(f.Chart->Image, at);
    QTRY_VERIFY(QToolTip::isVisible());
    QTest::mouseMove(f.Chart->Image, QPoint(at.x(), f.M().PlotBottom + 3));
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  void theWheelScrollsAndZoomsAroundTheMouse() {
    ChartFixture f;
    f.Chart->HorzScroll->setValue(400);
    ChartImage* image = f.Chart->Image;
    // Builds the event by hand and sends it synchronously, so the effect can be checked on the
    // next line. A delta of 120 is one notch in Qt; negative turns towards the user.
    auto wheel = [&](QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
      QWheelEvent event(at, image->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                        false);
      QApplication::sendEvent(image, &event);
    };
    // One notch moves five candles, 400 to 405; with Shift the same notch moves the vertical bar
    // by five instead.
    wheel({300, 100}, -120, {});
    QCOMPARE(f.Chart->HorzScroll->value(), 405);
    const int vertical = f.Chart->VertScroll->value();
    wheel({300, 100}, -120, Qt::ShiftModifier);
    QCOMPARE(f.Chart->VertScroll->value(), vertical + 5);
    const QPoint at(500, 100);
    // Noted before the zoom. Going from scale 100 to 110 widens the slots, so the first visible
    // candle has to shift for the same candle to stay under x = 500.
    const int under = CandleUnderMouse(f.M(), f.Data(), at.x(), at.y());
    wheel(at, 120, Qt::ControlModifier);
    QCOMPARE(f.M().Scale, 110);
    QCOMPARE(f.Chart->ScaleValue->currentText(), QStringLiteral("110"));
    QCOMPARE(CandleUnderMouse(f.M(), f.Data(), at.x(), at.y()), under);
  }

  void aChartThatIsNotActiveIgnoresTheMouse() {
    ChartFixture f;
    // Loading a second chart makes it the active one, which leaves the fixture's chart inactive.
    TCandles* other = f.TheShell.Load(Shell::Sample("GBPUSD60.txt"));
    QVERIFY(other);
    QCOMPARE(f.TheShell.Form->ActiveChart(), other);
    const int first = f.Chart->HorzScroll->value();
    const QPoint at = f.OverCandle(f.M().FirstVisible + 5, f.Data().Candle(f.M().FirstVisible + 5).Close);
    f.Chart->MouseMove(at);
    QCOMPARE(f.Chart->HintCandle, 0);
    // On an active chart these 30 pixels would be six candles at five pixels each; here the scroll
    // value must not move.
    f.Chart->ImageMouseDown(at);
    f.Chart->MouseMove(at - QPoint(30, 0));
    f.Chart->ImageMouseUp();
    QCOMPARE(f.Chart->HorzScroll->value(), first);
  }

  void aLoopWithoutFollowingRepaintsNowAndThenAndAtItsEnd() {
    ChartFixture f;
    TMainForm& form = *f.TheShell.Form;
    form.Settings().VisualLoop = "0";
    PaintCounter counter;
    f.Chart->Image->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(form.ExecuteAction(QStringLiteral("acLoop")));
    const qint64 ms = clock.elapsed();
    f.Chart->Image->removeEventFilter(&counter);
    QCOMPARE(f.Data().Num, f.Data().CandleCount);
    // Allows one paint per 50 ms plus three spare: a loop of 500 ms may paint at most 13 times. A
    // slow machine therefore gets a higher limit.
    QVERIFY2(counter.Paints <= ms / 50 + 3, qPrintable(QString("%1 paints in %2 ms").arg(counter.Paints).arg(ms)));
    QVERIFY(counter.Paints >= 1);  // the end of the loop is shown at once
    // The picture shows the finished run: the painter's picture of the final state.
    QImage expected(f.Chart->Picture().size(), QImage::Format_RGB32);
    RepaintCandles(expected, f.Data(), f.M(), f.Chart->InfoBkColor());
    QCOMPARE(f.Picture(), expected);
  }

  void aLoopFollowedByTheViewKeepsTheCurrentCandleInView() {
    ChartFixture f;
    TMainForm& form = *f.TheShell.Form;
    form.Settings().VisualLoop = "1";
    f.Data().Profile.LastCandle = "";
    int checked = 0;
    bool alwaysInView = true;
    // The slot only collects a flag, because a failing QVERIFY inside a lambda would leave the
    // lambda and not the test.
    QMetaObject::Connection c = connect(f.Chart, &TCandles::ChangesShown, f.Chart, [&] {
      ++checked;
      alwaysInView = alwaysInView && f.InView(f.Data().Num);
    });
    PaintCounter counter;
    f.Chart->Image->installEventFilter(&counter);
    // Has to be set before the loop starts, since the action returns only when the run is over.
    // The timer fires because the loop lets events through.
    QTimer::singleShot(600, f.Chart, [&] { form.ExecuteAction(QStringLiteral("acStop")); });
    form.ExecuteAction(QStringLiteral("acLoop"));
    f.Chart->Image->removeEventFilter(&counter);
    // The slot refers to local variables that are destroyed before the fixture, so it must not
    // outlive this point.
    disconnect(c);
    QVERIFY(checked > 3);
    // Every candle of a followed run is shown.
    QVERIFY2(counter.Paints >= f.Data().Num - f.Data().FirstTestCandle(),
             qPrintable(QString("%1 paints, %2 candles").arg(counter.Paints).arg(f.Data().Num)));
    QVERIFY(alwaysInView);
    QVERIFY(f.InView(f.Data().Num));
  }
};

QTEST_MAIN(ChartWindowTest)
#include "test_chart_window.moc"
