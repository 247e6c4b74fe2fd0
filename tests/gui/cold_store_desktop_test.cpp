// A cold store of several rooms in the running program: rooms added, renamed, moved and
// deleted from the Room menu and the rooms panel, a linked partition that follows the
// freezer's set-point, a facility file opened and saved whole, and undo for every change.
#include <QAction>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "entry/numeric_field.h"
#include "facility/facility_file.h"
#include "pdf_text.h"
#include "project/crf_format.h"
#include "report/print_commands.h"
#include "report/report_window.h"
#include "report_settings.h"
#include "services/report_sections_box.h"
#include "shell/document_commands.h"
#include "shell/facility_window.h"
#include "shell/link_menus.h"
#include "shell/project_history.h"
#include "shell/room_commands.h"
#include "shell_support.h"
#include "window_test_support.h"

namespace kelvara {
namespace {

using testing::Program;

// A chill room at +2 °C and a freezer at -25 °C, each in the suction group of its temperature.
Facility chillRoomAndFreezer() {
    Facility f;
    FacilityRoom chill{"Chill room", defaultProjectRecord(), {}, {}};
    chill.record.roomTemp = 2;
    FacilityRoom freezer{"Freezer", defaultProjectRecord(), {}, {}};
    freezer.record.roomTemp = -25;
    addRoom(f, chill);
    addRoom(f, freezer);
    return f;
}

struct ColdStoreDesktopTest : ::testing::Test {
    Program program;
    Document& document = program.session.document;
    FacilityDocument& rooms = program.window->rooms();

