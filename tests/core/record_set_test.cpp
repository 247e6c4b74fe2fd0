// The database layer on real SQLite files: walking, reading, finding, writing, transactions.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "refdb/database.h"
#include "refdb/record_set.h"
#include "refdb_fixtures.h"

namespace kelvara {
namespace {

using S = std::string;

class RecordSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeReferenceDb(path, test::sampleTables());
        auto opened = Database::open(path, OpenMode::Exclusive);
        ASSERT_TRUE(opened) << opened.error();
        db = opened.value();
    }
    RecordSet isol() {
        auto set = RecordSet::open(db, "isol");
        EXPECT_TRUE(set) << set.error();
        return std::move(set).value();
    }
    std::vector<std::string> namesInOrder(RecordSet& set) {
        std::vector<std::string> names;
        for (set.moveFirst(); !set.eof(); set.moveNext())
            names.push_back(set.readText("name").value());
        return names;
    }

    test::TempFolder dir;
    std::string path = dir.file("kelvar.mdb");
    std::shared_ptr<Database> db;
};

TEST_F(RecordSetTest, WalksEveryRecordOnceInTableOrder) {
    RecordSet set = isol();
    EXPECT_FALSE(set.eof()); // stands on the first record after opening
    EXPECT_EQ(set.readText("name").value(), "PIR panel");
    EXPECT_EQ(set.recordCount(), 3);
    EXPECT_EQ(namesInOrder(set), (std::vector<S>{"PIR panel", "Cork board", "air gap"}));
    EXPECT_TRUE(set.eof());
    set.moveLast();
    EXPECT_EQ(set.readText("name").value(), "air gap");
    set.movePrevious();
    EXPECT_EQ(set.readText("name").value(), "Cork board");
    set.moveFirst();
    set.movePrevious();
    EXPECT_TRUE(set.bof());
    EXPECT_FALSE(set.readText("name"));
}

TEST_F(RecordSetTest, ReadingAnEmptyOrNonNumericValueFailsWithADescription) {
    RecordSet set = isol();
    struct Case {
        FieldValue stored;
        const char* expected; // part of the description, or "" when the read succeeds
    } cases[] = {
        {std::monostate{}, "The field htk of the record \"PIR panel\" in table isol is empty."},
        {S(""), "is empty"},
        {S("  "), "is empty"},
        {S("abc"), "holds \"abc\", which is not a number"},
        {S("0.5x"), "which is not a number"},
        {S(" 0.5 "), ""},
        {int64_t{2}, ""},
    };
    for (const auto& c : cases) {
        set.moveFirst();
        set.setField("htk", c.stored);
        ASSERT_TRUE(set.update());
        auto read = set.readReal("htk");
        if (*c.expected == 0) {
            EXPECT_TRUE(read) << read.error();
        } else {
            ASSERT_FALSE(read);
            EXPECT_NE(read.error().find(c.expected), std::string::npos) << read.error();
        }
    }
    auto missing = set.readReal("density");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "Table isol has no field density.");
}

TEST_F(RecordSetTest, FindFirstTakesTheNameAsDataAndIgnoresLetterCase) {
    RecordSet set = isol();
    for (S name : {"O'Brien wool", "x' OR '1'='1", "a'); DROP TABLE isol;--", "%", "_"}) {
        set.addNew();
        set.setField("name", name);
        ASSERT_TRUE(set.update()) << name;
    }
    struct Case {
        S wanted;
        S found; // "" when nothing matches
    } cases[] = {
        {"cork BOARD", "Cork board"},
        {"O'Brien wool", "O'Brien wool"},
        {"x' OR '1'='1", "x' OR '1'='1"},
        {"a'); DROP TABLE isol;--", "a'); DROP TABLE isol;--"},
        {"%", "%"},
        {"Cork", ""},
        {"' OR name LIKE '%", ""},
    };
    for (const auto& c : cases) {
        set.moveFirst();
        auto found = set.findFirst(c.wanted);
        ASSERT_TRUE(found) << found.error();
        EXPECT_EQ(found.value(), !c.found.empty()) << c.wanted;
        EXPECT_EQ(set.readText("name").value(), c.found.empty() ? "PIR panel" : c.found) << c.wanted;
    }
    EXPECT_EQ(isol().recordCount(), 8);
}

