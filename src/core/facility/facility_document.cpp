#include "facility/facility_document.h"

#include <algorithm>
#include <utility>

#include "facility/facility_links.h"

namespace kelvara {

namespace {
void loadRoom(FacilityDocument& rooms, Document& document, int room) {
    rooms.current = std::clamp(room, 0, static_cast<int>(rooms.facility.rooms.size()) - 1);
    applySurfaceLinks(rooms.facility, rooms.current);
    const FacilityRoom& shown = rooms.facility.rooms[rooms.current];
    document.record = shown.record;
    document.extras = shown.extras;
}
} // namespace

void startFacility(FacilityDocument& rooms, Document& document, Facility facility) {
    if (facility.rooms.empty()) facility.rooms.push_back({"Room 1", document.record, document.extras, {}});
    rooms.facility = std::move(facility);
    loadRoom(rooms, document, 0);
}

void storeCurrentRoom(FacilityDocument& rooms, const Document& document) {
    FacilityRoom& room = rooms.facility.rooms[rooms.current];
    room.record = document.record;
    room.extras = document.extras;
}

Facility wholeFacility(const FacilityDocument& rooms, const Document& document) {
    Facility whole = rooms.facility;
    whole.rooms[rooms.current].record = document.record;
    whole.rooms[rooms.current].extras = document.extras;
    return whole;
}

const Facility& storedFacility(FacilityDocument& rooms, const Document& document) {
    storeCurrentRoom(rooms, document);
    return rooms.facility;
}

void selectRoom(FacilityDocument& rooms, Document& document, int room) {
    storeCurrentRoom(rooms, document);
    loadRoom(rooms, document, room);
}

void restoreFacility(FacilityDocument& rooms, Document& document, Facility facility, int current) {
    rooms.facility = std::move(facility);
    loadRoom(rooms, document, current);
}

std::string currentRoomTitle(const FacilityDocument& rooms) {
    return rooms.facility.rooms.size() > 1 ? rooms.facility.rooms[rooms.current].name : std::string();
}

} // namespace kelvara
