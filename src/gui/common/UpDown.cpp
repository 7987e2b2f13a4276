/*
 * Stacks two auto-repeating arrow buttons and turns their clicks into clamped moves of one stored
 * position. Both buttons feed Step, which goes through SetPosition and emits only when the value
 * really changed.
 */
#include "common/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(int minimum, int maximum, int position, int increment, QWidget* parent)
    : QWidget(parent), Minimum_(minimum), Maximum_(maximum), Position_(position), Increment_(increment) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Up_ = new QToolButton(this);
  Down_ = new QToolButton(this);
  Up_->setObjectName(QStringLiteral("Up"));
  Down_->setObjectName(QStringLiteral("Down"));
  Up_->setArrowType(Qt::UpArrow);
  Down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {Up_, Down_}) {
    b->setFixedSize(16, 11);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b);
  }
  connect(Up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(Down_, &QToolButton::clicked, this, [this] { Step(-1); });
  SetPosition(position);
}

void UpDown::SetPosition(int position) { Position_ = std::clamp(position, Minimum_, Maximum_); }

void UpDown::Step(int direction) {
  const int before = Position_;
  // Clamping may shorten a step: with a range of 0 to 10, position 9 and increment 3, a step up
  // lands on 10 and emits, and the next one emits nothing.
  SetPosition(Position_ + direction * Increment_);
  if (Position_ != before) emit Clicked(Position_);
}
