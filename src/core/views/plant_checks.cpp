#include "views/plant_checks.h"

#include "calc/plant.h"
#include "project/plant_fields.h"
#include "units/units.h"
#include "views/input_captions.h"

namespace kelvara {

namespace {

constexpr double kHoursPerDay = 24;

std::string hours(double h) {
    return formatNumber(h, FormatPattern::OneDecimal) + " h";
}

} // namespace

std::vector<std::string> plantEntryWarnings(const ProjectExtras& x, bool withKeys) {
    const auto name = [withKeys](const char* control) { return fieldLabel(*findPlantField(control), withKeys); };
    std::vector<std::string> said;
    const double defrost = defrostHoursPerDay(x);
    if (defrost > kHoursPerDay)
        said.push_back(name("txtDefrostCount") + " times " + name("txtDefrostMinutes") + ": " +
                       std::to_string(x.defrostCount) + " defrosts of " + std::to_string(x.defrostMinutes) +
                       " min take " + hours(defrost) + ", more than a day; 24.0 h of defrost is counted.");
    if (defrost > 0 && x.runTime + std::min(defrost, kHoursPerDay) > kHoursPerDay)
        said.push_back(name("txtRunTime") + ": " + hours(x.runTime) + " of running and " +
                       hours(std::min(defrost, kHoursPerDay)) +
                       " of defrost do not fit in 24 h; the capacity is worked with the run time as entered.");
    // 24 h, the default, means around the clock but during defrost, and is not told.
    if (x.fanHours != kHoursPerDay && x.fanHours > fanHoursLeft(x))
        said.push_back(name("txtFanHours") + ": " + hours(x.fanHours) + ", but the electric defrost stops the fans " +
                       hours(kHoursPerDay - fanHoursLeft(x)) + " a day; " + hours(fanHoursLeft(x)) +
                       " is used.");
    return said;
}

} // namespace kelvara
