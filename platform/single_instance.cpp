#include "platform/single_instance.h"

#include <unistd.h>

#include <QLocalSocket>

namespace orvanel {

SingleInstance::SingleInstance(const QString& key)
    : name_(key + QStringLiteral("-") + QString::number(::getuid())) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOverToRunningCopy(std::function<void()> raise) {
    {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(500)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A socket left by a copy that crashed: nobody answered, so it is stale.
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this, raise = std::move(raise)] {
                         while (QLocalSocket* s = server_->nextPendingConnection()) {
                             QObject::connect(s, &QLocalSocket::disconnected, s,
                                              &QObject::deleteLater);
                             if (raise) raise();
                         }
                     });
    return false;
}

}  // namespace orvanel
