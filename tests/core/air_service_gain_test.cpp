/*
 * Checks the air-exchange and service heat gains of a room against fixed figures. AirFlowHeatGain
 * is exercised for ventilation, for the optional fresh-air minimum per person and for gas flow
 * into a controlled atmosphere. ServiceHeatGains is exercised for door infiltration by the
 * empirical and vestibule rules, for the mark on a door too large for its wall, and for detailed
 * or percentage service gains. Each case starts from the shared sample cold room and changes only
 * the fields it tests, so every figure also depends on that room's other fields.
 */
#include "calc/air_service_gain.h"

#include <gtest/gtest.h>

#include "calc/room_geometry.h"
#include "sample_projects.h"

namespace kelvara {
namespace {

using test::coldRoom;
using test::pos;
using test::summerSite;

// Starts from the sample cold room and looks up the door choice by its caption in the doors list,
// leaving every other field as the sample sets it.
ProjectRecord withDoors(const char* doors) {
    ProjectRecord r = coldRoom();
    r.doors = pos(lists::doors, doors);
    return r;
}

// Adds a door 2000 mm high and 1000 mm wide that is open for 60 of the 1440 minutes the door
// working divides by, which is what the vestibule rule needs.
ProjectRecord vestibule(const char* doors) {
    ProjectRecord r = withDoors(doors);
    r.doorHeight = 2000;
    r.doorWidth = 1000;
    r.openTime = 60;
    return r;
}

TEST(AirFlowHeatGain, VentilationWithOptionalMinimumPerPerson) {
    ProjectRecord r = coldRoom();
    // Every ventilation figure below rests on this volume: at 2 air changes per 24 h it gives 300
    // × 2 / 24 = 25 m³/h.
    ASSERT_NEAR(RoomVolume(r), 300, 1e-9);
    r.ventRate = 2;
    EXPECT_NEAR(AirFlowHeatGain(r, summerSite()), 651.05, 0.005);

    r.sanNormOn = 1;
    r.people = 2;
    r.sanNorm = 20; // 40 m³/h wanted, 25 m³/h supplied
    // The 40 m³/h wanted exceeds the 25 m³/h supplied, so the flow becomes 40 and the gain scales
    // by 40 / 25 = 1.6, from 651.05 to about 1041.7.
    EXPECT_NEAR(AirFlowHeatGain(r, summerSite()), 1041.69, 0.005);

    r.miscDetailed = 0; // the minimum needs the people of the detailed service gains
    EXPECT_NEAR(AirFlowHeatGain(r, summerSite()), 651.05, 0.005);

    r.miscDetailed = 1;
    r.ventRate = 4; // 50 m³/h is enough
    // At 4 changes the flow is 50 m³/h, above the 40 wanted, so the ordinary ventilation figure
    // applies and simply doubles.
    EXPECT_NEAR(AirFlowHeatGain(r, summerSite()), 2 * 651.05, 0.01);
}

TEST(AirFlowHeatGain, GasFlowIntoControlledAtmosphere) {
    ProjectRecord r = coldRoom();
    r.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
    r.ventRate = 50; // ventilation plays no part
    r.gasRate = 10;
    r.gasTemp = 20;
    // Only the gas flow counts in a modified gas atmosphere, and gas colder than the room gives
    // zero rather than a negative gain.
    EXPECT_NEAR(AirFlowHeatGain(r, summerSite()), 71.82, 0.005);
    r.gasTemp = -5;
    EXPECT_EQ(AirFlowHeatGain(r, summerSite()), 0);
}

TEST(AirFlowHeatGain, WinterOutsideGivesNoGain) {
    ProjectRecord r = coldRoom();
    r.ventRate = 2;
    // With outdoor air this cold the gain would be negative, and it is held at zero.
    EXPECT_EQ(AirFlowHeatGain(r, {45, -20, 50}), 0);
}

// One door choice, the room temperature it is tried at and the infiltration expected.
struct DoorCase {
    const char* doors;
    int roomTemp;
    double infiltration;
};

TEST(ServiceHeatGains, EmpiricalInfiltrationThroughProtectedDoors) {
    // The air curtain and the plastic strips give 0.25 and 0.1 of the unprotected 1770.17 W, and
    // at -1 °C the unprotected figure changes to 1415.41.
    const DoorCase cases[] = {
        {"(none)", 0, 0},
        {"Open Doors With No Protection", 0, 1770.17},
        {"Open Doors With Air Curtain", 0, 442.54},
        {"Open Doors With Plastic Strips", 0, 177.02},
        {"Open Doors With No Protection", -1, 1415.41}, // cold-room correlation
    };
    for (const auto& c : cases) {
        ProjectRecord r = withDoors(c.doors);
        r.roomTemp = c.roomTemp;
        const ServiceGains g = ServiceHeatGains(r, summerSite(), 0);
        EXPECT_NEAR(g.infiltration, c.infiltration, 0.005) << c.doors << " " << c.roomTemp;
        // The empirical rule takes no door size, so no door is ever marked as too large here.
        EXPECT_FALSE(g.doorTooLarge);
    }
}

TEST(ServiceHeatGains, TinyRoomHasNoEmpiricalInfiltration) {
    ProjectRecord r = withDoors("Open Doors With No Protection");
    r.wallHeight = 1000;
    r.wallLength = {0, 1000, 1000}; // 1 m³: ln V is 0
    EXPECT_EQ(ServiceHeatGains(r, summerSite(), 0).infiltration, 0);
}

TEST(ServiceHeatGains, VestibuleDoorCarriesAirAtTheVestibuleTemperature) {
    ProjectRecord r = vestibule("Open Doors With Vestibule (Wall 1)");
    r.intPos[1] = pos(lists::wallType, "External (shade)");
    // Behind an external wall the door takes in outdoor air, which gives the largest figure.
    EXPECT_NEAR(ServiceHeatGains(r, summerSite(), 0).infiltration, 1963.68, 0.005);

    r.intPos[1] = pos(lists::wallType, "Internal (opaque)");
    r.intTemp[1] = 10;
    // Behind an internal wall the vestibule's own temperature, here 10 °C, sets the air; glazed or
    // opaque makes no difference to the figure.
    EXPECT_NEAR(ServiceHeatGains(r, summerSite(), 0).infiltration, 303.92, 0.005);

    r.intPos[1] = pos(lists::wallType, "Internal (glass)");
    EXPECT_NEAR(ServiceHeatGains(r, summerSite(), 0).infiltration, 303.92, 0.005);

    r.intTemp[1] = -10; // a colder vestibule lets nothing in, and a huge door then does not matter
    r.doorHeight = 9000;
    const ServiceGains g = ServiceHeatGains(r, summerSite(), 0);
    EXPECT_EQ(g.infiltration, 0);
    // With no air coming in, a door 9 m high in a room 3 m high is still not marked.
    EXPECT_FALSE(g.doorTooLarge);
}

// One vestibule door choice, whether the room is L-shaped, the door size in mm and whether the
// door should be marked as too large.
struct FitCase {
    const char* doors;
    bool lShaped;
    int height;
    int width;
    bool tooLarge;
};

TEST(ServiceHeatGains, DoorThatDoesNotFitIsMarked) {
    // Room 3 m high; L-shaped variant: walls 3 and 4 of 6 m and 5 m, walls 5 and 6 of 4 m and 5 m.
    const FitCase cases[] = {
        {"Open Doors With Vestibule (Wall 1)", false, 3000, 1000, false},
        {"Open Doors With Vestibule (Wall 1)", false, 3500, 1000, true},
        {"Open Doors With Vestibule (Wall 2)", false, 2000, 10001, true},
        {"Open Doors With Vestibule (Wall 3)", true, 2000, 6000, false},
        {"Open Doors With Vestibule (Wall 3)", true, 2000, 6001, true},
        {"Open Doors With Vestibule (Wall 4)", true, 2000, 5001, true},
        {"Open Doors With Vestibule (Walls 5 & 6)", true, 2000, 9000, false},
        {"Open Doors With Vestibule (Walls 5 & 6)", true, 2000, 9001, true},
        {"Open Doors With Vestibule (Walls 5 & 6)", true, 3500, 1000, true},
        {"Open Doors With Vestibule (Walls 5 & 6)", false, 3500, 20000, false},
    };
    for (const auto& c : cases) {
        ProjectRecord r = vestibule(c.doors);
        // Surfaces 0 to 4 are all external, so whichever wall holds the vestibule door lets
        // outdoor air in.
        for (int s = 0; s <= 4; ++s)
            r.intPos[s] = pos(lists::wallType, "External (shade)");
        // The L's two legs are 6000 mm and 5000 mm long.
        if (c.lShaped) {
            r.roomLayout = pos(lists::layout, "L-Shaped");
            r.lWallLength = {0, 0, 0, 6000, 5000};
        }
        r.doorHeight = c.height;
        r.doorWidth = c.width;
        const ServiceGains g = ServiceHeatGains(r, summerSite(), 0);
        EXPECT_EQ(g.doorTooLarge, c.tooLarge) << c.doors << " " << c.height << " x " << c.width;
        // Air is expected to flow in every case except the walls-5-and-6 door of a rectangular
        // room, which has no such walls; a door marked as too large still lets air in.
        EXPECT_EQ(g.infiltration > 0,
                  c.lShaped || std::string_view(c.doors).find("5 & 6") == std::string_view::npos)
            << c.doors;
    }
}

TEST(ServiceHeatGains, DetailedGainsOfPeopleLightsAndMotors) {
    ProjectRecord r = coldRoom();
    r.roomTemp = -20;
    r.people = 2;
    r.lights = 400;
    r.motors = 1500;
    // The percentage base of 99999 plays no part while the gains are detailed, so the percentage
    // stays zero.
    const ServiceGains g = ServiceHeatGains(r, summerSite(), 99999);
    EXPECT_TRUE(g.detailed);
    // At -20 °C each person gives 270 + 6 × 20 = 390 W, by the rule of 270 W less 6 W per °C named
    // in the working, so two people give 780 W.
    EXPECT_DOUBLE_EQ(g.people, 780);
    EXPECT_DOUBLE_EQ(g.lights, 400);
    EXPECT_DOUBLE_EQ(g.motors, 1500);
    // The service gain is the sum of the detailed items: 780 + 400 + 1500 = 2680.
    EXPECT_DOUBLE_EQ(g.service, 2680);
    EXPECT_DOUBLE_EQ(g.sum, 2680);
    EXPECT_EQ(g.percentage, 0);

    // Across -40 to 20 °C the rule runs from 270 + 240 = 510 W down to 270 − 120 = 150 W per
    // person.
    for (int t = -40; t <= 20; ++t) {
        r.roomTemp = t;
        r.people = 1;
        const double person = ServiceHeatGains(r, summerSite(), 0).people;
        EXPECT_GE(person, 150);
        EXPECT_LE(person, 510);
    }
}

TEST(ServiceHeatGains, ControlledAtmosphereKeepsOnlyTheMotors) {
    ProjectRecord r = withDoors("Open Doors With No Protection");
    r.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
    r.people = 2;
    r.lights = 400;
    r.motors = 1500;
    // In a modified gas atmosphere door air, people and lights drop out and only the motors
    // remain.
    const ServiceGains g = ServiceHeatGains(r, summerSite(), 0);
    EXPECT_EQ(g.infiltration, 0);
    EXPECT_EQ(g.people, 0);
    EXPECT_EQ(g.lights, 0);
    EXPECT_EQ(g.motors, 1500);
    EXPECT_EQ(g.sum, 1500);
}

TEST(ServiceHeatGains, PercentageWhenNotDetailed) {
    ProjectRecord r = withDoors("Open Doors With No Protection");
    r.miscDetailed = 0;
    r.miscGains = 10;
    r.people = 2;
    r.lights = 400;
    const ServiceGains g = ServiceHeatGains(r, summerSite(), 5000);
    EXPECT_FALSE(g.detailed);
    // Without detailed gains the service share is 10 % of the 5000 W base, and the detailed items
    // and the door air are all zero.
    EXPECT_DOUBLE_EQ(g.percentage, 500);
    EXPECT_DOUBLE_EQ(g.service, 500);
    EXPECT_DOUBLE_EQ(g.sum, 500);
    EXPECT_EQ(g.infiltration, 0);
    EXPECT_EQ(g.people, 0);
}

} // namespace
} // namespace kelvara
