#include "views/calculation_sheet.h"

#include <functional>
#include <iterator>
#include <map>
#include <string_view>

#include "calc/working.h"
#include "views/plant_lines.h"

namespace kelvara {

namespace {

// A name ending in '*' stands for every name that begins with the rest ("Through *"), one
// beginning with '*' for every name that ends with it ("* defrost power").
bool nameMatches(std::string_view pattern, std::string_view name) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    if (!pattern.empty() && pattern.front() == '*')
        return name.size() >= pattern.size() - 1 && name.ends_with(pattern.substr(1));
    return pattern == name;
}

const Quantity* lookUp(const Working& w, std::string_view pattern) {
    for (const Quantity& q : w)
        if (nameMatches(pattern, q.name)) return &q;
    return nullptr;
}

// The symbol of each quantity the calculation records, by name.
constexpr std::pair<std::string_view, std::string_view> kSymbols[] = {
    {"Area of wall 5", "A_5"},
    {"Area of wall 6", "A_6"},
    {"Area", "A"},
    {"Glazed area", "A_g"},
    {"Insulation thickness per layer", "d"},
    {"Insulation layers", "n"},
    {"Insulation conductivity", "\u03BB"},
    {"Insulation resistance", "R_ins"},
    {"Construction resistance", "R_c"},
    {"Outer surface resistance", "R_se"},
    {"Inner surface resistance", "R_si"},
    {"U-value", "U"},
    {"Temperature beyond", "t_b"},
    {"Room temperature", "t_r"},
    {"Temperature difference", "\u0394T"},
    {"Glass resistance", "R_gl"},
    {"U-value of the glazing", "U_g"},
    {"Transmission", "Q_t"},
    {"Latitude", "lat"},
    {"Attic overtemperature", "\u0394T_a"},
    {"Solar intensity on wall 5*", "I_5"},
    {"Solar intensity on wall 6*", "I_6"},
    {"Solar intensity*", "I"},
    {"Solar factor*", "f_s"},
    {"Absorptance", "\u03B1"},
    {"Solar gain", "Q_s"},
    {"Oxygen in the room", "O_2"},
    {"Oxygen factor*", "f_O2"},
    {"Mass", "m"},
    {"Respiration heat at 0 \u00B0C", "q_r0"},
    {"Respiration coefficient", "k"},
    {"Respiration of the load at 0 \u00B0C", "Q_r0"},
    {"Initial temperature", "t_1"},
    {"Final temperature", "t_2"},
    {"Freezing point", "t_f"},
    {"Process time", "\u03C4"},
    {"Water content", "w"},
    {"Latent heat of water", "L"},
    {"Specific heat above freezing", "c_a"},
    {"Specific heat below freezing", "c_b"},
    {"Frozen fraction at the final temperature", "\u03C8_2"},
    {"Frozen fraction at the initial temperature", "\u03C8_1"},
    {"Sensible heat above freezing", "q_a"},
    {"Latent heat", "q_L"},
    {"Sensible heat below freezing", "q_b"},
    {"Product heat", "q"},
    {"Product cooling", "Q_p"},
    {"Mean temperature", "t_m"},
    {"Respiration", "Q_r"},
    {"Container specific heat", "c_c"},
    {"Container mass share", "p_c"},
    {"Container heat", "Q_c"},
    {"Room relative humidity", "\u03C6_r"},
    {"Room saturation pressure", "p_s,r"},
    {"Room humidity ratio", "x_r"},
    {"Room air density", "\u03C1"},
    {"Room air enthalpy", "h_r"},
    {"Outdoor temperature", "t_o"},
    {"Outdoor relative humidity", "\u03C6_o"},
    {"Outdoor saturation pressure", "p_s,o"},
    {"Outdoor humidity ratio", "x_o"},
    {"Outdoor air enthalpy", "h_o"},
    {"Enthalpy difference", "\u0394h"},
    {"Room volume", "V"},
    {"Air changes through doors*", "n_e"},
    {"Air changes", "n_a"},
    {"Air flow through the open door*", "q_d"},
    {"Air flow", "q_v"},
    {"Fresh air per person", "q_1"},
    {"People", "N"},
    {"People working time per 24 h", "t_N"},
    {"Fresh air for the people*", "q_N"},
    {"Gas flow", "q_g"},
    {"Gas density*", "\u03C1_g"},
    {"Gas specific heat", "c_p"},
    {"Gas temperature", "t_g"},
    {"Temperature beyond the vestibule", "t_b"},
    {"Vestibule temperature", "t_v"},
    {"Saturation pressure at the vestibule temperature", "p_s,v"},
    {"Saturated humidity ratio at the vestibule temperature", "x_s,v"},
    {"Enthalpy of outdoor air at the vestibule temperature", "h_v"},
    {"Door height", "H"},
    {"Door width", "W"},
    {"Opening area", "A_d"},
    {"Time open per 24 h", "t_open"},
    {"Door protection factor", "f_p"},
    {"Enclosures, goods and ventilation or gas", "Q_b"},
    {"Service share", "s"},
    {"Heat per person*", "q_p"},
    {"Lighting power", "P_l"},
    {"Motor power", "P_m"},
    {"Safety margin", "s_f"},
    {"Safety allowance on the total", "Q_sf"},
    {"Heat load with the safety allowance", "Q_L"},
    // The plant
    {"Fan motor power", "P_fan"},
    {"Fan running time per 24 h", "t_fan"},
    {"Fan running time entered", "t_fan,in"},
    {"Defrost time per 24 h", "t_def,24"},
    {"* defrost power", "P_def"},
    {"Defrosts per 24 h", "n_def"},
    {"Minutes per defrost", "t_def"},
    {"Share of the defrost heat reaching the room", "s_def"},
    {"No defrost", "Q_def"},
    {"*, power", "P_eq"},
    {"*, hours per 24 h", "t_eq"},
    {"Fans, defrost and equipment", "Q_p"},
    {"Mean Load incl. Plant", "Q_m"},
    {"Mean load incl. plant", "Q_m"},
    {"*, product and container heat", "Q_b"},
    {"*, processing time", "\u03C4_b"},
    {"Gains going on all day", "Q_24"},
    {"Batch heat, each batch once*", "E_b"},
    {"Heat Removed per Day", "E_d"},
    {"Evaporator Fans", "Q_fan"},
    {"Defrost", "Q_def"},
    {"Equipment in the Room", "Q_eq"},
    {"Required Refrigeration Capacity", "Q_0"},
    {"Design Evaporating Temperature", "t_e"},
    {"Run time of the plant", "t_run"},
    {"Room air less evaporating temperature", "\u0394T_e"},
    // Doors by traffic
    {"Door area", "A_d"},
    {"Door openings per 24 h", "n_o"},
    {"Doorway flow factor", "D_f"},
    {"Density factor", "F_m"},
    {"Effectiveness of the door protection", "E"},
    {"Mean air flow through the door", "V_m"},
    {"Air flow through the fully open door", "V_o"},
    {"Share of the day the door is open", "D_t"},
    {"Time open per opening", "t_p"},
    {"Time standing open per 24 h", "t_s"},
    {"Outdoor air density", "\u03C1_o"},
    {"Temperature beyond the door", "t_o"},
    {"Relative humidity beyond the door", "\u03C6_o"},
    {"Air density beyond the door", "\u03C1_o"},
    {"Air enthalpy beyond the door", "h_o"},
    {"infiltration", "Q_d"},
    // Sensible and latent heat
    {"Latent heat of water vapour", "h_fg"},
    {"Ventilation, heat gain", "Q_vent"},
    {"Ventilation, humidity ratio of the air coming in", "x_o"},
    {"Ventilation, enthalpy difference", "\u0394h_vent"},
    {"Ventilation, latent share", "f_L,vent"},
    {"Ventilation, latent part", "Q_L,vent"},
    {"Infiltration, heat gain", "Q_inf"},
    {"Infiltration, humidity ratio of the air coming in", "x_in"},
    {"Infiltration, enthalpy difference", "\u0394h_inf"},
    {"Infiltration, latent share", "f_L,inf"},
    {"Infiltration, latent part", "Q_L,inf"},
    {"heat gain", "Q_d"},
    {"humidity ratio of the air coming in", "x_b"},
    {"enthalpy difference", "\u0394h"},
    {"latent share", "f_L"},
    {"latent part", "Q_L"},
    {"People, latent part", "Q_L,p"},
    {"Latent heat per person*", "q_L,p"},
    {"Latent Heat", "Q_lat"},
    {"Latent heat of the mean load", "Q_lat"},
    {"Sensible Heat", "Q_sens"},
    {"Sensible heat of the mean load", "Q_sens"},
    {"Sensible Heat Ratio", "SHR"},
    {"DT1 at the design condition", "DT1"},
    {"DT1 at SC2", "DT1_SC2"},
    {"Unit Cooler Capacity at SC2", "Q_SC2"},
};

// The number of a load or a door that a quantity belongs to ("Load 2, processing time"),
// or empty.
std::string_view indexOf(std::string_view name) {
    for (std::string_view prefix : {"Load ", "Door "}) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = name.substr(prefix.size());
        const size_t digits = rest.find_first_not_of("0123456789");
        if (digits != 0 && digits != std::string_view::npos && rest[digits] == ',')
            return rest.substr(0, digits);
    }
    return {};
}

