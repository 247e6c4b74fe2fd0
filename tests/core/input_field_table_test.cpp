// Every numeric field of the Enclosures, Goods and Regime windows checked against the field
// tables of those windows, written out here by hand, so that a wrong row in the program's
// own table (kind, bound, record field, cross bound) is caught.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "project/indexed_name.h"
#include "project/input_fields.h"

namespace kelvara {
namespace {

using K = QuantityKind;
using C = InputField::Cross;
using Element = int32_t& (*)(ProjectRecord&, int index);
// This is the largest upper bound in the table, nine digits. The tips show it grouped as 999 999
// 999.
constexpr int32_t kMax = 999999999;

// One row stands for one field name, or for a family of indexed names when indexes is filled. Each
// index in the family is looked up and checked separately.
struct Row {
    const char* name;
    std::vector<int> indexes; // none: a single field
    InputWindow window;
    K kind;
    int32_t lower;
    int32_t upper;
    // Gives a reference to the record member the field should edit. The test compares addresses,
    // so only the very same member and element passes, not merely an equal value.
    Element field;
    // The defaults let rows without a cross bound leave out the last two members.
    C cross = C::None;
    Element crossField = nullptr;
};

// Single fields ignore the index.
#define SINGLE(member) [](ProjectRecord& r, int) -> int32_t& { return r.member; }
// The index is used directly as the array subscript, so indexed names and array positions must
// agree.
#define EACH(member) [](ProjectRecord& r, int i) -> int32_t& { return r.member[i]; }

const std::vector<int> kWalls0To4{0, 1, 2, 3, 4};
const std::vector<int> kSurfaces0To6{0, 1, 2, 3, 4, 5, 6};
// Goods fields exist only for loads 1 to 8; position 0 of each load array has no field.
const std::vector<int> kLoads1To8{1, 2, 3, 4, 5, 6, 7, 8};

// The two cross rows pair wall 1 with wall 3 and wall 2 with wall 4. txtWallLength(1) must not
// fall below lWallLength[3], and txtLWallLength(4) must not rise above wallLength[2].
const Row kRows[] = {
    // Enclosures
    {"txtWallHeight", {}, InputWindow::Enclosures, K::Length, 2000, kMax, SINGLE(wallHeight)},
    {"txtWallLength",
     {1, 2},
     InputWindow::Enclosures,
     K::Length,
     2000,
     kMax,
     EACH(wallLength),
     C::NotBelow,
     [](ProjectRecord& r, int i) -> int32_t& { return r.lWallLength[i + 2]; }},
    {"txtLWallLength",
     {3, 4},
     InputWindow::Enclosures,
     K::Length,
     1000,
     kMax,
     EACH(lWallLength),
     C::NotAbove,
     [](ProjectRecord& r, int i) -> int32_t& { return r.wallLength[i - 2]; }},
    {"txtIsolCount", kSurfaces0To6, InputWindow::Enclosures, K::Count, 1, kMax, EACH(isolCount)},
    {"txtGlassPercent", kWalls0To4, InputWindow::Enclosures, K::Percent, 1, 99, EACH(glassPercent)},
    {"txtIntTemp", kSurfaces0To6, InputWindow::Enclosures, K::Temperature, -40, 50, EACH(intTemp)},
    {"txtHeaterTemp", {}, InputWindow::Enclosures, K::Temperature, 2, 20, SINGLE(heaterTemp)},
    // Goods
    {"txtProdWeight", kLoads1To8, InputWindow::Goods, K::Mass, 1, kMax, EACH(prodWeight)},
    {"txtProcTime", kLoads1To8, InputWindow::Goods, K::Minutes, 1, kMax, EACH(procTime)},
    {"txtPackPercent", kLoads1To8, InputWindow::Goods, K::Percent, 1, 100, EACH(packPercent)},
    {"txtProdTemp", kLoads1To8, InputWindow::Goods, K::Temperature, -40, 99, EACH(prodTemp)},
    {"txtEndTemp", kLoads1To8, InputWindow::Goods, K::Temperature, -40, 99, EACH(endTemp)},
    // Regime
    {"txtRoomTemp", {}, InputWindow::Regime, K::Temperature, -40, 20, SINGLE(roomTemp)},
    {"txtRoomHum", {}, InputWindow::Regime, K::Percent, 0, 100, SINGLE(roomHum)},
    {"txtVentRate", {}, InputWindow::Regime, K::AirChanges, 0, kMax, SINGLE(ventRate)},
    {"txtGasRate", {}, InputWindow::Regime, K::AirFlow, 0, kMax, SINGLE(gasRate)},
    {"txtGasTemp", {}, InputWindow::Regime, K::Temperature, -40, 50, SINGLE(gasTemp)},
    {"txtRoomOxyg", {}, InputWindow::Regime, K::Percent, 0, 21, SINGLE(roomOxyg)},
    {"txtGroundTemp", {}, InputWindow::Regime, K::Temperature, 0, 50, SINGLE(groundTemp)},
    {"txtDoorHeight", {}, InputWindow::Regime, K::Length, 25, kMax, SINGLE(doorHeight)},
    {"txtDoorWidth", {}, InputWindow::Regime, K::Length, 25, kMax, SINGLE(doorWidth)},
    {"txtOpenTime", {}, InputWindow::Regime, K::Minutes, 1, 1440, SINGLE(openTime)},
    {"txtPeople", {}, InputWindow::Regime, K::Count, 0, kMax, SINGLE(people)},
    {"txtSanNorm", {}, InputWindow::Regime, K::AirFlow, 0, kMax, SINGLE(sanNorm)},
    {"txtLights", {}, InputWindow::Regime, K::Power, 0, kMax, SINGLE(lights)},
    {"txtMotors", {}, InputWindow::Regime, K::Power, 0, kMax, SINGLE(motors)},
    {"txtMiscGains", {}, InputWindow::Regime, K::Percent, 0, 100, SINGLE(miscGains)},
    {"txtSafety", {}, InputWindow::Regime, K::Percent, 0, 100, SINGLE(safety)},
};

#undef SINGLE
#undef EACH

TEST(InputFieldTable, EveryFieldHasTheKindBoundsRecordFieldAndCrossBoundOfItsWindow) {
    // The record's values are never read. It only supplies addresses for the accessors to return.
    ProjectRecord r;
    // Holds each name found. A name the program's table holds twice, or one this table lacks,
    // leaves the set smaller than inputFields.
    std::set<std::string> checked;
    for (const Row& row : kRows) {
        // -1 marks a single field, so the loop runs once with the bare name.
        const std::vector<int> indexes = row.indexes.empty() ? std::vector<int>{-1} : row.indexes;
        for (int i : indexes) {
            const std::string name = i < 0 ? row.name : indexedName(row.name, i);
            SCOPED_TRACE(name);
            const InputField* f = findInputField(name);
            // ASSERT ends the whole test at the first name the table lacks, since f is
            // dereferenced below.
            ASSERT_NE(f, nullptr);
            checked.insert(name);
            EXPECT_EQ(f->window, row.window);
            EXPECT_EQ(f->kind, row.kind);
            EXPECT_EQ(f->lower, row.lower);
            EXPECT_EQ(f->upper, row.upper);
            EXPECT_EQ(&f->field(r), &row.field(r, i));
            EXPECT_EQ(f->cross, row.cross);
            if (row.cross != C::None) {
                // The cross accessor is called only after it is known to be set.
                ASSERT_TRUE(f->crossField);
                EXPECT_EQ(&f->crossField(r), &row.crossField(r, i));
            }
        }
    }
    // Nothing more, and no field twice.
    EXPECT_EQ(inputFields().size(), checked.size());
}

// A field name, the unit system to show it in, and the full tip expected.
struct TipCase {
    const char* field;
    UnitSystem units;
    const char* tip;
};

// The bounds are converted and rounded to the nearest whole unit. For example, 2000 mm / 25.4 =
// 78.74 gives 79 in, and 999999999 mm gives 39 370 079 in. Temperatures convert as -40 °C to -40
// °F and 50 °C to +122 °F.
TEST(FieldTip, NamesWhatTheFieldHoldsItsUnitAndItsRangeInTheUnitsShown) {
    const TipCase cases[] = {
        {"txtWallHeight", UnitSystem::International, "Height of all walls, inside, mm: 2000 to 999 999 999"},
        {"txtWallHeight", UnitSystem::American, "Height of all walls, inside, in: 79 to 39 370 079"},
        {"txtIntTemp(0)", UnitSystem::International,
         "Temperature of the room beyond walls 5 and 6, \u00B0C: -40 to +50"},
        {"txtIntTemp(5)", UnitSystem::American,
         "Temperature of the room beyond the ceiling, \u00B0F: -40 to +122"},
        {"txtIsolCount(3)", UnitSystem::American, "Number of insulation layers of wall 3: 1 to 999 999 999"},
        {"txtLWallLength(4)", UnitSystem::International,
         "Length of wall 4, inside (never longer than wall 2), mm: 1000 to 999 999 999"},
        {"txtProdWeight(8)", UnitSystem::American,
         "Net quantity of the goods of load 8, lb: 2 to 2 204 622 328"},
        {"txtOpenTime", UnitSystem::American, "Time the doors stand open in 24 hours, min: 1 to 1440"},
        {"txtGasRate", UnitSystem::International,
         "Rate of gas flowing into the room, cu.m/h: 0 to 999 999 999"},
        {"txtLights", UnitSystem::American, "Daily average total power of the lighting, W: 0 to 999 999 999"},
        {"txtPeople", UnitSystem::International,
         "Number of people working inside at one time: 0 to 999 999 999"},
    };
    // Streaming the field name identifies which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(fieldTip(*findInputField(c.field), c.units), c.tip) << c.field;
}

// This test runs over every field in both unit systems, not just the cases above. " to " is the
// separator between the two bounds of a range.
TEST(FieldTip, EveryFieldSaysWhatItIs) {
    for (const InputField& f : inputFields()) {
        EXPECT_FALSE(f.what.empty()) << f.name;
        for (UnitSystem units : {UnitSystem::International, UnitSystem::American})
            EXPECT_NE(fieldTip(f, units).find(" to "), std::string::npos) << f.name;
    }
}

} // namespace
} // namespace kelvara
