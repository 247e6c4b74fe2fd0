// People who work only part of the day: their heat and its latent part count for that share;
// all day, the default, leaves the heat-gain table and its working as the Regime window gives them.
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "project/kelvara_format.h"
#include "sample_projects.h"

namespace kelvara {
namespace {

LoadResults calculate(const ProjectRecord& r, const ProjectExtras& x) {
    DerivedInputs d;
    d.site = test::summerSite();
    auto result = CalculateLoads(r, d, UnitSystem::International, x, WithWorking::Yes);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : LoadResults{};
}

// Four people at 0 °C: 270 W each, 45 W of it latent; the 30 h of a damaged file count as 24.
TEST(PeopleWorkingTime, HeatCountsForTheShareOfTheDay) {
    ProjectRecord r = test::coldRoom();
    r.miscDetailed = 1;
    r.people = 4;
    r.ventRate = 0;
    r.safety = 0;
    struct Case {
        int hours;
        double people, latent;
    } cases[] = {{24, 1080, 180}, {8, 360, 60}, {0, 0, 0}, {30, 1080, 180}, {-3, 0, 0}};
    const LoadResults allDay = calculate(r, {});
    for (const Case& c : cases) {
        ProjectExtras x;
        x.peopleHours = c.hours;
        const LoadResults results = calculate(r, x);
        EXPECT_NEAR(c.people, results.gain(GainRow::People).watts, 1e-9) << c.hours;
        const Quantity* latent = findQuantity(results.plant.latentWorking, "People, latent part");
        EXPECT_NEAR(c.latent, latent ? latent->value : 0, 1e-9) << c.hours;
        // The working says the working time only when it is not all day.
        EXPECT_EQ(findQuantity(results.workingOf(GainRow::People), "People working time per 24 h") != nullptr,
                  c.hours != 24)
            << c.hours;
    }
    ProjectExtras x;
    x.peopleHours = 24;
    EXPECT_EQ(allDay.workingOf(GainRow::People).size(), calculate(r, x).workingOf(GainRow::People).size());
}

TEST(PeopleWorkingTime, KeptInTheProjectFileOnlyWhenNotAllDay) {
    ProjectExtras x;
    EXPECT_EQ(encodeKelvara(test::coldRoom(), x).find("people_hours_per_24h"), std::string::npos);
    x.peopleHours = 10;
    const std::string file = encodeKelvara(test::coldRoom(), x);
    EXPECT_NE(file.find("\"people_hours_per_24h\": 10"), std::string::npos);
    auto back = decodeKelvara(file, "store.kelvara");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().extras.peopleHours, 10);
}

} // namespace
} // namespace kelvara
