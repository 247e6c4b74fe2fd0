#include "calc/air_service_gain.h"

#include <algorithm>
#include <cmath>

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
    return atmosphere(r) == Atmosphere::ModifiedGas;
}

// Share of the empirical air changes that passes a door's protection; none for no doors.
double protectionFactor(DoorProtection protection) {
    switch (protection) {
    case DoorProtection::NoProtection:
        return 1;
    case DoorProtection::AirCurtain:
        return 0.25;
    case DoorProtection::PlasticStrips:
        return 0.1;
    case DoorProtection::None:
    case DoorProtection::Vestibule:
        break;
    }
    return 0;
}

// A vestibule leads through an internal wall into another room rather than outdoors.
bool internalWall(const ProjectRecord& r, int wall) {
    const SurfaceType type = surfaceType(r, wall);
    return type == SurfaceType::Internal || type == SurfaceType::InternalGlass;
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
    bool ruleFails = false;
    double enteringX = 0; // g/kg
    double dh = 0;        // kJ/kg
};

// Moist-air state of the room and of the outdoor design air, step by step as a reviewer
// redoes it: saturation pressure, humidity ratio, then density and enthalpy.
struct RoomAir {
    double density = 0;
    double enthalpy = 0;
};
RoomAir noteRoomAir(const ProjectRecord& r, Working* w) {
    const double t = note(w, "Room temperature", r.roomTemp, Measure::Temperature);
    const double phi = note(w, "Room relative humidity", r.roomHum, Measure::Percent);
    const double saturation = note(w, "Room saturation pressure", SaturationPressure(t), Measure::Pressure);
    const double x =
        note(w, "Room humidity ratio", HumidityRatio(0.01 * phi * saturation), Measure::HumidityRatio);
    RoomAir air;
    air.density = note(w, "Room air density", MoistAirDensity(t, phi, saturation), Measure::Density);
    air.enthalpy = note(w, "Room air enthalpy", MoistAirEnthalpy(t, x), Measure::SpecificEnergy);
    return air;
}
// The outdoor air's humidity ratio, g/kg.
double noteOutdoorHumidity(const SiteClimate& site, Working* w) {
    note(w, "Outdoor temperature", site.outdoorTemp, Measure::Temperature);
    note(w, "Outdoor relative humidity", site.outdoorHum, Measure::Percent);
    const double saturation =
        note(w, "Outdoor saturation pressure", SaturationPressure(site.outdoorTemp), Measure::Pressure);
    return note(w, "Outdoor humidity ratio", HumidityRatio(0.01 * site.outdoorHum * saturation),
                Measure::HumidityRatio);
}
double noteOutdoorEnthalpy(const SiteClimate& site, Working* w) {
    const double x = noteOutdoorHumidity(site, w);
    return note(w, "Outdoor air enthalpy", MoistAirEnthalpy(site.outdoorTemp, x), Measure::SpecificEnergy);
}

