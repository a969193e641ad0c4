#include "platform/program_identity.h"

#include <QGuiApplication>

namespace orvanel {

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icon/%1x%1/apps/org.orvanel.Orvanel.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

void SetProgramIdentity(const QString& desktopEntry) {
    QGuiApplication::setDesktopFileName(desktopEntry);
    QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace orvanel
