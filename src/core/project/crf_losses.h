#pragma once
// What a .crf file cannot hold of a project: the inputs beyond the record, and names and
// notes longer than their fixed field or with characters Windows-1252 lacks. Saving such a
// project as .crf asks first (the desktop) or is refused without --force (kelvara-calc).
#include <string>
#include <vector>

#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

// One line per thing that would be lost, in the engineer's words; empty when nothing is.
std::vector<std::string> lostInCrf(const ProjectRecord& record, const ProjectExtras& extras);

} // namespace kelvara
