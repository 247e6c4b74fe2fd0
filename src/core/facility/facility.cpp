#include "facility/facility.h"

#include <algorithm>

namespace kelvara {

namespace {

template <class Items> int indexByName(const Items& items, const std::string& name) {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

int Facility::roomIndex(const std::string& name) const {
    return indexByName(rooms, name);
}
int Facility::spaceIndex(const std::string& name) const {
    return indexByName(spaces, name);
}
int Facility::groupIndex(const std::string& name) const {
    return indexByName(groups, name);
}

bool Facility::singleRoom() const {
    return rooms.size() == 1 && spaces.empty() && links.empty() && groups.empty();
}

Facility singleRoomFacility(const ProjectRecord& record, const ProjectExtras& extras, std::string name) {
    Facility facility;
    facility.rooms.push_back({std::move(name), record, extras, {}});
    return facility;
}

int32_t designEvaporatingTemp(const FacilityRoom& room) {
    return room.record.roomTemp - room.extras.evaporatorTd;
}

std::string uniqueRoomName(const Facility& facility, const std::string& wanted) {
    std::string name = wanted.empty() ? "Room" : wanted;
    for (int n = 2; facility.roomIndex(name) >= 0; ++n)
        name = (wanted.empty() ? "Room" : wanted) + " (" + std::to_string(n) + ")";
    return name;
}

void joinSuctionGroup(Facility& facility, FacilityRoom& room) {
    const int32_t evaporating = designEvaporatingTemp(room);
    const auto group = std::find_if(facility.groups.begin(), facility.groups.end(),
                                    [&](const SuctionGroup& g) { return g.evaporatingTemp == evaporating; });
    if (group != facility.groups.end()) {
        room.group = group->name;
    } else {
        room.group = std::to_string(evaporating) + " °C";
        facility.groups.push_back({room.group, evaporating, 1.0});
    }
}

FacilityRoom& addRoom(Facility& facility, FacilityRoom room) {
    room.name = uniqueRoomName(facility, room.name);
    // A project of one room joins no group until a second room comes.
    for (FacilityRoom& earlier : facility.rooms)
        if (earlier.group.empty()) joinSuctionGroup(facility, earlier);
    joinSuctionGroup(facility, room);
    facility.rooms.push_back(std::move(room));
    return facility.rooms.back();
}

std::string renameRoom(Facility& facility, int room, const std::string& wanted) {
    const std::string old = facility.rooms[room].name;
    if (wanted == old) return old;
    const std::string name = uniqueRoomName(facility, wanted);
    for (FacilityLink& link : facility.links) {
        if (link.room == old) link.room = name;
        if (link.beyond == Beyond::Room && link.target == old) link.target = name;
    }
    facility.rooms[room].name = name;
    return name;
}

void removeRoom(Facility& facility, int room) {
    const std::string name = facility.rooms[room].name;
    std::erase_if(facility.links, [&](const FacilityLink& link) { return link.room == name; });
    facility.rooms.erase(facility.rooms.begin() + room);
}

std::string linkedSurfaceName(int surface) {
    switch (surface) {
    case 0:
        return "walls 5 and 6";
    case 5:
        return "ceiling";
    case 6:
        return "floor";
    default:
        return "wall " + std::to_string(surface);
    }
}

std::string linkedPartName(const FacilityLink& link) {
    const std::string part = link.part == LinkedPart::Surface ? linkedSurfaceName(link.index)
                                                              : "door " + std::to_string(link.index + 1);
    return part + " of " + link.room;
}

} // namespace kelvara
