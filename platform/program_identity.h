// How window managers and desktops recognise the programs: the menu's icon on every window and
// the desktop entry each program belongs to.
#pragma once

#include <QIcon>
#include <QString>

namespace orvanel {

// The menu icon at every size it is installed in, built into the programs so the build folder
// shows it too.
QIcon ProgramIcon();

// Gives every window of the running application the menu icon and names the desktop entry
// (without ".desktop") that started it, so a taskbar groups its windows under that entry.
void SetProgramIdentity(const QString& desktopEntry);

}  // namespace orvanel
