/*
 * Sets hint timing for the whole application with a proxy style, which shortens the delay before a
 * tip, and an event filter, which fixes its display time.
 */
#include "app/ToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

int ToolTipStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return ToolTipWakeUpMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool ToolTipFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // False passes the event on, so widgets that handle their tips themselves still get it.
  if (!widget || widget->toolTip().isEmpty()) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), ToolTipShowMs);
  return true;
}

void InstallToolTipTiming() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The application must exist by now; it takes ownership of the style.
  QApplication::setStyle(new ToolTipStyle);
  qApp->installEventFilter(new ToolTipFilter(qApp));
}
