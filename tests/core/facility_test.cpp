// A cold store of several rooms: links put a neighbour's temperature beyond a surface and its
// air beyond a door, groups add their rooms' capacities, the checks tell what is doubtful, and
// the file keeps it all while a one-room project stays today's file byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/calculate_loads.h"
#include "calc/door_traffic.h"
#include "calc/surface_gain.h"
#include "facility/facility_checks.h"
#include "facility/facility_file.h"
#include "facility/facility_links.h"
#include "facility/facility_results.h"
#include "project/kelvara_format.h"
#include "random_projects.h"
#include "sample_projects.h"

namespace kelvara {
namespace {

using test::coldRoom;
using test::summerSite;

// Names looked up as the windows would: every surface without insulation, the summer site.
Result<DerivedInputs> prepared(ProjectRecord&) {
    // The record is not read, so every room gets the same outdoor site and no looked-up data.
    DerivedInputs derived;
    derived.site = summerSite();
    return derived;
}

// A copy of coldRoom with the given set point and humidity on a square plan in which all four
// walls take lengthMm. The totals test expects 300 m³ and 100 m² for 10 m and 48 m³ and 16 m² for
// 4 m, so the room is 3 m high.
FacilityRoom room(const std::string& name, int32_t temp, int32_t hum, int32_t lengthMm = 10000) {
    FacilityRoom r{name, coldRoom(), {}, {}};
    r.record.roomTemp = temp;
    r.record.roomHum = hum;
    r.record.wallLength = {0, lengthMm, lengthMm};
    r.record.lWallLength = {0, 0, 0, lengthMm, lengthMm};
    return r;
}

FacilityLink surfaceLink(const std::string& from, int surface, const std::string& to,
                         Beyond beyond = Beyond::Room) {
    // The braces give, in order, the owning room, the kind of part, its index, what lies beyond
    // it, the target's name and the last temperature taken from the target, which starts empty.
    return {from, LinkedPart::Surface, surface, beyond, to, {}};
}

FacilityLink doorLink(const std::string& from, int door, const std::string& to, Beyond beyond) {
    return {from, LinkedPart::Door, door, beyond, to, {}};
}

// A chill room and a freezer sharing a partition (wall 2 of the one is wall 4 of the other),
// an anteroom whose door by traffic opens into the loading dock, all its surfaces inside the
// building, and two suction groups, the chill one with a diversity of 0.85.
Facility coldStore() {
    Facility f;
    f.rooms = {room("Chill room", 2, 90), room("Freezer", -25, 90), room("Anteroom", 5, 80, 4000)};
    f.rooms[0].group = f.rooms[2].group = "Chill";
    f.rooms[1].group = "Frozen";
    ProjectRecord& ante = f.rooms[2].record;
    // Every surface of the anteroom is internal and faces 12 °C, and with no ventilation the dock
    // reaches the room only through its traffic door.
    for (int s = 0; s < kSurfaces; ++s) {
        ante.intPos[s] = 0;
        ante.intTemp[s] = 12;
    }
    ante.ventRate = 0;
    f.rooms[2].extras.doorTraffic = true;
    f.rooms[2].extras.doorOpenings = 200;
    f.spaces = {{"Dock", 10, 70}};
    // The partition is entered from both sides, chill wall 2 to the freezer and freezer wall 4 to
    // the chill room; the checks test what follows when one side is missing.
    f.links = {surfaceLink("Chill room", 2, "Freezer"), surfaceLink("Freezer", 4, "Chill room"),
               doorLink("Anteroom", 0, "Dock", Beyond::Space)};
    // Each group gives its name, its evaporating temperature in °C and its diversity factor.
    f.groups = {{"Chill", -8, 0.85}, {"Frozen", -32, 1.0}};
    return f;
}

double capacity(const FacilityCalculation& calc, int room) {
    // The plant capacity that the calculation found for the room at that index.
    return calc.rooms()[room].results.plant.capacity;
}

// computeAll writes each linked room's set point onto the surface that borders it and makes that
// surface internal. recomputeAfterEdit returns the edited room and the rooms linked to it, and
// updates both the facility and the calculation's own copies of the records.
TEST(FacilityTest, ThePartitionFollowsTheSetPointAndOnlyLinkedRoomsAreComputedAgain) {
    Facility f = coldStore();
    FacilityCalculation calc(prepared, UnitSystem::International);
    calc.computeAll(f);
    ASSERT_TRUE(calc.rooms()[1].calculated) << calc.rooms()[1].failure;
    EXPECT_EQ(f.rooms[0].record.intTemp[2], -25);
    EXPECT_EQ(f.rooms[1].record.intTemp[4], 2);
    EXPECT_EQ(f.rooms[0].record.intPos[2], 0); // internal
    // The gain of freezer wall 4 from the calculation's copy, whose far-side temperature is now
    // the chill room's 2 °C.
    const double wallBefore = SurfaceHeatGain(calc.rooms()[1].record, {}, summerSite(), 4).total;

    f.rooms[1].record.roomTemp = -30;
    std::vector<int> again = calc.recomputeAfterEdit(f, 1);
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, (std::vector<int>{0, 1})); // the anteroom is not linked to the freezer
    EXPECT_EQ(f.rooms[0].record.intTemp[2], -30);
    EXPECT_EQ(calc.rooms()[0].record.intTemp[2], -30);

