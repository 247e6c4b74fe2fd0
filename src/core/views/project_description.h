#pragma once
// A project's inputs as texts, for the "Project data" page of the printed report.
#include <string>
#include <vector>

#include "calc/derived_inputs.h"
#include "project/project_record.h"
#include "units/units.h"

namespace kelvara {

// One block of the page: a titled list of label/value pairs (columns empty, each row two
// cells) or a titled table (columns are the headers, each row one cell per column).
struct DescribedTable {
    std::string title;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};
std::vector<DescribedTable> describeProject(const ProjectRecord& record, const DerivedInputs& derived,
                                            UnitSystem units);

} // namespace kelvara
