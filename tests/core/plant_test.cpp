// The plant's figures worked by hand, the run-time rule of a published guide, the open-door
// flow of the handbook method, and the door rule that turns negative in a large room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/calculate_loads.h"
#include "calc/door_traffic.h"
#include "calc/moist_air.h"
#include "calc/plant.h"
#include "project/kelvara_format.h"
#include "sample_projects.h"
#include "views/calculation_sheet.h"
#include "views/plant_lines.h"

namespace kelvara {
namespace {

using test::coldRoom;
using test::pos;
using test::summerSite;

LoadResults calculate(const ProjectRecord& r, const ProjectExtras& x,
                      UnitSystem units = UnitSystem::International) {
    DerivedInputs d;
    d.site = summerSite();
    auto result = CalculateLoads(r, d, units, x, WithWorking::Yes);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : LoadResults{};
}

// A fruit store as an engineer would enter its plant: two coolers with 750 W of fans each,
// running 20 h, electric defrost of 12 kW four times a day for 30 min, a charger and a
// conveyor working inside, 18 h run time, 10 % safety.
ProjectExtras fruitStorePlant() {
    ProjectExtras x;
    x.runTime = 18;
    x.evaporatorTd = 6;
    x.fanPower = 1500;
    x.fanHours = 20;
    x.defrostMethod = DefrostMethod::Electric;
    x.defrostPower = 12000;
    x.defrostCount = 4;
    x.defrostMinutes = 30;
    x.defrostShare = 80;
    x.equipment[0] = {"Forklift charger", 5000, 8};
    x.equipment[3] = {"Conveyor", 750, 24};
    return x;
}

TEST(Plant, EachFigureAsWorkedByHand) {
    ProjectRecord r = coldRoom();
    r.roomTemp = 1;
    r.safety = 10;
    const PlantResults p = PlantHeatGains(r, fruitStorePlant(), 10000, WithWorking::Yes);
    struct Row {
        const char* what;
        double value, expected;
    };
    const Row rows[] = {
        {"fans: 1500 W x 20 h / 24 h", p.fans, 1250},
        {"defrost: 12 kW x 4 x 0.5 h / 24 h x 80 %", p.defrost, 800},
        {"equipment: 5 kW x 8 h / 24 h + 750 W", p.equipment, 5000.0 / 3 + 750},
        {"mean load: 10 kW + 4.4167 kW x 1.1", p.meanLoad, 10000 + (1250 + 800 + 2416.6667) * 1.1},
        {"heat per day, no batch cooled: mean load x 24 h", p.dailyHeat,
         (10000 + (1250 + 800 + 2416.6667) * 1.1) * 24 / 1000},
        {"capacity: 14.913 kW x 24 h / 18 h", p.capacity, 357.92 * 1000 / 18},
        {"evaporating: 1 C less 6 K", p.evaporatingTemp, -5},
        {"run time", p.runTime, 18},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(row.expected, row.value, 0.01) << row.what;
    // Every working ends in its own figure.
    EXPECT_DOUBLE_EQ(p.fans, p.fansWorking.back().value);
    EXPECT_DOUBLE_EQ(p.defrost, p.defrostWorking.back().value);
    EXPECT_DOUBLE_EQ(p.equipment, p.equipmentWorking.back().value);
    EXPECT_DOUBLE_EQ(p.meanLoad / 1000, p.meanLoadWorking.back().value); // in kW, as ordered
    EXPECT_DOUBLE_EQ(p.dailyHeat, p.dailyHeatWorking.back().value);
    EXPECT_DOUBLE_EQ(p.capacity / 1000, p.capacityWorking.back().value);
}

TEST(Plant, HotGasAndNoDefrost) {
    ProjectExtras x = fruitStorePlant();
    x.defrostMethod = DefrostMethod::HotGas;
    x.defrostPower = 6000;
    x.defrostShare = 50;
    EXPECT_NEAR(6000 * 4 * 0.5 / 24 * 0.5, PlantHeatGains(coldRoom(), x, 0).defrost, 1e-9);
    x.defrostMethod = DefrostMethod::None;
    EXPECT_EQ(0, PlantHeatGains(coldRoom(), x, 0).defrost);
}

// Mistral Associates, help of their cold-room load program, "Running Load": a primary
// refrigeration load of 10 kW with an off-cycle defrost run time of 16 hours gives 15 kW.
TEST(Plant, RunTimeAsThePublishedGuideWorksIt) {
    ProjectRecord r = coldRoom();
    r.safety = 0;
    ProjectExtras x;
    x.runTime = 16;
    const PlantResults p = PlantHeatGains(r, x, 10000);
    EXPECT_NEAR(240, p.dailyHeat, 1e-9);
    EXPECT_NEAR(15000, p.capacity, 1e-9);
    // A file with no run time cannot divide by zero: the plant runs at least an hour, and the
    // working tells the run time entered as replaced beside the one used.
    x.runTime = 0;
    const PlantResults replaced = PlantHeatGains(r, x, 10000, WithWorking::Yes);
    EXPECT_EQ(1, replaced.runTime);
    const std::string working = workingText(replaced.capacityWorking, UnitSystem::International);
    EXPECT_NE(working.find("Run time entered, outside 1 to 24 h and replaced = 0.0 h"), std::string::npos) << working;
    EXPECT_NE(working.find("Run time of the plant = 1.0 h"), std::string::npos) << working;
    EXPECT_EQ(working.find("nan"), std::string::npos) << working;
}

TEST(Plant, LinesReadInEitherUnitSystem) {
    ProjectRecord r = coldRoom();
    r.roomTemp = 1;
    r.safety = 0;
    ProjectExtras x;
    x.runTime = 16;
    x.fanPower = 2930;
    struct Case {
        UnitSystem units;
        const char* key;
        const char* value;
        const char* unit;
    };
    // 2930 W of fans for 24 h: 70.32 kWh a day, 4395 W at 16 h run time; ordered in kW to
    // one decimal, in tons to two.
    const Case cases[] = {
        {UnitSystem::International, "plant fans", "2930.0", "W"},
        {UnitSystem::American, "plant fans", "10000.0", "BTU/h"},
        {UnitSystem::International, "plant mean load", "2.9", "kW"},
        {UnitSystem::American, "plant mean load", "0.83", "tons"},
        {UnitSystem::International, "plant heat per day", "70.3", "kWh/24 h"},
        {UnitSystem::American, "plant heat per day", "240000.0", "BTU/24 h"},
        {UnitSystem::International, "plant capacity", "4.4", "kW"},
        {UnitSystem::American, "plant capacity", "1.25", "tons"},
        {UnitSystem::International, "plant evaporating temperature", "-5.0", "\u00B0C"},
        {UnitSystem::American, "plant evaporating temperature", "23.0", "\u00B0F"},
        {UnitSystem::International, "plant run time", "16.0", "h"},
    };
    for (const Case& c : cases) {
        const auto lines = plantLines(calculate(r, x, c.units));
        auto line =
            std::find_if(lines.begin(), lines.end(), [&](const PlantLine& l) { return l.key == c.key; });
        ASSERT_NE(line, lines.end()) << c.key;
        EXPECT_EQ(c.value, line->value) << c.key;
        EXPECT_EQ(c.unit, line->unit) << c.key;
    }
}

// 1000 kg of apples cooled from 20 to 1 C (3.81 kJ/(kg K) above freezing): 72 390 kJ. Their
// respiration at the mean 10.5 C, 20.5 W x exp(0.0762 x 10.5) = 45.70 W, goes on all day;
// the cooling comes once, in its processing time or a day, whichever is shorter.
TEST(Plant, HeatRemovedPerDayCountsEachBatchOnce) {
    ProjectRecord r = coldRoom();
    r.roomTemp = 1;
    r.safety = 0;
    r.prodName[1] = fixedText("Apples", kProdNameWidth);
    r.prodWeight[1] = 1000;
    r.prodTemp[1] = 20;
    r.endTemp[1] = 1;
    r.packMaterial[1] = pos(lists::containerMaterial, "(none)");
    DerivedInputs d;
    d.site = summerSite();
    d.batchProduct[1] = {84, -1.1, 3.810, 1.980, 0.0205, 0.0762};
    const double cooling = 72390.0, respiration = 20.5 * std::exp(0.0762 * 10.5); // kJ, W
    struct Case {
        const char* processing;
        int minutes;
        double hours;
    } cases[] = {
        {"Cooling/Freezing (1 hr)", 0, 1}, // 20.1 kW for an hour: 21.2 kWh, not 483.7
        {"Cooling/Freezing (24 hrs)", 0, 24},   // the whole day: as the mean load has it
        {"Cooling/Freezing (time)", 720, 12},     // half a day
        {"Cooling/Freezing (time)", 2880, 48},    // two days: a day's share is removed each day
    };
    for (const Case& c : cases) {
        r.refProc[1] = pos(lists::processing, c.processing);
        r.procTime[1] = c.minutes;
        auto results = CalculateLoads(r, d, UnitSystem::International, ProjectExtras{}, WithWorking::Yes);
        ASSERT_TRUE(results.ok()) << results.error();
        const PlantResults& p = results.value().plant;
        const double coolingWatts = cooling / (c.hours * 3.6);
        const double removed = coolingWatts * std::min(c.hours, 24.0) / 1000 + respiration * 24 / 1000;
        EXPECT_NEAR(coolingWatts + respiration, p.meanLoad, 0.01) << c.processing << c.minutes;
        EXPECT_NEAR(removed, p.dailyHeat, 0.001) << c.processing << c.minutes;
        EXPECT_NEAR(p.meanLoad, p.capacity, 1e-9) << "24 h run time";
        EXPECT_DOUBLE_EQ(p.dailyHeat, p.dailyHeatWorking.back().value);
    }
    // The one-hour batch as shown: 20.2 kW of mean load, 21.2 kWh removed a day.
    r.refProc[1] = pos(lists::processing, "Cooling/Freezing (1 hr)");
    const auto oneHour = CalculateLoads(r, d, UnitSystem::International, ProjectExtras{});
    EXPECT_EQ("21.2", plantLines(oneHour.value())[1].value);
    EXPECT_EQ("20.2", plantLines(oneHour.value())[0].value);
    // A safety margin lies on the batch heat as on everything else.
    r.safety = 10;
    const auto withMargin = CalculateLoads(r, d, UnitSystem::International, ProjectExtras{});
    EXPECT_NEAR((cooling / 3.6 + respiration * 24) * 1.1 / 1000, withMargin.value().plant.dailyHeat, 0.001);
}

// Room 10 x 10 x 3 m at 0 C and 90 %, outdoor air 35 C and 50 %: room air 1.290388 kg/m3,
// enthalpy difference 72.6539 kJ/kg; outdoor air of 35 C and 50 % weighs 1.13346 kg/m3
// (ideal gases, vapour pressure half of 5628 Pa). A door 2 m wide and 2.5 m high, fully
// open: Fm = (2 / (1 + (1.290388 / 1.13346)^(1/3)))^1.5 = 0.96776, flow 0.221 x 5 m2 x
// (1 - 1.13346 / 1.290388)^0.5 x (9.81 x 2.5)^0.5 x Fm = 1.8468 m3/s, 173.14 kW. Open
// 100 times for 20 s and 30 min standing: Dt = 3800 s / 86400 s; Df = 0.8 above 11 K.
TEST(DoorTraffic, OpenDoorFlowOfTheHandbookMethod) {
    ProjectRecord r = coldRoom();
    r.miscDetailed = 1;
    r.doors = pos(lists::doors, "Open Doors With No Protection");
    ProjectExtras x;
    x.doorTraffic = true;
    x.doorWidth = 2000;
    x.doorHeight = 2500;
    x.doorOpenings = 100;
    x.doorCycleTime = 20;
    x.doorOpenMinutes = 30;
    const double fullyOpen = 173143.4, share = 3800.0 / 86400;
    struct Case {
        TrafficDoorProtection protection;
        double expected;
    };
    for (const Case& c : {Case{TrafficDoorProtection::None, fullyOpen * share * 0.8},
                          Case{TrafficDoorProtection::StripCurtain, fullyOpen * share * 0.8 * 0.15},
                          Case{TrafficDoorProtection::AirCurtain, fullyOpen * share * 0.8 * 0.30}}) {
        x.doorProtection = c.protection;
        const LoadResults results = calculate(r, x);
        EXPECT_NEAR(c.expected, results.gain(GainRow::Doors).watts, c.expected * 0.005);
        EXPECT_TRUE(results.doorTraffic);
        const Working& w = results.workingOf(GainRow::Doors);
        EXPECT_NEAR(0.96776, findQuantity(w, "Density factor")->value, 2e-4);
        EXPECT_NEAR(1.8468 * 3600, findQuantity(w, "Air flow through the fully open door")->value,
                    1.8468 * 3600 * 0.004);
        EXPECT_EQ("From Infiltration", w.back().name);
    }
}

TEST(DoorTraffic, FlowFactorAndWhereItApplies) {
    ProjectRecord r = coldRoom();
    r.miscDetailed = 1;
    ProjectExtras x;
    x.doorTraffic = true;
    x.doorOpenings = 50;
    auto factor = [&](int outdoor) {
        DerivedInputs d;
        d.site = {45, outdoor, 50};
        Working w;
        DoorTrafficInfiltration(r, d.site, x, &w);
        return findQuantity(w, "Doorway flow factor")->value;
    };
    EXPECT_EQ(1.1, factor(11)); // 11 K: small difference
    EXPECT_EQ(0.8, factor(12));
    // Outdoor air colder than the room brings no density-driven flow, and no gain.
    EXPECT_EQ(0, DoorTrafficInfiltration(r, {45, -5, 50}, x).gain);
    // Chosen but not counted: no detailed service gains, or a controlled atmosphere.
    EXPECT_TRUE(doorTrafficApplies(r, x));
    r.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
    EXPECT_FALSE(doorTrafficApplies(r, x));
    r.roomAmb = 0;
    r.miscDetailed = 0;
    EXPECT_FALSE(doorTrafficApplies(r, x));
    EXPECT_FALSE(calculate(r, x).doorTraffic);
}

// A door into a loading dock at 7 C and 70 %, worked by hand with the same equations: the
// dock's air density and enthalpy from the moist-air relations, the flow factor 1.1 at 7 K.
// A second door to the outdoor air adds its own gain, named door by door; door 1 alone keeps
// today's names. The first door's keys read as before, the others from "more_doors".
TEST(DoorTraffic, EachDoorWithTheAirBeyondItAndTheirSum) {
    ProjectRecord r = coldRoom();
    r.miscDetailed = 1;
    ProjectExtras x;
    x.doorTraffic = true;
    x.doorOpenings = 100;
    x.doorBeyond = {DoorOtherSide::Typed, 7, 70};
    const SiteClimate site = summerSite();
    const double roomDensity = AirDensity(0, 90), dockDensity = AirDensity(7, 70);
    const double fm = std::pow(2 / (1 + std::cbrt(roomDensity / dockDensity)), 1.5);
    const double full = 0.221 * 5 * std::sqrt(1 - dockDensity / roomDensity) * std::sqrt(9.81 * 2.5) * fm;
    const double dock = full * 2000.0 / 86400 * 1.1 * roomDensity * (AirEnthalpy(7, 70) - AirEnthalpy(0, 90)) * 1000;
    Working w;
    const double alone = DoorTrafficInfiltration(r, site, x, &w).gain;
    EXPECT_NEAR(dock, alone, 1e-6);
    EXPECT_NE(findQuantity(w, "Temperature beyond the door"), nullptr);
    EXPECT_EQ(findQuantity(w, "Outdoor temperature"), nullptr);

    x.moreDoors[2].openings = 60; // door 4, to the outdoor air
    ProjectExtras outdoorOnly;
    outdoorOnly.doorOpenings = 60;
    const double outdoor = DoorTrafficInfiltration(r, site, outdoorOnly).gain;
    Working both;
    EXPECT_NEAR(dock + outdoor, DoorTrafficInfiltration(r, site, x, &both).gain, 1e-6);
    EXPECT_NEAR(dock, findQuantity(both, "Door 1, infiltration")->value, 1e-6);
    EXPECT_NEAR(outdoor, findQuantity(both, "Door 4, infiltration")->value, 1e-6);
    EXPECT_EQ(findQuantity(both, "Door 2, infiltration"), nullptr); // never opens

    const std::string file = encodeKelvara(r, x);
    EXPECT_NE(file.find("\"door_passages_per_24h\": 100"), std::string::npos);
    EXPECT_NE(file.find("\"more_doors\""), std::string::npos);
    auto back = decodeKelvara(file, "doors.kelvara");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().extras, x);
    EXPECT_EQ(back.value().warning, "");
}

// n = 98.4527 / ln V - 11.8231 reaches 0 at V = 4134.6 m3 (room at 0 C or above) and
// n = 72.5119 / ln V - 8.47967 at V = 5173.3 m3 (below 0 C). A 20 x 20 m room of the height
// that puts it just below and just above each.
TEST(DoorRule, LargeRoomsAreToldAtEachThreshold) {
    struct Case {
        int roomTemp;
        int height; // mm
        bool fails;
    };
    const Case cases[] = {{1, 10336, false},  {1, 10337, true},  {0, 10337, true},
                          {-1, 12933, false}, {-1, 12934, true}, {-20, 12000, false}};
    for (const Case& c : cases) {
        ProjectRecord r = coldRoom();
        r.wallLength = {0, 20000, 20000};
        r.lWallLength = {0, 0, 0, 20000, 20000};
        r.wallHeight = c.height;
        r.roomTemp = c.roomTemp;
        r.miscDetailed = 1;
        r.doors = pos(lists::doors, "Open Doors With Air Curtain");
        const LoadResults results = calculate(r, {});
        const std::string where = std::to_string(c.roomTemp) + " C, " + std::to_string(c.height) + " mm";
        EXPECT_EQ(c.fails, results.doorRuleFails) << where;
        EXPECT_EQ(c.fails, !doorRuleWarning(results).empty()) << where;
        EXPECT_EQ(c.fails, results.gain(GainRow::Doors).watts == 0) << where;
        // The calculation sheet says so in the infiltration block, above its value.
        const auto sheet = calculationSheet(results);
        auto doors = std::find_if(sheet.begin(), sheet.end(),
                                  [](const SheetBlock& b) { return b.title == "From Infiltration"; });
        ASSERT_NE(doors, sheet.end());
        EXPECT_EQ(c.fails, doors->note.find("gives no air changes") != std::string::npos) << where;
        ASSERT_FALSE(doors->derived.empty());
        EXPECT_EQ("From Infiltration", doors->derived.back().label);
        // Doors by traffic count what the rule cannot, and the warning goes.
        ProjectExtras traffic;
        traffic.doorTraffic = true;
        traffic.doorOpenings = 200;
        const LoadResults byTraffic = calculate(r, traffic);
        EXPECT_FALSE(byTraffic.doorRuleFails);
        EXPECT_GT(byTraffic.gain(GainRow::Doors).watts, 0);
    }
    // No doors at all: nothing is missing.
    ProjectRecord r = coldRoom();
    r.wallLength = {0, 20000, 20000};
    r.lWallLength = {0, 0, 0, 20000, 20000};
    r.wallHeight = 12000;
    r.miscDetailed = 1;
    r.doors = pos(lists::doors, "(none)");
    EXPECT_FALSE(calculate(r, {}).doorRuleFails);
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

TEST(PlantFile, EveryPlantInputComesBackFromAKelvaraFile) {
    ProjectExtras x = fruitStorePlant();
    x.defrostMethod = DefrostMethod::HotGas;
    x.equipment[9] = {"Wrapping machine", 1100, 3};
    x.doorTraffic = true;
    x.doorWidth = 2400;
    x.doorHeight = 3100;
    x.doorOpenings = 140;
    x.doorCycleTime = 12;
    x.doorOpenMinutes = 45;
    x.doorProtection = TrafficDoorProtection::StripCurtain;
    const std::string text = encodeKelvara(coldRoom(), x);
    for (const char* key : {"\"run_time_h_per_24h\": 18", "\"defrost\": \"Hot Gas\"",
                            "\"door_protection\": \"Strip Curtain\"", "\"name\": \"Wrapping machine\""})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    auto read = decodeKelvara(text, "store.kelvara");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().warning, "");
    EXPECT_EQ(read.value().extras, x);
    // Rows stay in their places, empty ones between them included.
    EXPECT_EQ(read.value().extras.equipment[3].name, "Conveyor");
    EXPECT_EQ(read.value().extras.equipment[9].power, 1100);
}

} // namespace
} // namespace kelvara
