// The program as a desktop citizen: files from outside (command line, a later start, a
// drop), the recent files, the frame's place, and the installed layout at start-up.
#include <QAction>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLockFile>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "../core/second_user.h"
#include "project/crf_format.h"
#include "project/kelvara_format.h"
#include "services/settings_store.h"
#include "shell/document_commands.h"
#include "shell/main_window.h"
#include "shell/project_history.h"
#include "shell/recovery_copy.h"
#include "shell/room_commands.h"
#include "shell/single_instance.h"
#include "shell/startup.h"
#include "shell_support.h"

namespace kelvara {
namespace {

using testing::Program;

struct DesktopTest : ::testing::Test {
    Program program;
    QString path(const QString& name) { return program.folder.file(name); }
    // A project on disk that differs from a new one.
    QString project(const QString& name, int people = 5) {
        ProjectRecord record = defaultProjectRecord();
        record.people = people;
        const std::string file = path(name).toStdString();
        EXPECT_TRUE(isKelvaraPath(file) ? writeKelvaraFile(file, record, {}).ok()
                                        : writeProjectFile(file, record).ok());
        return path(name);
    }
    QString title() const { return program.window->windowTitle(); }
    QStringList recentMenu() const {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            if (auto* a = program.find<QAction>(QStringLiteral("mnuFileRecent(%1)").arg(i));
                a && a->isVisible())
                texts << a->text();
        return texts;
    }
    // Closes the frame as Exit does and starts a new one over the same settings.
    void restart() {
        program.window->close();
        program.window.reset(); // the print table is held by one frame at a time
        program.window = std::make_unique<MainWindow>(program.session, *program.lists);
        program.window->show();
    }
    // A new run after one that ended without asking anything.
    void restartWithoutSaving() {
        program.session.document = Document{};
        restart();
    }
};

TEST_F(DesktopTest, AFileFromOutsideOpensAndABadOneLeavesANewProject) {
    program.window->openFromOutside(project("cold store.crf", 9));
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("cold store.crf"));
    EXPECT_EQ(program.session.document.record.people, 9);
    EXPECT_TRUE(program.messages.shown.empty());

    program.window->openFromOutside(path("missing.crf"));
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
    EXPECT_FALSE(program.session.document.projectModified);
}

TEST_F(DesktopTest, AFileFromOutsideAsksAboutUnsavedChangesFirst) {
    program.session.document.projectModified = true;
    program.messages.answer(QMessageBox::Cancel);
    program.window->openFromOutside(project("a.crf"));
    EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
    ASSERT_EQ(program.messages.texts(), std::vector<QString>{"Save changes in current file?"});
}

// A note longer than a .crf file holds survives opening and saving a .kelvara file; saving
// it as .crf names the cut first.
TEST_F(DesktopTest, ALongNoteSurvivesOpeningAndSavingAKelvaraFile) {
    ProjectRecord record = defaultProjectRecord();
    const std::string note = std::string(300, 'n') + "\r\n" + std::string(100, 'm');
    record.customerInfo = note;
    const QString file = path("long note.kelvara");
    ASSERT_TRUE(writeKelvaraFile(file.toStdString(), record, {}).ok());
    program.window->openFromOutside(file);
    program.session.document.record.people = 3; // another change, so there is something to save
    program.session.document.projectModified = true;
    program.window->commands().save();
    auto saved = readKelvaraFile(file.toStdString());
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(trimmedText(saved.value().record.customerInfo), note);

    program.dialogs.answers.push_back(path("long note.crf"));
    program.messages.answer(QMessageBox::No);
    program.dialogs.answers.push_back(std::nullopt); // No goes back to the dialog: cancelled there
    program.window->commands().saveAs();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_TRUE(program.messages.shown[0].text.contains("the note Customer Info \"nnnn"))
        << program.messages.shown[0].text.toStdString();
    EXPECT_TRUE(program.messages.shown[0].text.contains("(cut to 255 characters)"));
    EXPECT_FALSE(QFile::exists(path("long note.crf")));
}

// What a save killed half way left beside a project is removed with a note when the
// program next meets the project: among the recent files at start-up, or on opening it.
TEST_F(DesktopTest, WhatAKilledSaveLeftIsRemovedWithANote) {
    const QString recent = project("recent.kelvara"), opened = project("opened.crf");
    program.window->openFromOutside(recent);
    for (const QString& left : {recent + ".Ab12Cd.saving", opened + ".x9Y8z7.saving"}) {
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"kelvara-pro");
    }
    restartWithoutSaving();
    EXPECT_FALSE(QFile::exists(recent + ".Ab12Cd.saving"));
    EXPECT_EQ(program.window->statusBar()->currentMessage(),
              "Removed " + recent + ".Ab12Cd.saving, left by a save that did not finish.");
    EXPECT_TRUE(QFile::exists(opened + ".x9Y8z7.saving"));

