#include "platform/data_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace orvanel {
namespace {

QString& OverriddenFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString DeliveredFolder(Program program) {
    if (!OverriddenFolder().isEmpty()) return OverriddenFolder();
    // The executable's own folder, as the kernel reports it: a symlink to the program is not
    // where its data are.
    QDir folder(QCoreApplication::applicationDirPath());
    if (program == Program::Lab) folder.cdUp();
    return folder.absolutePath();
}

QString DataFile(Program program, const QString& name) {
    return DeliveredFolder(program) + QStringLiteral("/Arxius_models/") + name;
}

void SetDeliveredFolder(const QString& folder) {
    OverriddenFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

}  // namespace orvanel
