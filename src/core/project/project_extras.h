#pragma once
// Inputs of a project beyond the 1266-byte record: the plant (run time, evaporator fans,
// defrost, equipment in the room, doors by traffic). Kept only in .kelvara files; a .crf
// project has the defaults, and at the defaults every figure equals the record-only
// calculation. Whole numbers in International units, as in the record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvara {

enum class DefrostMethod : int16_t { None, Electric, HotGas };
enum class TrafficDoorProtection : int16_t { None, StripCurtain, AirCurtain };
// What lies beyond a door by traffic: the site's outdoor design air (of the Regime window), or
// an adjacent space whose air is typed in (a loading dock at 7 °C, an anteroom, a packing
// hall). A link to another room of a facility would set the typed air from that room.
enum class DoorOtherSide : int16_t { Outdoors, Typed };

// Entries of the Plant window's lists, in list order.
inline constexpr std::array<std::string_view, 3> kDefrostMethods{"None", "Electric", "Hot Gas"};
inline constexpr std::array<std::string_view, 3> kDoorProtections{"None", "Strip Curtain", "Air Curtain"};
inline constexpr std::array<std::string_view, 2> kDoorOtherSides{"Outdoor Design Air", "Adjacent Space"};
inline constexpr std::array<std::string_view, 2> kInfiltrationMethods{"Door Rule of the Regime Window",
                                                                      "Doors by Traffic"};
// What the Regime window's infiltration list shows while doors by traffic take its place.
inline constexpr std::string_view kDoorsByTrafficInUse = "Doors by Traffic (Plant Window)";

// A machine working inside the room: a forklift, a conveyor, a battery charger.
struct EquipmentItem {
    std::string name;  // at most kEquipmentNameWidth characters
    int32_t power = 0; // W
    int32_t hours = 0; // h per 24 h
    bool operator==(const EquipmentItem&) const = default;
};
inline constexpr int kEquipmentRows = 10;
inline constexpr int kEquipmentNameWidth = 40;

// The air on the far side of a door by traffic. Typed air is used only with `Typed`.
struct DoorAir {
    DoorOtherSide side = DoorOtherSide::Outdoors;
    int32_t temperature = 18; // °C
    int32_t humidity = 60;    // % relative humidity
    bool operator==(const DoorAir&) const = default;
};

// A door by its traffic: the opening, how it is used and what is beyond it. A door with no
// passages and never standing open lets nothing in.
struct TrafficDoor {
    int32_t width = 2000;    // mm
    int32_t height = 2500;   // mm
    int32_t openings = 0;    // passages per 24 h
    int32_t cycleTime = 20;  // s from opening to closed again per passage (15–25 s, ASHRAE)
    int32_t openMinutes = 0; // min per 24 h that the door simply stands open
    TrafficDoorProtection protection = TrafficDoorProtection::None;
    DoorAir beyond;
    bool operator==(const TrafficDoor&) const = default;
};
inline constexpr int kTrafficDoors = 8;

struct ProjectExtras {
    // The plant runs this many hours a day to remove a day's heat; the rest is left for
    // defrost and cycling. 24 h counts the heat gains as they are.
    int32_t runTime = 24; // h per 24 h

    // Room air less evaporating temperature. 6 K keeps a fruit or chill store at about
    // 85–90 % relative humidity (coil makers' humidity classes: 4–6 K for 90 %, 6–8 K for 85 %).
    int32_t evaporatorTd = 6; // K

    // Hours a day the people of the Regime window work in the room; all day counts them as
    // the Regime window alone does.
    int32_t peopleHours = 24; // h per 24 h

    int32_t fanPower = 0;  // W, all evaporator fan motors together
    int32_t fanHours = 24; // h per 24 h: the fans run around the clock but during defrost

    DefrostMethod defrostMethod = DefrostMethod::None;
    int32_t defrostPower = 0;    // W, heater power or the heat a hot-gas defrost brings
    int32_t defrostCount = 4;    // per 24 h: four defrosts a day is the common setting
    int32_t defrostMinutes = 30; // min each, heater on
    // Share of the defrost heat that ends up in the room. Only some 15–20 % of it melts frost
    // (Cole 1989, cited in the ASHRAE Refrigeration Handbook, chapter on refrigerated-facility
    // loads); the rest warms coil, tray and air, and most of it reaches the room.
    int32_t defrostShare = 80; // %

    std::array<EquipmentItem, kEquipmentRows> equipment{};

    // Infiltration through doors by their traffic (ASHRAE, Gosney–Olama) in place of the door
    // rule of the Regime window.
    bool doorTraffic = false;
    int32_t doorWidth = 2000;    // mm
    int32_t doorHeight = 2500;   // mm
    int32_t doorOpenings = 0;    // passages per 24 h
    int32_t doorCycleTime = 20;  // s from opening to closed again per passage (15–25 s, ASHRAE)
    int32_t doorOpenMinutes = 0; // min per 24 h that the door simply stands open
    TrafficDoorProtection doorProtection = TrafficDoorProtection::None;
    // The fields above are door 1, as files before several doors have it; doors 2 to 8 follow.
    DoorAir doorBeyond;
    std::array<TrafficDoor, kTrafficDoors - 1> moreDoors{};

    // Every door by traffic, door 1 first.
    std::array<TrafficDoor, kTrafficDoors> trafficDoors() const {
        std::array<TrafficDoor, kTrafficDoors> doors;
        doors[0] = {doorWidth,       doorHeight,     doorOpenings, doorCycleTime,
                    doorOpenMinutes, doorProtection, doorBeyond};
        for (size_t i = 1; i < doors.size(); ++i)
            doors[i] = moreDoors[i - 1];
        return doors;
    }

    bool operator==(const ProjectExtras&) const = default;
};

} // namespace kelvara