    // The freezer goes back to -25 so that only the chill room's change shows in the ratio below.
    f.rooms[1].record.roomTemp = -25;
    f.rooms[0].record.roomTemp = 7;
    again = calc.recomputeAfterEdit(f, 0);
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, (std::vector<int>{0, 1}));
    EXPECT_EQ(calc.rooms()[1].record.intTemp[4], 7);
    // Wall 4 of the freezer at -25 °C: 27 K to the chill room before, 32 K after.
    const double wallAfter = SurfaceHeatGain(calc.rooms()[1].record, {}, summerSite(), 4).total;
    ASSERT_GT(wallBefore, 0);
    // The wall's gain scales with the temperature difference, so the two gains stand in the ratio
    // 32/27.
    EXPECT_NEAR(wallAfter / wallBefore, 32.0 / 27.0, 1e-9);
}

TEST(FacilityTest, TheDoorIntoTheDockLetsInTheDocksAir) {
    Facility f = coldStore();
    FacilityCalculation calc(prepared, UnitSystem::International);
    calc.computeAll(f);
    // Every other surface of the anteroom lies inside and it takes no ventilation, so it is
    // the room of a project whose outdoors is the dock.
    DerivedInputs dockAsOutdoors;
    // The summer site's latitude with the dock's 10 °C and 70 % in place of the outdoor air.
    dockAsOutdoors.site = {summerSite().siteLatitude, 10, 70};
    const auto expected =
        CalculateLoads(f.rooms[2].record, dockAsOutdoors, UnitSystem::International, f.rooms[2].extras);
    ASSERT_TRUE(expected.ok());
    const LoadResults& got = calc.rooms()[2].results;
    // The door row is compared as its shown text, the capacity as a number.
    EXPECT_EQ(got.gain(GainRow::Doors).value, expected->gain(GainRow::Doors).value);
    EXPECT_DOUBLE_EQ(got.plant.capacity, expected->plant.capacity);
    const double fromOutdoors =
        DoorTrafficInfiltration(f.rooms[2].record, summerSite(), f.rooms[2].extras).gain;
    const double fromDock =
        DoorTrafficInfiltration(f.rooms[2].record, dockAsOutdoors.site, f.rooms[2].extras).gain;
    EXPECT_GT(fromOutdoors, 2 * fromDock); // 35 °C summer air against a 10 °C dock
}

