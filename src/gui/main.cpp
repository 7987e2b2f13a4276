#include <QApplication>

#include "app/MainForm.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TMainForm mainForm;
  mainForm.show();
  mainForm.SetStartupComplete(true);
  return app.exec();
}
