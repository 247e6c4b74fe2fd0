#include "calc/surface_gain.h"

#include <algorithm>
#include <cmath>

#include "calc/room_geometry.h"

namespace kelvara {

namespace {

constexpr double kMmPerM = 1000;
constexpr double kInnerResistance = 0.11; // m²·K/W, still air inside the cold room
constexpr double kSolarFactor = 0.75 * 0.04;
constexpr double kZenithIntensity = 640; // W/m² on a roof
constexpr double kAtticBaseK = 35;       // attic overtemperature falls by 0.5 K per degree of latitude

// What lies beyond a surface, as its type fixes it.
struct Beyond {
    double temperature = 0;           // °C
    double outerResistance = 0;       // m²·K/W
    double absorptance = 0;           // solar
    double constructionOverride = -1; // m²·K/W, or -1 for the room's construction class
    bool glazed = false;
    bool attic = false;
};

double constructionResistance(Construction construction) {
    switch (construction) {
    case Construction::Light:
        return 0.00003;
    case Construction::Average:
        return 0.05;
    case Construction::Heavy:
        return 0.35;
    case Construction::Unknown:
        break;
    }
    return 0;
}

// An unknown type counts as a surface with the room's own temperature beyond it.
Beyond beyondSurface(const ProjectRecord& r, const SiteClimate& site, int surface) {
    const double outdoor = site.outdoorTemp;
    switch (surfaceType(r, surface)) {
    case SurfaceType::Internal:
        return {double(r.intTemp[surface]), 0.11};
    case SurfaceType::InternalGlass:
        return {double(r.intTemp[surface]), 0.11, 0, -1, true};
    case SurfaceType::ExternalShade:
    case SurfaceType::ExternalAmbient:
        return {outdoor, 0.04};
    case SurfaceType::ExternalGlass:
        return {outdoor, 0.04, 0, -1, true};
    case SurfaceType::ExternalLight:
        return {outdoor, 0.04, 0.25};
    case SurfaceType::ExternalMedium:
        return {outdoor, 0.04, 0.5};
    case SurfaceType::ExternalDark:
        return {outdoor, 0.04, 0.75};
    case SurfaceType::ExternalAttic:
        return {outdoor, 0.09, 0, -1, false, true};
    case SurfaceType::ExternalHeater:
        return {double(r.heaterTemp), 0, 0, 0.18};
    case SurfaceType::ExternalGround:
        // Below a freezer the soil under the floor is held at 0 °C and better insulated.
        if (r.roomTemp < -3) return {0, 0, 0, 1.82};
        if (r.roomTemp < 0) return {0, 0, 0, 0.32};
        return {double(r.groundTemp), 0, 0, 0.32};
    case SurfaceType::Unknown:
        break;
    }
    return {double(r.roomTemp), 0};
}

// An insulation without conductivity cannot be computed and counts as none.
double insulationResistance(const ProjectRecord& r, const InsulationProps& insulation, int surface) {
    if (noneChosen(r.isolName[surface]) || insulation.htk == 0) return 0;
    return r.isolCount[surface] * (insulation.thickness / kMmPerM) / insulation.htk;
}

struct Areas {
    double total = 0; // m²
    double wall5 = 0; // m², surface 0 only
    double wall6 = 0;
};

// Lengths are whole millimetres; each is turned into metres before it is multiplied.
Areas surfaceAreas(const ProjectRecord& r, int surface) {
    const double height = r.wallHeight / kMmPerM;
    const double l1 = r.wallLength[1] / kMmPerM, l2 = r.wallLength[2] / kMmPerM;
    const double l3 = r.lWallLength[3] / kMmPerM, l4 = r.lWallLength[4] / kMmPerM;
    switch (surface) {
    case 0: {
        const double wall5 = (l1 - l3) * height, wall6 = (l2 - l4) * height;
        return {wall5 + wall6, wall5, wall6};
    }
    case 1:
        return {l1 * height};
    case 2:
        return {l2 * height};
    case 3:
        return {l3 * height};
    case 4:
        return {l4 * height};
    default:
        return {l1 * l2 - (lShaped(r) ? (l1 - l3) * (l2 - l4) : 0)}; // ceiling and floor
    }
}

double southernSun(int latitude) {
    return 21.3 * std::abs(latitude) - 381 - 0.12 * latitude * latitude;
}

// Intensity by the latitude band: above 20, 1 to 20, 0, -20 to -1, below -20.
double byBand(int latitude, double north, double northTropic, double equator, double southTropic,
              double south) {
    if (latitude > 20) return north;
    if (latitude >= 1) return northTropic;
    if (latitude == 0) return equator;
    if (latitude >= -20) return southTropic;
    return south;
}

} // namespace

double SolarIntensity(Direction orientation, int latitude) {
    const double s = southernSun(latitude);
    switch (orientation) {
    case Direction::East:
        return 465;
    case Direction::West:
        return 558;
    case Direction::South:
        return byBand(latitude, s, s, 0, 0, 0);
    case Direction::North:
        return byBand(latitude, 0, 0, 0, s, s);
    case Direction::SouthEast:
        return byBand(latitude, 419, 0, 0, 0, 244);
    case Direction::SouthWest:
        return byBand(latitude, 477, 0, 0, 0, 267);
    case Direction::NorthEast:
        return byBand(latitude, 244, 0, 0, 0, 419);
    case Direction::NorthWest:
        return byBand(latitude, 267, 0, 0, 0, 477);
    case Direction::Unknown:
        break;
    }
    return 0;
}

double SolarIntensity(std::string_view orientation, int latitude) {
    if (orientation == "Zenith") return kZenithIntensity;
    const auto& names = lists::orientation;
    const auto found = std::find(names.begin(), names.end(), orientation); // past the list: Unknown
    return SolarIntensity(static_cast<Direction>(found - names.begin()), latitude);
}

SurfaceGain SurfaceHeatGain(const ProjectRecord& r, const InsulationProps& insulation,
                            const SiteClimate& site, int surface, WithWorking withWorking) {
    SurfaceGain gain;
    Working* w = withWorking == WithWorking::Yes ? &gain.working : nullptr;
    const Areas areas = surfaceAreas(r, surface);
    if (surface == 0) {
        note(w, "Area of wall 5", areas.wall5, Measure::Area);
        note(w, "Area of wall 6", areas.wall6, Measure::Area);
    }
    const double area = note(w, "Area", areas.total, Measure::Area);
    const bool wall = surface <= 4;
    const double glassArea = wall ? r.glassPercent[surface] / 100.0 * area : 0;

    const Beyond beyond = beyondSurface(r, site, surface);
    if (beyond.glazed) note(w, "Glazed area", glassArea, Measure::Area);
    if (insulation.htk != 0 && !noneChosen(r.isolName[surface])) {
        note(w, "Insulation thickness per layer", insulation.thickness, Measure::Millimetres);
        note(w, "Insulation layers", r.isolCount[surface], Measure::Count);
        note(w, "Insulation conductivity", insulation.htk, Measure::Conductivity);
    }
    const double insulationR =
        note(w, "Insulation resistance", insulationResistance(r, insulation, surface), Measure::Resistance);
    const double construction =
        note(w, "Construction resistance",
             beyond.constructionOverride >= 0 ? beyond.constructionOverride
                                              : constructionResistance(roomConstruction(r)),
             Measure::Resistance);
    note(w, "Outer surface resistance", beyond.outerResistance, Measure::Resistance);
    note(w, "Inner surface resistance", kInnerResistance, Measure::Resistance);
    const double u =
        note(w, "U-value", 1 / (insulationR + construction + beyond.outerResistance + kInnerResistance),
             Measure::Transmittance);
    note(w, "Temperature beyond", beyond.temperature, Measure::Temperature);
    note(w, "Room temperature", r.roomTemp, Measure::Temperature);
    const double dt =
        note(w, "Temperature difference", beyond.temperature - r.roomTemp, Measure::TemperatureDifference);
    double transmission = dt * area * u;
    if (beyond.glazed) {
        // Glazing has no insulation: single panes above freezing rooms, double below.
        const double pane = note(w, "Glass resistance", r.roomTemp < 0 ? 0.588 : 0.352, Measure::Resistance);
        const double glassU =
            note(w, "U-value of the glazing", 1 / (beyond.outerResistance + pane + kInnerResistance),
                 Measure::Transmittance);
        transmission = (area - glassArea) * u * dt + dt * glassArea * glassU;
    }
    transmission = note(w, "Transmission", std::max(transmission, 0.0), Measure::HeatFlow);

    double solar = 0;
    if (beyond.attic) {
        note(w, "Latitude", site.siteLatitude, Measure::Degrees);
        const double over = note(w, "Attic overtemperature", kAtticBaseK - 0.5 * std::abs(site.siteLatitude),
                                 Measure::TemperatureDifference);
        solar = area * u * over;
    } else if (beyond.absorptance != 0 && surface != 6) {
        note(w, "Latitude", site.siteLatitude, Measure::Degrees);
        // "Solar intensity on wall 5 (East)"; the name is only made when it is recorded.
        const auto intensity = [&](double value, std::string_view facing, std::string_view of) {
            if (!w) return value;
            return note(w, "Solar intensity" + std::string(of) + " (" + std::string(facing) + ")", value,
                        Measure::Irradiance);
        };
        const auto onWall = [&](int wall, std::string_view of) {
            return intensity(SolarIntensity(wallFacing(r, wall), site.siteLatitude), wallOrientation(r, wall),
                             of);
        };
        if (surface == 0) {
            const double i5 = onWall(5, " on wall 5");
            const double i6 = onWall(6, " on wall 6");
            const double factor = note(w, "Solar factor 0.75 \u00D7 0.04", kSolarFactor, Measure::Number);
            const double a = note(w, "Absorptance", beyond.absorptance, Measure::Number);
            solar = u * (i6 * areas.wall6 + i5 * areas.wall5) * factor * a;
        } else {
            const double i = surface == 5 ? intensity(kZenithIntensity, "Zenith", "") : onWall(surface, "");
            const double factor = note(w, "Solar factor 0.75 \u00D7 0.04", kSolarFactor, Measure::Number);
            const double a = note(w, "Absorptance", beyond.absorptance, Measure::Number);
            solar = area * u * i * factor * a;
        }
    }
    solar = std::max(solar, 0.0);
    if (beyond.attic || beyond.absorptance != 0) note(w, "Solar gain", solar, Measure::HeatFlow);
    gain.total = transmission + solar;
    gain.solar = solar;
    return gain;
}

double SurfaceArea(const ProjectRecord& record, int surface) {
    return surfaceAreas(record, surface).total;
}

} // namespace kelvara