std::string symbolOf(std::string_view name) {
    const std::string_view index = indexOf(name);
    const std::string suffix = index.empty() ? "" : "," + std::string(index);
    // A door's quantity has the symbol of the quantity, with the door's number.
    const std::string_view own =
        name.starts_with("Door ") && !index.empty() ? name.substr(5 + index.size() + 2) : name;
    for (const auto& [pattern, symbol] : kSymbols)
        if (nameMatches(pattern, name) || nameMatches(pattern, own)) return std::string(symbol) + suffix;
    return "Q"; // the rows' own values
}

using Condition = std::function<bool(const Working&)>;

Condition with(std::string_view name) {
    return [name](const Working& w) { return lookUp(w, name) != nullptr; };
}
Condition both(Condition a, Condition b) {
    return [a, b](const Working& w) { return a(w) && b(w); };
}
Condition above(std::string_view name, double limit) {
    return [name, limit](const Working& w) {
        const Quantity* q = lookUp(w, name);
        return q && q->value > limit;
    };
}
Condition below(std::string_view name, double limit) {
    return [name, limit](const Working& w) {
        const Quantity* q = lookUp(w, name);
        return q && q->value < limit;
    };
}

// How a quantity follows from others. The pattern names the operands in braces; "·" is a
// product, written "×" between numbers. The first derivation of a name whose condition holds
// and whose operands were all recorded is the one shown; an empty pattern marks a derived
// value with nothing to show (a heat that this case of the method leaves at 0).
struct Derivation {
    std::string_view name;
    std::string pattern;
    Condition when = {};
    bool floorsAtZero = false; // the gain is never negative: "max(0, …)" when it was cut
};

