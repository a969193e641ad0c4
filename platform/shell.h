// Opening a document with the desktop's program for it.
#pragma once

#include <QString>

namespace orvanel {

// Whether the file (relative to the current directory, or absolute) exists and a program of the
// desktop opens its type. Runs a short query program, so it may take some tens of ms.
bool ShellCanOpen(const QString& path);
// Hands the file to the desktop's opener without waiting for it.
bool ShellLaunch(const QString& path);
// Both: false when the file is missing or no installed program opens its type.
bool ShellOpen(const QString& path);

}  // namespace orvanel