// Groups come out in the order of f.groups. A group's sum is the plain total of its rooms and its
// required figure is that sum times the diversity. The facility's capacity adds the required
// figures, not the raw room capacities.
TEST(FacilityTest, GroupsAddTheirRoomsTimesTheirDiversity) {
    Facility f = coldStore();
    FacilityCalculation calc(prepared, UnitSystem::International);
    calc.computeAll(f);
    const auto groups = calc.groups(f);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].rooms, 2);
    EXPECT_DOUBLE_EQ(groups[0].sum, capacity(calc, 0) + capacity(calc, 2));
    EXPECT_DOUBLE_EQ(groups[0].required, 0.85 * (capacity(calc, 0) + capacity(calc, 2)));
    EXPECT_DOUBLE_EQ(groups[1].required, capacity(calc, 1));
    const FacilityTotals totals = calc.totals(f);
    EXPECT_EQ(totals.rooms, 3);
    EXPECT_DOUBLE_EQ(totals.capacity, groups[0].required + groups[1].required);
    // Two 10 m rooms of 300 m³ and 100 m² each, and the 4 m anteroom of 48 m³ and 16 m².
    EXPECT_DOUBLE_EQ(totals.volume, 300 + 300 + 48);
    EXPECT_DOUBLE_EQ(totals.floorArea, 100 + 100 + 16);
}

TEST(FacilityTest, NewRoomsJoinTheGroupOfTheirEvaporatingTemperature) {
    Facility f;
    // A taken name gets a " (2)" suffix, and a room joins the group of its evaporating
    // temperature; when no group has that temperature, a new group with a diversity of 1.0 is
    // made.
    addRoom(f, room("Chill", 2, 90));     // -4 °C with the evaporator's 6 K
    addRoom(f, room("Chill", 2, 85));     // same temperature, name taken
    addRoom(f, room("Freezer", -25, 90)); // -31 °C
    ASSERT_EQ(f.rooms.size(), 3u);
    EXPECT_EQ(f.rooms[1].name, "Chill (2)");
    EXPECT_EQ(f.rooms[0].group, f.rooms[1].group);
    ASSERT_EQ(f.groups.size(), 2u);
    EXPECT_EQ(f.groups[0].evaporatingTemp, -4);
    EXPECT_EQ(f.groups[1].evaporatingTemp, -31);
    EXPECT_EQ(f.groups[1].diversity, 1.0);
}

struct CheckCase {
    const char* what;
    // A plain function pointer, so each case's lambda must capture nothing.
    void (*change)(Facility&);
    std::vector<CheckKind> expected; // in the order told
    const char* room;                // the room the first check concerns
    const char* says;                // part of its sentence
};

