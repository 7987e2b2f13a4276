#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "common/Dialogs.h"

// A dialog provider for window tests: records every box and dialog the
// program asks for and answers from queues set up by the test. While it
// lives it is the program's provider.
class AnsweringDialogs final : public DialogProvider {
public:
  struct ShownMessage {
    QMessageBox::Icon Icon;
    QString Title;
    QString Text;
    QMessageBox::StandardButtons Buttons;
  };

  AnsweringDialogs();
  ~AnsweringDialogs() override;
  AnsweringDialogs(const AnsweringDialogs&) = delete;
  AnsweringDialogs& operator=(const AnsweringDialogs&) = delete;

  // Answers to the next message boxes, in order; when empty, a box is
  // answered with its default button (OK, or Yes for a question).
  QList<QMessageBox::StandardButton> MessageAnswers;
  // Called for every box before it is answered (the box is already recorded).
  std::function<void(const ShownMessage&)> OnMessage;
  QList<ShownMessage> Messages;

  // Answers to the next open and save dialogs; empty when the queue is (a cancel).
  QStringList OpenAnswers, SaveAnswers;
  // The filter to report as chosen with the next open answers (empty: the first of the request).
  QStringList OpenFilterAnswers;
  QList<FileDialogRequest> OpenRequests, SaveRequests;

  QList<std::optional<QColor>> ColorAnswers;
  int ColorRequests = 0;

  // Answers to the next input dialogs (nothing: cancelled); when empty, the
  // real dialog is shown, so a test can answer it with WhenModalShown.
  QList<std::optional<QString>> InputAnswers;
  struct InputRequest {
    QString Title, Prompt, Text;
  };
  QList<InputRequest> InputRequests;

  // The texts of the recorded boxes.
  QStringList MessageTexts() const;

  QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                      const QString& text, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton) override;
  QString OpenFileName(QWidget* parent, const FileDialogRequest& request, QString* selectedFilter) override;
  QString SaveFileName(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;
  std::optional<QString> InputText(QWidget* parent, const QString& title, const QString& prompt,
                                   const QString& text) override;

private:
  DialogProvider* Previous_ = nullptr;
};

// Runs `answer` on the next modal widget of the class `kind` (any class when
// null) that opens, a real QMessageBox or QFileDialog, polled from a timer;
// gives up after timeoutMs (long: a loaded machine running the suite in
// parallel under the sanitizers can take seconds to show a dialog).
void WhenModalShown(std::function<void(QWidget*)> answer, const QMetaObject* kind = nullptr,
                    int timeoutMs = 60000);

class QFileDialog;
// Chooses `path` in a real file dialog and accepts it. The dialog's directory
// model fills in the background and may refuse an accept that comes too early,
// so a dialog still open is answered again a little later (for up to 5 s).
void AnswerFileDialog(QFileDialog* dialog, const QString& path);
