#include "app/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainForm");
  setWindowTitle(QStringLiteral("Volmerix"));
  QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("Файл"));
  QAction* acExit = fileMenu->addAction(QStringLiteral("Выход"));
  acExit->setObjectName("acExit");
  connect(acExit, &QAction::triggered, this, &QWidget::close);
  resize(800, 80);
}
