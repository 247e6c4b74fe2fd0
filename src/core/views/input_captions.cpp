#include "views/input_captions.h"

#include <cstdlib>

#include "project/kelvara_format.h"
#include "project/plant_fields.h"

namespace kelvara {

namespace {

struct Row {
    const char* control;
    const char* caption;
    InputWindow window;
};

using enum InputWindow;
constexpr Row kRows[] = {
    {"cboWallOrient", "Orientation", Enclosures},
    {"txtWallHeight", "Height", Enclosures},
    {"txtWallLength", "Length", Enclosures},
    {"txtLWallLength", "Length", Enclosures},
    {"cboIsolName", "Insulation", Enclosures},
    {"txtIsolCount", "Number of Insulation Layers", Enclosures},
    {"cboIntPos", "Type", Enclosures},
    {"txtGlassPercent", "Percentage of Glass Area", Enclosures},
    {"txtIntTemp", "Adjacent Room Temperature", Enclosures},
    {"txtHeaterTemp", "Heater Temperature", Enclosures},
    {"cboRoomLayout", "Configuration", Enclosures},
    {"cboRoomConstr", "Construction", Enclosures},

    {"cboProdName", "Product", Goods},
    {"txtProdWeight", "Net Quantity", Goods},
    {"cboRefProc", "Process", Goods},
    {"txtProcTime", "Process Time", Goods},
    {"cboPackName", "Container Material", Goods},
    {"txtPackPercent", "Container Percentage", Goods},
    {"txtProdTemp", "Entering Temperature", Goods},
    {"txtEndTemp", "Required Temperature", Goods},

    {"txtRoomTemp", "Cold Room Temperature Setpoint", Regime},
    {"cboRoomAmb", "Cold Room Air Conditions", Regime},
    {"txtRoomHum", "Cold Room Air Relative Humidity", Regime},
    {"txtVentRate", "Cold Room Volume Air Ventilation", Regime},
    {"txtGasRate", "Rate of Gas Flow into Cold Room", Regime},
    {"txtGasTemp", "Temperature of Gas Flow into Cold Room", Regime},
    {"txtRoomOxyg", "Oxygen Content in Cold Room Atmosphere", Regime},
    {"txtGroundTemp", "Temperature of Ground under Cold Room", Regime},
    {"cboCityName", "City", Regime},
    {"cboUtopia", "Hemisphere", Regime},
    {"cboDoors", "Infiltration", Regime},
    {"txtDoorHeight", "Opening Height", Regime},
    {"txtDoorWidth", "Opening Width", Regime},
    {"txtOpenTime", "Open per 24 hours", Regime},
    {"txtPeople", "Number of People Working Inside at One Time", Regime},
    {"txtSanNorm", "Minimum Rate of Outside Air Supply per Person", Regime},
    {"txtLights", "Daily Average Total Power of Lighting Devices", Regime},
    {"txtMotors", "Daily Average Total Power of Electric Motors", Regime},
    {"txtMiscGains", "Service Heat Gains Percentage", Regime},
    {"txtSafety", "Safety Factor Percentage", Regime},

    {"txtRunTime", "Run Time of the Plant", Plant},
    {"txtEvapTd", "Evaporator Temperature Difference", Plant},
    {"txtFanPower", "Evaporator Fan Motor Power", Plant},
    {"txtFanHours", "Evaporator Fan Running Time", Plant},
    {"txtPeopleHours", "People Working Time", Plant},
    {"cboDefrost", "Defrost Method", Plant},
    {"txtDefrostPower", "Defrost Power", Plant},
    {"txtDefrostCount", "Defrosts per 24 hours", Plant},
    {"txtDefrostMinutes", "Duration of Each Defrost", Plant},
    {"txtDefrostShare", "Share of Defrost Heat into the Room", Plant},
    {"cboInfiltration", "Infiltration from", Plant},
    {"txtTrafficWidth", "Door Width", Plant},
    {"txtTrafficHeight", "Door Height", Plant},
    {"txtDoorOpenings", "Passages per 24 hours", Plant},
    {"txtCycleTime", "Time Open per Passage", Plant},
    {"txtOpenMinutes", "Standing Open per 24 hours", Plant},
    {"cboDoorProtection", "Door Protection", Plant},
    {"cboDoorBeyond", "Air Beyond the Door", Plant},
    {"txtBeyondTemp", "Temperature Beyond", Plant},
    {"txtBeyondHum", "Humidity Beyond", Plant},
    {"txtEquipName", "Name", Plant},
    {"txtEquipPower", "Power", Plant},
    {"txtEquipHours", "Working Time", Plant},
};

// The unit kind of a number is its entry field's (the first of an indexed group).
std::optional<QuantityKind> kindOf(std::string_view control) {
    for (const auto* fields : {&inputFields(), &plantFields()})
        for (const InputField& f : *fields) {
            const std::string_view name = f.name;
            if (name == control || (name.starts_with(control) && name[control.size()] == '(')) return f.kind;
        }
    return std::nullopt;
}

std::string_view withoutIndex(std::string_view control) {
    return control.substr(0, control.find('('));
}

} // namespace

const std::vector<InputCaption>& inputCaptions() {
    static const std::vector<InputCaption> captions = [] {
        std::vector<InputCaption> all;
        for (const Row& row : kRows)
            all.push_back({row.control, row.caption, row.window, kindOf(row.control)});
        return all;
    }();
    return captions;
}

std::string fieldLabel(const InputField& field, bool withKelvaraKey) {
    static constexpr std::string_view windows[] = {"Enclosures", "Goods", "Regime", "Plant"};
    std::string label = std::string(windows[static_cast<int>(field.window)]) + " window, \"" +
                        std::string(inputCaption(field.name)) + "\"";
    if (const size_t open = field.name.find('('); open != std::string::npos)
        label.append(1, ' ').append(field.name, open);
    if (withKelvaraKey)
        if (const std::string key = kelvaraKeyOf(field); !key.empty()) label += " (key " + key + ")";
    return label;
}

std::string_view inputCaption(std::string_view control) {
    const std::string_view name = withoutIndex(control);
    for (const InputCaption& c : inputCaptions())
        if (c.control == name) return c.caption;
    std::abort(); // a control the table does not name
}

} // namespace kelvara
