#pragma once
// facility/ is a cold store of several rooms: each room is a whole project of today (record,
// plant inputs and a name), beside the spaces around them that are not refrigerated, the
// links that put a neighbour's temperature beyond a surface or its air beyond a door, and the
// suction groups the compressors are sized for. It sits above project/ and calc/, which never
// use it; a facility of one room and nothing else is exactly a project of today.
#include <cstdint>
#include <string>
#include <vector>

#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

struct FacilityRoom {
    std::string name; // unique in the facility
    ProjectRecord record = defaultProjectRecord();
    ProjectExtras extras;
    std::string group; // the suction group's name; empty: in none
};

// A space around the rooms that is not refrigerated: a loading dock, a corridor, a machine room.
struct AdjacentSpace {
    std::string name;
    int32_t temperature = 20; // °C, design
    int32_t humidity = 50;    // %, design
};

struct OtherSideAir {
    int32_t temperature = 0; // °C
    int32_t humidity = 0;    // %
    bool operator==(const OtherSideAir&) const = default;
};

enum class LinkedPart { Surface, Door };
enum class Beyond { Outdoors, Room, Space };

// A wall, the ceiling or the floor of a room bordering another room or a space, or a door by
// traffic opening to the outdoors, a space or another room.
struct FacilityLink {
    std::string room; // the room whose surface or door this is
    LinkedPart part = LinkedPart::Surface;
    int index = 1; // surface 0..6 (0 = walls 5 and 6, 5 = ceiling, 6 = floor) or door 0..7
    Beyond beyond = Beyond::Room;
    std::string target; // the room or space beyond; empty for the outdoors
    // The air last taken from the target: a surface or door whose target has been deleted
    // keeps it (a surface's temperature is its record's in any case).
    OtherSideAir last;
};

// Rooms whose evaporators work at one saturated suction temperature, served by one set of
// compressors. Not every room runs at once: the diversity factor scales the sum.
struct SuctionGroup {
    std::string name;
    int32_t evaporatingTemp = 0; // °C, saturated
    double diversity = 1.0;
};

inline constexpr int kFacilityDoors = kTrafficDoors;
// No cold store comes near this; a file with more rooms is refused before its rooms are read.
inline constexpr size_t kFacilityRoomLimit = 1000;
// Every surface and every door of every room linked, with room to spare.
inline constexpr size_t kFacilityLinkLimit = kFacilityRoomLimit * 16;

struct Facility {
    std::vector<FacilityRoom> rooms; // in the user's order
    std::vector<AdjacentSpace> spaces;
    std::vector<FacilityLink> links;
    std::vector<SuctionGroup> groups;

    // Position of a room or space by name, or -1.
    int roomIndex(const std::string& name) const;
    int spaceIndex(const std::string& name) const;
    int groupIndex(const std::string& name) const;
    // One room and nothing else: a project of today, kept in today's file.
    bool singleRoom() const;
};

// A project of today as a facility of one room.
Facility singleRoomFacility(const ProjectRecord& record, const ProjectExtras& extras, std::string name);

// Set-point less the evaporator's temperature difference, as the plant gives it.
int32_t designEvaporatingTemp(const FacilityRoom& room);

// `wanted`, or "wanted (2)", "wanted (3)"… when a room already has that name.
std::string uniqueRoomName(const Facility& facility, const std::string& wanted);

// Puts the room in the suction group of its design evaporating temperature, or in a new group
// named after that temperature.
void joinSuctionGroup(Facility& facility, FacilityRoom& room);
// Adds a room at the end, under a name of its own, joining the suction group of its design
// evaporating temperature or a new group named after that temperature; rooms in no group
// (the one room of a project of today) join theirs.
FacilityRoom& addRoom(Facility& facility, FacilityRoom room);

// Renames a room (to a name of its own, as uniqueRoomName gives it) and every link from or to
// it; returns the name given.
std::string renameRoom(Facility& facility, int room, const std::string& wanted);
// Deletes a room with its own links; links of other rooms to it stay, keeping their last
// temperature, and the checks say so.
void removeRoom(Facility& facility, int room);

// The surface's name for people: "wall 1", "walls 5 and 6", "ceiling", "floor".
std::string linkedSurfaceName(int surface);
// "wall 2 of Chill room", "door 1 of Anteroom".
std::string linkedPartName(const FacilityLink& link);

} // namespace kelvara
