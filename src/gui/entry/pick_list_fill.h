#pragma once
// Fills every list of a reference table from its record set; a failed fill is reported
// once and leaves the lists with their top entry only.
#include <vector>

#include "entry/list_field.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

void fillPickLists(QWidget* window, PickListSource& source, const std::vector<ListField*>& lists);

} // namespace kelvara
