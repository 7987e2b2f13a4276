/*
 * Stands in for the program's dialogs by recording each request and answering it from queues, and
 * drives real Qt dialogs from timers. The constructor installs the object as provider and the
 * destructor puts the former one back, so nested instances must end in reverse order. Each answer
 * is used once, from the front of its queue. InputText can fall through to a real dialog, which
 * WhenModalShown then has to answer.
 */
#include "support/AnsweringDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

AnsweringDialogs::AnsweringDialogs() { Previous_ = SetDialogProvider(this); }

AnsweringDialogs::~AnsweringDialogs() { SetDialogProvider(Previous_); }

QStringList AnsweringDialogs::MessageTexts() const {
  QStringList texts;
  for (const ShownMessage& m : Messages) texts << m.Text;
  return texts;
}

QMessageBox::StandardButton AnsweringDialogs::Message(QWidget*, QMessageBox::Icon icon, const QString& title,
                                                      const QString& text, QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton) {
  Messages.append({icon, title, text, buttons});
  if (OnMessage) OnMessage(Messages.constLast());
  if (!MessageAnswers.isEmpty()) return MessageAnswers.takeFirst();
  return defaultButton != QMessageBox::NoButton ? defaultButton : QMessageBox::Ok;
}

QString AnsweringDialogs::OpenFileName(QWidget*, const FileDialogRequest& request, QString* selectedFilter) {
  OpenRequests.append(request);
  // A cancel leaves selectedFilter untouched and uses up no filter answer.
  if (OpenAnswers.isEmpty()) return {};
  if (selectedFilter) {
    *selectedFilter = !OpenFilterAnswers.isEmpty() ? OpenFilterAnswers.takeFirst()
                                                   : request.Filter.section(QStringLiteral(";;"), 0, 0);
  }
  return OpenAnswers.takeFirst();
}

QString AnsweringDialogs::SaveFileName(QWidget*, const FileDialogRequest& request) {
  SaveRequests.append(request);
  return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
}

std::optional<QColor> AnsweringDialogs::ChooseColor(QWidget*, const QColor&) {
  ++ColorRequests;
  return ColorAnswers.isEmpty() ? std::nullopt : ColorAnswers.takeFirst();
}

std::optional<QString> AnsweringDialogs::InputText(QWidget* parent, const QString& title, const QString& prompt,
                                                  const QString& text) {
  InputRequests.append({title, prompt, text});
  // The request is already recorded here, so InputRequests also counts the dialogs that were
  // really shown.
  if (InputAnswers.isEmpty()) return RealDialogs().InputText(parent, title, prompt, text);
  return InputAnswers.takeFirst();
}

void WhenModalShown(std::function<void(QWidget*)> answer, const QMetaObject* kind, int timeoutMs) {
  auto* timer = new QTimer(qApp);
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, answer = std::move(answer), kind, timeoutMs] {
    QWidget* modal = QApplication::activeModalWidget();
    // A modal widget of another class counts as none, so polling goes on until the wanted one is
    // active or time runs out.
    if (modal && kind && !modal->metaObject()->inherits(kind)) modal = nullptr;
    if (!modal && clock->elapsed() < timeoutMs) return;
    // Stopped before answer runs: an answer that spins the event loop would otherwise be called
    // again by the next tick.
    timer->stop();
    timer->deleteLater();
    delete clock;
    if (modal) answer(modal);
  });
  timer->start(20);
}

void AnswerFileDialog(QFileDialog* dialog, const QString& path) {
  QPointer<QFileDialog> guarded = dialog;
  auto attempt = std::make_shared<std::function<void(int)>>();
  *attempt = [guarded, path, attempt](int left) {
    if (!guarded || !guarded->isVisible()) return;
    // The absolute name typed into the name field needs no directory listing.
    if (auto* name = guarded->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      name->setText(QFileInfo(path).absoluteFilePath());
    else
      guarded->selectFile(path);
    // accept is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(guarded.data())->accept();
    // Accepting may destroy the dialog, hence the second check of guarded. 100 retries of 50 ms
    // make the 5 s.
    if (guarded && guarded->isVisible() && left > 0)
      QTimer::singleShot(50, guarded, [attempt, left] { (*attempt)(left - 1); });
  };
  (*attempt)(100);
}
