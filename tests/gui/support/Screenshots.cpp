/*
 * Saves pictures of the primary screen as PNG files in one folder shared by the process; an empty
 * folder name turns saving off, and Screenshot then returns without waiting.
 */
#include "support/Screenshots.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace {
QString Folder;
}

void SetScreenshotFolder(const QString& folder) {
  Folder = folder;
  if (!Folder.isEmpty()) QDir().mkpath(Folder);
}

bool Screenshot(const QString& name) {
  if (Folder.isEmpty()) return false;
  QTest::qWait(300);  // let the windows paint
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  return screen->grabWindow(0).save(QDir(Folder).filePath(name + QStringLiteral(".png")), "PNG");
}
