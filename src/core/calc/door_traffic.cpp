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

DoorTraffic DoorTrafficInfiltration(const ProjectRecord& r, const SiteClimate& site, const ProjectExtras& x,
                                    Working* w) {
    const double width = note(w, "Door width", x.doorWidth, Measure::Millimetres);
    const double height = note(w, "Door height", x.doorHeight, Measure::Millimetres);
    const double area = note(w, "Door area", width / 1000 * (height / 1000), Measure::Area);

    note(w, "Room temperature", r.roomTemp, Measure::Temperature);
    note(w, "Room relative humidity", r.roomHum, Measure::Percent);
    const double roomDensity =
        note(w, "Room air density", AirDensity(r.roomTemp, r.roomHum), Measure::Density);
    note(w, "Outdoor temperature", site.outdoorTemp, Measure::Temperature);
    note(w, "Outdoor relative humidity", site.outdoorHum, Measure::Percent);
    const double outdoorDensity =
        note(w, "Outdoor air density", AirDensity(site.outdoorTemp, site.outdoorHum), Measure::Density);
    // Warmer, lighter air flows in at the top and cold air out at the bottom; with air
    // outside as heavy as the room's there is no such flow.
    const double lighter = std::max(0.0, 1 - outdoorDensity / roomDensity);
    const double densityFactor =
        note(w, "Density factor", std::pow(2 / (1 + std::cbrt(roomDensity / outdoorDensity)), 1.5),
             Measure::Number);
    const double fullFlow = kFlowCoefficient * area * std::sqrt(lighter) *
                            std::sqrt(kGravity * height / 1000) * densityFactor; // m³/s
    note(w, "Air flow through the fully open door", fullFlow * kSecondsPerHour, Measure::AirFlow);

    const double openings = note(w, "Door openings per 24 h", x.doorOpenings, Measure::Count);
    const double cycle = note(w, "Time open per opening", x.doorCycleTime, Measure::Seconds);
    const double standing = note(w, "Time standing open per 24 h", x.doorOpenMinutes, Measure::Minutes);
    const double openShare =
        note(w, "Share of the day the door is open",
             std::min(1.0, (openings * cycle + 60 * standing) / kSecondsPerDay), Measure::Number);
    const double difference =
        note(w, "Temperature difference", site.outdoorTemp - r.roomTemp, Measure::TemperatureDifference);
    const double flowFactor =
        note(w, "Doorway flow factor",
             difference > kLargeDifference ? kFlowFactorLargeDifference : kFlowFactorSmallDifference,
             Measure::Number);
    const double effectiveness = note(w, "Effectiveness of the door protection",
                                      protectionEffectiveness(x.doorProtection), Measure::Number);
    const double flow = note(w, "Mean air flow through the door",
                             fullFlow * openShare * flowFactor * (1 - effectiveness) * kSecondsPerHour,
                             Measure::AirFlow); // m³/h

    const double roomEnthalpy =
        note(w, "Room air enthalpy", AirEnthalpy(r.roomTemp, r.roomHum), Measure::SpecificEnergy);
    const double outdoorEnthalpy = note(
        w, "Outdoor air enthalpy", AirEnthalpy(site.outdoorTemp, site.outdoorHum), Measure::SpecificEnergy);
    const double dh = note(w, "Enthalpy difference", outdoorEnthalpy - roomEnthalpy, Measure::SpecificEnergy);
    DoorTraffic result;
    result.gain = std::max(0.0, flow / kSecondsPerHour * roomDensity * dh * 1000);
    result.doorTooLarge = result.gain != 0 && x.doorHeight > r.wallHeight;
    return result;
}

} // namespace kelvara