    void run(const char* action) {
        QAction* a = program.find<QAction>(action);
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }
    // Types a value into a field of the windows and leaves it; the change is a step once
    // the event loop has turned.
    void type(const char* name, const QString& value) {
        NumericField* f = program.find<NumericField>(name);
        ASSERT_NE(f, nullptr) << name;
        typeAndLeave(f, value);
        QTest::qWait(1);
    }
    QString undoText() {
        program.window->findChild<QMenu*>("mnuEdit")->aboutToShow();
        return program.find<QAction>("mnuEditUndo")->text();
    }
    std::vector<std::string> roomNames() const {
        std::vector<std::string> names;
        for (const FacilityRoom& r : wholeFacility(rooms, document).rooms)
            names.push_back(r.name);
        return names;
    }
    QString path(const char* name) { return program.folder.file(name); }
};

TEST_F(ColdStoreDesktopTest, AOneRoomProjectLooksAsBefore) {
    EXPECT_EQ(program.window->windowTitle(), "Kelvara 5.0e - Untitled");
    EXPECT_FALSE(program.window->findChild<QDockWidget*>("dckRooms")->isVisible());
    EXPECT_FALSE(program.find<QAction>("mnuRoomDelete")->isEnabled());
    EXPECT_FALSE(program.find<QAction>("mnuEditUndo")->isEnabled());
    EXPECT_EQ(roomNames(), std::vector<std::string>{"Room 1"});
}

TEST_F(ColdStoreDesktopTest, RoomsAreAddedNamedMovedAndChosen) {
    type("txtRoomTemp", "2");
    run("mnuRoomAdd");
    EXPECT_EQ(roomNames(), (std::vector<std::string>{"Room 1", "Room 2"}));
    EXPECT_EQ(rooms.current, 1);
    EXPECT_EQ(program.window->windowTitle(), "Kelvara 5.0e - Untitled - Room 2");
    EXPECT_TRUE(document.projectModified);
    type("txtRoomTemp", "-25");
    program.window->roomCommands().renameRoom(1, "Freezer");
    program.window->roomCommands().renameRoom(0, "Chill room");
    EXPECT_EQ(roomNames(), (std::vector<std::string>{"Chill room", "Freezer"}));
    // Ctrl+PgUp goes to the room above; the windows show its record.
    QTest::keyClick(program.window.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(rooms.current, 0);
    EXPECT_EQ(document.record.roomTemp, 2);
    EXPECT_EQ(program.find<NumericField>("txtRoomTemp")->text(), "+2 °C");
    run("mnuRoomDown");
    EXPECT_EQ(roomNames(), (std::vector<std::string>{"Freezer", "Chill room"}));
    EXPECT_EQ(rooms.current, 1);
    EXPECT_EQ(document.record.roomTemp, 2);
    // Each room joined the suction group of its evaporating temperature.
    const Facility f = wholeFacility(rooms, document);
    EXPECT_EQ(f.groups.size(), 2u);
    EXPECT_NE(f.rooms[0].group, f.rooms[1].group);
}

TEST_F(ColdStoreDesktopTest, RoomsOfOtherFilesAreImportedAsOneStep) {
    ProjectRecord freezer = defaultProjectRecord();
    freezer.roomTemp = -25;
    ASSERT_TRUE(writeProjectFile(path("Freezer.crf").toStdString(), freezer).ok());
    program.window->roomCommands().importRooms(path("Freezer.crf"));
    EXPECT_EQ(roomNames(), (std::vector<std::string>{"Room 1", "Freezer"}));
    EXPECT_EQ(rooms.current, 1);
    EXPECT_EQ(document.record.roomTemp, -25);
    EXPECT_EQ(undoText(), "&Undo Import Rooms from Freezer.crf");
    // A file that cannot be read is told and changes nothing.
    program.window->roomCommands().importRooms(path("missing.crf"));
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(roomNames().size(), 2u);
    run("mnuEditUndo");
    EXPECT_EQ(roomNames(), std::vector<std::string>{"Room 1"});
}

TEST_F(ColdStoreDesktopTest, UndoTakesBackEachChangeAndReachesTheSavedStateUnchanged) {
    program.dialogs.answer(path("store.kelvara"));
    type("txtPeople", "3");
    run("mnuFileSave");
    ASSERT_FALSE(document.projectModified);

    type("txtPeople", "4");
    type("txtPeople", "5"); // one field typed into twice in a row: one step
    EXPECT_EQ(undoText(), "&Undo Number of People Working Inside at One Time");
    run("mnuRoomAdd");
    program.window->roomCommands().renameRoom(1, "Dock side");
    EXPECT_EQ(undoText(), "&Undo Rename Room Room 2");

    run("mnuEditUndo"); // the name
    EXPECT_EQ(roomNames(), (std::vector<std::string>{"Room 1", "Room 2"}));
    run("mnuEditUndo"); // the room
    EXPECT_EQ(roomNames(), std::vector<std::string>{"Room 1"});
    EXPECT_EQ(document.record.people, 5);
    EXPECT_TRUE(document.projectModified);
    run("mnuEditUndo"); // the people, back to what was saved
    EXPECT_EQ(document.record.people, 3);
    EXPECT_EQ(program.find<NumericField>("txtPeople")->text(), "3");
    EXPECT_FALSE(document.projectModified);
    EXPECT_FALSE(program.find<QAction>("mnuEditUndo")->isEnabled());

    run("mnuEditRedo");
    run("mnuEditRedo");
    EXPECT_EQ(wholeFacility(rooms, document).rooms[0].record.people, 5);
    EXPECT_EQ(roomNames(), (std::vector<std::string>{"Room 1", "Room 2"}));
    EXPECT_EQ(rooms.current, 1);
    EXPECT_TRUE(document.projectModified);

    // Deleting asks first; undo brings the room back with its own values.
    program.messages.answer(QMessageBox::Yes);
    run("mnuRoomDelete");
    EXPECT_EQ(roomNames(), std::vector<std::string>{"Room 1"});
    EXPECT_EQ(document.record.people, 5);
    EXPECT_EQ(undoText(), "&Undo Delete Room Room 2");
    run("mnuEditUndo");
    EXPECT_EQ(roomNames(), (std::vector<std::string>{"Room 1", "Room 2"}));

    // A note typed into is a step named after its box.
    auto* note = program.window->findChild<QPlainTextEdit*>("txtCustomerInfo");
    note->setFocus();
    QTest::keyClicks(note, "Dock side");
    QTest::qWait(1);
    EXPECT_EQ(undoText(), "&Undo Customer Info");

    // A new project starts a new history.
    program.messages.answer(QMessageBox::No);
    run("mnuFileNew");
    QTest::qWait(1);
    EXPECT_FALSE(program.find<QAction>("mnuEditUndo")->isEnabled());
    EXPECT_EQ(roomNames(), std::vector<std::string>{"Room 1"});
}

TEST_F(ColdStoreDesktopTest, AFacilityFileOpensWholeAndItsPartitionFollowsTheFreezer) {
    Facility f = chillRoomAndFreezer();
    f.spaces.push_back({"Loading dock", 7, 70});
    f.links.push_back({"Chill room", LinkedPart::Surface, 2, Beyond::Room, "Freezer", {}});
    f.groups[1].diversity = 0.85;
    ASSERT_TRUE(writeFacilityFile(path("store.kelvara").toStdString(), f).ok());

    program.window->commands().openFile(path("store.kelvara"));
    QTest::qWait(1);
    EXPECT_TRUE(program.messages.shown.empty()) << program.messages.texts().front().toStdString();
    EXPECT_EQ(roomNames(), (std::vector<std::string>{"Chill room", "Freezer"}));
    EXPECT_TRUE(program.window->findChild<QDockWidget*>("dckRooms")->isVisible());
    EXPECT_EQ(program.window->windowTitle(), "Kelvara 5.0e - " + path("store.kelvara") + " - Chill room");
    EXPECT_EQ(document.record.intTemp[2], -25);
    auto* list = program.window->findChild<QTreeWidget*>("lstRooms");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), "-25.0 °C");
    EXPECT_FALSE(list->topLevelItem(1)->text(2).isEmpty()); // its required capacity

