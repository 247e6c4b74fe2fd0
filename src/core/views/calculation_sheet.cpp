#include "views/calculation_sheet.h"

#include <iterator>

#include "calc/working.h"
#include "views/plant_lines.h"

namespace kelvara {

namespace {

DescribedTable block(std::string title, const Working& working, UnitSystem units) {
    DescribedTable table{std::move(title), {"Quantity", "Value", "Unit"}, {}};
    for (ShownQuantity& q : shownWorking(working, units))
        table.rows.push_back({std::move(q.name), std::move(q.value), std::move(q.unit)});
    return table;
}

// A remark stands above the block's last line, which is the row's value.
void remark(DescribedTable& table, const std::string& text) {
    if (text.empty()) return;
    table.rows.insert(table.rows.empty() ? table.rows.end() : table.rows.end() - 1, {text, "", ""});
}

} // namespace

std::vector<DescribedTable> calculationSheet(const LoadResults& results) {
    std::vector<DescribedTable> sheet;
    for (GainRow row : explainedRows(results)) {
        sheet.push_back(block(std::string(gainRowInfo(row).caption), results.workingOf(row), results.units));
        if (row == GainRow::Doors) {
            remark(sheet.back(), doorRuleWarning(results));
            remark(sheet.back(), doorTrafficNote(results));
        }
    }
    // The plant's own gains are explained when there are any; the daily heat, the capacity
    // and the evaporating temperature always.
    const PlantResults& p = results.plant;
    const double gains[] = {p.fans, p.defrost, p.equipment};
    size_t n = 0;
    for (const PlantLine& line : plantLines(results)) {
        const bool noGain = n < std::size(gains) && gains[n] == 0;
        ++n;
        if (!line.working.empty() && !noGain)
            sheet.push_back(block(line.caption, line.working, results.units));
    }
    return sheet;
}

} // namespace kelvara
