#include "project/value_ranges.h"

#include "project/input_fields.h"
#include "project/plant_fields.h"
#include "units/units.h"

namespace kelvara {

std::optional<std::string> valuesOutsideTheirRange(const std::string& file, const ProjectRecord& record,
                                                   const ProjectExtras& extras,
                                                   const std::function<std::string(const InputField&)>& nameOf) {
    std::string lines;
    ProjectRecord r = record; // the fields hand out references to write through
    ProjectExtras x = extras;
    for (const auto* fields : {&inputFields(), &plantFields()})
        for (const InputField& field : *fields) {
            const int32_t value = field.target(r, x);
            if (value >= field.lower && value <= field.upper) continue;
            const std::string unit(unitSuffix(field.kind, UnitSystem::International));
            lines += "\n" + (nameOf ? nameOf(field) : field.name) + ": " + std::to_string(value) + unit + ", allowed " +
                     std::to_string(field.lower) + unit + " to " + std::to_string(field.upper) + unit;
        }
    if (lines.empty()) return std::nullopt;
    return file +
           "\nThese values lie outside the range their field allows; they are used as they are:" + lines;
}

} // namespace kelvara
