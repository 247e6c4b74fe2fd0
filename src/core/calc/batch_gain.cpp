#include "calc/batch_gain.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace kelvara {

namespace {

constexpr double kLatentHeatWater = 335.2; // kJ/kg
constexpr double kAirOxygen = 21;          // % oxygen of ordinary air

// Specific heat of the container material, kJ/(kg·K); no container gives 0.
double containerSpecificHeat(int16_t material) {
    const std::string_view m = lists::textAt(lists::containerMaterial, material);
    if (m == "Wood") return 2.5;
    if (m == "Paper") return 1.3;
    if (m == "Glass") return 0.84;
    if (m == "Aluminum") return 0.9;
    if (m == "Steel") return 0.5;
    if (m == "Tin") return 0.23;
    if (m == "Polyethylene") return 2.3;
    return 0;
}

// Processing time in kiloseconds (kJ / ks = W); none for storage, where nothing is
// cooled, and for any processing that is not a cooling one.
std::optional<double> processingKiloseconds(int16_t processing, int32_t minutes) {
    const std::string_view p = lists::textAt(lists::processing, processing);
    if (p == "Cooling/Freezing (24 hrs)") return 86.4;
    if (p == "Cooling/Freezing (1 hr)") return 3.6;
    if (p == "Cooling/Freezing (time)") return 0.06 * minutes;
    return std::nullopt;
}

// Fraction of the water frozen at t, below the freezing point tf.
double frozenFraction(double t, double tf) {
    return 1.105 / (0.31 * std::log(10.0) / std::log(1 - std::abs(tf) + std::abs(t)) + 1);
}

} // namespace

BatchGain BatchHeatGain(const ProjectRecord& r, const ProductProps& product, int load) {
    if (trimmedText(r.prodName[load]) == kNoneEntry) return {};
    const bool controlledAtmosphere =
        lists::textAt(lists::atmosphere, r.roomAmb) == "Modified Gas Atmosphere";
    const double oxygenShare = (controlledAtmosphere ? r.roomOxyg : kAirOxygen) / kAirOxygen;
    const double mass = r.prodWeight[load];
    const double respirationAt0 = mass * product.respsh * oxygenShare;

    const auto kiloseconds = processingKiloseconds(r.refProc[load], r.procTime[load]);
    if (!kiloseconds) {
        const double respiration = respirationAt0 * std::exp(product.resprate * r.roomTemp);
        return {respiration, respiration, 0, false};
    }

    const double t1 = r.prodTemp[load], t2 = r.endTemp[load], tf = product.freeztemp;
    if (t1 <= t2) return {};
    const double tau = *kiloseconds;
    const double water = product.watercont * 0.01 * kLatentHeatWater;
    double productHeat = 0; // kJ
    if (t2 < tf && tf <= t1)
        productHeat = (t1 - tf) * product.afshc + water * frozenFraction(t2, tf) + (tf - t2) * product.bfshc;
    else if (t1 < tf)
        productHeat = water * (frozenFraction(t2, tf) - frozenFraction(t1, tf)) + (t1 - t2) * product.bfshc;
    else
        productHeat = product.afshc * (t1 - t2);
    const double productGain = mass * productHeat / tau;
    const double respiration = respirationAt0 * std::exp(product.resprate * (t1 + t2) / 2);
    const double container =
        (t1 - t2) * mass * containerSpecificHeat(r.packMaterial[load]) * (r.packPercent[load] / 100.0) / tau;
    return {productGain + respiration + container, respiration, container, t2 < r.roomTemp};
}

} // namespace kelvara
