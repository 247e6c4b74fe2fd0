#pragma once
// Heat entering through one enclosing surface: transmission driven by the temperature
// difference across it, plus the solar gain of a sunlit outer surface.
#include <string_view>

#include "calc/derived_inputs.h"
#include "calc/working.h"
#include "project/choices.h"
#include "project/project_record.h"

namespace kelvara {

struct SurfaceGain {
    double total = 0; // W, solar included
    double solar = 0; // W
    Working working;  // the quantities behind the total
};

// Solar intensity in W/m² on a wall facing `orientation` at a latitude in whole degrees,
// negative south; 0 for an unknown orientation.
double SolarIntensity(Direction orientation, int latitude);
// The same for a direction as the orientation list writes it, or "Zenith" for a roof.
double SolarIntensity(std::string_view orientation, int latitude);

// Surface 0..6 (0 = walls 5 and 6 together, 5 = ceiling, 6 = floor). The working is kept
// only when it is wanted; the gain is the same either way.
SurfaceGain SurfaceHeatGain(const ProjectRecord& record, const InsulationProps& insulation,
                            const SiteClimate& site, int surface, WithWorking withWorking = WithWorking::No);

// The area of surface 0..6 in m², glass included, as its heat gain counts it.
double SurfaceArea(const ProjectRecord& record, int surface);

} // namespace kelvara
