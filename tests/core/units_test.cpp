#include "units/units.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>

namespace kelvara {
namespace {

constexpr UnitSystem SI = UnitSystem::International;
constexpr UnitSystem US = UnitSystem::American;

struct ShownCase {
    UnitSystem units;
    QuantityKind kind;
    double stored;
    const char* text;
};

TEST(Units, FieldTextsInBothSystems) {
    const ShownCase cases[] = {
        {US, QuantityKind::Temperature, 0, "+32 \u00B0F"},
        {US, QuantityKind::Temperature, -40, "-40 \u00B0F"},
        {US, QuantityKind::Temperature, 2, "+36 \u00B0F"},
        {SI, QuantityKind::Temperature, 0, "0 \u00B0C"},
        {SI, QuantityKind::Temperature, -18, "-18 \u00B0C"},
        {SI, QuantityKind::Temperature, 50, "+50 \u00B0C"},
        {US, QuantityKind::Length, 2000, "79 in"},
        {US, QuantityKind::Length, 1000, "39 in"},
        {SI, QuantityKind::Length, 2000, "2000 mm"},
        {US, QuantityKind::Mass, 1, "2 lb"},
        {US, QuantityKind::Mass, 100, "220 lb"},
        {SI, QuantityKind::Mass, 100, "100 kg"},
        {US, QuantityKind::AirFlow, 20, "12 cu.ft/min"},
        {SI, QuantityKind::AirFlow, 20, "20 cu.m/h"},
        {SI, QuantityKind::Power, 500, "500 W"},
        {US, QuantityKind::Power, 500, "500 W"},
        {US, QuantityKind::Percent, 80, "80 %"},
        {US, QuantityKind::Minutes, 60, "60 min"},
        {US, QuantityKind::AirChanges, 3, "3 changes/24h"},
        {US, QuantityKind::Count, 4, "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(c.units, c.kind, c.stored), c.text) << c.stored;
}

struct StoredCase {
    UnitSystem units;
    QuantityKind kind;
    const char* text;
    int32_t stored;
};

TEST(Units, TextsReadBackIntoStoredUnits) {
    const StoredCase cases[] = {
        {US, QuantityKind::Temperature, "+36 \u00B0F", 2}, // 2.22 °C
        {US, QuantityKind::Temperature, "-40 \u00B0F", -40},
        {US, QuantityKind::Length, "79 in", 2007}, // 2006.6 mm
        {US, QuantityKind::Length, "39 in", 991},
        {US, QuantityKind::Mass, "2 lb", 1},             // 0.907 kg
        {US, QuantityKind::AirFlow, "12 cu.ft/min", 20}, // 20.388 m³/h
        {US, QuantityKind::Power, "500 W", 500},
        {SI, QuantityKind::Length, "2500 mm", 2500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedFromText(c.units, c.kind, c.text), c.stored) << c.text;
    EXPECT_NEAR(toStored(US, QuantityKind::Temperature, 36), 2.2222, 0.0001);
    EXPECT_NEAR(toStored(US, QuantityKind::Mass, 2), 0.90718486, 1e-8);
}

TEST(Units, ConvertTemperatureKnowsOnlyCapitalTargets) {
    EXPECT_DOUBLE_EQ(convertTemperature(100, "F"), 212);
    EXPECT_DOUBLE_EQ(convertTemperature(212, "C"), 100);
    EXPECT_DOUBLE_EQ(convertTemperature(-40, "F"), -40);
    for (const char* target : {"f", "c", "", "K", "FF"})
        EXPECT_EQ(convertTemperature(100, target), 0) << target;
}

TEST(Units, HeatFlowsAndReferenceValuesWithDecimals) {
    EXPECT_EQ(formatNumber(toShown(SI, QuantityKind::HeatFlow, 1000), FormatPattern::OneDecimal), "1000.0");
    EXPECT_EQ(formatNumber(toShown(US, QuantityKind::HeatFlow, 1000), FormatPattern::OneDecimal), "3413.0");
    EXPECT_EQ(formatNumber(toShown(US, QuantityKind::Conductivity, 0.035), FormatPattern::ThreeDecimals),
              "0.020");
    EXPECT_EQ(formatNumber(toShown(US, QuantityKind::SpecificHeat, 3.6), FormatPattern::ThreeDecimals),
              "0.860");
    EXPECT_EQ(formatNumber(toShown(US, QuantityKind::RespirationHeat, 0.0323), FormatPattern::FourDecimals),
              "0.0500");
    EXPECT_EQ(
        formatNumber(toShown(US, QuantityKind::RespirationCoefficient, 0.09), FormatPattern::FourDecimals),
        "0.0500");
    EXPECT_DOUBLE_EQ(toStored(US, QuantityKind::Mass, toShown(US, QuantityKind::Mass, 7)), 7);
}

struct FormatCase {
    double value;
    FormatPattern pattern;
    const char* text;
};

TEST(Units, FormatRoundsHalvesAwayFromZero) {
    const FormatCase cases[] = {
        {2.5, FormatPattern::Whole, "3"},
        {-2.5, FormatPattern::Whole, "-3"},
        {3.5, FormatPattern::Whole, "4"},
        {-0.4, FormatPattern::Whole, "0"},
        {2.5, FormatPattern::SignedWhole, "+3"},
        {-2.5, FormatPattern::SignedWhole, "-3"},
        {0, FormatPattern::SignedWhole, "0"},
        {0.4, FormatPattern::SignedWhole, "0"},
        {0.05, FormatPattern::OneDecimal, "0.1"},
        {0.15, FormatPattern::OneDecimal, "0.2"},
        {-0.04, FormatPattern::OneDecimal, "0.0"},
        {9.95, FormatPattern::OneDecimal, "10.0"},
        {1234567.0, FormatPattern::OneDecimal, "1234567.0"},
        {0.0005, FormatPattern::ThreeDecimals, "0.001"},
        {0.00005, FormatPattern::FourDecimals, "0.0001"},
        {99.99995, FormatPattern::FourDecimals, "100.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value;
    EXPECT_EQ(formatNumber(3.25, FormatPattern::OneDecimal, ','), "3,3");
    EXPECT_EQ(formatNumber(12, FormatPattern::Whole, ','), "12");
}

TEST(Units, HalvesAreDecidedOnTheNumberAsWritten) {
    // Each of these lies a hair below its half in binary; written down, it is a half.
    const FormatCase cases[] = {
        {0.15, FormatPattern::OneDecimal, "0.2"},
        {0.35, FormatPattern::OneDecimal, "0.4"},
        {1.45, FormatPattern::OneDecimal, "1.5"},
        {1234.45, FormatPattern::OneDecimal, "1234.5"},
        {-8.15, FormatPattern::OneDecimal, "-8.2"},
        {2.675, FormatPattern::ThreeDecimals, "2.675"},
        {1.0005, FormatPattern::ThreeDecimals, "1.001"},
        {0.00015, FormatPattern::FourDecimals, "0.0002"},
        {1.00005, FormatPattern::FourDecimals, "1.0001"},
        {0.45, FormatPattern::OneDecimal, "0.5"},
        {4503599627370495.5, FormatPattern::Whole, "4503599627370496"},
        {1e20, FormatPattern::OneDecimal, "100000000000000000000.0"},
        {5e-324, FormatPattern::FourDecimals, "0.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value;
}

// The shortest decimal form of a value rounded half up as digits, the way one does it by hand.
std::string roundedByHand(double value, int decimals) {
    char buf[400];
    std::string text(buf,
                     std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed).ptr);
    if (text.find('.') == std::string::npos) text += '.';
    text += std::string(decimals + 1, '0');
    const size_t point = text.find('.');
    const bool up = text[point + decimals + 1] >= '5';
    std::string digits = "0";
    digits += text.substr(0, point);
    digits += text.substr(point + 1, decimals);
    for (size_t i = digits.size(); up && i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - decimals - 1));
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string shown = (zero || value > 0 ? "" : "-") + whole;
    return decimals ? shown + "." + digits.substr(digits.size() - decimals) : shown;
}

TEST(Units, FormatAgreesWithRoundingByHand) {
    const FormatPattern patterns[] = {FormatPattern::Whole, FormatPattern::OneDecimal,
                                      FormatPattern::ThreeDecimals, FormatPattern::FourDecimals};
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = i % 4 == 0 ? 0 : i % 4 == 1 ? 1 : i % 4 == 2 ? 3 : 4;
        // Values with few decimals, where halves are frequent, and arbitrary ones.
        const double scale = std::pow(10.0, static_cast<int>(random() % 12) - 3);
        const double value = i % 2 ? std::ldexp(static_cast<double>(random() >> 11), -53) * scale * 2 - scale
                                   : static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) /
                                         std::pow(10.0, decimals + 1 + random() % 2);
        ASSERT_EQ(formatNumber(value, patterns[i % 4]), roundedByHand(value, decimals))
            << std::hexfloat << value;
    }
}

// The number a shown figure stands for is the text read back, bit for bit, whether the figure
// came by the quick way or by the decimal form (halves, very large values).
TEST(Units, ShownFigureValueIsItsTextReadBack) {
    const FormatPattern patterns[] = {FormatPattern::Whole, FormatPattern::SignedWhole,
                                      FormatPattern::OneDecimal, FormatPattern::ThreeDecimals,
                                      FormatPattern::FourDecimals};
    std::mt19937_64 random(20261213);
    std::vector<double> values = {0.0,  -0.0,  0.04, -0.04, 0.05,  -0.05,
                                  0.15, 2.675, 1e15, -3e17, 1e300, 123456.75};
    for (int i = 0; i < 100000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(random() % 20) - 4);
        values.push_back(i % 2
                             ? std::ldexp(static_cast<double>(random() >> 11), -53) * scale * 2 - scale
                             : static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) / 20);
    }
    for (double value : values) {
        for (FormatPattern pattern : patterns) {
            const ShownFigure figure = shownFigure(value, pattern);
            ASSERT_EQ(figure.text, formatNumber(value, pattern)) << std::hexfloat << value;
            double read = 0;
            const char* text = figure.text.c_str();
            std::from_chars(text + (text[0] == '+'), text + figure.text.size(), read);
            ASSERT_EQ(std::bit_cast<uint64_t>(figure.value), std::bit_cast<uint64_t>(read))
                << figure.text << " " << std::hexfloat << value;
        }
    }
}

TEST(Units, UnitTextsUseMiddleDotAndDegreeSign) {
    const std::tuple<QuantityKind, const char*, const char*> cases[] = {
        {QuantityKind::Length, " mm", " in"},
        {QuantityKind::Temperature, " \u00B0C", " \u00B0F"},
        {QuantityKind::Mass, " kg", " lb"},
        {QuantityKind::AirFlow, " cu.m/h", " cu.ft/min"},
        {QuantityKind::Conductivity, " W/(m \u00B7\u00B0C)", " BTU/(h \u00B7ft \u00B7\u00B0F)"},
        {QuantityKind::SpecificHeat, " kJ/(kg \u00B7\u00B0C)", " BTU/(lb \u00B7\u00B0F)"},
        {QuantityKind::RespirationHeat, " at 0\u00B0C, W/kg", " at 32\u00B0F, BTU/(h \u00B7lb)"},
        {QuantityKind::RespirationCoefficient, " 1/\u00B0C", " 1/\u00B0F"},
        {QuantityKind::Percent, " %", " %"},
        {QuantityKind::Minutes, " min", " min"},
        {QuantityKind::AirChanges, " changes/24h", " changes/24h"},
        {QuantityKind::Power, " W", " W"},
        {QuantityKind::Count, "", ""},
    };
    for (const auto& [kind, si, us] : cases) {
        EXPECT_EQ(unitSuffix(kind, SI), si);
        EXPECT_EQ(unitSuffix(kind, US), us);
    }
    EXPECT_EQ(heatGainCaption(SI), "Heat Gain (Watts)");
    EXPECT_EQ(heatGainCaption(US), "Heat Gain (BTU/h)");
    EXPECT_EQ(heatLoadCaption(SI), "Heat Load (Watts)");
    EXPECT_EQ(heatLoadCaption(US), "Heat Load (BTU/h)");
}

} // namespace
} // namespace kelvara
