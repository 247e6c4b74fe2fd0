#include "shell/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace kelvara {

namespace {
constexpr int kWaitMs = 2000;
}

QString instanceSocketName() {
    return QStringLiteral("kelvara-%1").arg(getuid());
}

bool handOverToRunningProgram(const QString& file, const QString& socketName) {
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(file.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kWaitMs)) return false;
    // The running program closes the connection once it has the whole line.
    socket.waitForDisconnected(kWaitMs);
    return true;
}

InstanceServer::InstanceServer(const QString& socketName, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A program that crashed leaves its socket behind; nobody answers on it any more.
    if (!server_->listen(socketName)) {
        QLocalServer::removeServer(socketName);
        server_->listen(socketName);
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

bool InstanceServer::listening() const {
    return server_->isListening();
}

void InstanceServer::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const QString file = QString::fromUtf8(socket->readLine()).chopped(1);
            socket->disconnectFromServer();
            emit fileHandedOver(file);
        });
    }
}

} // namespace kelvara
