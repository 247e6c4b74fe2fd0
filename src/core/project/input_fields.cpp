#include "project/input_fields.h"

#include "project/indexed_name.h"

#include <algorithm>

namespace kelvara {

std::string surfaceWords(int s) {
    if (s == 0) return "walls 5 and 6";
    if (s == 5) return "the ceiling";
    if (s == 6) return "the floor";
    return "wall " + std::to_string(s);
}

namespace {

constexpr int32_t kNoLimit = 999999999;

std::vector<InputField> buildInputFields() {
    using K = QuantityKind;
    using W = InputWindow;
    using C = InputField::Cross;
    std::vector<InputField> f;

    // Enclosures
    f.push_back({"txtWallHeight", "Height of all walls, inside", W::Enclosures, K::Length, 2000, kNoLimit,
                 [](ProjectRecord& r) -> int32_t& { return r.wallHeight; }});
    for (int i = 1; i <= 2; ++i)
        f.push_back({indexedName("txtWallLength", i),
                     "Length of wall " + std::to_string(i) + ", inside (never shorter than wall " +
                         std::to_string(i + 2) + ")",
                     W::Enclosures, K::Length, 2000, kNoLimit,
                     [i](ProjectRecord& r) -> int32_t& { return r.wallLength[i]; }, C::NotBelow,
                     [i](ProjectRecord& r) -> int32_t& { return r.lWallLength[i + 2]; }});
    for (int i = 3; i <= 4; ++i)
        f.push_back({indexedName("txtLWallLength", i),
                     "Length of wall " + std::to_string(i) + ", inside (never longer than wall " +
                         std::to_string(i - 2) + ")",
                     W::Enclosures, K::Length, 1000, kNoLimit,
                     [i](ProjectRecord& r) -> int32_t& { return r.lWallLength[i]; }, C::NotAbove,
                     [i](ProjectRecord& r) -> int32_t& { return r.wallLength[i - 2]; }});
    for (int s = 0; s < kSurfaces; ++s)
        f.push_back({indexedName("txtIsolCount", s), "Number of insulation layers of " + surfaceWords(s),
                     W::Enclosures, K::Count, 1, kNoLimit,
                     [s](ProjectRecord& r) -> int32_t& { return r.isolCount[s]; }});
    for (int s = 0; s <= 4; ++s)
        f.push_back({indexedName("txtGlassPercent", s), "Share of glass in the area of " + surfaceWords(s),
                     W::Enclosures, K::Percent, 1, 99,
                     [s](ProjectRecord& r) -> int32_t& { return r.glassPercent[s]; }});
    for (int s = 0; s < kSurfaces; ++s)
        f.push_back({indexedName("txtIntTemp", s), "Temperature of the room beyond " + surfaceWords(s),
                     W::Enclosures, K::Temperature, -40, 50,
                     [s](ProjectRecord& r) -> int32_t& { return r.intTemp[s]; }});
    f.push_back({"txtHeaterTemp", "Temperature of the heater under the floor", W::Enclosures, K::Temperature,
                 2, 20, [](ProjectRecord& r) -> int32_t& { return r.heaterTemp; }});

    // Goods
    for (int b = 1; b < kLoads; ++b) {
        const std::string load = "load " + std::to_string(b);
        f.push_back({indexedName("txtProdWeight", b), "Net quantity of the goods of " + load, W::Goods,
                     K::Mass, 1, kNoLimit, [b](ProjectRecord& r) -> int32_t& { return r.prodWeight[b]; }});
        f.push_back({indexedName("txtProcTime", b), "Time in which " + load + " is cooled or frozen",
                     W::Goods, K::Minutes, 1, kNoLimit,
                     [b](ProjectRecord& r) -> int32_t& { return r.procTime[b]; }});
        f.push_back({indexedName("txtPackPercent", b),
                     "Mass of the containers of " + load + " as a share of the goods", W::Goods, K::Percent,
                     1, 100, [b](ProjectRecord& r) -> int32_t& { return r.packPercent[b]; }});
        f.push_back({indexedName("txtProdTemp", b), "Temperature of " + load + " when it comes in", W::Goods,
                     K::Temperature, -40, 99, [b](ProjectRecord& r) -> int32_t& { return r.prodTemp[b]; }});
        f.push_back({indexedName("txtEndTemp", b), "Temperature " + load + " must reach", W::Goods,
                     K::Temperature, -40, 99, [b](ProjectRecord& r) -> int32_t& { return r.endTemp[b]; }});
    }

    // Regime
    auto regime = [&](const char* name, const char* what, K kind, int32_t lower, int32_t upper,
                      int32_t ProjectRecord::*member) {
        f.push_back({name, what, W::Regime, kind, lower, upper,
                     [member](ProjectRecord& r) -> int32_t& { return r.*member; }});
    };
    regime("txtRoomTemp", "Temperature the cold room is kept at", K::Temperature, -40, 20,
           &ProjectRecord::roomTemp);
    regime("txtRoomHum", "Relative humidity of the room air", K::Percent, 0, 100, &ProjectRecord::roomHum);
    regime("txtVentRate", "Ventilation of the room with outside air", K::AirChanges, 0, kNoLimit,
           &ProjectRecord::ventRate);
    regime("txtGasRate", "Rate of gas flowing into the room", K::AirFlow, 0, kNoLimit,
           &ProjectRecord::gasRate);
    regime("txtGasTemp", "Temperature of the gas flowing in", K::Temperature, -40, 50,
           &ProjectRecord::gasTemp);
    regime("txtRoomOxyg", "Oxygen content of the room atmosphere", K::Percent, 0, 21,
           &ProjectRecord::roomOxyg);
    regime("txtGroundTemp", "Temperature of the ground under the room", K::Temperature, 0, 50,
           &ProjectRecord::groundTemp);
    regime("txtDoorHeight", "Height of the door opening", K::Length, 25, kNoLimit,
           &ProjectRecord::doorHeight);
    regime("txtDoorWidth", "Width of the door opening", K::Length, 25, kNoLimit, &ProjectRecord::doorWidth);
    regime("txtOpenTime", "Time the doors stand open in 24 hours", K::Minutes, 1, 1440,
           &ProjectRecord::openTime);
    regime("txtPeople", "Number of people working inside at one time", K::Count, 0, kNoLimit,
           &ProjectRecord::people);
    regime("txtSanNorm", "Outside air each person must at least be given", K::AirFlow, 0, kNoLimit,
           &ProjectRecord::sanNorm);
    regime("txtLights", "Daily average total power of the lighting", K::Power, 0, kNoLimit,
           &ProjectRecord::lights);
    regime("txtMotors", "Daily average total power of the electric motors", K::Power, 0, kNoLimit,
           &ProjectRecord::motors);
    regime("txtMiscGains", "Service heat gains as a share of the enclosure, goods and ventilation gains",
           K::Percent, 0, 100, &ProjectRecord::miscGains);
    regime("txtSafety", "Safety margin added to the total heat gain", K::Percent, 0, 100,
           &ProjectRecord::safety);
    return f;
}

// A whole number of five digits or more in groups of three, as a range reads best:
// "999 999 999", "2000", "-40".
std::string grouped(const std::string& number) {
    size_t first = 0;
    while (first < number.size() && (number[first] == '+' || number[first] == '-'))
        ++first;
    if (number.size() - first <= 4) return number;
    std::string out = number.substr(0, first);
    for (size_t i = first; i < number.size(); ++i) {
        if (i > first && (number.size() - i) % 3 == 0) out += ' ';
        out += number[i];
    }
    return out;
}

} // namespace

const std::vector<InputField>& inputFields() {
    static const std::vector<InputField> fields = buildInputFields();
    return fields;
}

const InputField* findInputField(const std::string& name) {
    for (const auto& f : inputFields())
        if (f.name == name) return &f;
    return nullptr;
}

std::string leftFieldText(const InputField& f, const ProjectRecord& r, UnitSystem units,
                          const std::string& text) {
    double value = toStored(units, f.kind, readLeadingNumber(text).value_or(0));
    if (value < f.lower) value = f.lower;
    if (value > f.upper) value = f.upper;
    // A rectangular room copies wall 1 or 2 into wall 3 or 4 as it is typed, so the cross
    // length may still be out of range: it raises a wall only up to the field's own cap.
    if (f.cross == InputField::Cross::NotBelow)
        value =
            std::min<double>(std::max<double>(value, f.crossField(const_cast<ProjectRecord&>(r))), f.upper);
    if (f.cross == InputField::Cross::NotAbove)
        value = std::min<double>(value, f.crossField(const_cast<ProjectRecord&>(r)));
    return shownText(units, f.kind, value);
}

std::string fieldTip(const InputField& f, UnitSystem units) {
    auto shown = [&](int32_t stored) {
        return grouped(formatNumber(toShown(units, f.kind, stored), fieldPattern(f.kind)));
    };
    std::string tip = f.what;
    const std::string_view suffix = unitSuffix(f.kind, units);
    if (!suffix.empty()) tip.append(",").append(suffix);
    return tip + ": " + shown(f.lower) + " to " + shown(f.upper);
}

} // namespace kelvara
