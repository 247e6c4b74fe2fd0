// The coil temperature difference against the room's relative humidity: the band of each
// humidity, and the note a difference outside it gets, in both unit systems.
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "sample_projects.h"
#include "views/plant_lines.h"

namespace kelvara {
namespace {

LoadResults calculate(int humidity, int td, UnitSystem units = UnitSystem::International) {
    ProjectRecord r = test::coldRoom();
    r.roomHum = static_cast<int16_t>(humidity);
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

} // namespace
} // namespace kelvara
