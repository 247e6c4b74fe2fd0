#pragma once
// Infiltration through a door by its traffic: the density-driven flow of a fully open door
// (Gosney and Olama 1975, as the ASHRAE Refrigeration Handbook gives it), times the share
// of the day the door stands open, the doorway flow factor and what the door protection
// lets through.
#include <vector>

#include "calc/derived_inputs.h"
#include "calc/sensible_latent.h"
#include "calc/working.h"
#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

// Share of the open-door flow that a protection stops.
double protectionEffectiveness(TrafficDoorProtection protection);

// Whether doors by traffic take the place of the door rule: chosen, and the room counts
// infiltration at all ("Detailed" on, ordinary air).
bool doorTrafficApplies(const ProjectRecord& record, const ProjectExtras& extras);

struct DoorTraffic {
    double gain = 0;                // W, mean over 24 h, never negative
    bool doorTooLarge = false;      // higher than the room
    std::vector<AirMoisture> doors; // each counted door's gain and the air it lets in
};

// Room air is the set point and humidity of the Regime window; the air coming in is, door by
// door, the site's summer design air or the adjacent space's typed air. The doors' gains add.
DoorTraffic DoorTrafficInfiltration(const ProjectRecord& record, const SiteClimate& site,
                                    const ProjectExtras& extras, Working* working = nullptr);

} // namespace kelvara
