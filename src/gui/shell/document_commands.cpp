#include "shell/document_commands.h"

#include <QFile>
#include <algorithm>
#include <utility>

#include "facility/facility_file.h"
#include "project/crf_losses.h"
#include "project/kelvara_format.h"
#include "project/value_ranges.h"
#include "services/messages.h"
#include "views/names_not_in_tables.h"

namespace kelvara {

DocumentCommands::DocumentCommands(Session& session, FacilityDocument& rooms, ViewSynchroniser& views,
                                   const ReferenceLists& lists, QWidget* window)
    : QObject(window), session_(session), rooms_(rooms), views_(views), lists_(lists), window_(window) {}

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

bool DocumentCommands::loadFacility(std::string& warning) {
    Document& d = session_.document;
    if (d.untitled() || !isKelvaraPath(d.currentFileName) ||
        kelvaraFileVersion(d.currentFileName) < kFacilityFormatVersion)
        return false;
    auto read = readFacilityFile(d.currentFileName);
    // A file of today's version, or one that cannot be read, takes the one-room path and its messages.
    if (!read) return false;
    warning = read.value().warning;
    startFacility(rooms_, d, std::move(read.value().facility));
    d.projectModified = false;
    return true;
}

void DocumentCommands::loadProject() {
    std::string warning;
    std::optional<std::string> failure;
    if (!loadFacility(warning)) {
        failure = LoadProject(session_.document, &warning);
        const Document& d = session_.document;
        startFacility(
            rooms_, session_.document,
            singleRoomFacility(d.record, d.extras,
                               d.untitled() ? std::string("Room 1") : roomNameOfFile(d.currentFileName)));
    }
    emit projectStarted();
    emit fileAttempted();
    if (failure) showWarning(window_, QString::fromStdString(*failure));
    if (!warning.empty()) showWarning(window_, QString::fromStdString(warning));
    const auto outside = session_.document.untitled()
                             ? std::nullopt
                             : valuesOutsideTheirRange(session_.document.currentFileName,
                                                       session_.document.record, session_.document.extras);
    if (outside) showWarning(window_, QString::fromStdString(*outside));
    namesNotFound_ = session_.document.untitled()
                         ? std::nullopt
                         : namesNotInTables(session_.document.currentFileName, session_.document.record,
                                            lists_.isol, lists_.prod, lists_.city);
    announceFileUsed();
}

void DocumentCommands::tellNamesNotFound() {
    const auto names = std::exchange(namesNotFound_, std::nullopt);
    // A project the windows could not show has given way to a new one: nothing to tell.
    if (names && !session_.document.untitled()) showWarning(window_, QString::fromStdString(*names));
}

bool DocumentCommands::saveProject(const std::string& nameBefore) {
    Document& d = session_.document;
    std::optional<std::string> failure;
    const Facility whole = wholeFacility(rooms_, d);
    if (!whole.singleRoom() && isKelvaraPath(d.currentFileName)) {
        // Several rooms: the whole facility in one file; a .crf file below takes the current room.
        if (Status written = writeFacilityFile(d.currentFileName, whole); !written) {
            failure = written.error();
        } else {
            d.projectModified = false;
        }
    } else {
        failure = SaveProject(d);
    }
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
    if (!isKelvaraPath(nameBefore) && !lostInCrfFile().empty()) proposed = withKelvaraType(proposed);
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
    const auto lost = lostInCrfFile();
    if (lost.empty()) return true;
    QString text =
        QStringLiteral("A .crf file cannot hold everything in this project. Saving it as\n%1\nloses:")
            .arg(QFile::decodeName(QByteArray::fromStdString(d.currentFileName)));
    for (const auto& item : lost)
        text += QStringLiteral("\n- ") + QString::fromStdString(item);
    text += QStringLiteral("\n\nA .kelvara file keeps it all. Save as .crf all the same?");
    return askQuestion(window_, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::vector<std::string> DocumentCommands::lostInCrfFile() const {
    const Document& d = session_.document;
    Facility whole = wholeFacility(rooms_, d);
    if (whole.singleRoom()) return lostInCrf(d.record, d.extras);
    // The current room goes first: it is the one the .crf file keeps.
    std::rotate(whole.rooms.begin(), whole.rooms.begin() + rooms_.current,
                whole.rooms.begin() + rooms_.current + 1);
    return lostInCrf(whole);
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
