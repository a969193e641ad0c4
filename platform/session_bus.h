// The desktop's session bus, joined only when the user has one. Without one (as under su), the
// bus library that Qt's accessibility, global menu and theme services ask would start a bus
// of its own (dbus-launch and a dbus-daemon) that outlives the program.
#pragma once

namespace orvanel {

// Called first in main, before QApplication: with no session bus to find, it tells the bus
// library (and the programs started from here) that there is none, so none is started.
void StartNoSessionBus();

}  // namespace orvanel