// The saturation pressure over ice at 0 °C and below, over water above.
std::vector<Derivation> saturation(std::string_view name, std::string_view temperature) {
    const std::string t = "{" + std::string(temperature) + "}";
    return {{name, "exp(23.7 - 4110 / (238 + " + t + "))", above(temperature, 0)},
            {name, "100\u00B710^(11.53\u00B7log10(140 + " + t + ") - 23.9591)"}};
}

const std::vector<Derivation>& derivations() {
    static const std::vector<Derivation> table = [] {
        std::vector<Derivation> d = {
            // Enclosures
            {"Area", "{Area of wall 5} + {Area of wall 6}"},
            {"Insulation resistance", "{Insulation layers}\u00B7{Insulation thickness per layer} / "
                                      "(1000\u00B7{Insulation conductivity})"},
            {"Insulation resistance", ""},
            {"U-value",
             "1 / ({Inner surface resistance} + {Insulation resistance} + {Construction resistance} + "
             "{Outer surface resistance})"},
            {"U-value of the glazing",
             "1 / ({Outer surface resistance} + {Glass resistance} + {Inner surface resistance})"},
            {"Temperature difference", "{Vestibule temperature} - {Room temperature}"},
            {"Temperature difference", "{Gas temperature} - {Room temperature}"},
            {"Temperature difference", "{Temperature beyond} - {Room temperature}"},
            {"Transmission",
             "({Area} - {Glazed area})\u00B7{U-value}\u00B7{Temperature difference} + "
             "{Glazed area}\u00B7{U-value of the glazing}\u00B7{Temperature difference}",
             with("U-value of the glazing"), true},
            {"Transmission", "{U-value}\u00B7{Area}\u00B7{Temperature difference}", {}, true},
            {"Attic overtemperature", "35 - 0.5\u00B7abs({Latitude})"},
            {"Solar gain", "{Area}\u00B7{U-value}\u00B7{Attic overtemperature}", {}, true},
            {"Solar gain",
             "{U-value}\u00B7({Solar intensity on wall 6*}\u00B7{Area of wall 6} + "
             "{Solar intensity on wall 5*}\u00B7{Area of wall 5})\u00B7{Solar factor*}\u00B7{Absorptance}",
             {},
             true},
            {"Solar gain",
             "{Area}\u00B7{U-value}\u00B7{Solar intensity (*}\u00B7{Solar factor*}\u00B7{Absorptance}",
             {},
             true},
            {"Through *", "{Transmission} + {Solar gain}"},
            {"Through *", "{Transmission}"},
            // Goods
            {"Oxygen factor*", "{Oxygen in the room} / 21"},
            {"Respiration of the load at 0 \u00B0C",
             "{Mass}\u00B7{Respiration heat at 0 \u00B0C}\u00B7{Oxygen factor*}"},
            {"Frozen fraction at the final temperature",
             "1.105 / (0.31\u00B7ln(10) / ln(1 - abs({Freezing point}) + abs({Final temperature})) + 1)"},
            {"Frozen fraction at the initial temperature",
             "1.105 / (0.31\u00B7ln(10) / ln(1 - abs({Freezing point}) + abs({Initial temperature})) + 1)"},
            {"Sensible heat above freezing",
             "({Initial temperature} - {Freezing point})\u00B7{Specific heat above freezing}",
             with("Specific heat below freezing")},
            {"Sensible heat above freezing",
             "{Specific heat above freezing}\u00B7({Initial temperature} - {Final temperature})"},
            {"Sensible heat above freezing", ""},
            {"Latent heat",
             "{Water content}\u00B70.01\u00B7{Latent heat of water}\u00B7({Frozen fraction at the final "
             "temperature} - {Frozen fraction at the initial temperature})"},
            {"Latent heat", "{Water content}\u00B70.01\u00B7{Latent heat of water}\u00B7{Frozen fraction at "
                            "the final temperature}"},
            {"Latent heat", ""},
            {"Sensible heat below freezing",
             "({Freezing point} - {Final temperature})\u00B7{Specific heat below freezing}",
             with("Specific heat above freezing")},
            {"Sensible heat below freezing",
             "({Initial temperature} - {Final temperature})\u00B7{Specific heat below freezing}"},
            {"Sensible heat below freezing", ""},
            {"Product heat",
             "{Sensible heat above freezing} + {Latent heat} + {Sensible heat below freezing}"},
            {"Product cooling", "1000\u00B7{Mass}\u00B7{Product heat} / {Process time}"},
            {"Mean temperature", "({Initial temperature} + {Final temperature}) / 2"},
            {"Respiration", "{Respiration of the load at 0 \u00B0C}\u00B7exp({Respiration "
                            "coefficient}\u00B7{Mean temperature})"},
            {"Respiration", "{Respiration of the load at 0 \u00B0C}\u00B7exp({Respiration "
                            "coefficient}\u00B7{Room temperature})"},
            {"Container heat", "1000\u00B7({Initial temperature} - {Final "
                               "temperature})\u00B7{Mass}\u00B7{Container specific heat}"
                               "\u00B7{Container mass share} / 100 / {Process time}"},
            {"From Load *", "{Product cooling} + {Respiration} + {Container heat}"},
            {"From Load *", "{Respiration}"},
            // Moist air, ventilation and gas
            {"Room humidity ratio",
             "622\u00B70.01\u00B7{Room relative humidity}\u00B7{Room saturation pressure} / (101325 - "
             "0.01\u00B7{Room relative humidity}\u00B7{Room saturation pressure})"},
            {"Outdoor humidity ratio",
             "622\u00B70.01\u00B7{Outdoor relative humidity}\u00B7{Outdoor saturation pressure} / (101325 - "
             "0.01\u00B7{Outdoor relative humidity}\u00B7{Outdoor saturation pressure})"},
            {"Saturated humidity ratio at the vestibule temperature",
             "622\u00B7{Saturation pressure at the vestibule temperature} / (101325 - {Saturation pressure "
             "at the "
             "vestibule temperature})"},
            {"Room air density",
             "101325 / 9.80665 / (29.27\u00B7({Room temperature} + 273)) - 0.0129\u00B7{Room relative "
             "humidity} / "
             "100\u00B7{Room saturation pressure} / 9.80665 / ({Room temperature} + 273)"},
            {"Room air enthalpy", "4.1868\u00B7(0.24\u00B7{Room temperature} + {Room humidity ratio} / "
                                  "1000\u00B7(595 + 0.47\u00B7{Room temperature}))"},
            {"Outdoor air enthalpy",
             "4.1868\u00B7(0.24\u00B7{Outdoor temperature} + {Outdoor humidity ratio} / "
             "1000\u00B7(595 + 0.47\u00B7{Outdoor temperature}))"},
            {"Enthalpy of outdoor air at the vestibule temperature",
             "4.1868\u00B7(0.24\u00B7{Vestibule temperature} + min({Outdoor humidity ratio}, {Saturated "
             "humidity "
             "ratio at the vestibule temperature}) / 1000\u00B7(595 + 0.47\u00B7{Vestibule temperature}))"},
            {"Enthalpy difference", "max({Enthalpy of outdoor air at the vestibule temperature}, {Room air "
                                    "enthalpy}) - {Room air enthalpy}"},
            {"Enthalpy difference", "{Outdoor air enthalpy} - {Room air enthalpy}"},
            {"Enthalpy difference", "{Air enthalpy beyond the door} - {Room air enthalpy}"},
            {"Temperature difference", "{Temperature beyond the door} - {Room temperature}"},
            {"Temperature difference", "{Outdoor temperature} - {Room temperature}",
             with("Doorway flow factor")},
            {"Air changes", "max({Air changes through doors*}\u00B7{Door protection factor}, 0)"},
            {"Air changes through doors*", "72.5119 / ln({Room volume}) - 8.47967",
             both(above("Room volume", 1), below("Room temperature", 0))},
            {"Air changes through doors*", "98.4527 / ln({Room volume}) - 11.8231", above("Room volume", 1)},
            {"Air changes through doors*", ""},
            {"Air flow", "{Air changes}\u00B7{Room volume} / 24"},
            {"Fresh air for the people*", "{Fresh air per person}\u00B7{People}"},
            {"Gas density*", "101325 / 9.80665 / (29.27\u00B7({Room temperature} + 273))"},
            {"Gas specific heat", "4.1868\u00B7(0.2388 + 0.000015\u00B7{Room temperature} + "
                                  "0.0000000073\u00B7{Room temperature}^2)"},
            {"From Ventilation/Gas",
             "{Gas flow}\u00B7{Gas density*}\u00B7{Gas specific heat}\u00B7{Temperature difference} / 3.6",
             {},
             true},
            {"From Ventilation/Gas",
             "{Enthalpy difference}\u00B7{Room air density}\u00B7{Fresh air for the people*} / 3.6",
             {},
             true},
            {"From Ventilation/Gas",
             "{Room air density}\u00B7{Air changes}\u00B7{Room volume}\u00B7{Enthalpy difference} / 86.4",
             {},
             true},
            // Doors
            {"Vestibule temperature", "max({Temperature beyond the vestibule}, {Room temperature})"},
            {"Opening area", "{Door height} / 1000\u00B7{Door width} / 1000"},
            {"Air flow through the open door*", "3.6\u00B70.00000095\u00B7{Door height}^1.5\u00B7{Door "
                                                "width}\u00B7\u221A({Temperature difference})"},
            // Doors by traffic
            {"Door area", "{Door width} / 1000\u00B7{Door height} / 1000"},
            {"Density factor", "(2 / (1 + ({Room air density} / {Outdoor air density})^(1 / 3)))^1.5"},
            {"Density factor",
             "(2 / (1 + ({Room air density} / {Air density beyond the door})^(1 / 3)))^1.5"},
            {"Air flow through the fully open door",
             "3600\u00B70.221\u00B7{Door area}\u00B7\u221A(max(0, 1 - {Air density beyond the door} / {Room "
             "air "
             "density}))\u00B7\u221A(9.81\u00B7{Door height} / 1000)\u00B7{Density factor}",
             with("Air density beyond the door")},
            {"Air flow through the fully open door",
             "3600\u00B70.221\u00B7{Door area}\u00B7\u221A(max(0, 1 - {Outdoor air density} / {Room air "
             "density}))\u00B7\u221A(9.81\u00B7{Door height} / 1000)\u00B7{Density factor}"},
            {"Share of the day the door is open",
             "min(1, ({Door openings per 24 h}\u00B7{Time open per opening} + 60\u00B7{Time standing open "
             "per 24 h}) / 86400)"},
            {"Mean air flow through the door",
             "{Air flow through the fully open door}\u00B7{Share of the day the door is open}\u00B7{Doorway "
             "flow factor}\u00B7(1 - {Effectiveness of the door protection})"},
            {"infiltration",
             "{Mean air flow through the door}\u00B7{Room air density}\u00B7{Enthalpy difference} / 3.6",
             {},
             true},
            {"From Infiltration",
             "{Mean air flow through the door}\u00B7{Room air density}\u00B7{Enthalpy "
             "difference} / 3.6",
             {},
             true},
            {"From Infiltration",
             "{Room air density}\u00B7{Air flow through the open door*} / 3.6\u00B7{Enthalpy difference}"
             "\u00B7{Time open per 24 h} / 1440",
             {},
             true},
            {"From Infiltration",
             "{Room air density}\u00B7{Room volume}\u00B7{Air changes}\u00B7{Enthalpy difference} / 86.4",
             {},
             true},
            // Service
            {"Service", "{Service share} / 100\u00B7{Enclosures, goods and ventilation or gas}"},
            {"Heat per person*", "270 - 6\u00B7{Room temperature}"},
            {"From People",
             "{Heat per person*}\u00B7{People}\u00B7{People working time per 24 h} / 24",
             {},
             true},
            {"From People", "{Heat per person*}\u00B7{People}", {}, true},
            {"From Lights", "{Lighting power}"},
            {"From El. Motors", "{Motor power}"},
            // Safety
            {"Safety allowance on the total", "{Safety margin}\u00B7{Total} / 100"},
            {"Heat load with the safety allowance", "{Total} + {Safety allowance on the total}"},
            // The plant
            {"Evaporator Fans", "{Fan motor power}\u00B7{Fan running time per 24 h} / 24", {}, true},
            {"Fan running time per 24 h", "", with("Fan running time entered")},
            {"Defrost time per 24 h", "min(24, {Defrosts per 24 h}\u00B7{Minutes per defrost} / 60)"},
            {"Defrost",
             "{* defrost power}\u00B7{Defrost time per 24 h} / 24\u00B7{Share of the defrost heat reaching "
             "the "
             "room} / 100",
             {},
             true},
            {"Mean Load incl. Plant", "({Heat load with the safety allowance} + {Fans, defrost and "
                                      "equipment}\u00B7(1 + {Safety margin} / 100)) / 1000"},
            {"Gains going on all day", "{Mean load incl. plant}", {}, true},
            {"Batch heat, each batch once*", ""},
            {"Heat Removed per Day",
             "{Gains going on all day}\u00B724 / 1000 + {Batch heat, each batch once*}",
             with("*, processing time")},
            {"Heat Removed per Day", "{Gains going on all day}\u00B724 / 1000"},
            {"Required Refrigeration Capacity",
             "{Mean load incl. plant}\u00B724 / {Run time of the plant} / 1000"},
            {"Design Evaporating Temperature",
             "{Room temperature} - {Room air less evaporating temperature}"},
            // Sensible and latent heat: a door's own quantities are looked up as the door's.
            {"Ventilation, latent share",
             "min(1, max(0, ({Ventilation, humidity ratio of the air coming in} - {Room humidity ratio}) / "
             "1000\u00B7{Latent heat of water vapour} / {Ventilation, enthalpy difference}))"},
            {"Infiltration, latent share",
             "min(1, max(0, ({Infiltration, humidity ratio of the air coming in} - {Room humidity ratio}) / "
             "1000\u00B7{Latent heat of water vapour} / {Infiltration, enthalpy difference}))"},
            {"latent share",
             "min(1, max(0, ({humidity ratio of the air coming in} - {Room humidity ratio}) / "
             "1000\u00B7{Latent heat of water vapour} / {enthalpy difference}))"},
            {"Ventilation, latent part", "{Ventilation, heat gain}\u00B7{Ventilation, latent share}"},
            {"Infiltration, latent part", "{Infiltration, heat gain}\u00B7{Infiltration, latent share}"},
            {"People, latent part",
             "{Latent heat per person*}\u00B7{People}\u00B7{People working time per 24 h} / 24"},
            {"People, latent part", "{Latent heat per person*}\u00B7{People}"},
            {"latent part", "{heat gain}\u00B7{latent share}"},
            {"Latent heat per person*", "min(45, {Heat per person})"},
            {"Sensible Heat", "({Mean load incl. plant} - {Latent heat of the mean load}) / 1000"},
            {"Sensible Heat Ratio", "{Sensible heat of the mean load} / {Mean load incl. plant}"},
            {"Unit Cooler Capacity at SC2",
             "{Required Refrigeration Capacity}\u00B7{DT1 at SC2} / {DT1 at the design condition}"},
        };
        for (auto [name, t] :
             {std::pair<std::string_view, std::string_view>{"Room saturation pressure", "Room temperature"},
              {"Outdoor saturation pressure", "Outdoor temperature"},
              {"Saturation pressure at the vestibule temperature", "Vestibule temperature"}}) {
            for (Derivation& s : saturation(name, t))
                d.push_back(std::move(s));
        }
        return d;
    }();
    return table;
}

