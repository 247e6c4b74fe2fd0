#include "calc/moist_air.h"

#include <algorithm>
#include <cmath>

namespace kelvara {

namespace {

constexpr double kBarometricPa = 101325;
constexpr double kGravity = 9.80665;         // Pa per kgf/m²
constexpr double kDryAirGasConstant = 29.27; // kgf·m/(kg·K)
constexpr double kVapourDensityCorrection = 0.0129;
constexpr double kAbsoluteOffset = 273; // the tables this method comes from use 273, not 273.15
constexpr double kKilocalorieKj = 4.1868;

} // namespace

double HumidityRatio(double vapourPa) {
    return 622 * vapourPa / (kBarometricPa - vapourPa);
}

double MoistAirEnthalpy(double t, double x) {
    return kKilocalorieKj * (0.24 * t + x * 0.001 * (595 + 0.47 * t));
}

double MoistAirDensity(double t, double phi, double saturationPa) {
    const double absolute = t + kAbsoluteOffset;
    const double barometricKgf = kBarometricPa / kGravity;
    const double vapourKgf = phi / 100 * saturationPa / kGravity;
    return barometricKgf / (kDryAirGasConstant * absolute) - kVapourDensityCorrection * vapourKgf / absolute;
}

double SaturationPressure(double t) {
    if (t <= 0) return 100 * std::pow(10.0, 11.53 * (std::log(140 + t) / std::log(10.0)) - 23.9591);
    return std::exp(23.7 - 4110 / (238 + t));
}

double AirDensity(double t, double phi) {
    return MoistAirDensity(t, phi, SaturationPressure(t));
}

double AirEnthalpy(double t, double phi) {
    return MoistAirEnthalpy(t, HumidityRatio(0.01 * phi * SaturationPressure(t)));
}

double CappedAirEnthalpy(double t, double phi, double t2) {
    const double carried = HumidityRatio(0.01 * phi * SaturationPressure(t));
    const double saturated = HumidityRatio(SaturationPressure(t2));
    return MoistAirEnthalpy(t2, std::min(carried, saturated));
}

double AirSpecificHeat(double t) {
    return kKilocalorieKj * (0.2388 + 0.000015 * t + 0.0000000073 * t * t);
}

} // namespace kelvara
