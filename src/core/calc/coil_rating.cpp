#include "calc/coil_rating.h"

#include <cmath>

namespace kelvara {

CoilRating RateCoil(double capacity, double airOn, double dt1, double latent, Working* w) {
    CoilRating c;
    c.wet = latent > 0;
    c.atSc2 = capacity > 0 && dt1 > 0 && std::abs(airOn - kSc2AirOn) <= kSc2AirBand;
    if (!c.atSc2) return c;
    note(w, "Required Refrigeration Capacity", capacity / 1000, Measure::LargeHeatFlow);
    note(w, "DT1 at the design condition", dt1, Measure::TemperatureDifference);
    note(w, "DT1 at SC2", kSc2Dt1, Measure::TemperatureDifference);
    c.sc2Capacity = capacity * kSc2Dt1 / dt1;
    note(w, "Unit Cooler Capacity at SC2", c.sc2Capacity / 1000, Measure::LargeHeatFlow);
    return c;
}

} // namespace kelvara
