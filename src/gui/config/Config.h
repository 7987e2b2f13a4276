#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "settings/ProgramSettings.h"

class ColorBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TMainForm;

// The settings dialog "Параметры": the program-wide settings of section
// "Config". The main window's ProgramSettings are the live values: every
// change of a control reaches them at once, so the readers (spreads, lot,
// visual loop, snapping, colours) see it while the dialog is still open; only
// "ОК" and "По умолчанию" write the settings file, through the main window's
// one settings store. "Отмена" reads the stored values back.
class TConfig : public QDialog {
  Q_OBJECT
public:
  explicit TConfig(TMainForm& mainForm);

  // Shows the main window's settings in the controls (the dialog's load).
  void LoadControls();

  // The controls, named as their keys.
  QLineEdit* VisualLoop = nullptr;
  QCheckBox* CreateBackup = nullptr;
  QCheckBox* AutoRunIDLoader = nullptr;
  ColorBox* InfoBkColor = nullptr;
  QComboBox* MinLot = nullptr;
  QLineEdit* StuckSize = nullptr;
  QLineEdit* SpreadCHF = nullptr;
  QLineEdit* SpreadEUR = nullptr;
  QLineEdit* SpreadGBP = nullptr;
  QLineEdit* SpreadJPY = nullptr;
  QLineEdit* SpreadCAD = nullptr;
  QLineEdit* SpreadNZD = nullptr;
  QLineEdit* SpreadAUD = nullptr;
  QLineEdit* ScriptsPath = nullptr;
  QLineEdit* IDLoaderPath = nullptr;
  QCheckBox* ParallelOptimisation = nullptr;

  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* DefaultButton = nullptr;
  QPushButton* DefaultProfileButton = nullptr;

  // "Профиль истории по умолчанию" runs this (the default-profile editor of
  // the profile window); nothing while it is not set.
  std::function<void()> EditDefaultProfile;

  // The buttons' actions, as a click runs them.
  void OkClick();
  void CancelClick();
  void DefaultClick();

protected:
  void reject() override;  // Escape and the close box cancel as "Отмена" does
  void showEvent(QShowEvent* event) override;

private:
  QLineEdit* AddTextEdit(std::string volmerix::ProgramSettings::*field, const char* name, int maxLength,
                         bool digitsOnly);
  void BindCheck(QCheckBox* box, bool volmerix::ProgramSettings::*field);
  QWidget* CreateGeneralPage();
  void ApplyColour();

  TMainForm& MainForm_;
  // The text edits with the setting each one holds, for loading them back.
  struct TextBinding {
    QLineEdit* Edit;
    std::string volmerix::ProgramSettings::*Field;
  };
  std::vector<TextBinding> TextEdits_;
};
