// The sheet's sums: each machine by its own symbols, and no term that adds nothing.
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "sample_projects.h"
#include "views/calculation_sheet.h"
#include "views/plant_lines.h"

namespace kelvara {
namespace {

const SheetBlock* blockTitled(const std::vector<SheetBlock>& sheet, std::string_view title) {
    for (const SheetBlock& block : sheet)
        if (block.title == title) return &block;
    return nullptr;
}

TEST(SheetSums, MachinesByNumberAndNoughtLeftOut) {
    ProjectRecord r = test::coldRoom();
    r.miscDetailed = 1;
    r.people = 2;
    r.ventRate = 2;
    ProjectExtras x;
    x.equipment[0] = {"Charger", 3000, 8};
    x.equipment[2] = {"Idle sorter", 1500, 0}; // works no hour: adds nothing
    x.equipment[5] = {"Conveyor", 600, 24};
    DerivedInputs d;
    d.site = test::summerSite();
    auto results = CalculateLoads(r, d, UnitSystem::International, x, WithWorking::Yes);
    ASSERT_TRUE(results.ok()) << results.error();
    const auto sheet = calculationSheet(results.value());

    const SheetBlock* equipment = blockTitled(sheet, "Equipment in the Room");
    ASSERT_NE(equipment, nullptr);
    std::vector<std::string> symbols;
    for (const SheetLine& line : equipment->inputs)
        symbols.push_back(line.symbol);
    EXPECT_EQ(symbols,
              (std::vector<std::string>{"P_eq,1", "t_eq,1", "P_eq,2", "t_eq,2", "P_eq,3", "t_eq,3"}));
    EXPECT_EQ(
        equipment->derived.back().equation(),
        "Q_eq = (P_eq,1\u00B7t_eq,1 + P_eq,3\u00B7t_eq,3) / 24 = (3000.0 \u00D7 8.0 + 600.0 \u00D7 24.0) / "
        "24 = 1600.0 W");

    // The total of the heat gains names only the rows that add something: no load of goods here.
    const SheetBlock* total = blockTitled(sheet, "Total");
    ASSERT_NE(total, nullptr);
    const std::string sum = total->derived.back().substituted;
    EXPECT_EQ(sum.find("0.0 +"), std::string::npos) << sum;
    EXPECT_EQ(sum.find("+ 0.0"), std::string::npos) << sum;
    EXPECT_NE(sum.find(" + "), std::string::npos) << sum; // ventilation and people
}

// Once the plant adds to the load it is a cause of its own, every share taken of the mean load
// incl. plant, the margin on the plant's gains with the safety; without it the chart keeps the
// heat-load table's shares.
TEST(SheetSums, ThePlantIsACauseOnceItAddsToTheLoad) {
    ProjectRecord r = test::coldRoom();
    r.safety = 10;
    DerivedInputs d;
    d.site = test::summerSite();
    auto none = CalculateLoads(r, d, UnitSystem::International, ProjectExtras{});
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(plantLoadCauses(none.value()).empty());

    ProjectExtras x;
    x.fanPower = 2400; // 2400 W all day, 2640 W with the margin
    auto results = CalculateLoads(r, d, UnitSystem::International, x);
    ASSERT_TRUE(results.ok());
    const LoadResults& l = results.value();
    const auto causes = plantLoadCauses(l);
    ASSERT_EQ(causes.size(), 9u); // the eight rows less the total, and the plant before the safety
    EXPECT_EQ(causes[7].caption, "Plant (fans, defrost, equipment)");
    EXPECT_EQ(causes[8].caption, "Safety");
    const double mean = l.load(LoadRow::Total).watts + 2640;
    EXPECT_NEAR(l.plant.meanLoad, mean, 1e-6);
    EXPECT_NEAR(std::stod(causes[7].share), 2400 / mean * 100, 0.05);
    EXPECT_NEAR(std::stod(causes[8].share), (l.load(LoadRow::Safe).watts + 240) / mean * 100, 0.05);
    double sum = 0;
    for (const LoadCause& c : causes)
        sum += std::stod(c.share);
    EXPECT_NEAR(sum, 100, 0.5);
}

} // namespace
} // namespace kelvara
