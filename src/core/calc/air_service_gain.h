#pragma once
// Heat entering with air (ventilation, controlled-atmosphere gas, infiltration through
// open doors) and from activity inside the room (people, lighting, motors).
#include "calc/derived_inputs.h"
#include "calc/working.h"
#include "project/choices.h"
#include "project/project_record.h"

namespace kelvara {

// Ventilation gain of an air-filled room, or gas-flow gain of a controlled atmosphere; W, never negative.
// The quantities it used are added to `working` when one is given.
double AirFlowHeatGain(const ProjectRecord& record, const SiteClimate& site, Working* working = nullptr);

struct ServiceGains {
    bool detailed = false;      // "Detailed" on: the four detailed gains, else the percentage
    double infiltration = 0;    // W, detailed only
    double people = 0;          // W, detailed only
    double heatPerPerson = 0;   // W, the whole heat of one person, detailed only
    double peopleShare = 1;     // share of the day the people are in the room
    double lights = 0;          // W, detailed only
    double motors = 0;          // W, detailed only
    double percentage = 0;      // W, when not detailed
    double service = 0;         // W: people + lights + motors, or the percentage
    double sum = 0;             // W added to the total heat gain
    bool doorTooLarge = false;  // a vestibule door higher than the room or wider than its wall
    bool doorRuleFails = false; // the empirical rule gives no air changes for doors that open
    // The air the infiltration brings: its water, g/kg, and the enthalpy difference, kJ/kg.
    double infiltrationX = 0;
    double infiltrationDh = 0;
    // The quantities behind infiltration, people, lights, motors, percentage.
    Working infiltrationWorking, peopleWorking, lightsWorking, motorsWorking, percentageWorking;
};

// `base` is the total of the enclosure, goods and ventilation or gas gains, in W. The
// workings are kept only when they are wanted.
// `peopleHours` are the hours a day the people work in the room, at most 24.
ServiceGains ServiceHeatGains(const ProjectRecord& record, const SiteClimate& site, double base,
                              WithWorking withWorking = WithWorking::No, double peopleHours = 24);

} // namespace kelvara
