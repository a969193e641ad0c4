// Where the programs find Arxius_models: from the folder of their own executable, never through
// the current directory, so that nothing planted in a shared folder runs or opens.
#pragma once

#include <QString>

namespace orvanel {

enum class Program { Launcher, Lab };

// The delivered folder, the one that holds Arxius_models: the launcher's own folder, the lab's
// parent folder. Absolute, without a trailing "/".
QString DeliveredFolder(Program program);
// A file of Arxius_models ("Vimbel", "DadesPV.xls") by its absolute path.
QString DataFile(Program program, const QString& name);

// For tests and their fixtures, whose executables lie elsewhere: every program finds the
// delivered folder at `folder` from now on; an empty folder goes back to the executable's.
void SetDeliveredFolder(const QString& folder);

}  // namespace orvanel
