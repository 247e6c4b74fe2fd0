#include "shown_project.h"

#include <optional>

#include "calc/calculate_loads.h"
#include "project/document.h"
#include "project/kelvara_format.h"
#include "project/value_ranges.h"
#include "views/input_captions.h"
#include "views/names_not_in_tables.h"
#include "views/plant_checks.h"
#include "views/plant_lines.h"
#include "views/refresh_record.h"

namespace kelvara::cli {

namespace {

// RefreshViews followed by its Recalculate: any failure ends the run.
Status refreshAndCalculate(Document& document, UnitSystem units, const PickLists& lists,
                           WithWorking withWorking, ShownProject& shown) {
    auto derived = refreshRecord(document.record, units, lists.isol, lists.prod, lists.city);
    if (!derived) return Failure{derived.error()};
    // The Plant window comes last and refuses a choice beyond its lists as the others do.
    if (Status plant = refreshPlantInputs(document.extras); !plant) return plant;
    auto results = CalculateLoads(document.record, derived.value(), units, document.extras, withWorking);
    if (!results) return Failure{results.error()};
    // The door rule counting no infiltration for a large room is said, not left silent.
    if (const std::string warning = doorRuleWarning(results.value()); !warning.empty())
        shown.warnings.push_back(document.currentFileName + "\n" + warning);
    shown.results = std::move(results).value();
    shown.record = document.record;
    shown.extras = document.extras;
    shown.derived = derived.value();
    shown.calculated = true;
    shown.customerInfo = trimmedText(document.record.customerInfo);
    shown.projectInfo = trimmedText(document.record.projectInfo);
    return {};
}

} // namespace

ShownProject showProject(const std::string& file, UnitSystem units, const PickLists& lists,
                         WithWorking withWorking) {
    ShownProject shown;
    shown.file = file;
    Document document;
    document.currentFileName = file;
    // A failed read has already fallen back to a new untitled project.
    std::string readWarning;
    if (auto readFailure = LoadProject(document, &readWarning)) {
        shown.warnings.push_back(*readFailure);
        shown.replaced = true;
    }
    if (!readWarning.empty()) shown.warnings.push_back(readWarning);
    std::optional<std::string> namesNotFound;
    if (!document.untitled()) {
        // Fields are named as the windows show them, and as the .kelvara file keys them.
        const bool kelvara = isKelvaraPath(file);
        const auto nameOf = [kelvara](const InputField& field) { return fieldLabel(field, kelvara); };
        if (auto outside = valuesOutsideTheirRange(file, document.record, document.extras, nameOf))
            shown.warnings.push_back(*outside);
        std::string plant;
        for (const std::string& warning : plantEntryWarnings(document.extras, kelvara))
            plant += "\n" + warning;
        if (!plant.empty()) shown.warnings.push_back(file + plant);
        // Asked before showing the project, which puts the top entry in their place.
        namesNotFound = namesNotInTables(file, document.record, lists.isol, lists.prod, lists.city);
    }
    Status status = refreshAndCalculate(document, units, lists, withWorking, shown);
    if (status) {
        if (namesNotFound) shown.warnings.push_back(*namesNotFound);
        return shown;
    }
    shown.warnings.push_back(document.currentFileName + "\n" + status.error());
    shown.replaced = true;
    document.currentFileName = std::string(kUntitled);
    LoadProject(document);
    // A new project always fits the windows; if even it fails, it is reported and not retried.
    if (Status again = refreshAndCalculate(document, units, lists, withWorking, shown); !again)
        shown.warnings.push_back(document.currentFileName + "\n" + again.error());
    return shown;
}

std::vector<std::string> markedCells(const LoadResults& results) {
    std::vector<std::string> marks;
    for (int load = 1; load < kLoads; ++load)
        if (results.finalBelowRoom[load]) marks.push_back("gain load " + std::to_string(load));
    if (results.doorTooLarge || results.doorRuleFails) marks.push_back("gain doors");
    return marks;
}

} // namespace kelvara::cli
