/*
 * Shows the message, file, colour and text dialogs through a provider that can be swapped at run
 * time. The box functions at the end fix the icon, buttons and default, then call Dialogs(), which
 * returns the provider in Installed or, when that is null, the single real one. Installed does not
 * own its target, so a provider must stay alive until another one or null replaces it. The real
 * dialogs are local objects run with exec(), so each call returns only after the user has
 * answered.
 */
#include "common/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>

namespace {

class RealDialogProvider final : public DialogProvider {
public:
  QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                      const QString& text, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton) override {
    // The text is const and replace works in place, hence the copy. Windows line ends become
    // single line feeds.
    QMessageBox box(icon, title, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), buttons,
                    parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    // NoButton leaves the choice of the default button to Qt.
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
  }

  QString OpenFileName(QWidget* parent, const FileDialogRequest& request, QString* selectedFilter) override {
    QFileDialog dialog(parent, request.Caption, request.Folder, request.Filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    // Qt's own dialog is used in place of the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // On cancel the result is an empty string and selectedFilter is left untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
  }

  QString SaveFileName(QWidget* parent, const FileDialogRequest& request) override {
    QFileDialog dialog(parent, request.Caption, request.Folder, request.Filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // AnyFile accepts a name that does not exist yet, unlike ExistingFile in the open dialog.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.DefaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }

  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override {
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling gives nullopt, so callers need not test for an invalid colour.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
  }
};

// Cancelling gives nullopt, while confirming an empty line gives an empty string; callers can tell
// the two apart. It stands outside the provider class because the base class's InputText calls it.
std::optional<QString> RealInputText(QWidget* parent, const QString& title, const QString& prompt,
                                     const QString& text) {
  QInputDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("InputDialog"));
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(text);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

RealDialogProvider& Real() {
  // Constructed on the first call, so it does not depend on the initialisation order of other
  // globals.
  static RealDialogProvider provider;
  return provider;
}

DialogProvider* Installed = nullptr;

}  // namespace

// Bypasses Installed, so it reaches the real dialogs even while another provider is in force.
DialogProvider& RealDialogs() { return Real(); }

// Not pure virtual: RealDialogProvider inherits this version, and a provider that overrides only
// the other methods still opens a real modal window here.
std::optional<QString> DialogProvider::InputText(QWidget* parent, const QString& title, const QString& prompt,
                                                 const QString& text) {
  return RealInputText(parent, title, prompt, text);
}

DialogProvider& Dialogs() { return Installed ? *Installed : Real(); }

// The returned pointer is null when the real provider was in force. Passing it back later restores
// the earlier state either way, so replacements can be nested if undone in reverse order.
DialogProvider* SetDialogProvider(DialogProvider* provider) {
  DialogProvider* previous = Installed;
  Installed = provider;
  return previous;
}

void ErrorBox(QWidget* parent, const QString& text) {
  Dialogs().Message(parent, QMessageBox::Critical, ErrorTitle, text, QMessageBox::Ok, QMessageBox::Ok);
}

void InformationBox(QWidget* parent, const QString& text) {
  Dialogs().Message(parent, QMessageBox::Information, InformationTitle, text, QMessageBox::Ok, QMessageBox::Ok);
}

// Yes is the default button; any answer other than Yes counts as false.
bool ErrorQuestion(QWidget* parent, const QString& text) {
  return Dialogs().Message(parent, QMessageBox::Critical, ErrorTitle, text, QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::Yes) == QMessageBox::Yes;
}

bool YesNoQuestion(QWidget* parent, const QString& text) {
  return Dialogs().Message(parent, QMessageBox::Question, ConfirmationTitle, text,
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

QMessageBox::StandardButton YesNoCancelQuestion(QWidget* parent, const QString& title, const QString& text) {
  const auto answer = Dialogs().Message(parent, QMessageBox::Question, title, text,
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  // Any answer besides Yes and No, such as NoButton from a provider, is folded into Cancel, so
  // callers have three cases to handle.
  return answer == QMessageBox::Yes || answer == QMessageBox::No ? answer : QMessageBox::Cancel;
}
