/*
 * Routes requests to open an address through a replaceable pointer, falling back to a desktop
 * launcher built on first use.
 */
#include "common/Launcher.h"

#include <QDesktopServices>

namespace {

class DesktopLauncher final : public Launcher {
public:
  bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

Launcher* Installed = nullptr;

}  // namespace

Launcher& Desktop() {
  static DesktopLauncher desktop;
  // Chosen anew on each call, so a replacement takes effect at once.
  return Installed ? *Installed : desktop;
}

Launcher* SetLauncher(Launcher* launcher) {
  Launcher* previous = Installed;
  Installed = launcher;
  return previous;
}

bool OpenDocument(const QString& path) { return Desktop().OpenUrl(QUrl::fromLocalFile(path)); }
