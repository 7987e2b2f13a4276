#pragma once

#include <QString>
#include <string>

// The engine keeps text as UTF-8 std::string; windows convert at their edge.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }
