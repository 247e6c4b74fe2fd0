#include "views/insulation_detail.h"

namespace kelvara {

std::string insulationDetail(const InsulationProps& props, UnitSystem units) {
    // The insulation editor's own patterns: whole lengths, conductivity to three decimals.
    return shownText(units, QuantityKind::Length, props.thickness) + ", " +
           formatNumber(toShown(units, QuantityKind::Conductivity, props.htk), FormatPattern::ThreeDecimals) +
           std::string(unitSuffix(QuantityKind::Conductivity, units));
}

} // namespace kelvara
