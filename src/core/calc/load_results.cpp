#include "calc/load_results.h"

namespace kelvara {

namespace {
constexpr std::array<RowInfo, kGainRows> kGainRowInfo{{
    {"wall 1", "Through Wall 1"},
    {"wall 2", "Through Wall 2"},
    {"wall 3", "Through Wall 3"},
    {"wall 4", "Through Wall 4"},
    {"wall 0", "Through Walls 5 & 6"},
    {"ceiling", "Through Ceiling"},
    {"floor", "Through Floor"},
    {"load 1", "From Load 1"},
    {"load 2", "From Load 2"},
    {"load 3", "From Load 3"},
    {"load 4", "From Load 4"},
    {"load 5", "From Load 5"},
    {"load 6", "From Load 6"},
    {"load 7", "From Load 7"},
    {"load 8", "From Load 8"},
    {"ventilation", "From Ventilation/Gas"},
    {"service", "Service"},
    {"doors", "From Infiltration"},
    {"people", "From People"},
    {"lights", "From Lights"},
    {"motors", "From El. Motors"},
    {"total", "Total"},
}};

constexpr std::array<RowInfo, kLoadRows> kLoadRowInfo{{
    {"env", "Enclosures (temp. diff.)"},
    {"sol", "Enclosures (solar rad.)"},
    {"prod", "Goods (product cool./freez.)"},
    {"resp", "Goods (product respiration)"},
    {"cont", "Goods (container cooling)"},
    {"amb", "Ventilation/Gas/Infiltration"},
    {"sup", "Service/Internal"},
    {"safe", "Safety"},
    {"total", "Total"},
}};

// The print table lists walls 5 and 6 ("wall 0") before wall 1.
constexpr std::array<GainRow, kGainRows> kPrintGainOrder{
    GainRow::Wall0,       GainRow::Wall1,   GainRow::Wall2, GainRow::Wall3,  GainRow::Wall4,
    GainRow::Ceiling,     GainRow::Floor,   GainRow::Load1, GainRow::Load2,  GainRow::Load3,
    GainRow::Load4,       GainRow::Load5,   GainRow::Load6, GainRow::Load7,  GainRow::Load8,
    GainRow::Ventilation, GainRow::Service, GainRow::Doors, GainRow::People, GainRow::Lights,
    GainRow::Motors,      GainRow::Total};
} // namespace

const RowInfo& gainRowInfo(GainRow row) {
    return kGainRowInfo[static_cast<int>(row)];
}
const RowInfo& loadRowInfo(LoadRow row) {
    return kLoadRowInfo[static_cast<int>(row)];
}

std::vector<GainRow> explainedRows(const LoadResults& results) {
    std::vector<GainRow> rows;
    for (int i = 0; i < kGainRows; ++i) {
        const auto row = static_cast<GainRow>(i);
        if (results.gain(row).present && (results.workingOf(row).size() > 1 || results.gain(row).watts != 0))
            rows.push_back(row);
    }
    return rows;
}

std::array<PrintField, 64> printFields(const LoadResults& results) {
    std::array<PrintField, 64> fields;
    size_t n = 0;
    fields[n++] = {"gains", std::string(heatGainCaption(results.units))};
    fields[n++] = {"rloads", std::string(heatLoadCaption(results.units))};
    for (GainRow row : kPrintGainOrder)
        fields[n++] = {"gain " + std::string(gainRowInfo(row).printName), results.gain(row).value};
    for (GainRow row : kPrintGainOrder)
        fields[n++] = {"ratio " + std::string(gainRowInfo(row).printName), results.gain(row).ratio};
    for (int i = 0; i < kLoadRows; ++i)
        fields[n++] = {"rload " + std::string(kLoadRowInfo[i].printName), results.loads[i].value};
    for (int i = 0; i < kLoadRows; ++i)
        fields[n++] = {"rlratio " + std::string(kLoadRowInfo[i].printName), results.loads[i].ratio};
    return fields;
}

} // namespace kelvara
