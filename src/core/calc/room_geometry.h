#pragma once
// The shape of the room as the record describes it: layout, wall directions, volume.
#include <string_view>

#include "project/choices.h"
#include "project/project_record.h"

namespace kelvara {

// True for the "L-Shaped" layout; any other layout is a rectangle.
bool lShaped(const ProjectRecord& record);

// The direction wall 1..6 faces: walls 2, 3, 4 turn clockwise from wall 1 by 90°, 180°,
// 270°; wall 5 faces as wall 3 and wall 6 as wall 4.
Direction wallFacing(const ProjectRecord& record, int wall);
// The same as its list shows it; empty for an unknown orientation.
std::string_view wallOrientation(const ProjectRecord& record, int wall);

// Inside volume in m³, less the cut-out corner of an L-shaped room.
double RoomVolume(const ProjectRecord& record);

} // namespace kelvara