TEST_F(RecordSetTest, FirstNameWithinTheTextInTableOrderIgnoringLetterCase) {
    RecordSet set = isol();
    set.moveLast();
    struct Case {
        S text;
        S found; // "" when no name occurs within the text
    } cases[] = {
        {"Cork board", "Cork board"},
        {"CORK BOARD, 100 mm", "Cork board"},
        {"an air gap behind a PIR panel", "PIR panel"}, // both occur; the first in table order wins
        {"Cork", ""},                                   // the text must hold the whole name
        {"", ""},
    };
    for (const auto& c : cases) {
        auto found = set.firstNameWithin(c.text);
        ASSERT_TRUE(found) << found.error();
        EXPECT_EQ(set.readText("name").value(), "air gap") << "the search does not move";
        if (c.found.empty()) {
            EXPECT_FALSE(found.value()) << c.text;
            continue;
        }
        ASSERT_TRUE(found.value()) << c.text;
        ASSERT_TRUE(set.moveToBookmark(*found.value()));
        EXPECT_EQ(set.readText("name").value(), c.found) << c.text;
        set.moveLast();
    }
}

TEST_F(RecordSetTest, AddDeleteAndPositionMarks) {
    RecordSet set = isol();
    set.moveNext();
    auto cork = set.bookmark();
    ASSERT_TRUE(cork);

    set.addNew();
    set.setField("name", S("Foam glass"));
    set.setField("thickness", int64_t{100});
    set.setField("htk", 0.048);
    ASSERT_TRUE(set.update());
    EXPECT_EQ(set.readText("name").value(), "Foam glass"); // the new record is current and last
    EXPECT_EQ(set.recordCount(), 4);
    set.moveNext();
    EXPECT_TRUE(set.eof());

    ASSERT_TRUE(set.moveToBookmark(*cork));
    EXPECT_EQ(set.readText("name").value(), "Cork board");
    ASSERT_TRUE(set.deleteCurrent());
    EXPECT_FALSE(set.readText("name")); // gone, though still current
    set.moveNext();                     // goes on with the record that followed
    EXPECT_EQ(set.readText("name").value(), "air gap");
    EXPECT_FALSE(set.moveToBookmark(*cork));
    EXPECT_EQ(namesInOrder(set), (std::vector<S>{"PIR panel", "air gap", "Foam glass"}));

    set.moveLast();
    ASSERT_TRUE(set.deleteCurrent());
    set.moveNext();
    EXPECT_TRUE(set.eof()); // the deleted record was the last one
    EXPECT_EQ(isol().recordCount(), 2);
}

TEST_F(RecordSetTest, DuplicateNameRefusalIsToldApartFromOtherRefusals) {
    RecordSet set = isol();
    set.addNew();
    set.setField("name", S("pir PANEL"));
    WriteResult duplicate = set.update();
    EXPECT_TRUE(duplicate.duplicateName()) << duplicate.description;
    EXPECT_EQ(duplicate.description, "Table isol already holds a record named \"pir PANEL\".");
    EXPECT_TRUE(set.adding()); // the refused record stays current and unsaved

    set.moveFirst();
    set.moveNext();
    set.setField("name", S("Air Gap"));
    EXPECT_TRUE(set.update().duplicateName());

    set.addNew();
    set.setField("thickness", int64_t{10}); // no name at all
    WriteResult other = set.update();
    EXPECT_FALSE(other.ok());
    EXPECT_FALSE(other.duplicateName());
    EXPECT_NE(other.description.find("NOT NULL"), std::string::npos) << other.description;
    EXPECT_EQ(isol().recordCount(), 3);
}

