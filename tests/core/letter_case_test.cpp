// Names that differ only in letter case are one name, for every letter a project file can
// hold: in the record sets of the editors (duplicates, Find), in the pick lists' order, and
// in the look-up behind a list entry, even over a table made outside the program.
#include <gtest/gtest.h>

#include "project/windows1252.h"
#include "refdb/pick_list_source.h"
#include "refdb/record_set.h"
#include "refdb_fixtures.h"

namespace kelvara {
namespace {

using S = std::string;

TEST(LetterCaseTest, EveryCapitalOfTheCodePageHasItsSmallLetter) {
    struct Case {
        const char* text;
        const char* lower;
    } cases[] = {
        {"PIR Panel", "pir panel"},
        {"\xC3\x96lfeld", "\xC3\xB6lfeld"},                                                       // Ölfeld
        {"\xC3\x80\xC3\x89\xC3\x91\xC3\x98\xC3\x9E", "\xC3\xA0\xC3\xA9\xC3\xB1\xC3\xB8\xC3\xBE"}, // ÀÉÑØÞ
        {"\xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8", "\xC5\xA1\xC5\x93\xC5\xBE\xC3\xBF"},                 // ŠŒŽŸ
        {"\xC3\x97 \xC3\x9F \xC2\xB5 \xC6\x92", "\xC3\x97 \xC3\x9F \xC2\xB5 \xC6\x92"}, // × ß µ ƒ: no pair
        {"\xD0\x96", "\xD0\x96"},   // a Cyrillic capital is no letter of the code page
        {"A\xFF\xC3", "a\xFF\xC3"}, // bytes that are not UTF-8 stay as they are
    };
    for (const auto& c : cases)
        EXPECT_EQ(lowerCaseWindows1252(c.text), c.lower) << c.text;
}

class LetterCaseRecordSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeReferenceDb(path, {test::isolRows({{S("Cork board"), int64_t{100}, 0.040},
                                                     {S("\xC3\x96lfeld"), int64_t{50}, 0.05}})});
        db = Database::open(path, OpenMode::Exclusive).value();
        set = RecordSet::open(db, "isol").value();
    }
    test::TempFolder dir;
    std::string path = dir.file("kelvar.mdb");
    std::shared_ptr<Database> db;
    RecordSet set;
};

TEST_F(LetterCaseRecordSetTest, ANameDifferingOnlyInCaseIsADuplicate) {
    set.addNew();
    set.setField("name", S("\xC3\xB6lfeld")); // ölfeld
    WriteResult added = set.update();
    EXPECT_TRUE(added.duplicateName()) << added.description;
    EXPECT_EQ(added.description, "Table isol already holds a record named \"\xC3\xB6lfeld\".");

    set.moveFirst(); // Cork board may not take the name either
    set.setField("name", S("\xC3\x96LFELD"));
    EXPECT_TRUE(set.update().duplicateName());

    set.moveLast(); // the record itself may change the case of its own name
    set.setField("name", S("\xC3\x96LFELD"));
    EXPECT_TRUE(set.update().ok());
    set.setField("htk", 0.06); // and its other fields, of course
    EXPECT_TRUE(set.update().ok());
    EXPECT_EQ(RecordSet::open(db, "isol").value().recordCount(), 2);
}

TEST_F(LetterCaseRecordSetTest, FindAndSearchFindOneFromTheOther) {
    auto found = set.findFirst("\xC3\xB6lfeld");
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_TRUE(found.value());
    EXPECT_EQ(set.readText("name").value(), "\xC3\x96lfeld");

    set.moveFirst();
    auto within = set.firstNameWithin("\xC3\xB6LFELD, 100 mm");
    ASSERT_TRUE(within.ok()) << within.error();
    ASSERT_TRUE(within.value());
    ASSERT_TRUE(set.moveToBookmark(*within.value()));
    EXPECT_EQ(set.readText("name").value(), "\xC3\x96lfeld");
}

// A table written by another tool, without the unique index, holding two names that differ
// only in case: the fill names them, and each list entry looks up its own record.
TEST(LetterCasePickListTest, ATableMadeElsewhereWithNamesDifferingInCaseIsReported) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    {
        auto db = Database::create(path, OpenMode::Exclusive);
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(db.value()->executeScript(
            "CREATE TABLE isol (name TEXT, thickness INTEGER, htk REAL);"
            "INSERT INTO isol VALUES ('PIR panel', 120, 0.022), ('Cork', 100, 0.04),"
            " ('PIR PANEL', 80, 0.03), ('\xC3\xB6lfeld', 50, 0.05), ('\xC3\x96lfeld', 60, 0.06);"));
    }
    ReferenceDatabase db(path, OpenMode::ReadOnly);
    PickListSource isol(db, ReferenceTable::Isol);
    ASSERT_TRUE(isol.fill());
    EXPECT_EQ(isol.entries(),
              (std::vector<S>{"(none)", "Cork", "PIR PANEL", "PIR panel", "\xC3\x96lfeld", "\xC3\xB6lfeld"}));
    ASSERT_TRUE(isol.rowWarning());
    EXPECT_NE(
        isol.rowWarning()->find("The names \"PIR panel\" and \"PIR PANEL\" in table isol differ only in "
                                "letter case; each record keeps its own values."),
        std::string::npos)
        << *isol.rowWarning();
    EXPECT_NE(isol.rowWarning()->find("The names \"\xC3\xB6lfeld\" and \"\xC3\x96lfeld\""), std::string::npos)
        << *isol.rowWarning();

    struct Case {
        const char* name;
        int32_t thickness;
    } cases[] = {{"PIR panel", 120},    {"PIR PANEL", 80},     {"pir Panel", 120},
                 {"\xC3\x96lfeld", 60}, {"\xC3\xB6lfeld", 50}, {"\xC3\x96LFELD", 50}};
    for (const auto& c : cases) {
        auto props = isol.lookupInsulation(c.name);
        ASSERT_TRUE(props.ok()) << props.error();
        EXPECT_EQ(props.value().thickness, c.thickness) << c.name;
    }
}

TEST(LetterCasePickListTest, ASoundTableSaysNothing) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    test::makeReferenceDb(path, test::sampleTables());
    ReferenceDatabase db(path, OpenMode::ReadOnly);
    PickListSource isol(db, ReferenceTable::Isol);
    ASSERT_TRUE(isol.fill());
    EXPECT_FALSE(isol.rowWarning());
}

} // namespace
} // namespace kelvara
