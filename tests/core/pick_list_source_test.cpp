// Filling the pick lists from a reference table and looking up the record behind a name.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "refdb/default_climate.h"
#include "refdb/pick_list_source.h"
#include "refdb_fixtures.h"

namespace kelvara {
namespace {

using S = std::string;
using Rows = std::vector<std::vector<FieldValue>>;

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

TEST(PickListSourceTest, ListsTopEntryThenNamesInAlphabeticalOrder) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    test::makeReferenceDb(path, {test::isolRows({{S("cork"), int64_t{100}, 0.04},
                                                 {S("PIR"), int64_t{120}, 0.022},
                                                 {S("Alu foil"), int64_t{25}, 0.5},
                                                 {S("apple wood"), int64_t{25}, 0.13},
                                                 {S("O'Brien"), int64_t{25}, 0.13}}),
                                 test::prodRows({}), test::cityRows({})});
    ReferenceDatabase db(path);
    PickListSource isol(db, ReferenceTable::Isol), prod(db, ReferenceTable::Prod),
        city(db, ReferenceTable::City);
    // The three windows share the one exclusive connection.
    ASSERT_TRUE(isol.fill());
    ASSERT_TRUE(prod.fill());
    ASSERT_TRUE(city.fill());
    EXPECT_EQ(isol.entries(), (std::vector<S>{"(none)", "Alu foil", "apple wood", "cork", "O'Brien", "PIR"}));
    EXPECT_FALSE(isol.detached());
    // An empty table fills without failure and offers only the top entry.
    EXPECT_EQ(prod.entries(), std::vector<S>{"(none)"});
    EXPECT_EQ(city.entries(), std::vector<S>{"(default parameters)"});
}

TEST(PickListSourceTest, SortIgnoresLetterCaseThenOrdersByBytes) {
    struct Case {
        const char* a;
        const char* b;
        bool before;
    } cases[] = {
        {"apple", "Banana", true},
        {"Banana", "apple", false},
        {"ABC", "abc", true},
        {"abc", "ABC", false},
        {"Ab", "abc", true},
        {"a b", "ab", true},
        {"Z", "\xC3\x84pfel", true},
        // Every letter of the code page, not only A-Z: Ölfeld and ölfeld sort as one name.
        {"\xC3\xB6lfeld", "\xC3\x96lfeld2", true},
        {"\xC3\x96lfeld", "\xC3\xB6lfeld", true},
        {"\xC5\xA1ibenik", "\xC5\xA0IBENIK", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pickListBefore(c.a, c.b), c.before) << c.a << " / " << c.b;
}

struct FailureCase {
    const char* what;
    std::function<void(const std::string& path)> make; // makes the file (or not)
    ReferenceTable table;
    std::string description; // the second line of the warning
};

class FillFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FillFailureTest, ReportsPathAndTableThenTheDescriptionAndDetaches) {
    const FailureCase& c = GetParam();
    test::TempFolder dir;
    const std::string path = dir.file("Calc/kelvar.mdb");
    std::filesystem::create_directory(dir.file("Calc"));
    c.make(path);
    const auto before = test::readBytes(path);
    // kelvara-calc only reads the file and the desktop program holds it: both fail alike,
    // and the reader leaves the file as it was.
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Exclusive}) {
        ReferenceDatabase db(path, mode);
        PickListSource source(db, c.table);
        Status filled = source.fill();
        ASSERT_FALSE(filled);
        // The path as it is spelt: another letter case names another file here.
        const std::string expected =
            path + " - " + upper(std::string(tableName(c.table))) + "\n" + c.description;
        EXPECT_EQ(filled.error(), expected);
        EXPECT_TRUE(source.detached());
        EXPECT_EQ(source.entries(), std::vector<S>{std::string(topEntry(c.table))});
        EXPECT_FALSE(source.lookupInsulation("PIR panel"));
        if (mode == OpenMode::ReadOnly) {
            EXPECT_EQ(test::readBytes(path), before);
        }
    }
}

