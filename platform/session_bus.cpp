#include "platform/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

namespace orvanel {

void StartNoSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    // The login session's bus, which the library finds without the variable.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &st) == 0 &&
        S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid()) {
        return;
    }
    // The library's own address for "no bus": it neither connects nor starts one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace orvanel