// Each case edits a fresh copy of coldStore and expects exactly the listed kinds; the unchanged
// store gives none.
TEST(FacilityTest, ChecksTellWhatIsDoubtful) {
    const CheckCase cases[] = {
        {"a partition of equal sides, both linked", [](Facility&) {}, {}, "", ""},
        {"a partition linked one way",
         [](Facility& f) { f.links.erase(f.links.begin() + 1); },
         {CheckKind::OneWayPartition},
         "Chill room",
         "no surface of Freezer borders Chill room"},
        {"partition sides 30 m² against 24 m²",
         [](Facility& f) {
             // 8 m of wall 4 at a 3 m height is 24 m², against 30 m² for the chill room's 10 m
             // wall 2.
             f.rooms[1].record.lWallLength[4] = 8000;
             f.rooms[1].record.wallLength[2] = 8000;
         },
         {CheckKind::PartitionAreas},
         "Chill room",
         "30.0 m² against 24.0 m²"},
        {"sides within 5 %", [](Facility& f) { f.rooms[1].record.lWallLength[4] = 9600; }, {}, "", ""},
        {"the freezer deleted",
         [](Facility& f) {
             // The store is computed before the freezer is erased, so the chill room's link holds
             // the freezer's -25 °C as its last temperature; the Frozen group goes with its only
             // room.
             FacilityCalculation calc(prepared, UnitSystem::International);
             calc.computeAll(f);
             f.rooms.erase(f.rooms.begin() + 1);
             f.groups.pop_back();
         },
         {CheckKind::MissingTarget},
         "Chill room",
         "keeps its last temperature, -25 °C"},
        {"a surface linked to its own room",
         [](Facility& f) { f.links.push_back(surfaceLink("Anteroom", 1, "Anteroom")); },
         {CheckKind::LinkedToItself},
         "Anteroom",
         "linked to its own room"},
        {"a door entered in both rooms",
         [](Facility& f) {
             // The same opening is entered twice, as door 0 of the freezer and as door 1 of the
             // chill room.
             f.links.push_back(doorLink("Freezer", 0, "Chill room", Beyond::Room));
             f.links.push_back(doorLink("Chill room", 1, "Freezer", Beyond::Room));
         },
         {CheckKind::DoorBothSides},
         "Chill room",
         "counted once, on the colder room, Freezer"},
        {"a freezer in the chill group",
         [](Facility& f) { f.rooms[1].group = "Chill"; },
         {CheckKind::ColderThanGroup},
         "Freezer",
         "-31 °C, below its suction group Chill at -8 °C"},
        {"a room in a group that is gone",
         [](Facility& f) { f.rooms[1].group = "Blast"; },
         {CheckKind::UnknownGroup},
         "Freezer",
         "counted in no group"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        Facility f = coldStore();
        c.change(f);
        const auto checks = facilityChecks(f);
        std::vector<CheckKind> kinds;
        for (const auto& check : checks)
            kinds.push_back(check.kind);
        EXPECT_EQ(kinds, c.expected);
        // Nothing more to compare when no check is expected.
        if (checks.empty()) continue;
        EXPECT_EQ(checks[0].room, c.room);
        EXPECT_NE(checks[0].text.find(c.says), std::string::npos) << checks[0].text;
    }
}

TEST(FacilityTest, ALinkToADeletedRoomKeepsItsLastTemperatureAndARenameKeepsTheLinks) {
    Facility f = coldStore();
    FacilityCalculation calc(prepared, UnitSystem::International);
    calc.computeAll(f);
    // Taking another room's name gets a " (2)" suffix, and the links that named the freezer follow
    // it to its new name, as the next recompute shows.
    EXPECT_EQ(renameRoom(f, 1, "Anteroom"), "Anteroom (2)");
    f.rooms[1].record.roomTemp = -28;
    calc.recomputeAfterEdit(f, 1);
    EXPECT_EQ(f.rooms[0].record.intTemp[2], -28);
    // Removing a room drops the links it owns and keeps the links that point at it.
    removeRoom(f, 1);
    EXPECT_EQ(f.links.size(), 2u); // the freezer's own link went with it
    calc.computeAll(f);
    // With no room to read, the wall keeps the last temperature the link recorded, -28 °C.
    EXPECT_EQ(f.rooms[0].record.intTemp[2], -28);
    const auto checks = facilityChecks(f);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].text, "wall 2 of Chill room is linked to the room \"Anteroom (2)\", which the project no "
                              "longer holds; it keeps its last temperature, -28 °C.");
}

TEST(FacilityTest, ADoorEnteredOnBothSidesIsCountedOnTheColderRoomOnly) {
    Facility f = coldStore();
    for (FacilityRoom& r : f.rooms) {
        // Every room has door traffic, so the zero on the chill room comes from the pairing of the
        // doors and not from a lack of openings.
        r.extras.doorTraffic = true;
        r.extras.doorOpenings = 100;
    }
    f.links.push_back(doorLink("Freezer", 0, "Chill room", Beyond::Room));
    f.links.push_back(doorLink("Chill room", 0, "Freezer", Beyond::Room));
    FacilityCalculation calc(prepared, UnitSystem::International);
    calc.computeAll(f);
    // The warmer side's door row shows "0.0", and the colder freezer carries the door.
    EXPECT_EQ(calc.rooms()[0].results.gain(GainRow::Doors).value, "0.0");
    EXPECT_NE(calc.rooms()[1].results.gain(GainRow::Doors).value, "0.0");
}

// Three rooms whose doors link in a ring; computeAll must still finish and calculate every room.
TEST(FacilityTest, ACycleOfDoorsSettlesInOnePass) {
    Facility f;
    for (const char* name : {"A", "B", "C"})
        f.rooms.push_back(room(name, -5, 85));
    f.links = {doorLink("A", 0, "B", Beyond::Room), doorLink("B", 0, "C", Beyond::Room),
               doorLink("C", 0, "A", Beyond::Room)};
    FacilityCalculation calc(prepared, UnitSystem::International);
    calc.computeAll(f);
    for (const RoomResult& r : calc.rooms())
        EXPECT_TRUE(r.calculated);
}

