#pragma once
// The climate a project without a city is calculated with: that of its hemisphere.
#include <string>

#include "calc/derived_inputs.h"

namespace kelvara {

// hemisphere 0 "Northern Hemisphere": 45, 35 °C, 50 %; 1 "Southern Hemisphere": -45, 35 °C, 50 %.
SiteClimate defaultClimate(int hemisphere);
// Caption of lblUtopiaDef: "Lat: 45°N; Temp: 35°C (95°F); Hum: 50%" or "Lat: 45°S; ...".
std::string defaultClimateCaption(int hemisphere);
// A site's summer design air written the same way, both temperature scales whatever the units.
std::string climateCaption(const SiteClimate& climate);

} // namespace kelvara
