#include "facility/facility_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/surface_gain.h"
#include "facility/facility_links.h"

namespace kelvara {

namespace {

std::string celsius(int32_t value) {
    return std::to_string(value) + " °C";
}

// The link of `room`'s surface back to `target`, or nullptr.
const FacilityLink* partitionBack(const Facility& facility, const FacilityLink& link) {
    for (const FacilityLink& back : facility.links)
        if (back.part == LinkedPart::Surface && back.beyond == Beyond::Room && back.room == link.target &&
            back.target == link.room)
            return &back;
    return nullptr;
}

void checkLink(const Facility& facility, const FacilityLink& link, std::vector<FacilityCheck>& checks) {
    // The links of a deleted room went with it.
    if (link.beyond == Beyond::Outdoors || facility.roomIndex(link.room) < 0) return;
    const std::string part = linkedPartName(link);
    if (link.beyond == Beyond::Room && link.target == link.room) {
        checks.push_back({CheckKind::LinkedToItself, link.room,
                          part + " is linked to its own room; the link is left out."});
        return;
    }
    if (!targetAir(facility, link)) {
        const std::string kind = link.beyond == Beyond::Room ? "room" : "space";
        checks.push_back({CheckKind::MissingTarget, link.room,
                          part + " is linked to the " + kind + " \"" + link.target +
                              "\", which the project no longer holds; it keeps its last temperature, " +
                              celsius(link.last.temperature) + "."});
        return;
    }
    if (link.beyond != Beyond::Room) return;
    const int own = facility.roomIndex(link.room), other = facility.roomIndex(link.target);
    if (link.part == LinkedPart::Door) {
        if (!doorLinkCounts(facility, link))
            checks.push_back({CheckKind::DoorBothSides, link.room,
                              part + " is entered in " + link.target +
                                  " as well; the door is counted once, on the colder room, " + link.target +
                                  "."});
        return;
    }
    const FacilityLink* back = partitionBack(facility, link);
    if (!back) {
        checks.push_back({CheckKind::OneWayPartition, link.room,
                          part + " borders " + link.target + ", but no surface of " + link.target +
                              " borders " + link.room + "."});
        return;
    }
    // Told once, by the first room of the pair.
    if (own > other || back->index < 0 || back->index >= kSurfaces || link.index < 0 ||
        link.index >= kSurfaces)
        return;
    const double area = SurfaceArea(facility.rooms[own].record, link.index);
    const double backArea = SurfaceArea(facility.rooms[other].record, back->index);
    const double larger = std::max(area, backArea);
    if (larger > 0 && std::abs(area - backArea) > kPartitionAreaTolerance * larger) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f m² against %.1f m²", area, backArea);
        checks.push_back(
            {CheckKind::PartitionAreas, link.room,
             part + " and " + linkedPartName(*back) +
                 " are the two sides of one partition but differ in area by more than 5 %: " + text + "."});
    }
}

} // namespace

std::vector<FacilityCheck> facilityChecks(const Facility& facility) {
    std::vector<FacilityCheck> checks;
    for (const FacilityLink& link : facility.links)
        checkLink(facility, link, checks);
    for (const FacilityRoom& room : facility.rooms) {
        if (room.group.empty()) continue;
        const int group = facility.groupIndex(room.group);
        if (group < 0) {
            checks.push_back({CheckKind::UnknownGroup, room.name,
                              room.name + " is in the suction group \"" + room.group +
                                  "\", which the project does not hold; it is counted in no group."});
            continue;
        }
        const SuctionGroup& g = facility.groups[group];
        if (designEvaporatingTemp(room) < g.evaporatingTemp)
            checks.push_back({CheckKind::ColderThanGroup, room.name,
                              room.name + " needs a design evaporating temperature of " +
                                  celsius(designEvaporatingTemp(room)) + ", below its suction group " +
                                  g.name + " at " + celsius(g.evaporatingTemp) + "."});
    }
    return checks;
}

} // namespace kelvara
