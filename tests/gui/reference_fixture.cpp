/*
 * Builds the reference database file that ReferenceFixture opens. The file is newly created and
 * made exclusive, and the insulation, product and city tables are created and filled with a few
 * fixed rows inside one transaction. addRows creates each table, then writes its rows through a
 * record set, putting one value into each column in the table's field order. The constructor body
 * runs only after every member, including the database built from path, has been constructed; it
 * then writes the file into the temporary folder.
 */
#include "reference_fixture.h"

#include <gtest/gtest.h>

#include "refdb/record_set.h"
#include "refdb/reference_tables.h"

namespace kelvara {

namespace {

using Row = std::vector<FieldValue>;

// Each row must hold at least as many values as tableFields(table) lists, because row[i] is read
// by field position. For example, a Prod row holds seven values: a name, a whole number and five
// fractions.
void addRows(const std::shared_ptr<Database>& db, ReferenceTable table, const std::vector<Row>& rows) {
    // An ASSERT inside this void helper returns only from addRows, not from writeReferenceFile.
    ASSERT_TRUE(createReferenceTable(*db, table).ok());
    auto set = RecordSet::open(db, std::string(tableName(table)));
    ASSERT_TRUE(set.ok()) << set.error();
    const auto& fields = tableFields(table);
    for (const Row& row : rows) {
        // Each row is a new record, filled field by field and stored by update before the next row
        // begins.
        set.value().addNew();
        for (size_t i = 0; i < fields.size(); ++i)
            set.value().setField(fields[i].name, row[i]);
        ASSERT_TRUE(set.value().update().ok());
    }
}

} // namespace

void writeReferenceFile(const std::string& path) {
    auto created = Database::create(path, OpenMode::Exclusive);
    ASSERT_TRUE(created.ok()) << created.error();
    auto db = created.value();
    ASSERT_TRUE(db->begin().ok()); // one write to the disk, not one per row
    addRows(db, ReferenceTable::Isol,
            {{std::string("Polyurethane"), int64_t{100}, 0.025},
             {std::string("Cork"), 102.5, 0.045},
             {std::string("Mineral Wool"), int64_t{150}, 0.04},
             {std::string("Expanded Polystyrene"), int64_t{80}, 0.035}});
    addRows(db, ReferenceTable::Prod,
            {{std::string("Apples"), int64_t{84}, -1.1, 3.6, 1.9, 0.0005, 0.1},
             {std::string("Beef, lean"), int64_t{70}, -2.2, 3.2, 1.7, 0.0001, 0.0001},
             {std::string("Cabbage"), int64_t{92}, -0.9, 3.9, 1.97, 0.001, 0.09},
             {std::string("Strawberries and cream"), int64_t{88}, -0.8, 3.8, 1.9, 0.05, 0.1}});
    addRows(db, ReferenceTable::City,
            {{std::string("Sofia"), int64_t{43}, int64_t{33}, int64_t{40}},
             {std::string("Buenos Aires"), int64_t{-35}, int64_t{35}, int64_t{47}}});
    // Ends the transaction opened by begin, so all ten rows of the three tables are stored
    // together.
    ASSERT_TRUE(db->commit().ok());
}

ReferenceFixture::ReferenceFixture() : path(dir.filePath(QStringLiteral("kelvar.mdb")).toStdString()) {
    writeReferenceFile(path);
}

} // namespace kelvara
