/*
 * Paints the picture that the TCandles window holds, puts a dashed crosshair over it, and forwards
 * size, mouse and wheel events to that window. The widget keeps no chart state of its own: each
 * paint reads picture, crosshair and metrics afresh through Chart_, so that pointer must stay
 * valid as long as events can arrive.
 */
#include "chart/ChartImage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "chart/Candles.h"
#include "common/Colors.h"

ChartImage::ChartImage(TCandles* chart, QWidget* parent) : QWidget(parent), Chart_(chart) {
  setObjectName(QStringLiteral("Image"));
  // Qt no longer erases the background, so paintEvent has to cover the exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(50, 50);
  // Without tracking, moves would arrive only while a button is held down.
  setMouseTracking(true);
}

void ChartImage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage& picture = Chart_->Picture();
  // Sizes are compared in logical pixels: a 1200x600 picture at device pixel ratio 2 fits a
  // 600x300 widget.
  if (picture.isNull() || picture.deviceIndependentSize().toSize() != size()) {
    painter.fillRect(event->rect(), ToQColor(Chart_->InfoBkColor()));
    return;
  }
  painter.drawImage(QPoint(0, 0), picture);
  // The crosshair is drawn over the picture, never into it.
  const QPoint cross = Chart_->CrossHair();
  // QPoint::isNull means exactly (0, 0), which here stands for no crosshair.
  if (cross.isNull()) return;
  const volmerix::ViewMetrics& m = Chart_->Metrics();
  painter.setPen(QPen(QColor(0, 0, 0, 110), 0, Qt::DashLine));
  painter.drawLine(QPoint(m.PlotLeft + 1, cross.y()), QPoint(width(), cross.y()));
  painter.drawLine(QPoint(cross.x(), 0), QPoint(cross.x(), m.PlotBottom - 1));
}

void ChartImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Chart_->FormResize();
}

void ChartImage::mousePressEvent(QMouseEvent* event) { Chart_->ImageMouseDown(event->position().toPoint()); }

void ChartImage::mouseReleaseEvent(QMouseEvent*) { Chart_->ImageMouseUp(); }

void ChartImage::mouseMoveEvent(QMouseEvent* event) { Chart_->MouseMove(event->position().toPoint()); }

void ChartImage::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  Chart_->ImageMouseLeave();
}

void ChartImage::wheelEvent(QWheelEvent* event) { Chart_->ImageWheel(event); }
