#pragma once
// The open project as the desktop holds it: a facility and the room being worked on. Every
// window works on the document's record and plant inputs, which are the current room's; the
// facility holds the other rooms and, for the current one, what it held when it was last
// stored, so `wholeFacility` is the one place that puts the two together.
#include <string>

#include "facility/facility.h"
#include "project/document.h"

namespace kelvara {

struct FacilityDocument {
    Facility facility = singleRoomFacility(defaultProjectRecord(), ProjectExtras{}, "Room 1");
    int current = 0;
};

// Starts the document over with `facility`, its first room current and in the document.
void startFacility(FacilityDocument& rooms, Document& document, Facility facility);
// Keeps the document's room in the facility.
void storeCurrentRoom(FacilityDocument& rooms, const Document& document);
// The facility with the document's room in it: a copy, to keep.
Facility wholeFacility(const FacilityDocument& rooms, const Document& document);
// The same without a copy: the document's room is stored and the facility given to read.
const Facility& storedFacility(FacilityDocument& rooms, const Document& document);
// Makes room `room` current: the document's room is stored, the temperatures of the new one's
// linked surfaces brought up to date, and its record and plant inputs put in the document.
void selectRoom(FacilityDocument& rooms, Document& document, int room);
// Replaces the whole facility (undo, redo) and makes `current` the document's room.
void restoreFacility(FacilityDocument& rooms, Document& document, Facility facility, int current);

// The name of the document's room for the title: empty for a project of one room.
std::string currentRoomTitle(const FacilityDocument& rooms);

} // namespace kelvara
