#pragma once
// From the room's heat load to the plant: the heat of the evaporator fans, the defrost and
// the equipment working inside, the mean load with them, the heat removed in a day, and the
// refrigeration capacity that carries the mean load in the plant's run time.
#include <vector>

#include "calc/coil_rating.h"
#include "calc/working.h"
#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

// The product and container heat of one batch of goods: a mean over its processing time,
// which comes once per batch, where respiration goes on all day.
struct BatchCooling {
    int load = 0;       // 1..8
    double watts = 0;   // W, mean over the processing time, without respiration
    double seconds = 0; // processing time
};

// The coil temperature difference (room air less evaporating temperature) that keeps a room at
// its relative humidity: a larger difference freezes or condenses more water out of the air and
// dries the product, a smaller one keeps the air wetter than set and asks a larger coil.
struct CoilTdBand {
    int fromHumidity; // % relative humidity, the band's lower end
    double low, high; // K
};
// Coil makers' selection practice, from the wettest band down; a room below 76 % takes the last.
// Published points agree: about 4 K where vegetables must not dry out (7 K for a pull-down of
// packed goods), and a 10 °F (5.6 K) coil difference holding some 85 % in a walk-in cooler.
inline constexpr CoilTdBand kCoilTdBands[] = {
    {91, 4, 5}, {86, 5, 6}, {81, 6, 8}, {76, 8, 10}, {0, 10, 12},
};
const CoilTdBand& recommendedCoilTd(double relativeHumidity);

struct PlantResults {
    double fans = 0;            // W, mean over 24 h
    double defrost = 0;         // W, mean over 24 h, the share reaching the room
    double equipment = 0;       // W, mean over 24 h
    double meanLoad = 0;        // W: the heat load with the plant's gains, safety margin on both
    double dailyHeat = 0;       // kWh removed in 24 h: each batch's cooling once, the rest all day
    double runTime = 24;        // h per 24 h
    double capacity = 0;        // W: the mean load carried in the run time
    double evaporatingTemp = 0; // °C
    // The mean load split into what cools the air and what freezes or condenses water out of
    // it; the ratio is the sensible share, 1 for a room without load.
    double sensible = 0; // W
    double latent = 0;   // W
    double sensibleHeatRatio = 1;
    // The coil difference as entered and the band the room's humidity asks for.
    double roomHumidity = 0; // %
    double evaporatorTd = 0; // K
    CoilTdBand coilTdBand = kCoilTdBands[0];
    CoilRating coil; // what the unit coolers must give, once the latent part is known
    Working fansWorking, defrostWorking, equipmentWorking, meanLoadWorking, dailyHeatWorking, capacityWorking,
        evaporatingWorking, sensibleWorking, latentWorking, ratioWorking, coilWorking;
};

// Hours a day the defrost heaters or hot gas are on, as entered (0 without a defrost).
double defrostHoursPerDay(const ProjectExtras& extras);
// Hours a day the evaporator fans can run: all day less an electric defrost, which stops them.
double fanHoursLeft(const ProjectExtras& extras);

// `refrigerationLoad` is the heat-load table's total with its safety margin, in W; the
// margin of the record is laid on the plant's own gains as well. `batches` are the batches
// whose cooling that load holds; without them every gain counts all day. The working is
// kept only when asked for; the figures are the same either way.
PlantResults PlantHeatGains(const ProjectRecord& record, const ProjectExtras& extras,
                            double refrigerationLoad, WithWorking withWorking = WithWorking::No,
                            const std::vector<BatchCooling>& batches = {});

} // namespace kelvara
