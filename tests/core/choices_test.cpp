// The meaning each code-list position is given where a record is read, held against the
// list's own text: a list reordered or extended without its meanings would otherwise make
// the calculation quietly treat one choice as another.
#include "project/choices.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

template <typename E> struct Meaning {
    const char* text;
    E meaning;
};

// Every text of `list`, in order, with its meaning, then one position past the end.
template <typename E, typename Read>
void expectMeanings(const std::vector<std::string>& list, std::initializer_list<Meaning<E>> meanings,
                    E unknown, Read read) {
    ASSERT_EQ(list.size(), meanings.size());
    int16_t position = 0;
    for (const Meaning<E>& m : meanings) {
        EXPECT_EQ(list[position], m.text);
        EXPECT_EQ(read(position), m.meaning) << m.text;
        ++position;
    }
    EXPECT_EQ(read(position), unknown) << "a position past the list";
    EXPECT_EQ(read(-1), unknown) << "a negative position";
}

ProjectRecord with(void (*set)(ProjectRecord&, int16_t), int16_t position) {
    ProjectRecord r = defaultProjectRecord();
    set(r, position);
    return r;
}

TEST(Choices, EveryListPositionMeansWhatItsTextSays) {
    using S = SurfaceType;
    expectMeanings<S>(lists::wallType,
                      {{"Internal (opaque)", S::Internal},
                       {"Internal (glass)", S::InternalGlass},
                       {"External (shade)", S::ExternalShade},
                       {"External (light)", S::ExternalLight},
                       {"External (medium)", S::ExternalMedium},
                       {"External (dark)", S::ExternalDark},
                       {"External (glass)", S::ExternalGlass}},
                      S::Unknown, [](int16_t p) {
                          ProjectRecord r = defaultProjectRecord();
                          for (int wall = 0; wall <= 4; ++wall)
                              r.intPos[wall] = p;
                          const S first = surfaceType(r, 0);
                          for (int wall = 1; wall <= 4; ++wall)
                              EXPECT_EQ(surfaceType(r, wall), first) << "wall " << wall;
                          return first;
                      });
    expectMeanings<S>(lists::ceilingType,
                      {{"Internal", S::Internal},
                       {"External (shade)", S::ExternalShade},
                       {"External (light)", S::ExternalLight},
                       {"External (medium)", S::ExternalMedium},
                       {"External (dark)", S::ExternalDark},
                       {"External (attic)", S::ExternalAttic}},
                      S::Unknown, [](int16_t p) {
                          ProjectRecord r = defaultProjectRecord();
                          r.intPos[5] = p;
                          return surfaceType(r, 5);
                      });
    expectMeanings<S>(lists::floorType,
                      {{"Internal", S::Internal},
                       {"External (ambient)", S::ExternalAmbient},
                       {"External (ground)", S::ExternalGround},
                       {"External (heater)", S::ExternalHeater}},
                      S::Unknown, [](int16_t p) {
                          ProjectRecord r = defaultProjectRecord();
                          r.intPos[6] = p;
                          return surfaceType(r, 6);
                      });
    using P = Processing;
    expectMeanings<P>(lists::processing,
                      {{"Cooling/Freezing (24 hrs)", P::Cooling24Hours},
                       {"Cooling/Freezing (1 hr)", P::Cooling1Hour},
                       {"Storage", P::Storage},
                       {"Cooling/Freezing (time)", P::CoolingTime}},
                      P::Unknown, [](int16_t p) {
                          ProjectRecord r = defaultProjectRecord();
                          r.refProc[8] = p;
                          return processing(r, 8);
                      });
    using C = ContainerMaterial;
    expectMeanings<C>(lists::containerMaterial,
                      {{"(none)", C::None},
                       {"Wood", C::Wood},
                       {"Paper", C::Paper},
                       {"Glass", C::Glass},
                       {"Aluminum", C::Aluminum},
                       {"Steel", C::Steel},
                       {"Tin", C::Tin},
                       {"Polyethylene", C::Polyethylene}},
                      C::Unknown, [](int16_t p) {
                          ProjectRecord r = defaultProjectRecord();
                          r.packMaterial[1] = p;
                          return containerMaterial(r, 1);
                      });
    expectMeanings<Construction>(
        lists::roomConstruction,
        {{"Light", Construction::Light}, {"Average", Construction::Average}, {"Heavy", Construction::Heavy}},
        Construction::Unknown, [](int16_t p) {
            return roomConstruction(with([](ProjectRecord& r, int16_t v) { r.roomConstr = v; }, p));
        });
    expectMeanings<Atmosphere>(
        lists::atmosphere,
        {{"Ambient Air Atmosphere", Atmosphere::AmbientAir},
         {"Modified Gas Atmosphere", Atmosphere::ModifiedGas}},
        Atmosphere::Unknown,
        [](int16_t p) { return atmosphere(with([](ProjectRecord& r, int16_t v) { r.roomAmb = v; }, p)); });
    expectMeanings<RoomLayout>(
        lists::layout, {{"Rectangular", RoomLayout::Rectangular}, {"L-Shaped", RoomLayout::LShaped}},
        RoomLayout::Unknown,
        [](int16_t p) { return roomLayout(with([](ProjectRecord& r, int16_t v) { r.roomLayout = v; }, p)); });
    using O = Direction;
    expectMeanings<O>(
        lists::orientation,
        {{"North", O::North},
         {"East", O::East},
         {"South", O::South},
         {"West", O::West},
         {"North-East", O::NorthEast},
         {"South-East", O::SouthEast},
         {"South-West", O::SouthWest},
         {"North-West", O::NorthWest}},
        O::Unknown, [](int16_t p) {
            const ProjectRecord r = with([](ProjectRecord& r, int16_t v) { r.wallOrient = v; }, p);
            EXPECT_EQ(directionText(firstWallDirection(r)), lists::textAt(lists::orientation, p));
            return firstWallDirection(r);
        });
}

