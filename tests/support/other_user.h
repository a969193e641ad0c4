// Another user of the system, for tests of what a second user can plant or do: a system
// account created when missing (needs root), and programs run as that user through setpriv.
#pragma once

#include <pwd.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "tests/support/wait.h"

namespace orvanel::testing {

// A user account of the system's own.
inline constexpr const char* kOtherUser = "orvanel-test";

inline const passwd* OtherUser() {
    if (const passwd* user = ::getpwnam(kOtherUser)) return user;
    QProcess::execute(
        QStringLiteral("useradd"),
        {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
         QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(kOtherUser)});
    return ::getpwnam(kOtherUser);
}

// A program run as the other user (setpriv), given `fd` as its descriptor 3.
class OtherUsersProgram {
  public:
    OtherUsersProgram(const passwd* user, const QString& script, int fd = -1) {
        process_.setWorkingDirectory(QStringLiteral("/"));
        if (fd >= 0) {
            process_.setChildProcessModifier([fd] { ::dup2(fd, 3); });
        }
        process_.start(
            QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=%1").arg(user->pw_uid),
             QStringLiteral("--regid=%1").arg(user->pw_gid), QStringLiteral("--clear-groups"),
             QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"), script});
    }
    ~OtherUsersProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    OtherUsersProgram(const OtherUsersProgram&) = delete;
    OtherUsersProgram& operator=(const OtherUsersProgram&) = delete;
    bool hasLine() const { return process_.canReadLine(); }
    QString line() {
        while (!process_.canReadLine() && process_.waitForReadyRead(kEventDeadlineMs)) {
        }
        return QString::fromLatin1(process_.readLine()).trimmed();
    }
    // Closes its input, which ends it, and returns its last line.
    QString finish() {
        process_.closeWriteChannel();
        process_.waitForFinished(kEventDeadlineMs);
        return QString::fromLatin1(process_.readAll()).trimmed();
    }

  private:
    QProcess process_;
};

}  // namespace orvanel::testing
