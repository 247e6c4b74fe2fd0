#include "calc/plant.h"

#include <algorithm>
#include <iterator>

namespace kelvara {

namespace {

constexpr double kHoursPerDay = 24;
constexpr double kMinutesPerHour = 60;

bool hasDefrost(const ProjectExtras& x) {
    // A file may name a method the list does not have: no defrost is counted for it.
    return x.defrostMethod != DefrostMethod::None &&
           static_cast<size_t>(x.defrostMethod) < kDefrostMethods.size();
}

double fanGain(const ProjectExtras& x, Working* w) {
    const double power = note(w, "Fan motor power", x.fanPower, Measure::Power);
    // The fans stop while the heaters defrost; more hours than are left are not counted.
    const double left = fanHoursLeft(x);
    if (x.fanHours > left) note(w, "Fan running time entered", x.fanHours, Measure::Hours);
    const double hours =
        note(w, "Fan running time per 24 h", std::min<double>(x.fanHours, left), Measure::Hours);
    // The whole motor power ends up as heat in the room air.
    return note(w, "Evaporator Fans", std::max(0.0, power * hours / kHoursPerDay), Measure::HeatFlow);
}

double defrostGain(const ProjectExtras& x, Working* w) {
    if (!hasDefrost(x)) {
        note(w, "No defrost", 0, Measure::HeatFlow);
        return 0;
    }
    const auto index = static_cast<size_t>(x.defrostMethod);
    const double power =
        note(w, std::string(kDefrostMethods[index]) + " defrost power", x.defrostPower, Measure::Power);
    const double count = note(w, "Defrosts per 24 h", x.defrostCount, Measure::Count);
    const double minutes = note(w, "Minutes per defrost", x.defrostMinutes, Measure::Minutes);
    // More defrosting than a day holds is counted as a day of it.
    const double hours =
        note(w, "Defrost time per 24 h", std::clamp(count * minutes / kMinutesPerHour, 0.0, kHoursPerDay),
             Measure::Hours);
    const double share =
        note(w, "Share of the defrost heat reaching the room", x.defrostShare, Measure::Percent);
    return note(w, "Defrost", std::max(0.0, power * hours / kHoursPerDay * share / 100), Measure::HeatFlow);
}

double equipmentGain(const ProjectExtras& x, Working* w) {
    double sum = 0;
    int n = 0;
    for (const EquipmentItem& item : x.equipment) {
        ++n;
        if (item.power == 0 && item.hours == 0 && item.name.empty()) continue;
        const std::string name = item.name.empty() ? "Equipment " + std::to_string(n) : item.name;
        const double power = note(w, name + ", power", item.power, Measure::Power);
        const double hours = note(w, name + ", hours per 24 h", item.hours, Measure::Hours);
        sum += power * hours / kHoursPerDay;
    }
    return note(w, "Equipment in the Room", std::max(0.0, sum), Measure::HeatFlow);
}

} // namespace

const CoilTdBand& recommendedCoilTd(double rh) {
    for (const CoilTdBand& band : kCoilTdBands)
        if (rh >= band.fromHumidity) return band;
    return std::end(kCoilTdBands)[-1]; // a humidity below 0 % from a file
}

double defrostHoursPerDay(const ProjectExtras& x) {
    return hasDefrost(x) ? std::max(0.0, double(x.defrostCount) * x.defrostMinutes / kMinutesPerHour) : 0;
}

double fanHoursLeft(const ProjectExtras& x) {
    const double electric = x.defrostMethod == DefrostMethod::Electric ? defrostHoursPerDay(x) : 0;
    return std::max(0.0, kHoursPerDay - electric);
}

PlantResults PlantHeatGains(const ProjectRecord& r, const ProjectExtras& x, double refrigerationLoad,
                            WithWorking withWorking, const std::vector<BatchCooling>& batches) {
    const auto kept = [withWorking](Working& working) {
        return withWorking == WithWorking::Yes ? &working : nullptr;
    };
    PlantResults p;
    p.fans = fanGain(x, kept(p.fansWorking));
    p.defrost = defrostGain(x, kept(p.defrostWorking));
    p.equipment = equipmentGain(x, kept(p.equipmentWorking));

    Working* w = kept(p.meanLoadWorking);
    note(w, "Heat load with the safety allowance", refrigerationLoad, Measure::HeatFlow);
    const double plant =
        note(w, "Fans, defrost and equipment", p.fans + p.defrost + p.equipment, Measure::HeatFlow);
    const double margin = note(w, "Safety margin", r.safety, Measure::Percent);
    const double withMargin = 1 + margin / 100;
    p.meanLoad = refrigerationLoad + plant * withMargin;
    note(w, "Mean Load incl. Plant", p.meanLoad / 1000, Measure::LargeHeatFlow); // as it is ordered

    // A batch's cooling is a mean over its processing time: it is removed once, in that
    // time or a day, whichever is shorter; the mean load counts it as if it went on all day.
    w = kept(p.dailyHeatWorking);
    note(w, "Mean load incl. plant", p.meanLoad, Measure::HeatFlow);
    note(w, "Safety margin", margin, Measure::Percent);
    double batchWatts = 0, batchEnergy = 0; // W, Wh
    for (const BatchCooling& b : batches) {
        const std::string load = "Load " + std::to_string(b.load);
        const double watts = note(w, load + ", product and container heat", b.watts, Measure::HeatFlow);
        const double hours = note(w, load + ", processing time", b.seconds / 3600, Measure::Hours);
        batchWatts += watts;
        batchEnergy += watts * std::min(hours, kHoursPerDay);
    }
    const double allDay = note(w, "Gains going on all day",
                               std::max(0.0, p.meanLoad - batchWatts * withMargin), Measure::HeatFlow);
    const double once = note(w, "Batch heat, each batch once in at most 24 h",
                             batchEnergy * withMargin / 1000, Measure::DailyHeat);
    p.dailyHeat = note(w, "Heat Removed per Day", allDay * kHoursPerDay / 1000 + once, Measure::DailyHeat);

    // A file may hold any number; the plant runs at least an hour and at most all day.
    p.runTime = std::clamp<double>(x.runTime, 1, kHoursPerDay);
    w = kept(p.capacityWorking);
    note(w, "Mean load incl. plant", p.meanLoad, Measure::HeatFlow);
    if (p.runTime != x.runTime)
        note(w, "Run time entered, outside 1 to 24 h and replaced", x.runTime, Measure::Hours);
    note(w, "Run time of the plant", p.runTime, Measure::Hours);
    p.capacity = p.meanLoad * kHoursPerDay / p.runTime;
    note(w, "Required Refrigeration Capacity", p.capacity / 1000, Measure::LargeHeatFlow);

    w = kept(p.evaporatingWorking);
    note(w, "Room temperature", r.roomTemp, Measure::Temperature);
    const double td =
        note(w, "Room air less evaporating temperature", x.evaporatorTd, Measure::TemperatureDifference);
    p.evaporatingTemp = note(w, "Design Evaporating Temperature", r.roomTemp - td, Measure::Temperature);
    p.roomHumidity = r.roomHum;
    p.evaporatorTd = td;
    p.coilTdBand = recommendedCoilTd(r.roomHum);
    return p;
}

} // namespace kelvara
