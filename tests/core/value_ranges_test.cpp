// Values a project file holds outside what their entry fields allow are told on opening.
#include "project/value_ranges.h"

#include <gtest/gtest.h>

#include "full_project.h"

namespace kelvara {
namespace {

TEST(ValueRangesTest, ProjectsTheWindowsCouldHaveMadeHoldNoneOutside) {
    EXPECT_EQ(valuesOutsideTheirRange("new.crf", defaultProjectRecord()), std::nullopt);
    EXPECT_EQ(valuesOutsideTheirRange("full.crf", test::fullProject()), std::nullopt);
}

TEST(ValueRangesTest, EachFieldOutsideItsRangeIsListedWithValueAndRange) {
    ProjectRecord record = defaultProjectRecord();
    record.safety = -100;
    record.prodWeight[3] = -5;
    record.wallHeight = 0;
    EXPECT_EQ(valuesOutsideTheirRange("/data/store.crf", record),
              "/data/store.crf\n"
              "These values lie outside the range their field allows; they are used as they are:\n"
              "txtWallHeight: 0 mm, allowed 2000 mm to 999999999 mm\n"
              "txtProdWeight(3): -5 kg, allowed 1 kg to 999999999 kg\n"
              "txtSafety: -100 %, allowed 0 % to 100 %");
}

// A .kelvara file written by hand may hold plant inputs the Plant window would not take; a
// run time the calculation cannot use is told with the one it uses.
TEST(ValueRangesTest, PlantInputsOutsideTheirRangeAreListedToo) {
    ProjectExtras extras;
    EXPECT_EQ(valuesOutsideTheirRange("store.kelvara", defaultProjectRecord(), extras), std::nullopt);
    extras.equipment[9].hours = -2;
    const struct {
        int32_t runTime;
        std::string told;
    } cases[] = {
        {24, ""},
        {30, "\nThese values lie outside the range their field allows; the calculation uses the nearest allowed "
             "value:\ntxtRunTime: 30 h/24h, allowed 1 h/24h to 24 h/24h; 24 h/24h is used"},
        {0, "\nThese values lie outside the range their field allows; the calculation uses the nearest allowed "
            "value:\ntxtRunTime: 0 h/24h, allowed 1 h/24h to 24 h/24h; 1 h/24h is used"},
    };
    for (const auto& c : cases) {
        extras.runTime = c.runTime;
        std::string told = "store.kelvara\n"
                           "These values lie outside the range their field allows; they are used as they are:\n"
                           "txtEquipHours(10): -2 h/24h, allowed 0 h/24h to 24 h/24h";
        told += c.told;
        EXPECT_EQ(valuesOutsideTheirRange("store.kelvara", defaultProjectRecord(), extras), told);
    }
}

} // namespace
} // namespace kelvara
