#include "calc/calculate_loads.h"

#include <cmath>

#include "calc/air_service_gain.h"
#include "calc/batch_gain.h"
#include "calc/door_traffic.h"
#include "calc/moist_air.h"
#include "calc/plant.h"
#include "calc/room_geometry.h"
#include "calc/sensible_latent.h"
#include "calc/surface_gain.h"

namespace kelvara {

namespace {

void setWatts(ShownRow& row, double watts) {
    row.watts = watts;
    row.present = true;
}

// A heat-gain row and, when it is kept, its working, which ends in the row's value under
// the row's caption.
void storeGain(LoadResults& out, GainRow row, double watts, WithWorking withWorking, Working working = {}) {
    setWatts(out.gain(row), watts);
    if (withWorking == WithWorking::No) return;
    working.push_back({std::string(gainRowInfo(row).caption), watts, Measure::HeatFlow});
    out.working[static_cast<int>(row)] = std::move(working);
}

// Heat gains of every component, and their totals, in W.
void computeWatts(const ProjectRecord& r, const DerivedInputs& derived, const ProjectExtras& extras,
                  WithWorking withWorking, LoadResults& out) {
    const auto setGain = [&](GainRow row, double watts, Working working = {}) {
        storeGain(out, row, watts, withWorking, std::move(working));
    };
    double surfaces = 0, solar = 0, running = 0;
    for (int s = lShaped(r) ? 0 : 1; s < kSurfaces; ++s) {
        SurfaceGain gain = SurfaceHeatGain(r, derived.surfaceInsulation[s], derived.site, s, withWorking);
        setGain(surfaceRow(s), gain.total, std::move(gain.working));
        surfaces += gain.total;
        solar += gain.solar;
        running += gain.total;
    }
    setWatts(out.load(LoadRow::Env), surfaces - solar);
    setWatts(out.load(LoadRow::Sol), solar);

    double goods = 0, respiration = 0, containers = 0;
    std::vector<BatchCooling> cooling;
    for (int b = 1; b < kLoads; ++b) {
        BatchGain gain = BatchHeatGain(r, derived.batchProduct[b], b, withWorking);
        if (gain.processSeconds > 0)
            cooling.push_back({b, gain.total - gain.respiration, gain.processSeconds});
        setGain(loadRow(b), gain.total, std::move(gain.working));
        out.finalBelowRoom[b] = gain.finalBelowRoom;
        goods += gain.total;
        respiration += gain.respiration;
        containers += gain.container;
        running += gain.total;
    }
    setWatts(out.load(LoadRow::Prod), goods - respiration - containers);
    setWatts(out.load(LoadRow::Resp), respiration);
    setWatts(out.load(LoadRow::Cont), containers);

    const bool keep = withWorking == WithWorking::Yes;
    Working airWorking;
    const double airFlow = AirFlowHeatGain(r, derived.site, keep ? &airWorking : nullptr);
    setGain(GainRow::Ventilation, airFlow, std::move(airWorking));
    running += airFlow;

    ServiceGains service = ServiceHeatGains(r, derived.site, running, withWorking, extras.peopleHours);
    MoistureSources moisture;
    moisture.roomX = HumidityRatio(0.01 * r.roomHum * SaturationPressure(r.roomTemp));
    if (atmosphere(r) != Atmosphere::ModifiedGas) {
        // Ventilation brings outdoor air; the gas of a controlled atmosphere is dry.
        const SiteClimate& s = derived.site;
        const double outdoorX = HumidityRatio(0.01 * s.outdoorHum * SaturationPressure(s.outdoorTemp));
        const double dh =
            MoistAirEnthalpy(s.outdoorTemp, outdoorX) - MoistAirEnthalpy(r.roomTemp, moisture.roomX);
        if (airFlow != 0) moisture.air.push_back({"Ventilation", airFlow, outdoorX, dh});
    }
    if (doorTrafficApplies(r, extras)) {
        // Doors by traffic take the place of the Regime window's door rule.
        Working traffic;
        const DoorTraffic doors = DoorTrafficInfiltration(r, derived.site, extras, keep ? &traffic : nullptr);
        service.sum += doors.gain - service.infiltration;
        service.infiltration = doors.gain;
        service.infiltrationWorking = std::move(traffic);
        service.doorTooLarge = doors.doorTooLarge;
        service.doorRuleFails = false;
        out.doorTraffic = true;
        for (const AirMoisture& door : doors.doors)
            if (door.gain != 0) moisture.air.push_back(door);
    } else if (service.infiltration != 0) {
        moisture.air.push_back(
            {"Infiltration", service.infiltration, service.infiltrationX, service.infiltrationDh});
    }
    if (service.detailed && service.people != 0) {
        moisture.people = service.people;
        moisture.peopleCount = r.people;
        moisture.peopleHours = service.peopleShare * 24;
        moisture.heatPerPerson = service.heatPerPerson;
    }
    if (service.detailed) {
        setGain(GainRow::Doors, service.infiltration, std::move(service.infiltrationWorking));
        setGain(GainRow::People, service.people, std::move(service.peopleWorking));
        setGain(GainRow::Lights, service.lights, std::move(service.lightsWorking));
        setGain(GainRow::Motors, service.motors, std::move(service.motorsWorking));
    } else {
        setGain(GainRow::Service, service.percentage, std::move(service.percentageWorking));
    }
    out.doorTooLarge = service.doorTooLarge;
    out.doorRuleFails = service.doorRuleFails;
    running += service.sum;

    setWatts(out.load(LoadRow::Amb), airFlow + service.infiltration);
    setWatts(out.load(LoadRow::Sup), service.service);
    // The safety margin lies on the running total; the heat-load table adds it.
    Working total;
    Working* w = keep ? &total : nullptr;
    const double margin = note(w, "Safety margin", r.safety, Measure::Percent);
    const double safety =
        note(w, "Safety allowance on the total", margin * running * 0.01, Measure::HeatFlow);
    note(w, "Heat load with the safety allowance", running + safety, Measure::HeatFlow);
    setGain(GainRow::Total, running, std::move(total));
    setWatts(out.load(LoadRow::Safe), safety);
    setWatts(out.load(LoadRow::Total), running + safety);
    out.plant = PlantHeatGains(r, extras, running + safety, withWorking, cooling);
    SplitSensibleLatent(out.plant, moisture, r.safety, withWorking);
    PlantResults& p = out.plant;
    p.coil = RateCoil(p.capacity, r.roomTemp, p.evaporatorTd, p.latent, keep ? &p.coilWorking : nullptr);
}

// The caption of the first row whose value is not a number, or nullptr.
const RowInfo* firstNonFinite(const LoadResults& out) {
    for (int i = 0; i < kGainRows; ++i)
        if (!std::isfinite(out.gains[i].watts)) return &gainRowInfo(static_cast<GainRow>(i));
    for (int i = 0; i < kLoadRows; ++i)
        if (!std::isfinite(out.loads[i].watts)) return &loadRowInfo(static_cast<LoadRow>(i));
    static const RowInfo plant{"plant", "Required Refrigeration Capacity"};
    if (!std::isfinite(out.plant.capacity) || !std::isfinite(out.plant.dailyHeat)) return &plant;
    static const RowInfo latent{"plant", "Latent Heat"};
    if (!std::isfinite(out.plant.latent) || !std::isfinite(out.plant.sensibleHeatRatio)) return &latent;
    return nullptr;
}

// Values in the shown unit, and each row's share of its table's total as the user would
// work it out from the rounded figures shown.
template <size_t N> void formatTable(std::array<ShownRow, N>& rows, UnitSystem units) {
    std::array<double, N> shown{};
    for (size_t i = 0; i < N; ++i) {
        if (!rows[i].present) continue;
        ShownFigure figure =
            shownFigure(toShown(units, QuantityKind::HeatFlow, rows[i].watts), FormatPattern::OneDecimal);
        rows[i].value = std::move(figure.text);
        shown[i] = figure.value;
    }
    ShownRow& total = rows.back();
    double whole = shown.back();
    if (whole == 0) whole = 1;
    for (size_t i = 0; i + 1 < N; ++i)
        if (rows[i].present) rows[i].ratio = formatNumber(shown[i] / whole * 100, FormatPattern::OneDecimal);
    total.ratio = "100";
}

} // namespace

Result<LoadResults> CalculateLoads(const ProjectRecord& record, const DerivedInputs& derived,
                                   UnitSystem units, const ProjectExtras& extras, WithWorking withWorking) {
    // Filled where it is returned: the results, a few kilobytes, are not moved on the way.
    Result<LoadResults> out(std::in_place);
    LoadResults& results = out.value();
    results.units = units;
    computeWatts(record, derived, extras, withWorking, results);
    if (const RowInfo* row = firstNonFinite(results)) {
        out = Failure{"The heat load cannot be calculated: the value of \"" + std::string(row->caption) +
                      "\" is not a finite number. Check the inputs and the reference data of this project."};
    } else {
        formatTable(results.gains, units);
        formatTable(results.loads, units);
    }
    return out;
}

} // namespace kelvara