const FailureCase kFailures[] = {
    {"missing file", [](const std::string&) {}, ReferenceTable::Isol,
     std::string("unable to open database file: ") + std::strerror(ENOENT)},
    {"missing table", [](const std::string& p) { test::makeReferenceDb(p, {test::isolRows({})}); },
     ReferenceTable::City, "no such table: city"},
    {"missing field",
     [](const std::string& p) {
         auto db = Database::create(p, OpenMode::Exclusive);
         ASSERT_TRUE(db.value()->executeScript("CREATE TABLE isol (name TEXT, thickness INTEGER);"
                                               "INSERT INTO isol VALUES ('Cork', 100);"));
     },
     ReferenceTable::Isol, "Table isol has no field htk."},
    {"not a database",
     [](const std::string& p) {
         std::ofstream junk(p);
         junk << std::string(2048, 'x');
     },
     ReferenceTable::Prod, "file is not a database"},
    {"empty file", [](const std::string& p) { std::ofstream{p}; }, ReferenceTable::Isol,
     "no such table: isol"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FillFailureTest, ::testing::ValuesIn(kFailures), [](const auto& info) {
    std::string name = info.param.what;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// Rows written by other means than the editors: a name the project file cannot hold is left
// out of the lists (it would be cut on saving and lost on reopening), a number outside its
// editor's range is used as stored; both are reported naming the row.
TEST(PickListSourceTest, RowsTheEditorsWouldRefuseAreReportedNamingTheRow) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    const S isol20(20, 'i'), isol21(21, 'i'), prod25(25, 'p'), prod26(26, 'p'), city30(30, 'c'),
        city31(31, 'c');
    test::makeReferenceDb(path, {test::isolRows({{isol20, int64_t{100}, 0.04},
                                                 {isol21, int64_t{100}, 0.04},
                                                 {S("Thin"), int64_t{-5}, 0.04}}),
                                 test::prodRows({{prod25, int64_t{84}, -1.1, 3.81, 1.9, 0.01, 0.1},
                                                 {prod26, int64_t{84}, -1.1, 3.81, 1.9, 0.01, 0.1}}),
                                 test::cityRows({{city30, int64_t{10}, int64_t{30}, int64_t{50}},
                                                 {city31, int64_t{10}, int64_t{30}, int64_t{50}},
                                                 {S("Hot"), int64_t{10}, int64_t{1000000}, int64_t{50}}})});
    ReferenceDatabase db(path, OpenMode::ReadOnly);
    struct Case {
        ReferenceTable table;
        std::vector<S> entries;
        std::vector<S> complaints;
    } cases[] = {
        {ReferenceTable::Isol,
         {"(none)", isol20, "Thin"},
         {"The name \"" + isol21 +
              "\" in table isol has 21 characters; a project file keeps at most 20. "
              "It is left out of the lists.",
          "The field thickness of the record \"Thin\" in table isol holds -5, outside its range 25 to "
          "1000."}},
        {ReferenceTable::Prod,
         {"(none)", prod25},
         {"The name \"" + prod26 +
          "\" in table prod has 26 characters; a project file keeps at most 25. "
          "It is left out of the lists."}},
        {ReferenceTable::City,
         {"(default parameters)", city30, "Hot"},
         {"The name \"" + city31 +
              "\" in table city has 31 characters; a project file keeps at most 30. "
              "It is left out of the lists.",
          "The field hwtemp of the record \"Hot\" in table city holds 1000000, outside its range 20 to 50."}},
    };
    for (const auto& c : cases) {
        PickListSource source(db, c.table);
        ASSERT_TRUE(source.fill());
        EXPECT_EQ(source.entries(), c.entries);
        std::string expected = path + " - " + upper(std::string(tableName(c.table)));
        for (const auto& complaint : c.complaints)
            expected += "\n" + complaint;
        ASSERT_TRUE(source.rowWarning());
        EXPECT_EQ(*source.rowWarning(), expected);
    }
    PickListSource isol(db, ReferenceTable::Isol);
    ASSERT_TRUE(isol.fill());
    EXPECT_FALSE(isol.lookupInsulation(isol21));
    EXPECT_EQ(isol.lookupInsulation("Thin").value().thickness, -5); // used as stored
}

// A row that cannot be read (no name, a number empty or not a number) is left out and
// reported naming it; the rest of the table stays in use, so a project naming one of the
// other rows keeps its values.
TEST(PickListSourceTest, ARowThatCannotBeReadIsLeftOutAndTheRestIsUsed) {
    struct Case {
        const char* what;
        ReferenceTable table;
        std::function<void(const std::string& path)> make;
        std::vector<S> entries;
        std::string complaint;
    } cases[] = {
        {"no name",
         ReferenceTable::Isol,
         [](const std::string& p) { // a table made elsewhere, without the rule that a name is needed
             auto db = Database::create(p, OpenMode::Exclusive);
             ASSERT_TRUE(
                 db.value()->executeScript("CREATE TABLE isol (name TEXT, thickness INTEGER, htk REAL);"
                                           "INSERT INTO isol VALUES ('PIR panel', 120, 0.022);"
                                           "INSERT INTO isol VALUES (NULL, 100, 0.04);"));
         },
         {"(none)", "PIR panel"},
         "The field name of record 2 in table isol is empty."},
        {"empty htk",
         ReferenceTable::Isol,
         [](const std::string& p) {
             test::makeReferenceDb(p, {test::isolRows({{S("PIR panel"), int64_t{120}, 0.022},
                                                       {S("Cork"), int64_t{100}, std::monostate{}}})});
         },
         {"(none)", "PIR panel"},
         "The field htk of the record \"Cork\" in table isol is empty."},
        {"text in a numeric field",
         ReferenceTable::Prod,
         [](const std::string& p) {
             test::makeReferenceDb(
                 p, {test::prodRows({{S("Apples"), int64_t{84}, -1.1, 3.81, 1.9, S("n/a"), 0.1},
                                     {S("Pears"), int64_t{84}, -1.6, 3.6, 1.9, 0.01, 0.1}})});
         },
         {"(none)", "Pears"},
         "The field respsh of the record \"Apples\" in table prod holds \"n/a\", which is not a number."},
        {"whole number too large",
         ReferenceTable::City,
         [](const std::string& p) {
             test::makeReferenceDb(p, {test::cityRows({{S("Atlantis"), 1e12, int64_t{30}, int64_t{50}},
                                                       {S("Oslo"), int64_t{60}, int64_t{24}, int64_t{60}}})});
         },
         {"(default parameters)", "Oslo"},
         "The field geolat of the record \"Atlantis\" in table city is too large for a whole number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const std::string path = dir.file("kelvar.mdb");
        c.make(path);
        ReferenceDatabase db(path, OpenMode::ReadOnly);
        PickListSource source(db, c.table);
        ASSERT_TRUE(source.fill());
        EXPECT_FALSE(source.detached());
        EXPECT_EQ(source.entries(), c.entries);
        ASSERT_TRUE(source.rowWarning());
        EXPECT_EQ(*source.rowWarning(), path + " - " + upper(std::string(tableName(c.table))) + "\n" +
                                            c.complaint + " The record is left out of the lists.");
    }
}

TEST(PickListSourceTest, AFileLockedByAnotherProcessFailsEachFillAndALaterFillRecovers) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    test::makeReferenceDb(path, test::sampleTables());
    ReferenceDatabase db(path);
    PickListSource isol(db, ReferenceTable::Isol), city(db, ReferenceTable::City);

    {
        test::OtherProcessHolding other(path);
        ASSERT_TRUE(other.holding());
        for (PickListSource* source : {&isol, &city}) {
            Status filled = source->fill();
            ASSERT_FALSE(filled);
            EXPECT_EQ(filled.error().substr(filled.error().find('\n') + 1), "database is locked");
            EXPECT_TRUE(source->detached());
        }
    }
    ASSERT_TRUE(isol.fill());
    EXPECT_EQ(isol.entries().size(), 4u);
    EXPECT_FALSE(isol.detached());
}

TEST(ReferenceLookupTest, RoundsAndAppliesTheRespirationFloor) {
    test::TempFolder dir;
    const std::string path = dir.file("kelvar.mdb");
    test::makeReferenceDb(path, {test::isolRows({{S("Half down"), 102.5, 0.03},
                                                 {S("Half up"), 103.5, 0.031},
                                                 {S("Plain"), int64_t{100}, 0.04}}),
                                 test::prodRows({{S("Lettuce"), 94.5, -0.2, 4.02, 1.9, 0.0005, 0.001},
                                                 {S("Pears"), 83.5, -1.6, 3.8, 2.06, 0.001, 0.0009999},
                                                 {S("Nuts"), S("5"), -40.0, 1.0, 0.9, S("0.0001"), 0.0001}}),
                                 test::cityRows({{S("South"), -33.5, 32.5, 40.5},
                                                 {S("North"), int64_t{60}, int64_t{26}, int64_t{49}}})});
    ReferenceDatabase db(path);
    PickListSource isol(db, ReferenceTable::Isol), prod(db, ReferenceTable::Prod),
        city(db, ReferenceTable::City);
    ASSERT_TRUE(isol.fill());
    ASSERT_TRUE(prod.fill());
    ASSERT_TRUE(city.fill());

    EXPECT_EQ(isol.lookupInsulation("Half down").value(), (InsulationProps{102, 0.03}));
    EXPECT_EQ(isol.lookupInsulation("Half up").value(), (InsulationProps{104, 0.031}));
    EXPECT_EQ(isol.lookupInsulation("PLAIN").value(), (InsulationProps{100, 0.04})); // case does not matter
    EXPECT_EQ(prod.lookupProduct("Lettuce").value(), (ProductProps{94, -0.2, 4.02, 1.9, 0, 0.001}));
    EXPECT_EQ(prod.lookupProduct("Pears").value(), (ProductProps{84, -1.6, 3.8, 2.06, 0.001, 0}));
    EXPECT_EQ(prod.lookupProduct("Nuts").value(), (ProductProps{5, -40, 1, 0.9, 0, 0}));
    EXPECT_EQ(city.lookupCity("South").value(), (SiteClimate{-34, 32, 40}));
    EXPECT_EQ(city.lookupCity("North").value(), (SiteClimate{60, 26, 49}));

    auto wrongTable = city.lookupInsulation("North");
    ASSERT_FALSE(wrongTable);
    EXPECT_EQ(wrongTable.error(), "A look-up in table isol was asked of the city list.");
    auto absent = isol.lookupInsulation("Cork");
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error(), "Table isol holds no record named \"Cork\".");
}

TEST(DefaultClimateTest, ByHemisphere) {
    EXPECT_EQ(defaultClimate(0), (SiteClimate{45, 35, 50}));
    EXPECT_EQ(defaultClimate(1), (SiteClimate{-45, 35, 50}));
    EXPECT_EQ(defaultClimateCaption(0), "Lat: 45\u00B0N; Temp: 35\u00B0C (95\u00B0F); Hum: 50%");
    EXPECT_EQ(defaultClimateCaption(1), "Lat: 45\u00B0S; Temp: 35\u00B0C (95\u00B0F); Hum: 50%");
}

} // namespace
} // namespace kelvara
