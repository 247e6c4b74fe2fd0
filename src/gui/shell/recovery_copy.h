#pragma once
// Nothing lost on a crash: while the project holds unsaved changes, a copy of it is
// written every minute into the user's data folder. Saving, or leaving the program
// normally, removes it; a copy found at the next start was left by a crash and is offered
// back.
//
// Each running program owns its own copy, held by a lock file, so two programs (on two
// displays) never take or delete each other's. A copy is one file, written whole under a
// temporary name and renamed into place only once every byte has reached the disk: the
// original file name (percent-encoded, so any name survives), the time, then the whole
// project as a .kelvara file holds it, whatever its own file type. Copies and their folder are the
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
    // under its original file name and writes this program's copy of it. A declined copy
    // goes, a restored one once this program's copy is written; a damaged one is kept
    // aside under a new name and reported, never deleted unseen. Lock files of programs
    // that have ended go as well.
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
    void offer(const QString& copyPath, std::unique_ptr<QLockFile>& lock);
    void dropRestoredCopy();
    void removeStaleLocks();
    void keepAside(const QString& copyPath, const QString& why);

    Session& session_;
    MainWindow& window_;
    QString folder_;
    QString id_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    bool failureTold_ = false;
    // The left copy whose changes were restored, with its lock, until this program's own
    // copy holds them.
    QString restoredFrom_;
    std::unique_ptr<QLockFile> restoredLock_;
};

} // namespace kelvara
