#pragma once
// A real reference database in a temporary folder holding a small city table, and the
// record set the Regime window fills its city list from.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "refdb/database.h"
#include "refdb/pick_list_source.h"
#include "refdb/record_set.h"
#include "refdb/reference_database.h"
#include "refdb/reference_tables.h"

namespace kelvara::testing {

struct CityRow {
    std::string name;
    int64_t geolat, hwtemp, hwhum;
};

// Cities in table order (not alphabetical, so the list must sort them).
inline const std::vector<CityRow> kSampleCities{
    {"Zurich", 47, 30, 45}, {"Cape Town", -34, 32, 60}, {"Athens", 38, 36, 40}};

inline void writeCityTable(const std::string& path, const std::vector<CityRow>& rows) {
    auto db = Database::create(path, OpenMode::Shared);
    ASSERT_TRUE(db.ok()) << db.error();
    ASSERT_TRUE(createReferenceTable(*db.value(), ReferenceTable::City).ok());
    auto set = RecordSet::open(db.value(), "city");
    ASSERT_TRUE(set.ok()) << set.error();
    for (const CityRow& row : rows) {
        set.value().addNew();
        set.value().setField("name", row.name);
        set.value().setField("geolat", row.geolat);
        set.value().setField("hwtemp", row.hwtemp);
        set.value().setField("hwhum", row.hwhum);
        ASSERT_TRUE(set.value().update().ok());
    }
}

// The database file with the sample cities; `withFile` false leaves the file missing.
struct CityDatabase {
    QTemporaryDir dir;
    std::string path = dir.filePath(QStringLiteral("kelvar.mdb")).toStdString();
    ReferenceDatabase database{path};
    PickListSource cities{database, ReferenceTable::City};

    explicit CityDatabase(bool withFile = true) {
        if (withFile) writeCityTable(path, kSampleCities);
    }
};

} // namespace kelvara::testing
