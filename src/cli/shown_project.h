#pragma once
// A project file as the Report window shows it right after File, Open: read, brought in line
// with the windows, calculated; or, when that fails, the new project that replaces it.
#include <string>
#include <vector>

#include "calc/derived_inputs.h"
#include "calc/load_results.h"
#include "project/project_extras.h"
#include "project/project_record.h"
#include "refdb/pick_list_source.h"
#include "units/units.h"

namespace kelvara::cli {

struct ShownProject {
    std::string file; // as given on the command line
    bool calculated = false;
    bool replaced = false; // the file could not be read or shown: these are a new project's results
    LoadResults results;
    std::string customerInfo; // as the note boxes show them: no trailing blanks
    std::string projectInfo;
    ProjectRecord record;              // as the windows hold it after showing the project
    ProjectExtras extras;              // the plant's inputs beside it
    DerivedInputs derived;             // looked up from its names
    std::vector<std::string> warnings; // the texts of the warning boxes, in order
};

struct PickLists {
    const PickListSource& isol;
    const PickListSource& prod;
    const PickListSource& city;
};

// The working behind each heat gain is kept when it is wanted (--working, the printed report).
ShownProject showProject(const std::string& file, UnitSystem units, const PickLists& lists,
                         WithWorking withWorking = WithWorking::No);

// The underlined cells by print field name: "gain load N", "gain doors".
std::vector<std::string> markedCells(const LoadResults& results);

} // namespace kelvara::cli