std::string shownSi(const Quantity& q) {
    return shownQuantity(q.name, q.value, q.measure, UnitSystem::International).value;
}

// The pattern written in symbols and in numbers; false when an operand was not recorded.
// `scope` ("Door 2, ") looks an operand up among that door's quantities first.
bool fillIn(std::string_view pattern, const Working& w, std::string& symbols, std::string& numbers,
            const std::string& scope = {}) {
    symbols.clear();
    numbers.clear();
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const size_t end = pattern.find('}', i);
            const std::string_view operand = pattern.substr(i + 1, end - i - 1);
            const Quantity* q = scope.empty() ? nullptr : lookUp(w, scope + std::string(operand));
            if (!q) q = lookUp(w, operand);
            if (!q) return false;
            symbols += symbolOf(q->name);
            const std::string value = shownSi(*q);
            numbers += value.rfind('-', 0) == 0 ? "(" + value + ")" : value;
            i = end + 1;
        } else if (pattern.compare(i, 2, "\u00B7") == 0) {
            symbols += "\u00B7";
            numbers += " \u00D7 ";
            i += 2;
        } else if (pattern.compare(i, 3, " - ") == 0) {
            symbols += " \u2212 ";
            numbers += " - ";
            i += 3;
        } else {
            symbols += pattern[i];
            numbers += pattern[i];
            ++i;
        }
    }
    return true;
}

