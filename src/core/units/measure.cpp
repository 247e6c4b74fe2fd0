#include "units/measure.h"

#include <optional>

namespace kelvara {

namespace {

// International value per American unit, for the figures the entry fields never show.
constexpr double kSquareFootM2 = 0.09290304;
constexpr double kCubicFootM3 = 0.028316846592;
constexpr double kKelvinPerFahrenheit = 1 / 1.8;
constexpr double kTransmittanceFactor = 5.678263; // W/(m²·K) per BTU/(h·ft²·°F)
constexpr double kIrradianceFactor = 3.154591;    // W/m² per BTU/(h·ft²)
constexpr double kSpecificEnergyFactor = 2.326;   // kJ/kg per BTU/lb
constexpr double kDensityFactor = 16.018463;      // kg/m³ per lb/ft³
// The program's own 0.293 W per BTU/h, so that these agree with the heat-gain table.
constexpr double kDailyHeatFactor = 0.293 / 1000;   // kWh per BTU
constexpr double kTonFactor = 12000 * 0.293 / 1000; // kW per ton of refrigeration (12 000 BTU/h)
constexpr double kPsiPa = 6894.757;                 // Pa per psi
constexpr double kGrainsPerGram = 7000 / 1000.0;    // gr/lb per g/kg

struct Reading {
    double factor = 1; // International per American; 0 for the kinds the entry fields convert
    QuantityKind kind = QuantityKind::Count;
    FormatPattern pattern = FormatPattern::ThreeDecimals;
    std::string_view si;
    std::string_view us;
    std::optional<FormatPattern> usPattern{}; // where American units want other decimals
};

Reading readingOf(Measure m) {
    using Q = QuantityKind;
    using P = FormatPattern;
    switch (m) {
    case Measure::Number:
        return {1, Q::Count, P::FourDecimals, "", ""};
    case Measure::Count:
        return {1, Q::Count, P::Whole, "", ""};
    case Measure::Percent:
        return {1, Q::Count, P::OneDecimal, "%", "%"};
    case Measure::Degrees:
        return {1, Q::Count, P::Whole, "\u00B0", "\u00B0"};
    case Measure::Millimetres:
        return {0, Q::Length, P::OneDecimal, "mm", "in"};
    case Measure::Area:
        return {kSquareFootM2, Q::Count, P::ThreeDecimals, "m\u00B2", "ft\u00B2"};
    case Measure::Volume:
        return {kCubicFootM3, Q::Count, P::ThreeDecimals, "m\u00B3", "ft\u00B3"};
    case Measure::Temperature:
        return {0, Q::Temperature, P::OneDecimal, "\u00B0C", "\u00B0F"};
    case Measure::TemperatureDifference:
        return {kKelvinPerFahrenheit, Q::Count, P::OneDecimal, "K", "\u00B0F"};
    case Measure::Resistance:
        return {1 / kTransmittanceFactor, Q::Count, P::FourDecimals, "m\u00B2\u00B7K/W",
                "h\u00B7ft\u00B2\u00B7\u00B0F/BTU"};
    case Measure::Transmittance:
        return {kTransmittanceFactor, Q::Count, P::FourDecimals, "W/(m\u00B2\u00B7K)",
                "BTU/(h\u00B7ft\u00B2\u00B7\u00B0F)"};
    case Measure::Conductivity:
        return {0, Q::Conductivity, P::FourDecimals, "W/(m\u00B7K)", "BTU/(h\u00B7ft\u00B7\u00B0F)"};
    case Measure::Irradiance:
        return {kIrradianceFactor, Q::Count, P::OneDecimal, "W/m\u00B2", "BTU/(h\u00B7ft\u00B2)"};
    case Measure::Mass:
        return {0, Q::Mass, P::OneDecimal, "kg", "lb"};
    case Measure::SpecificHeat:
        return {0, Q::SpecificHeat, P::FourDecimals, "kJ/(kg\u00B7K)", "BTU/(lb\u00B7\u00B0F)"};
    case Measure::SpecificEnergy:
        return {kSpecificEnergyFactor, Q::Count, P::ThreeDecimals, "kJ/kg", "BTU/lb"};
    case Measure::Density:
        return {kDensityFactor, Q::Count, P::FourDecimals, "kg/m\u00B3", "lb/ft\u00B3"};
    case Measure::AirFlow:
        return {0, Q::AirFlow, P::ThreeDecimals, "m\u00B3/h", "ft\u00B3/min"};
    case Measure::AirChanges:
        return {1, Q::Count, P::ThreeDecimals, "per 24 h", "per 24 h"};
    case Measure::Seconds:
        return {1, Q::Count, P::Whole, "s", "s"};
    case Measure::Minutes:
        return {1, Q::Count, P::Whole, "min", "min"};
    case Measure::HeatFlow:
        return {0, Q::HeatFlow, P::OneDecimal, "W", "BTU/h"};
    case Measure::Power:
        return {1, Q::Count, P::OneDecimal, "W", "W"};
    case Measure::PowerPerPerson:
        return {0, Q::HeatFlow, P::OneDecimal, "W per person", "BTU/h per person"};
    case Measure::RespirationHeat:
        return {0, Q::RespirationHeat, P::FourDecimals, "W/kg", "BTU/(h\u00B7lb)"};
    case Measure::RespirationCoefficient:
        return {0, Q::RespirationCoefficient, P::FourDecimals, "1/K", "1/\u00B0F"};
    case Measure::Hours:
        return {1, Q::Count, P::OneDecimal, "h", "h"};
    case Measure::DailyHeat:
        return {kDailyHeatFactor, Q::Count, P::OneDecimal, "kWh/24 h", "BTU/24 h"};
    case Measure::LargeHeatFlow:
        // The precision a plant is ordered at.
        return {kTonFactor, Q::Count, P::OneDecimal, "kW", "tons", P::TwoDecimals};
    case Measure::Pressure:
        return {kPsiPa, Q::Count, P::ThreeDecimals, "Pa", "psi"};
    case Measure::HumidityRatio:
        return {1 / kGrainsPerGram, Q::Count, P::ThreeDecimals, "g/kg", "gr/lb"};
    case Measure::Ratio:
        return {1, Q::Count, P::TwoDecimals, "", ""};
    }
    return {};
}

} // namespace

ShownQuantity shownQuantity(std::string_view name, double stored, Measure measure, UnitSystem units) {
    const Reading r = readingOf(measure);
    const bool us = units == UnitSystem::American;
    double shown = stored;
    if (r.factor == 0)
        shown = toShown(units, r.kind, stored);
    else if (us)
        shown = stored / r.factor;
    const FormatPattern pattern = us && r.usPattern ? *r.usPattern : r.pattern;
    return {std::string(name), formatNumber(shown, pattern), std::string(us ? r.us : r.si)};
}

} // namespace kelvara
