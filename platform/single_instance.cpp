#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

#include "common/runtime_folder.h"

namespace orvanel {
namespace {

constexpr int kConnectWaitMs = 3000;
constexpr qsizetype kSocketPathRoom = sizeof(sockaddr_un::sun_path);

// The uid at the other end of a connected local socket, or -1.
long long PeerUid(qintptr descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED,
                                       &credentials, &size) != 0) {
        return -1;
    }
    return credentials.uid;
}

bool IsOwnSocket(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::geteuid();
}

}  // namespace

QString CurrentDisplayName() {
    const QString platform = QGuiApplication::platformName();
    QString display;
    if (platform == QLatin1String("xcb")) {
        display = qEnvironmentVariable("DISPLAY");
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    } else {
        display = qEnvironmentVariable("XDG_SESSION_ID");
    }
    return platform + QLatin1Char('-') + display;
}

SingleInstance::SingleInstance(const QString& key, const QString& display) {
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) return;
    // Percent-encoded: a display such as "host:10.0" may hold any character.
    const QString name = key + QLatin1Char('-') + QUrl::toPercentEncoding(display);
    name_ = folder + QLatin1Char('/') + name;
    // A socket's path has room for 107 bytes only: a long one gets a short name of its own.
    if (QFile::encodeName(name_ + QStringLiteral(".lock")).size() >= kSocketPathRoom) {
        const QByteArray digest =
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
        name_ = folder + QStringLiteral("/orvanel-") + QString::fromLatin1(digest);
        if (QFile::encodeName(name_ + QStringLiteral(".lock")).size() >= kSocketPathRoom) {
            name_.clear();
        }
    }
}

SingleInstance::~SingleInstance() {
    server_.reset();
    if (lock_ >= 0) ::close(lock_);
}

bool SingleInstance::askRunningCopyToRaise() const {
    // The lock's holder may not listen yet; whatever else sits at the name, or listens as
    // another user, hears nothing of this start.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kConnectWaitMs) {
        if (IsOwnSocket(name_)) {
            QLocalSocket socket;
            socket.connectToServer(name_);
            if (socket.waitForConnected(500)) {
                if (PeerUid(socket.socketDescriptor()) != ::geteuid()) return false;
                socket.write("raise\n");
                socket.waitForBytesWritten(500);
                socket.disconnectFromServer();
                return true;
            }
        }
        QThread::msleep(20);
    }
    return false;
}

bool SingleInstance::handOverToRunningCopy(std::function<void()> raise) {
    if (name_.isEmpty()) return false;
    const QByteArray lockPath = QFile::encodeName(name_ + QStringLiteral(".lock"));
    lock_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) return false;  // no lock to meet at: this copy runs alone
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        // A live copy holds it: the lock goes when its holder ends, however it ends.
        ::close(lock_);
        lock_ = -1;
        askRunningCopyToRaise();
        return true;
    }
    // Holding the lock, nobody else listens here: whatever has the socket's name is stale.
    QLocalServer::removeServer(name_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name_);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this, raise = std::move(raise)] {
                         while (QLocalSocket* s = server_->nextPendingConnection()) {
                             if (PeerUid(s->socketDescriptor()) != ::geteuid()) {
                                 s->abort();
                                 s->deleteLater();
                                 continue;
                             }
                             QObject::connect(s, &QLocalSocket::disconnected, s,
                                              &QObject::deleteLater);
                             if (raise) raise();
                         }
                     });
    return false;
}

}  // namespace orvanel
