#pragma once
// One program per user: a second start hands its project file (if any) to the running
// program over a local socket and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace kelvara {

// The socket's name, one per user; it lies in the temporary folder.
QString instanceSocketName();

// Gives the file (an absolute path, or empty for none) to a running program. True when
// one took it: this process should end.
bool handOverToRunningProgram(const QString& file, const QString& socketName = instanceSocketName());

// Listens for later starts while the program runs.
class InstanceServer : public QObject {
    Q_OBJECT
  public:
    explicit InstanceServer(const QString& socketName = instanceSocketName(), QObject* parent = nullptr);
    bool listening() const;

  signals:
    // A later start asked for this file; empty when it named none.
    void fileHandedOver(const QString& file);

  private:
    void accept();
    QLocalServer* server_;
};

} // namespace kelvara
