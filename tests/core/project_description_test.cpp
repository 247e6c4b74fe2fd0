#include <gtest/gtest.h>
#include <optional>

#include "refdb/default_climate.h"
#include "sample_projects.h"
#include "views/project_description.h"

namespace kelvara {
namespace {

using test::pos;
using Rows = std::vector<std::vector<std::string>>;
using Labels = std::vector<std::string>;
constexpr auto SI = UnitSystem::International;
constexpr auto US = UnitSystem::American;

const DescribedTable& block(const std::vector<DescribedTable>& blocks, std::string_view title) {
    for (const auto& b : blocks)
        if (b.title == title) return b;
    throw std::invalid_argument("no block " + std::string(title));
}

std::optional<std::string> item(const DescribedTable& list, std::string_view label) {
    for (const auto& row : list.rows)
        if (row.at(0) == label) return row.at(1);
    return std::nullopt;
}

Labels labels(const DescribedTable& list) {
    Labels out;
    for (const auto& row : list.rows)
        out.push_back(row.at(0));
    return out;
}

// The row of the table whose first cell is `first`.
std::optional<std::vector<std::string>> rowOf(const DescribedTable& table, std::string_view first) {
    for (const auto& row : table.rows)
        if (row.at(0) == first) return row;
    return std::nullopt;
}

std::string cell(const DescribedTable& table, std::string_view first, std::string_view column) {
    const auto row = rowOf(table, first);
    if (!row) throw std::invalid_argument("no row " + std::string(first));
    for (size_t i = 0; i < table.columns.size(); ++i)
        if (table.columns[i].starts_with(column)) return row->at(i);
    throw std::invalid_argument("no column " + std::string(column));
}

std::vector<DescribedTable> describe(const ProjectRecord& r, UnitSystem units, const DerivedInputs& d = {}) {
    return describeProject(r, d, units);
}

const Labels kDefaultRegime{"Cold Room Temperature Setpoint",
                            "Cold Room Air Conditions",
                            "Cold Room Air Relative Humidity",
                            "Cold Room Volume Air Ventilation",
                            "Infiltration",
                            "Number of People Working Inside at One Time",
                            "Daily Average Total Power of Lighting Devices",
                            "Daily Average Total Power of Electric Motors",
                            "City",
                            "Summer Design Air Temperature",
                            "Summer Design Air Relative Humidity",
                            "Safety Factor Percentage"};

TEST(ProjectDescription, ANewProjectInBothUnitSystems) {
    struct Item {
        const char* block;
        const char* label;
        const char* si;
        const char* us;
    };
    const Item items[] = {
        {"Room", "Configuration", "Rectangular", "Rectangular"},
        {"Room", "Height", "2000 mm", "79 in"},
        {"Room", "Wall 1 Length", "2000 mm", "79 in"},
        {"Room", "Wall 4 Length", "2000 mm", "79 in"},
        {"Room", "Construction", "Light", "Light"},
        {"Room", "Wall 1 Orientation", "North", "North"},
        {"Room", "Hemisphere", "Northern Hemisphere", "Northern Hemisphere"},
        {"Regime", "Cold Room Temperature Setpoint", "0 \u00B0C", "+32 \u00B0F"},
        {"Regime", "Cold Room Air Conditions", "Ambient Air Atmosphere", "Ambient Air Atmosphere"},
        {"Regime", "Cold Room Air Relative Humidity", "90 %", "90 %"},
        {"Regime", "Cold Room Volume Air Ventilation", "0 changes/24h", "0 changes/24h"},
        {"Regime", "Infiltration", "(none)", "(none)"},
        {"Regime", "Number of People Working Inside at One Time", "0", "0"},
        {"Regime", "Daily Average Total Power of Lighting Devices", "0 W", "0 W"},
        {"Regime", "City", "(default parameters)", "(default parameters)"},
        {"Regime", "Summer Design Air Temperature", "+35 \u00B0C", "+95 \u00B0F"},
        {"Regime", "Safety Factor Percentage", "0 %", "0 %"},
    };
    const ProjectRecord r = defaultProjectRecord();
    for (UnitSystem units : {SI, US}) {
        const auto blocks = describe(r, units);
        ASSERT_EQ(blocks.size(), 4u);
        EXPECT_EQ(blocks[0].title, "Room");
        EXPECT_EQ(blocks[1].title, "Enclosures");
        EXPECT_EQ(blocks[2].title, "Goods");
        EXPECT_EQ(blocks[3].title, "Regime");
        for (const Item& i : items)
            EXPECT_EQ(item(block(blocks, i.block), i.label), units == SI ? i.si : i.us) << i.label;

        // Only what the windows show: no walls 5 and 6, no heater, no gas, no door size.
        EXPECT_EQ(labels(blocks[0]),
                  (Labels{"Configuration", "Height", "Wall 1 Length", "Wall 2 Length", "Wall 3 Length",
                          "Wall 4 Length", "Construction", "Wall 1 Orientation", "Hemisphere"}));
        EXPECT_EQ(labels(blocks[3]), kDefaultRegime);
        EXPECT_TRUE(blocks[2].rows.empty());
    }
}

TEST(ProjectDescription, TableHeadersCarryTheUnitsAndCellsTheBareNumbers) {
    ProjectRecord r = defaultProjectRecord();
    r.isolName[2] = fixedText("Polyurethane", kIsolNameWidth);
    r.isolCount[2] = 3;
    DerivedInputs d;
    d.surfaceInsulation[2] = {100, 0.035};
    struct Case {
        UnitSystem units;
        Labels enclosureColumns, goodsColumns;
        Rows wall1And2;
    };
    const Case cases[] = {
        {SI,
         {"Surface", "Type", "Insulation", "Number of Insulation Layers", "Standard Layer Thickness, mm",
          "Thermal Transmittance Coefficient, W/(m \u00B7\u00B0C)", "Adjacent Room Temperature, \u00B0C",
          "Percentage of Glass Area, %"},
         {"Load", "Product", "Net Quantity, kg", "Process", "Process Time, min", "Container Material",
          "Container Percentage, %", "Entering Temperature, \u00B0C", "Required Temperature, \u00B0C"},
         {{"Wall 1", "Internal (opaque)", "(none)", "", "", "", "0", ""},
          {"Wall 2", "Internal (opaque)", "Polyurethane", "3", "100", "0.035", "0", ""}}},
        {US,
         {"Surface", "Type", "Insulation", "Number of Insulation Layers", "Standard Layer Thickness, in",
          "Thermal Transmittance Coefficient, BTU/(h \u00B7ft \u00B7\u00B0F)",
          "Adjacent Room Temperature, \u00B0F", "Percentage of Glass Area, %"},
         {"Load", "Product", "Net Quantity, lb", "Process", "Process Time, min", "Container Material",
          "Container Percentage, %", "Entering Temperature, \u00B0F", "Required Temperature, \u00B0F"},
         {{"Wall 1", "Internal (opaque)", "(none)", "", "", "", "+32", ""},
          {"Wall 2", "Internal (opaque)", "Polyurethane", "3", "4", "0.020", "+32", ""}}},
    };
    for (const Case& c : cases) {
        const auto blocks = describe(r, c.units, d);
        const DescribedTable& enclosures = block(blocks, "Enclosures");
        EXPECT_EQ(enclosures.columns, c.enclosureColumns);
        EXPECT_EQ(block(blocks, "Goods").columns, c.goodsColumns);
        ASSERT_GE(enclosures.rows.size(), 2u);
        EXPECT_EQ(Rows(enclosures.rows.begin(), enclosures.rows.begin() + 2), c.wall1And2);
    }
}

TEST(ProjectDescription, WallsFiveAndSixOnlyInAnLShapedRoom) {
    struct Case {
        const char* layout;
        Labels surfaces;
        std::optional<std::string> wall5, wall6;
    };
    const Case cases[] = {
        {"Rectangular", {"Wall 1", "Wall 2", "Wall 3", "Wall 4", "Ceiling", "Floor"}, {}, {}},
        {"L-Shaped",
         {"Wall 1", "Wall 2", "Wall 3", "Wall 4", "Walls 5 & 6", "Ceiling", "Floor"},
         "2500 mm",
         "0 mm"},
    };
    for (const Case& c : cases) {
        ProjectRecord r = defaultProjectRecord();
        r.roomLayout = pos(lists::layout, c.layout);
        r.wallLength = {0, 4000, 3000};
        r.lWallLength = {0, 0, 0, 1500, 3000};
        const auto blocks = describe(r, SI);
        Labels surfaces;
        for (const auto& row : block(blocks, "Enclosures").rows)
            surfaces.push_back(row.at(0));
        EXPECT_EQ(surfaces, c.surfaces) << c.layout;
        EXPECT_EQ(item(block(blocks, "Room"), "Wall 5 Length"), c.wall5) << c.layout;
        EXPECT_EQ(item(block(blocks, "Room"), "Wall 6 Length"), c.wall6) << c.layout;
    }
}

TEST(ProjectDescription, ASurfaceShowsWhatItsTypeNeeds) {
    struct Case {
        int surface;
        const char* type;
        const char* adjacent; // empty: the window hides the field
        const char* glass;
        bool heater, ground;
    };
    const Case cases[] = {
        {1, "Internal (glass)", "+5", "40", false, false}, {2, "External (glass)", "", "40", false, false},
        {3, "External (dark)", "", "", false, false},      {0, "Internal (glass)", "+5", "40", false, false},
        {5, "Internal", "+5", "", false, false},           {5, "External (attic)", "", "", false, false},
        {6, "External (heater)", "", "", true, false},     {6, "External (ground)", "", "", false, true},
    };
    for (const Case& c : cases) {
        ProjectRecord r = defaultProjectRecord();
        r.roomLayout = pos(lists::layout, "L-Shaped");
        r.intPos[c.surface] = pos(lists::surfaceType(c.surface), c.type);
        r.intTemp[c.surface] = 5;
        r.glassPercent.fill(40);
        r.heaterTemp = 10;
        r.groundTemp = 12;
        const auto blocks = describe(r, SI);
        const char* surface[] = {"Walls 5 & 6", "Wall 1", "Wall 2", "Wall 3", "Wall 4", "Ceiling", "Floor"};
        const DescribedTable& enclosures = block(blocks, "Enclosures");
        EXPECT_EQ(cell(enclosures, surface[c.surface], "Type"), c.type);
        EXPECT_EQ(cell(enclosures, surface[c.surface], "Adjacent"), c.adjacent) << c.type;
        EXPECT_EQ(cell(enclosures, surface[c.surface], "Percentage of Glass"), c.glass) << c.type;
        EXPECT_EQ(item(block(blocks, "Room"), "Heater Temperature"),
                  c.heater ? std::optional<std::string>("+10 \u00B0C") : std::nullopt);
        EXPECT_EQ(item(block(blocks, "Regime"), "Temperature of Ground under Cold Room"),
                  c.ground ? std::optional<std::string>("+12 \u00B0C") : std::nullopt);
    }
}

TEST(ProjectDescription, OnlyFilledLoadsAppearWithWhatTheirProcessShows) {
    ProjectRecord r = defaultProjectRecord();
    auto fill = [&r](int load, const char* product, int32_t kg, const char* process, const char* container) {
        r.prodName[load] = fixedText(product, kProdNameWidth);
        r.prodWeight[load] = kg;
        r.refProc[load] = pos(lists::processing, process);
        r.packMaterial[load] = pos(lists::containerMaterial, container);
        r.procTime[load] = 30;
        r.packPercent[load] = 10;
        r.prodTemp[load] = 20;
        r.endTemp[load] = 2;
    };
    fill(2, "Apples", 100, "Cooling/Freezing (time)", "Wood");
    fill(4, "Fish", 1, "Cooling/Freezing (24 hrs)", "(none)");
    fill(7, "Cheese", 50, "Storage", "Paper");
    struct Case {
        UnitSystem units;
        Rows rows;
    };
    const Case cases[] = {
        {SI,
         {{"2", "Apples", "100", "Cooling/Freezing (time)", "30", "Wood", "10", "+20", "+2"},
          {"4", "Fish", "1", "Cooling/Freezing (24 hrs)", "", "(none)", "", "+20", "+2"},
          {"7", "Cheese", "50", "Storage", "", "", "", "", ""}}},
        {US,
         {{"2", "Apples", "220", "Cooling/Freezing (time)", "30", "Wood", "10", "+68", "+36"},
          {"4", "Fish", "2", "Cooling/Freezing (24 hrs)", "", "(none)", "", "+68", "+36"},
          {"7", "Cheese", "110", "Storage", "", "", "", "", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(block(describe(r, c.units), "Goods").rows, c.rows);
}

TEST(ProjectDescription, TheAtmosphereAndServiceGainsShowTheirOwnItems) {
    struct Case {
        const char* atmosphere;
        int16_t detailed;
        const char* doors;
        int16_t outsideAir;
        Labels regime;
    };
    const Labels gas{"Cold Room Temperature Setpoint",
                     "Cold Room Air Conditions",
                     "Rate of Gas Flow into Cold Room",
                     "Temperature of Gas Flow into Cold Room",
                     "Oxygen Content in Cold Room Atmosphere",
                     "Daily Average Total Power of Electric Motors",
                     "City",
                     "Summer Design Air Temperature",
                     "Summer Design Air Relative Humidity",
                     "Safety Factor Percentage"};
    const Case cases[] = {
        {"Ambient Air Atmosphere", 1, "Open Doors With Air Curtain", 0, kDefaultRegime},
        {"Ambient Air Atmosphere",
         1,
         "Open Doors With Vestibule (Wall 3)",
         1,
         {"Cold Room Temperature Setpoint", "Cold Room Air Conditions", "Cold Room Air Relative Humidity",
          "Cold Room Volume Air Ventilation", "Infiltration", "Opening Height", "Opening Width",
          "Open per 24 hours", "Number of People Working Inside at One Time",
          "Minimum Rate of Outside Air Supply per Person", "Daily Average Total Power of Lighting Devices",
          "Daily Average Total Power of Electric Motors", "City", "Summer Design Air Temperature",
          "Summer Design Air Relative Humidity", "Safety Factor Percentage"}},
        {"Ambient Air Atmosphere",
         0,
         "Open Doors With Vestibule (Wall 3)",
         1,
         {"Cold Room Temperature Setpoint", "Cold Room Air Conditions", "Cold Room Air Relative Humidity",
          "Cold Room Volume Air Ventilation", "Service Heat Gains Percentage", "City",
          "Summer Design Air Temperature", "Summer Design Air Relative Humidity",
          "Safety Factor Percentage"}},
        {"Modified Gas Atmosphere", 1, "Open Doors With Vestibule (Wall 3)", 1, gas},
    };
    for (const Case& c : cases) {
        ProjectRecord r = defaultProjectRecord();
        r.roomAmb = pos(lists::atmosphere, c.atmosphere);
        r.miscDetailed = c.detailed;
        r.doors = pos(lists::doors, c.doors);
        r.sanNormOn = c.outsideAir;
        EXPECT_EQ(labels(block(describe(r, SI), "Regime")), c.regime) << c.atmosphere << " " << c.doors;
    }

    // Gas and door values in their units.
    ProjectRecord r = defaultProjectRecord();
    r.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
    r.gasRate = 17;
    r.gasTemp = -5;
    r.roomOxyg = 3;
    const Labels si{"17 cu.m/h", "-5 \u00B0C", "3 %"}, us{"10 cu.ft/min", "+23 \u00B0F", "3 %"};
    for (UnitSystem units : {SI, US}) {
        const DescribedTable regime = block(describe(r, units), "Regime");
        EXPECT_EQ((Labels{*item(regime, "Rate of Gas Flow into Cold Room"),
                          *item(regime, "Temperature of Gas Flow into Cold Room"),
                          *item(regime, "Oxygen Content in Cold Room Atmosphere")}),
                  units == SI ? si : us);
    }
}

TEST(ProjectDescription, TheCityWithItsDesignClimateOrTheDefaultParameters) {
    struct Case {
        const char* city;
        int16_t hemisphere;
        SiteClimate site;
        UnitSystem units;
        const char* temperature;
        const char* humidity;
        std::optional<std::string> hemisphereItem;
    };
    const Case cases[] = {
        {"(default parameters)", 1, defaultClimate(1), SI, "+35 \u00B0C", "50 %", "Southern Hemisphere"},
        {"(default parameters)", 0, defaultClimate(0), US, "+95 \u00B0F", "50 %", "Northern Hemisphere"},
        {"Bergen", 1, {60, 25, 70}, SI, "+25 \u00B0C", "70 %", std::nullopt},
        {"Bergen", 1, {60, 25, 70}, US, "+77 \u00B0F", "70 %", std::nullopt},
    };
    for (const Case& c : cases) {
        ProjectRecord r = defaultProjectRecord();
        r.cityName = fixedText(c.city, kCityNameWidth);
        r.hemisphere = c.hemisphere;
        DerivedInputs d;
        d.site = c.site;
        const auto blocks = describe(r, c.units, d);
        const DescribedTable& regime = block(blocks, "Regime");
        EXPECT_EQ(item(regime, "City"), c.city);
        EXPECT_EQ(item(regime, "Summer Design Air Temperature"), c.temperature) << c.city;
        EXPECT_EQ(item(regime, "Summer Design Air Relative Humidity"), c.humidity) << c.city;
        EXPECT_EQ(item(block(blocks, "Room"), "Hemisphere"), c.hemisphereItem) << c.city;
    }
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

// The plant's inputs appear only for a project that has some, each shown as its window
// shows it: the defrost's and the door's rows only when chosen, equipment rows only when filled.
TEST(ProjectDescription, ThePlantOnlyWhenTheProjectHasPlantInputs) {
    const ProjectRecord r = defaultProjectRecord();
    EXPECT_EQ(describeProject(r, {}, SI, ProjectExtras{}).size(), 4u);

    ProjectExtras x;
    x.runTime = 18;
    const auto runOnly = describeProject(r, {}, SI, x);
    ASSERT_EQ(runOnly.size(), 5u);
    EXPECT_EQ(labels(block(runOnly, "Plant")),
              (Labels{"Run Time of the Plant", "Evaporator Temperature Difference",
                      "Evaporator Fan Motor Power", "Evaporator Fan Running Time", "People Working Time",
                      "Defrost Method", "Infiltration from"}));
    EXPECT_EQ(item(block(runOnly, "Plant"), "Run Time of the Plant"), "18 h/24h");
    EXPECT_EQ(item(block(runOnly, "Plant"), "People Working Time"), "24 h/24h");

    x.defrostMethod = DefrostMethod::HotGas;
    x.doorTraffic = true;
    x.doorWidth = 2438; // 8 ft
    x.equipment[4] = {"Conveyor", 750, 16};
    const auto all = describeProject(r, {}, US, x);
    ASSERT_EQ(all.size(), 6u);
    const DescribedTable& plant = block(all, "Plant");
    EXPECT_EQ(plant.rows.size(), 18u);
    EXPECT_EQ(item(plant, "Air Beyond the Door"), "Outdoor Design Air");
    EXPECT_EQ(item(plant, "Defrost Method"), "Hot Gas");
    EXPECT_EQ(item(plant, "Door Width"), "96 in");
    EXPECT_EQ(item(plant, "Door Protection"), "None");
    const DescribedTable& equipment = block(all, "Equipment in the Room");
    ASSERT_EQ(equipment.rows.size(), 1u);
    EXPECT_EQ(equipment.rows[0], (std::vector<std::string>{"5", "Conveyor", "750", "16"}));
    EXPECT_EQ(equipment.columns[2], "Power, W"); // motor power is rated in watts in both systems
}

// While doors by traffic count the infiltration, the printed Regime data names them in place
// of the door rule the record keeps, vestibule sizes and all.
TEST(ProjectDescription, DoorsByTrafficStandInTheRegimeDataForTheDoorRule) {
    ProjectRecord r = defaultProjectRecord();
    r.doors = 4; // a vestibule on wall 1
    ProjectExtras x;
    x.doorTraffic = true;
    const DescribedTable regime = block(describeProject(r, {}, SI, x), "Regime");
    EXPECT_EQ(item(regime, "Infiltration"), std::string(kDoorsByTrafficInUse));
    EXPECT_EQ(labels(regime), kDefaultRegime);

    x.doorTraffic = false;
    const DescribedTable rule = block(describeProject(r, {}, SI, x), "Regime");
    EXPECT_EQ(item(rule, "Infiltration"), "Open Doors With Vestibule (Wall 1)");
    EXPECT_TRUE(item(rule, "Opening Width"));

    // A second door into a 7 °C dock is printed in its own row; the doors left empty are not.
    x.doorTraffic = true;
    x.moreDoors[1] = {
        3000, 2500, 80, 20, 0, TrafficDoorProtection::AirCurtain, {DoorOtherSide::Typed, 7, 70}};
    const auto blocks = describeProject(r, {}, SI, x);
    const DescribedTable& doors = block(blocks, "Further Doors by Traffic");
    ASSERT_EQ(doors.rows.size(), 1u);
    EXPECT_EQ(doors.rows[0],
              (std::vector<std::string>{"3", "3000 mm", "2500 mm", "80", "20 s", "0 min", "Air Curtain",
                                        "Adjacent Space", "+7 \u00B0C", "70 %"}));
}

} // namespace
} // namespace kelvara
