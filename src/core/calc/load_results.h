#pragma once
// The results of one calculation run: every heat gain and load in W, and the texts the
// Report window, the printed report and kelvara-calc show for them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/plant.h"
#include "calc/working.h"
#include "units/units.h"

namespace kelvara {

// Rows of the heat-gain table, in the order they are summed and shown.
enum class GainRow {
    Wall1,
    Wall2,
    Wall3,
    Wall4,
    Wall0,
    Ceiling,
    Floor,
    Load1,
    Load2,
    Load3,
    Load4,
    Load5,
    Load6,
    Load7,
    Load8,
    Ventilation,
    Service,
    Doors,
    People,
    Lights,
    Motors,
    Total,
    Count
};
// Rows of the heat-load table.
enum class LoadRow { Env, Sol, Prod, Resp, Cont, Amb, Sup, Safe, Total, Count };

constexpr int kGainRows = static_cast<int>(GainRow::Count);
constexpr int kLoadRows = static_cast<int>(LoadRow::Count);

struct RowInfo {
    std::string_view printName; // "wall 1": print fields are "gain wall 1" and "ratio wall 1"
    std::string_view caption;   // "Through Wall 1", as the Report window shows it
};
const RowInfo& gainRowInfo(GainRow row);
const RowInfo& loadRowInfo(LoadRow row); // print fields "rload env", "rlratio env"
inline GainRow surfaceRow(int surface) { // surface 0..6
    constexpr GainRow rows[] = {GainRow::Wall0, GainRow::Wall1,   GainRow::Wall2, GainRow::Wall3,
                                GainRow::Wall4, GainRow::Ceiling, GainRow::Floor};
    return rows[surface];
}
inline GainRow loadRow(int load) {
    return static_cast<GainRow>(static_cast<int>(GainRow::Load1) + load - 1);
}

// One row as shown: value and ratio texts, empty for a row that is not present.
struct ShownRow {
    double watts = 0;
    bool present = false;
    std::string value;
    std::string ratio;
};

struct LoadResults {
    UnitSystem units = UnitSystem::International;
    std::array<ShownRow, kGainRows> gains;
    std::array<ShownRow, kLoadRows> loads;
    // The working of each heat-gain row, ending in the row's own value under its caption.
    std::array<Working, kGainRows> working;

    // Warning marks: a load cooled below room temperature, a door that does not fit.
    std::array<bool, 9> finalBelowRoom{}; // loads 1..8
    bool doorTooLarge = false;
    // The empirical door rule gives no air changes for a room this large, so "From
    // Infiltration" counts none: doors by traffic in the Plant window would.
    bool doorRuleFails = false;
    // "From Infiltration" comes from doors by traffic, not from the Regime window's rule.
    bool doorTraffic = false;

    // The plant: its own gains, the mean load with them, the heat removed in a day and the
    // capacity to order.
    PlantResults plant;

    const ShownRow& gain(GainRow row) const { return gains[static_cast<int>(row)]; }
    const ShownRow& load(LoadRow row) const { return loads[static_cast<int>(row)]; }
    ShownRow& gain(GainRow row) { return gains[static_cast<int>(row)]; }
    ShownRow& load(LoadRow row) { return loads[static_cast<int>(row)]; }
    const Working& workingOf(GainRow row) const { return working[static_cast<int>(row)]; }
};

// The heat-gain rows with something to explain, in table order: present, and not a load
// without a product (whose row shows 0 with nothing behind it).
std::vector<GainRow> explainedRows(const LoadResults& results);

// The 64 result fields of the print table by name ("gains", "gain wall 1", "rlratio safe"...),
// in the order of the print table; the two notes are not results and are not included.
struct PrintField {
    std::string name;
    std::string text;
};
std::array<PrintField, 64> printFields(const LoadResults& results);

} // namespace kelvara
