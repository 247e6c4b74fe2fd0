#include "calc/surface_gain.h"

#include <gtest/gtest.h>

#include "calc/room_geometry.h"
#include "sample_projects.h"

namespace kelvara {
namespace {

using test::coldRoom;
using test::pos;
using test::summerSite;

// Wall 1 of 10 m by 3 m facing south, dark, 100 mm insulation of htk 0.04, average construction.
struct DarkSouthWall {
    ProjectRecord record = coldRoom();
    InsulationProps insulation{100, 0.04};
    SiteClimate site = summerSite();
    DarkSouthWall() {
        record.roomConstr = pos(lists::roomConstruction, "Average");
        record.wallOrient = pos(lists::orientation, "South");
        record.intPos[1] = pos(lists::wallType, "External (dark)");
        record.isolName[1] = fixedText("Polyurethane", kIsolNameWidth);
        record.isolCount[1] = 1;
    }
    SurfaceGain gain() const { return SurfaceHeatGain(record, insulation, site, 1); }
};

TEST(SurfaceHeatGain, SunlitWallAddsSolarToTransmission) {
    DarkSouthWall wall;
    const SurfaceGain g = wall.gain();
    EXPECT_NEAR(g.solar, 83.625, 0.0005);
    EXPECT_NEAR(g.total - g.solar, 388.89, 0.005);
    EXPECT_NEAR(g.total, 472.51, 0.005);
}

TEST(SurfaceHeatGain, NegativeOrMissingSunGivesNoSolarGain) {
    DarkSouthWall wall;
    wall.site.siteLatitude = 10; // S = -180 W/m²
    EXPECT_EQ(wall.gain().solar, 0);
    EXPECT_NEAR(wall.gain().total, 388.89, 0.005);

    wall.site.siteLatitude = 20;
    wall.record.wallOrient = pos(lists::orientation, "South-East");
    EXPECT_EQ(wall.gain().solar, 0);
}

TEST(SurfaceHeatGain, GlazedPartHasItsOwnCoefficient) {
    ProjectRecord r = coldRoom();
    r.roomConstr = pos(lists::roomConstruction, "Heavy");
    r.roomTemp = -20;
    r.intPos[1] = pos(lists::wallType, "Internal (glass)");
    r.intTemp[1] = 20;
    r.glassPercent[1] = 20;
    const SurfaceGain g = SurfaceHeatGain(r, {}, summerSite(), 1);
    EXPECT_NEAR(g.total, 1981.24, 0.005);
    EXPECT_EQ(g.solar, 0);

    // The same wall as an opaque one ignores its glass percentage.
    r.intPos[1] = pos(lists::wallType, "Internal (opaque)");
    EXPECT_NEAR(SurfaceHeatGain(r, {}, summerSite(), 1).total, 40 * 30 / 0.57, 1e-9);
}

TEST(SurfaceHeatGain, AtticRuleDependsOnLatitudeOnly) {
    ProjectRecord r = coldRoom();
    r.intPos[5] = pos(lists::ceilingType, "External (attic)");
    r.isolName[5] = fixedText("Mineral wool", kIsolNameWidth);
    for (int latitude : {45, -45}) {
        const SurfaceGain g = SurfaceHeatGain(r, {150, 0.03}, {latitude, 35, 50}, 5);
        EXPECT_NEAR(g.solar, 240.38, 0.005) << latitude;
        EXPECT_NEAR(g.total - g.solar, 673.07, 0.005) << latitude;
    }
}

TEST(SurfaceHeatGain, ColderSideGivesNoGain) {
    ProjectRecord r = coldRoom();
    r.intTemp[2] = -10; // internal wall 2 borders a colder room
    EXPECT_EQ(SurfaceHeatGain(r, {}, summerSite(), 2).total, 0);

    r.intPos[3] = pos(lists::wallType, "External (dark)");
    r.wallOrient = pos(lists::orientation, "North"); // wall 3 faces south
    const SurfaceGain g = SurfaceHeatGain(r, {}, {45, -10, 50}, 3);
    EXPECT_GT(g.solar, 0);
    EXPECT_DOUBLE_EQ(g.total, g.solar); // winter outside: only the sun comes in
}

TEST(SurfaceHeatGain, WallsFiveAndSixShareOneSolarClamp) {
    ProjectRecord r = coldRoom();
    r.roomLayout = pos(lists::layout, "L-Shaped");
    r.lWallLength = {0, 0, 0, 6000, 5000};           // wall 5: 4 m, wall 6: 5 m
    r.wallOrient = pos(lists::orientation, "North"); // wall 5 faces south, wall 6 west
    r.intPos[0] = pos(lists::wallType, "External (dark)");
    // At latitude 10 the south sun term is -180 W/m²: it takes from the west wall's share.
    const SurfaceGain g = SurfaceHeatGain(r, {}, {10, 35, 50}, 0);
    EXPECT_NEAR(g.solar, 931.314, 0.0005);
    EXPECT_NEAR(g.total - g.solar, 6298.74, 0.005);
}

struct GroundCase {
    int roomTemp;
    double expected; // W through a 100 m² floor without insulation
};

TEST(SurfaceHeatGain, GroundFloorFollowsRoomTemperatureBands) {
    // Soil under a freezer is taken at 0 °C, whatever the ground temperature and construction.
    const GroundCase cases[] = {{-5, 5 * 100 / 1.93}, {-4, 4 * 100 / 1.93}, {-3, 3 * 100 / 0.43},
                                {-2, 2 * 100 / 0.43}, {0, 10 * 100 / 0.43}, {5, 5 * 100 / 0.43}};
    for (int16_t construction = 0; construction < 3; ++construction) {
        for (const auto& c : cases) {
            ProjectRecord r = coldRoom();
            r.roomConstr = construction;
            r.intPos[6] = pos(lists::floorType, "External (ground)");
            r.groundTemp = 10;
            r.roomTemp = c.roomTemp;
            const SurfaceGain g = SurfaceHeatGain(r, {}, summerSite(), 6);
            EXPECT_NEAR(g.total, c.expected, 1e-9) << c.roomTemp << " °C, construction " << construction;
            EXPECT_EQ(g.solar, 0);
        }
    }
}

TEST(SurfaceHeatGain, HeatedFloorHasFixedResistance) {
    ProjectRecord r = coldRoom();
    r.roomTemp = -25;
    r.roomConstr = pos(lists::roomConstruction, "Heavy");
    r.intPos[6] = pos(lists::floorType, "External (heater)");
    r.heaterTemp = 5;
    EXPECT_NEAR(SurfaceHeatGain(r, {}, summerSite(), 6).total, 30 * 100 / 0.29, 1e-9);
}

TEST(SurfaceHeatGain, InsulationCountsOnlyWhenChosenAndConductive) {
    ProjectRecord r = coldRoom();
    r.intTemp[1] = 10;
    const double bare = SurfaceHeatGain(r, {}, summerSite(), 1).total;
    EXPECT_NEAR(bare, 10 * 30 / (0.00003 + 0.11 + 0.11), 1e-9);

    r.isolCount[1] = 5; // layers of "(none)" are ignored, whatever properties are held
    EXPECT_EQ(SurfaceHeatGain(r, {100, 0.04}, summerSite(), 1).total, bare);

    r.isolName[1] = fixedText("Broken record", kIsolNameWidth);
    EXPECT_EQ(SurfaceHeatGain(r, {100, 0}, summerSite(), 1).total, bare); // htk 0 counts as none
    EXPECT_NEAR(SurfaceHeatGain(r, {100, 0.04}, summerSite(), 1).total, 10 * 30 / (12.5 + 0.22003), 1e-9);
}

TEST(SurfaceHeatGain, LShapedCeilingLosesTheCutCorner) {
    ProjectRecord r = coldRoom();
    r.roomLayout = pos(lists::layout, "L-Shaped");
    r.lWallLength = {0, 0, 0, 6000, 5000};
    r.intTemp[5] = 10;
    // 100 m² less the 4 m by 5 m corner.
    EXPECT_NEAR(SurfaceHeatGain(r, {}, summerSite(), 5).total, 10 * 80 / 0.22003, 1e-9);
    EXPECT_NEAR(RoomVolume(r), 240, 1e-9);
    r.roomLayout = pos(lists::layout, "Rectangular");
    EXPECT_NEAR(RoomVolume(r), 300, 1e-9);
}

struct SunCase {
    const char* orientation;
    int latitude;
    double intensity;
};

TEST(SolarIntensity, ByOrientationAndLatitudeBand) {
    const SunCase cases[] = {
        {"Zenith", 60, 640},
        {"Zenith", -60, 640},
        {"East", 0, 465},
        {"West", -30, 558},
        {"South", 45, 334.5},
        {"South", 10, -180},
        {"South", 0, 0},
        {"South", -45, 0},
        {"North", 45, 0},
        {"North", -45, 334.5},
        {"North", -10, -180},
        {"North", 0, 0},
        {"South-East", 21, 419},
        {"South-East", 20, 0},
        {"South-East", -20, 0},
        {"South-East", -21, 244},
        {"South-West", 21, 477},
        {"South-West", -21, 267},
        {"North-East", 21, 244},
        {"North-East", -21, 419},
        {"North-West", 21, 267},
        {"North-West", -21, 477},
        {"North-West", 1, 0},
        {"Up", 45, 0},
        {"", 45, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SolarIntensity(c.orientation, c.latitude), c.intensity, 1e-9)
            << c.orientation << " " << c.latitude;
}

TEST(WallOrientation, WallsTurnClockwiseFromWallOne) {
    // Walls 2..6 for every orientation of wall 1.
    const char* rows[8][6] = {
        {"North", "East", "South", "West", "South", "West"},
        {"East", "South", "West", "North", "West", "North"},
        {"South", "West", "North", "East", "North", "East"},
        {"West", "North", "East", "South", "East", "South"},
        {"North-East", "South-East", "South-West", "North-West", "South-West", "North-West"},
        {"South-East", "South-West", "North-West", "North-East", "North-West", "North-East"},
        {"South-West", "North-West", "North-East", "South-East", "North-East", "South-East"},
        {"North-West", "North-East", "South-East", "South-West", "South-East", "South-West"},
    };
    ProjectRecord r = coldRoom();
    for (const auto& row : rows) {
        r.wallOrient = pos(lists::orientation, row[0]);
        for (int wall = 1; wall <= 6; ++wall)
            EXPECT_EQ(wallOrientation(r, wall), row[wall - 1]) << row[0] << " wall " << wall;
    }
    r.wallOrient = 8;
    EXPECT_EQ(wallOrientation(r, 2), "");
}

} // namespace
} // namespace kelvara
