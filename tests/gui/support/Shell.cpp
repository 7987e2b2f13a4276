/*
 * Runs the main window on a temporary folder and loads histories into it. The settings file is
 * copied before the form is built, because the form receives its path at construction.
 */
#include "support/Shell.h"

#include <QFile>
#include <QFileInfo>

#include "chart/Candles.h"

Shell::Shell(const QString& settingsSource) {
  if (!settingsSource.isEmpty()) QFile::copy(settingsSource, Dir.filePath(QStringLiteral("Volmerix.ini")));
  Form = std::make_unique<TMainForm>(MainFormOptions{Dir.filePath(QStringLiteral("Volmerix.ini")), Dir.path()});
  Form->show();
  Form->SetStartupComplete(true);
}

// The window goes first, while Dialogs and Dir still exist.
Shell::~Shell() { Form.reset(); }

TCandles* Shell::Load(const QString& history, const QString& system) {
  if (!system.isEmpty()) {
    Form->LoadHistoryFile(history, system);
    return Form->ActiveChart();
  }
  // Queued before the action runs, since the dialog is answered during it.
  Dialogs.OpenAnswers << history;
  Form->ExecuteAction(QStringLiteral("acLoadHistory"));
  return Form->ActiveChart();
}

QString Shell::Copy(const QString& source, const QString& name) const {
  const QString target = Dir.filePath(name.isEmpty() ? QFileInfo(source).fileName() : name);
  // QFile::copy refuses to overwrite, and it carries over a source's read-only permissions.
  QFile::remove(target);
  QFile::copy(source, target);
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

QString Shell::Sample(const char* name) {
  return QStringLiteral(VOLMERIX_SOURCE_DIR "/samples/") + QString::fromUtf8(name);
}

QString Shell::Example(const char* name) {
  return QStringLiteral(VOLMERIX_TEST_DATA "/examples/") + QString::fromUtf8(name);
}
