// How far the program's moist-air relations lie from the published reference formulation
// (Hyland and Wexler, as tabulated for psychrometrics): the figures the Method help page states.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/moist_air.h"

namespace kelvara {
namespace {

constexpr double kPa = 101325;

// Saturation pressure over ice below 0 °C and over water above, Pa.
double hylandWexler(double t) {
    const double T = t + 273.15;
    if (t < 0)
        return std::exp(-5.6745359e3 / T + 6.3925247 - 9.6778430e-3 * T + 6.2215701e-7 * T * T +
                        2.0747825e-9 * T * T * T - 9.4840240e-13 * T * T * T * T + 4.1635019 * std::log(T));
    return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                    1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
}

double referenceHumidityRatio(double t, double phi) {
    const double pw = phi / 100 * hylandWexler(t);
    return 0.621945 * pw / (kPa - pw);
}

// kJ per kg of dry air.
double referenceEnthalpy(double t, double phi) {
    return 1.006 * t + referenceHumidityRatio(t, phi) * (2501 + 1.86 * t);
}

// kg of moist air per m³.
double referenceDensity(double t, double phi) {
    const double w = referenceHumidityRatio(t, phi);
    return (1 + w) * kPa / (287.042 * (t + 273.15) * (1 + 1.607858 * w));
}

TEST(MoistAirAccuracy, SaturationPressureWithinOnePointEightPercentFromMinus40To50) {
    double worst = 0;
    for (int tenth = -400; tenth <= 500; ++tenth) {
        const double t = tenth / 10.0;
        worst = std::max(worst, std::abs(SaturationPressure(t) / hylandWexler(t) - 1));
    }
    EXPECT_LT(worst, 0.018);
    EXPECT_GT(worst, 0.017); // the figure the help page gives is the real worst case, at -40 °C
}

TEST(MoistAirAccuracy, EnthalpyAndDensityAtDesignStates) {
    struct Case {
        double t, phi;
        double enthalpyTolerance; // kJ/kg
    };
    for (const Case c : {Case{35, 50, 0.31}, Case{30, 60, 0.31}, Case{20, 50, 0.16}, Case{1, 90, 0.11},
                         Case{-20, 90, 0.02}}) {
        EXPECT_NEAR(AirEnthalpy(c.t, c.phi), referenceEnthalpy(c.t, c.phi), c.enthalpyTolerance) << c.t;
        EXPECT_NEAR(AirDensity(c.t, c.phi) / referenceDensity(c.t, c.phi), 1, 0.001) << c.t;
    }
    EXPECT_NEAR(AirEnthalpy(35, 50), 81.1, 0.05);
    EXPECT_NEAR(referenceEnthalpy(35, 50), 80.8, 0.05);
}

} // namespace
} // namespace kelvara
