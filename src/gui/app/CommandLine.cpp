/*
 * Turns the argument list into a CommandLine value and starts the program from such a value.
 * Parsing shows nothing and opens no file; it records a help request or an error, and the caller
 * has to look at both, since StartProgram checks neither. Start-up has two stages: the windows are
 * made and shown at once, while the desktop and the history wait for the event loop.
 */
#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/ToolTips.h"

namespace {

// An empty name has to stay empty: it means "not given" to the later checks, and QFileInfo defines
// no absolute path for it.
QString Absolute(const QString& name) { return name.isEmpty() ? name : QFileInfo(name).absoluteFilePath(); }

}  // namespace

QString CommandLineUsage() {
  return QStringLiteral(
      "Использование: volmerix [ИСТОРИЯ] [--system ФАЙЛ] [--settings ФАЙЛ]\n"
      "  ИСТОРИЯ          файл истории, который загружается после запуска\n"
      "  --system ФАЙЛ    торговая система для этой истории\n"
      "  --settings ФАЙЛ  файл настроек вместо Volmerix.ini рядом с программой\n");
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine result;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      result.Help = true;
      continue;
    }
    if (argument == QLatin1String("--system") || argument == QLatin1String("--settings")) {
      // The argument after the option is taken as the file name whatever it looks like, and ++i
      // below steps over it.
      if (i + 1 >= arguments.size()) {
        result.Error = QStringLiteral("После %1 нужно имя файла").arg(argument);
        return result;
      }
      (argument == QLatin1String("--system") ? result.System : result.Settings) = Absolute(arguments[++i]);
      continue;
    }
    // Comes after the known options, so a history whose name begins with a dash has to be written
    // with its folder, as in ./-a.txt.
    if (argument.startsWith(QLatin1Char('-'))) {
      result.Error = QStringLiteral("Неизвестный параметр: %1").arg(argument);
      return result;
    }
    if (!result.History.isEmpty()) {
      result.Error = QStringLiteral("Можно указать только один файл истории: %1").arg(argument);
      return result;
    }
    result.History = Absolute(argument);
  }
  // Checked after the loop because --system may stand before or after the history.
  if (!result.System.isEmpty() && result.History.isEmpty())
    result.Error = QStringLiteral("Торговая система задаётся вместе с файлом истории");
  return result;
}

bool WantsX11Platform(const std::function<QString(const char*)>& environment, const QStringList& arguments) {
  if (!environment("QT_QPA_PLATFORM").isEmpty()) return false;
  for (const QString& argument : arguments)
    if (argument == QLatin1String("-platform") || argument.startsWith(QLatin1String("-platform="))) return false;
  return !environment("WAYLAND_DISPLAY").isEmpty() ||
         environment("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<TMainForm> StartProgram(const CommandLine& line) {
  InstallToolTipTiming();
  auto form = std::make_unique<TMainForm>(MainFormOptions{line.Settings, line.ProgramFolder});
  form->SetQuitOnClose(line.QuitOnClose);
  // The about box is the splash until the desktop has been restored.
  auto* splash = new TAboutBox(*form);
  form->SetSplash(splash);
  splash->show();
  form->show();
  form->ApplyStartSettings();
  // The main window was shown after the splash and may cover it, so the splash is brought forward
  // again.
  splash->raise();
  splash->activateWindow();
  TMainForm* target = form.get();
  // The form is the timer's context object, so the call is dropped if the form is destroyed first.
  // The names are copied because `line` need not live until the event loop runs.
  QTimer::singleShot(0, target, [target, history = line.History, system = line.System] {
    target->RestoreDesktop();
    // Tested after RestoreDesktop, so a program that has begun to close meanwhile loads no
    // history.
    if (!history.isEmpty() && !target->ProgramClosing()) target->LoadHistoryFile(history, system);
  });
  return form;
}
