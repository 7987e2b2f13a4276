#pragma once

#include <QList>
#include <QUrl>

#include "common/Launcher.h"

// A launcher for window tests: records every request to open something and
// answers with Result. While it lives it is the program's launcher.
class RecordingLauncher final : public Launcher {
public:
  RecordingLauncher() : Previous_(SetLauncher(this)) {}
  ~RecordingLauncher() override { SetLauncher(Previous_); }
  RecordingLauncher(const RecordingLauncher&) = delete;
  RecordingLauncher& operator=(const RecordingLauncher&) = delete;

  bool Result = true;
  QList<QUrl> Requests;

  bool OpenUrl(const QUrl& url) override {
    Requests << url;
    return Result;
  }

private:
  Launcher* Previous_ = nullptr;
};
