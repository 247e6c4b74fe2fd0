#pragma once
// Nothing lost on a crash: while the project holds unsaved changes, a copy of it is
// written every minute into the user's data folder. Saving, or leaving the program
// normally, removes it; a copy found at the next start was left by a crash and is offered
// back.
//
// Each running program owns its own copy, held by a lock file, so two programs (on two
// displays) never take or delete each other's. A copy is one file, written whole under a
// temporary name and renamed into place: the original file name (percent-encoded, so any
// name survives), the time, then the project's bytes. Copies and their folder are the
// user's alone (0600, 0700): they hold notes of projects their owner may keep private.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "project/session.h"

namespace kelvara {

class MainWindow;

class RecoveryCopy : public QObject {
    Q_OBJECT
  public:
    static constexpr int kIntervalMs = 60 * 1000;

    // `folder` is the user's data folder; the copies lie in its "recovery" folder.
    RecoveryCopy(Session& session, MainWindow& window, const QString& folder);
    ~RecoveryCopy() override;

    // The copies left by programs that ended without removing theirs: for each, asks
    // "Restore the unsaved changes to NAME from TIME?"; Yes shows it as a changed project
    // under its original file name. An answered copy goes; a damaged one is kept aside
    // under a new name and reported, never deleted unseen.
    void offerLeftCopy();
    // Writes the copy when the project holds unsaved changes, removes it otherwise. A
    // copy that cannot be written is told once (status bar and a message) and tried again
    // at the next turn.
    void update();
    void remove();
    // This program's copy.
    QString projectPath() const;
    QString folder() const { return folder_; }

  private:
    bool write(QString& error);
    void offer(const QString& copyPath);
    void keepAside(const QString& copyPath, const QString& why);

    Session& session_;
    MainWindow& window_;
    QString folder_;
    QString id_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    bool failureTold_ = false;
};

} // namespace kelvara
