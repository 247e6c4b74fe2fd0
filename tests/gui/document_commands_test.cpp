#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "entry/numeric_field.h"
#include "project/crf_format.h"
#include "project/kelvara_format.h"
#include "shell/document_commands.h"
#include "shell_support.h"
#include "views/refresh_record.h"

namespace kelvara {
namespace {

using testing::Program;

struct DocumentCommandsTest : ::testing::Test {
    Program program;
    Document& document = program.session.document;

    QString path(const char* name) { return program.folder.file(name); }
    std::string stdPath(const char* name) { return path(name).toStdString(); }
    void edit() { // what a field's change behaviour does
        document.record.people = 7;
        document.projectModified = true;
    }
    void writeProject(const char* name, const ProjectRecord& record) {
        ASSERT_TRUE(writeProjectFile(stdPath(name), record).ok());
    }
    void clickToolbar(const char* key) {
        auto* bar = program.find<QToolBar>("tbrToolBar");
        QTest::mouseClick(bar->widgetForAction(program.find<QAction>(key)), Qt::LeftButton);
    }
    QString title() const { return program.window->windowTitle(); }
    // A new project as the windows show it (a rectangular room's walls 3 and 4 take the
    // lengths of walls 1 and 2).
    ProjectRecord newProjectAsShown() {
        ProjectRecord r = defaultProjectRecord();
        EXPECT_TRUE(refreshRecord(r, program.session.unitSystem, program.lists->isol, program.lists->prod,
                                  program.lists->city)
                        .ok());
        return r;
    }
};

TEST_F(DocumentCommandsTest, SaveAsksForANameOnceThenWritesTheProject) {
    edit();
    program.dialogs.answer(path("cold store.crf"));
    clickToolbar("Save");
    ASSERT_EQ(program.dialogs.asked.size(), 1u);
    EXPECT_EQ(program.dialogs.asked[0].mode, FileDialogMode::SaveDataAs);
    EXPECT_EQ(program.dialogs.asked[0].initialName, "Untitled");
    EXPECT_EQ(QFileInfo(path("cold store.crf")).size(), 1266);
    EXPECT_EQ(readProjectFile(stdPath("cold store.crf"))->people, 7);
    EXPECT_FALSE(document.projectModified);
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("cold store.crf"));

    // Nothing modified: Save does nothing, even when the file has gone meanwhile.
    QFile::remove(path("cold store.crf"));
    program.find<QAction>("mnuFileSave")->trigger();
    EXPECT_FALSE(QFile::exists(path("cold store.crf")));

    // A named project is saved without asking.
    edit();
    program.find<QAction>("mnuFileSave")->trigger();
    EXPECT_TRUE(QFile::exists(path("cold store.crf")));
    EXPECT_EQ(program.dialogs.asked.size(), 1u);
    EXPECT_TRUE(program.messages.shown.empty());
}

TEST_F(DocumentCommandsTest, SaveAsAlwaysWritesAndOffersTheCurrentName) {
    program.dialogs.answer(path("a.crf"));
    program.find<QAction>("mnuFileSaveAs")->trigger();
    EXPECT_TRUE(QFile::exists(path("a.crf")));
    program.dialogs.answer(std::nullopt); // cancelled: silent, nothing changes
    program.find<QAction>("mnuFileSaveAs")->trigger();
    ASSERT_EQ(program.dialogs.asked.size(), 2u);
    EXPECT_EQ(program.dialogs.asked[1].initialName, path("a.crf"));
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("a.crf"));
    EXPECT_TRUE(program.messages.shown.empty());
}

// A save that fails is told and changes nothing: the input, the unsaved mark and the name
// in the title stay (a new project stays "Untitled", a Save As keeps the name before).
TEST_F(DocumentCommandsTest, AFailedSaveKeepsTheInputAndTheProjectsName) {
    writeProject("store.crf", defaultProjectRecord());
    QDir().mkpath(path("folder.crf"));
    const struct {
        const char* what;
        QString project; // empty: a new one
        const char* command;
        std::optional<QString> chosen;
        int error;
    } cases[] = {
        {"a new project saved into a missing folder", "", "mnuFileSaveAs", path("no such folder/a.crf"),
         ENOENT},
        {"a project saved as a name in a missing folder", path("store.crf"), "mnuFileSaveAs",
         path("no such folder/a.crf"), ENOENT},
        {"a project whose name has become a folder", path("folder.crf"), "mnuFileSave", std::nullopt, EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        document.currentFileName = c.project.isEmpty() ? "Untitled" : c.project.toStdString();
        edit();
        program.messages.shown.clear();
        if (c.chosen) program.dialogs.answer(*c.chosen);
        program.find<QAction>(c.command)->trigger();
        ASSERT_EQ(program.messages.shown.size(), 1u);
        EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(program.messages.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(c.error))))
            << program.messages.shown[0].text.toStdString();
        EXPECT_EQ(document.record.people, 7);
        EXPECT_TRUE(document.projectModified);
        const QString name = c.project.isEmpty() ? "Untitled" : c.project;
        EXPECT_EQ(document.currentFileName, name.toStdString());
        EXPECT_EQ(title(), "Kelvara 5.0e - " + name);
    }
}

