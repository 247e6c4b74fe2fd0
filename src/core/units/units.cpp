#include "units/units.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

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
    case FormatPattern::ThreeDecimals:
        return 3;
    case FormatPattern::FourDecimals:
        return 4;
    default:
        return 0;
    }
}

// Rounds the decimal digits of |value| to `decimals` places, halves away from zero,
// working on the shortest decimal form so that what the user would write is what rounds.
std::string roundedMagnitude(double magnitude, int decimals) {
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string text(buf, end);
    auto point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string frac = point == std::string::npos ? "" : text.substr(point + 1);
    bool roundUp = frac.size() > static_cast<size_t>(decimals) && frac[decimals] >= '5';
    frac.resize(decimals, '0');
    std::string digits = whole + frac;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    std::string intPart = digits.substr(0, digits.size() - decimals);
    std::string fracPart = digits.substr(digits.size() - decimals);
    return decimals > 0 ? intPart + "." + fracPart : intPart;
}

} // namespace

std::string formatNumber(double value, FormatPattern pattern, char decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const int decimals = decimalsOf(pattern);
    std::string text = roundedMagnitude(std::fabs(value), decimals);
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (decimals > 0) {
        if (decimalSeparator != '.') text[text.find('.')] = decimalSeparator;
    }
    if (zero) return text; // no sign on a value that shows as zero
    if (value < 0) return "-" + text;
    if (pattern == FormatPattern::SignedWhole) return "+" + text;
    return text;
}

FormatPattern fieldPattern(QuantityKind kind) {
    return kind == QuantityKind::Temperature ? FormatPattern::SignedWhole : FormatPattern::Whole;
}

std::string shownText(UnitSystem units, QuantityKind kind, double stored) {
    return formatNumber(toShown(units, kind, stored), fieldPattern(kind)) +
           std::string(unitSuffix(kind, units));
}

std::optional<double> readLeadingNumber(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;

    std::string number;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        number += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            number += s[i++], ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            exponent += s[j++], ++expDigits;
        if (expDigits > 0) number += exponent;
    }

    // strtod in the C locale: the decimal point is "." whatever the user's locale.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    errno = 0;
    double value = strtod_l(number.c_str(), nullptr, cLocale);
    if (errno == ERANGE && std::fabs(value) > 1) return std::nullopt; // overflow; underflow reads as ~0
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