TEST(Choices, DoorsTellTheirProtectionOrTheirVestibuleWall) {
    struct Case {
        const char* text;
        DoorProtection protection;
        int wall;
    };
    const Case cases[] = {
        {"(none)", DoorProtection::None, -1},
        {"Open Doors With No Protection", DoorProtection::NoProtection, -1},
        {"Open Doors With Air Curtain", DoorProtection::AirCurtain, -1},
        {"Open Doors With Plastic Strips", DoorProtection::PlasticStrips, -1},
        {"Open Doors With Vestibule (Wall 1)", DoorProtection::Vestibule, 1},
        {"Open Doors With Vestibule (Wall 2)", DoorProtection::Vestibule, 2},
        {"Open Doors With Vestibule (Wall 3)", DoorProtection::Vestibule, 3},
        {"Open Doors With Vestibule (Wall 4)", DoorProtection::Vestibule, 4},
        {"Open Doors With Vestibule (Walls 5 & 6)", DoorProtection::Vestibule, 0},
    };
    ASSERT_EQ(lists::doors.size(), std::size(cases));
    ProjectRecord r = defaultProjectRecord();
    for (const Case& c : cases) {
        EXPECT_EQ(lists::doors[r.doors], c.text);
        EXPECT_EQ(doorChoice(r).protection, c.protection) << c.text;
        EXPECT_EQ(doorChoice(r).vestibuleWall, c.wall) << c.text;
        ++r.doors;
    }
    EXPECT_EQ(doorChoice(r).protection, DoorProtection::None) << "a position past the list";
}

TEST(Choices, NoneChosenIsTheTopEntryWithItsPadding) {
    EXPECT_TRUE(noneChosen(fixedText(kNoneEntry, kIsolNameWidth)));
    EXPECT_TRUE(noneChosen("(none)"));
    EXPECT_FALSE(noneChosen(fixedText("PIR panel", kIsolNameWidth)));
    EXPECT_FALSE(noneChosen(" (none)"));
    EXPECT_FALSE(noneChosen(""));
    EXPECT_FALSE(noneChosen("(NONE)"));
}

} // namespace
} // namespace kelvara
