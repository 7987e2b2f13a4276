#pragma once

#include <QString>
#include <QUrl>

// The desktop's "open": a document is handed to the program the desktop has
// for its kind (a workbook to the spreadsheet program, a folder to the file
// manager). Every such request goes through one launcher, so that a test can
// see it and decide its outcome. The default launcher is
// QDesktopServices::openUrl.
class Launcher {
public:
  virtual ~Launcher() = default;
  // Asks the desktop to open the address; false when nothing opened it.
  virtual bool OpenUrl(const QUrl& url) = 0;
};

// The launcher in force: the one installed by SetLauncher, else the desktop's.
Launcher& Desktop();
// Installs a launcher (not owned); null restores the desktop's. Returns the previous one.
Launcher* SetLauncher(Launcher* launcher);

// Opens a local file or folder through the launcher in force.
bool OpenDocument(const QString& path);
