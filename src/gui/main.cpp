/*
 * Starts the program: picks the Qt platform, parses the command line, then either prints the usage
 * and ends or creates the main window and runs the event loop.
 */
#include <QApplication>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/MainForm.h"

namespace {

QStringList Arguments(int argc, char* argv[]) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

}  // namespace

int main(int argc, char* argv[]) {
  const QStringList raw = Arguments(argc, argv);
  // The variable must be set before QApplication is constructed, which is when Qt chooses its
  // platform plugin.
  if (WantsX11Platform([](const char* name) { return qEnvironmentVariable(name); }, raw))
    qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  const CommandLine options = ParseCommandLine(QApplication::arguments());
  if (options.Help || !options.Error.isEmpty()) {
    if (!options.Error.isEmpty()) std::fprintf(stderr, "%s\n", options.Error.toLocal8Bit().constData());
    std::fprintf(options.Help ? stdout : stderr, "%s", CommandLineUsage().toLocal8Bit().constData());
    // Requested help ends with 0, a command-line error alone with 2.
    return options.Help ? 0 : 2;
  }
  const std::unique_ptr<TMainForm> mainForm = StartProgram(options);
  return app.exec();
}