Infiltration vestibuleInfiltration(const ProjectRecord& r, const SiteClimate& site, int wall, double density,
                                   double roomEnthalpy, Working* w) {
    const double roomTemp = r.roomTemp;
    const bool rectangularCorner = wall == 0 && !lShaped(r);
    double beyond = internalWall(r, wall) ? r.intTemp[wall] : site.outdoorTemp;
    if (rectangularCorner) beyond = roomTemp;
    note(w, "Temperature beyond the vestibule", beyond, Measure::Temperature);

    const double vestibuleTemp =
        note(w, "Vestibule temperature", std::max(beyond, roomTemp), Measure::Temperature);
    // Outdoor air warmed or cooled to the vestibule keeps its water up to saturation there.
    const double carried = noteOutdoorHumidity(site, w);
    const double saturation = note(w, "Saturation pressure at the vestibule temperature",
                                   SaturationPressure(vestibuleTemp), Measure::Pressure);
    const double saturated = note(w, "Saturated humidity ratio at the vestibule temperature",
                                  HumidityRatio(saturation), Measure::HumidityRatio);
    const double entering =
        note(w, "Enthalpy of outdoor air at the vestibule temperature",
             MoistAirEnthalpy(vestibuleTemp, std::min(carried, saturated)), Measure::SpecificEnergy);
    const double dh = note(w, "Enthalpy difference", std::max(entering, roomEnthalpy) - roomEnthalpy,
                           Measure::SpecificEnergy);
    const double height = note(w, "Door height", r.doorHeight, Measure::Millimetres);
    const double width = note(w, "Door width", r.doorWidth, Measure::Millimetres);
    note(w, "Opening area", height / 1000 * (width / 1000), Measure::Area);
    note(w, "Temperature difference", vestibuleTemp - roomTemp, Measure::TemperatureDifference);
    const double flow =
        std::pow(height, 1.5) * kDoorFlowCoefficient * width * std::sqrt(vestibuleTemp - roomTemp);
    note(w, "Air flow through the open door (vestibule rule)", flow * kSecondsPerHourK, Measure::AirFlow);
    const double open = note(w, "Time open per 24 h", r.openTime, Measure::Minutes);
    Infiltration result{density * flow * dh * open / kMinutesPerDay};
    result.enteringX = std::min(carried, saturated);
    result.dh = dh;
    if (!rectangularCorner && result.gain != 0)
        result.doorTooLarge = height > r.wallHeight || width > doorBound(r, wall);
    return result;
}

Infiltration doorInfiltration(const ProjectRecord& r, const SiteClimate& site, Working* w) {
    const RoomAir room = noteRoomAir(r, w);
    const double density = room.density, roomEnthalpy = room.enthalpy;
    const DoorChoice doors = doorChoice(r);
    Infiltration result;
    if (doors.protection == DoorProtection::Vestibule) {
        result = vestibuleInfiltration(r, site, doors.vestibuleWall, density, roomEnthalpy, w);
    } else {
        const double volume = note(w, "Room volume", RoomVolume(r), Measure::Volume);
        const double empirical = note(w, "Air changes through doors opened now and then (empirical rule)",
                                      empiricalAirChanges(volume, r.roomTemp), Measure::AirChanges);
        const double protection =
            note(w, "Door protection factor", protectionFactor(doors.protection), Measure::Number);
        // Above some 4,100 m³ (5,200 m³ below 0 °C) the rule turns negative: it then
        // counts no infiltration at all, which is never true of a room whose doors open.
        result.ruleFails = protection > 0 && volume > 1 && empirical <= 0;
        const double changes =
            note(w, "Air changes", std::max(empirical * protection, 0.0), Measure::AirChanges);
        note(w, "Air flow", volume * changes / 24, Measure::AirFlow);
        const double outdoorEnthalpy = noteOutdoorEnthalpy(site, w);
        note(w, "Enthalpy difference", outdoorEnthalpy - roomEnthalpy, Measure::SpecificEnergy);
        result.gain = density * (volume * changes) * (outdoorEnthalpy - roomEnthalpy) / kSecondsPerDayK;
        result.enteringX = HumidityRatio(0.01 * site.outdoorHum * SaturationPressure(site.outdoorTemp));
        result.dh = outdoorEnthalpy - roomEnthalpy;
    }
    result.gain = std::max(result.gain, 0.0);
    return result;
}

} // namespace

