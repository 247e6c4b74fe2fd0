#pragma once
// What a careless entry of the plant is told: defrosts that do not fit in a day, a run time
// that leaves no room for the defrost, fans said to run through an electric defrost. Each
// field is named by its window caption and, for a .kelvara file, by its key. The Plant
// window and kelvara-calc say the same.
#include <string>
#include <vector>

#include "project/project_extras.h"

namespace kelvara {

std::vector<std::string> plantEntryWarnings(const ProjectExtras& extras, bool withKelvaraKeys);

} // namespace kelvara
