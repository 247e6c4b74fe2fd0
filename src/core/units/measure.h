#pragma once
// What each figure of a calculation's working measures, and how it reads in either unit
// system. The calculation records International values; they change unit only here.
#include <string>
#include <string_view>

#include "units/units.h"

namespace kelvara {

enum class Measure {
    Number,                 // a plain factor
    Count,                  // people, layers
    Percent,                // %
    Degrees,                // ° of latitude
    Millimetres,            // mm / in
    Area,                   // m² / ft²
    Volume,                 // m³ / ft³
    Temperature,            // °C / °F
    TemperatureDifference,  // K / °F
    Resistance,             // m²·K/W / h·ft²·°F/BTU
    Transmittance,          // W/(m²·K) / BTU/(h·ft²·°F)
    Conductivity,           // W/(m·K) / BTU/(h·ft·°F)
    Irradiance,             // W/m² / BTU/(h·ft²)
    Mass,                   // kg / lb
    SpecificHeat,           // kJ/(kg·K) / BTU/(lb·°F)
    SpecificEnergy,         // kJ/kg / BTU/lb
    Density,                // kg/m³ / lb/ft³
    AirFlow,                // m³/h / ft³/min
    AirChanges,             // per 24 h
    Seconds,                // s
    Minutes,                // min
    HeatFlow,               // W / BTU/h, as the heat-gain table shows it
    Power,                  // W in both systems (lighting, motors)
    PowerPerPerson,         // W per person / BTU/h per person
    RespirationHeat,        // W/kg / BTU/(h·lb)
    RespirationCoefficient, // 1/K / 1/°F
    Hours,                  // h
    DailyHeat,              // kWh per 24 h / BTU per 24 h
    LargeHeatFlow,          // kW / tons of refrigeration
    Pressure,               // Pa / psi
    HumidityRatio,          // g/kg / gr/lb (grams or grains of water per unit of dry air)
    Ratio,                  // a share as one orders by it: two decimals
};

// One figure as the reader sees it: "Area", "12.000", "m²".
struct ShownQuantity {
    std::string name;
    std::string value;
    std::string unit;
};

// `stored` in International units, converted and formatted for the unit system. Heat flows
// are formatted exactly as the heat-gain table formats them.
ShownQuantity shownQuantity(std::string_view name, double stored, Measure measure, UnitSystem units);

// "12.34 kW", "-25.0 °C": the figure as it reads in a sentence or a list.
inline std::string valueWithUnit(double stored, Measure measure, UnitSystem units) {
    const ShownQuantity q = shownQuantity("", stored, measure, units);
    return q.unit.empty() ? q.value : q.value + " " + q.unit;
}

} // namespace kelvara
