#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TMainForm;

// The program's command line: volmerix [HISTORY] [--system FILE] [--settings FILE].
struct CommandLine {
  QString History;   // a history to load after start-up, as "Загрузить историю..." would
  QString System;    // the trading-system file for that history
  QString Settings;  // the settings file instead of "Volmerix.ini" beside the program
  QString Error;     // a usage error in Russian; the program then says so and ends
  bool Help = false;
  // Not from the command line: the program folder (empty: the executable's)
  // and whether closing the main window ends the application (tests keep it running).
  QString ProgramFolder;
  bool QuitOnClose = true;
};

// Reads the arguments (argv[0] first). File names are made absolute against
// the current folder, so a later change of folder does not change them.
CommandLine ParseCommandLine(const QStringList& arguments);
// The usage text of --help.
QString CommandLineUsage();

// On a Wayland session the program asks Qt for the X11 platform (window
// positions, snapping and restored places need absolute positions, which
// Wayland does not give), unless the user chose a platform with
// QT_QPA_PLATFORM or -platform. `environment` reads a variable.
bool WantsX11Platform(const std::function<QString(const char*)>& environment, const QStringList& arguments);

// Start-up: the tool-tip timing, the main window, the about box as the
// splash, the main window shown with its settings (ApplyStartSettings); once
// the event loop runs the desktop is restored (RestoreDesktop), then the
// history of the command line is loaded with its trading system.
std::unique_ptr<TMainForm> StartProgram(const CommandLine& line);
