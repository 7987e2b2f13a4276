#pragma once

#include <QTemporaryDir>
#include <memory>

#include "app/MainForm.h"
#include "support/AnsweringDialogs.h"

class TCandles;

// The program's main window in a temporary folder of its own (its settings
// file is never a real one), with every box and dialog answered by `Dialogs`.
struct Shell {
  // `settingsSource`: a settings file copied in as Volmerix.ini (none: no settings file).
  explicit Shell(const QString& settingsSource = {});
  ~Shell();

  QTemporaryDir Dir;
  AnsweringDialogs Dialogs;
  std::unique_ptr<TMainForm> Form;

  // Loads a history the way "Загрузить историю..." does, the file dialog
  // answered with it; returns the active chart afterwards (null when none).
  TCandles* Load(const QString& history, const QString& system = {});
  // Copies a file into the temporary folder and returns the copy's name.
  QString Copy(const QString& source, const QString& name = {}) const;

  static QString Sample(const char* name);   // samples/<name>
  static QString Example(const char* name);  // tests/data/examples/<name>
};