double AirFlowHeatGain(const ProjectRecord& r, const SiteClimate& site, Working* w) {
    const double roomTemp = r.roomTemp;
    double gain = 0;
    if (!controlledGas(r)) {
        const RoomAir room = noteRoomAir(r, w);
        const double density = room.density, roomEnthalpy = room.enthalpy;
        const double outdoorEnthalpy = noteOutdoorEnthalpy(site, w);
        const double dh =
            note(w, "Enthalpy difference", outdoorEnthalpy - roomEnthalpy, Measure::SpecificEnergy);
        const double volume = note(w, "Room volume", RoomVolume(r), Measure::Volume);
        const double changes = note(w, "Air changes", r.ventRate, Measure::AirChanges);
        note(w, "Air flow", changes * volume / 24, Measure::AirFlow);
        gain = density * (changes * volume) * dh / kSecondsPerDayK;
        if (r.sanNormOn == 1 && r.miscDetailed == 1) {
            // Fresh air for the people working inside, when the air changes bring less.
            const double minimumFlow = double(r.sanNorm) * r.people; // m³/h
            if (volume * r.ventRate / 24 < minimumFlow) {
                note(w, "Fresh air per person", r.sanNorm, Measure::AirFlow);
                note(w, "People", r.people, Measure::Count);
                note(w, "Fresh air for the people (used, as it exceeds the air flow)", minimumFlow,
                     Measure::AirFlow);
                gain = dh * density * minimumFlow / kSecondsPerHourK;
            }
        }
    } else {
        // The gas is taken as dry air at room temperature.
        const double rate = note(w, "Gas flow", r.gasRate, Measure::AirFlow);
        const double density =
            note(w, "Gas density (dry air at room temperature)", AirDensity(roomTemp, 0), Measure::Density);
        const double cp = note(w, "Gas specific heat", AirSpecificHeat(roomTemp), Measure::SpecificHeat);
        note(w, "Gas temperature", r.gasTemp, Measure::Temperature);
        note(w, "Room temperature", roomTemp, Measure::Temperature);
        const double dt =
            note(w, "Temperature difference", r.gasTemp - roomTemp, Measure::TemperatureDifference);
        gain = rate * density * cp * dt / kSecondsPerHourK;
    }
    return std::max(gain, 0.0);
}

ServiceGains ServiceHeatGains(const ProjectRecord& r, const SiteClimate& site, double base,
                              WithWorking withWorking, double peopleHours) {
    ServiceGains g;
    const auto kept = [withWorking](Working& working) {
        return withWorking == WithWorking::Yes ? &working : nullptr;
    };
    g.detailed = r.miscDetailed == 1;
    if (!g.detailed) {
        Working* w = kept(g.percentageWorking);
        note(w, "Enclosures, goods and ventilation or gas", base, Measure::HeatFlow);
        note(w, "Service share", r.miscGains, Measure::Percent);
        g.percentage = 0.01 * r.miscGains * base;
        g.service = g.percentage;
        g.sum = g.percentage;
        return g;
    }
    if (!controlledGas(r)) {
        const Infiltration infiltration = doorInfiltration(r, site, kept(g.infiltrationWorking));
        g.infiltration = infiltration.gain;
        g.doorTooLarge = infiltration.doorTooLarge;
        g.doorRuleFails = infiltration.ruleFails;
        g.infiltrationX = infiltration.enteringX;
        g.infiltrationDh = infiltration.dh;
        Working* people = kept(g.peopleWorking);
        note(people, "People", r.people, Measure::Count);
        note(people, "Room temperature", r.roomTemp, Measure::Temperature);
        const double each = note(people, "Heat per person (270 W less 6 W per \u00B0C)",
                                 270 - 6.0 * r.roomTemp, Measure::PowerPerPerson);
        g.heatPerPerson = each;
        // People who work only part of the day bring their heat for that part; all day is not
        // noted, so the working reads as it always has.
        if (peopleHours != 24)
            g.peopleShare = note(people, "People working time per 24 h", std::clamp(peopleHours, 0.0, 24.0),
                                 Measure::Hours) /
                            24;
        g.people = std::max(each * r.people * g.peopleShare, 0.0);
        g.lights = note(kept(g.lightsWorking), "Lighting power", r.lights, Measure::Power);
    }
    g.motors = note(kept(g.motorsWorking), "Motor power", r.motors, Measure::Power);
    g.service = g.lights + g.people + g.motors;
    g.sum = g.infiltration + g.people + g.lights + g.motors;
    return g;
}

} // namespace kelvara
