#include "shell/document_commands.h"

#include <QFile>

#include "project/crf_losses.h"
#include "project/kelvara_format.h"
#include "project/value_ranges.h"
#include "services/messages.h"

namespace kelvara {

DocumentCommands::DocumentCommands(Session& session, ViewSynchroniser& views, QWidget* window)
    : QObject(window), session_(session), views_(views), window_(window) {}

bool DocumentCommands::ConfirmSaveChanges() {
    if (!session_.document.projectModified) return true;
    switch (askQuestion(window_, QStringLiteral("Save changes in current file?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::No:
        return true;
    case QMessageBox::Yes: {
        const std::string nameBefore = session_.document.currentFileName;
        if (session_.document.untitled() && ShowFileDialog(FileDialogMode::SaveDataAs)) return false;
        return saveUnder(nameBefore);
    }
    default:
        return false;
    }
}

bool DocumentCommands::ShowFileDialog(FileDialogMode mode) {
    const QString initialName =
        mode == FileDialogMode::SaveDataAs
            ? QFile::decodeName(QByteArray::fromStdString(session_.document.currentFileName))
            : QString();
    const auto chosen = askForDataFile(window_, mode, initialName);
    if (!chosen) return true;
    session_.document.currentFileName = QFile::encodeName(*chosen).toStdString();
    return false;
}

void DocumentCommands::loadProject() {
    std::string warning;
    const auto failure = LoadProject(session_.document, &warning);
    emit fileAttempted();
    if (failure) showWarning(window_, QString::fromStdString(*failure));
    if (!warning.empty()) showWarning(window_, QString::fromStdString(warning));
    const auto outside = session_.document.untitled()
                             ? std::nullopt
                             : valuesOutsideTheirRange(session_.document.currentFileName,
                                                       session_.document.record, session_.document.extras);
    if (outside) showWarning(window_, QString::fromStdString(*outside));
    announceFileUsed();
}

bool DocumentCommands::saveProject(const std::string& nameBefore) {
    const auto failure = SaveProject(session_.document);
    // The project stays what it was: a Save that failed keeps its name in the title, a
    // Save As the name it had before.
    if (failure) session_.document.currentFileName = nameBefore;
    emit fileAttempted();
    if (failure) {
        showWarning(window_, QString::fromStdString(*failure));
        return false;
    }
    announceFileUsed();
    return !session_.document.untitled();
}

void DocumentCommands::newProject() {
    if (!ConfirmSaveChanges()) return;
    session_.document.currentFileName = std::string(kUntitled);
    loadProject();
    views_.RefreshViews();
}

void DocumentCommands::open() {
    if (!ConfirmSaveChanges()) return;
    if (ShowFileDialog(FileDialogMode::OpenData)) return;
    loadProject();
    views_.RefreshViews();
}

void DocumentCommands::openFile(const QString& path) {
    openLocalFile(QFile::encodeName(path));
}

void DocumentCommands::openLocalFile(const QByteArray& path) {
    if (!ConfirmSaveChanges()) return;
    session_.document.currentFileName = path.toStdString();
    loadProject();
    views_.RefreshViews();
}

void DocumentCommands::announceFileUsed() {
    // A failed read or write has fallen back to "Untitled".
    if (!session_.document.untitled())
        emit projectFileUsed(QFile::decodeName(QByteArray::fromStdString(session_.document.currentFileName)));
}

void DocumentCommands::save() {
    if (!session_.document.projectModified) return;
    const std::string nameBefore = session_.document.currentFileName;
    if (session_.document.untitled() && ShowFileDialog(FileDialogMode::SaveDataAs)) return;
    saveUnder(nameBefore);
}

void DocumentCommands::saveAs() {
    const std::string nameBefore = session_.document.currentFileName;
    if (ShowFileDialog(FileDialogMode::SaveDataAs)) return;
    saveUnder(nameBefore);
}

bool DocumentCommands::mayLoseInCrf() {
    const Document& d = session_.document;
    if (d.untitled() || isKelvaraPath(d.currentFileName)) return true;
    const auto lost = lostInCrf(d.record, d.extras);
    if (lost.empty()) return true;
    QString text =
        QStringLiteral("A .crf file cannot hold everything in this project. Saving it as\n%1\nloses:")
            .arg(QFile::decodeName(QByteArray::fromStdString(d.currentFileName)));
    for (const auto& item : lost)
        text += QStringLiteral("\n- ") + QString::fromStdString(item);
    text += QStringLiteral("\n\nA .kelvara file keeps it all. Save as .crf all the same?");
    return askQuestion(window_, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool DocumentCommands::saveUnder(const std::string& nameBefore) {
    if (!mayLoseInCrf()) {
        session_.document.currentFileName = nameBefore;
        return false;
    }
    return saveProject(nameBefore);
}

} // namespace kelvara
