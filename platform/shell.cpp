#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace orvanel {
namespace {

// The desktop entry the user's or the system's defaults name for the type, if it is installed.
bool HasDefaultProgram(const QMimeType& type) {
    QStringList types = {type.name()};
    types += type.parentMimeTypes();
    for (const QString& name : types) {
        QProcess query;
        query.start(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), name});
        if (!query.waitForFinished(5000) || query.exitCode() != 0) continue;
        const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        if (entry.isEmpty()) continue;
        const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
        if (!file.isEmpty()) return true;
    }
    return false;
}

}  // namespace

bool ShellCanOpen(const QString& path) {
    const QFileInfo info(QDir::current(), path);
    if (!info.isFile()) return false;
    return HasDefaultProgram(QMimeDatabase().mimeTypeForFile(info));
}

bool ShellLaunch(const QString& path) {
    const QFileInfo info(QDir::current(), path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool ShellOpen(const QString& path) { return ShellCanOpen(path) && ShellLaunch(path); }

}  // namespace orvanel
