#include "calc/working.h"

namespace kelvara {

void record(Working& working, std::string_view name, double value, Measure measure) {
    working.push_back({std::string(name), value, measure});
}

const Quantity* findQuantity(const Working& working, std::string_view name) {
    for (const Quantity& q : working)
        if (q.name == name) return &q;
    return nullptr;
}

std::vector<ShownQuantity> shownWorking(const Working& working, UnitSystem units) {
    std::vector<ShownQuantity> shown;
    shown.reserve(working.size());
    for (const Quantity& q : working)
        shown.push_back(shownQuantity(q.name, q.value, q.measure, units));
    return shown;
}

std::string workingText(const Working& working, UnitSystem units) {
    std::string text;
    for (const ShownQuantity& q : shownWorking(working, units)) {
        if (!text.empty()) text += '\n';
        text += q.name + " = " + q.value;
        if (!q.unit.empty()) text += ' ' + q.unit;
    }
    return text;
}

} // namespace kelvara
