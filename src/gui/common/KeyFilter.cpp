/*
 * Screens key presses before the watched edit sees them, swallowing a press whose text holds a
 * character outside the allowed list.
 */
#include "common/KeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
      return false;
    default:
      break;
  }
  if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  for (const QChar c : key->text())
    if (!Allowed_.contains(c)) return true;
  return false;
}

void InstallKeyFilter(QWidget* edit, const QString& allowed) {
  // The edit is the filter's parent, so Qt deletes the filter together with it.
  edit->installEventFilter(new KeyFilter(allowed, edit));
}