TEST_F(DocumentCommandsTest, OpenReadsTheFileAfterTheUnsavedInputQuestion) {
    ProjectRecord stored = defaultProjectRecord();
    stored.people = 3;
    stored.wallHeight = 3000;
    writeProject("store.crf", stored);
    edit();

    // Cancel keeps everything; No and a cancelled dialog change nothing either.
    program.messages.answer(QMessageBox::Cancel);
    program.find<QAction>("mnuFileOpen")->trigger();
    program.messages.answer(QMessageBox::No);
    program.dialogs.answer(std::nullopt);
    program.find<QAction>("mnuFileOpen")->trigger();
    EXPECT_EQ(document.record.people, 7);
    EXPECT_TRUE(document.projectModified);
    EXPECT_EQ(program.dialogs.asked.size(), 1u);

    program.messages.answer(QMessageBox::No);
    program.dialogs.answer(path("store.crf"));
    clickToolbar("Open");
    EXPECT_EQ(program.dialogs.asked.back().mode, FileDialogMode::OpenData);
    EXPECT_EQ(document.record.people, 3);
    EXPECT_EQ(document.record.wallHeight, 3000);
    EXPECT_FALSE(document.projectModified);
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("store.crf"));
    EXPECT_EQ(program.messages.shown.size(), 3u); // the three questions, no warning
}

TEST_F(DocumentCommandsTest, OpeningAMissingFileWarnsAndStartsANewProject) {
    edit();
    program.messages.answer(QMessageBox::No);
    program.dialogs.answer(path("gone.crf"));
    program.find<QAction>("mnuFileOpen")->trigger();
    ASSERT_EQ(program.messages.shown.size(), 2u);
    EXPECT_EQ(program.messages.shown[1].icon, QMessageBox::Warning);
    EXPECT_TRUE(program.messages.shown[1].text.contains(QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_EQ(document.record, newProjectAsShown());
    EXPECT_FALSE(document.projectModified);
    EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
}

// Only regular files are projects: File, Open of a pipe nobody writes to, or of a folder,
// warns at once and starts a new project.
TEST_F(DocumentCommandsTest, OpeningAPipeOrAFolderWarnsAtOnce) {
    const std::string fifo = stdPath("pipe.crf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        QString path;
        QString warning;
    } cases[] = {
        {path("pipe.crf"),
         path("pipe.crf") + " is not a project file: it is a named pipe, not a regular file"},
        {program.folder.dir.path(),
         program.folder.dir.path() + ": " + QString::fromLocal8Bit(std::strerror(EISDIR))},
    };
    for (const auto& c : cases) {
        program.messages.shown.clear();
        program.dialogs.answer(c.path);
        program.find<QAction>("mnuFileOpen")->trigger();
        ASSERT_EQ(program.messages.shown.size(), 1u);
        EXPECT_EQ(program.messages.shown[0].text, c.warning);
        EXPECT_EQ(document.record, newProjectAsShown());
        EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
    }
}

// A value no entry field would store (a safety factor of -100 %) is kept as it is, and one
// warning box lists every such field.
TEST_F(DocumentCommandsTest, OpeningValuesOutsideTheirRangeWarnsOnceAndKeepsThem) {
    ProjectRecord stored = defaultProjectRecord();
    stored.safety = -100;
    stored.prodWeight[2] = -40;
    writeProject("odd.crf", stored);
    program.dialogs.answer(path("odd.crf"));
    program.find<QAction>("mnuFileOpen")->trigger();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(program.messages.shown[0].text,
              path("odd.crf") +
                  "\nThese values lie outside the range their field allows; they are used as they are:\n"
                  "txtProdWeight(2): -40 kg, allowed 1 kg to 999999999 kg\n"
                  "txtSafety: -100 %, allowed 0 % to 100 %");
    EXPECT_EQ(document.record.safety, -100);
    EXPECT_EQ(document.record.prodWeight[2], -40);
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("odd.crf"));
}

// A name the reference database lacks is told once the project is shown, by the input's
// caption, whichever file type holds it; the window shows the top entry in its place.
TEST_F(DocumentCommandsTest, OpeningANameTheTablesLackTellsItAfterShowingTheProject) {
    ProjectRecord stored = defaultProjectRecord();
    stored.prodName[3] = fixedText("Unobtainium", kProdNameWidth);
    stored.people = 4;
    writeProject("odd.crf", stored);
    ASSERT_TRUE(writeKelvaraFile(stdPath("odd.kelvara"), stored, {}));
    for (const char* name : {"odd.crf", "odd.kelvara"}) {
        SCOPED_TRACE(name);
        program.messages.shown.clear();
        program.dialogs.answer(path(name));
        program.find<QAction>("mnuFileOpen")->trigger();
        ASSERT_EQ(program.messages.shown.size(), 1u);
        EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
        EXPECT_EQ(program.messages.shown[0].text,
                  path(name) + "\n  Product, Load 3: \"Unobtainium\" is not in the reference database; "
                               "\"(none)\" is used");
        EXPECT_EQ(trimmedText(document.record.prodName[3]), "(none)");
        EXPECT_EQ(document.record.people, 4);
        EXPECT_EQ(title(), "Kelvara 5.0e - " + path(name));
    }
}

TEST_F(DocumentCommandsTest, AListPositionOutsideItsListFallsBackWithATwoLineWarning) {
    ProjectRecord stored = defaultProjectRecord();
    stored.intPos[6] = 7; // the floor list has four entries
    stored.people = 3;
    writeProject("broken.crf", stored);
    program.dialogs.answer(path("broken.crf"));
    program.find<QAction>("mnuFileOpen")->trigger();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
    const QStringList lines = program.messages.shown[0].text.split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], path("broken.crf"));
    // The same words kelvara-calc prints for this file.
    EXPECT_EQ(lines[1], "Invalid value 7 for the floor type (intPos(6)); the list has positions 0 to 3.");
    EXPECT_EQ(document.currentFileName, "Untitled");
    EXPECT_EQ(document.record.people, 0);
    EXPECT_EQ(document.record.intPos[6], 0);
    EXPECT_FALSE(document.projectModified);
    EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
}

