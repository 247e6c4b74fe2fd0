#pragma once
// calc/ holds the heat-load arithmetic and nothing else: how a gain is worked out belongs in
// its own file (surface_gain, batch_gain, air_service_gain, moist_air); a new row of the
// results in load_results and in CalculateLoads below. Choices arrive as the enumerations of
// project/choices.h; texts for people are made in views/.
#include "calc/derived_inputs.h"
#include "calc/load_results.h"
#include "common/result.h"
#include "project/project_extras.h"
#include "project/project_record.h"
#include "units/units.h"

namespace kelvara {

// One complete calculation of a project. Reads its arguments and changes nothing.
// Fails only when an arithmetic result is not a finite number (inputs outside every
// range the entry fields allow, read from a file). The extras at their defaults change no
// figure of the two tables. The working behind each heat gain is kept only when it is asked
// for (the Report window's tooltips, the printed calculation sheet, kelvara-calc --working);
// the figures are the same either way.
Result<LoadResults> CalculateLoads(const ProjectRecord& record, const DerivedInputs& derived,
                                   UnitSystem units, const ProjectExtras& extras = {},
                                   WithWorking withWorking = WithWorking::No);
// A project without plant inputs.
inline Result<LoadResults> CalculateLoads(const ProjectRecord& record, const DerivedInputs& derived,
                                          UnitSystem units, WithWorking withWorking) {
    return CalculateLoads(record, derived, units, ProjectExtras{}, withWorking);
}

} // namespace kelvara
