#include "calc/plant.h"

#include <algorithm>

namespace kelvara {

namespace {

constexpr double kHoursPerDay = 24;
constexpr double kMinutesPerHour = 60;

double fanGain(const ProjectExtras& x, Working* w) {
    const double power = note(w, "Fan motor power", x.fanPower, Measure::Power);
    const double hours = note(w, "Fan running time per 24 h", x.fanHours, Measure::Hours);
    // The whole motor power ends up as heat in the room air.
    return note(w, "Evaporator Fans", std::max(0.0, power * hours / kHoursPerDay), Measure::HeatFlow);
}

double defrostGain(const ProjectExtras& x, Working* w) {
    const auto index = static_cast<size_t>(x.defrostMethod);
    // A file may name a method the list does not have: no defrost is counted for it.
    if (x.defrostMethod == DefrostMethod::None || index >= kDefrostMethods.size()) {
        note(w, "No defrost", 0, Measure::HeatFlow);
        return 0;
    }
    const double power =
        note(w, std::string(kDefrostMethods[index]) + " defrost power", x.defrostPower, Measure::Power);
    const double count = note(w, "Defrosts per 24 h", x.defrostCount, Measure::Count);
    const double minutes = note(w, "Minutes per defrost", x.defrostMinutes, Measure::Minutes);
    const double share =
        note(w, "Share of the defrost heat reaching the room", x.defrostShare, Measure::Percent);
    return note(w, "Defrost",
                std::max(0.0, power * count * minutes / kMinutesPerHour / kHoursPerDay * share / 100),
                Measure::HeatFlow);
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

PlantResults PlantHeatGains(const ProjectRecord& r, const ProjectExtras& x, double refrigerationLoad,
                            WithWorking withWorking) {
    const auto kept = [withWorking](Working& working) {
        return withWorking == WithWorking::Yes ? &working : nullptr;
    };
    PlantResults p;
    p.fans = fanGain(x, kept(p.fansWorking));
    p.defrost = defrostGain(x, kept(p.defrostWorking));
    p.equipment = equipmentGain(x, kept(p.equipmentWorking));

    Working* w = kept(p.dailyHeatWorking);
    note(w, "Heat load with the safety allowance", refrigerationLoad, Measure::HeatFlow);
    const double plant =
        note(w, "Fans, defrost and equipment", p.fans + p.defrost + p.equipment, Measure::HeatFlow);
    const double margin = note(w, "Safety margin", r.safety, Measure::Percent);
    const double mean =
        note(w, "Mean heat to remove", refrigerationLoad + plant * (1 + margin / 100), Measure::HeatFlow);
    p.dailyHeat = note(w, "Daily Heat to Remove", mean * kHoursPerDay / 1000, Measure::DailyHeat);

    // A file may hold any number; the plant runs at least an hour and at most all day.
    p.runTime = std::clamp<double>(x.runTime, 1, kHoursPerDay);
    w = kept(p.capacityWorking);
    note(w, "Daily heat to remove", p.dailyHeat, Measure::DailyHeat);
    note(w, "Run time of the plant", p.runTime, Measure::Hours);
    p.capacity =
        note(w, "Required Refrigeration Capacity", p.dailyHeat * 1000 / p.runTime, Measure::HeatFlow);

    w = kept(p.evaporatingWorking);
    note(w, "Room temperature", r.roomTemp, Measure::Temperature);
    const double td =
        note(w, "Room air less evaporating temperature", x.evaporatorTd, Measure::TemperatureDifference);
    p.evaporatingTemp = note(w, "Design Evaporating Temperature", r.roomTemp - td, Measure::Temperature);
    return p;
}

} // namespace kelvara
