#include "facility/facility_figures.h"

#include <cstdio>

#include "calc/room_geometry.h"
#include "calc/surface_gain.h"
#include "units/measure.h"

namespace kelvara {

namespace {

FacilityFigure figure(const char* caption, double stored, Measure measure, UnitSystem units,
                      const char* heading = "") {
    const ShownQuantity q = shownQuantity(caption, stored, measure, units);
    return {caption, q.unit, q.value, *heading ? heading : caption};
}

std::string diversityText(double diversity) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", diversity);
    return text;
}

} // namespace

std::vector<FacilityFigure> facilityRoomFigures(const Facility& facility,
                                                const std::vector<RoomResult>& results, size_t room,
                                                UnitSystem u) {
    const RoomResult& r = results[room];
    return {
        figure("Set-point", r.record.roomTemp, Measure::Temperature, u),
        figure("Volume", RoomVolume(r.record), Measure::Volume, u),
        figure("Floor Area", SurfaceArea(r.record, 6), Measure::Area, u),
        figure("Daily Heat", r.results.plant.dailyHeat, Measure::DailyHeat, u),
        figure("Required Capacity", r.results.plant.capacity / 1000, Measure::LargeHeatFlow, u, "Capacity"),
        figure("Design Evaporating Temperature", designEvaporatingTemp(facility.rooms[room]),
               Measure::Temperature, u, "Evaporating")};
}

std::vector<FacilityFigure> facilityGroupFigures(const GroupResult& g, UnitSystem u) {
    return {{"Rooms", "", std::to_string(g.rooms), "Rooms"},
            figure("Sum of the Rooms", g.sum / 1000, Measure::LargeHeatFlow, u, "Sum"),
            {"Diversity", "", diversityText(g.diversity), "Diversity"},
            figure("Required Capacity", g.required / 1000, Measure::LargeHeatFlow, u, "Required"),
            figure("Evaporating Temperature", g.evaporatingTemp, Measure::Temperature, u, "Evaporating")};
}

std::vector<FacilityFigure> facilityTotalFigures(const FacilityTotals& t, UnitSystem u) {
    return {{"Rooms", "", std::to_string(t.rooms), "Rooms"},
            figure("Volume", t.volume, Measure::Volume, u),
            figure("Floor Area", t.floorArea, Measure::Area, u),
            figure("Daily Heat", t.dailyHeat, Measure::DailyHeat, u),
            figure("Required Capacity", t.capacity / 1000, Measure::LargeHeatFlow, u)};
}

std::string withUnit(const FacilityFigure& f) {
    return f.unit.empty() ? f.caption : f.caption + " (" + f.unit + ")";
}

FacilityFigure spaceTemperature(const AdjacentSpace& space, UnitSystem units) {
    return figure("Temperature", space.temperature, Measure::Temperature, units);
}

std::string linkBeyondText(const FacilityLink& link) {
    return link.beyond == Beyond::Outdoors ? "the outdoors"
           : link.beyond == Beyond::Room   ? "the room " + link.target
                                           : "the space " + link.target;
}

std::string linkText(const FacilityLink& link) {
    return linkedPartName(link) + " → " + linkBeyondText(link);
}

} // namespace kelvara
