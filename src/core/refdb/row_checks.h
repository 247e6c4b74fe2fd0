#pragma once
// What a reference row read from a file may hold that the editors would never let a user
// type: a name longer than the project file keeps, or a number outside its field's range.
// The editors enforce both on entry; these checks catch rows written by other means.
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "refdb/record_set.h"
#include "refdb/reference_tables.h"

namespace kelvara {

// Characters a name takes in a project file (one per character of its code page).
size_t projectNameLength(const std::string& name);

// The complaint about a name longer than the project's name field, naming the row; nullopt
// when it fits.
std::optional<std::string> nameTooLong(ReferenceTable table, const std::string& name);

// One complaint per numeric field outside its editor's range, naming row, field, value and
// range. `numbers` holds the numeric fields in table order.
std::vector<std::string> valuesOutOfRange(ReferenceTable table, const std::string& name,
                                          const std::vector<double>& numbers);

// One row of a reference table as the lists read it: its name and its numeric fields in
// table order; `leftOut` says why a row that cannot be used stays out of the lists (an
// empty name, a number empty, not a number or too large for a whole number), so one bad
// row does not cost the rest of the table. A failure of the table itself (a field missing,
// the file unreadable) is the returned failure.
struct ListRow {
    std::string name;
    std::vector<double> numbers;
    std::optional<std::string> leftOut;
};
Result<ListRow> readListRow(const RecordSet& set, ReferenceTable table);

} // namespace kelvara
