#include "views/calculation_sheet.h"

#include "calc/working.h"

namespace kelvara {

std::vector<DescribedTable> calculationSheet(const LoadResults& results) {
    std::vector<DescribedTable> sheet;
    for (GainRow row : explainedRows(results)) {
        DescribedTable table{std::string(gainRowInfo(row).caption), {"Quantity", "Value", "Unit"}, {}};
        for (ShownQuantity& q : shownWorking(results.workingOf(row), results.units))
            table.rows.push_back({std::move(q.name), std::move(q.value), std::move(q.unit)});
        sheet.push_back(std::move(table));
    }
    return sheet;
}

} // namespace kelvara
