#pragma once
// A real reference database in a temporary folder, with a few known materials, products
// and cities, and the three record sets the input windows fill their lists from.
#include <QTemporaryDir>
#include <string>

#include "refdb/pick_list_source.h"
#include "refdb/reference_database.h"

namespace kelvara {

struct ReferenceFixture {
    ReferenceFixture();

    QTemporaryDir dir;
    std::string path; // the database file
    ReferenceDatabase database{path};
    PickListSource isol{database, ReferenceTable::Isol};
    PickListSource prod{database, ReferenceTable::Prod};
    PickListSource city{database, ReferenceTable::City};
};

// Writes the known tables into a new file at `path`.
void writeReferenceFile(const std::string& path);

} // namespace kelvara
