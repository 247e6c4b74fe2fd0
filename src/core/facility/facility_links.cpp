#include "facility/facility_links.h"

#include <algorithm>

#include "facility/door_air.h"
#include "project/choices.h"

namespace kelvara {

namespace {

bool isSelfLink(const FacilityLink& link) {
    return link.beyond == Beyond::Room && link.target == link.room;
}

bool isInternal(const ProjectRecord& record, int surface) {
    const SurfaceType type = surfaceType(record, surface);
    return type == SurfaceType::Internal || type == SurfaceType::InternalGlass;
}

} // namespace

std::optional<OtherSideAir> targetAir(const Facility& facility, const FacilityLink& link) {
    if (link.beyond == Beyond::Room) {
        const int room = facility.roomIndex(link.target);
        if (room < 0) return std::nullopt;
        const ProjectRecord& r = facility.rooms[room].record;
        return OtherSideAir{r.roomTemp, r.roomHum};
    }
    if (link.beyond == Beyond::Space) {
        const int space = facility.spaceIndex(link.target);
        if (space < 0) return std::nullopt;
        return OtherSideAir{facility.spaces[space].temperature, facility.spaces[space].humidity};
    }
    return std::nullopt;
}

void applySurfaceLinks(Facility& facility, int room) {
    FacilityRoom& own = facility.rooms[room];
    for (FacilityLink& link : facility.links) {
        if (link.room != own.name || isSelfLink(link)) continue;
        const auto air = targetAir(facility, link);
        if (!air) continue;
        link.last = *air;
        if (link.part != LinkedPart::Surface || link.index < 0 || link.index >= kSurfaces) continue;
        // The first entry of every surface type list is "Internal".
        if (!isInternal(own.record, link.index)) own.record.intPos[link.index] = 0;
        own.record.intTemp[link.index] = air->temperature;
    }
}

bool doorLinkCounts(const Facility& facility, const FacilityLink& link) {
    if (link.part != LinkedPart::Door || link.beyond != Beyond::Room) return true;
    const int own = facility.roomIndex(link.room), other = facility.roomIndex(link.target);
    if (own < 0 || other < 0 || own == other) return true;
    bool enteredBack = false;
    for (const FacilityLink& back : facility.links)
        enteredBack = enteredBack || (back.part == LinkedPart::Door && back.beyond == Beyond::Room &&
                                      back.room == link.target && back.target == link.room);
    if (!enteredBack) return true;
    const int32_t ownTemp = facility.rooms[own].record.roomTemp;
    const int32_t otherTemp = facility.rooms[other].record.roomTemp;
    return ownTemp < otherTemp || (ownTemp == otherTemp && own < other);
}

void applyDoorLinks(const Facility& facility, int room, DerivedInputs& derived, ProjectExtras& extras) {
    const FacilityRoom& own = facility.rooms[room];
    for (const FacilityLink& link : facility.links) {
        if (link.part != LinkedPart::Door || link.room != own.name || isSelfLink(link)) continue;
        if (link.index < 0 || link.index >= kFacilityDoors || link.beyond == Beyond::Outdoors) continue;
        OtherSideAir air = targetAir(facility, link).value_or(link.last);
        if (!doorLinkCounts(facility, link)) air = {own.record.roomTemp, own.record.roomHum};
        applyDoorAir(derived, extras, link.index, air);
    }
}

std::vector<int> roomsLinkedTo(const Facility& facility, int room) {
    std::vector<int> rooms{room};
    const std::string& name = facility.rooms[room].name;
    for (const FacilityLink& link : facility.links) {
        if (link.beyond != Beyond::Room || link.target != name) continue;
        const int linked = facility.roomIndex(link.room);
        if (linked >= 0 && std::find(rooms.begin(), rooms.end(), linked) == rooms.end())
            rooms.push_back(linked);
    }
    return rooms;
}

} // namespace kelvara
