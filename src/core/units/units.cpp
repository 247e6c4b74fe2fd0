#include "units/units.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>

namespace kelvara {

namespace {

// Factors from American to stored units (shown = stored / factor).
constexpr double inchMm = 25.4;
constexpr double poundKg = 0.45359243; // the program's own factor, used both ways
constexpr double cfmM3h = 1.699;
constexpr double conductivityFactor = 1.73;
constexpr double specificHeatFactor = 4.186;
constexpr double respirationHeatFactor = 0.646;
constexpr double respirationCoefficientFactor = 1.8;
constexpr double btuPerHourWatts = 0.293;
constexpr double kelvinPerFahrenheit = 1 / 1.8;

std::optional<double> americanFactor(QuantityKind kind) {
    switch (kind) {
    case QuantityKind::Length:
        return inchMm;
    case QuantityKind::Mass:
        return poundKg;
    case QuantityKind::AirFlow:
        return cfmM3h;
    case QuantityKind::Conductivity:
        return conductivityFactor;
    case QuantityKind::SpecificHeat:
        return specificHeatFactor;
    case QuantityKind::RespirationHeat:
        return respirationHeatFactor;
    case QuantityKind::RespirationCoefficient:
        return respirationCoefficientFactor;
    case QuantityKind::HeatFlow:
        return btuPerHourWatts;
    case QuantityKind::TemperatureDifference:
        return kelvinPerFahrenheit;
    default:
        return std::nullopt;
    }
}

} // namespace

double convertTemperature(double value, std::string_view target) {
    if (target == "F") return 1.8 * value + 32;
    if (target == "C") return (value - 32) / 1.8;
    return 0;
}

double toStored(UnitSystem units, QuantityKind kind, double shown) {
    if (units != UnitSystem::American) return shown;
    if (kind == QuantityKind::Temperature) return convertTemperature(shown, "C");
    if (auto factor = americanFactor(kind)) return shown * *factor;
    return shown;
}

double toShown(UnitSystem units, QuantityKind kind, double stored) {
    if (units != UnitSystem::American) return stored;
    if (kind == QuantityKind::Temperature) return convertTemperature(stored, "F");
    if (auto factor = americanFactor(kind)) return stored / *factor;
    return stored;
}

std::string_view unitSuffix(QuantityKind kind, UnitSystem units) {
    const bool us = units == UnitSystem::American;
    switch (kind) {
    case QuantityKind::Length:
        return us ? " in" : " mm";
    case QuantityKind::Temperature:
        return us ? " \u00B0F" : " \u00B0C";
    case QuantityKind::Mass:
        return us ? " lb" : " kg";
    case QuantityKind::AirFlow:
        return us ? " cu.ft/min" : " cu.m/h";
    case QuantityKind::Conductivity:
        return us ? " BTU/(h \u00B7ft \u00B7\u00B0F)" : " W/(m \u00B7\u00B0C)";
    case QuantityKind::SpecificHeat:
        return us ? " BTU/(lb \u00B7\u00B0F)" : " kJ/(kg \u00B7\u00B0C)";
    case QuantityKind::RespirationHeat:
        return us ? " at 32\u00B0F, BTU/(h \u00B7lb)" : " at 0\u00B0C, W/kg";
    case QuantityKind::RespirationCoefficient:
        return us ? " 1/\u00B0F" : " 1/\u00B0C";
    case QuantityKind::Percent:
        return " %";
    case QuantityKind::Minutes:
        return " min";
    case QuantityKind::AirChanges:
        return " changes/24h";
    case QuantityKind::Power:
        return " W";
    case QuantityKind::Hours:
        return " h/24h";
    case QuantityKind::Seconds:
        return " s";
    case QuantityKind::TemperatureDifference:
        return us ? " \u00B0F" : " K";
    case QuantityKind::HeatFlow:
    case QuantityKind::Count:
        return "";
    }
    return "";
}

std::string_view heatGainCaption(UnitSystem units) {
    return units == UnitSystem::American ? "Heat Gain (BTU/h)" : "Heat Gain (Watts)";
}

std::string_view heatLoadCaption(UnitSystem units) {
    return units == UnitSystem::American ? "Heat Load (BTU/h)" : "Heat Load (Watts)";
}

namespace {

int decimalsOf(FormatPattern pattern) {
    switch (pattern) {
    case FormatPattern::OneDecimal:
        return 1;
    case FormatPattern::TwoDecimals:
        return 2;
    case FormatPattern::ThreeDecimals:
        return 3;
    case FormatPattern::FourDecimals:
        return 4;
    default:
        return 0;
    }
}

// The longest text formatNumber writes: the fixed form of the largest double (309 digits),
// four decimals, a sign and the decimal separator.
constexpr size_t kLongestNumber = 320;

// Digits of magnitude × 10^decimals rounded half away from zero, at least decimals + 1 of
// them, written to `out`; returns their count. The half is decided on the shortest decimal
// form of the value, the one the user would write: 0.15 rounds to 0.2 although the binary
// number lies just below 0.15.
// `units`, when given, receives the rounded number itself where it is exact (below 10^15).
size_t roundedDigits(double magnitude, int decimals, char* out, std::optional<uint64_t>* units = nullptr) {
    constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
    const double scaled = magnitude * kPowers[decimals];
    if (scaled < 1e15) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        // Away from a half, the binary value and its shortest form round alike; the margin
        // is far above the few units in the last place the two can differ by.
        if (std::fabs(fraction - 0.5) > (scaled + 1) * 1e-13) {
            char buf[24];
            const uint64_t rounded = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            if (units) *units = rounded;
            const char* end = std::to_chars(buf, buf + sizeof buf, rounded).ptr;
            const size_t length = end - buf, zeros = std::max<ptrdiff_t>(0, decimals + 1 - ptrdiff_t(length));
            std::fill_n(out, zeros, '0');
            std::copy(static_cast<const char*>(buf), end, out + zeros);
            return zeros + length;
        }
    }

