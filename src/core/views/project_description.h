#pragma once
// views/ makes texts for people from a project: this page, the calculation sheet, the
// record brought in line with the windows, and the input captions (input_captions.h).
// A project's inputs as the texts of a printed "Project data" page: what the Enclosures, Goods
// and Regime windows show for the project, under their own captions, in the current units.
#include <string>
#include <vector>

#include "calc/derived_inputs.h"
#include "project/project_extras.h"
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

// A surface as the Enclosures window and the printed page name it: "Wall 1", "Walls 5 & 6",
// "Ceiling", "Floor".
std::string surfaceName(int surface);

// The blocks "Room", "Enclosures", "Goods" and "Regime", in this order, then "Plant" and
// "Equipment in the Room" when the project has plant inputs (the latter when it has equipment). A value the window
// hides for this project is left out (a list row) or left empty (a table cell). List values
// carry their unit; table cells are bare numbers with the unit in the column header. The
// record is expected as the windows hold it (brought in line with them), with the insulation
// and site climate looked up for it.
std::vector<DescribedTable> describeProject(const ProjectRecord& record, const DerivedInputs& derived,
                                            UnitSystem units, const ProjectExtras& extras = {});

} // namespace kelvara
