#pragma once
// The one place where a facility puts the air beyond a door into a room's inputs, so that
// it follows the plant's doors when they change.
#include "calc/derived_inputs.h"
#include "facility/facility.h"

namespace kelvara {

// Sets the other-side air of door `door` (0..7) of a room about to be calculated.
// Today the plant has one door by traffic, whose air beyond is the site's summer air: this
// sets DerivedInputs::doorAir, the air that door takes instead, for door 0 only, and
// returns false for doors 1..7, which have no inputs of their own yet. When each door by
// traffic carries its own other-side air in the plant inputs, set that door's air there.
bool applyDoorAir(DerivedInputs& derived, ProjectExtras& extras, int door, const OtherSideAir& air);

} // namespace kelvara
