#pragma once
// What a reference row read from a file may hold that the editors would never let a user
// type: a name longer than the project file keeps, or a number outside its field's range.
// The editors enforce both on entry; these checks catch rows written by other means.
#include <optional>
#include <string>
#include <vector>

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

} // namespace kelvara
