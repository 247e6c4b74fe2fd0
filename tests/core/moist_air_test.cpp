#include "calc/moist_air.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

struct PressureCase {
    double t;
    double pa;
};

TEST(MoistAir, SaturationPressureOverIceAndWater) {
    // 0 °C still belongs to the ice branch; the branches do not meet at 1 °C.
    const PressureCase cases[] = {{-40, 12.615},  {-20, 103.243}, {0, 610.599},   {1, 667.372},
                                  {20, 2367.921}, {35, 5681.979}, {50, 12446.151}};
    for (const auto& c : cases)
        EXPECT_NEAR(SaturationPressure(c.t), c.pa, 0.0006) << c.t << " °C";
}

struct StateCase {
    double t;
    double phi;
    double expected;
};

TEST(MoistAir, DensityOfMoistAir) {
    const StateCase cases[] = {{0, 0, 1.29304}, {20, 50, 1.19946}, {-20, 90, 1.39477}};
    for (const auto& c : cases)
        EXPECT_NEAR(AirDensity(c.t, c.phi), c.expected, 0.000006) << c.t << " °C " << c.phi << " %";
}

TEST(MoistAir, EnthalpyOfMoistAir) {
    const StateCase cases[] = {{35, 50, 81.103}, {0, 90, 8.4495}, {-20, 90, -18.697}};
    for (const auto& c : cases)
        EXPECT_NEAR(AirEnthalpy(c.t, c.phi), c.expected, 0.0006) << c.t << " °C " << c.phi << " %";
}

TEST(MoistAir, CappedEnthalpyDropsWaterBeyondSaturation) {
    // Summer air brought to 5 °C loses water; room air warmed to 30 °C keeps all of it.
    EXPECT_NEAR(CappedAirEnthalpy(35, 50, 5), 18.743, 0.0006);
    EXPECT_NEAR(CappedAirEnthalpy(20, 50, 30), 48.899, 0.0006);
    // Taken at its own temperature the state keeps its enthalpy.
    EXPECT_DOUBLE_EQ(CappedAirEnthalpy(35, 50, 35), AirEnthalpy(35, 50));
}

TEST(MoistAir, SpecificHeatOfDryAir) {
    EXPECT_NEAR(AirSpecificHeat(0), 0.99981, 0.000006);
    EXPECT_NEAR(AirSpecificHeat(20), 1.00108, 0.000006);
}

TEST(MoistAir, DryAirHasNoVapourTerms) {
    for (double t : {-40.0, -10.0, 0.0, 15.0, 50.0}) {
        EXPECT_NEAR(AirDensity(t, 0), 101325 / 9.80665 / (29.27 * (t + 273)), 1e-12) << t;
        EXPECT_NEAR(AirEnthalpy(t, 0), 4.1868 * 0.24 * t, 1e-12) << t;
    }
}

} // namespace
} // namespace kelvara
