#include "views/plant_lines.h"

#include <cmath>
#include <regex>

#include "calc/room_geometry.h"

namespace kelvara {

namespace {

PlantLine line(std::string key, std::string caption, double stored, Measure measure, UnitSystem units,
               Working working = {}) {
    ShownQuantity shown = shownQuantity(caption, stored, measure, units);
    return {"plant " + key, std::move(caption), std::move(shown.value), std::move(shown.unit),
            std::move(working)};
}

} // namespace

std::vector<PlantLine> plantLines(const LoadResults& results) {
    const PlantResults& p = results.plant;
    const UnitSystem u = results.units;
    // What is ordered first, in the precision it is ordered at; the plant's own gains after.
    return {
        line("mean load", "Mean Load incl. Plant", p.meanLoad / 1000, Measure::LargeHeatFlow, u,
             p.meanLoadWorking),
        line("heat per day", "Heat Removed per Day", p.dailyHeat, Measure::DailyHeat, u, p.dailyHeatWorking),
        line("run time", "Run Time of the Plant", p.runTime, Measure::Hours, u),
        line("capacity", "Required Refrigeration Capacity", p.capacity / 1000, Measure::LargeHeatFlow, u,
             p.capacityWorking),
        line("evaporating temperature", "Design Evaporating Temperature", p.evaporatingTemp,
             Measure::Temperature, u, p.evaporatingWorking),
        line("sensible heat", "Sensible Heat", p.sensible / 1000, Measure::LargeHeatFlow, u,
             p.sensibleWorking),
        line("latent heat", "Latent Heat", p.latent / 1000, Measure::LargeHeatFlow, u, p.latentWorking),
        line("sensible heat ratio", "Sensible Heat Ratio", p.sensibleHeatRatio, Measure::Ratio, u,
             p.ratioWorking),
        line("fans", "Evaporator Fans", p.fans, Measure::HeatFlow, u, p.fansWorking),
        line("defrost", "Defrost", p.defrost, Measure::HeatFlow, u, p.defrostWorking),
        line("equipment", "Equipment in the Room", p.equipment, Measure::HeatFlow, u, p.equipmentWorking),
    };
}

std::string doorRuleWarning(const LoadResults& results) {
    if (!results.doorRuleFails) return {};
    const Quantity* volume = findQuantity(results.workingOf(GainRow::Doors), "Room volume");
    const Quantity* changes = findQuantity(results.workingOf(GainRow::Doors),
                                           "Air changes through doors opened now and then (empirical rule)");
    std::string text = "The door rule of the Regime window gives no air changes for a room this large";
    if (volume && changes) {
        const ShownQuantity v = shownQuantity("", volume->value, Measure::Volume, results.units);
        const ShownQuantity n = shownQuantity("", changes->value, Measure::AirChanges, results.units);
        text += " (" + v.value + " " + v.unit + ": " + n.value + " " + n.unit + ")";
    }
    return text + ", so \"From Infiltration\" counts none. Enter the doors by traffic in the Plant window.";
}

std::string doorTrafficNote(const LoadResults& results) {
    if (!results.doorTraffic) return {};
    return "\"From Infiltration\" comes from the doors by traffic of the Plant window, in place of the door "
           "rule "
           "of the Regime window.";
}

std::string coilTdNote(const LoadResults& results) {
    const PlantResults& p = results.plant;
    const CoilTdBand& band = p.coilTdBand;
    if (p.evaporatorTd >= band.low && p.evaporatorTd <= band.high) return {};
    const auto k = [&results](double kelvin) {
        return shownQuantity("", kelvin, Measure::TemperatureDifference, results.units);
    };
    const ShownQuantity td = k(p.evaporatorTd), low = k(band.low), high = k(band.high);
    std::string text = "The evaporator temperature difference of " + td.value + " " + td.unit +
                       " lies outside the " + low.value + " to " + high.value + " " + high.unit +
                       " recommended for " + formatNumber(p.roomHumidity, FormatPattern::Whole) +
                       " % relative humidity: ";
    text += p.evaporatorTd > band.high
                ? "the coil will take more water out of the air than the room keeps, and dry the product."
                : "the air will stay wetter than set, and the coil must be larger than the humidity needs.";
    return text;
}

std::string unitCoolerLine(const LoadResults& results) {
    const PlantResults& p = results.plant;
    const CoilRating& c = p.coil;
    if (p.capacity <= 0) return {};
    const UnitSystem u = results.units;
    const auto shown = [u](double stored, Measure measure) { return valueWithUnit(stored, measure, u); };
    std::string text = std::string("Unit cooler(s), ") + (c.wet ? "wet" : "dry") + " rating: \u2265 " +
                       shown(p.capacity / 1000, Measure::LargeHeatFlow) + " at air on " +
                       shown(p.evaporatingTemp + p.evaporatorTd, Measure::Temperature) + ", evaporating " +
                       shown(p.evaporatingTemp, Measure::Temperature) + " (DT1 " +
                       shown(p.evaporatorTd, Measure::TemperatureDifference) + "), " +
                       formatNumber(p.roomHumidity, FormatPattern::Whole) + " % RH";
    if (c.atSc2)
        text += "; \u2265 " + shown(c.sc2Capacity / 1000, Measure::LargeHeatFlow) +
                " at EN 328 SC2 (air on " + shown(kSc2AirOn, Measure::Temperature) + ", evaporating " +
                shown(kSc2Evaporating, Measure::Temperature) + ", DT1 " +
                shown(kSc2Dt1, Measure::TemperatureDifference) + ")";
    return text;
}

std::string unitCoolerLineSet(const std::string& line) {
    static const std::regex unitSpace("(\\d|DT1) (?=\\S)");
    static const std::regex betweenRatings("; ");
    return std::regex_replace(std::regex_replace(line, unitSpace, "$1\u00A0"), betweenRatings, ";\n");
}

std::vector<LoadCause> plantLoadCauses(const LoadResults& results) {
    const PlantResults& p = results.plant;
    const double plant = p.fans + p.defrost + p.equipment;
    if (plant == 0 || p.meanLoad <= 0) return {};
    const double marginOnPlant = p.meanLoad - results.load(LoadRow::Total).watts - plant;
    std::vector<LoadCause> causes;
    const auto add = [&](std::string_view caption, double watts) {
        causes.push_back(
            {std::string(caption), formatNumber(watts / p.meanLoad * 100, FormatPattern::OneDecimal)});
    };
    for (int i = 0; i < kLoadRows; ++i) {
        const auto row = static_cast<LoadRow>(i);
        if (row == LoadRow::Total) continue;
        if (row == LoadRow::Safe) add("Plant (fans, defrost, equipment)", plant);
        add(loadRowInfo(row).caption, results.load(row).watts + (row == LoadRow::Safe ? marginOnPlant : 0));
    }
    return causes;
}

std::vector<LoadCause> loadCauses(const LoadResults& results) {
    std::vector<LoadCause> causes = plantLoadCauses(results);
    if (!causes.empty()) return causes;
    for (int i = 0; i < kLoadRows; ++i) {
        const auto row = static_cast<LoadRow>(i);
        if (row != LoadRow::Total)
            causes.push_back({std::string(loadRowInfo(row).caption), results.load(row).ratio});
    }
    return causes;
}

std::vector<std::string> plantNotes(const LoadResults& results) {
    std::vector<std::string> notes = infiltrationNotes(results);
    if (std::string note = coilTdNote(results); !note.empty()) notes.push_back(std::move(note));
    return notes;
}

std::vector<std::string> infiltrationNotes(const LoadResults& results) {
    std::vector<std::string> notes;
    for (std::string note : {doorRuleWarning(results), doorTrafficNote(results)})
        if (!note.empty()) notes.push_back(std::move(note));
    return notes;
}

} // namespace kelvara
