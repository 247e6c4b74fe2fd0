#pragma once
// Properties of moist air at the standard barometric pressure of 101325 Pa; the site's
// altitude plays no part. Temperatures in °C, relative humidities in percent.

namespace kelvara {

// Saturation pressure of water vapour in Pa: over ice at 0 °C and below, over water above.
double SaturationPressure(double t);
// Grams of water per kg of dry air for a vapour partial pressure in Pa.
double HumidityRatio(double vapourPa);
// kJ per kg of dry air at t carrying x grams of water per kg.
double MoistAirEnthalpy(double t, double x);
// Density, kg/m³, of air at t and phi whose saturation pressure at t is given, in Pa.
double MoistAirDensity(double t, double phi, double saturationPa);
// Density of moist air, kg/m³.
double AirDensity(double t, double phi);
// Specific enthalpy, kJ per kg of dry air.
double AirEnthalpy(double t, double phi);
// Enthalpy at t2 of air carrying the moisture of state (t, phi), water beyond saturation
// at t2 being removed; kJ per kg of dry air.
double CappedAirEnthalpy(double t, double phi, double t2);
// Specific heat of dry air, kJ/(kg·K).
double AirSpecificHeat(double t);

} // namespace kelvara
