#pragma once
// What a facility's links and groups say that is worth telling: each check names the room
// and the surface or door it concerns, so a window can take the engineer there.
#include <string>
#include <vector>

#include "facility/facility.h"

namespace kelvara {

enum class CheckKind {
    OneWayPartition, // a room's surface borders a room that does not border it back
    PartitionAreas,  // the two sides of a partition differ in area by more than 5 %
    MissingTarget,   // a link to a room or space the facility does not hold
    LinkedToItself,  // a room's surface or door linked to the room itself
    DoorBothSides,   // a door between two rooms entered on both sides
    ColderThanGroup, // a room's design evaporating temperature is below its group's
    UnknownGroup,    // a room in a suction group the facility does not hold
};

struct FacilityCheck {
    CheckKind kind;
    std::string room;
    std::string text; // one sentence for the engineer
};

// A partition's two sides may differ this much before the check tells (drawing tolerance).
inline constexpr double kPartitionAreaTolerance = 0.05;

std::vector<FacilityCheck> facilityChecks(const Facility& facility);

} // namespace kelvara