bool isDerived(const Quantity& q, const Working& w, SheetLine& line) {
    // A door's own quantity ("Door 2, Door area") is derived as the door's, from the door's.
    const std::string_view index = indexOf(q.name);
    const std::string scope =
        q.name.starts_with("Door ") && !index.empty() ? "Door " + std::string(index) + ", " : "";
    const std::string_view name = std::string_view(q.name).substr(scope.size());
    for (const Derivation& d : derivations()) {
        if (!nameMatches(d.name, name) || (d.when && !d.when(w))) continue;
        if (d.pattern.empty()) return true;
        std::string symbols, numbers;
        if (!fillIn(d.pattern, w, symbols, numbers, scope)) continue;
        if (d.floorsAtZero && q.value == 0) {
            symbols = "max(0, " + symbols + ")";
            numbers = "max(0, " + numbers + ")";
        }
        line.formula = symbols;
        // A single operand needs no second writing.
        if (d.pattern.front() != '{' || d.pattern.find('{', 1) != std::string_view::npos)
            line.substituted = numbers;
        return true;
    }
    return false;
}

// The total is the sum of the rows above it, each as the table shows it; a row of nought
// adds nothing and is left out.
void sumOfRows(const LoadResults& results, SheetLine& line) {
    line.formula = "\u03A3Q";
    for (int i = 0; i < static_cast<int>(GainRow::Total); ++i) {
        const ShownRow& row = results.gains[i];
        if (!row.present || row.watts == 0) continue;
        const std::string value =
            shownQuantity("", row.watts, Measure::HeatFlow, UnitSystem::International).value;
        line.substituted += (line.substituted.empty() ? "" : " + ") + value;
    }
}

