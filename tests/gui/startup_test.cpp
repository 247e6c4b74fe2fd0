#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "services/settings_store.h"
#include "shell/database_choice_dialog.h"
#include "shell/startup.h"
#include "shell_support.h"

namespace kelvara {
namespace {

using testing::AnsweredMessages;
using testing::ProgramFolder;

TEST(StartupTest, ProgramFolderEndsInExactlyOneSeparator) {
    EXPECT_EQ(programFolder("/opt/kelvara"), "/opt/kelvara/");
    EXPECT_EQ(programFolder("/opt/kelvara/"), "/opt/kelvara/");
    EXPECT_EQ(programFolder("/"), "/");
    EXPECT_EQ(programFolder("  /opt/kelvara  "), "/opt/kelvara/");
}

TEST(StartupTest, StoredUnitsTextGivesTheStartingUnitSystem) {
    const struct {
        const char* stored;
        UnitSystem expected;
    } cases[] = {
        {"0", UnitSystem::International},   {"1", UnitSystem::American},
        {"", UnitSystem::International},    {" 1", UnitSystem::American},
        {"1 (US)", UnitSystem::American},   {"0.6", UnitSystem::American},
        {"1.5", UnitSystem::International}, // rounds to 2: not a unit system the View menu offers
        {"2", UnitSystem::International},   {"-1", UnitSystem::International},
        {"abc", UnitSystem::International}, {"1e400", UnitSystem::International},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unitSystemFromSetting(c.stored), c.expected) << "stored \"" << c.stored << "\"";
}

TEST(StartupTest, StoredDatabaseIsUsedUnchangedWithoutAsking) {
    ProgramFolder folder;
    AnsweredMessages messages; // any question would fail the test
    ASSERT_TRUE(WriteStartupSetting(kDatabaseFileKey, "my climate.db").ok());
    ASSERT_TRUE(WriteStartupSetting(kUnitsKey, "1").ok());
    Session session;
    ASSERT_TRUE(settleStartup(session, "/opt/kelvara"));
    EXPECT_EQ(session.appPath, "/opt/kelvara/");
    EXPECT_EQ(session.databasePath, "/opt/kelvara/my climate.db");
    EXPECT_EQ(session.unitSystem, UnitSystem::American);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(StartupTest, SettingsAreKeptUnderTheProgramNameInSectionStartup) {
    ProgramFolder folder;
    ASSERT_TRUE(WriteStartupSetting(kUnitsKey, "1").ok());
    EXPECT_EQ(ReadStartupSetting(kUnitsKey), "1");
    EXPECT_EQ(ReadStartupSetting(kDatabaseFileKey), "");
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Kelvara", "Kelvara 5.0e");
    EXPECT_EQ(store.value("Startup/Units").toString(), "1");
    EXPECT_TRUE(store.fileName().startsWith(folder.file("config"))) << store.fileName().toStdString();
}

struct DatabaseChoiceTest : ::testing::Test {
    ProgramFolder folder;
    AnsweredMessages messages;
    DatabaseChoiceDialog dialog;

    void SetUp() override { dialog.show(); }
    QRadioButton* option(int i) { return dialog.findChild<QRadioButton*>(QString("optDataBase(%1)").arg(i)); }
    void clickDone() { QTest::mouseClick(dialog.findChild<QPushButton*>("cmdDone"), Qt::LeftButton); }
};

TEST_F(DatabaseChoiceTest, ShowsItsTextsWithTheWorldDatabaseSelected) {
    EXPECT_EQ(dialog.windowTitle(), "Kelvara Database Choice");
    ASSERT_TRUE(option(0) && option(1));
    EXPECT_EQ(option(0)->text(), "Countries of the World");
    EXPECT_EQ(option(1)->text(), "USA, Canada, Mexico");
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_EQ(dialog.chosenCaption(), "Countries of the World");
    EXPECT_TRUE(option(0)->y() < option(1)->y());
}

TEST_F(DatabaseChoiceTest, YesWritesTheChosenDatabaseAndItsUnits) {
    const struct {
        int option;
        const char* caption;
        const char* databaseFile;
        const char* units;
    } cases[] = {{0, "Countries of the World", "kelvar.mdb", "0"},
                 {1, "USA, Canada, Mexico", "kelvarna.mdb", "1"}};
    for (const auto& c : cases) {
        dialog.show();
        QTest::mouseClick(option(c.option), Qt::LeftButton);
        messages.answer(QMessageBox::Yes);
        clickDone();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().icon, QMessageBox::Question);
        EXPECT_EQ(messages.shown.back().text,
                  QString("You have chosen '%1' database. Do you want to set it up?").arg(c.caption));
        EXPECT_EQ(ReadStartupSetting(kDatabaseFileKey), c.databaseFile);
        EXPECT_EQ(ReadStartupSetting(kUnitsKey), c.units);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.programEnded());
    }
}

TEST_F(DatabaseChoiceTest, NoKeepsTheDialogOpenWithItsSelectionAndWritesNothing) {
    QTest::mouseClick(option(1), Qt::LeftButton);
    messages.answer(QMessageBox::No);
    clickDone();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_EQ(ReadStartupSetting(kDatabaseFileKey), "");
    QTest::keyClick(&dialog, Qt::Key_Escape); // no way out but Done and the close box
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DatabaseChoiceTest, CancelAndTheCloseBoxEndTheProgramWithoutWriting) {
    messages.answer(QMessageBox::Cancel);
    clickDone();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.programEnded());

    DatabaseChoiceDialog second;
    second.show();
    second.close(); // the title-bar close box: no question
    EXPECT_TRUE(second.programEnded());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ReadStartupSetting(kDatabaseFileKey), "");
    EXPECT_EQ(ReadStartupSetting(kUnitsKey), "");
}

TEST(StartupDialogTest, FirstRunAsksForTheDatabaseBeforeAnythingElse) {
    ProgramFolder folder;
    AnsweredMessages messages;
    // Choose the North American set in the dialog that start-up opens.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<DatabaseChoiceDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QRadioButton*>("optDataBase(1)"), Qt::LeftButton);
        messages.answer(QMessageBox::Yes);
        dialog->confirmChoice();
    });
    Session session;
    ASSERT_TRUE(settleStartup(session, "/opt/kelvara/"));
    EXPECT_EQ(session.databasePath, "/opt/kelvara/kelvarna.mdb");
    EXPECT_EQ(session.unitSystem, UnitSystem::American);
}

TEST(StartupDialogTest, LeavingTheFirstRunDialogEndsTheStartUp) {
    ProgramFolder folder;
    AnsweredMessages messages;
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    Session session;
    EXPECT_FALSE(settleStartup(session, "/opt/kelvara/"));
    EXPECT_EQ(ReadStartupSetting(kDatabaseFileKey), "");
}

} // namespace
} // namespace kelvara