    program.window->openFromOutside(opened);
    EXPECT_FALSE(QFile::exists(opened + ".x9Y8z7.saving"));
    EXPECT_EQ(program.window->statusBar()->currentMessage(),
              "Removed " + opened + ".x9Y8z7.saving, left by a save that did not finish.");
    EXPECT_TRUE(program.messages.shown.empty());
}

bool drop(QWidget* window, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    QApplication::processEvents();
    return dropped.isAccepted();
}

TEST_F(DesktopTest, ADroppedProjectOpensAndAnythingElseIsRefused) {
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    EXPECT_FALSE(drop(program.window.get(), {QUrl::fromLocalFile(path("notes.txt"))}));
    EXPECT_FALSE(drop(program.window.get(), {QUrl("https://example.org/a.crf")}));
    EXPECT_FALSE(drop(program.window.get(),
                      {QUrl::fromLocalFile(project("a.crf")), QUrl::fromLocalFile(project("b.crf"))}));
    EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");

    EXPECT_TRUE(drop(program.window.get(), {QUrl::fromLocalFile(project("dropped.crf", 3))}));
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("dropped.crf"));
    EXPECT_EQ(program.session.document.record.people, 3);
    EXPECT_TRUE(drop(program.window.get(), {QUrl::fromLocalFile(project("dropped.KELVARA", 4))}));
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("dropped.KELVARA"));
    EXPECT_EQ(program.session.document.record.people, 4);
}

TEST_F(DesktopTest, RecentFilesFillReorderSurviveARestartAndDropAVanishedFile) {
    EXPECT_TRUE(recentMenu().isEmpty());
    for (const char* name : {"a.crf", "b.crf", "c.crf", "d.crf", "e.crf"})
        program.window->openFromOutside(project(name));
    EXPECT_EQ(recentMenu(), (QStringList{"&1 e.crf", "&2 d.crf", "&3 c.crf", "&4 b.crf"}));
    EXPECT_EQ(program.find<QAction>("mnuFileRecent(0)")->statusTip(), path("e.crf"));

    program.window->openFromOutside(path("c.crf"));
    EXPECT_EQ(recentMenu(), (QStringList{"&1 c.crf", "&2 e.crf", "&3 d.crf", "&4 b.crf"}));

    // Save As puts the new name first too.
    program.dialogs.answer(path("saved.crf"));
    program.window->commands().saveAs();
    EXPECT_EQ(recentMenu(), (QStringList{"&1 saved.crf", "&2 c.crf", "&3 e.crf", "&4 d.crf"}));

    restart();
    EXPECT_EQ(recentMenu(), (QStringList{"&1 saved.crf", "&2 c.crf", "&3 e.crf", "&4 d.crf"}));
    // The entries sit above Exit.
    const QList<QAction*> file = program.find<QMenu>("mnuFile")->actions();
    EXPECT_LT(file.indexOf(program.find<QAction>("mnuFileRecent(3)")),
              file.indexOf(program.find<QAction>("mnuFileExit")));

    QFile::remove(path("e.crf"));
    program.find<QAction>("mnuFileRecent(2)")->trigger();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
    EXPECT_EQ(recentMenu(), (QStringList{"&1 saved.crf", "&2 c.crf", "&3 d.crf"}));

    program.find<QAction>("mnuFileRecent(2)")->trigger();
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("d.crf"));
    EXPECT_EQ(recentMenu(), (QStringList{"&1 d.crf", "&2 saved.crf", "&3 c.crf"}));
}

