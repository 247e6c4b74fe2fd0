#include "shell/document_commands.h"

#include <QFile>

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
    case QMessageBox::Yes:
        if (session_.document.untitled() && ShowFileDialog(FileDialogMode::SaveDataAs)) return false;
        saveProject();
        return !session_.document.untitled();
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
    const auto failure = LoadProject(session_.document);
    emit fileAttempted();
    if (failure) showWarning(window_, QString::fromStdString(*failure));
    const auto outside =
        session_.document.untitled()
            ? std::nullopt
            : valuesOutsideTheirRange(session_.document.currentFileName, session_.document.record);
    if (outside) showWarning(window_, QString::fromStdString(*outside));
    announceFileUsed();
}

void DocumentCommands::saveProject() {
    const auto failure = SaveProject(session_.document);
    emit fileAttempted();
    if (failure) showWarning(window_, QString::fromStdString(*failure));
    announceFileUsed();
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
    if (session_.document.untitled() && ShowFileDialog(FileDialogMode::SaveDataAs)) return;
    saveProject();
}

void DocumentCommands::saveAs() {
    if (ShowFileDialog(FileDialogMode::SaveDataAs)) return;
    saveProject();
}

} // namespace kelvara