TEST_F(DocumentCommandsTest, NewAsksAboutUnsavedInputAndSavesWhenToldTo) {
    edit();
    // Yes on an untitled project asks for a name; cancelling that keeps the project.
    program.messages.answer(QMessageBox::Yes);
    program.dialogs.answer(std::nullopt);
    clickToolbar("New");
    EXPECT_EQ(document.record.people, 7);
    EXPECT_TRUE(document.projectModified);

    // A save that fails abandons New as well.
    program.messages.answer(QMessageBox::Yes);
    program.dialogs.answer(path("missing/x.crf"));
    program.find<QAction>("mnuFileNew")->trigger();
    EXPECT_EQ(document.record.people, 7);
    EXPECT_EQ(program.messages.shown.back().icon, QMessageBox::Warning);

    program.messages.answer(QMessageBox::Yes);
    program.dialogs.answer(path("kept.crf"));
    program.find<QAction>("mnuFileNew")->trigger();
    EXPECT_EQ(readProjectFile(stdPath("kept.crf"))->people, 7);
    EXPECT_EQ(document.record, newProjectAsShown());
    EXPECT_EQ(document.currentFileName, "Untitled");
    EXPECT_FALSE(document.projectModified);
    EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
}

TEST_F(DocumentCommandsTest, ToolbarSaveFinishesTheFieldBeingEditedFirst) {
    program.find<QAction>("Enclosures")->trigger();
    auto* height = program.find<NumericField>("txtWallHeight");
    ASSERT_NE(height, nullptr);
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, "500"); // below the 2000 mm the height may be
    ASSERT_EQ(document.record.wallHeight, 500);
    ASSERT_TRUE(height->hasFocus());

    program.dialogs.answer(path("height.crf"));
    clickToolbar("Save");
    EXPECT_EQ(height->text(), "2000 mm");
    EXPECT_EQ(readProjectFile(stdPath("height.crf"))->wallHeight, 2000);
}

