#pragma once
// The "extras" object of a .kelvara file: the inputs beyond the record, one line per key.
// Walked by both directions of the file (JsonFieldWriter, JsonFieldReader), so a key is
// named once: io.number("run_time_h", e.runTimeHours), io.integer(key, int32_t&),
// io.flag(key, bool&), io.text(key, std::string&), io.choice(key, int16_t&, list),
// io.group(key, [&] {...}) for an object, io.rows(key, std::vector<Row>&, most, [&](Row& row) {...})
// for a list of like rows, at most as many as the window holds. Every key here is optional: a file without it
// gets the default, at which nothing changes. Describe each key in data/kelvara-project.schema.json under
// "$defs"/"extras".
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "project/project_extras.h"

namespace kelvara {

inline const std::vector<std::string>& defrostMethodList() {
    static const std::vector<std::string> list(kDefrostMethods.begin(), kDefrostMethods.end());
    return list;
}
inline const std::vector<std::string>& doorOtherSideList() {
    static const std::vector<std::string> list(kDoorOtherSides.begin(), kDoorOtherSides.end());
    return list;
}
inline const std::vector<std::string>& doorProtectionList() {
    static const std::vector<std::string> list(kDoorProtections.begin(), kDoorProtections.end());
    return list;
}

// A list choice kept as an enumeration, walked as the position the file's list names.
template <class IO, class Enum>
void walkChoice(IO& io, const char* key, Enum& value, const std::vector<std::string>& list) {
    int16_t position = static_cast<int16_t>(value);
    io.choice(key, position, list);
    if constexpr (!std::is_const_v<Enum>) value = static_cast<Enum>(position);
}

template <class IO, class Extras> void walkExtras(IO& io, Extras& x) {
    // The writer leaves out what is at its default, so a project without plant inputs has an
    // empty "extras", as a .crf project would have.
    constexpr bool writing = std::is_const_v<Extras>;
    static const ProjectExtras defaults;
    auto changed = [](const auto& value, const auto& fallback) { return !writing || !(value == fallback); };
    auto integer = [&](const char* key, auto& value, const auto& fallback) {
        if (changed(value, fallback)) io.integer(key, value);
    };
    io.optionalKeys([&] {
        integer("run_time_h_per_24h", x.runTime, defaults.runTime);
        integer("evaporator_temperature_difference_k", x.evaporatorTd, defaults.evaporatorTd);
        integer("fan_power_w", x.fanPower, defaults.fanPower);
        integer("fan_hours_per_24h", x.fanHours, defaults.fanHours);
        integer("people_hours_per_24h", x.peopleHours, defaults.peopleHours);
        if (changed(x.defrostMethod, defaults.defrostMethod))
            walkChoice(io, "defrost", x.defrostMethod, defrostMethodList());
        integer("defrost_power_w", x.defrostPower, defaults.defrostPower);
        integer("defrosts_per_24h", x.defrostCount, defaults.defrostCount);
        integer("defrost_min", x.defrostMinutes, defaults.defrostMinutes);
        integer("defrost_share_into_room_percent", x.defrostShare, defaults.defrostShare);
        // The rows up to the last one in use, so each keeps its place in the window.
        std::vector<EquipmentItem> rows;
        if constexpr (writing) {
            size_t used = 0;
            for (size_t i = 0; i < x.equipment.size(); ++i)
                if (x.equipment[i] != EquipmentItem{}) used = i + 1;
            rows.assign(x.equipment.begin(), x.equipment.begin() + used);
        }
        if (!writing || !rows.empty())
            io.rows("equipment", rows, x.equipment.size(), [&](EquipmentItem& row) {
                io.text("name", row.name);
                io.integer("power_w", row.power);
                io.integer("hours_per_24h", row.hours);
            });
        if constexpr (!writing) std::copy(rows.begin(), rows.end(), x.equipment.begin());
        if (changed(x.doorTraffic, defaults.doorTraffic)) io.flag("doors_by_traffic", x.doorTraffic);
        integer("traffic_door_width_mm", x.doorWidth, defaults.doorWidth);
        integer("traffic_door_height_mm", x.doorHeight, defaults.doorHeight);
        integer("door_passages_per_24h", x.doorOpenings, defaults.doorOpenings);
        integer("door_open_s_per_passage", x.doorCycleTime, defaults.doorCycleTime);
        integer("door_standing_open_min_per_24h", x.doorOpenMinutes, defaults.doorOpenMinutes);
        if (changed(x.doorProtection, defaults.doorProtection))
            walkChoice(io, "door_protection", x.doorProtection, doorProtectionList());
        // The air beyond door 1, and doors 2 to 8 as rows of their own.
        if (changed(x.doorBeyond.side, defaults.doorBeyond.side))
            walkChoice(io, "door_beyond", x.doorBeyond.side, doorOtherSideList());
        integer("door_beyond_temperature_c", x.doorBeyond.temperature, defaults.doorBeyond.temperature);
        integer("door_beyond_humidity_percent", x.doorBeyond.humidity, defaults.doorBeyond.humidity);
        std::vector<TrafficDoor> doors;
        if constexpr (writing) {
            size_t used = 0;
            for (size_t i = 0; i < x.moreDoors.size(); ++i)
                if (x.moreDoors[i] != TrafficDoor{}) used = i + 1;
            doors.assign(x.moreDoors.begin(), x.moreDoors.begin() + used);
        }
        if (!writing || !doors.empty())
            io.rows("more_doors", doors, x.moreDoors.size(), [&](TrafficDoor& door) {
                io.integer("width_mm", door.width);
                io.integer("height_mm", door.height);
                io.integer("passages_per_24h", door.openings);
                io.integer("open_s_per_passage", door.cycleTime);
                io.integer("standing_open_min_per_24h", door.openMinutes);
                walkChoice(io, "protection", door.protection, doorProtectionList());
                walkChoice(io, "beyond", door.beyond.side, doorOtherSideList());
                io.integer("beyond_temperature_c", door.beyond.temperature);
                io.integer("beyond_humidity_percent", door.beyond.humidity);
            });
        if constexpr (!writing) std::copy(doors.begin(), doors.end(), x.moreDoors.begin());
    });
}

} // namespace kelvara
