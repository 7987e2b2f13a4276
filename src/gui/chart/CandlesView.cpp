// The chart window's picture and navigation: the repaint, the scroll bars,
// the tool-bar view controls, the mouse drag and the candle readout. The
// numbers come from the engine (chart_view); this file applies them to the
// controls and shows the picture.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include "app/MainForm.h"
#include "chart/CandlePainter.h"
#include "chart/Candles.h"
#include "chart/ChartImage.h"
#include "chart/ChartLogView.h"
#include "chart_view/Navigation.h"
#include "chart_view/Readout.h"
#include "common/UpDown.h"

using namespace volmerix;

namespace {

// One notch of the wheel zooms by one step of the scale box's list.
constexpr int WheelScaleStep = 10;
// The readout sits a little below and right of the mouse, as a hint does.
const QPoint ReadoutOffset(12, 18);

// Blocking the signal keeps the bar from calling its connected handler. ScrollToCandle relies on
// this: a signal from HorzScroll would lead through DoVertAutoCorrect back into it.
void SetSilently(QScrollBar* bar, int value) {
  const QSignalBlocker block(bar);
  bar->setValue(value);
}

}  // namespace

void TCandles::ConnectView() {
  // A horizontal move may correct the vertical position too, while a vertical move only repaints,
  // so the user's own vertical scrolling is not undone.
  connect(HorzScroll, &QScrollBar::valueChanged, this, [this] { DoVertAutoCorrect(HorzScroll); });
  connect(VertScroll, &QScrollBar::valueChanged, this, [this] { RepaintCandles(); });
  connect(ScaleValue, &QComboBox::editTextChanged, this, [this] { ScaleValueChange(); });
  // The focus can arrive at the box or at its inner line edit, so both are watched.
  ScaleValue->installEventFilter(this);
  ScaleValue->lineEdit()->installEventFilter(this);
  connect(UpDownScale, &UpDown::Clicked, this, [this] { UpDownScaleClick(); });
  connect(UpDownStepRates, &UpDown::Clicked, this, [this] { UpDownStepRatesClick(); });
  connect(UpDownRatesDelim, &UpDown::Clicked, this, [this] { UpDownRatesDelimClick(); });
  connect(VertAutoCorrect, &QToolButton::clicked, this, [this] { VertAutoCorrectClick(); });
}

bool TCandles::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == ScaleValue || watched == ScaleValue->lineEdit()))
    ScaleValueEnter();
  return QMainWindow::eventFilter(watched, event);
}

ChartViewControls TCandles::ViewControls() const {
  ChartViewControls c;
  c.ScaleText = ScaleValue->currentText().toStdString();
  c.UpDownScale = UpDownScale->Position();
  c.UpDownStepRates = UpDownStepRates->Position();
  c.UpDownRatesDelim = UpDownRatesDelim->Position();
  c.HorzScroll = HorzScroll->value();
  c.VertScroll = VertScroll->value();
  // The size is in logical pixels, the same units as the mouse positions compared with the
  // metrics.
  c.ImageWidth = Image->width();
  c.ImageHeight = Image->height();
  return c;
}

void TCandles::UpdateViewMetrics() {
  const volmerix::Chart& chart = Chart();
  // The range is set before the controls are read, because a smaller maximum also pulls the value
  // down: position 500 in a history of 200 candles becomes 200. Without candles the old range
  // stays.
  if (chart.CandleCount >= 1 && HorzScroll->maximum() != chart.CandleCount) {
    const QSignalBlocker block(HorzScroll);
    HorzScroll->setMaximum(chart.CandleCount);
  }
  Metrics_ = volmerix::UpdateViewMetrics(chart, ViewControls());
  // Set only when the engine supplies a text for the box. The signal is blocked because
  // ScaleValueChange would start another repaint from within this one.
  if (Metrics_.ScaleText) {
    const QSignalBlocker block(ScaleValue);
    ScaleValue->setEditText(QString::fromStdString(*Metrics_.ScaleText));
  }
  if (VertScroll->maximum() != Metrics_.VertScrollMax) {
    const QSignalBlocker block(VertScroll);
    VertScroll->setMaximum(Metrics_.VertScrollMax);
  }
}

