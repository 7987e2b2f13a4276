#include "chart/ChartImage.h"

#include <QPaintEvent>
#include <QPainter>

#include "chart/Candles.h"
#include "common/Colors.h"

ChartImage::ChartImage(TCandles* chart, QWidget* parent) : QWidget(parent), Chart_(chart) {
  setObjectName(QStringLiteral("Image"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(50, 50);
}

void ChartImage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), ToQColor(Chart_->InfoBkColor()));
}
