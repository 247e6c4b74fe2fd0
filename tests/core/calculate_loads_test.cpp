/*
 * Checks CalculateLoads, which runs every gain calculation on a project record and its derived
 * inputs and returns display rows. The gain rows are per surface, load and service item; the load
 * rows regroup the same heat by cause and add the safety margin. Each row carries its watts, a
 * text value with one decimal and a ratio text, and the tests compare those texts, so rounding and
 * unit conversion are checked too. The results also carry the oversized-door mark and the
 * final-below-room marks of each load.
 */
#include "calc/calculate_loads.h"

#include <gtest/gtest.h>

#include "sample_projects.h"

namespace kelvara {
namespace {

using test::coldRoom;
using test::pos;
using test::summerSite;

// Only the summer site is set; insulation and product properties stay at their defaults.
DerivedInputs summerInputs() {
    DerivedInputs d;
    d.site = summerSite();
    return d;
}

// On an error the test fails and gets empty results, so the expectations after it fail rather than
// read an error value.
LoadResults calculate(const ProjectRecord& r, const DerivedInputs& d = summerInputs(),
                      UnitSystem units = UnitSystem::International) {
    auto result = CalculateLoads(r, d, units);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : LoadResults{};
}

// A hidden row has no value text, no ratio text and zero watts.
void expectAbsent(const ShownRow& row, const char* what) {
    EXPECT_FALSE(row.present) << what;
    EXPECT_EQ(row.value, "") << what;
    EXPECT_EQ(row.ratio, "") << what;
    EXPECT_EQ(row.watts, 0) << what;
}

TEST(CalculateLoads, NewProjectShowsZeroEverywhere) {
    const LoadResults res = calculate(defaultProjectRecord());
    EXPECT_EQ(res.units, UnitSystem::International);
    for (int i = 0; i < kGainRows; ++i) {
        const auto row = static_cast<GainRow>(i);
        const ShownRow& shown = res.gain(row);
        // Wall0 is hidden in a rectangular room, and Service is hidden while the gains are
        // detailed.
        if (row == GainRow::Wall0 || row == GainRow::Service) {
            expectAbsent(shown, gainRowInfo(row).caption.data());
            continue;
        }
        EXPECT_TRUE(shown.present) << gainRowInfo(row).caption;
        EXPECT_EQ(shown.value, "0.0") << gainRowInfo(row).caption;
        // The ratio of a total is written as "100" without a decimal; every other ratio has one,
        // even when it is zero.
        EXPECT_EQ(shown.ratio, row == GainRow::Total ? "100" : "0.0") << gainRowInfo(row).caption;
    }
    for (int i = 0; i < kLoadRows; ++i) {
        const auto row = static_cast<LoadRow>(i);
        EXPECT_TRUE(res.load(row).present);
        EXPECT_EQ(res.load(row).value, "0.0") << loadRowInfo(row).caption;
        EXPECT_EQ(res.load(row).ratio, row == LoadRow::Total ? "100" : "0.0") << loadRowInfo(row).caption;
    }
    EXPECT_FALSE(res.doorTooLarge);
    for (bool mark : res.finalBelowRoom)
        EXPECT_FALSE(mark);
}

TEST(CalculateLoads, WallsFiveAndSixOnlyInAnLShapedRoom) {
    ProjectRecord r = coldRoom();
    // The surface type of walls 5 and 6 is kept in the record but plays no part until the room is
    // L-shaped.
    r.intPos[0] = pos(lists::wallType, "External (shade)"); // held even while the room is rectangular
    expectAbsent(calculate(r).gain(GainRow::Wall0), "rectangular");

    r.roomLayout = pos(lists::layout, "L-Shaped");
    r.lWallLength = {0, 0, 0, 6000, 5000};
    const LoadResults res = calculate(r);
    EXPECT_TRUE(res.gain(GainRow::Wall0).present);
    // 27 m² at 35 K through a bare light wall.
    EXPECT_EQ(res.gain(GainRow::Wall0).value, "6298.7");
    EXPECT_EQ(res.gain(GainRow::Total).value, "6298.7");
    // A row that is the whole total shows "100.0", with a decimal, unlike the total row itself.
    EXPECT_EQ(res.gain(GainRow::Wall0).ratio, "100.0");
}

TEST(CalculateLoads, ServiceRowsFollowDetailedChoice) {
    ProjectRecord r = coldRoom();
    r.lights = 300;
    r.intTemp[1] = 10;
    r.miscGains = 10;
    LoadResults res = calculate(r);
    // With detailed gains the Service row is hidden, and Doors shows zero because no door is
    // chosen.
    expectAbsent(res.gain(GainRow::Service), "Service with Detailed on");
    EXPECT_EQ(res.gain(GainRow::Lights).value, "300.0");
    EXPECT_EQ(res.gain(GainRow::Doors).value, "0.0");

    r.miscDetailed = 0;
    res = calculate(r);
    for (GainRow row : {GainRow::Doors, GainRow::People, GainRow::Lights, GainRow::Motors})
        expectAbsent(res.gain(row), gainRowInfo(row).caption.data());
    // 10 % of the wall's 1363.4 W, not of itself.
    const double wall = 10 * 30 / 0.22003;
    EXPECT_NEAR(res.gain(GainRow::Service).watts, 0.1 * wall, 1e-9);
    EXPECT_NEAR(res.gain(GainRow::Total).watts, 1.1 * wall, 1e-9);
    // The Sup load row takes the percentage service gain.
    EXPECT_EQ(res.load(LoadRow::Sup).value, res.gain(GainRow::Service).value);
}

TEST(CalculateLoads, SafetyMarginOnTopOfTheTotal) {
    ProjectRecord r = coldRoom();
    r.lights = 5000;
    r.safety = 10;
    const LoadResults res = calculate(r);
    EXPECT_EQ(res.gain(GainRow::Total).value, "5000.0");
    // The 10 % margin is added on top: 5000 + 500 = 5500. Load ratios are against 5500, so 500 /
    // 5500 = 9.1 % and 5000 / 5500 = 90.9 %, while gain ratios stay against 5000.
    EXPECT_EQ(res.load(LoadRow::Safe).value, "500.0");
    EXPECT_EQ(res.load(LoadRow::Total).value, "5500.0");
    EXPECT_EQ(res.load(LoadRow::Safe).ratio, "9.1");
    EXPECT_EQ(res.load(LoadRow::Sup).ratio, "90.9");
    EXPECT_EQ(res.gain(GainRow::Lights).ratio, "100.0");
    EXPECT_EQ(res.gain(GainRow::Total).ratio, "100");
    EXPECT_EQ(res.load(LoadRow::Total).ratio, "100");
}

TEST(CalculateLoads, StorageInControlledAtmosphereIsRespirationOnly) {
    ProjectRecord r = coldRoom();
    r.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
    r.roomOxyg = 5;
    r.prodName[7] = fixedText("Apples", kProdNameWidth);
    r.prodWeight[7] = 1000;
    r.refProc[7] = pos(lists::processing, "Storage");
    DerivedInputs d = summerInputs();
    d.batchProduct[7] = {84, -1.5, 3.6, 1.9, 0.02, 0.1};
    const LoadResults res = calculate(r, d);
    // Storage in a modified gas atmosphere gives respiration only, so the whole load lands in
    // Resp.
    EXPECT_EQ(res.gain(GainRow::Load7).value, "4.8");
    EXPECT_EQ(res.load(LoadRow::Resp).value, "4.8");
    EXPECT_EQ(res.load(LoadRow::Prod).value, "0.0");
    EXPECT_EQ(res.load(LoadRow::Cont).value, "0.0");
}

TEST(CalculateLoads, AmericanUnitsShowBtuPerHour) {
    ProjectRecord r = coldRoom();
    r.lights = 293;
    r.motors = 2637;
    const LoadResults res = calculate(r, summerInputs(), UnitSystem::American);
    EXPECT_EQ(res.units, UnitSystem::American);
    // 293 + 2637 = 2930 W shows as 10000.0 BTU/h, and the 10 % and 90 % ratios come out as in
    // watts.
    EXPECT_EQ(res.gain(GainRow::Total).value, "10000.0");
    EXPECT_EQ(res.gain(GainRow::Lights).value, "1000.0");
    EXPECT_EQ(res.gain(GainRow::Lights).ratio, "10.0");
    EXPECT_EQ(res.gain(GainRow::Motors).ratio, "90.0");
    EXPECT_DOUBLE_EQ(res.gain(GainRow::Lights).watts, 293); // the values themselves stay in W

    r.lights = 1000;
    r.motors = 0;
    // 1000 W shows as 3413.0 BTU/h in American units and stays 1000.0 in international ones.
    EXPECT_EQ(calculate(r, summerInputs(), UnitSystem::American).gain(GainRow::Lights).value, "3413.0");
    EXPECT_EQ(calculate(r).gain(GainRow::Lights).value, "1000.0");
}

TEST(CalculateLoads, RatiosComeFromTheRoundedTexts) {
    // Two walls of about 0.14 W each show as 0.1 of a total shown as 0.3: each is a third.
    ProjectRecord r = defaultProjectRecord();
    DerivedInputs d = summerInputs();
    for (int s : {1, 2}) {
        r.intTemp[s] = 1;
        r.isolName[s] = fixedText("Thick panel", kIsolNameWidth);
        d.surfaceInsulation[s] = {1000, 0.035};
    }
    const LoadResults res = calculate(r, d);
    // Each wall of about 0.14 W shows as 0.1 and their 0.28 W total as 0.3, so the ratio from the
    // texts is 33.3 % and not the 50 % the watts give.
    EXPECT_EQ(res.gain(GainRow::Wall1).value, "0.1");
    EXPECT_EQ(res.gain(GainRow::Total).value, "0.3");
    EXPECT_EQ(res.gain(GainRow::Wall1).ratio, "33.3");
    EXPECT_EQ(res.gain(GainRow::Wall2).ratio, "33.3");
    EXPECT_EQ(res.load(LoadRow::Env).ratio, "100.0");
}

TEST(CalculateLoads, RegroupsGainsByCause) {
    ProjectRecord r = coldRoom();
    r.wallOrient = pos(lists::orientation, "South");
    r.intPos[1] = pos(lists::wallType, "External (dark)");
    r.roomConstr = pos(lists::roomConstruction, "Average");
    r.isolName[1] = fixedText("Polyurethane", kIsolNameWidth);
    r.prodName[1] = fixedText("Cherries", kProdNameWidth);
    r.prodWeight[1] = 1000;
    r.prodTemp[1] = 20;
    r.endTemp[1] = -18;
    r.packMaterial[1] = pos(lists::containerMaterial, "Wood");
    r.packPercent[1] = 10;
    r.ventRate = 2;
    r.doors = pos(lists::doors, "Open Doors With No Protection");
    r.people = 2;
    DerivedInputs d = summerInputs();
    d.surfaceInsulation[1] = {100, 0.04};
    d.batchProduct[1] = {80, -1.5, 3.6, 1.9, 0.02, 0.1};
    const LoadResults res = calculate(r, d);
    // The rows regroup by cause: Wall1 472.5 = Sol 83.6 + Env 388.9, Load1 4135.8 = Prod 4003.7 +
    // Resp 22.1 + Cont 110.0, Amb 2421.2 ≈ 651.05 + 1770.17, and Sup equals People.
    EXPECT_EQ(res.gain(GainRow::Wall1).value, "472.5");
    EXPECT_EQ(res.load(LoadRow::Sol).value, "83.6");
    EXPECT_EQ(res.load(LoadRow::Env).value, "388.9");
    EXPECT_EQ(res.gain(GainRow::Load1).value, "4135.8");
    EXPECT_EQ(res.load(LoadRow::Prod).value, "4003.7");
    EXPECT_EQ(res.load(LoadRow::Resp).value, "22.1");
    EXPECT_EQ(res.load(LoadRow::Cont).value, "110.0");
    EXPECT_EQ(res.gain(GainRow::Ventilation).value, "651.1");
    EXPECT_EQ(res.gain(GainRow::Doors).value, "1770.2");
    EXPECT_EQ(res.load(LoadRow::Amb).value, "2421.2");
    EXPECT_EQ(res.gain(GainRow::People).value, "540.0");
    EXPECT_EQ(res.load(LoadRow::Sup).value, "540.0");
    // Load 1 ends at -18 °C, below the room, and load 2 is empty, so only load 1 is marked.
    EXPECT_TRUE(res.finalBelowRoom[1]);
    EXPECT_FALSE(res.finalBelowRoom[2]);
    const double total = res.gain(GainRow::Total).watts;
    EXPECT_NEAR(total, 472.51 + 4135.75 + 651.05 + 1770.17 + 540, 0.02);
    // With no safety margin the load total equals the gain total, in watts and as text.
    EXPECT_DOUBLE_EQ(res.load(LoadRow::Total).watts, total);
    EXPECT_EQ(res.load(LoadRow::Total).value, res.gain(GainRow::Total).value);
}

TEST(CalculateLoads, DoorMarkReachesTheResults) {
    ProjectRecord r = coldRoom();
    r.doors = pos(lists::doors, "Open Doors With Vestibule (Wall 1)");
    r.intPos[1] = pos(lists::wallType, "External (shade)");
    // A door 3.5 m high does not fit a wall 3 m high, and the mark reaches the results.
    r.doorHeight = 3500;
    r.doorWidth = 1000;
    r.openTime = 60;
    EXPECT_TRUE(calculate(r).doorTooLarge);
}

TEST(CalculateLoads, NonFiniteResultIsAFailure) {
    // A timed processing of 0 minutes, only possible in a damaged file.
    ProjectRecord r = coldRoom();
    r.prodName[2] = fixedText("Cherries", kProdNameWidth);
    r.prodTemp[2] = 20;
    r.refProc[2] = pos(lists::processing, "Cooling/Freezing (time)");
    r.procTime[2] = 0;
    DerivedInputs d = summerInputs();
    d.batchProduct[2] = {80, -1.5, 3.6, 1.9, 0.02, 0.1};
    // A processing time of zero divides by zero, and the error names the caption of the row that
    // went non-finite.
    const auto result = CalculateLoads(r, d, UnitSystem::International);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("From Load 2"), std::string::npos) << result.error();
}

TEST(CalculateLoads, ChangesNothingItReads) {
    ProjectRecord r = coldRoom();
    r.ventRate = 3;
    const ProjectRecord before = r;
    const DerivedInputs d = summerInputs();
    const LoadResults a = calculate(r, d);
    const LoadResults b = calculate(r, d);
    // The record compares equal afterwards, and two runs on the same inputs give the same texts.
    EXPECT_EQ(r, before);
    for (int i = 0; i < kGainRows; ++i)
        EXPECT_EQ(a.gains[i].value, b.gains[i].value);
}

} // namespace
} // namespace kelvara
