#pragma once
// Real SQLite files in a temporary folder, made through the program's own database layer.
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "refdb/database.h"
#include "refdb/pick_list_source.h"
#include "refdb/record_set.h"
#include "refdb/reference_tables.h"
#include "temp_folder.h"

namespace kelvara::test {

// One table's records, each a list of values in the table's field order.
struct TableRows {
    ReferenceTable table;
    std::vector<std::vector<FieldValue>> rows;
};

inline void addRows(const std::shared_ptr<Database>& db, const TableRows& t) {
    ASSERT_TRUE(createReferenceTable(*db, t.table));
    auto set = RecordSet::open(db, std::string(tableName(t.table)));
    ASSERT_TRUE(set) << set.error();
    const auto& fields = tableFields(t.table);
    for (const auto& row : t.rows) {
        set.value().addNew();
        for (size_t i = 0; i < row.size(); ++i)
            set.value().setField(fields[i].name, row[i]);
        WriteResult written = set.value().update();
        ASSERT_TRUE(written) << written.description;
    }
}

inline void makeReferenceDb(const std::string& path, const std::vector<TableRows>& tables) {
    auto db = Database::create(path, OpenMode::Exclusive);
    ASSERT_TRUE(db) << db.error();
    ASSERT_TRUE(db.value()->begin());
    for (const auto& t : tables)
        addRows(db.value(), t);
    ASSERT_TRUE(db.value()->commit());
}

inline TableRows isolRows(std::vector<std::vector<FieldValue>> rows) {
    return {ReferenceTable::Isol, std::move(rows)};
}
inline TableRows prodRows(std::vector<std::vector<FieldValue>> rows) {
    return {ReferenceTable::Prod, std::move(rows)};
}
inline TableRows cityRows(std::vector<std::vector<FieldValue>> rows) {
    return {ReferenceTable::City, std::move(rows)};
}

// A small but complete reference database.
inline std::vector<TableRows> sampleTables() {
    using S = std::string;
    return {isolRows({{S("PIR panel"), int64_t{120}, 0.022},
                      {S("Cork board"), int64_t{100}, 0.040},
                      {S("air gap"), int64_t{50}, 0.278}}),
            prodRows({{S("Apples"), int64_t{84}, -1.1, 3.81, 1.9, 0.0101, 0.1052},
                      {S("Beef, lean"), int64_t{70}, -1.7, 3.52, 2.12, 0.0001, 0.0001}}),
            cityRows({{S("Sydney, Australia"), int64_t{-34}, int64_t{33}, int64_t{43}},
                      {S("Oslo, Norway"), int64_t{60}, int64_t{26}, int64_t{49}}})};
}

// Holds the file exclusively in a child process until told to let go.
class OtherProcessHolding {
  public:
    explicit OtherProcessHolding(const std::string& path) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            auto db = Database::open(path, OpenMode::Exclusive);
            char answer = db ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            (void)!read(release[0], &answer, 1); // returns when the parent closes its end
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char answer = 'n';
        (void)!read(ready[0], &answer, 1);
        close(ready[0]);
        holding_ = answer == 'y';
    }
    ~OtherProcessHolding() {
        close(release_);
        waitpid(pid_, nullptr, 0);
    }
    bool holding() const { return holding_; }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

// The three pick lists filled from a reference database of the sample tables.
class SampleListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        makeReferenceDb(dir.file("kelvar.mdb"), sampleTables());
        ASSERT_TRUE(isol.fill());
        ASSERT_TRUE(prod.fill());
        ASSERT_TRUE(city.fill());
    }
    TempFolder dir;
    ReferenceDatabase db{dir.file("kelvar.mdb")};
    PickListSource isol{db, ReferenceTable::Isol}, prod{db, ReferenceTable::Prod}, city{db, ReferenceTable::City};
};

} // namespace kelvara::test
