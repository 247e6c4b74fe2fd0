#include "project/plant_fields.h"

#include "project/indexed_name.h"

namespace kelvara {

namespace {

constexpr int32_t kNoLimit = 999999999;
constexpr int32_t kHoursPerDay = 24;

std::vector<InputField> buildPlantFields() {
    using K = QuantityKind;
    std::vector<InputField> f;
    auto plant = [&](std::string name, std::string what, K kind, int32_t lower, int32_t upper,
                     std::function<int32_t&(ProjectExtras&)> member) {
        InputField field{std::move(name), std::move(what), InputWindow::Plant, kind, lower, upper, nullptr};
        field.extrasField = std::move(member);
        f.push_back(std::move(field));
    };
    plant("txtRunTime", "Hours a day the plant runs to remove the day's heat", K::Hours, 1, kHoursPerDay,
          [](ProjectExtras& x) -> int32_t& { return x.runTime; });
    f.back().calculationKeepsInRange = true; // no capacity without an hour of running
    plant("txtEvapTd", "Room air temperature less the evaporating temperature", K::TemperatureDifference, 1,
          30, [](ProjectExtras& x) -> int32_t& { return x.evaporatorTd; });
    plant("txtFanPower", "Power of all evaporator fan motors together", K::Power, 0, kNoLimit,
          [](ProjectExtras& x) -> int32_t& { return x.fanPower; });
    plant("txtFanHours", "Hours a day the evaporator fans run", K::Hours, 0, kHoursPerDay,
          [](ProjectExtras& x) -> int32_t& { return x.fanHours; });
    plant("txtPeopleHours", "Hours a day the people of the Regime window work in the room", K::Hours, 0,
          kHoursPerDay, [](ProjectExtras& x) -> int32_t& { return x.peopleHours; });
    f.back().calculationKeepsInRange = true; // nobody works more than a day in a day
    plant("txtDefrostPower", "Heater power of the defrost, or the heat a hot-gas defrost brings", K::Power, 0,
          kNoLimit, [](ProjectExtras& x) -> int32_t& { return x.defrostPower; });
    plant("txtDefrostCount", "Defrosts per 24 hours", K::Count, 0, 96,
          [](ProjectExtras& x) -> int32_t& { return x.defrostCount; });
    plant("txtDefrostMinutes", "Minutes each defrost lasts", K::Minutes, 0, 240,
          [](ProjectExtras& x) -> int32_t& { return x.defrostMinutes; });
    plant("txtDefrostShare", "Share of the defrost heat that reaches the room air", K::Percent, 0, 100,
          [](ProjectExtras& x) -> int32_t& { return x.defrostShare; });
    for (int i = 1; i <= kEquipmentRows; ++i) {
        plant(indexedName("txtEquipPower", i), "Power of equipment " + std::to_string(i) + " while it works",
              K::Power, 0, kNoLimit, [i](ProjectExtras& x) -> int32_t& { return x.equipment[i - 1].power; });
        plant(indexedName("txtEquipHours", i), "Hours a day equipment " + std::to_string(i) + " works",
              K::Hours, 0, kHoursPerDay,
              [i](ProjectExtras& x) -> int32_t& { return x.equipment[i - 1].hours; });
    }
    plant("txtTrafficWidth", "Width of the door opening", K::Length, 500, kNoLimit,
          [](ProjectExtras& x) -> int32_t& { return x.doorWidth; });
    plant("txtTrafficHeight", "Height of the door opening", K::Length, 500, kNoLimit,
          [](ProjectExtras& x) -> int32_t& { return x.doorHeight; });
    plant("txtDoorOpenings", "Passages through the door per 24 hours", K::Count, 0, kNoLimit,
          [](ProjectExtras& x) -> int32_t& { return x.doorOpenings; });
    plant("txtCycleTime", "Seconds from opening to closed again at each passage", K::Seconds, 0, 3600,
          [](ProjectExtras& x) -> int32_t& { return x.doorCycleTime; });
    plant("txtOpenMinutes", "Minutes per 24 hours the door simply stands open", K::Minutes, 0, 1440,
          [](ProjectExtras& x) -> int32_t& { return x.doorOpenMinutes; });
    plant("txtBeyondTemp", "Temperature of the adjacent space beyond the door", K::Temperature, -40, 50,
          [](ProjectExtras& x) -> int32_t& { return x.doorBeyond.temperature; });
    plant("txtBeyondHum", "Relative humidity of the adjacent space beyond the door", K::Percent, 0, 100,
          [](ProjectExtras& x) -> int32_t& { return x.doorBeyond.humidity; });
    // Doors 2 to 8 by the same rules as door 1; their fields carry the door's number.
    for (int i = 2; i <= kTrafficDoors; ++i) {
        const std::string door = " of door " + std::to_string(i);
        auto member = [i](int32_t TrafficDoor::*m) {
            return [i, m](ProjectExtras& x) -> int32_t& { return x.moreDoors[i - 2].*m; };
        };
        plant(indexedName("txtTrafficWidth", i), "Width of the opening" + door, K::Length, 500, kNoLimit,
              member(&TrafficDoor::width));
        plant(indexedName("txtTrafficHeight", i), "Height of the opening" + door, K::Length, 500, kNoLimit,
              member(&TrafficDoor::height));
        plant(indexedName("txtDoorOpenings", i), "Passages per 24 hours through door " + std::to_string(i),
              K::Count, 0, kNoLimit, member(&TrafficDoor::openings));
        plant(indexedName("txtCycleTime", i), "Seconds from opening to closed again at each passage" + door,
              K::Seconds, 0, 3600, member(&TrafficDoor::cycleTime));
        plant(indexedName("txtOpenMinutes", i),
              "Minutes per 24 hours door " + std::to_string(i) + " simply stands open", K::Minutes, 0, 1440,
              member(&TrafficDoor::openMinutes));
        plant(indexedName("txtBeyondTemp", i),
              "Temperature of the adjacent space beyond door " + std::to_string(i), K::Temperature, -40, 50,
              [i](ProjectExtras& x) -> int32_t& { return x.moreDoors[i - 2].beyond.temperature; });
        plant(indexedName("txtBeyondHum", i),
              "Relative humidity of the adjacent space beyond door " + std::to_string(i), K::Percent, 0, 100,
              [i](ProjectExtras& x) -> int32_t& { return x.moreDoors[i - 2].beyond.humidity; });
    }
    return f;
}

} // namespace

const std::vector<InputField>& plantFields() {
    static const std::vector<InputField> fields = buildPlantFields();
    return fields;
}

const InputField* findPlantField(const std::string& name) {
    for (const auto& f : plantFields())
        if (f.name == name) return &f;
    return nullptr;
}

} // namespace kelvara
