#include "calc/door_traffic.h"

#include <algorithm>
#include <cmath>

#include "calc/moist_air.h"

namespace kelvara {

namespace {

constexpr double kGravity = 9.81;          // m/s²
constexpr double kFlowCoefficient = 0.221; // Gosney–Olama, m³/s per m² of door and m/s
constexpr double kSecondsPerDay = 86400;
constexpr double kSecondsPerHour = 3600;
// Doorway flow factor: the flow of a door opened and shut for traffic against a fully
// established flow (Hendrix et al. 1989, as the handbook gives it): 0.8 at temperature
// differences above 11 K, 1.1 at 11 K and less.
constexpr double kFlowFactorLargeDifference = 0.8;
constexpr double kFlowFactorSmallDifference = 1.1;
constexpr double kLargeDifference = 11; // K

} // namespace

double protectionEffectiveness(TrafficDoorProtection protection) {
    // The handbook gives 0.85–0.95 for strip curtains when new and 0.6–0.79 for air
    // curtains; the lower ends allow for wear and traffic.
    switch (protection) {
    case TrafficDoorProtection::StripCurtain:
        return 0.85;
    case TrafficDoorProtection::AirCurtain:
        return 0.70;
    case TrafficDoorProtection::None:
        break;
    }
    return 0;
}

bool doorTrafficApplies(const ProjectRecord& r, const ProjectExtras& extras) {
    return extras.doorTraffic && r.miscDetailed == 1 &&
           lists::textAt(lists::atmosphere, r.roomAmb) != "Modified Gas Atmosphere";
}

namespace {

struct Air {
    double temperature, humidity, density;
};

// One door's mean gain, W; its quantities are named after the door when there are several.
double doorGain(const SiteClimate& site, const TrafficDoor& door, const Air& room, const std::string& prefix,
                Working* w, AirMoisture& moisture) {
    const auto named = [&prefix](const char* name) { return prefix + name; };
    const double width = note(w, named("Door width"), door.width, Measure::Millimetres);
    const double height = note(w, named("Door height"), door.height, Measure::Millimetres);
    const double area = note(w, named("Door area"), width / 1000 * (height / 1000), Measure::Area);

    // The air beyond: the site's design air, or the adjacent space's as typed.
    const bool outdoors = door.beyond.side != DoorOtherSide::Typed;
    const double t = note(w, named(outdoors ? "Outdoor temperature" : "Temperature beyond the door"),
                          outdoors ? site.outdoorTemp : door.beyond.temperature, Measure::Temperature);
    const double phi =
        note(w, named(outdoors ? "Outdoor relative humidity" : "Relative humidity beyond the door"),
             outdoors ? site.outdoorHum : door.beyond.humidity, Measure::Percent);
    const double density = note(w, named(outdoors ? "Outdoor air density" : "Air density beyond the door"),
                                AirDensity(t, phi), Measure::Density);
    // Warmer, lighter air flows in at the top and cold air out at the bottom; with air
    // beyond as heavy as the room's there is no such flow.
    const double lighter = std::max(0.0, 1 - density / room.density);
    const double densityFactor =
        note(w, named("Density factor"), std::pow(2 / (1 + std::cbrt(room.density / density)), 1.5),
             Measure::Number);
    // A door of no size from a file lets nothing through (and never a square root of less than 0).
    const double fullFlow = kFlowCoefficient * std::max(0.0, area) * std::sqrt(lighter) *
                            std::sqrt(kGravity * std::max(0.0, height) / 1000) * densityFactor; // m³/s
    note(w, named("Air flow through the fully open door"), fullFlow * kSecondsPerHour, Measure::AirFlow);

    const double openings = note(w, named("Door openings per 24 h"), door.openings, Measure::Count);
    const double cycle = note(w, named("Time open per opening"), door.cycleTime, Measure::Seconds);
    const double standing = note(w, named("Time standing open per 24 h"), door.openMinutes, Measure::Minutes);
    const double openShare =
        note(w, named("Share of the day the door is open"),
             std::clamp((openings * cycle + 60 * standing) / kSecondsPerDay, 0.0, 1.0), Measure::Number);
    const double difference =
        note(w, named("Temperature difference"), t - room.temperature, Measure::TemperatureDifference);
    const double flowFactor =
        note(w, named("Doorway flow factor"),
             difference > kLargeDifference ? kFlowFactorLargeDifference : kFlowFactorSmallDifference,
             Measure::Number);
    const double effectiveness = note(w, named("Effectiveness of the door protection"),
                                      protectionEffectiveness(door.protection), Measure::Number);
    const double flow = note(w, named("Mean air flow through the door"),
                             fullFlow * openShare * flowFactor * (1 - effectiveness) * kSecondsPerHour,
                             Measure::AirFlow); // m³/h

    const double roomEnthalpy = note(w, named("Room air enthalpy"),
                                     AirEnthalpy(room.temperature, room.humidity), Measure::SpecificEnergy);
    const double beyondEnthalpy =
        note(w, named(outdoors ? "Outdoor air enthalpy" : "Air enthalpy beyond the door"),
             AirEnthalpy(t, phi), Measure::SpecificEnergy);
    const double dh =
        note(w, named("Enthalpy difference"), beyondEnthalpy - roomEnthalpy, Measure::SpecificEnergy);
    moisture.enteringX = HumidityRatio(0.01 * phi * SaturationPressure(t));
    moisture.dh = dh;
    return std::max(0.0, flow / kSecondsPerHour * room.density * dh * 1000);
}

bool inUse(const TrafficDoor& door) {
    return door.openings != 0 || door.openMinutes != 0;
}

} // namespace

DoorTraffic DoorTrafficInfiltration(const ProjectRecord& r, const SiteClimate& site, const ProjectExtras& x,
                                    Working* w) {
    const auto doors = x.trafficDoors();
    // Door 1 always counts, as it did alone; each further door when it opens at all.
    const bool several = std::any_of(doors.begin() + 1, doors.end(), inUse);
    note(w, "Room temperature", r.roomTemp, Measure::Temperature);
    note(w, "Room relative humidity", r.roomHum, Measure::Percent);
    const Air room{double(r.roomTemp), double(r.roomHum),
                   note(w, "Room air density", AirDensity(r.roomTemp, r.roomHum), Measure::Density)};
    DoorTraffic result;
    for (size_t i = 0; i < doors.size(); ++i) {
        if (i > 0 && !inUse(doors[i])) continue;
        const std::string prefix = several ? "Door " + std::to_string(i + 1) + ", " : "";
        AirMoisture moisture{"Door " + std::to_string(i + 1)};
        double gain = doorGain(site, doors[i], room, prefix, w, moisture);
        if (several) gain = note(w, prefix + "infiltration", gain, Measure::HeatFlow);
        moisture.gain = gain;
        result.doors.push_back(std::move(moisture));
        result.gain += gain;
        result.doorTooLarge = result.doorTooLarge || (gain != 0 && doors[i].height > r.wallHeight);
    }
    return result;
}

} // namespace kelvara
