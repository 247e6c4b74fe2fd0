#pragma once
// The working behind the heat-gain table as a reviewing engineer reads it: one titled block
// per row with something to explain. First the block's inputs, each a symbol and its value;
// then every derived quantity as symbol = formula = the formula with the numbers = result,
// ending in the row's own value. Every number is one the calculation recorded; nothing is
// computed here.
#include <string>
#include <vector>

#include "calc/load_results.h"

namespace kelvara {

struct SheetLine {
    std::string label;       // "U-value"
    std::string symbol;      // "U"
    std::string formula;     // "1 / (R_si + R_ins + R_c + R_se)"; empty for an input
    std::string substituted; // "1 / (0.1100 + 5.4545 + 0.0500 + 0.0400)"; empty when it adds nothing
    std::string value;       // "0.1768"
    std::string unit;        // "W/(m²·K)"
    std::string alsoShown;   // the row's value in the results' American units: "1010.0 BTU/h"

    // "U = 1 / (R_si + …) = 1 / (0.1100 + …) = 0.1768 W/(m²·K)", or "A = 54.000 m²".
    std::string equation() const;
};

struct SheetBlock {
    std::string title;              // the row's caption
    std::string note;               // how the block is worked, when that needs saying
    std::vector<SheetLine> inputs;  // in the order the calculation used them
    std::vector<SheetLine> derived; // the last one is the row's value
};

// The blocks, in the order of the heat-gain table. Worked in International units: the
// equations' constants are those of the method; in American results the last line of each
// block gives the row's value in both systems.
std::vector<SheetBlock> calculationSheet(const LoadResults& results);

// What the sheet says once, above its blocks, of the units it is worked in: empty in
// International units.
std::string calculationSheetNote(UnitSystem units);

} // namespace kelvara
