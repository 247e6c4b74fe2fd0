#include "calc/air_service_gain.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "calc/moist_air.h"
#include "calc/room_geometry.h"

namespace kelvara {

namespace {

constexpr double kSecondsPerDayK = 86.4; // kiloseconds in 24 hours
constexpr double kSecondsPerHourK = 3.6; // kiloseconds in an hour
constexpr double kMinutesPerDay = 1440;
// Empirical air flow through an open door of height^1.5 × width, both in mm, per √K.
constexpr double kDoorFlowCoefficient = 0.00000095;

// Any atmosphere other than a controlled gas one is ordinary air.
bool controlledGas(const ProjectRecord& r) {
    return lists::textAt(lists::atmosphere, r.roomAmb) == "Modified Gas Atmosphere";
}

// Share of the empirical air changes that passes a door's protection; none for no doors.
double protectionFactor(std::string_view doors) {
    if (doors == "Open Doors With No Protection") return 1;
    if (doors == "Open Doors With Air Curtain") return 0.25;
    if (doors == "Open Doors With Plastic Strips") return 0.1;
    return 0;
}

// The wall a vestibule door leads through: 1..4, 0 for walls 5 and 6, -1 for no vestibule.
int vestibuleWall(std::string_view doors) {
    constexpr std::pair<std::string_view, int> vestibules[] = {
        {"Open Doors With Vestibule (Wall 1)", 1},      {"Open Doors With Vestibule (Wall 2)", 2},
        {"Open Doors With Vestibule (Wall 3)", 3},      {"Open Doors With Vestibule (Wall 4)", 4},
        {"Open Doors With Vestibule (Walls 5 & 6)", 0},
    };
    for (const auto& [text, wall] : vestibules)
        if (doors == text) return wall;
    return -1;
}

bool internalWall(const ProjectRecord& r, int surface) {
    const std::string_view type = lists::textAt(lists::wallType, r.intPos[surface]);
    return type == "Internal (opaque)" || type == "Internal (glass)";
}

// Air changes per 24 h through doors opened now and then, from measurements on cold rooms.
double empiricalAirChanges(double volume, double roomTemp) {
    if (volume <= 1) return 0; // too small a room for the correlation
    if (roomTemp < 0) return 72.5119 / std::log(volume) - 8.47967;
    return 98.4527 / std::log(volume) - 11.8231;
}

// The length of wall a vestibule door must fit in, mm; walls 5 and 6 together for 0.
double doorBound(const ProjectRecord& r, int wall) {
    const double l1 = r.wallLength[1], l2 = r.wallLength[2], l3 = r.lWallLength[3], l4 = r.lWallLength[4];
    switch (wall) {
    case 1:
        return l1;
    case 2:
        return l2;
    case 3:
        return l3;
    case 4:
        return l4;
    default:
        return (l1 - l3) + (l2 - l4);
    }
}

struct Infiltration {
    double gain = 0;
    bool doorTooLarge = false;
};

Infiltration vestibuleInfiltration(const ProjectRecord& r, const SiteClimate& site, int wall, double density,
                                   double roomEnthalpy) {
    const double roomTemp = r.roomTemp;
    const bool rectangularCorner = wall == 0 && !lShaped(r);
    double beyond = internalWall(r, wall) ? r.intTemp[wall] : site.outdoorTemp;
    if (rectangularCorner) beyond = roomTemp;

    const double vestibuleTemp = std::max(beyond, roomTemp);
    const double entering = CappedAirEnthalpy(site.outdoorTemp, site.outdoorHum, vestibuleTemp);
    const double dh = std::max(entering, roomEnthalpy) - roomEnthalpy;
    const double height = r.doorHeight, width = r.doorWidth;
    const double flow =
        std::pow(height, 1.5) * kDoorFlowCoefficient * width * std::sqrt(vestibuleTemp - roomTemp);
    Infiltration result{density * flow * dh * r.openTime / kMinutesPerDay};
    if (!rectangularCorner && result.gain != 0)
        result.doorTooLarge = height > r.wallHeight || width > doorBound(r, wall);
    return result;
}

Infiltration doorInfiltration(const ProjectRecord& r, const SiteClimate& site) {
    const double density = AirDensity(r.roomTemp, r.roomHum);
    const double roomEnthalpy = AirEnthalpy(r.roomTemp, r.roomHum);
    const std::string_view doors = lists::textAt(lists::doors, r.doors);
    Infiltration result;
    if (const int wall = vestibuleWall(doors); wall >= 0) {
        result = vestibuleInfiltration(r, site, wall, density, roomEnthalpy);
    } else {
        const double volume = RoomVolume(r);
        const double changes =
            std::max(empiricalAirChanges(volume, r.roomTemp) * protectionFactor(doors), 0.0);
        const double outdoorEnthalpy = AirEnthalpy(site.outdoorTemp, site.outdoorHum);
        result.gain = density * (volume * changes) * (outdoorEnthalpy - roomEnthalpy) / kSecondsPerDayK;
    }
    result.gain = std::max(result.gain, 0.0);
    return result;
}

} // namespace

double AirFlowHeatGain(const ProjectRecord& r, const SiteClimate& site) {
    const double roomTemp = r.roomTemp;
    double gain = 0;
    if (!controlledGas(r)) {
        const double density = AirDensity(roomTemp, r.roomHum);
        const double dh = AirEnthalpy(site.outdoorTemp, site.outdoorHum) - AirEnthalpy(roomTemp, r.roomHum);
        const double volume = RoomVolume(r);
        gain = density * (r.ventRate * volume) * dh / kSecondsPerDayK;
        if (r.sanNormOn == 1 && r.miscDetailed == 1) {
            // Fresh air for the people working inside, when the air changes bring less.
            const double minimumFlow = double(r.sanNorm) * r.people; // m³/h
            if (volume * r.ventRate / 24 < minimumFlow) gain = dh * density * minimumFlow / kSecondsPerHourK;
        }
    } else {
        // The gas is taken as dry air at room temperature.
        gain = r.gasRate * AirDensity(roomTemp, 0) * AirSpecificHeat(roomTemp) * (r.gasTemp - roomTemp) /
               kSecondsPerHourK;
    }
    return std::max(gain, 0.0);
}

ServiceGains ServiceHeatGains(const ProjectRecord& r, const SiteClimate& site, double base) {
    ServiceGains g;
    g.detailed = r.miscDetailed == 1;
    if (!g.detailed) {
        g.percentage = 0.01 * r.miscGains * base;
        g.service = g.percentage;
        g.sum = g.percentage;
        return g;
    }
    if (!controlledGas(r)) {
        const Infiltration infiltration = doorInfiltration(r, site);
        g.infiltration = infiltration.gain;
        g.doorTooLarge = infiltration.doorTooLarge;
        g.people = std::max((270 - 6.0 * r.roomTemp) * r.people, 0.0);
        g.lights = r.lights;
    }
    g.motors = r.motors;
    g.service = g.lights + g.people + g.motors;
    g.sum = g.infiltration + g.people + g.lights + g.motors;
    return g;
}

} // namespace kelvara
