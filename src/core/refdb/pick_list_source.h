#pragma once
// The record set an input window keeps over "its" reference table (dtaIsol, dtaProd,
// dtaCity): it fills the window's pick lists and looks up the record behind a chosen name.
//
// A fill reads the whole table once, in table order, reading and converting every numeric
// field as the look-up does, so a list never offers a record the look-up cannot read. The
// values read are kept, so a look-up needs no further trip to the file.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calc/derived_inputs.h"
#include "common/result.h"
#include "refdb/reference_database.h"
#include "refdb/reference_tables.h"

namespace kelvara {

class PickListSource {
  public:
    PickListSource(ReferenceDatabase& database, ReferenceTable table) : database_(&database), table_(table) {}

    ReferenceTable table() const { return table_; }

    // FillIsolLists, FillProdLists, FillCityList. On success entries() holds the top entry,
    // then every name of the table sorted alphabetically: letters compared without regard
    // to case, names equal that way ordered by their bytes. Every list of the table
    // shows these entries. On failure the set becomes detached, entries() holds the top
    // entry only, and the returned description is the warning text: the database path,
    // " - " and the table name in upper case, a line feed, then the engine's description.
    Status fill();

    const std::vector<std::string>& entries() const { return entries_; }
    // After a successful fill: the rows the editors would not have let through, as one
    // warning text (the table line as for a failure, then one line per complaint), or
    // nullopt when every row is sound. A name too long for the project file is left out of
    // the lists, so it cannot be chosen and cut on saving; a number outside its range is
    // used as stored; names that differ only in letter case are named.
    const std::optional<std::string>& rowWarning() const { return rowWarning_; }
    // True until a fill succeeds, and again after a failed one: the editor of the table
    // then opens disabled.
    bool detached() const { return detached_; }
    // Whether a fill has run, successful or not.
    bool filled() const { return filled_; }

    // ReferenceLookup on this source's table for a name its lists offer (not the top
    // entry): the first record in table order with that very name, else the first whose
    // name equals it without regard to letter case. A table made elsewhere may hold names
    // that differ only in case: each is found with its own values. Asking the wrong table,
    // or a name the table did not hold at the last fill, is a failure.
    //   isol: thickness rounded to whole mm (halves to even), htk as read.
    //   prod: watercont rounded; respsh and resprate become 0 when below 0.001.
    //   city: geolat, hwtemp, hwhum each rounded.
    Result<InsulationProps> lookupInsulation(std::string_view name) const;
    Result<ProductProps> lookupProduct(std::string_view name) const;
    Result<SiteClimate> lookupCity(std::string_view name) const;

  private:
    struct Row {
        std::string name;
        std::vector<double> numbers; // the numeric fields in table order, as read
    };
    Result<const Row*> findRow(std::string_view name, ReferenceTable wanted) const;

    ReferenceDatabase* database_;
    ReferenceTable table_;
    bool detached_ = true;
    bool filled_ = false;
    std::optional<std::string> rowWarning_;
    std::vector<Row> rows_;                          // table order
    std::unordered_map<std::string, size_t> byName_; // name -> first row
    std::unordered_map<std::string, size_t> byKey_;  // nameKey -> first row
    std::vector<std::string> entries_{std::string(topEntry(table_))};
};

// Orders two list names as the pick lists do.
bool pickListBefore(std::string_view a, std::string_view b);

} // namespace kelvara