TEST_F(DesktopTest, TheFrameComesBackWhereItWas) {
    // Moved and made smaller: the first frame may already fill the screen's height.
    const QRect place(program.window->geometry().topLeft() + QPoint(13, 7),
                      program.window->size() - QSize(21, 11));
    program.window->setGeometry(place);
    restart();
    EXPECT_EQ(program.window->geometry(), place);

    program.window->showMaximized();
    restart();
    EXPECT_TRUE(program.window->isMaximized());
}

TEST_F(DesktopTest, TheFrameNeverComesBackOffScreen) {
    program.window->setGeometry(40, 60, 700, 500);
    program.window->move(50000, 50000); // a screen that has gone since
    restart();
    EXPECT_NE(QGuiApplication::screenAt(program.window->geometry().center()), nullptr)
        << program.window->geometry().x() << "," << program.window->geometry().y();
}

// Any name reaches the running program as the file system spells it: a line feed or bytes
// that are not UTF-8 in it included.
TEST_F(DesktopTest, ALaterStartHandsItsFileToTheRunningProgram) {
    // Both processes find the socket in the same private runtime folder, apart from a real program's.
    const QString runtime = path("runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    const QString socket = instanceSocketName();
    ASSERT_TRUE(socket.startsWith(runtime + "/kelvara-")) << socket.toStdString();
    {
        InstanceServer server(socket);
        ASSERT_TRUE(server.listening());
        QObject::connect(&server, &InstanceServer::fileHandedOver, program.window.get(),
                         &MainWindow::openPathFromOutside);
        QSignalSpy handed(&server, &InstanceServer::fileHandedOver);
        int people = 3;
        for (const QByteArray& name :
             {QByteArray("handed.crf"), QByteArray("two\nlines.crf"), QByteArray("caf\xe9.crf")}) {
            SCOPED_TRACE(name.toStdString());
            const QByteArray file = QFile::encodeName(path("")) + "/" + name;
            ProjectRecord record = defaultProjectRecord();
            record.people = ++people;
            ASSERT_TRUE(writeProjectFile(file.toStdString(), record).ok());
            handed.clear();
            QProcess second;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_RUNTIME_DIR", runtime);
            env.insert("QT_QPA_PLATFORM", "offscreen");
            second.setProcessEnvironment(env);
            second.setWorkingDirectory(path(""));
            // Relative to its own folder, the bytes of the name as they are: a name that is not
            // UTF-8 cannot pass through QProcess's text arguments, so the shell reads it from a
            // file and starts the program with it.
            {
                QFile argument(path("argument"));
                ASSERT_TRUE(argument.open(QIODevice::WriteOnly));
                argument.write(name);
            }
            second.setProgram("/bin/sh");
            second.setArguments({"-c", "exec \"$0\" \"$(cat argument)\"", KELVARA_OUT "/kelvara"});
            second.start();
            ASSERT_TRUE(handed.wait(10000)) << second.readAllStandardError().toStdString();
            ASSERT_TRUE(second.waitForFinished(10000));
            EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_EQ(handed.first().first().toByteArray(), file);
            EXPECT_EQ(program.session.document.currentFileName, file.toStdString());
            EXPECT_EQ(program.session.document.record.people, people);
        }
    }
    if (oldRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// A file handed over while a modal window is open waits until it has closed: the project
// is never replaced under an open editor or question.
TEST_F(DesktopTest, AHandOverDuringAModalWindowWaitsUntilItCloses) {
    const QString file = project("later.crf", 6);
    QDialog modal(program.window.get());
    int peopleWhileOpen = -1;
    QTimer::singleShot(0, &modal, [&] {
        program.window->openPathFromOutside(QFile::encodeName(file));
        QTest::qWait(500);
        peopleWhileOpen = program.session.document.record.people;
        modal.accept();
    });
    modal.exec();
    EXPECT_EQ(peopleWhileOpen, defaultProjectRecord().people);
    QTRY_COMPARE_WITH_TIMEOUT(program.session.document.record.people, 6, 5000);
    EXPECT_EQ(title(), "Kelvara 5.0e - " + file);
}

TEST(InstalledStartupTest, DatabasesAreCopiedOnceIntoTheUsersDataFolder) {
    testing::ProgramFolder settings(false, false);
    QTemporaryDir root;
    const QString share = root.filePath("share/kelvara/"), data = root.filePath("data");
    QDir().mkpath(root.filePath("bin"));
    QDir().mkpath(share);
    testing::writeReferenceDatabase((share + "kelvar.mdb").toStdString());
    for (const char* name : {"kelvprne.mdb", "kelvprne.rpt"}) {
        QFile file(share + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(WriteStartupSetting(kDatabaseFileKey, "kelvar.mdb").ok());

    testing::AnsweredMessages messages;
    Session session;
    ASSERT_TRUE(settleStartup(session, root.filePath("bin"), data));
    EXPECT_EQ(session.appPath, share.toStdString());
    EXPECT_EQ(session.databasePath, (data + "/kelvar.mdb").toStdString());
    EXPECT_TRUE(QFile::exists(data + "/kelvar.mdb"));
    EXPECT_TRUE(QFile::exists(data + "/kelvprne.mdb"));
    EXPECT_FALSE(QFile::exists(data + "/kelvarna.mdb")); // only what this user needs
    EXPECT_TRUE(messages.shown.empty());

    // A folder where no copy can be made: the message names it and says why.
    QFile blocker(root.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Session blocked;
    ASSERT_TRUE(settleStartup(blocked, root.filePath("bin"), root.filePath("blocked/data")));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown[0].text.contains(root.filePath("blocked/data/kelvar.mdb")))
        << messages.shown[0].text.toStdString();
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

struct RecoveryTest : DesktopTest {
    QString folder() { return path("data"); }
    void edit(int people) {
        program.session.document.record.people = people;
        program.session.document.projectModified = true;
    }
    // A new run after a crash, answering Yes to the copy it offers; the messages are those of
    // the new run.
    std::unique_ptr<RecoveryCopy> restartAndRestore() {
        restartWithoutSaving();
        program.messages.shown.clear();
        auto next = std::make_unique<RecoveryCopy>(program.session, *program.window, folder());
        program.messages.answer(QMessageBox::Yes);
        next->offerLeftCopy();
        return next;
    }
};

// The program that crashes: run by the test below in a process of its own, which it kills
// once its recovery copy is written.
TEST(RecoveryCrashingProgram, WritesItsCopyAndIsKilled) {
    const QString project = qEnvironmentVariable("KELVARA_CRASHING_PROJECT");
    if (project.isEmpty()) GTEST_SKIP() << "run by RecoveryTest as the program that crashes";
    Program program;
    program.window->openFromOutside(project);
    RecoveryCopy copy(program.session, *program.window, qEnvironmentVariable("KELVARA_CRASHING_DATA"));
    program.session.document.record.people = 11;
    program.session.document.projectModified = true;
    copy.update();
    std::raise(SIGKILL);
}

TEST_F(RecoveryTest, ACopyLeftByAKilledProgramIsOfferedAndRestoredAsChanged) {
    const QString file = project("store.crf", 2);
    QProcess crashing;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KELVARA_CRASHING_PROJECT", file);
    env.insert("KELVARA_CRASHING_DATA", folder());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    crashing.setProcessEnvironment(env);
    crashing.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_filter=RecoveryCrashingProgram.WritesItsCopyAndIsKilled"});
    ASSERT_TRUE(crashing.waitForFinished(30000));
    ASSERT_EQ(crashing.exitStatus(), QProcess::CrashExit) << crashing.readAllStandardOutput().toStdString();
    // One whole copy, nothing half written beside it.
    EXPECT_EQ(QDir(folder() + "/recovery").entryList({"*.copy"}, QDir::Files).size(), 1);
    EXPECT_EQ(QDir(folder() + "/recovery").entryList(QDir::Files).filter(".copy.").size(), 0);

    // No copy while nothing has changed.
    RecoveryCopy idle(program.session, *program.window, path("idle"));
    idle.update();
    EXPECT_FALSE(QFile::exists(idle.projectPath()));

    RecoveryCopy next(program.session, *program.window, folder());
    program.messages.answer(QMessageBox::Yes);
    next.offerLeftCopy();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_TRUE(program.messages.shown[0].text.startsWith("Restore the unsaved changes to store.crf from "))
        << program.messages.shown[0].text.toStdString();
    EXPECT_EQ(program.session.document.record.people, 11);
    EXPECT_TRUE(program.session.document.projectModified);
    EXPECT_EQ(title(), "Kelvara 5.0e - " + path("store.crf"));

    // Saving removes the copy.
    next.update();
    EXPECT_TRUE(QFile::exists(next.projectPath()));
    program.window->commands().save();
    EXPECT_FALSE(QFile::exists(next.projectPath()));
}

TEST_F(RecoveryTest, ACopyDeclinedIsGoneAndTheNewProjectStays) {
    {
        RecoveryCopy crashed(program.session, *program.window, folder());
        edit(8);
        crashed.update();
    }
    restartWithoutSaving();
    RecoveryCopy next(program.session, *program.window, folder());
    program.messages.answer(QMessageBox::No);
    next.offerLeftCopy();
    EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
    EXPECT_FALSE(program.session.document.projectModified);
    EXPECT_FALSE(QFile::exists(next.projectPath()));
}

// A disk that takes only the first few bytes of any file this process writes: what a full
// disk does to the program.
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN); // a write that does not fit fails instead
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit full = previous_;
        full.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

  private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList copiesIn(const QString& folder) {
    return QDir(folder).entryList({"*.copy"}, QDir::Files);
}

// The copy keeps the whole project, plant inputs and long notes included, whatever the
// type of its file, and gives it back under its own name.
TEST_F(RecoveryTest, TheWholeProjectComesBackWhateverItsFileType) {
    ProjectExtras plant;
    plant.runTime = 18;
    plant.fanPower = 450;
    plant.defrostMethod = DefrostMethod::Electric;
    plant.equipment[0] = {"Forklift", 3000, 8};
    plant.doorTraffic = true;
    plant.doorOpenings = 120;
    const std::string longNote = std::string(300, 'n') + " end";
    for (const std::string& name :
         {path("store.crf").toStdString(), path("store.kelvara").toStdString(), std::string(kUntitled)}) {
        SCOPED_TRACE(name);
        QDir(folder()).removeRecursively();
        {
            RecoveryCopy crashed(program.session, *program.window, folder());
            program.session.document.currentFileName = name;
            program.session.document.extras = plant;
            program.session.document.record.projectInfo = longNote;
            edit(12);
            crashed.update();
        }
        const auto next = restartAndRestore();
        ASSERT_EQ(program.messages.shown.size(), 1u);
        const Document& restored = program.session.document;
        EXPECT_EQ(restored.currentFileName, name);
        EXPECT_EQ(restored.record.people, 12);
        EXPECT_EQ(restored.extras, plant);
        // As the note box keeps it: whole in a .kelvara project, as a .crf file holds it otherwise.
        EXPECT_EQ(trimmedText(restored.record.projectInfo),
                  isKelvaraPath(name) ? longNote : longNote.substr(0, kNoteWidth));
        EXPECT_TRUE(restored.projectModified);
        program.session.document.projectModified = false;
        next->update();
    }
}

// A cold store comes back whole: every room, its spaces and links, the room being worked on
// first, changed until it is saved.
TEST_F(RecoveryTest, EveryRoomOfAColdStoreComesBack) {
    QDir(folder()).removeRecursively();
    {
        RecoveryCopy crashed(program.session, *program.window, folder());
        program.window->roomCommands().addRoom();
        program.window->roomCommands().renameRoom(1, "Freezer");
        program.session.document.record.roomTemp = -25;
        program.window->history().capture();
        ASSERT_TRUE(program.session.document.projectModified);
        crashed.update();
    }
    const auto next = restartAndRestore();
    QTest::qWait(1);
    const Facility restored = wholeFacility(program.window->rooms(), program.session.document);
    ASSERT_EQ(restored.rooms.size(), 2u);
    EXPECT_EQ(restored.rooms[1].name, "Freezer");
    EXPECT_EQ(restored.rooms[1].record.roomTemp, -25);
    EXPECT_TRUE(program.session.document.projectModified);
    // No step leads back to an unchanged project: the saved state is not in this history.
    EXPECT_FALSE(program.window->history().stack().canUndo());
    program.session.document.projectModified = false;
    next->update();
}

// Restored changes are never unprotected: the program's own copy holds them before the
// copy they came from goes. When it cannot be written the left copy stays, held by this
// program so no other start offers it, until the next copy is written.
TEST_F(RecoveryTest, RestoredChangesAreCopiedBeforeTheLeftCopyGoes) {
    QString left;
    {
        RecoveryCopy crashed(program.session, *program.window, folder());
        edit(8);
        crashed.update();
        left = crashed.projectPath();
    }
    restartWithoutSaving();
    {
        RecoveryCopy next(program.session, *program.window, folder());
        program.messages.answer(QMessageBox::Yes);
        next.offerLeftCopy();
        EXPECT_TRUE(QFile::exists(next.projectPath()));
        EXPECT_FALSE(QFile::exists(left));
        EXPECT_EQ(copiesIn(next.folder()), QStringList{QFileInfo(next.projectPath()).fileName()});
        EXPECT_TRUE(contentOf(next.projectPath()).contains("\"people\": 8"));
        next.remove();
    }

    // Once more, with a disk that is full when the changes come back.
    restartWithoutSaving();
    {
        RecoveryCopy crashed(program.session, *program.window, folder());
        edit(9);
        crashed.update();
        left = crashed.projectPath();
    }
    restartWithoutSaving();
    program.messages.shown.clear();
    RecoveryCopy full(program.session, *program.window, folder());
    program.messages.answer(QMessageBox::Yes);
    {
        FullDisk disk(1024); // room for a lock file, not for a copy
        full.offerLeftCopy();
    }
    ASSERT_EQ(program.messages.shown.size(), 2u);
    EXPECT_TRUE(program.messages.shown[1].text.startsWith(
        "The recovery copy of the unsaved changes cannot be written"))
        << program.messages.shown[1].text.toStdString();
    EXPECT_EQ(program.session.document.record.people, 9);
    EXPECT_FALSE(QFile::exists(full.projectPath()));
    EXPECT_TRUE(QFile::exists(left));
    RecoveryCopy another(program.session, *program.window, folder());
    another.offerLeftCopy(); // another program starting now
    EXPECT_EQ(program.messages.shown.size(), 2u);

    full.update();
    EXPECT_TRUE(QFile::exists(full.projectPath()));
    EXPECT_FALSE(QFile::exists(left));
}

// A full disk never puts a short copy in place of a whole one: the last whole copy stays,
// nothing half written lies beside it, and the failure is told.
TEST_F(RecoveryTest, AFullDiskKeepsTheLastWholeCopyAndIsTold) {
    RecoveryCopy copy(program.session, *program.window, folder());
    edit(5);
    copy.update();
    const QByteArray whole = contentOf(copy.projectPath());
    ASSERT_FALSE(whole.isEmpty());
    for (rlim_t room : {rlim_t(0), rlim_t(64), rlim_t(whole.size() - 1)}) {
        SCOPED_TRACE(room);
        program.messages.shown.clear();
        edit(6);
        {
            FullDisk disk(room);
            copy.update();
        }
        EXPECT_EQ(contentOf(copy.projectPath()), whole);
        EXPECT_EQ(QDir(copy.folder()).entryList(QDir::Files).filter(".copy.").size(), 0);
        ASSERT_EQ(program.messages.shown.size(), room == 0 ? 1u : 0u) << "told once";
        EXPECT_TRUE(program.window->statusBar()->currentMessage().startsWith("No recovery copy"));
    }
    program.messages.shown.clear();
    copy.update();
    EXPECT_TRUE(contentOf(copy.projectPath()).contains("\"people\": 6"));
    EXPECT_EQ(program.window->statusBar()->currentMessage(), "");
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

QFile::Permissions permissionsOf(const QString& path) {
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

constexpr auto kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The notes of a project kept private stay private in its copy, even in a data folder
// every user may look into.
TEST_F(RecoveryTest, TheCopyAndItsFolderAreTheOwnersAlone) {
    QDir().mkpath(folder() + "/recovery");
    for (const QString& open : {path(""), folder(), folder() + "/recovery"})
        QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
    RecoveryCopy copy(program.session, *program.window, folder());
    edit(7);
    copy.update();
    ASSERT_TRUE(QFile::exists(copy.projectPath()));
    EXPECT_EQ(permissionsOf(copy.projectPath()), kOwnerOnlyFile);
    EXPECT_EQ(permissionsOf(folder() + "/recovery"), kOwnerOnlyFolder);

    const std::string missing = test::secondUserMissing();
    if (!missing.empty()) GTEST_SKIP() << "the second user's view: " << missing;
    EXPECT_NE(test::runAsSecondUser("cat " + test::shellQuoted(copy.projectPath().toStdString()) +
                                    " >/dev/null 2>&1"),
              0);
    EXPECT_NE(
        test::runAsSecondUser("ls " + test::shellQuoted(copy.folder().toStdString()) + " >/dev/null 2>&1"),
        0);
}

// Each running program keeps its own copy: one never takes or deletes another's.
TEST_F(RecoveryTest, TwoRunningProgramsKeepTheirOwnCopies) {
    RecoveryCopy first(program.session, *program.window, folder());
    edit(3);
    first.update();
    RecoveryCopy second(program.session, *program.window, folder());
    second.offerLeftCopy();
    EXPECT_TRUE(program.messages.shown.empty());
    edit(4);
    second.update();
    program.session.document.projectModified = false;
    second.update(); // nothing to keep any more: only its own copy goes
    EXPECT_TRUE(QFile::exists(first.projectPath()));
    EXPECT_FALSE(QFile::exists(second.projectPath()));
    EXPECT_NE(first.projectPath(), second.projectPath());
}

// Any file name comes back as it was, a line feed or a percent sign in it included.
TEST_F(RecoveryTest, AnyOriginalNameComesBack) {
    const QString odd = path("two\nlines 100%.crf");
    {
        RecoveryCopy crashed(program.session, *program.window, folder());
        program.session.document.currentFileName = QFile::encodeName(odd).toStdString();
        edit(9);
        crashed.update();
    }
    restartWithoutSaving();
    RecoveryCopy next(program.session, *program.window, folder());
    program.messages.answer(QMessageBox::Yes);
    next.offerLeftCopy();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.session.document.currentFileName, QFile::encodeName(odd).toStdString());
    EXPECT_EQ(program.session.document.record.people, 9);
}

// Lock files of programs that have ended go at the next start; a running program's stays.
TEST_F(RecoveryTest, LockFilesOfEndedProgramsAreRemoved) {
    const QString recovery = folder() + "/recovery";
    QDir().mkpath(recovery);
    QByteArray content;
    {
        QLockFile probe(recovery + "/probe.lock");
        ASSERT_TRUE(probe.tryLock(0));
        content = contentOf(recovery + "/probe.lock");
    }
    // The lock of a program whose process is gone: no process has this number.
    QFile ended(recovery + "/ended.lock");
    ASSERT_TRUE(ended.open(QIODevice::WriteOnly));
    ended.write("2147483646" + content.mid(content.indexOf('\n')));
    ended.close();
    RecoveryCopy running(program.session, *program.window, folder());
    edit(4);
    running.update();
    program.session.document.projectModified = false;
    running.update(); // running, with nothing to keep: its lock without a copy
    const QStringList locksBefore = QDir(recovery).entryList({"*.lock"}, QDir::Files);
    ASSERT_EQ(locksBefore.size(), 2);

    RecoveryCopy next(program.session, *program.window, folder());
    next.offerLeftCopy();
    EXPECT_FALSE(QFile::exists(recovery + "/ended.lock"));
    EXPECT_EQ(QDir(recovery).entryList({"*.lock"}, QDir::Files).size(), 2); // the running two
    EXPECT_TRUE(program.messages.shown.empty());
}

// A copy that cannot be read is kept aside under another name and reported; it is never
// offered as a project, nor deleted unseen.
TEST_F(RecoveryTest, ADamagedCopyIsKeptAsideAndReported) {
    struct Case {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"empty", ""},
        {"cut in its header", "Kelvara recovery copy 1\n/home/a/store.crf"},
        {"cut in its project", "Kelvara recovery copy 1\n%2Fa.crf\n2026-01-01T10:00:00\n\x01\x02"},
        {"another file", QByteArray(1266 + 60, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder() + "/recovery").removeRecursively();
        QDir().mkpath(folder() + "/recovery");
        QFile damaged(folder() + "/recovery/left.copy");
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(c.content);
        damaged.close();
        program.messages.shown.clear();
        RecoveryCopy next(program.session, *program.window, folder());
        next.offerLeftCopy();
        ASSERT_EQ(program.messages.shown.size(), 1u);
        EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(program.messages.shown[0].text.contains(folder() + "/recovery/left.damaged"))
            << program.messages.shown[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(folder() + "/recovery/left.copy"));
        QFile kept(folder() + "/recovery/left.damaged");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.content);
        EXPECT_EQ(title(), "Kelvara 5.0e - Untitled");
    }
}

// A copy that cannot be written is told once, in the status bar and a message, and tried
// again until it is written.
TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsToldOnceAndTriedAgain) {
    // A data folder in which nothing can be made (read-only, or a full disk).
    QDir().mkpath(folder());
    if (!QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner) ||
        QFile(folder() + "/probe").open(QIODevice::WriteOnly))
        GTEST_SKIP() << "the superuser writes into a read-only folder";
    RecoveryCopy copy(program.session, *program.window, folder() + "/"); // named as a user may
    edit(6);
    copy.update();
    copy.update();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(program.messages.shown[0].text.startsWith(
        "The recovery copy of the unsaved changes cannot be written to " + folder() + "/recovery/"))
        << program.messages.shown[0].text.toStdString();
    EXPECT_TRUE(
        program.messages.shown[0].text.contains("the folder " + folder() + "/recovery cannot be made"))
        << program.messages.shown[0].text.toStdString();
    EXPECT_TRUE(program.window->statusBar()->currentMessage().startsWith("No recovery copy"));
    EXPECT_FALSE(QFile::exists(copy.projectPath()));

    QFile::setPermissions(folder(), kOwnerOnlyFolder);
    copy.update();
    EXPECT_TRUE(QFile::exists(copy.projectPath()));
    EXPECT_EQ(program.window->statusBar()->currentMessage(), "");
    EXPECT_EQ(program.messages.shown.size(), 1u);
}

} // namespace
} // namespace kelvara
