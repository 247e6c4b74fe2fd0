#include "shell/single_instance.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara {

namespace {

constexpr int kWaitMs = 2000;

void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

// The user's id at the other end of a connection, or -1.
long peerUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return -1;
    return long(credentials.uid);
}

bool ownSocketFile(const QString& path) {
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == getuid();
}

bool privateFolder(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && lstat(QFile::encodeName(path).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

// The display the program shows on, as a file name: the window system and its screen.
QString displayKey() {
    QString key = QGuiApplication::platformName();
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (qEnvironmentVariableIsSet(variable)) {
            key += '-' + qEnvironmentVariable(variable);
            break;
        }
    for (QChar& c : key)
        if (!c.isLetterOrNumber() && c != '.' && c != '-') c = '_';
    return key;
}

// A socket of this user that nobody answers on any more: left by a program that crashed.
bool abandoned(const QString& path) {
    if (!ownSocketFile(path)) return false;
    QLocalSocket probe;
    probe.connectToServer(path);
    return !probe.waitForConnected(kWaitMs) && probe.error() == QLocalSocket::ConnectionRefusedError;
}

} // namespace

QString instanceSocketName() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!privateFolder(folder)) return {};
    return folder + QStringLiteral("/kelvara-") + displayKey();
}

bool handOverToRunningProgram(const QByteArray& file, const QString& socketName) {
    if (socketName.isEmpty() || !ownSocketFile(socketName)) return false;
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(kWaitMs) || peerUser(socket) != long(getuid())) return false;
    socket.write(file.toPercentEncoding() + '\n');
    if (!socket.waitForBytesWritten(kWaitMs)) return false;
    // The running program answers once it has taken the whole line.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kWaitMs)) return false;
    return socket.readLine(8) == "ok\n";
}

InstanceServer::InstanceServer(const QString& socketName, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
    if (socketName.isEmpty()) return;
    // Only a socket of this user's that no program answers is taken over; another user's
    // is neither trusted nor removed (listening would rename a new socket over it).
    struct stat existing {};
    if (lstat(QFile::encodeName(socketName).constData(), &existing) == 0) {
        if (!abandoned(socketName)) return;
        QLocalServer::removeServer(socketName);
    }
    server_->listen(socketName);
}

bool InstanceServer::listening() const {
    return server_->isListening();
}

void InstanceServer::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (peerUser(*socket) != long(getuid())) {
            drop(socket);
            continue;
        }
        // Idle connections cannot crowd out a real start: the oldest gives way.
        if (open_.size() >= kOpenConnections) drop(open_.takeFirst());
        open_.append(socket);
        socket->setReadBufferSize(kLargestMessage + 1);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { open_.removeOne(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        QTimer::singleShot(kMessageTimeMs, socket, [socket] { drop(socket); });
        // What came with the connection is taken now, before later connections crowd it out.
        socket->waitForReadyRead(0);
        read(socket);
    }
}

void InstanceServer::read(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLargestMessage) drop(socket);
        return;
    }
    const QByteArray file = QByteArray::fromPercentEncoding(socket->readLine(kLargestMessage + 1).chopped(1));
    const bool usable = file.isEmpty() || (file.startsWith('/') && !file.contains('\0'));
    if (usable) {
        socket->write("ok\n");
        socket->flush();
    }
    socket->disconnectFromServer();
    if (usable) emit fileHandedOver(file);
}

} // namespace kelvara
