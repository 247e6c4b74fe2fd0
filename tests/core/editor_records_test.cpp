// The records of one opening of a reference editor: one transaction from opening to closing,
// over the program's one connection to the reference database.
#include "refdb/editor_records.h"

#include <gtest/gtest.h>

#include "refdb/pick_list_source.h"
#include "refdb_fixtures.h"

namespace kelvara {
namespace {

using S = std::string;

class EditorRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeReferenceDb(path, test::sampleTables()); }

    // Adds, changes and deletes a record, as a user of the editor might.
    static void editEverything(RecordSet& set) {
        set.addNew();
        set.setField("name", S("Foam glass"));
        set.setField("thickness", int64_t{100});
        set.setField("htk", 0.048);
        ASSERT_TRUE(set.update());
        set.moveFirst();
        set.setField("htk", 0.03);
        ASSERT_TRUE(set.update());
        set.moveNext();
        ASSERT_TRUE(set.deleteCurrent());
    }

    test::TempFolder dir;
    std::string path = dir.file("kelvar.mdb");
};

TEST_F(EditorRecordsTest, UndoingOrDroppingAnOpeningLeavesTheFileByteForByte) {
    ReferenceDatabase database(path);
    PickListSource lists(database, ReferenceTable::Isol);
    ASSERT_TRUE(lists.fill()); // the program holds the file from start-up on
    const auto before = test::readBytes(path);

    for (bool undoExplicitly : {true, false}) {
        auto opened = EditorRecords::open(database, ReferenceTable::Isol);
        ASSERT_TRUE(opened) << opened.error();
        editEverything(opened.value()->set());
        if (undoExplicitly) {
            ASSERT_TRUE(opened.value()->rollback());
        }
        // Otherwise the opening ends without either, as when its window is destroyed.
    }
    EXPECT_FALSE(database.connection().value()->inTransaction());
    EXPECT_EQ(test::readBytes(path), before);
    ASSERT_TRUE(lists.fill());
    EXPECT_EQ(lists.entries(), (std::vector<S>{"(none)", "air gap", "Cork board", "PIR panel"}));
}

TEST_F(EditorRecordsTest, KeptChangesLastBeyondTheRun) {
    {
        ReferenceDatabase database(path);
        auto opened = EditorRecords::open(database, ReferenceTable::Isol);
        ASSERT_TRUE(opened) << opened.error();
        editEverything(opened.value()->set());
        ASSERT_TRUE(opened.value()->commit());
        EXPECT_FALSE(opened.value()->transactionOpen());
    }
    ReferenceDatabase again(path);
    PickListSource lists(again, ReferenceTable::Isol);
    ASSERT_TRUE(lists.fill());
    EXPECT_EQ(lists.entries(), (std::vector<S>{"(none)", "air gap", "Foam glass", "PIR panel"}));
    EXPECT_DOUBLE_EQ(lists.lookupInsulation("PIR panel").value().htk, 0.03);
}

TEST_F(EditorRecordsTest, AFailedOpeningIsToldAsAFailedFillAndLeavesNoTransaction) {
    test::TempFolder other;
    const std::string partial = other.file("kelvar.mdb");
    test::makeReferenceDb(partial, {test::isolRows({{S("Cork"), int64_t{100}, 0.04}})});
    ReferenceDatabase database(partial);
    auto opened = EditorRecords::open(database, ReferenceTable::City);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), tableFailure(partial, ReferenceTable::City, "no such table: city"));
    EXPECT_FALSE(database.connection().value()->inTransaction());
    EXPECT_TRUE(EditorRecords::open(database, ReferenceTable::Isol)); // the next opening begins afresh
}

} // namespace
} // namespace kelvara
