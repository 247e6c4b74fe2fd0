// The Edit menu of the running program: the three reference editors open modally, their kept
// changes reach the pick lists and the windows at once, and a damaged reference file gives
// editors that open disabled.
#include <QAction>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "editor_support.h"
#include "entry/list_field.h"
#include "refdb/database.h"
#include "services/help_viewer.h"

namespace kelvara {
namespace {

using testing::AnsweredMessages;
using testing::Program;
using testing::ProgramFolder;
using testing::whenModal;
using S = std::string;

// Renames the record the editor shows and moves on, so the new name is saved.
void rename(QWidget* editor, const QString& name) {
    auto* box = editor->findChild<QLineEdit*>("txtName");
    box->selectAll();
    QTest::keyClicks(box, name);
    QTest::mouseClick(editor->findChild<QAbstractButton*>("cmdMoveNext"), Qt::LeftButton);
}

void click(QWidget* editor, const char* button) {
    QTest::mouseClick(editor->findChild<QAbstractButton*>(button), Qt::LeftButton);
}

// Moves the editor to the record of that name with the navigator.
void goTo(QWidget* editor, const QString& name) {
    click(editor, "cmdMoveFirst");
    for (int i = 0; i < 20 && editor->findChild<QLineEdit*>("txtName")->text() != name; ++i)
        click(editor, "cmdMoveNext");
    ASSERT_EQ(editor->findChild<QLineEdit*>("txtName")->text(), name);
}

QStringList entries(const QComboBox* list) {
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->itemText(i);
    return all;
}

TEST(EditMenuTest, EachItemOpensItsEditorModallyWithItsHelpTopic) {
    Program program;
    auto shownPage = [&] {
        const QUrl source = program.window->helpViewer().browser()->source();
        return source.fileName() + "#" + source.fragment();
    };
    const struct {
        const char* item;
        const char* window;
        const char* page;
    } items[] = {{"mnuEditIsol", "frmIsol", "editors.html#insulation"},
                 {"mnuEditProd", "frmProd", "editors.html#product"},
                 {"mnuEditCity", "frmCity", "editors.html#city"}};
    for (const auto& c : items) {
        QAction* action = program.find<QAction>(c.item);
        ASSERT_TRUE(action->isEnabled()) << c.item;
        bool shown = false;
        whenModal([&](QWidget* editor) {
            shown = true;
            EXPECT_EQ(editor->objectName(), c.window);
            EXPECT_TRUE(editor->isModal());
            EXPECT_TRUE(editor->findChild<QAbstractButton*>("cmdAddNew")->isEnabled());
            QTest::keyClick(editor->findChild<QLineEdit*>("txtName"), Qt::Key_F1);
            EXPECT_EQ(shownPage(), c.page);
            whenModal([&](QWidget* query) { // Find Record has no topic of its own
                program.window->showHelp(helptopic::kContents);
                const QString contents = shownPage();
                QTest::keyClick(query->findChild<QLineEdit*>("txtQuery"), Qt::Key_F1);
                EXPECT_EQ(shownPage(), contents);
                QTest::keyClick(query, Qt::Key_Escape);
            });
            click(editor, "cmdFind");
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        action->trigger();
        EXPECT_TRUE(shown) << c.item;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(program.lists->database.connection().value()->inTransaction());
    }
    EXPECT_TRUE(program.messages.shown.empty());
}

TEST(EditMenuTest, ADeletedInsulationInUseShowsNoneAndLeavesTheProjectAsModifiedAsItWas) {
    for (bool modifiedBefore : {false, true}) {
        Program program;
        auto* wall = program.find<ListField>("cboIsolName(1)");
        wall->selectByText("Cork");
        ASSERT_EQ(program.session.derived.surfaceInsulation[1], (InsulationProps{80, 0.043}));
        program.session.document.projectModified = modifiedBefore;

        program.messages.answer(QMessageBox::Yes); // Delete current record?
        program.messages.answer(QMessageBox::Yes); // Save changes in database?
        whenModal([](QWidget* editor) {
            goTo(editor, "Cork");
            click(editor, "cmdDelete");
            click(editor, "cmdClose");
        });
        program.find<QAction>("mnuEditIsol")->trigger();

        EXPECT_EQ(wall->currentText(), "(none)");
        EXPECT_EQ(program.session.derived.surfaceInsulation[1], (InsulationProps{0, 0}));
        EXPECT_FALSE(entries(program.find<ListField>("cboIsolName(5)")).contains("Cork"));
        EXPECT_EQ(program.session.document.projectModified, modifiedBefore);
    }
}

TEST(EditMenuTest, ARenamedProductAppearsUnderItsNewNameInEveryGoodsList) {
    Program program;
    program.messages.answer(QMessageBox::Yes);
    whenModal([](QWidget* editor) {
        goTo(editor, "Apples");
        rename(editor, "Green apples");
        click(editor, "cmdClose");
    });
    program.find<QAction>("mnuEditProd")->trigger();
    for (int load = 1; load <= 8; ++load) {
        const QStringList names =
            entries(program.find<ListField>(QStringLiteral("cboProdName(%1)").arg(load)));
        EXPECT_TRUE(names.contains("Green apples")) << load;
        EXPECT_FALSE(names.contains("Apples")) << load;
    }
}

TEST(EditMenuTest, KeptChangesAreThereAtTheNextStartAndUndoneOnesAreNot) {
    Program program;
    program.messages.answer(QMessageBox::Yes);
    whenModal([](QWidget* editor) {
        rename(editor, "Piraeus"); // Athens, the first city
        click(editor, "cmdClose");
    });
    program.find<QAction>("mnuEditCity")->trigger();
    program.messages.answer(QMessageBox::No);
    whenModal([](QWidget* editor) {
        goTo(editor, "Oslo");
        rename(editor, "Bergen");
        click(editor, "cmdClose");
    });
    program.find<QAction>("mnuEditCity")->trigger();

    program.window.reset(); // the program ends and starts again
    program.lists = std::make_unique<ReferenceLists>(program.session.databasePath);
    program.window = std::make_unique<MainWindow>(program.session, *program.lists);
    EXPECT_EQ(entries(program.find<ListField>("cboCityName")),
              QStringList({"(default parameters)", "Oslo", "Piraeus", "Sydney"}));
}

struct Damage {
    const char* what;
    std::function<void(const std::string& path)> make;
    QStringList reported;              // the tables whose lists report a failure
    std::vector<const char*> disabled; // editors that open disabled
};

void changeFile(const std::string& path, const std::string& sql) {
    auto db = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(db.ok()) << db.error();
    ASSERT_TRUE(db.value()->executeScript(sql).ok());
}

class DamagedReferenceFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedReferenceFileTest, TheProgramStartsAndTheAffectedEditorsOpenDisabled) {
    const Damage& damage = GetParam();
    AnsweredMessages messages;
    ProgramFolder folder;
    damage.make(folder.databasePath());
    Session session;
    session.appPath = folder.appPath();
    session.databasePath = folder.databasePath();
    ReferenceLists lists(session.databasePath);
    MainWindow window(session, lists);
    window.show();

    QStringList reported;
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
        reported << shown.text.section('\n', 0, 0).section(" - ", -1);
    }
    EXPECT_EQ(reported, damage.reported);

    for (const char* item : {"mnuEditIsol", "mnuEditProd", "mnuEditCity"}) {
        const bool disabled =
            std::find_if(damage.disabled.begin(), damage.disabled.end(),
                         [&](const char* d) { return QString(d) == item; }) != damage.disabled.end();
        whenModal([disabled, item](QWidget* editor) {
            for (const char* button : {"cmdFind", "cmdAddNew", "cmdDelete"})
                EXPECT_EQ(editor->findChild<QAbstractButton*>(button)->isEnabled(), !disabled)
                    << item << button;
            click(editor, "cmdClose");
        });
        window.findChild<QAction*>(item)->trigger();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(messages.shown.size(), size_t(damage.reported.size())) << "closing asks and reports nothing";
}

const Damage kDamages[] = {
    {"not a database",
     [](const std::string& path) {
         QFile file(QString::fromStdString(path));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write(QByteArray(4096, 'x'));
     },
     {"ISOL", "PROD", "CITY"},
     {"mnuEditIsol", "mnuEditProd", "mnuEditCity"}},
    {"missing table",
     [](const std::string& path) { changeFile(path, "DROP TABLE city;"); },
     {"CITY"},
     {"mnuEditCity"}},
    {"missing field",
     [](const std::string& path) {
         changeFile(path, "CREATE TABLE old AS SELECT name, thickness FROM isol; DROP TABLE isol;"
                          "ALTER TABLE old RENAME TO isol;");
     },
     {"ISOL"},
     {"mnuEditIsol"}},
    // One row that cannot be read is left out and reported; the rest of the table is in use.
    {"unreadable value",
     [](const std::string& path) {
         changeFile(path, "UPDATE prod SET afshc = 'n/a' WHERE name = 'Butter';");
     },
     {"PROD"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedReferenceFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
} // namespace kelvara
