#pragma once

#include <QMainWindow>

// The main window: a narrow bar of menus and tool bars that owns the commands.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
};
