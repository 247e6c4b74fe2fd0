#include "facility/door_air.h"

namespace kelvara {

bool applyDoorAir(DerivedInputs& derived, ProjectExtras& /*extras*/, int door, const OtherSideAir& air) {
    if (door != 0) return false;
    SiteClimate beyond = derived.site;
    beyond.outdoorTemp = air.temperature;
    beyond.outdoorHum = air.humidity;
    derived.doorAir = beyond;
    return true;
}

} // namespace kelvara
