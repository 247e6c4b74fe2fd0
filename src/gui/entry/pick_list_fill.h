#pragma once
// Fills every list of a reference table from its record set; a failed fill is reported
// once and leaves the lists with their top entry only.
#include <vector>

#include "entry/list_field.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

void fillPickLists(QWidget* window, PickListSource& source, const std::vector<ListField*>& lists);
// The lists of a window being built: the entries of a source already read (at start-up, for
// a window built on first use), or else of a fill as above.
void showPickLists(QWidget* window, PickListSource& source, const std::vector<ListField*>& lists);

// Selects a project's stored name in a list over `source`. While the table cannot be read
// the name stays what it is: the list offers it after the top entry, marked as unavailable,
// so bringing the windows in line with the project never turns it into the top entry, and
// Save keeps it.
void selectStoredName(ListField& list, const PickListSource& source, const std::string& stored);
// True when one of the lists shows a name whose table could not be read.
bool showsUnavailableName(const std::vector<ListField*>& lists, const PickListSource& source);

} // namespace kelvara
