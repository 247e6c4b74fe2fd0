#pragma once
// units/: conversions, number formats and typed-number reading; nothing else converts.
// The two unit systems. The record, the reference tables and the calculation work in
// International units only; values change unit solely on their way into or out of a text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

enum class UnitSystem : int16_t { International = 0, American = 1 };

enum class QuantityKind {
    Length,                 // mm / in
    Temperature,            // °C / °F
    Mass,                   // kg / lb
    AirFlow,                // m³/h / ft³/min
    Conductivity,           // W/(m·°C) / BTU/(h·ft·°F)
    SpecificHeat,           // kJ/(kg·°C) / BTU/(lb·°F)
    RespirationHeat,        // W/kg at 0 °C / BTU/(h·lb) at 32 °F
    RespirationCoefficient, // 1/°C / 1/°F
    HeatFlow,               // W / BTU/h, shown only
    Percent,
    Minutes,
    AirChanges,
    Power, // lighting and motors stay in watts in both systems
    Count,
    Hours,                 // h per 24 h, in both systems
    Seconds,               // s, in both systems
    TemperatureDifference, // K / °F
};

// target "F" or "C" (capital letters only); any other target gives 0.
double convertTemperature(double value, std::string_view target);
double toStored(UnitSystem units, QuantityKind kind, double shown);
double toShown(UnitSystem units, QuantityKind kind, double stored);

// Suffix inside an entry field, or ending of an editor label: " mm", " °F", " %"...
// Count has none; HeatFlow has no suffix (its column captions are given by heatGainCaption).
std::string_view unitSuffix(QuantityKind kind, UnitSystem units);
std::string_view heatGainCaption(UnitSystem units); // "Heat Gain (Watts)" / "Heat Gain (BTU/h)"
std::string_view heatLoadCaption(UnitSystem units); // "Heat Load (Watts)" / "Heat Load (BTU/h)"

enum class FormatPattern {
    Whole,         // "0"
    SignedWhole,   // "+0;-0;0"
    OneDecimal,    // "0.0"
    TwoDecimals,   // "0.00"
    ThreeDecimals, // "0.000"
    FourDecimals,  // "0.0000"
};

// Rounds to the pattern's last digit, halves away from zero (decided on the shortest
// decimal form of the value, so 0.15 shows as 0.2).
std::string formatNumber(double value, FormatPattern pattern, char decimalSeparator = '.');

// A figure as formatNumber shows it with a "." separator, and the number that text reads
// back as (what a person working from the shown figures would use).
struct ShownFigure {
    std::string text;
    double value = 0;
};
ShownFigure shownFigure(double value, FormatPattern pattern);

// Pattern of an input-window field of this kind: temperatures carry their sign.
FormatPattern fieldPattern(QuantityKind kind);

// The text an input-window field shows for a stored value: converted, formatted, suffixed.
std::string shownText(UnitSystem units, QuantityKind kind, double stored);

// Reads the number a text begins with: blanks, tabs and line feeds are ignored anywhere;
// sign, digits, "." decimals, exponent E/e/D/d; the rest is ignored; no digit gives 0.
// nullopt means overflow (a number too large for a real).
std::optional<double> readLeadingNumber(std::string_view text);

// What an entry field stores for its text: read, converted to International units,
// rounded to the nearest whole number (ties to even). nullopt on overflow or when the
// result lies outside the 32-bit signed range.
std::optional<int32_t> storedFromText(UnitSystem units, QuantityKind kind, std::string_view text);

// Nearest whole number, ties to even; nullopt outside the 32-bit signed range.
std::optional<int32_t> roundToStored(double value);

} // namespace kelvara
