#pragma once
// The document commands of the File menu and the toolbar: New, Open, Save, Save As, and
// the question that guards unsaved input.
#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "entry/refresh_views.h"
#include "facility/facility_document.h"
#include "project/session.h"
#include "services/file_dialog.h"
#include "shell/reference_lists.h"

namespace kelvara {

class DocumentCommands : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window: parent of the dialogs and message boxes. `rooms` holds the
    // project's rooms beside the document's current one.
    DocumentCommands(Session& session, FacilityDocument& rooms, ViewSynchroniser& views,
                     const ReferenceLists& lists, QWidget* window);

    // Asks "Save changes in current file?" when the project holds unsaved input. True when
    // the calling command may go on (No, or Yes and the save succeeded).
    bool ConfirmSaveChanges();
    // Runs the open or save dialog; a confirmed dialog makes its path the current file
    // name. Returns true when the dialog was cancelled.
    bool ShowFileDialog(FileDialogMode mode);

    void newProject();
    void open();
    void save();
    void saveAs();
    // Opens a project named from outside the Open dialog (the command line, a second
    // start, a drop, the recent files), after ConfirmSaveChanges. A file that cannot be
    // read gets the Open failure message and a new project.
    void openFile(const QString& path);
    // The same for a path as the file system spells it (any bytes, not only UTF-8).
    void openLocalFile(const QByteArray& path);

    // Reads currentFileName into the record (the defaults for "Untitled"); a failed read
    // is reported and falls back to a new untitled project.
    void loadProject();
    // Writes the record to currentFileName; a failed write is reported and puts
    // `nameBefore` back as the file name, keeping the record and projectModified. True
    // when the project was written.
    bool saveProject(const std::string& nameBefore);

    // What a .crf file of the current room would lose of the project; empty when nothing.
    std::vector<std::string> lostInCrfFile() const;

  signals:
    // A project was read, started or restored: a new history, a new list of rooms.
    void projectStarted();
    // After every read or write attempt: the title must follow currentFileName.
    void fileAttempted();
    // A project was read from or written to this file.
    void projectFileUsed(const QString& path);

  private:
    // Asks before a .crf file drops what it cannot hold; false when the user says No.
    bool mayLoseInCrf();
    // The save dialog, offering first the type that holds the whole project; a name whose
    // .crf file would lose something the user keeps (No to that question) leads back to the
    // dialog. True when a name was chosen: it is the current file name.
    bool askSaveName();
    // Save: a new project is named first, an existing .crf file asks before it drops
    // anything. True when the project was written.
    bool saveToFile();
    void announceFileUsed();
    // Tells, once the project is shown, the names its reference tables lacked when it was read.
    void tellNamesNotFound();
    // Reads a .kelvara file of several rooms; false when the file is not one.
    bool loadFacility(std::string& warning);
    Session& session_;
    FacilityDocument& rooms_;
    ViewSynchroniser& views_;
    const ReferenceLists& lists_;
    std::optional<std::string> namesNotFound_;
    QWidget* window_;
};

} // namespace kelvara
