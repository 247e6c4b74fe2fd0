#include "shell/recovery_copy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStatusBar>
#include <QUuid>

#include "entry/refresh_views.h"
#include "facility/facility_file.h"
#include "project/crf_format.h"
#include "project/kelvara_format.h"
#include "services/messages.h"
#include "shell/document_commands.h"
#include "shell/main_window.h"

namespace kelvara {

namespace {

constexpr char kMagic[] = "Kelvara recovery copy 1";
constexpr qint64 kLargestCopy = 16 << 20; // far above any project; a larger file is not a copy
constexpr auto kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kPrivateFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

struct LeftCopy {
    std::string original;
    QDateTime time;
    Facility project; // every room of it
};

// The whole project, plant inputs included, as a .kelvara file holds it, whatever the type
// of its own file: the copy is restored under the original name, so it comes back as the
// same file type.
QByteArray projectBytes(const Facility& project) {
    return QByteArray::fromStdString(encodeFacility(project));
}

Result<LeftCopy> parseCopy(const QByteArray& data) {
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype end = data.indexOf('\n', start);
        if (end < 0) return Failure{"it ends before its project"};
        parts << data.mid(start, end - start);
        start = end + 1;
    }
    if (parts[0] != kMagic) return Failure{"it is not a recovery copy"};
    const QByteArray project = data.mid(start);
    LeftCopy copy{QByteArray::fromPercentEncoding(parts[1]).toStdString(),
                  QDateTime::fromString(QString::fromLatin1(parts[2]), Qt::ISODate),
                  {}};
    const std::string roomName = copy.original == kUntitled ? "Room 1" : roomNameOfFile(copy.original);
    if (project.startsWith('{')) {
        auto read = decodeFacility(project.toStdString(), copy.original, roomName);
        if (!read) return Failure{read.error()};
        copy.project = std::move(read.value().facility);
    } else if (project.size() == qsizetype(kProjectFileSize)) {
        ProjectBytes bytes;
        std::copy(project.begin(), project.end(), bytes.begin());
        copy.project = singleRoomFacility(decodeProject(bytes), {}, roomName);
    } else {
        return Failure{"its project has " + std::to_string(project.size()) + " bytes, not " +
                       std::to_string(kProjectFileSize)};
    }
    if (copy.original.empty()) return Failure{"it names no project"};
    return copy;
}

// The lock a running program holds on its copy; a lock left by a program that has ended
// is taken over, however old, and a live program's never, however old.
std::unique_ptr<QLockFile> lockFor(const QString& copyPath) {
    auto lock = std::make_unique<QLockFile>(QFileInfo(copyPath).path() + '/' +
                                            QFileInfo(copyPath).completeBaseName() + ".lock");
    lock->setStaleLockTime(0);
    return lock;
}

bool makePrivateFolder(const QString& folder) {
    return QDir().mkpath(folder) && QFile::setPermissions(folder, kPrivateFolder);
}

} // namespace

RecoveryCopy::RecoveryCopy(Session& session, MainWindow& window, const QString& folder)
    : QObject(&window), session_(session), window_(window),
      folder_(QDir::cleanPath(folder + QStringLiteral("/recovery"))),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    makePrivateFolder(folder_);
    lock_ = lockFor(projectPath());
    lock_->tryLock(0);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopy::update);
    // A saved project, or one opened in place of the changes, needs no copy any more.
    connect(&window_.commands(), &DocumentCommands::projectFileUsed, this, [this] {
        if (!session_.document.projectModified) remove();
    });
    timer_.start();
}

RecoveryCopy::~RecoveryCopy() = default;

QString RecoveryCopy::projectPath() const {
    return folder_ + '/' + id_ + QStringLiteral(".copy");
}

bool RecoveryCopy::write(QString& error) {
    const bool existed = QFileInfo(folder_).isDir();
    if (!makePrivateFolder(folder_)) {
        error = QStringLiteral("the folder %1 cannot be %2")
                    .arg(QDir::toNativeSeparators(folder_),
                         existed ? QStringLiteral("written") : QStringLiteral("made"));
        return false;
    }
    if (!lock_->isLocked()) lock_->tryLock(0); // the folder may have come only now
    const QByteArray bytes =
        QByteArray(kMagic) + '\n' +
        QByteArray::fromStdString(session_.document.currentFileName).toPercentEncoding() + '\n' +
        QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n' +
        projectBytes(wholeFacility(window_.rooms(), session_.document));
    // Every byte is checked on its way to the disk before the copy takes its name: a full
    // disk must not leave a short copy in place of a whole one.
    QSaveFile file(projectPath());
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(kPrivateFile) &&
                         file.write(bytes) == bytes.size() && file.flush() && file.commit();
    if (!written) error = file.errorString();
    return written;
}

