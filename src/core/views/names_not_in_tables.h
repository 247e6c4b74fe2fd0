#pragma once
// Names a project holds that its reference tables lack (a product typed into a file by hand,
// an insulation deleted from the database since): showing the project puts the list's top
// entry in their place, so their inputs count nothing. Opening the file says so, in the
// desktop program and in kelvara-calc alike.
#include <optional>
#include <string>

#include "project/project_record.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

// After a line naming the file, one line per name: the input by its window caption, the
// name, and the entry used instead, e.g.
//   Product, Load 2: "Unobtainium" is not in the reference database; "(none)" is used
// nullopt when every name is found. To be asked before the project is shown, which stores
// the top entry back. A table that could not be read is left alone (its names are kept).
std::optional<std::string> namesNotInTables(const std::string& file, const ProjectRecord& record,
                                            const PickListSource& isol, const PickListSource& prod,
                                            const PickListSource& city);

} // namespace kelvara