void TCandles::RepaintCandles() {
  PictureDirty_ = false;
  UpdateViewMetrics();
  const qreal ratio = Image->devicePixelRatioF();
  // The picture is held in device pixels: an area of 400 by 300 at ratio 1.5 gets an image of 600
  // by 450. Setting the ratio on the image lets the painter go on working in logical coordinates.
  const QSize size = Image->size() * ratio;
  if (Picture_.size() != size || Picture_.devicePixelRatio() != ratio) {
    Picture_ = QImage(size, QImage::Format_RGB32);
    Picture_.setDevicePixelRatio(ratio);
  }
  ::RepaintCandles(Picture_, Chart(), Metrics_, InfoBkColor());
  // Shown at once, so a repaint inside a running loop is seen.
  if (Image->isVisible())
    Image->repaint();
  else
    Image->update();
}

void TCandles::ScrollToCandle(bool stepRight, bool toCurrent) {
  // Without a history neither the bars nor the picture change.
  if (Chart().HistoryFileName.empty()) return;
  // Called for its effect on the controls: the bars need their current ranges before the new
  // values are set, or those would be cut to the old ones.
  UpdateViewMetrics();
  const ChartViewControls c = volmerix::ScrollToCandle(Chart(), ViewControls(), stepRight, toCurrent);
  SetSilently(HorzScroll, c.HorzScroll);
  SetSilently(VertScroll, c.VertScroll);
  RepaintCandles();
}

void TCandles::DoVertAutoCorrect(QObject* sender) {
  if (sender && VertAutoCorrect->isChecked() && !Dragging)
    ScrollToCandle(false, false);
  else
    RepaintCandles();
}

void TCandles::ScrollToCurrentWanted(bool stepRight) {
  ScrollToCandle(stepRight, true);
  emit CurrentCandleScrollWanted(stepRight);
  Changed();
}

// ---- Tool-bar events

void TCandles::ScaleValueChange() {
  const std::string text = ScaleValue->currentText().toStdString();
  // An empty box leaves the up-down control as it is; the repaint below then lets
  // UpdateViewMetrics fill the box.
  if (!text.empty()) UpDownScale->SetPosition(ScaleFromText(text, UpDownScale->Position()));
  DoVertAutoCorrect(ScaleValue);
}

void TCandles::ScaleValueEnter() {
  const int index = ScaleValue->findText(ScaleValue->currentText());
  // Selects the list entry equal to the typed text, so the arrow keys go on from there: "100"
  // selects index 20. A text not in the list keeps the old index.
  if (index >= 0 && index != ScaleValue->currentIndex()) {
    const QSignalBlocker block(ScaleValue);
    ScaleValue->setCurrentIndex(index);
  }
  DoVertAutoCorrect(ScaleValue);
}

void TCandles::UpDownScaleClick() {
  Log->setFocus();
  {
    // Without the blocker the new text would run ScaleValueChange and repaint once more.
    const QSignalBlocker block(ScaleValue);
    ScaleValue->setEditText(QString::number(UpDownScale->Position()));
  }
  DoVertAutoCorrect(UpDownScale);
}

void TCandles::UpDownStepRatesClick() {
  StepRatesValue->setText(QString::fromStdString(GridStepText(UpDownStepRates->Position(), Chart().Currency)));
  DoVertAutoCorrect(UpDownStepRates);
}

void TCandles::UpDownRatesDelimClick() {
  RatesDelimValue->setText(QString::number(UpDownRatesDelim->Position()));
  DoVertAutoCorrect(UpDownRatesDelim);
}

void TCandles::VertAutoCorrectClick() {
  if (QAction* action = Main_.Action(QStringLiteral("acVertAutoCorrect")))
    action->setChecked(VertAutoCorrect->isChecked());
  DoVertAutoCorrect(VertAutoCorrect);
}