    // The linked surface shows what it takes, read-only; its right-click menu offers the rest.
    NumericField* partition = program.find<NumericField>("txtIntTemp(2)");
    EXPECT_TRUE(partition->isReadOnly());
    EXPECT_TRUE(partition->toolTip().contains("Freezer"));
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->findChild<QMenu*>("mnuSurfaceLink")->actions())
            if (!a->isSeparator()) offered << a->text() + (a->isChecked() ? " *" : "");
        menu->close();
    });
    emit partition->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(offered,
              QStringList({"As Typed Here", "Room Freezer (-25.0 °C) *", "Space Loading dock (7.0 °C)"}));
    // Wall 1 to the dock: one step, taken back by Undo.
    program.window->linkMenus().link(LinkedPart::Surface, 1, Beyond::Space, "Loading dock");
    EXPECT_EQ(document.record.intTemp[1], 7);
    EXPECT_TRUE(program.find<NumericField>("txtIntTemp(1)")->isReadOnly());
    EXPECT_EQ(undoText(), "&Undo Link Wall 1 to Loading dock");
    run("mnuEditUndo");
    EXPECT_FALSE(program.find<NumericField>("txtIntTemp(1)")->isReadOnly());
    EXPECT_EQ(wholeFacility(rooms, document).links.size(), 1u);

    // The freezer colder: the chill room's partition takes the new temperature.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(rooms.current, 1);
    type("txtRoomTemp", "-28");
    program.window->roomCommands().chooseRoom(0);
    EXPECT_EQ(document.record.intTemp[2], -28);

    // Saved whole, as a facility; read back, every room, space, link and group is there.
    run("mnuFileSave");
    EXPECT_FALSE(document.projectModified);
    auto read = readFacilityFile(path("store.kelvara").toStdString());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->version, 2);
    ASSERT_EQ(read->facility.rooms.size(), 2u);
    EXPECT_EQ(read->facility.rooms[1].record.roomTemp, -28);
    EXPECT_EQ(read->facility.rooms[0].record.intTemp[2], -28);
    EXPECT_EQ(read->facility.spaces.size(), 1u);
    EXPECT_EQ(read->facility.links.size(), 1u);
    EXPECT_DOUBLE_EQ(read->facility.groups[1].diversity, 0.85);

    // Export PDF prints the cold store: its summary, then every room under its name.
    program.dialogs.answer(path("store.pdf"));
    run("mnuFileExportPdf");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program.window->printing().busy(); }, 120000));
    const QString text = testing::pdfRawText(path("store.pdf"));
    EXPECT_TRUE(text.contains("Suction Groups")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Room: Chill room"));
    EXPECT_TRUE(text.contains("Room: Freezer"));
    // The parts chosen last time: only the room shown, without the summary.
    ReportSections sections = readReportSections();
    sections.summary = false;
    sections.allRooms = false;
    ASSERT_TRUE(writeReportSections(sections).ok());
    program.dialogs.answer(path("chill room.pdf"));
    run("mnuFileExportPdf");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program.window->printing().busy(); }, 120000));
    const QString room = testing::pdfRawText(path("chill room.pdf"));
    EXPECT_TRUE(room.contains("Room: Chill room"));
    EXPECT_FALSE(room.contains("Room: Freezer"));
    EXPECT_FALSE(room.contains("Suction Groups"));
    // The box beside the printer offers the choice for a project of several rooms only.
    sections.severalRooms = true;
    ReportSectionsBox box(sections);
    EXPECT_FALSE(box.findChild<QRadioButton*>("optPrintAllRooms")->isChecked());
    box.findChild<QRadioButton*>("optPrintAllRooms")->setChecked(true);
    EXPECT_TRUE(box.sections().allRooms);
    EXPECT_EQ(ReportSectionsBox(ReportSections{}).findChild<QRadioButton*>("optPrintAllRooms"), nullptr);

    // As a .crf file only the current room is kept: the question names the rest.
    program.dialogs.answer(path("chill.crf"));
    program.messages.answer(QMessageBox::Yes);
    run("mnuFileSaveAs");
    ASSERT_FALSE(program.messages.shown.empty());
    EXPECT_TRUE(program.messages.shown.back().text.contains("Freezer"));
    EXPECT_EQ(QFileInfo(path("chill.crf")).size(), 1266);
}

