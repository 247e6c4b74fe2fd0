#pragma once
// Links put a neighbour's temperature beyond a surface and its air beyond a door. Set-points
// and space temperatures are inputs, so one pass settles every room: no iteration.
#include <optional>
#include <vector>

#include "calc/derived_inputs.h"
#include "facility/facility.h"

namespace kelvara {

// The air of the link's target now: a room's set-point and humidity, a space's design air;
// nothing for the outdoors (the site's air) or a target the facility no longer holds.
std::optional<OtherSideAir> targetAir(const Facility& facility, const FacilityLink& link);

// Writes the temperature of every surface linked to a room or space into room `room`'s record
// (the surface becomes internal), so the record always holds the number in force, and notes
// the air of each of its links, doors too, as its last. A link whose target is gone leaves the surface as it
// is.
void applySurfaceLinks(Facility& facility, int room);

// Whether a door link is the one that counts: a door between two rooms entered on both sides
// is counted once, on the colder room (on the first of two equally cold ones).
bool doorLinkCounts(const Facility& facility, const FacilityLink& link);

// Puts the air beyond each linked door of room `room` into the inputs it is calculated with.
// A door entered on the warmer room's side as well takes that room's own air there, so it
// lets in nothing.
void applyDoorLinks(const Facility& facility, int room, DerivedInputs& derived, ProjectExtras& extras);

// The rooms to compute again after room `room` changed: itself and every room with a link to it.
std::vector<int> roomsLinkedTo(const Facility& facility, int room);

} // namespace kelvara
