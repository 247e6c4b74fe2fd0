#include "facility/facility_results.h"

#include "calc/calculate_loads.h"
#include "calc/room_geometry.h"
#include "calc/surface_gain.h"
#include "facility/facility_links.h"

namespace kelvara {

FacilityCalculation::FacilityCalculation(RoomPreparer prepare, UnitSystem units, WithWorking withWorking)
    : prepare_(std::move(prepare)), units_(units), withWorking_(withWorking) {}

void FacilityCalculation::compute(Facility& facility, int room) {
    applySurfaceLinks(facility, room);
    RoomResult result;
    result.record = facility.rooms[room].record;
    result.extras = facility.rooms[room].extras;
    auto derived = prepare_(result.record);
    if (!derived) {
        result.failure = derived.error();
    } else {
        result.derived = std::move(derived).value();
        applyDoorLinks(facility, room, result.derived, result.extras);
        auto loads = CalculateLoads(result.record, result.derived, units_, result.extras, withWorking_);
        if (loads) {
            result.results = std::move(loads).value();
            result.calculated = true;
        } else {
            result.failure = loads.error();
        }
    }
    rooms_[room] = std::move(result);
}

void FacilityCalculation::computeAll(Facility& facility) {
    rooms_.assign(facility.rooms.size(), {});
    // A link takes a set-point or a space's temperature, inputs that no link changes: each
    // room is settled once its own links are applied, in one pass.
    for (size_t room = 0; room < facility.rooms.size(); ++room)
        compute(facility, static_cast<int>(room));
}

std::vector<int> FacilityCalculation::recomputeAfterEdit(Facility& facility, int room) {
    if (rooms_.size() != facility.rooms.size()) {
        computeAll(facility);
        std::vector<int> all(facility.rooms.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        return all;
    }
    const std::vector<int> linked = roomsLinkedTo(facility, room);
    for (int each : linked)
        compute(facility, each);
    return linked;
}

std::vector<GroupResult> FacilityCalculation::groups(const Facility& facility) const {
    std::vector<GroupResult> groups;
    for (const SuctionGroup& group : facility.groups)
        groups.push_back({group.name, group.evaporatingTemp, group.diversity, 0, 0, 0});
    for (size_t room = 0; room < facility.rooms.size() && room < rooms_.size(); ++room) {
        const int group = facility.groupIndex(facility.rooms[room].group);
        if (group < 0 || !rooms_[room].calculated) continue;
        groups[group].rooms += 1;
        groups[group].sum += rooms_[room].results.plant.capacity;
    }
    for (GroupResult& group : groups)
        group.required = group.diversity * group.sum;
    return groups;
}

FacilityTotals FacilityCalculation::totals(const Facility& facility) const {
    FacilityTotals totals;
    totals.rooms = static_cast<int>(facility.rooms.size());
    for (size_t room = 0; room < facility.rooms.size() && room < rooms_.size(); ++room) {
        const RoomResult& result = rooms_[room];
        if (!result.calculated) continue;
        totals.volume += RoomVolume(result.record);
        totals.floorArea += SurfaceArea(result.record, 6);
        totals.dailyHeat += result.results.plant.dailyHeat;
        if (facility.groupIndex(facility.rooms[room].group) < 0)
            totals.capacity += result.results.plant.capacity;
    }
    for (const GroupResult& group : groups(facility))
        totals.capacity += group.required;
    return totals;
}

} // namespace kelvara