void RecoveryCopy::update() {
    if (!session_.document.projectModified) {
        remove();
        return;
    }
    QString error;
    if (write(error)) {
        dropRestoredCopy(); // its changes are in this program's copy now
        if (failureTold_) window_.statusBar()->clearMessage();
        failureTold_ = false;
        return;
    }
    if (failureTold_) return; // told once; the timer tries again
    failureTold_ = true;
    const QString text = QStringLiteral("The recovery copy of the unsaved changes cannot be written to %1: "
                                        "%2.\nIt is tried again every minute; saving the project keeps "
                                        "the changes in any case.")
                             .arg(QDir::toNativeSeparators(projectPath()), error);
    window_.statusBar()->showMessage(QStringLiteral("No recovery copy: %1").arg(error));
    showWarning(&window_, text);
}

void RecoveryCopy::remove() {
    QFile::remove(projectPath());
    dropRestoredCopy();
}

void RecoveryCopy::dropRestoredCopy() {
    if (!restoredLock_) return;
    QFile::remove(restoredFrom_);
    restoredLock_.reset();
    restoredFrom_.clear();
}

void RecoveryCopy::offerLeftCopy() {
    removeStaleLocks();
    const QFileInfoList copies =
        QDir(folder_).entryInfoList({QStringLiteral("*.copy")}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& copy : copies) {
        if (copy.absoluteFilePath() == QFileInfo(projectPath()).absoluteFilePath()) continue;
        auto lock = lockFor(copy.absoluteFilePath());
        if (!lock->tryLock(0)) continue; // its program is still running
        const bool changedBefore = session_.document.projectModified;
        offer(copy.absoluteFilePath(), lock);
        // One set of changes comes back; the others wait for the next start.
        if (!changedBefore && session_.document.projectModified) break;
    }
}

// A program that ended without its copy (nothing unsaved, or killed meanwhile) may leave its
// lock file behind: taken over and so removed. A running program's lock stays.
void RecoveryCopy::removeStaleLocks() {
    const QFileInfoList locks =
        QDir(folder_).entryInfoList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& lockFile : locks) {
        const QString copyPath =
            lockFile.path() + '/' + lockFile.completeBaseName() + QStringLiteral(".copy");
        if (copyPath == projectPath() || QFile::exists(copyPath)) continue; // offered with its copy
        if (auto lock = lockFor(copyPath); lock->tryLock(0)) lock->unlock();
    }
}

void RecoveryCopy::offer(const QString& copyPath, std::unique_ptr<QLockFile>& lock) {
    QFile file(copyPath);
    if (!file.open(QIODevice::ReadOnly)) return keepAside(copyPath, file.errorString());
    if (file.size() > kLargestCopy) return keepAside(copyPath, QStringLiteral("it is far too large"));
    auto left = parseCopy(file.readAll());
    file.close();
    if (!left) return keepAside(copyPath, QString::fromStdString(left.error()));
    LeftCopy& copy = left.value();
    const QString name = copy.original == kUntitled
                             ? QString::fromStdString(copy.original)
                             : QFileInfo(QFile::decodeName(copy.original.c_str())).fileName();
    const QDateTime time = copy.time.isValid() ? copy.time : QFileInfo(copyPath).lastModified();
    const QString question = QStringLiteral("Restore the unsaved changes to %1 from %2?")
                                 .arg(name, QLocale().toString(time, QLocale::ShortFormat));
    if (askQuestion(&window_, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        session_.document.currentFileName = copy.original;
        startFacility(window_.rooms(), session_.document, std::move(copy.project));
        window_.views().RefreshViews();
        session_.document.projectModified = true;
        window_.startHistory();                  // its clean point is the file it came from, not reached here
        emit window_.commands().fileAttempted(); // the title follows the file name
        // The copy left behind goes only once this program's copy holds the changes; until
        // then it stays, held by this program, and a crash meanwhile offers it again.
        restoredFrom_ = copyPath;
        restoredLock_ = std::move(lock);
        update();
        return;
    }
    QFile::remove(copyPath);
}

void RecoveryCopy::keepAside(const QString& copyPath, const QString& why) {
    const QString aside = copyPath.chopped(int(qstrlen(".copy"))) + QStringLiteral(".damaged");
    QFile::remove(aside);
    const bool kept = QFile::rename(copyPath, aside);
    showWarning(&window_,
                kept ? QStringLiteral("The recovery copy %1 cannot be restored: %2.\nIt is kept as %3.")
                           .arg(copyPath, why, aside)
                     : QStringLiteral("The recovery copy %1 cannot be restored: %2.").arg(copyPath, why));
}

} // namespace kelvara
