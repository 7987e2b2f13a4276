#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons holding a position between a minimum and a maximum,
// moved by one increment per click: the up-down control beside a read-out of
// the chart's tool bar. Clicked() follows every click that moved it.
class UpDown : public QWidget {
  Q_OBJECT
public:
  UpDown(int minimum, int maximum, int position, int increment = 1, QWidget* parent = nullptr);

  int Position() const { return Position_; }
  int Minimum() const { return Minimum_; }
  int Maximum() const { return Maximum_; }
  // Sets the position within the range; emits nothing.
  void SetPosition(int position);

  // Steps up (+1) or down (-1) as a click does.
  void Step(int direction);

signals:
  void Clicked(int position);

private:
  int Minimum_, Maximum_, Position_, Increment_;
  QToolButton* Up_;
  QToolButton* Down_;
};
