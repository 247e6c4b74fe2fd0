#pragma once
// What an insulation material's name stands for, shown beside the name in the open pick list:
// its standard layer thickness and its conductivity, in the units shown.
#include <string>

#include "calc/derived_inputs.h"
#include "units/units.h"

namespace kelvara {

// "100 mm, 0.035 W/(m·°C)"; in American units the inches and BTU/(h·ft·°F).
std::string insulationDetail(const InsulationProps& props, UnitSystem units);

} // namespace kelvara
