#pragma once
// Nothing lost on a crash: while the project holds unsaved changes, a copy of it is
// written every minute into the user's data folder. Saving, or leaving the program
// normally, removes it; a copy found at the next start was left by a crash and is offered
// back.
#include <QObject>
#include <QString>
#include <QTimer>

#include "project/session.h"

namespace kelvara {

class MainWindow;

class RecoveryCopy : public QObject {
    Q_OBJECT
  public:
    static constexpr int kIntervalMs = 60 * 1000;

    RecoveryCopy(Session& session, MainWindow& window, const QString& folder);

    // A copy left by a crash: asks "Restore the unsaved changes to NAME from TIME?"; Yes
    // shows it as a changed project under its original file name. Either way the copy goes.
    void offerLeftCopy();
    // Writes the copy when the project holds unsaved changes, removes it otherwise.
    void update();
    void remove();
    QString projectPath() const;

  private:
    QString notePath() const;
    Session& session_;
    MainWindow& window_;
    QString folder_;
    QTimer timer_;
};

} // namespace kelvara