// The equipment's gain is a sum over as many machines as the project names, each by its own
// symbols (P_eq,1, t_eq,1 for the first machine listed); one that adds nothing is left out.
void sumOfEquipment(const Working& w, SheetLine& line) {
    std::string symbols, sum;
    double watts = 0;
    int machine = 0;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        if (!w[i].name.ends_with(", power")) continue;
        const std::string n = std::to_string(++machine);
        if (w[i].value * w[i + 1].value == 0) continue;
        symbols += std::string(symbols.empty() ? "" : " + ") + "P_eq," + n + "\u00B7t_eq," + n;
        sum += (sum.empty() ? "" : " + ") + shownSi(w[i]) + " \u00D7 " + shownSi(w[i + 1]);
        watts += w[i].value * w[i + 1].value;
    }
    if (sum.empty()) return;
    line.formula = "(" + symbols + ") / 24";
    line.substituted = "(" + sum + ") / 24";
    if (watts < 0) {
        line.formula = "max(0, " + line.formula + ")";
        line.substituted = "max(0, " + line.substituted + ")";
    }
}

// A batch's cooling is removed once a day at most: the gains going on all day leave it out,
// and it is counted on its own for its processing time or a day, whichever is shorter.
void batchTerms(const Working& w, SheetLine& line) {
    std::string symbols, numbers;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        if (!w[i].name.ends_with(", product and container heat")) continue;
        const std::string q = symbolOf(w[i].name), tau = symbolOf(w[i + 1].name);
        const bool once = line.label.starts_with("Batch heat");
        symbols += (symbols.empty() ? "" : " + ") + (once ? q + "\u00B7min(" + tau + ", 24)" : q);
        numbers += (numbers.empty() ? "" : " + ") +
                   (once ? shownSi(w[i]) + " \u00D7 min(" + shownSi(w[i + 1]) + ", 24)" : shownSi(w[i]));
    }
    if (symbols.empty()) return;
    const Quantity* margin = lookUp(w, "Safety margin");
    const std::string m = margin ? shownSi(*margin) : "0";
    if (line.label.starts_with("Batch heat")) {
        line.formula = "(1 + s_f / 100)\u00B7(" + symbols + ") / 1000";
        line.substituted = "(1 + " + m + " / 100) \u00D7 (" + numbers + ") / 1000";
    } else {
        const Quantity* mean = lookUp(w, "Mean load incl. plant");
        line.formula = "max(0, Q_m \u2212 (1 + s_f / 100)\u00B7(" + symbols + "))";
        line.substituted =
            "max(0, " + (mean ? shownSi(*mean) : "0") + " - (1 + " + m + " / 100) \u00D7 (" + numbers + "))";
    }
}

