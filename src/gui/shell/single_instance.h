#pragma once
// One program per user and display: a second start hands its project file (if any) to the
// running program over a local socket and ends.
//
// The socket lies in the user's runtime folder, which no other user can enter, and is
// named after the display, so a start on another screen (or a headless one) runs on its
// own. Neither side trusts a socket, or a peer, of another user. A message is one line:
// the file's path as the file system spells it, percent-encoded (so a line feed or any
// byte in a name survives), answered by "ok" once taken; a file whose "ok" cannot be sent
// is not taken, as the start that sent it opens it itself. A peer gets a bounded message and
// a bounded time; only a few connections stay open at once.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <utility>

namespace kelvara {

// The socket's full path; empty when the user has no private runtime folder (then every
// start runs on its own).
QString instanceSocketName();

// Gives the file (an absolute path as the file system spells it, or empty for none) to a
// running program of the same user. True when one took it: this process should end.
bool handOverToRunningProgram(const QByteArray& file, const QString& socketName = instanceSocketName());

// Listens for later starts while the program runs.
class InstanceServer : public QObject {
    Q_OBJECT
  public:
    static constexpr qsizetype kLargestMessage = 64 * 1024;
    static constexpr int kMessageTimeMs = 2000;
    static constexpr int kOpenConnections = 16;

    explicit InstanceServer(const QString& socketName = instanceSocketName(), QObject* parent = nullptr);
    ~InstanceServer() override;
    bool listening() const;
    // Connections open now (at most kOpenConnections).
    int openConnections() const { return int(open_.size()); }

  signals:
    // A later start asked for this file; empty when it named none.
    void fileHandedOver(const QByteArray& file);

  private:
    struct Connection;
    void accept();
    void read(Connection* connection);
    void drop(Connection* connection);
    int listener_ = -1;
    QString socketName_;                                // this program's own, removed when it ends
    std::optional<std::pair<dev_t, ino_t>> socketFile_; // the socket file this program made
    QList<Connection*> open_;                           // oldest first
};

} // namespace kelvara
