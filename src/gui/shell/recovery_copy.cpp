#include "shell/recovery_copy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cstdio>

#include "entry/refresh_views.h"
#include "project/crf_format.h"
#include "shell/document_commands.h"
#include "shell/main_window.h"
#include "services/messages.h"

namespace kelvara {

RecoveryCopy::RecoveryCopy(Session& session, MainWindow& window, const QString& folder)
    : QObject(&window), session_(session), window_(window), folder_(folder) {
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopy::update);
    // A saved project, or one opened in place of the changes, needs no copy any more.
    connect(&window_.commands(), &DocumentCommands::projectFileUsed, this, [this] {
        if (!session_.document.projectModified) remove();
    });
    timer_.start();
}

QString RecoveryCopy::projectPath() const {
    return folder_ + QStringLiteral("/recovery.crf");
}

QString RecoveryCopy::notePath() const {
    return folder_ + QStringLiteral("/recovery.txt");
}

void RecoveryCopy::update() {
    if (!session_.document.projectModified) {
        remove();
        return;
    }
    QDir().mkpath(folder_);
    // The note first, then the project under a temporary name renamed into place, so a
    // crash while writing leaves the last whole copy.
    QSaveFile note(notePath());
    if (!note.open(QIODevice::WriteOnly)) return;
    note.write(QByteArray::fromStdString(session_.document.currentFileName) + '\n' +
               QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\n');
    if (!note.commit()) return;
    const QString partial = projectPath() + QStringLiteral(".part");
    if (!writeProjectFile(QFile::encodeName(partial).toStdString(), session_.document.record)) return;
    std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(projectPath()).constData());
}

void RecoveryCopy::remove() {
    QFile::remove(projectPath());
    QFile::remove(notePath());
}

void RecoveryCopy::offerLeftCopy() {
    if (!QFileInfo::exists(projectPath())) return;
    QFile note(notePath());
    QList<QByteArray> lines;
    if (note.open(QIODevice::ReadOnly)) lines = note.readAll().split('\n');
    const std::string original =
        lines.size() > 0 && !lines[0].isEmpty() ? lines[0].toStdString() : std::string(kUntitled);
    const QDateTime time = lines.size() > 1 ? QDateTime::fromString(QString::fromUtf8(lines[1]), Qt::ISODate)
                                            : QFileInfo(projectPath()).lastModified();
    auto record = readProjectFile(QFile::encodeName(projectPath()).toStdString());
    if (record) {
        const QString name = original == kUntitled
                                 ? QString::fromStdString(original)
                                 : QFileInfo(QFile::decodeName(original.c_str())).fileName();
        const QString question = QStringLiteral("Restore the unsaved changes to %1 from %2?")
                                     .arg(name, QLocale().toString(time, QLocale::ShortFormat));
        if (askQuestion(&window_, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
            session_.document.currentFileName = original;
            session_.document.record = std::move(record).value();
            window_.views().RefreshViews();
            session_.document.projectModified = true;
            emit window_.commands().fileAttempted(); // the title follows the file name
        }
    }
    remove();
}

} // namespace kelvara