// Several doors by traffic: the infiltration is the sum of the doors' that let any in.
void sumOfDoors(const Working& w, SheetLine& line) {
    for (const Quantity& q : w) {
        if (!q.name.starts_with("Door ") || !q.name.ends_with(", infiltration") || q.value == 0) continue;
        line.formula += (line.formula.empty() ? "" : " + ") + symbolOf(q.name);
        line.substituted += (line.substituted.empty() ? "" : " + ") + shownSi(q);
    }
}

// The latent heat is the sum of the latent parts that are not nought, with the safety margin.
void sumOfLatentParts(const Working& w, SheetLine& line) {
    std::string symbols, numbers;
    for (const Quantity& q : w) {
        if (!q.name.ends_with(", latent part") || q.value == 0) continue;
        symbols += (symbols.empty() ? "" : " + ") + symbolOf(q.name);
        numbers += (numbers.empty() ? "" : " + ") + shownSi(q);
    }
    if (symbols.empty()) return;
    const Quantity* margin = lookUp(w, "Safety margin");
    line.formula = "(" + symbols + ")\u00B7(1 + s_f / 100) / 1000";
    line.substituted =
        "(" + numbers + ") \u00D7 (1 + " + (margin ? shownSi(*margin) : "0") + " / 100) / 1000";
}

