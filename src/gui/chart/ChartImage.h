#pragma once

#include <QWidget>

class TCandles;

// The chart's canvas, the `Image` of the chart window. It shows the picture
// its window draws (TCandles::RepaintCandles) with the crosshair of the
// readout over it, and hands its mouse and size events to the window.
class ChartImage : public QWidget {
  Q_OBJECT
public:
  explicit ChartImage(TCandles* chart, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {600, 300}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  TCandles* Chart_;
};
