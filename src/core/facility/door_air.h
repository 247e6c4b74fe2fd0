#pragma once
// The one place where a facility puts the air beyond a door into a room's inputs: the door's
// own other-side air, typed as an adjacent space's would be, so the room's inputs always hold
// the air in force and a room exported alone keeps it.
#include "calc/derived_inputs.h"
#include "facility/facility.h"

namespace kelvara {

// Sets the other-side air of door `door` (0..7) of a room about to be calculated; false for a
// door number the plant does not have.
bool applyDoorAir(DerivedInputs& derived, ProjectExtras& extras, int door, const OtherSideAir& air);

} // namespace kelvara
