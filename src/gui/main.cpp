#include <QApplication>
#include <QTimer>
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
  if (WantsX11Platform([](const char* name) { return qEnvironmentVariable(name); }, raw))
    qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  const CommandLine options = ParseCommandLine(QApplication::arguments());
  if (options.Help || !options.Error.isEmpty()) {
    if (!options.Error.isEmpty()) std::fprintf(stderr, "%s\n", options.Error.toLocal8Bit().constData());
    std::fprintf(options.Help ? stdout : stderr, "%s", CommandLineUsage().toLocal8Bit().constData());
    return options.Help ? 0 : 2;
  }
  TMainForm mainForm({options.Settings, {}});
  mainForm.show();
  mainForm.SetStartupComplete(true);
  if (!options.History.isEmpty())
    QTimer::singleShot(0, &mainForm, [&] { mainForm.LoadHistoryFile(options.History, options.System); });
  return app.exec();
}
