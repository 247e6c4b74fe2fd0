// The coil: its temperature difference against the room's relative humidity (the band of each
// humidity, and the note a difference outside it gets, in both unit systems), and the line a
// maker's offer of unit coolers is checked against.
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "sample_projects.h"
#include "views/plant_lines.h"

namespace kelvara {
namespace {

LoadResults calculate(int humidity, int td, UnitSystem units = UnitSystem::International, int roomTemp = 0,
                      int people = 2) {
    ProjectRecord r = test::coldRoom();
    r.roomHum = static_cast<int16_t>(humidity);
    r.roomTemp = roomTemp;
    r.people = people;
    r.lights = 500;
    ProjectExtras x;
    x.evaporatorTd = td;
    DerivedInputs d;
    d.site = test::summerSite();
    auto result = CalculateLoads(r, d, units, x);
    EXPECT_TRUE(result.ok());
    return result.ok() ? result.value() : LoadResults{};
}

TEST(CoilTd, EachHumidityHasItsBand) {
    struct Case {
        int humidity;
        double low, high;
    } cases[] = {
        {100, 4, 5}, {95, 4, 5},  {91, 4, 5},   {90, 5, 6},   {86, 5, 6},  {85, 6, 8},   {81, 6, 8},
        {80, 8, 10}, {76, 8, 10}, {75, 10, 12}, {40, 10, 12}, {0, 10, 12}, {-5, 10, 12},
    };
    for (const Case& c : cases) {
        const CoilTdBand& band = recommendedCoilTd(c.humidity);
        EXPECT_EQ(c.low, band.low) << c.humidity;
        EXPECT_EQ(c.high, band.high) << c.humidity;
    }
}

TEST(CoilTd, ADifferenceOutsideTheBandIsNoted) {
    struct Case {
        int humidity, td;
        const char* says; // empty: no note
    } cases[] = {
        {95, 4, ""},
        {95, 5, ""},
        {95, 10,
         "The evaporator temperature difference of 10.0 K lies outside the 4.0 to 5.0 K recommended "
         "for 95 % relative humidity: the coil will take more water out of the air than the room "
         "keeps, and dry the product."},
        {92, 6, "dry the product"},
        {90, 6, ""},
        {85, 6, ""},
        {85, 9, "dry the product"},
        {70, 6,
         "The evaporator temperature difference of 6.0 K lies outside the 10.0 to 12.0 K recommended "
         "for 70 % relative humidity: the air will stay wetter than set, and the coil must be larger "
         "than the humidity needs."},
        {70, 12, ""},
    };
    for (const Case& c : cases) {
        const LoadResults results = calculate(c.humidity, c.td);
        const std::string note = coilTdNote(results);
        if (std::string_view(c.says).empty())
            EXPECT_EQ("", note) << c.humidity << " " << c.td;
        else
            EXPECT_NE(std::string::npos, note.find(c.says)) << note;
        // The note joins the other notes of the results, last.
        const auto notes = plantNotes(results);
        EXPECT_EQ(note.empty(), notes.empty() || notes.back() != note);
    }
    // In American units the differences read in °F.
    EXPECT_NE(std::string::npos, coilTdNote(calculate(95, 10, UnitSystem::American))
                                     .find("of 18.0 \u00B0F lies outside the 7.2 to 9.0 \u00B0F"));
}

TEST(UnitCoolerLine, TheDesignDutyAndNearZeroItsSc2Rating) {
    // A room at 0 °C with a 6 K coil: the coil that gives Q0 at DT1 6 K gives 8/6 of it at SC2.
    const LoadResults zero = calculate(90, 6);
    const CoilRating& c = zero.plant.coil;
    ASSERT_GT(zero.plant.capacity, 0);
    EXPECT_DOUBLE_EQ(zero.plant.capacity * 8 / 6, c.sc2Capacity);
    const ShownQuantity q0 =
        shownQuantity("", zero.plant.capacity / 1000, Measure::LargeHeatFlow, UnitSystem::International);
    const ShownQuantity q2 =
        shownQuantity("", c.sc2Capacity / 1000, Measure::LargeHeatFlow, UnitSystem::International);
    EXPECT_EQ("Unit cooler(s), wet rating: \u2265 " + q0.value +
                  " kW at air on 0.0 \u00B0C, evaporating -6.0 \u00B0C (DT1 6.0 K), 90 % RH; \u2265 " +
                  q2.value + " kW at EN 328 SC2 (air on 0.0 \u00B0C, evaporating -8.0 \u00B0C, DT1 8.0 K)",
              unitCoolerLine(zero));
    // Set on a page: each rating on its own line, no figure parted from its unit.
    const std::string set = unitCoolerLineSet(unitCoolerLine(zero));
    EXPECT_NE(std::string::npos, set.find("RH;\n\u2265 "));
    EXPECT_NE(std::string::npos, set.find("(DT1\u00A06.0\u00A0K)"));

    // SC2 is given for a room whose air lies within 5 K of 0 °C, and not for warmer or colder.
    struct Case {
        int roomTemp, td;
        bool atSc2;
    } cases[] = {{5, 6, true}, {-5, 6, true}, {6, 6, false}, {-6, 6, false}, {-25, 7, false}, {2, 0, false}};
    for (const Case& k : cases) {
        const LoadResults results = calculate(90, k.td, UnitSystem::International, k.roomTemp);
        EXPECT_EQ(k.atSc2, results.plant.coil.atSc2) << k.roomTemp << " " << k.td;
        EXPECT_EQ(k.atSc2, unitCoolerLine(results).find("SC2") != std::string::npos) << k.roomTemp;
    }
    // In American units: tons of refrigeration and °F, SC2's conditions converted.
    EXPECT_NE(std::string::npos,
              unitCoolerLine(calculate(90, 6, UnitSystem::American))
                  .find(" tons at EN 328 SC2 (air on 32.0 \u00B0F, evaporating 17.6 \u00B0F, "
                        "DT1 14.4 \u00B0F)"));
}

TEST(UnitCoolerLine, WetWhenTheCoilTakesWaterDryWithoutAndNoneWithoutLoad) {
    // People breathe and sweat: the coil takes water out of the air. Lights alone do not.
    const LoadResults people = calculate(90, 6);
    EXPECT_TRUE(people.plant.coil.wet);
    EXPECT_EQ(0u, unitCoolerLine(people).find("Unit cooler(s), wet rating:"));
    const LoadResults lights = calculate(90, 6, UnitSystem::International, 0, 0);
    EXPECT_EQ(0, lights.plant.latent);
    EXPECT_EQ(0u, unitCoolerLine(lights).find("Unit cooler(s), dry rating:"));
    // An empty room without load asks for no unit cooler.
    ProjectRecord empty = test::coldRoom();
    auto none = CalculateLoads(empty, DerivedInputs{}, UnitSystem::International, ProjectExtras{});
    ASSERT_TRUE(none.ok());
    ASSERT_EQ(0, none.value().plant.capacity);
    EXPECT_EQ("", unitCoolerLine(none.value()));
}

} // namespace
} // namespace kelvara
