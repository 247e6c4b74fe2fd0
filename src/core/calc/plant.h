#pragma once
// From the room's heat load to the plant: the heat of the evaporator fans, the defrost and
// the equipment working inside, the heat to remove in a day, and the refrigeration capacity
// that removes it in the plant's run time.
#include "calc/working.h"
#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

struct PlantResults {
    double fans = 0;            // W, mean over 24 h
    double defrost = 0;         // W, mean over 24 h, the share reaching the room
    double equipment = 0;       // W, mean over 24 h
    double dailyHeat = 0;       // kWh per 24 h
    double runTime = 24;        // h per 24 h
    double capacity = 0;        // W
    double evaporatingTemp = 0; // °C
    Working fansWorking, defrostWorking, equipmentWorking, dailyHeatWorking, capacityWorking,
        evaporatingWorking;
};

// `refrigerationLoad` is the heat-load table's total with its safety margin, in W; the
// margin of the record is laid on the plant's own gains as well. The working is kept only
// when asked for; the figures are the same either way.
PlantResults PlantHeatGains(const ProjectRecord& record, const ProjectExtras& extras,
                            double refrigerationLoad, WithWorking withWorking = WithWorking::No);

} // namespace kelvara
