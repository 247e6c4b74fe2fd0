#pragma once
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
// figure of the two tables.
Result<LoadResults> CalculateLoads(const ProjectRecord& record, const DerivedInputs& derived,
                                   UnitSystem units, const ProjectExtras& extras = {});

} // namespace kelvara
