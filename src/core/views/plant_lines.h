#pragma once
// The plant's results as every output shows them (Report window, printed report, calculation
// sheet, kelvara-calc): one line per figure, its value and unit in the unit system of the
// results, and the working behind it.
#include <string>
#include <vector>

#include "calc/load_results.h"

namespace kelvara {

struct PlantLine {
    std::string key;     // stable name for scripts: "plant fans", "plant capacity"
    std::string caption; // "Evaporator Fans", as the Report window shows it
    std::string value;   // "1234.5"
    std::string unit;    // "W", "BTU/h", "kWh/24 h", "tons" (of refrigeration)
    Working working;     // empty for a figure that is an input as it stands
};

// The lines in the order they are shown.
std::vector<PlantLine> plantLines(const LoadResults& results);

// What the Report window's "From Infiltration" row, the printed footnote and kelvara-calc's
// warning say when the empirical door rule gives no air changes; empty when it gives some.
std::string doorRuleWarning(const LoadResults& results);
// What "From Infiltration" says when doors by traffic give its value; empty otherwise.
std::string doorTrafficNote(const LoadResults& results);
// Both of the above that apply, for footnotes.
std::vector<std::string> infiltrationNotes(const LoadResults& results);
// Advice when the coil temperature difference lies outside the band the room's relative
// humidity asks for; empty inside it. Advice only: kelvara-calc's exit status stays as it is.
std::string coilTdNote(const LoadResults& results);
// One line a maker's offer of unit coolers is checked against: the required capacity at the
// room's design condition, and near 0 °C the same coil's capacity at EN 328's SC2; empty when
// the room needs no cooling.
std::string unitCoolerLine(const LoadResults& results);
// That line as a page sets it: each rating on a line of its own, no figure parted from its unit.
std::string unitCoolerLineSet(const std::string& line);
// One cause of the refrigeration load and its share, as the chart of the load by cause shows it.
struct LoadCause {
    std::string caption; // "Enclosures (temp. diff.)", "Plant (fans, defrost, equipment)"
    std::string share;   // "12.3": percent of the whole, one decimal
};
// The causes of the load once the plant adds to it: the rows of the heat-load table with the
// plant's own gains, each a share of the mean load incl. plant, the safety margin on the plant's
// gains joining the safety row. Empty when the plant adds nothing: the heat-load table's own
// shares then tell the causes.
std::vector<LoadCause> plantLoadCauses(const LoadResults& results);
// The causes the Report window's chart shows: the plant's causes, or the heat-load table's rows
// with their shares.
std::vector<LoadCause> loadCauses(const LoadResults& results);

// Every note of the results: the infiltration notes, then the coil's.
std::vector<std::string> plantNotes(const LoadResults& results);

} // namespace kelvara