    char shortest[400]; // the longest fixed form of a double (5e-324) has 327 characters
    const char* end =
        std::to_chars(shortest, shortest + sizeof shortest, magnitude, std::chars_format::fixed).ptr;
    const char* point = std::find(static_cast<const char*>(shortest), end, '.');
    const char* fraction = point == end ? end : point + 1;
    size_t n = 0;
    out[n++] = '0'; // a spare place for the carry of 9.96 -> 10.0
    for (const char* c = shortest; c < point; ++c)
        out[n++] = *c;
    for (int i = 0; i < decimals; ++i)
        out[n++] = fraction + i < end ? fraction[i] : '0';
    if (fraction + decimals < end && fraction[decimals] >= '5') {
        size_t i = n - 1;
        for (; out[i] == '9'; --i)
            out[i] = '0';
        ++out[i];
    }
    if (out[0] != '0') return n;
    std::copy(out + 1, out + n, out);
    return n - 1;
}

} // namespace

namespace {

// formatNumber, and through `readBack` the number the text stands for.
std::string format(double value, FormatPattern pattern, char decimalSeparator, double* readBack) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const int decimals = decimalsOf(pattern);
    char digits[kLongestNumber];
    std::optional<uint64_t> units;
    const size_t count = roundedDigits(std::fabs(value), decimals, digits, readBack ? &units : nullptr);
    const bool zero = std::all_of(digits, digits + count, [](char c) { return c == '0'; });
    // Built in place, so the usual short figure needs no allocation beyond the string's own.
    char text[kLongestNumber + 2];
    size_t n = 0;
    if (!zero && value < 0) text[n++] = '-'; // no sign on a value that shows as zero
    if (!zero && value > 0 && pattern == FormatPattern::SignedWhole) text[n++] = '+';
    const size_t whole = count - decimals;
    n = std::copy(digits, digits + whole, text + n) - text;
    if (decimals > 0) {
        text[n++] = decimalSeparator;
        n = std::copy(digits + whole, digits + count, text + n) - text;
    }
    if (readBack) {
        // A whole number of the last decimal's units below 10^15 divided by a power of ten
        // is the double nearest the decimal text, as reading the text would give.
        constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
        if (units)
            *readBack =
                zero ? 0.0 : (value < 0 ? -1.0 : 1.0) * static_cast<double>(*units) / kPowers[decimals];
        else
            std::from_chars(text + (text[0] == '+'), text + n, *readBack);
    }
    return std::string(text, n);
}

} // namespace

std::string formatNumber(double value, FormatPattern pattern, char decimalSeparator) {
    return format(value, pattern, decimalSeparator, nullptr);
}

ShownFigure shownFigure(double value, FormatPattern pattern) {
    ShownFigure figure;
    figure.text = format(value, pattern, '.', &figure.value);
    return figure;
}

FormatPattern fieldPattern(QuantityKind kind) {
    return kind == QuantityKind::Temperature ? FormatPattern::SignedWhole : FormatPattern::Whole;
}

std::string shownText(UnitSystem units, QuantityKind kind, double stored) {
    return formatNumber(toShown(units, kind, stored), fieldPattern(kind)) +
           std::string(unitSuffix(kind, units));
}

std::optional<double> readLeadingNumber(std::string_view text) {
    size_t i = 0;
    // The next character that is not a blank, tab or line feed, or 0 at the end.
    auto peek = [&]() -> char {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
            ++i;
        return i < text.size() ? text[i] : '\0';
    };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

    std::string number;
    if (peek() == '+')
        ++i;
    else if (peek() == '-')
        number += text[i++];
    size_t digits = 0;
    for (; isDigit(peek()); ++digits)
        number += text[i++];
    if (peek() == '.') {
        number += text[i++];
        for (; isDigit(peek()); ++digits)
            number += text[i++];
    }
    if (digits == 0) return 0.0;
    if (const char e = peek(); e == 'E' || e == 'e' || e == 'D' || e == 'd') {
        ++i;
        std::string exponent = "e";
        if (peek() == '+' || peek() == '-') exponent += text[i++];
        size_t exponentDigits = 0;
        for (; isDigit(peek()); ++exponentDigits)
            exponent += text[i++];
        if (exponentDigits > 0) number += exponent;
    }

    // from_chars reads "." as the decimal point whatever the user's locale.
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc()) return value;
    // Out of range: too large is an overflow, too small reads as (almost) 0.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    errno = 0;
    value = strtod_l(number.c_str(), nullptr, cLocale);
    if (errno == ERANGE && std::fabs(value) > 1) return std::nullopt;
    return value;
}

std::optional<int32_t> roundToStored(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double rounded = std::nearbyint(value); // default rounding mode: nearest, ties to even
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

std::optional<int32_t> storedFromText(UnitSystem units, QuantityKind kind, std::string_view text) {
    auto shown = readLeadingNumber(text);
    if (!shown) return std::nullopt;
    return roundToStored(toStored(units, kind, *shown));
}

} // namespace kelvara
