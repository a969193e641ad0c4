// Opening a document with the desktop's program for it.
#pragma once

#include <QString>

namespace orvanel {

// Opens the file (relative to the current directory) with its associated program. False when
// the file is missing or no installed program opens its type.
bool ShellOpen(const QString& relativePath);

}  // namespace orvanel
