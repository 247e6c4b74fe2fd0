// The field tables of the three reference editors: what a box shows, what leaving it makes
// of a number, and what saving writes, in both unit systems.
#include "refdb/editor_fields.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

// Short aliases keep each case of the tables below on one line.
constexpr UnitSystem SI = UnitSystem::International;
constexpr UnitSystem US = UnitSystem::American;

// Finds a number box of one editor by its control name; an unknown name throws, so a misspelt box
// fails the test instead of yielding a dangling reference.
const EditorField& fieldOf(ReferenceTable table, const std::string& box) {
    for (const EditorField& f : editorDefinition(table).numbers)
        if (f.box == box) return f;
    throw std::runtime_error("no box " + box);
}

// leftText cases give the number in the units shown on screen, displayText cases in the units the
// database keeps.
struct TextCase {
    ReferenceTable table;
    const char* box;
    UnitSystem units;
    double number; // typed, or stored
    const char* text;
};

// Labels a failing case; std::to_string prints six decimals, so 0.0004 reads as 0.000400.
std::string describe(const TextCase& c) {
    return std::string(c.box) + (c.units == US ? " US " : " SI ") + std::to_string(c.number);
}

// The range is kept in stored units and converted for the shown side: the summer temperature box
// takes 20 to 50 °C, so in American units a typed 60 becomes 68 °F and 130 becomes 122 °F, and the
// freezing point's top of -0.1 °C shows as 31.8 °F. Whole fields round, so 12.4 % water gives 12;
// a number already inside the range comes back unchanged.
TEST(EditorFieldsTest, LeavingAnEditedBoxLimitsToTheRangeInStoredUnits) {
    using T = ReferenceTable;
    const TextCase cases[] = {
        {T::Isol, "txtThickness", SI, 5, "25"},       {T::Isol, "txtThickness", SI, 1200, "1000"},
        {T::Isol, "txtThickness", US, 4, "4"},        {T::Isol, "txtThickness", US, 0.5, "1"},
        {T::Isol, "txtHtk", SI, 0.0004, "0.001"},     {T::Isol, "txtHtk", SI, 1.5, "0.999"},
        {T::Isol, "txtHtk", US, 0.0004, "0.001"},     {T::Prod, "txtWaterCont", SI, 150, "100"},
        {T::Prod, "txtWaterCont", SI, 12.4, "12"},    {T::Prod, "txtWaterCont", US, -5, "0"},
        {T::Prod, "txtFreezTemp", SI, 0, "-0.1"},     {T::Prod, "txtFreezTemp", SI, -55, "-40.0"},
        {T::Prod, "txtFreezTemp", US, 40, "31.8"},    {T::Prod, "txtFreezTemp", US, -60, "-40.0"},
        {T::Prod, "txtAfShc", SI, 12, "9.999"},       {T::Prod, "txtBfShc", US, 1, "1.000"},
        {T::Prod, "txtRespSh", SI, 0.0005, "0.0005"}, {T::Prod, "txtRespRate", SI, 0, "0.0001"},
        {T::City, "txtGeoLat", SI, -100, "-90"},      {T::City, "txtGeoLat", US, 120, "90"},
        {T::City, "txtHwTemp", SI, 15, "20"},         {T::City, "txtHwTemp", SI, 60, "50"},
        {T::City, "txtHwTemp", US, 60, "68"},         {T::City, "txtHwTemp", US, 130, "122"},
        {T::City, "txtHwTemp", US, 100, "100"},       {T::City, "txtHwHum", SI, 105, "100"},
        {T::City, "txtHwHum", US, -3, "0"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(fieldOf(c.table, c.box).leftText(c.units, c.number), c.text) << describe(c);
}

TEST(EditorFieldsTest, AStoredValueShowsAsTheDatabaseGivesItOrConvertedInAmericanUnits) {
    using T = ReferenceTable;
    const TextCase cases[] = {
        {T::Isol, "txtThickness", SI, 100, "100"},
        {T::Isol, "txtThickness", SI, 102.5, "102.5"},
        {T::Isol, "txtThickness", US, 100, "4"},
        {T::Isol, "txtHtk", SI, 0.04, "0.04"},
        {T::Isol, "txtHtk", US, 0.04, "0.023"},
        {T::Prod, "txtWaterCont", US, 84, "84"}, // never converted
        {T::Prod, "txtFreezTemp", US, -1.1, "30.0"},
        {T::Prod, "txtRespSh", US, 0.0105, "0.0163"},
        {T::City, "txtGeoLat", US, -34, "-34"},
        {T::City, "txtHwTemp", US, 38, "100"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(fieldOf(c.table, c.box).displayText(c.units, c.number), c.text) << describe(c);
    // The optional third argument is the decimal separator to write.
    EXPECT_EQ(fieldOf(T::Isol, "txtHtk").displayText(SI, 0.045, ','), "0,045");
}

// Defaults are held in stored units and shown per unit system: 25 mm shows as 1 in, -0.1 °C as
// 31.8 °F and 35 °C as 95 °F, while water content, latitude and humidity read the same in both
// systems.
TEST(EditorFieldsTest, ANewRecordShowsItsDefaultsInTheUnitSystem) {
    auto defaults = [](ReferenceTable table, UnitSystem units) {
        std::vector<std::string> texts;
        for (const EditorField& f : editorDefinition(table).numbers)
            texts.push_back(f.defaultText(units));
        return texts;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(defaults(ReferenceTable::Isol, SI), (V{"25", "0.001"}));
    EXPECT_EQ(defaults(ReferenceTable::Isol, US), (V{"1", "0.001"}));
    EXPECT_EQ(defaults(ReferenceTable::Prod, SI), (V{"0", "-0.1", "0.010", "0.010", "0.0001", "0.0001"}));
    EXPECT_EQ(defaults(ReferenceTable::Prod, US), (V{"0", "31.8", "0.002", "0.002", "0.0002", "0.0001"}));
    EXPECT_EQ(defaults(ReferenceTable::City, SI), (V{"45", "35", "50"}));
    EXPECT_EQ(defaults(ReferenceTable::City, US), (V{"45", "95", "50"}));
}

// The shown number is converted back, rounded and limited to the stored range before it is
// written; whole fields come back as int64_t and real fields as double.
TEST(EditorFieldsTest, SavingWritesTheShownNumberInStoredUnitsWithinTheRange) {
    using T = ReferenceTable;
    struct Case {
        T table;
        const char* box;
        UnitSystem units;
        double shown;
        FieldValue written;
    } cases[] = {
        {T::Isol, "txtThickness", US, 4, int64_t{102}}, // whole inches, rounded to whole millimetres
        {T::Isol, "txtThickness", SI, 100, int64_t{100}},
        {T::Isol, "txtHtk", SI, 0.025, 0.025},
        {T::Isol, "txtHtk", US, 0.013, 0.022},
        {T::Prod, "txtAfShc", US, 1, 4.186},
        {T::Prod, "txtFreezTemp", US, 31.8, -0.1},
        {T::Prod, "txtRespSh", SI, 0.0005, 0.0005},
        {T::City, "txtHwTemp", US, 100, int64_t{38}},
        {T::City, "txtGeoLat", SI, -34, int64_t{-34}},
        // A shown value rounded for American units is not let out of the range on its way
        // back: 0.002 BTU/(lb·°F) is 0.008 kJ/(kg·°C), 2.389 is 10.000.
        {T::Prod, "txtAfShc", US, 0.002, 0.01},
        {T::Prod, "txtBfShc", US, 2.389, 9.999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldOf(c.table, c.box).writtenValue(c.units, c.shown), c.written)
            << c.box << " " << c.shown;
}

// holds tells whether a typed number survives conversion into the field's stored type: a whole
// field is measured against the 32-bit integer range after conversion, and a real field against
// the range of a double.
TEST(EditorFieldsTest, ANumberTheFieldCannotHoldIsTold) {
    const EditorField& thickness = fieldOf(ReferenceTable::Isol, "txtThickness");
    const EditorField& afshc = fieldOf(ReferenceTable::Prod, "txtAfShc");
    EXPECT_TRUE(thickness.holds(SI, 2147483647));
    EXPECT_FALSE(thickness.holds(SI, 2147483648.0)); // beyond a 32-bit whole number
    EXPECT_FALSE(thickness.holds(US, 1e9));          // in millimetres
    EXPECT_TRUE(afshc.holds(SI, 1e308));
    EXPECT_FALSE(afshc.holds(US, 1e308)); // the conversion overflows a real
}

// Captions carry the units of the chosen system, and the three editors share message patterns that
// differ only in the noun of their table.
TEST(EditorFieldsTest, CaptionsAndMessagesOfTheThreeEditors) {
    const auto& isol = editorDefinition(ReferenceTable::Isol);
    const auto& prod = editorDefinition(ReferenceTable::Prod);
    const auto& city = editorDefinition(ReferenceTable::City);
    EXPECT_EQ(isol.numbers[0].captionText(SI), "Standard Layer Thickness, mm");
    EXPECT_EQ(isol.numbers[1].captionText(US),
              "Thermal Transmittance Coefficient, BTU/(h \u00B7ft \u00B7\u00B0F)");
    EXPECT_EQ(prod.numbers[0].captionText(US), "Water Content, % mass");
    EXPECT_EQ(prod.numbers[4].captionText(SI), "Respiration Specific Heat Gain at 0\u00B0C, W/kg");
    EXPECT_EQ(prod.numbers[4].captionText(US),
              "Respiration Specific Heat Gain at 32\u00B0F, BTU/(h \u00B7lb)");
    EXPECT_EQ(city.numbers[1].captionText(US), "Summer Design Air Temperature, \u00B0F");
    EXPECT_EQ(city.numbers[2].captionText(US), "Summer Design Air Relative Humidity, %");

    EXPECT_EQ(duplicateNameMessage(isol), "Such insulation name already exists in database.");
    EXPECT_EQ(duplicateNameMessage(prod), "Such product name already exists in database.");
    EXPECT_EQ(duplicateNameMessage(city), "Such city name already exists in database.");
    EXPECT_EQ(findPrompt(isol), "Enter insulation name:");
    EXPECT_EQ(findPrompt(city), "Enter city name:");

    // Every box writes a field of its table, in the table's order.
    for (const auto* editor : {&isol, &prod, &city}) {
        const auto& fields = tableFields(editor->table);
        // Each table has one field more than its editor has number boxes; the boxes map to fields
        // 1 onward, so field 0 has no number box.
        ASSERT_EQ(editor->numbers.size() + 1, fields.size());
        for (size_t i = 0; i < editor->numbers.size(); ++i) {
            EXPECT_EQ(editor->numbers[i].field, fields[i + 1].name);
            // A box counts as whole exactly when its table field is of the Whole kind.
            EXPECT_EQ(editor->numbers[i].whole, fields[i + 1].kind == ReferenceField::Kind::Whole);
        }
    }
}

} // namespace
} // namespace kelvara
