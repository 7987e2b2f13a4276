#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Edits that accept only some characters: the listed ones, Enter and
// Backspace. Function keys and shortcuts pass, because they are commands, not
// text.
class KeyFilter : public QObject {
public:
  KeyFilter(QString allowed, QObject* parent) : QObject(parent), Allowed_(std::move(allowed)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString Allowed_;
};

inline const QString DigitKeys = QStringLiteral("0123456789");

// Lets `edit` take only the characters of `allowed` from the keyboard.
void InstallKeyFilter(QWidget* edit, const QString& allowed);
