// Opening a project as the windows show it: the record after RefreshViews, and the derived inputs.
#include <gtest/gtest.h>

#include "refdb/default_climate.h"
#include "refdb_fixtures.h"
#include "views/refresh_record.h"

namespace kelvara {
namespace {

using S = std::string;

class RefreshRecordTest : public test::SampleListsTest {
  protected:
    Result<DerivedInputs> refresh(ProjectRecord& r, UnitSystem units = UnitSystem::International) {
        return refreshRecord(r, units, isol, prod, city);
    }

    ProjectRecord record = defaultProjectRecord();
};

TEST_F(RefreshRecordTest, InternationalUnitsChangeANewProjectOnlyByTheRectangularCopy) {
    ProjectRecord expected = record;
    expected.lWallLength[3] = expected.wallLength[1];
    expected.lWallLength[4] = expected.wallLength[2];
    auto derived = refresh(record);
    ASSERT_TRUE(derived) << derived.error();
    EXPECT_TRUE(record == expected);
    EXPECT_EQ(derived.value(), DerivedInputs{});
}

TEST_F(RefreshRecordTest, AmericanUnitsMoveLengthsAndAirFlowsToWholeShownUnits) {
    record.roomLayout = 1; // L-shaped, so walls 3 and 4 keep their own lengths
    record.wallHeight = 2000;
    record.wallLength = {0, 4000, 3000};
    record.lWallLength = {0, 0, 0, 1000, 2500};
    record.doorHeight = 2000;
    record.doorWidth = 1000;
    record.gasRate = 17;   // 10.006 cu.ft/min -> 10 -> 16.99
    record.sanNorm = 20;   // 11.77 cu.ft/min -> 12 -> 20.388
    record.roomTemp = -18; // whole °C come back unchanged
    record.prodWeight[3] = 1;
    ASSERT_TRUE(refresh(record, UnitSystem::American));
    EXPECT_EQ(record.wallHeight, 2007);
    EXPECT_EQ(record.wallLength[1], 3988);
    EXPECT_EQ(record.wallLength[2], 2997);
    EXPECT_EQ(record.lWallLength[3], 991);
    EXPECT_EQ(record.lWallLength[4], 2489);
    EXPECT_EQ(record.doorHeight, 2007);
    EXPECT_EQ(record.doorWidth, 991);
    EXPECT_EQ(record.gasRate, 17);
    EXPECT_EQ(record.sanNorm, 20);
    EXPECT_EQ(record.roomTemp, -18);
    EXPECT_EQ(record.prodWeight[3], 1);

    // Once moved, a value stays where it is.
    const ProjectRecord once = record;
    ASSERT_TRUE(refresh(record, UnitSystem::American));
    EXPECT_EQ(record, once);
}

TEST_F(RefreshRecordTest, ARectangularRoomCopiesWalls1And2IntoWalls3And4) {
    record.wallLength = {0, 4000, 3000};
    record.lWallLength = {0, 0, 0, 1500, 7000};
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        record.roomLayout = 0;
        ASSERT_TRUE(refresh(record, units));
        EXPECT_EQ(record.lWallLength[3], record.wallLength[1]);
        EXPECT_EQ(record.lWallLength[4], record.wallLength[2]);
    }
    record.roomLayout = 1;
    record.lWallLength = {0, 0, 0, 1500, 7000}; // out of range, but no range is applied
    ASSERT_TRUE(refresh(record));
    EXPECT_EQ(record.lWallLength[3], 1500);
    EXPECT_EQ(record.lWallLength[4], 7000);
}

TEST_F(RefreshRecordTest, NamesSelectTheirEntryOrFallBackToTheTopEntry) {
    record.isolName[1] = fixedText("Cork board", kIsolNameWidth);
    record.isolName[2] = fixedText("Deleted foam", kIsolNameWidth);
    record.isolName[3] = fixedText("cork board", kIsolNameWidth); // the lists compare exactly
    record.isolName[0] = fixedText("air gap", kIsolNameWidth);
    record.prodName[8] = fixedText("Apples", kProdNameWidth);
    record.prodName[2] = fixedText("Gone", kProdNameWidth);
    record.cityName = fixedText("Oslo, Norway", kCityNameWidth);
    auto derived = refresh(record);
    ASSERT_TRUE(derived) << derived.error();
    EXPECT_EQ(record.isolName[1], fixedText("Cork board", kIsolNameWidth));
    EXPECT_EQ(record.isolName[2], fixedText("(none)", kIsolNameWidth));
    EXPECT_EQ(record.isolName[3], fixedText("(none)", kIsolNameWidth));
    EXPECT_EQ(record.prodName[2], fixedText("(none)", kProdNameWidth));
    const DerivedInputs& d = derived.value();
    EXPECT_EQ(d.surfaceInsulation[1], (InsulationProps{100, 0.040}));
    EXPECT_EQ(d.surfaceInsulation[0], (InsulationProps{50, 0.278}));
    EXPECT_EQ(d.surfaceInsulation[2], InsulationProps{});
    EXPECT_EQ(d.batchProduct[8], (ProductProps{84, -1.1, 3.81, 1.9, 0.0101, 0.1052}));
    EXPECT_EQ(d.batchProduct[2], ProductProps{});
    EXPECT_EQ(d.site, (SiteClimate{60, 26, 49}));
}

TEST_F(RefreshRecordTest, WithoutACityTheClimateIsThatOfTheRecordsHemisphere) {
    struct Case {
        const char* city;
        int16_t hemisphere;
        SiteClimate site;
    } cases[] = {
        {"(default parameters)", 0, {45, 35, 50}},
        {"(default parameters)", 1, {-45, 35, 50}},
        {"Atlantis", 1, {-45, 35, 50}}, // no longer in the table
        {"Sydney, Australia", 0, {-34, 33, 43}},
    };
    for (const auto& c : cases) {
        record.cityName = fixedText(c.city, kCityNameWidth);
        record.hemisphere = c.hemisphere;
        auto derived = refresh(record);
        ASSERT_TRUE(derived) << derived.error();
        EXPECT_EQ(derived.value().site, c.site) << c.city;
        EXPECT_EQ(record.hemisphere, c.hemisphere);
    }
    EXPECT_EQ(record.cityName, fixedText("Sydney, Australia", kCityNameWidth));
}

// The Plant window's lists refuse a choice beyond them in the words the record's lists use.
TEST(RefreshPlantTest, AChoiceOutsideItsListFailsNamingTheKeyAndValue) {
    struct Case {
        std::function<void(ProjectExtras&)> change;
        const char* description;
    } cases[] = {
        {[](ProjectExtras& x) { x.defrostMethod = static_cast<DefrostMethod>(7); },
         "Invalid value 7 for the defrost method (extras.defrost); the list has positions 0 to 2."},
        {[](ProjectExtras& x) { x.doorProtection = static_cast<TrafficDoorProtection>(25); },
         "Invalid value 25 for the door protection (extras.door_protection); the list has positions 0 to 2."},
        {[](ProjectExtras& x) { x.doorProtection = static_cast<TrafficDoorProtection>(-1); },
         "Invalid value -1 for the door protection (extras.door_protection); the list has positions 0 to 2."},
    };
    for (const auto& c : cases) {
        ProjectExtras x;
        c.change(x);
        Status refreshed = refreshPlantInputs(x);
        ASSERT_FALSE(refreshed);
        EXPECT_EQ(refreshed.error(), c.description);
    }
    EXPECT_TRUE(refreshPlantInputs({}));
}

TEST_F(RefreshRecordTest, APositionOutsideItsListFailsNamingTheFieldAndValue) {
    struct Case {
        std::function<void(ProjectRecord&)> change;
        const char* description;
    } cases[] = {
        {[](ProjectRecord& r) { r.intPos[6] = 7; },
         "Invalid value 7 for the floor type (intPos(6)); the list has positions 0 to 3."},
        {[](ProjectRecord& r) { r.intPos[0] = 7; },
         "Invalid value 7 for the walls 5 and 6 type (intPosL); the list has positions 0 to 6."},
        {[](ProjectRecord& r) { r.intPos[5] = 6; },
         "Invalid value 6 for the ceiling type (intPos(5)); the list has positions 0 to 5."},
        {[](ProjectRecord& r) { r.roomLayout = -1; },
         "Invalid value -1 for the room layout (roomLayout); the list has positions 0 to 1."},
        {[](ProjectRecord& r) { r.wallOrient = 8; },
         "Invalid value 8 for the wall 1 orientation (wallOrient); the list has positions 0 to 7."},
        {[](ProjectRecord& r) { r.refProc[7] = 4; },
         "Invalid value 4 for the load 7 process (refProcExt(7)); the list has positions 0 to 3."},
        {[](ProjectRecord& r) { r.packMaterial[2] = 8; },
         "Invalid value 8 for the load 2 container material (packMaterial(2)); the list has positions 0 to "
         "7."},
        {[](ProjectRecord& r) { r.hemisphere = 2; },
         "Invalid value 2 for the hemisphere (hemisphere); the list has positions 0 to 1."},
        {[](ProjectRecord& r) { r.doors = 9; },
         "Invalid value 9 for the infiltration (doors); the list has positions 0 to 8."},
        {[](ProjectRecord& r) { r.roomAmb = 2; },
         "Invalid value 2 for the cold room air conditions (roomAmb); the list has positions 0 to 1."},
        {[](ProjectRecord& r) { r.miscDetailed = -1; },
         "Invalid value -1 for the check box \"Detailed\" (miscDetailed); it holds 0 or 1."},
        {[](ProjectRecord& r) { r.sanNormOn = 2; },
         "Invalid value 2 for the check box \"Minimum Rate\" (sanNormOn); it holds 0 or 1."},
        // The first failure in window order is the one reported.
        {[](ProjectRecord& r) { r.doors = 9, r.intPos[6] = 4; },
         "Invalid value 4 for the floor type (intPos(6)); the list has positions 0 to 3."},
    };
    for (const auto& c : cases) {
        ProjectRecord r = defaultProjectRecord();
        c.change(r);
        auto derived = refresh(r);
        ASSERT_FALSE(derived);
        EXPECT_EQ(derived.error(), c.description);
    }
}

// While the tables cannot be read, a project's names stay as stored (the lists offer them
// as unavailable) and give no values; the site falls back to the hemisphere's climate.
TEST(RefreshRecordDetachedTest, NamesWhoseTableCannotBeReadAreKeptWithoutValues) {
    test::TempFolder dir;
    ReferenceDatabase missing{dir.file("gone.mdb")};
    PickListSource isol{missing, ReferenceTable::Isol}, prod{missing, ReferenceTable::Prod},
        city{missing, ReferenceTable::City};
    for (PickListSource* source : {&isol, &prod, &city})
        ASSERT_FALSE(source->fill());
    ProjectRecord r = defaultProjectRecord();
    EXPECT_FALSE(keepsUnavailableName(r, isol));
    EXPECT_FALSE(keepsUnavailableName(r, city));
    r.isolName[5] = "Cork board";
    r.prodName[8] = fixedText("Apples", kProdNameWidth);
    r.cityName = fixedText("Oslo", kCityNameWidth);
    r.hemisphere = 1;
    auto derived = refreshRecord(r, UnitSystem::International, isol, prod, city);
    ASSERT_TRUE(derived) << derived.error();
    EXPECT_EQ(r.isolName[5], fixedText("Cork board", kIsolNameWidth));
    EXPECT_EQ(trimmedText(r.prodName[8]), "Apples");
    EXPECT_EQ(trimmedText(r.cityName), "Oslo");
    EXPECT_EQ(derived->surfaceInsulation[5], InsulationProps{});
    EXPECT_EQ(derived->batchProduct[8], ProductProps{});
    EXPECT_EQ(derived->site, defaultClimate(1));
    for (const PickListSource* source : {&isol, &prod, &city})
        EXPECT_TRUE(keepsUnavailableName(r, *source)) << tableName(source->table());
}

TEST(SelectListByTextTest, ComparesWithoutTrailingBlanksAndExactly) {
    const std::vector<S> entries{"(none)", "Cork board", "PIR panel", "PIR panel  x"};
    struct Case {
        const char* text;
        int index;
    } cases[] = {
        {"Cork board          ", 1}, {"Cork board", 1}, {"cork board", 0}, {" Cork board", 0},
        {"PIR panel  x  ", 3},       {"", 0},           {"Gone", 0},       {"(none)   ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectListByText(entries, c.text), c.index) << c.text;
}

} // namespace
} // namespace kelvara
