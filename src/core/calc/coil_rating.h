#pragma once
// What a unit cooler must give, told so a maker's offer can be checked against it: the
// required capacity at the room's design condition, and for a room whose air lies near 0 °C
// the same coil's capacity at the standard rating condition SC2 of EN 328 (air on 0 °C,
// evaporating -8 °C), which makers print in their catalogues.
#include "calc/working.h"

namespace kelvara {

inline constexpr double kSc2AirOn = 0;                         // °C
inline constexpr double kSc2Evaporating = -8;                  // °C
inline constexpr double kSc2Dt1 = kSc2AirOn - kSc2Evaporating; // K
// A coil's rating per kelvin of DT1 (air on less evaporating temperature) holds over the
// working range and changes little with the air's temperature: within this of SC2's air the
// capacity is carried over in proportion to DT1. Farther away, and for a frosting freezer
// coil, the maker's own rating at the design condition is the one to ask for.
inline constexpr double kSc2AirBand = 5; // K

// The design condition itself (capacity, air on, evaporating temperature) is the plant's.
struct CoilRating {
    bool wet = false;       // the coil takes water out of the air: compare a wet rating
    bool atSc2 = false;     // the room's air lies within kSc2AirBand of SC2's
    double sc2Capacity = 0; // W, what the coil gives at SC2
};

// `capacity` is the required refrigeration capacity and `latent` the latent part of the
// load, both in W; the working records the carrying over to SC2 when there is one.
CoilRating RateCoil(double capacity, double airOn, double dt1, double latent, Working* working);

} // namespace kelvara
