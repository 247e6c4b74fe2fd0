// The print table "totals": its 66 text fields and its one row, written and read back.
#include <cstring>
#include <gtest/gtest.h>

#include "refdb/print_database.h"
#include "refdb_fixtures.h"

namespace kelvara {
namespace {

std::string makePrintDb(const test::TempFolder& dir) {
    const std::string path = dir.file("kelvprne.mdb");
    auto db = Database::create(path, OpenMode::Shared);
    EXPECT_TRUE(db) << db.error();
    EXPECT_TRUE(createPrintTable(*db.value()));
    return path;
}

TEST(PrintDatabaseTest, HasTheSixtySixFieldsInPrintOrder) {
    const auto& names = printFieldNames();
    ASSERT_EQ(names.size(), 66u);
    EXPECT_EQ(names[0], "gains");
    EXPECT_EQ(names[1], "rloads");
    EXPECT_EQ(names[2], "gain wall 0");
    EXPECT_EQ(names[23], "gain total");
    EXPECT_EQ(names[24], "ratio wall 0");
    EXPECT_EQ(names[46], "rload env");
    EXPECT_EQ(names[55], "rlratio env");
    EXPECT_EQ(names[64], "Customer Info");
    EXPECT_EQ(names[65], "Project Info");
}

TEST(PrintDatabaseTest, WritesTheRowOfTextsAndReadsItBack) {
    test::TempFolder dir;
    const std::string path = makePrintDb(dir);
    auto print = PrintDatabase::open(path);
    ASSERT_TRUE(print) << print.error();

    // A fresh table holds one empty row.
    auto empty = print.value().readRow();
    ASSERT_TRUE(empty) << empty.error();
    for (const auto& field : empty.value())
        EXPECT_EQ(field.text, "") << field.name;

    LoadResults results;
    results.units = UnitSystem::American;
    results.gain(GainRow::Wall1) = {100, true, "341", "12.5"};
    results.load(LoadRow::Total) = {800, true, "2730", "100.0"};
    auto fields = printFields(results);
    const std::string note = "Cold store 3, \"Hall\" B; it's done -- '); DROP TABLE totals;";
    std::vector<PrintField> texts(fields.begin(), fields.end());
    texts.push_back({kCustomerInfoField, note});
    texts.push_back({kProjectInfoField, "Line 1\nLine 2"});
    ASSERT_TRUE(print.value().writeRow(texts));
    EXPECT_FALSE(print.value().writeRow({{"gain wall 9", "1"}})); // no such field: nothing written

    // A second connection, as the report engine would open it while the program runs.
    auto reader = PrintDatabase::open(path);
    ASSERT_TRUE(reader) << reader.error();
    auto row = reader.value().readRow();
    ASSERT_TRUE(row) << row.error();
    ASSERT_EQ(row.value().size(), 66u);
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(row.value()[i].name, fields[i].name);
        EXPECT_EQ(row.value()[i].text, fields[i].text) << fields[i].name;
    }
    EXPECT_EQ(row.value()[0].text, "Heat Gain (BTU/h)");
    EXPECT_EQ(row.value()[3].text, "341"); // "gain wall 1"
    EXPECT_EQ(row.value()[64].text, note);
    EXPECT_EQ(row.value()[65].text, "Line 1\nLine 2");
}

TEST(PrintDatabaseTest, ATableWithoutItsRowOrAMissingFileFails) {
    test::TempFolder dir;
    const std::string path = makePrintDb(dir);
    {
        auto db = Database::open(path, OpenMode::Shared);
        ASSERT_TRUE(db.value()->executeScript("DELETE FROM totals"));
    }
    auto noRow = PrintDatabase::open(path);
    ASSERT_FALSE(noRow);
    EXPECT_EQ(noRow.error(), "The table totals of " + path + " holds no row.");

    auto missing = PrintDatabase::open(dir.file("absent.mdb"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(),
              dir.file("absent.mdb") + ": unable to open database file: " + std::strerror(ENOENT));

    // Whatever the engine says, the message names the file.
    test::writeBytes(path, std::vector<uint8_t>(4096, 'x'));
    auto damaged = PrintDatabase::open(path);
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error(), path + ": file is not a database");
}

} // namespace
} // namespace kelvara
