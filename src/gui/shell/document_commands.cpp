#include "shell/document_commands.h"

#include <QFile>
#include <utility>

#include "project/crf_losses.h"
#include "project/kelvara_format.h"
#include "project/value_ranges.h"
#include "services/messages.h"
#include "views/names_not_in_tables.h"

namespace kelvara {

DocumentCommands::DocumentCommands(Session& session, ViewSynchroniser& views, const ReferenceLists& lists,
                                   QWidget* window)
    : QObject(window), session_(session), views_(views), lists_(lists), window_(window) {}

bool DocumentCommands::ConfirmSaveChanges() {
    if (!session_.document.projectModified) return true;
    switch (askQuestion(window_, QStringLiteral("Save changes in current file?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::No:
        return true;
    case QMessageBox::Yes:
        return saveToFile();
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
    namesNotFound_ = session_.document.untitled() ? std::nullopt
                                                  : namesNotInTables(session_.document.currentFileName,
                                                                     session_.document.record, lists_.isol,
                                                                     lists_.prod, lists_.city);
    announceFileUsed();
}

void DocumentCommands::tellNamesNotFound() {
    const auto names = std::exchange(namesNotFound_, std::nullopt);
    // A project the windows could not show has given way to a new one: nothing to tell.
    if (names && !session_.document.untitled()) showWarning(window_, QString::fromStdString(*names));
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
    tellNamesNotFound();
}

void DocumentCommands::openFile(const QString& path) {
    openLocalFile(QFile::encodeName(path));
}

void DocumentCommands::openLocalFile(const QByteArray& path) {
    if (!ConfirmSaveChanges()) return;
    session_.document.currentFileName = path.toStdString();
    loadProject();
    views_.RefreshViews();
    tellNamesNotFound();
}

void DocumentCommands::announceFileUsed() {
    // A failed read or write has fallen back to "Untitled".
    if (!session_.document.untitled())
        emit projectFileUsed(QFile::decodeName(QByteArray::fromStdString(session_.document.currentFileName)));
}

void DocumentCommands::save() {
    if (session_.document.projectModified) saveToFile();
}

void DocumentCommands::saveAs() {
    const std::string nameBefore = session_.document.currentFileName;
    if (askSaveName()) saveProject(nameBefore);
}

namespace {
QString withKelvaraType(QString name) {
    if (name.endsWith(QStringLiteral(".crf"), Qt::CaseInsensitive)) name.chop(4);
    return name + QStringLiteral(".kelvara");
}
} // namespace

bool DocumentCommands::askSaveName() {
    Document& d = session_.document;
    const std::string nameBefore = d.currentFileName;
    QString proposed = QFile::decodeName(QByteArray::fromStdString(nameBefore));
    // A project that a .crf file cannot hold whole is offered the type that holds it all.
    if (!isKelvaraPath(nameBefore) && !lostInCrf(d.record, d.extras).empty())
        proposed = withKelvaraType(proposed);
    for (;;) {
        const auto chosen = askForDataFile(window_, FileDialogMode::SaveDataAs, proposed);
        if (!chosen) return false;
        d.currentFileName = QFile::encodeName(*chosen).toStdString();
        if (mayLoseInCrf()) return true;
        // Not at that price: back to the dialog, now offering the same name as a .kelvara file.
        d.currentFileName = nameBefore;
        proposed = withKelvaraType(*chosen);
    }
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

bool DocumentCommands::saveToFile() {
    const std::string nameBefore = session_.document.currentFileName;
    if (session_.document.untitled()) {
        if (!askSaveName()) return false;
    } else if (!mayLoseInCrf()) {
        return false;
    }
    return saveProject(nameBefore);
}

} // namespace kelvara
