#pragma once

#include <QString>

// Pictures of the whole screen at marked steps of a scenario, for a reviewer.
// Nothing is saved until a folder is set (the scenarios' --screenshots DIR).
void SetScreenshotFolder(const QString& folder);
// Takes "<folder>/<name>.png" of the whole screen after pending paints; true when saved.
bool Screenshot(const QString& name);
