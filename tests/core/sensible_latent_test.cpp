// The sensible and latent heat of a room worked by hand: air coming in brings its latent part
// by the humidity-ratio difference, people 45 W each, everything else is sensible.
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "calc/door_traffic.h"
#include "calc/sensible_latent.h"
#include "sample_projects.h"
#include "views/calculation_sheet.h"
#include "views/plant_lines.h"

namespace kelvara {
namespace {

using test::coldRoom;
using test::pos;
using test::summerSite;

LoadResults calculate(const ProjectRecord& r, const ProjectExtras& x = {}) {
    DerivedInputs d;
    d.site = summerSite();
    auto result = CalculateLoads(r, d, UnitSystem::International, x, WithWorking::Yes);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : LoadResults{};
}

// The room at 0 °C, 90 % holds 3.3918 g/kg; a dock at 7 °C, 70 %, 4.4005 g/kg and 9.6072 kJ/kg
// more enthalpy; summer air at 35 °C, 50 %, 17.943 g/kg and 72.654 kJ/kg more (saturation
// pressures 610.6, 1016.9 and 5622 Pa by the method's relations, x = 622·p / (101325 − p),
// h = 4.1868·(0.24·t + x / 1000·(595 + 0.47·t))). Latent share = Δx / 1000 · 2491.1 / Δh.
TEST(SensibleLatent, AirComingInSplitsByItsHumidityRatio) {
    struct Case {
        double roomX, enteringX, dh, share;
    } cases[] = {
        {3.39183, 4.40049, 9.60716, 0.26155},   // the dock door
        {3.39183, 17.94297, 72.65391, 0.49893}, // summer air
        {3.39183, 2.0, 5.0, 0},                 // drier air than the room's: nothing latent
        {3.39183, 20.0, 5.0, 1},                // warm wet air into a warmer room: all of it
        {3.39183, 4.0, 0, 0},                   // no enthalpy difference, no gain to split
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.share, LatentShare(c.roomX, c.enteringX, c.dh), 5e-5) << c.enteringX;
}

// One door of 2 × 2.5 m into the 7 °C / 70 % dock, 100 passages of 20 s; two people at 0 °C
// (270 W each, 45 W of it latent); 10 % safety margin. Nothing else brings water.
TEST(SensibleLatent, DockDoorAndPeopleGiveTheRoomItsRatio) {
    ProjectRecord r = coldRoom();
    r.miscDetailed = 1;
    r.people = 2;
    r.safety = 10;
    r.ventRate = 0;
    ProjectExtras x;
    x.doorTraffic = true;
    x.doorOpenings = 100;
    x.doorBeyond = {DoorOtherSide::Typed, 7, 70};
    const LoadResults results = calculate(r, x);
    const double door = results.gain(GainRow::Doors).watts;
    ASSERT_GT(door, 0);
    const double latent = (door * 0.26155 + 2 * 45) * 1.10;
    const PlantResults& p = results.plant;
    EXPECT_NEAR(latent, p.latent, latent * 1e-4);
    EXPECT_NEAR(p.meanLoad - latent, p.sensible, latent * 1e-4);
    EXPECT_NEAR((p.meanLoad - latent) / p.meanLoad, p.sensibleHeatRatio, 1e-5);
    EXPECT_NEAR(door * 0.26155, findQuantity(p.latentWorking, "Door 1, latent part")->value, door * 1e-4);

    // The lines every output shows, and the sheet works the latent heat from its parts.
    bool shown = false;
    for (const PlantLine& line : plantLines(results))
        shown = shown || (line.key == "plant sensible heat ratio" && line.caption == "Sensible Heat Ratio");
    EXPECT_TRUE(shown);
    bool worked = false;
    for (const SheetBlock& block : calculationSheet(results)) {
        if (block.title != "Latent Heat") continue;
        const std::string equation = block.derived.back().equation();
        EXPECT_NE(equation.find("(Q_L,1 + Q_L,p)\u00B7(1 + s_f / 100) / 1000"), std::string::npos)
            << equation;
        worked = true;
    }
    EXPECT_TRUE(worked);
}

// A controlled atmosphere's gas is dry, the service percentage and every other gain sensible:
// the ratio is 1 and the sheet leaves the split out.
TEST(SensibleLatent, DryGasAndServicePercentageAreSensible) {
    ProjectRecord r = coldRoom();
    r.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
    r.gasRate = 100;
    r.gasTemp = 20;
    r.miscDetailed = 0;
    r.miscGains = 10;
    const LoadResults results = calculate(r);
    EXPECT_GT(results.plant.meanLoad, 0);
    EXPECT_EQ(0, results.plant.latent);
    EXPECT_EQ(1, results.plant.sensibleHeatRatio);
    for (const SheetBlock& block : calculationSheet(results))
        EXPECT_NE(block.title, "Sensible Heat Ratio");
}

} // namespace
} // namespace kelvara
