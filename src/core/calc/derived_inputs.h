#pragma once
// Inputs of the calculation that are not saved with a project: they are looked up from
// the reference tables by the names the record holds.
#include <array>
#include <cstdint>

#include "project/project_record.h"

namespace kelvara {

// Properties of the insulation chosen for one surface; "(none)" gives 0 and 0.
struct InsulationProps {
    int32_t thickness = 0; // mm per layer
    double htk = 0;        // W/(m·K)
    bool operator==(const InsulationProps&) const = default;
};

// Properties of the product of one load; "(none)" gives all zero.
struct ProductProps {
    int32_t watercont = 0; // % of mass
    double freeztemp = 0;  // °C
    double afshc = 0;      // kJ/(kg·K) above freezing
    double bfshc = 0;      // kJ/(kg·K) below freezing
    double respsh = 0;     // W/kg at 0 °C (0 when below 0.001)
    double resprate = 0;   // 1/K (0 when below 0.001)
    bool operator==(const ProductProps&) const = default;
};

// Summer design climate of the site.
struct SiteClimate {
    int32_t siteLatitude = 45; // whole degrees, negative south
    int32_t outdoorTemp = 35;  // °C
    int32_t outdoorHum = 50;   // %
    bool operator==(const SiteClimate&) const = default;
};

struct DerivedInputs {
    std::array<InsulationProps, kSurfaces> surfaceInsulation{}; // SurfaceInsulation, surfaces 0..6
    std::array<ProductProps, kLoads> batchProduct{};            // BatchProduct, loads 1..8
    SiteClimate site;
    bool operator==(const DerivedInputs&) const = default;
};

} // namespace kelvara
