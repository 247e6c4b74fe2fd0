// How typed text becomes a stored value, and what a field shows once it is left.
#include <gtest/gtest.h>

#include "project/input_fields.h"
#include "units/units.h"

namespace kelvara {
namespace {

struct ReadCase {
    const char* text;
    double value;
};

// As the cases show, blanks inside a number are skipped ("1 2" reads 12, "1 e 2" reads 100), and D
// or d marks an exponent just as E does. Reading stops at the first character that cannot continue
// the number, so "2,5" gives 2 and "1.2.3" gives 1.2. An exponent without digits is dropped ("1e+"
// reads 1), text without digits reads 0 instead of failing, and an underflow such as 1e-400 reads
// 0.
TEST(ReadLeadingNumber, ReadsTheNumberATextBeginsWith) {
    const ReadCase cases[] = {
        {"12abc", 12},  {"1 2", 12},        {"2,5", 2},        {"-.5", -0.5},
        {"1e3", 1000},  {"1D3", 1000},      {"2.5d-1", 0.25},  {"1E+2", 100},
        {"", 0},        {"abc", 0},         {"-", 0},          {".", 0},
        {"+7", 7},      {" \t-4 0\n", -40}, {"2000 mm", 2000}, {"+36 \u00B0F", 36},
        {"79 in", 79},  {"1e", 1},          {"1e+", 1},        {"3.", 3},
        {"1.2.3", 1.2}, {"1 e 2", 100},     {"1e-400", 0},     {"0x10", 0},
        {"--5", 0},
    };
    for (const auto& c : cases) {
        const auto read = readLeadingNumber(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*read, c.value) << '"' << c.text << '"';
    }
}

// A magnitude beyond the largest double gives no value for either sign, while 1e308 still fits.
TEST(ReadLeadingNumber, TooLargeForARealIsOverflow) {
    for (const char* text : {"1e400", "-1e400", "1D309", "9e99999"})
        EXPECT_FALSE(readLeadingNumber(text)) << text;
    EXPECT_TRUE(readLeadingNumber("1e308"));
}

struct StoreCase {
    const char* text;
    std::optional<int32_t> stored;
};

// Millimetre text is rounded half to even: 2.5 stores 2, 3.5 stores 4 and -2.5 stores -2. A result
// outside the 32-bit signed range is refused, as is text that overflows a double; empty text
// stores 0, and trailing letters are ignored.
TEST(StoredFromText, RoundsToEvenAndRefusesWhatDoesNotFit) {
    const StoreCase cases[] = {
        {"-.5", 0},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.5", 0},
        {"1.5", 2},
        {"2500", 2500},
        {"", 0},
        {"12abc", 12},
        {"1e400", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"3e9", std::nullopt},
        {"-3e9", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedFromText(UnitSystem::International, QuantityKind::Length, c.text), c.stored)
            << c.text;
}

// Every keystroke is read at once, so the stored value follows the partial text: 2, 25, 250 and
// then 2500.
TEST(StoredFromText, TypingStoresEveryIntermediateValue) {
    std::string text;
    std::vector<int32_t> stored;
    for (char c : std::string("2500")) {
        text += c;
        stored.push_back(*storedFromText(UnitSystem::International, QuantityKind::Length, text));
    }
    EXPECT_EQ(stored, (std::vector<int32_t>{2, 25, 250, 2500}));
}

struct LeaveCase {
    const char* field;
    UnitSystem units;
    const char* typed;
    const char* shown;
};

// Walls 1 and 2 are 5000 and 6000 mm long and walls 3 and 4 are 3000 and 4000 mm, so the cross
// bound pairs wall 1 with wall 3 and wall 2 with wall 4. A left field is limited to its range
// first and then kept so that wall 3 is no longer than wall 1: a typed 500 becomes the range
// minimum of 1000, which wall 1 allows. Overflowing text in wall 2 ends at wall 4's 4000 mm.
TEST(LeftFieldText, LimitsToRangeAndCrossBound) {
    ProjectRecord r = defaultProjectRecord();
    r.wallLength = {0, 5000, 6000};
    r.lWallLength = {0, 0, 0, 3000, 4000};
    const LeaveCase cases[] = {
        {"txtGlassPercent(2)", UnitSystem::International, "150", "99 %"},
        {"txtGlassPercent(0)", UnitSystem::International, "0", "1 %"},
        {"txtGlassPercent(1)", UnitSystem::International, "", "1 %"},
        {"txtIntTemp(3)", UnitSystem::International, "60", "+50 \u00B0C"},
        {"txtIntTemp(0)", UnitSystem::American, "-50", "-40 \u00B0F"},
        {"txtIntTemp(6)", UnitSystem::American, "+36 \u00B0F", "+36 \u00B0F"},
        {"txtWallHeight", UnitSystem::American, "0", "79 in"},
        {"txtWallHeight", UnitSystem::International, "2500", "2500 mm"},
        {"txtLWallLength(3)", UnitSystem::International, "6000", "5000 mm"}, // not above wall 1
        {"txtLWallLength(3)", UnitSystem::International, "500", "1000 mm"},  // range first
        {"txtLWallLength(4)", UnitSystem::International, "4500", "4500 mm"},
        {"txtWallLength(1)", UnitSystem::International, "2500", "3000 mm"}, // not below wall 3
        {"txtWallLength(2)", UnitSystem::International, "1e400", "4000 mm"},
        {"txtRoomHum", UnitSystem::American, "101", "100 %"},
        {"txtOpenTime", UnitSystem::International, "2000", "1440 min"},
        {"txtIsolCount(4)", UnitSystem::International, "-3", "1"},
        {"txtDoorHeight", UnitSystem::American, "1", "1 in"},
        {"txtProdTemp(8)", UnitSystem::International, "-41", "-40 \u00B0C"},
    };
    for (const auto& c : cases) {
        const InputField* field = findInputField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(leftFieldText(*field, r, c.units, c.typed), c.shown) << c.field << " typed " << c.typed;
    }
}

TEST(LeftFieldText, ACrossLengthBeyondTheRangeNeverLiftsAWallPastItsCap) {
    // A rectangular room copies walls 1 and 2 into walls 3 and 4 as they are typed, so the
    // cross length holds the same out-of-range number when the field is left.
    ProjectRecord r = defaultProjectRecord();
    // Wall 3 lies far beyond the range, and wall 4 sits at the 999999999 mm cap seen in the cases
    // below.
    r.lWallLength = {0, 0, 0, 2000000000, 999999999};
    // Wall 1 at 800 mm lies below the range, as a file may hold.
    r.wallLength = {0, 800, 5000};
    // In American units the cap shows as 999999999 / 25.4 = 39370078.7, rounded to 39370079 in.
    const LeaveCase cases[] = {
        {"txtWallLength(1)", UnitSystem::International, "2000000000", "999999999 mm"},
        {"txtWallLength(2)", UnitSystem::International, "2000000000", "999999999 mm"},
        {"txtWallLength(1)", UnitSystem::American, "80000000", "39370079 in"},
        // Below the range the cross bound still has the last word: wall 3 never outgrows
        // wall 1, even one read from a file shorter than the range allows.
        {"txtLWallLength(3)", UnitSystem::International, "500", "800 mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leftFieldText(*findInputField(c.field), r, c.units, c.typed), c.shown)
            << c.field << " typed " << c.typed;
}

TEST(LeftFieldText, StoredValueIsTheShownTextReadBack) {
    // A wall height limited to 2000 mm shows as 79 in and stores 2007 mm.
    const InputField* height = findInputField("txtWallHeight");
    ASSERT_NE(height, nullptr);
    // 2000 mm / 25.4 = 78.74 shows as 79 in, and reading 79 back gives 79 × 25.4 = 2006.6, which
    // is stored as 2007.
    const std::string shown = leftFieldText(*height, defaultProjectRecord(), UnitSystem::American, "12");
    EXPECT_EQ(storedFromText(UnitSystem::American, height->kind, shown), 2007);
}

} // namespace
} // namespace kelvara
