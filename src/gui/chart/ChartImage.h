#pragma once

#include <QWidget>

class TCandles;

// The chart's canvas, the `Image` of the chart window. It paints the chart of
// its window; until the candle painter draws into it, that is the background
// alone: the information colour of the program settings.
class ChartImage : public QWidget {
  Q_OBJECT
public:
  explicit ChartImage(TCandles* chart, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {600, 300}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TCandles* Chart_;
};