TEST_F(ColdStoreDesktopTest, TheFacilityWindowShowsTheStoreAndEditsItsGroups) {
    Facility f = chillRoomAndFreezer();
    // A partition linked from the chill room only: a check.
    f.links.push_back({"Chill room", LinkedPart::Surface, 2, Beyond::Room, "Freezer", {}});
    ASSERT_TRUE(writeFacilityFile(path("store.kelvara").toStdString(), f).ok());
    program.window->commands().openFile(path("store.kelvara"));
    QTest::qWait(1);

    run("Facility");
    auto* window = program.window->findChild<FacilityWindow*>("frmFacility");
    ASSERT_TRUE(window->isVisible());
    auto* roomTable = window->findChild<QTableWidget*>("grdFacilityRooms");
    ASSERT_EQ(roomTable->rowCount(), 2);
    EXPECT_EQ(roomTable->item(1, 0)->text(), "Freezer");
    auto* groupTable = window->findChild<QTableWidget*>("grdFacilityGroups");
    ASSERT_EQ(groupTable->rowCount(), 2);
    auto* checks = window->findChild<QListWidget*>("lstFacilityChecks");
    ASSERT_GE(checks->count(), 1);
    EXPECT_TRUE(checks->item(0)->text().contains("Freezer")) << checks->item(0)->text().toStdString();

    // The diversity typed into the groups table is a step of the history; the sum is scaled.
    int diversity = -1, required = -1, sum = -1;
    for (int c = 0; c < groupTable->columnCount(); ++c) {
        const QString head = groupTable->horizontalHeaderItem(c)->text();
        if (head.startsWith("Diversity")) diversity = c;
        if (head.startsWith("Required")) required = c;
        if (head.startsWith("Sum")) sum = c;
    }
    ASSERT_GE(diversity, 0);
    groupTable->item(1, diversity)->setText("0.85");
    QTest::qWait(1);
    EXPECT_DOUBLE_EQ(wholeFacility(rooms, document).groups[1].diversity, 0.85);
    EXPECT_EQ(groupTable->item(1, diversity)->text(), "0.85");
    EXPECT_NEAR(groupTable->item(1, required)->text().toDouble(),
                0.85 * groupTable->item(1, sum)->text().toDouble(), 0.02);
    EXPECT_TRUE(undoText().startsWith("&Undo Group "));
    // Out of range: told, and the factor stays.
    groupTable->item(1, diversity)->setText("1.5");
    QTest::qWait(1);
    EXPECT_DOUBLE_EQ(wholeFacility(rooms, document).groups[1].diversity, 0.85);
    ASSERT_FALSE(program.messages.shown.empty());
    EXPECT_TRUE(program.messages.shown.back().text.contains("diversity"));

    // A double-click on a room shows it, the Report window in front.
    roomTable->sortItems(0, Qt::DescendingOrder);
    emit roomTable->cellDoubleClicked(0, 0); // the freezer, now first
    EXPECT_EQ(rooms.current, 1);
    EXPECT_EQ(program.window->activeDocument(), static_cast<DocumentWindow*>(program.window->report()));
}

} // namespace
} // namespace kelvara
