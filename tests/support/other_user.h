// Another user of the system, for what a second uid can do to this user's files and sockets:
// a system account made on first use, and programs run as it (setpriv). Needs root.
#pragma once

#include <pwd.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvanel::testing {

inline constexpr const char* kOtherUser = "orvanel-test";

inline const passwd* OtherUser() {
    if (const passwd* user = ::getpwnam(kOtherUser)) return user;
    QProcess::execute(
        QStringLiteral("useradd"),
        {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
         QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(kOtherUser)});
    return ::getpwnam(kOtherUser);
}

// A Python program run as the other user, given `fd` as its descriptor 3.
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
    QString line() {
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        return QString::fromLatin1(process_.readLine()).trimmed();
    }
    // Closes its input, which ends it, and returns its last line.
    QString finish() {
        process_.closeWriteChannel();
        process_.waitForFinished(10000);
        return QString::fromLatin1(process_.readAll()).trimmed();
    }

  private:
    QProcess process_;
};

}  // namespace orvanel::testing
