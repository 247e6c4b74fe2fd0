#pragma once
// A facility's figures as every output shows them (kelvara-calc's text, JSON and CSV, the
// printed summary): each with its caption, its unit and its text in the unit system chosen.
// The figures themselves come from FacilityCalculation; nothing is computed here.
#include <string>
#include <vector>

#include "facility/facility.h"
#include "facility/facility_results.h"
#include "units/units.h"

namespace kelvara {

struct FacilityFigure {
    std::string caption; // "Required Capacity"
    std::string unit;    // "kW", "tons"; empty for a count or a factor
    std::string value;   // as shown: "12.34"
    std::string heading; // the caption shortened for a column head: "Capacity"
};

// A calculated room's set-point, volume, floor area, daily heat, required capacity and design
// evaporating temperature. `room` is its position in both the facility and the results.
std::vector<FacilityFigure> facilityRoomFigures(const Facility& facility,
                                                const std::vector<RoomResult>& results, size_t room,
                                                UnitSystem units);
// A suction group's rooms, their sum, the diversity, the required capacity and the
// evaporating temperature.
std::vector<FacilityFigure> facilityGroupFigures(const GroupResult& group, UnitSystem units);
// The facility's rooms, volume, floor area, daily heat and required capacity.
std::vector<FacilityFigure> facilityTotalFigures(const FacilityTotals& totals, UnitSystem units);

// "Required Capacity (kW)": a figure's caption with its unit.
std::string withUnit(const FacilityFigure& figure);
// A space's design temperature in the unit system chosen.
FacilityFigure spaceTemperature(const AdjacentSpace& space, UnitSystem units);
// "the room Freezer", "the space Dock", "the outdoors".
std::string linkBeyondText(const FacilityLink& link);
// "wall 2 of Chill room → the room Freezer".
std::string linkText(const FacilityLink& link);

} // namespace kelvara