TEST_F(RecordSetTest, RollbackUndoesAndCommitKeeps) {
    RecordSet set = isol();
    ASSERT_TRUE(db->begin());
    set.addNew();
    set.setField("name", S("Temporary"));
    ASSERT_TRUE(set.update());
    set.moveFirst();
    ASSERT_TRUE(set.deleteCurrent());
    ASSERT_TRUE(db->rollback());
    RecordSet fresh = isol();
    EXPECT_EQ(namesInOrder(fresh), (std::vector<S>{"PIR panel", "Cork board", "air gap"}));

    {
        ASSERT_TRUE(db->begin());
        RecordSet again = isol();
        again.addNew();
        again.setField("name", S("Kept"));
        ASSERT_TRUE(again.update());
        ASSERT_TRUE(db->commit());
    }
    set = RecordSet();
    fresh = RecordSet();
    db.reset(); // the last holder of the connection closes the file
    auto reopened = Database::open(path, OpenMode::Exclusive);
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ(RecordSet::open(reopened.value(), "isol").value().recordCount(), 4);
}

TEST(DatabaseOpenTest, FailuresCarryTheEnginesDescription) {
    test::TempFolder dir;
    auto missing = Database::open(dir.file("absent.mdb"), OpenMode::Exclusive);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), std::string("unable to open database file: ") + std::strerror(ENOENT));
    EXPECT_FALSE(std::filesystem::exists(dir.file("absent.mdb"))); // never creates a new file

    {
        std::ofstream junk(dir.file("junk.mdb"));
        junk << std::string(4096, 'x');
    }
    for (OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        auto junk = Database::open(dir.file("junk.mdb"), mode);
        ASSERT_FALSE(junk);
        EXPECT_EQ(junk.error(), "file is not a database");
    }

    auto table = Database::create(dir.file("one.mdb"), OpenMode::Exclusive);
    ASSERT_TRUE(table);
    auto set = RecordSet::open(table.value(), "prod");
    ASSERT_FALSE(set);
    EXPECT_EQ(set.error(), "no such table: prod");
}

TEST(DatabaseLockTest, AFileHeldByAnotherProcessCannotBeOpenedUntilReleased) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    test::makeReferenceDb(path, test::sampleTables());
    {
        test::OtherProcessHolding other(path);
        ASSERT_TRUE(other.holding());
        auto opened = Database::open(path, OpenMode::Exclusive);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error(), "database is locked");
    }
    auto opened = Database::open(path, OpenMode::Exclusive);
    EXPECT_TRUE(opened) << opened.error();
}

// A reader (kelvara-calc) waits some seconds for the desktop program to store an editor's
// change; when the file stays held, the failure names who holds it.
TEST(DatabaseLockTest, AReaderWaitsForTheHolderAndNamesItWhenTheFileStaysHeld) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    test::makeReferenceDb(path, test::sampleTables());
    auto other = std::make_unique<test::OtherProcessHolding>(path);
    ASSERT_TRUE(other->holding());
    auto refused = Database::open(path, OpenMode::ReadOnly);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "database is locked (held by process " + std::to_string(other->pid()) + " (test_core))");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        other.reset();
    });
    auto waited = Database::open(path, OpenMode::ReadOnly);
    release.join();
    EXPECT_TRUE(waited) << waited.error();
}

// kelvara-calc only reads: it changes nothing, and the program waits out a read in progress
// instead of reporting the file as locked.
TEST(DatabaseLockTest, AReaderChangesNothingAndTheProgramWaitsForItsRead) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    test::makeReferenceDb(path, test::sampleTables());
    const auto before = test::readBytes(path);

    auto reader = Database::open(path, OpenMode::ReadOnly);
    ASSERT_TRUE(reader) << reader.error();
    EXPECT_FALSE(reader.value()->executeScript("DELETE FROM isol"));
    ASSERT_TRUE(reader.value()->executeScript("BEGIN; SELECT count(*) FROM isol;")); // reading now
    std::thread finishing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        reader.value()->executeScript("COMMIT");
    });
    auto program = Database::open(path, OpenMode::Exclusive);
    finishing.join();
    EXPECT_TRUE(program) << program.error();
    program = Failure{"closed"};
    EXPECT_EQ(test::readBytes(path), before);
}

} // namespace
} // namespace kelvara
