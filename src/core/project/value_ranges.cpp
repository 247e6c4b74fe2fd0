#include "project/value_ranges.h"

#include <algorithm>

#include "project/input_fields.h"
#include "project/plant_fields.h"
#include "units/units.h"

namespace kelvara {

std::optional<std::string> valuesOutsideTheirRange(const std::string& file, const ProjectRecord& record,
                                                   const ProjectExtras& extras,
                                                   const std::function<std::string(const InputField&)>& nameOf) {
    std::string lines, replaced;
    ProjectRecord r = record; // the fields hand out references to write through
    ProjectExtras x = extras;
    for (const auto* fields : {&inputFields(), &plantFields()})
        for (const InputField& field : *fields) {
            const int32_t value = field.target(r, x);
            if (value >= field.lower && value <= field.upper) continue;
            const std::string unit(unitSuffix(field.kind, UnitSystem::International));
            std::string& list = field.calculationKeepsInRange ? replaced : lines;
            list.append("\n").append(nameOf ? nameOf(field) : field.name).append(": ");
            list.append(std::to_string(value)).append(unit).append(", allowed ");
            list.append(std::to_string(field.lower)).append(unit).append(" to ");
            list.append(std::to_string(field.upper)).append(unit);
            if (field.calculationKeepsInRange)
                list.append("; ").append(std::to_string(std::clamp(value, field.lower, field.upper))).append(unit).append(" is used");
        }
    if (lines.empty() && replaced.empty()) return std::nullopt;
    std::string told = file;
    if (!lines.empty())
        told += "\nThese values lie outside the range their field allows; they are used as they are:" + lines;
    if (!replaced.empty())
        told += "\nThese values lie outside the range their field allows; the calculation uses the nearest "
                "allowed value:" +
                replaced;
    return told;
}

} // namespace kelvara
