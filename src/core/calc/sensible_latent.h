#pragma once
// The sensible and latent parts of the heat the coil removes. Air coming in brings water
// that the coil condenses or freezes out: its latent part is the dry-air mass flow times the
// humidity-ratio difference times the latent heat of water vapour, the rest of its enthalpy
// difference being sensible. People give off moisture too. Every other gain (enclosures,
// goods, respiration, lights, motors, fans, defrost, equipment) is counted sensible: the
// program has no transpiration figures for respiring goods, so the moisture they give off is
// not counted.
#include <string>
#include <vector>

#include "calc/working.h"

namespace kelvara {

struct PlantResults;

// Latent heat of water vapour in the method's enthalpy relation (595 kcal/kg), kJ/kg.
inline constexpr double kVapourLatentHeat = 4.1868 * 595;

// Latent heat a person gives off, W. The cold-room relation 270 − 6·t gives 126 W at 24 °C,
// the seated, very light work of the ASHRAE Fundamentals handbook (2013, chapter 18, Table 1:
// 130 W, 70 W sensible and 45 W latent at 24 °C). Colder air takes the extra heat the body
// loses as sensible heat, and sweating stops: the moisture given off stays at about that
// latent part, which is therefore held at 45 W, never more than the person's whole heat.
inline constexpr double kPersonLatentHeat = 45;

// Air entering the room: the gain as counted and what its latent part is worked from.
struct AirMoisture {
    std::string name;     // "Ventilation", "Infiltration", "Door 2"
    double gain = 0;      // W
    double enteringX = 0; // g/kg dry air, the water the air brings (as the gain's enthalpy holds it)
    double dh = 0;        // kJ/kg, the enthalpy difference the gain was worked with
};

struct MoistureSources {
    double roomX = 0; // g/kg dry air
    std::vector<AirMoisture> air;
    double people = 0;        // W, the people gain as counted
    double heatPerPerson = 0; // W, the whole heat of one person
    double peopleCount = 0;
    double peopleHours = 24; // h a day the people are in the room
};

// Share of an air gain that is latent: the humidity-ratio difference times the latent heat of
// vapour over the enthalpy difference, 0 for air drier than the room's, at most the whole.
double LatentShare(double roomX, double enteringX, double dh);

// Fills the latent heat, the sensible heat and the sensible heat ratio of the plant's mean
// load; the safety margin lies on the latent parts as on the load.
void SplitSensibleLatent(PlantResults& plant, const MoistureSources& sources, double safetyMargin,
                         WithWorking withWorking);

} // namespace kelvara
