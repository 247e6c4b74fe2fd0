#include "calc/sensible_latent.h"

#include <algorithm>

#include "calc/plant.h"

namespace kelvara {

double LatentShare(double roomX, double enteringX, double dh) {
    if (dh <= 0) return 0;
    return std::clamp((enteringX - roomX) / 1000 * kVapourLatentHeat / dh, 0.0, 1.0);
}

void SplitSensibleLatent(PlantResults& p, const MoistureSources& m, double margin, WithWorking withWorking) {
    Working* w = withWorking == WithWorking::Yes ? &p.latentWorking : nullptr;
    note(w, "Room humidity ratio", m.roomX, Measure::HumidityRatio);
    note(w, "Latent heat of water vapour", kVapourLatentHeat, Measure::SpecificEnergy);
    double latent = 0;
    for (const AirMoisture& air : m.air) {
        const std::string& n = air.name;
        note(w, n + ", heat gain", air.gain, Measure::HeatFlow);
        note(w, n + ", humidity ratio of the air coming in", air.enteringX, Measure::HumidityRatio);
        note(w, n + ", enthalpy difference", air.dh, Measure::SpecificEnergy);
        const double share =
            note(w, n + ", latent share", LatentShare(m.roomX, air.enteringX, air.dh), Measure::Number);
        latent += note(w, n + ", latent part", std::max(0.0, air.gain) * share, Measure::HeatFlow);
    }
    if (m.people > 0) {
        note(w, "People", m.peopleCount, Measure::Count);
        note(w, "Heat per person", m.heatPerPerson, Measure::PowerPerPerson);
        const double each =
            note(w, "Latent heat per person (at most 45 W)",
                 std::clamp(m.heatPerPerson, 0.0, kPersonLatentHeat), Measure::PowerPerPerson);
        const double hours =
            m.peopleHours != 24 ? note(w, "People working time per 24 h", m.peopleHours, Measure::Hours) : 24;
        latent += note(w, "People, latent part", each * m.peopleCount * hours / 24, Measure::HeatFlow);
    }
    note(w, "Safety margin", margin, Measure::Percent);
    // Never more than the whole load: a load floored at zero has no latent part either.
    p.latent = std::min(latent * (1 + margin / 100), std::max(0.0, p.meanLoad));
    note(w, "Latent Heat", p.latent / 1000, Measure::LargeHeatFlow);

    w = withWorking == WithWorking::Yes ? &p.sensibleWorking : nullptr;
    note(w, "Mean load incl. plant", p.meanLoad, Measure::HeatFlow);
    note(w, "Latent heat of the mean load", p.latent, Measure::HeatFlow);
    p.sensible = p.meanLoad - p.latent;
    note(w, "Sensible Heat", p.sensible / 1000, Measure::LargeHeatFlow);

    w = withWorking == WithWorking::Yes ? &p.ratioWorking : nullptr;
    note(w, "Sensible heat of the mean load", p.sensible, Measure::HeatFlow);
    note(w, "Mean load incl. plant", p.meanLoad, Measure::HeatFlow);
    // A room without load has nothing latent about it.
    p.sensibleHeatRatio =
        note(w, "Sensible Heat Ratio", p.meanLoad > 0 ? p.sensible / p.meanLoad : 1, Measure::Ratio);
}

} // namespace kelvara