// One-room projects of every kind, written through the facility, are today's files.
TEST(FacilityFileTest, AOneRoomProjectIsWrittenAsTodaysFileByteForByte) {
    // A fixed seed makes the 300 projects the same on every run.
    test::RandomProjects random(29);
    for (int i = 0; i < 300; ++i) {
        const ProjectRecord record = random.next().record;
        ProjectExtras extras;
        // Varied run times change the extras written beside the record.
        extras.runTime = 16 + i % 8;
        const std::string today = encodeKelvara(record, extras);
        ASSERT_EQ(encodeFacility(singleRoomFacility(record, extras, "room")), today) << "project " << i;
        auto read = decodeFacility(today, "p.kelvara", "p");
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read->facility.singleRoom());
        // The room takes its name from the last argument of decodeFacility, not from the name it
        // was written under.
        EXPECT_EQ(read->facility.rooms[0].name, "p");
        EXPECT_EQ(encodeFacility(read->facility), today);
    }
}

TEST(FacilityFileTest, AFacilityComesBackAsItWasWritten) {
    Facility f = coldStore();
    // A door to the outdoors with no target name adds the Outdoors kind of beyond to the file.
    f.links.push_back(doorLink("Freezer", 2, "", Beyond::Outdoors));
    FacilityCalculation calc(prepared, UnitSystem::International);
    // Computing first stores each link's last temperature, which must come back as well.
    calc.computeAll(f);
    const std::string text = encodeFacility(f);
    EXPECT_NE(text.find("\"version\": 2"), std::string::npos);
    auto read = decodeFacility(text, "store.kelvara", "store");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->warning, "");
    const Facility& back = read->facility;
    ASSERT_EQ(back.rooms.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.rooms[i].name, f.rooms[i].name);
        EXPECT_EQ(back.rooms[i].group, f.rooms[i].group);
        EXPECT_EQ(back.rooms[i].record.roomTemp, f.rooms[i].record.roomTemp);
        EXPECT_EQ(back.rooms[i].record.intTemp, f.rooms[i].record.intTemp);
        EXPECT_EQ(back.rooms[i].extras, f.rooms[i].extras);
    }
    ASSERT_EQ(back.links.size(), f.links.size());
    for (size_t i = 0; i < f.links.size(); ++i) {
        EXPECT_EQ(back.links[i].room, f.links[i].room);
        EXPECT_EQ(back.links[i].part, f.links[i].part);
        EXPECT_EQ(back.links[i].index, f.links[i].index);
        EXPECT_EQ(back.links[i].beyond, f.links[i].beyond);
        EXPECT_EQ(back.links[i].target, f.links[i].target);
        EXPECT_EQ(back.links[i].last, f.links[i].last);
    }
    ASSERT_EQ(back.groups.size(), 2u);
    EXPECT_EQ(back.groups[0].diversity, 0.85);
    ASSERT_EQ(back.spaces.size(), 1u);
    EXPECT_EQ(back.spaces[0].temperature, 10);
    // Writing the facility that was read gives the same text again.
    EXPECT_EQ(encodeFacility(back), text);
}

std::string facilityText(const std::string& rooms, const std::string& links) {
    // Wraps room and link JSON in a version-2 header; "rooms" and "links" are the only other keys.
    return R"({"format": "kelvara-project", "version": 2, "rooms": [)" + rooms + R"(], "links": [)" + links +
           "]}";
}

