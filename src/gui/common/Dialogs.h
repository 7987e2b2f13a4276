#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

// Every message box, file dialog and colour choice of the program goes
// through one provider, so that a test can answer it without a modal window
// blocking the run. The default provider shows a real QMessageBox, a
// non-native QFileDialog and a QColorDialog.

struct FileDialogRequest {
  QString Caption;
  QString Folder;       // the folder (or file) to start in
  QString Filter;       // "История (*.txt);;Все файлы (*)"
  QString DefaultSuffix;  // appended to a saved name without one
};

class DialogProvider {
public:
  virtual ~DialogProvider() = default;
  // Shows a message box and returns the button pressed (the escape button
  // when the box is closed otherwise).
  virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton) = 0;
  // The chosen file's name, or empty when the user cancelled. `selectedFilter`
  // (may be null) receives the filter in force at the choice.
  virtual QString OpenFileName(QWidget* parent, const FileDialogRequest& request, QString* selectedFilter) = 0;
  virtual QString SaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  // A free colour choice; nothing when cancelled.
  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;
  // A line of text asked for with a title and a prompt, the entry pre-filled
  // with `text`; nothing when cancelled. A provider that does not answer it
  // itself shows the real dialog.
  virtual std::optional<QString> InputText(QWidget* parent, const QString& title, const QString& prompt,
                                           const QString& text);
};

// The provider in force: the one installed by SetDialogProvider, else the real one.
DialogProvider& Dialogs();
// Installs a provider (not owned); null restores the real one. Returns the previous one.
DialogProvider* SetDialogProvider(DialogProvider* provider);

// The real provider, for a test that proves the wiring with real boxes.
DialogProvider& RealDialogs();

// The boxes of the program, with their icons and buttons.
inline const QString ErrorTitle = QStringLiteral("Ошибка");
inline const QString InformationTitle = QStringLiteral("Информация");
inline const QString ConfirmationTitle = QStringLiteral("Подтверждение");

// An error box (error icon, OK).
void ErrorBox(QWidget* parent, const QString& text);
// An information box (information icon, OK): a script's ShowMessage.
void InformationBox(QWidget* parent, const QString& text);
// A question with the error icon and Yes/No: true for Yes ("Открыть редактор скрипта ТС?").
bool ErrorQuestion(QWidget* parent, const QString& text);
// A question with the question icon and Yes/No: true for Yes.
bool YesNoQuestion(QWidget* parent, const QString& text);
// A question with Yes/No/Cancel; returns the button (Cancel when the box is closed).
QMessageBox::StandardButton YesNoCancelQuestion(QWidget* parent, const QString& title, const QString& text);
