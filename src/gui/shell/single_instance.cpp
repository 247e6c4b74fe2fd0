#include "shell/single_instance.h"

#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace kelvara {

namespace {

constexpr int kWaitMs = 2000;

// The socket's address; false when the path does not fit one.
bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// A connected socket to the path, waiting at most kWaitMs in every call on it; -1 when
// nobody answers there. errno tells why.
int connectTo(const QString& path) {
    sockaddr_un address;
    if (!addressOf(path, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const timeval wait{kWaitMs / 1000, (kWaitMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return -1;
    }
    return fd;
}

// The user's id at the other end of a connection, or -1.
long peerUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return -1;
    return long(credentials.uid);
}

bool sendAll(int fd, const QByteArray& bytes) {
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

bool ownSocketFile(const QString& path) {
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == getuid();
}

// Which file the path names now, told apart from a later one of the same name.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path) {
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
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
    const int fd = connectTo(path);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == ECONNREFUSED;
}

// A socket listening at the path, open to this user only; -1 when it cannot be made.
int listenAt(const QString& path) {
    sockaddr_un address;
    if (!addressOf(path, address)) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(address.sun_path, S_IRWXU) != 0 || listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// One later start, connected: what it has sent so far, until a whole line has come.
struct InstanceServer::Connection : QObject {
    int fd = -1;
    QSocketNotifier* readable = nullptr;
    QByteArray received;
};

QString instanceSocketName() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!privateFolder(folder)) return {};
    return folder + QStringLiteral("/kelvara-") + displayKey();
}

bool handOverToRunningProgram(const QByteArray& file, const QString& socketName) {
    if (socketName.isEmpty() || !ownSocketFile(socketName)) return false;
    const int fd = connectTo(socketName);
    if (fd < 0) return false;
    bool taken = false;
    if (peerUser(fd) == long(getuid()) && sendAll(fd, file.toPercentEncoding() + '\n')) {
        // The running program answers once it has taken the whole line.
        QByteArray answer;
        char c = 0;
        while (answer.size() < 8 && !answer.endsWith('\n')) {
            const ssize_t n = recv(fd, &c, 1, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            answer += c;
        }
        taken = answer == "ok\n";
    }
    ::close(fd);
    return taken;
}

InstanceServer::InstanceServer(const QString& socketName, QObject* parent) : QObject(parent) {
    if (socketName.isEmpty()) return;
    // Only a socket of this user's that no program answers is taken over; another user's
    // is neither trusted nor removed.
    struct stat existing {};
    if (lstat(QFile::encodeName(socketName).constData(), &existing) == 0) {
        if (!abandoned(socketName)) return;
        QFile::remove(socketName);
    }
    listener_ = listenAt(socketName);
    if (listener_ < 0) return;
    socketName_ = socketName;
    socketFile_ = fileIdentity(socketName);
    auto* incoming = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, &InstanceServer::accept);
}

InstanceServer::~InstanceServer() {
    for (Connection* connection : open_) {
        connection->readable->setEnabled(false);
        ::close(connection->fd);
    }
    if (listener_ < 0) return;
    ::close(listener_);
    // The name goes with the program, unless another has taken it over meanwhile (after
    // finding this program's socket gone or unanswered): then the file is another one.
    if (ownSocketFile(socketName_) && socketFile_ && fileIdentity(socketName_) == socketFile_)
        QFile::remove(socketName_);
}

bool InstanceServer::listening() const {
    return listener_ >= 0;
}

void InstanceServer::accept() {
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (peerUser(fd) != long(getuid())) {
            ::close(fd);
            continue;
        }
        // Idle connections cannot crowd out a real start: the oldest gives way.
        if (open_.size() >= kOpenConnections) drop(open_.first());
        auto* connection = new Connection;
        connection->setParent(this);
        connection->fd = fd;
        connection->readable = new QSocketNotifier(fd, QSocketNotifier::Read, connection);
        connect(connection->readable, &QSocketNotifier::activated, this,
                [this, connection] { read(connection); });
        QTimer::singleShot(kMessageTimeMs, connection, [this, connection] { drop(connection); });
        open_.append(connection);
        // What came with the connection is taken now, before later connections crowd it out.
        read(connection);
    }
}

void InstanceServer::read(Connection* connection) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(connection->fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) return drop(connection); // gone, or broken
        connection->received.append(buffer, n);
        if (connection->received.contains('\n') || connection->received.size() > kLargestMessage) break;
    }
    const qsizetype end = connection->received.indexOf('\n');
    if (end < 0 || end >= kLargestMessage) {
        if (connection->received.size() > kLargestMessage) drop(connection);
        return;
    }
    const QByteArray file = QByteArray::fromPercentEncoding(connection->received.left(end));
    const bool usable = file.isEmpty() || (file.startsWith('/') && !file.contains('\0'));
    // A start that was not told "ok" goes on and opens the file itself: then it is not
    // opened here as well.
    const bool taken = usable && sendAll(connection->fd, "ok\n");
    drop(connection);
    if (taken) emit fileHandedOver(file);
}

void InstanceServer::drop(Connection* connection) {
    if (!open_.removeOne(connection)) return;
    connection->readable->setEnabled(false);
    ::close(connection->fd);
    connection->deleteLater();
}

} // namespace kelvara
