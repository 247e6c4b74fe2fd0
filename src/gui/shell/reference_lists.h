#pragma once
// The reference database of the run and the record sets of the three input windows over
// its tables (dtaIsol, dtaProd, dtaCity). Owned by main() beside the Session.
#include <string>

#include "refdb/pick_list_source.h"
#include "refdb/reference_database.h"

namespace kelvara {

struct ReferenceLists {
    explicit ReferenceLists(const std::string& databasePath) : database(databasePath) {}
    ReferenceLists(const ReferenceLists&) = delete;
    ReferenceLists& operator=(const ReferenceLists&) = delete;

    ReferenceDatabase database;
    PickListSource isol{database, ReferenceTable::Isol};
    PickListSource prod{database, ReferenceTable::Prod};
    PickListSource city{database, ReferenceTable::City};
};

} // namespace kelvara
