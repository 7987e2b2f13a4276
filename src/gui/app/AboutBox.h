#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class TMainForm;

// "О программе...": on a panel in the information colour the product
// picture, the title, the product line, the version and the contact link,
// which starts a new e-mail through the desktop. It stays on top, centred on
// the screen. The same box is the start-up splash. While one exists, the
// loops of every chart skip their delay. "OK" closes it and gives the focus
// back to the main window.
class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(TMainForm& main);
  ~TAboutBox() override;

  QLabel* Picture = nullptr;
  QLabel* Contact = nullptr;
  QPushButton* OkButton = nullptr;

  // The address the contact link writes to.
  static QString ContactAddress();
  // Opens a new e-mail to the contact address through the launcher.
  static bool WriteToContact();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SetContactHover(bool hover);
  TMainForm& Main_;
};

// The product picture compiled into the program (a JPEG read through
// QImageReader); `format` receives the format the reader saw.
QImage ProductPicture(QByteArray* format = nullptr);
