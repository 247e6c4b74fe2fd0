#include "calc/batch_gain.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace kelvara {

namespace {

constexpr double kLatentHeatWater = 335.2; // kJ/kg
constexpr double kAirOxygen = 21;          // % oxygen of ordinary air

// Specific heat of the container material, kJ/(kg·K); no container gives 0.
double containerSpecificHeat(ContainerMaterial material) {
    switch (material) {
    case ContainerMaterial::Wood:
        return 2.5;
    case ContainerMaterial::Paper:
        return 1.3;
    case ContainerMaterial::Glass:
        return 0.84;
    case ContainerMaterial::Aluminum:
        return 0.9;
    case ContainerMaterial::Steel:
        return 0.5;
    case ContainerMaterial::Tin:
        return 0.23;
    case ContainerMaterial::Polyethylene:
        return 2.3;
    case ContainerMaterial::None:
    case ContainerMaterial::Unknown:
        break;
    }
    return 0;
}

// Processing time in kiloseconds (kJ / ks = W); none for storage, where nothing is
// cooled, and for any processing that is not a cooling one.
std::optional<double> processingKiloseconds(Processing processing, int32_t minutes) {
    switch (processing) {
    case Processing::Cooling24Hours:
        return 86.4;
    case Processing::Cooling1Hour:
        return 3.6;
    case Processing::CoolingTime:
        return 0.06 * minutes;
    case Processing::Storage:
    case Processing::Unknown:
        break;
    }
    return std::nullopt;
}

// Fraction of the water frozen at t, below the freezing point tf.
double frozenFraction(double t, double tf) {
    return 1.105 / (0.31 * std::log(10.0) / std::log(1 - std::abs(tf) + std::abs(t)) + 1);
}

} // namespace

BatchGain BatchHeatGain(const ProjectRecord& r, const ProductProps& product, int load,
                        WithWorking withWorking) {
    BatchGain gain;
    if (noneChosen(r.prodName[load])) return gain;
    Working* w = withWorking == WithWorking::Yes ? &gain.working : nullptr;
    const bool controlledAtmosphere = atmosphere(r) == Atmosphere::ModifiedGas;
    const double oxygen =
        note(w, "Oxygen in the room", controlledAtmosphere ? r.roomOxyg : kAirOxygen, Measure::Percent);
    const double oxygenShare = note(w, "Oxygen factor (oxygen / 21 %)", oxygen / kAirOxygen, Measure::Number);
    const double mass = note(w, "Mass", r.prodWeight[load], Measure::Mass);
    note(w, "Respiration heat at 0 \u00B0C", product.respsh, Measure::RespirationHeat);
    note(w, "Respiration coefficient", product.resprate, Measure::RespirationCoefficient);
    const double respirationAt0 = note(w, "Respiration of the load at 0 \u00B0C",
                                       mass * product.respsh * oxygenShare, Measure::HeatFlow);

    const auto kiloseconds = processingKiloseconds(processing(r, load), r.procTime[load]);
    if (!kiloseconds) {
        note(w, "Room temperature", r.roomTemp, Measure::Temperature);
        const double respiration = note(
            w, "Respiration", respirationAt0 * std::exp(product.resprate * r.roomTemp), Measure::HeatFlow);
        gain.total = gain.respiration = respiration;
        return gain;
    }

    const double t1 = note(w, "Initial temperature", r.prodTemp[load], Measure::Temperature);
    const double t2 = note(w, "Final temperature", r.endTemp[load], Measure::Temperature);
    const double tf = note(w, "Freezing point", product.freeztemp, Measure::Temperature);
    if (t1 <= t2) {
        gain.working.clear(); // nothing is cooled: nothing to explain
        return gain;
    }
    const double tau = *kiloseconds;
    note(w, "Process time", tau * 1000, Measure::Seconds);
    note(w, "Water content", product.watercont, Measure::Percent);
    note(w, "Latent heat of water", kLatentHeatWater, Measure::SpecificEnergy);
    const double water = product.watercont * 0.01 * kLatentHeatWater;
    // Sensible heat above and below freezing, and the latent heat of the water frozen, kJ/kg.
    double above = 0, latent = 0, below = 0;
    if (t2 < tf && tf <= t1) {
        note(w, "Specific heat above freezing", product.afshc, Measure::SpecificHeat);
        note(w, "Specific heat below freezing", product.bfshc, Measure::SpecificHeat);
        above = (t1 - tf) * product.afshc;
        latent = water *
                 note(w, "Frozen fraction at the final temperature", frozenFraction(t2, tf), Measure::Number);
        below = (tf - t2) * product.bfshc;
    } else if (t1 < tf) {
        note(w, "Specific heat below freezing", product.bfshc, Measure::SpecificHeat);
        const double f2 =
            note(w, "Frozen fraction at the final temperature", frozenFraction(t2, tf), Measure::Number);
        const double f1 =
            note(w, "Frozen fraction at the initial temperature", frozenFraction(t1, tf), Measure::Number);
        latent = water * (f2 - f1);
        below = (t1 - t2) * product.bfshc;
    } else {
        note(w, "Specific heat above freezing", product.afshc, Measure::SpecificHeat);
        above = product.afshc * (t1 - t2);
    }
    note(w, "Sensible heat above freezing", above, Measure::SpecificEnergy);
    note(w, "Latent heat", latent, Measure::SpecificEnergy);
    note(w, "Sensible heat below freezing", below, Measure::SpecificEnergy);
    const double productHeat = note(w, "Product heat", above + latent + below, Measure::SpecificEnergy);
    const double productGain = note(w, "Product cooling", mass * productHeat / tau, Measure::HeatFlow);
    const double mean = note(w, "Mean temperature", (t1 + t2) / 2, Measure::Temperature);
    gain.respiration =
        note(w, "Respiration", respirationAt0 * std::exp(product.resprate * mean), Measure::HeatFlow);
    // Goods without containers have no container figures to show; their share field is
    // hidden and keeps whatever it held.
    if (const double material = containerSpecificHeat(containerMaterial(r, load)); material > 0) {
        const double cp = note(w, "Container specific heat", material, Measure::SpecificHeat);
        const double share = note(w, "Container mass share", r.packPercent[load], Measure::Percent);
        gain.container =
            note(w, "Container heat", (t1 - t2) * mass * cp * (share / 100.0) / tau, Measure::HeatFlow);
    }
    gain.total = productGain + gain.respiration + gain.container;
    gain.processSeconds = tau * 1000;
    gain.finalBelowRoom = t2 < r.roomTemp;
    return gain;
}

} // namespace kelvara