TEST(FacilityFileTest, HostileFilesGetAClearMessage) {
    // Each file is either refused with a message, or read with a warning while its bad parts are
    // dropped, renamed or kept at their last temperature.
    struct Case {
        const char* what;
        std::string text;
        const char* says; // in the failure, or in the warning of a file read all the same
        size_t rooms;     // 0: refused
        size_t links;
    };
    std::string manyRooms;
    // Ten thousand minimal rooms, R0 to R9999, ten times the stated limit.
    for (int i = 0; i < 10000; ++i)
        manyRooms += std::string(i ? "," : "") + "{\"name\": \"R" + std::to_string(i) + "\"}";
    const std::string two = R"({"name": "A"}, {"name": "B"})";
    // A link to a missing room is kept, while a link to its own room, one owned by an unknown room
    // and one naming door 9 are dropped. In a name the line break becomes a space and the escape
    // character goes. A repeated name gets " (2)". The cycle expects an empty phrase, which every
    // warning contains, so only its counts are checked.
    const Case cases[] = {
        {"a link to a missing room",
         facilityText(two, R"({"room": "A", "surface": "wall_1", "beyond": "room", "name": "Z"})"),
         "linked to \"Z\", which the file does not hold; it keeps its last temperature", 2, 1},
        {"a room linked to itself",
         facilityText(two, R"({"room": "A", "door": 1, "beyond": "room", "name": "A"})"),
         "door 1 of A is linked to its own room; it is left out", 2, 0},
        {"a link of a room not there",
         facilityText(two, R"({"room": "Q", "door": 1, "beyond": "space", "name": "A"})"),
         "belongs to the room \"Q\"", 2, 0},
        {"a door 9", facilityText(two, R"({"room": "A", "door": 9, "beyond": "room", "name": "B"})"),
         "names neither a surface nor a door 1 to 8", 2, 0},
        {"a name with a line break and an escape",
         facilityText(R"({"name": "Cold\nroom\u001b[2J"})", ""), "is named \"Cold room [2J\"", 1, 0},
        {"two rooms of one name", facilityText(R"({"name": "A"}, {"name": "A"})", ""),
         "Room 2 is named \"A (2)\"", 2, 0},
        {"10,000 rooms", facilityText(manyRooms, ""), "holds 10000 rooms, and a project holds at most 1000",
         0, 0},
        {"no rooms", facilityText("", ""), "holds no \"rooms\"", 0, 0},
        {"a cycle of doors",
         facilityText(R"({"name": "A"}, {"name": "B"}, {"name": "C"})",
                      R"({"room": "A", "door": 1, "beyond": "room", "name": "B"},
                         {"room": "B", "door": 1, "beyond": "room", "name": "C"},
                         {"room": "C", "door": 1, "beyond": "room", "name": "A"})"),
         "", 3, 3},
        {"a version from the future", R"({"format": "kelvara-project", "version": 3})",
         "written by a newer Kelvara (project file version 3); this one reads version 2", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = decodeFacility(c.text, "store.kelvara", "store");
        // No rooms expected means the read must fail with the phrase in its error.
        if (c.rooms == 0) {
            ASSERT_FALSE(read.ok());
            EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read->facility.rooms.size(), c.rooms);
        EXPECT_EQ(read->facility.links.size(), c.links);
        EXPECT_NE(read->warning.find(c.says), std::string::npos) << read->warning;
        // Each file that reads is then computed and checked, and both must run to the end.
        Facility f = read->facility;
        FacilityCalculation calc(prepared, UnitSystem::International);
        calc.computeAll(f);
        facilityChecks(f);
    }
}

TEST(FacilityFileTest, ACrfFileOfTheFirstRoomNamesWhatItLoses) {
    // lostInCrf lists what a .crf file of the first room would drop, and a single-room facility
    // loses nothing; the third entry of the list is not checked here.
    EXPECT_TRUE(lostInCrf(singleRoomFacility(coldRoom(), {}, "a")).empty());
    const auto lost = lostInCrf(coldStore());
    ASSERT_GE(lost.size(), 4u);
    EXPECT_EQ(lost[0], "the rooms after the first (a .crf file holds one room): Freezer, Anteroom");
    EXPECT_EQ(lost[1], "the spaces around the rooms: Dock");
    EXPECT_EQ(lost[3], "the suction groups: Chill, Frozen");
}

} // namespace
} // namespace kelvara
