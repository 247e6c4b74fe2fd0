#pragma once
// A facility's figures: each room through the same calculation as a project of today, once
// links have put the other side's air into its inputs, and the thin layer above them, the
// suction groups and the totals.
#include <functional>
#include <string>
#include <vector>

#include "calc/derived_inputs.h"
#include "calc/load_results.h"
#include "common/result.h"
#include "facility/facility.h"
#include "units/units.h"

namespace kelvara {

struct RoomResult {
    bool calculated = false;
    std::string failure;  // why the room has no figures
    ProjectRecord record; // as calculated: links applied, brought in line with the windows
    ProjectExtras extras;
    DerivedInputs derived;
    LoadResults results;
};

struct GroupResult {
    std::string name;
    int32_t evaporatingTemp = 0; // °C
    double diversity = 1.0;
    int rooms = 0;
    double sum = 0;      // W, the rooms' required capacities
    double required = 0; // W, diversity × sum
};

struct FacilityTotals {
    int rooms = 0;
    double volume = 0;    // m³
    double floorArea = 0; // m²
    double dailyHeat = 0; // kWh per 24 h, every room
    // W: every group's required capacity, and the rooms in no group as they are.
    double capacity = 0;
};

// Brings a room's record in line with the windows and looks up what its names stand for
// (kelvara-calc and the windows use refreshRecord over their reference tables).
using RoomPreparer = std::function<Result<DerivedInputs>(ProjectRecord&)>;

class FacilityCalculation {
  public:
    FacilityCalculation(RoomPreparer prepare, UnitSystem units, WithWorking withWorking = WithWorking::No);

    // Applies every link and calculates every room.
    void computeAll(Facility& facility);
    // After room `room` changed: applies its links and those of the rooms linked to it and
    // calculates those rooms again, and only those. Returns the rooms calculated.
    std::vector<int> recomputeAfterEdit(Facility& facility, int room);

    const std::vector<RoomResult>& rooms() const { return rooms_; }
    std::vector<GroupResult> groups(const Facility& facility) const;
    FacilityTotals totals(const Facility& facility) const;

  private:
    void compute(Facility& facility, int room);

    RoomPreparer prepare_;
    UnitSystem units_;
    WithWorking withWorking_;
    std::vector<RoomResult> rooms_;
};

} // namespace kelvara