void TCandles::FormResize() { RepaintCandles(); }

// ---- Mouse

void TCandles::ImageMouseDown(QPoint at) {
  Dragging = true;
  DragX = at.x();
  DragY = at.y();
  HideReadout();
}

void TCandles::ImageMouseUp() { Dragging = false; }

void TCandles::HideReadout() {
  // With nothing shown there is nothing to repaint. Both values are tested because a crosshair at
  // (0, 0) counts as null.
  if (HintCandle != 0 || !CrossHair_.isNull()) {
    QToolTip::hideText();
    HintCandle = 0;
    CrossHair_ = {};
    Image->update();
  }
}

void TCandles::ImageMouseLeave() { HideReadout(); }

void TCandles::MouseMove(QPoint at) {
  if (Main_.ActiveChart() != this) return;
  if (Dragging) {
    const DragDelta delta = DragStep(DragX, DragY, at.x(), at.y());
    // The start point moves along, so each step covers only the way since the previous mouse move.
    DragX = at.x();
    DragY = at.y();
    if (delta == DragDelta{}) return;
    // One repaint for both bars, and no vertical correction while dragging.
    SetSilently(HorzScroll, HorzScroll->value() + delta.Horz);
    // The bars limit the value to their range, so a drag beyond the end of the history stops
    // there.
    SetSilently(VertScroll, VertScroll->value() + delta.Vert);
    RepaintCandles();
    return;
  }
  // The controls may have changed since the last repaint, and the search for the candle needs
  // metrics that match them.
  UpdateViewMetrics();
  const int b = CandleUnderMouse(Metrics_, Chart(), at.x(), at.y());
  if (b == 0) {
    HideReadout();
    return;
  }
  // Built anew at each move, even over the same candle, because it also depends on the height of
  // the mouse.
  const QString text = QString::fromStdString(JoinReadout(CandleReadout(Chart(), Metrics_, b, at.y())));
  if (b != HintCandle) {
    // The readout follows the mouse from candle to candle.
    HintCandle = b;
    HintPos_ = Image->mapToGlobal(at) + ReadoutOffset;
    QToolTip::hideText();
  }
  // HintPos_ changes only with the candle, so the hint stays still while the mouse moves within
  // one.
  QToolTip::showText(HintPos_, text, Image);
  CrossHair_ = at;
  Image->update();
}

void TCandles::ImageWheel(QWheelEvent* event) {
  // Qt counts 120 units to a notch, so 240 gives 2 and -120 gives -1. The division drops the
  // remainder, and 60 gives 0.
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) return;
  if (event->modifiers() & Qt::ControlModifier) {
    const QPoint at = event->position().toPoint();
    UpdateViewMetrics();
    // The candle must be looked up before the scale changes, while the metrics still describe the
    // picture on screen.
    const int under = CandleUnderMouse(Metrics_, Chart(), at.x(), at.y());
    UpDownScale->SetPosition(UpDownScale->Position() + notches * WheelScaleStep);
    {
      const QSignalBlocker block(ScaleValue);
      // The position is read back from the control, so the box shows the value it really took;
      // from 100, two notches up give 120.
      ScaleValue->setEditText(QString::number(UpDownScale->Position()));
    }
    if (under != 0) {
      // Metrics at the new scale tell which first candle keeps the one under the mouse at the same
      // x.
      const ViewMetrics zoomed = volmerix::UpdateViewMetrics(Chart(), ViewControls());
      SetSilently(HorzScroll, FirstVisibleKeeping(under, at.x(), zoomed));
    }
    DoVertAutoCorrect(UpDownScale);
  } else if (event->modifiers() & Qt::ShiftModifier) {
    VertScroll->setValue(VertScroll->value() - notches * VertScroll->pageStep());
  } else {
    // Turning the wheel up moves back in the history: with a page step of 5, one notch takes
    // position 200 to 195. The signal is not blocked here, so the bar's own handler repaints.
    HorzScroll->setValue(HorzScroll->value() - notches * HorzScroll->pageStep());
  }
  event->accept();
}