TEST_F(DocumentCommandsTest, OpeningAMenuFinishesTheFieldBeingEdited) {
    program.find<QAction>("Regime")->trigger();
    auto* temperature = program.find<NumericField>("txtRoomTemp");
    ASSERT_NE(temperature, nullptr);
    temperature->setFocus();
    temperature->selectAll();
    QTest::keyClicks(temperature, "25");
    emit program.find<QMenu>("mnuFile")->aboutToShow();
    EXPECT_EQ(temperature->text(), QString::fromUtf8("+20 \u00B0C"));
    EXPECT_EQ(document.record.roomTemp, 20);
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

// A .kelvara project opens, keeps what a .crf file cannot hold, and saves back to .kelvara;
// Save As into .crf asks before it drops that, and No leads back to the dialog, which now
// offers the name as a .kelvara file; cancelling it keeps the project where it was.
TEST_F(DocumentCommandsTest, KelvaraProjectsSaveBackAndALossyCrfSaveAsks) {
    ProjectRecord r = defaultProjectRecord();
    r.people = 3;
    r.projectInfo = "Kühlhaus Łódź";
    ASSERT_TRUE(writeKelvaraFile(stdPath("store.kelvara"), r, {}));
    program.dialogs.answer(path("store.kelvara"));
    program.find<QAction>("mnuFileOpen")->trigger();
    EXPECT_TRUE(program.messages.shown.empty());
    EXPECT_EQ(document.record.people, 3);
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("store.kelvara"));

    edit();
    program.find<QAction>("mnuFileSave")->trigger();
    auto saved = readKelvaraFile(stdPath("store.kelvara"));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->record.people, 7);
    EXPECT_EQ(trimmedText(saved->record.projectInfo), "Kühlhaus Łódź");

    program.dialogs.answer(path("store.crf"));
    program.dialogs.answer(std::nullopt);
    program.messages.answer(QMessageBox::No);
    program.find<QAction>("mnuFileSaveAs")->trigger();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Question);
    EXPECT_TRUE(program.messages.shown[0].text.contains("the note Project Info \"Kühlhaus Łódź\""))
        << program.messages.shown[0].text.toStdString();
    ASSERT_EQ(program.dialogs.asked.size(), 3u);
    EXPECT_EQ(program.dialogs.asked[1].initialName, path("store.kelvara"));
    EXPECT_EQ(program.dialogs.asked[2].initialName, path("store.kelvara")); // after the No
    EXPECT_FALSE(QFile::exists(path("store.crf")));
    EXPECT_EQ(document.currentFileName, stdPath("store.kelvara"));

    program.dialogs.answer(path("store.crf"));
    program.messages.answer(QMessageBox::Yes);
    program.find<QAction>("mnuFileSaveAs")->trigger();
    EXPECT_EQ(trimmedText(readProjectFile(stdPath("store.crf"))->projectInfo), "Kühlhaus ?ód?");
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("store.crf"));
}

// Save As offers the type that holds the whole project: a .crf project's own name while a .crf
// file holds it all, the same name as a .kelvara file once it holds more. No to the question
// of a lossy .crf save goes back to the dialog, and the name chosen then is the one written.
TEST_F(DocumentCommandsTest, SaveAsOffersTheTypeThatHoldsTheWholeProject) {
    ProjectRecord r = newProjectAsShown();
    writeProject("store.crf", r);
    program.window->commands().openFile(path("store.crf"));
    ASSERT_TRUE(program.messages.shown.empty());

    program.dialogs.answer(std::nullopt);
    program.find<QAction>("mnuFileSaveAs")->trigger();
    EXPECT_EQ(program.dialogs.asked.back().initialName, path("store.crf"));

    document.record.projectInfo = fixedText("Kühlhaus Łódź", kNoteWidth); // beyond Windows-1252
    document.projectModified = true;
    program.dialogs.answer(path("store.crf"));
    program.messages.answer(QMessageBox::No);
    program.dialogs.answer(path("kept whole.kelvara"));
    program.find<QAction>("mnuFileSaveAs")->trigger();
    ASSERT_EQ(program.dialogs.asked.size(), 3u);
    EXPECT_EQ(program.dialogs.asked[1].initialName, path("store.kelvara"));
    EXPECT_EQ(program.dialogs.asked[2].initialName, path("store.kelvara"));
    ASSERT_EQ(program.messages.shown.size(), 1u);
    auto saved = readKelvaraFile(stdPath("kept whole.kelvara"));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(trimmedText(saved->record.projectInfo), "Kühlhaus Łódź");
    EXPECT_EQ(trimmedText(readProjectFile(stdPath("store.crf"))->projectInfo), "");
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("kept whole.kelvara"));

    // A new project that holds more than a .crf file is offered as a .kelvara one at once.
    program.find<QAction>("mnuFileNew")->trigger();
    document.record.projectInfo = fixedText("Łódź", kNoteWidth);
    document.projectModified = true;
    program.dialogs.answer(std::nullopt);
    clickToolbar("Save");
    EXPECT_EQ(program.dialogs.asked.back().initialName, "Untitled.kelvara");
}

TEST_F(DocumentCommandsTest, AKelvaraFileWithFaultsOpensWithOneWarning) {
    std::ofstream(stdPath("partial.kelvara")) << R"({"format": "kelvara-project", "version": 1,
        "regime": {"people": 12, "pets": 2}})";
    program.window->commands().openFile(path("partial.kelvara"));
    ASSERT_EQ(program.messages.shown.size(), 1u);
    const QString text = program.messages.shown[0].text;
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(text.contains("These keys are missing") && text.contains("regime.pets"))
        << text.toStdString();
    EXPECT_EQ(document.record.people, 12);
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("partial.kelvara"));
}

} // namespace
} // namespace kelvara
