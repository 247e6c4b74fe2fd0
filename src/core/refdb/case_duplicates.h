#pragma once
// Names of a reference table that differ only in letter case. The program's own editors
// refuse a second such name, but a table written by other means may hold both; each record
// then keeps its own values, and the user is told.
#include <string>
#include <vector>

#include "refdb/reference_tables.h"

namespace kelvara {

// One complaint per name, in table order, that equals an earlier name but for letter case,
// naming both.
std::vector<std::string> caseDuplicates(ReferenceTable table, const std::vector<std::string>& names);

} // namespace kelvara