// One block from a working; `total` marks the heat-gain table's total row.
SheetBlock blockOf(const LoadResults& results, std::string title, const Working& w, bool total) {
    SheetBlock block{std::move(title), {}, {}, {}};
    for (size_t i = 0; i < w.size(); ++i) {
        const Quantity& q = w[i];
        const ShownQuantity shown = shownQuantity(q.name, q.value, q.measure, UnitSystem::International);
        SheetLine line{q.name, symbolOf(q.name), "", "", shown.value, shown.unit, ""};
        const bool last = i + 1 == w.size();
        if (last && total) {
            sumOfRows(results, line);
            block.derived.push_back(std::move(line));
        } else if (last && q.name == "Latent Heat") {
            sumOfLatentParts(w, line);
            block.derived.push_back(std::move(line));
        } else if (last && q.name == "Equipment in the Room") {
            sumOfEquipment(w, line);
            block.derived.push_back(std::move(line));
        } else if (last && lookUp(w, "*, infiltration")) {
            sumOfDoors(w, line);
            block.derived.push_back(std::move(line));
        } else if (q.name == "Gains going on all day" || q.name.starts_with("Batch heat")) {
            batchTerms(w, line);
            if (line.formula.empty()) isDerived(q, w, line);
            block.derived.push_back(std::move(line));
        } else if (isDerived(q, w, line) || last) {
            block.derived.push_back(std::move(line));
        } else {
            block.inputs.push_back(std::move(line));
        }
    }
    return block;
}

// Each machine's power and hours carry its number among the machines listed.
void numberMachines(SheetBlock& block) {
    int machine = 0;
    for (SheetLine& line : block.inputs) {
        if (line.label.ends_with(", power")) ++machine;
        if (machine > 0 && (line.label.ends_with(", power") || line.label.ends_with(", hours per 24 h")))
            line.symbol += "," + std::to_string(machine);
    }
}

SheetBlock blockOf(const LoadResults& results, GainRow row) {
    SheetBlock block = blockOf(results, std::string(gainRowInfo(row).caption), results.workingOf(row),
                               row == GainRow::Total);
    if (results.units == UnitSystem::American && !block.derived.empty())
        block.derived.back().alsoShown = results.gain(row).value + " BTU/h";
    return block;
}

// A remark joins the block's note.
void remark(SheetBlock& block, const std::string& text) {
    if (text.empty()) return;
    block.note += (block.note.empty() ? "" : " ") + text;
}

} // namespace

std::string calculationSheetNote(UnitSystem units) {
    if (units != UnitSystem::American) return {};
    return "Worked in International units, with the constants of the method; each result is also given in "
           "American units.";
}

std::string SheetLine::equation() const {
    std::string text = symbol + " = ";
    if (!formula.empty()) text += formula + " = ";
    if (!substituted.empty()) text += substituted + " = ";
    text += value;
    if (!unit.empty()) text += " " + unit;
    if (!alsoShown.empty()) text += " (" + alsoShown + ")";
    return text;
}

std::vector<SheetBlock> calculationSheet(const LoadResults& results) {
    std::vector<SheetBlock> sheet;
    for (GainRow row : explainedRows(results)) {
        sheet.push_back(blockOf(results, row));
        if (row == GainRow::Doors) {
            remark(sheet.back(), doorRuleWarning(results));
            remark(sheet.back(), doorTrafficNote(results));
        }
    }
    // The plant's own gains are explained when there are any; the mean load and the capacity
    // when the plant adds to the heat load or runs less than all day, the heat removed in a
    // day when it is more than the heat load over 24 h (otherwise they only restate it); the
    // evaporating temperature always.
    const PlantResults& p = results.plant;
    const bool addsNothing = p.fans == 0 && p.defrost == 0 && p.equipment == 0;
    const bool restates = addsNothing && p.runTime == 24;
    const bool batchOnce = lookUp(p.dailyHeatWorking, "*, processing time") != nullptr;
    const std::map<std::string, bool> shown{{"plant fans", p.fans != 0},
                                            {"plant defrost", p.defrost != 0},
                                            {"plant equipment", p.equipment != 0},
                                            {"plant mean load", !addsNothing},
                                            {"plant heat per day", !addsNothing || batchOnce},
                                            {"plant capacity", !restates},
                                            {"plant sensible heat", p.latent != 0},
                                            {"plant latent heat", p.latent != 0},
                                            {"plant sensible heat ratio", p.latent != 0}};
    for (const PlantLine& line : plantLines(results)) {
        const auto said = shown.find(line.key);
        if (!line.working.empty() && (said == shown.end() || said->second)) {
            sheet.push_back(blockOf(results, line.caption, line.working, false));
            if (line.key == "plant equipment") numberMachines(sheet.back());
            if (results.units == UnitSystem::American && !sheet.back().derived.empty())
                sheet.back().derived.back().alsoShown = line.value + " " + line.unit;
        }
    }
    if (!p.coilWorking.empty())
        sheet.push_back(blockOf(results, "Unit Cooler Capacity at SC2", p.coilWorking, false));
    return sheet;
}

} // namespace kelvara
