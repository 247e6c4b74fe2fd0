#include "facility/door_air.h"

namespace kelvara {

bool applyDoorAir(DerivedInputs& /*derived*/, ProjectExtras& extras, int door, const OtherSideAir& air) {
    if (door < 0 || door >= kTrafficDoors) return false;
    DoorAir& beyond = door == 0 ? extras.doorBeyond : extras.moreDoors[door - 1].beyond;
    beyond = {DoorOtherSide::Typed, air.temperature, air.humidity};
    return true;
}

} // namespace kelvara
