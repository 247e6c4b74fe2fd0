#pragma once
// The working behind the heat-gain table as a reviewer reads it: one titled block per row
// with something to explain, each line a named quantity, its value and its unit in the unit
// system of the results, the last line being the row's value as the table shows it.
#include <vector>

#include "calc/load_results.h"
#include "views/project_description.h"

namespace kelvara {

// Columns "Quantity", "Value", "Unit"; the title is the row's caption.
std::vector<DescribedTable> calculationSheet(const LoadResults& results);

} // namespace kelvara
