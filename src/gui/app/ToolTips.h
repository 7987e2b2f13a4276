#pragma once

#include <QObject>
#include <QProxyStyle>

// The program's hint timing: a tip appears 10 ms after the pointer stops and
// stays 60 s. Qt decides how long a tip stays from its length, so the tips
// are shown by one application event filter with a display time of their
// own; the style gives the short delay before them.
inline constexpr int ToolTipWakeUpMs = 10;
inline constexpr int ToolTipShowMs = 60000;

class ToolTipStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

class ToolTipFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the style and the filter on the application (once).
void InstallToolTipTiming();
