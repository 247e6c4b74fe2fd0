#include "views/names_not_in_tables.h"

#include "refdb/reference_tables.h"
#include "views/input_captions.h"
#include "views/project_description.h"
#include "views/refresh_record.h"

namespace kelvara {

std::optional<std::string> namesNotInTables(const std::string& file, const ProjectRecord& record,
                                            const PickListSource& isol, const PickListSource& prod,
                                            const PickListSource& city) {
    std::string lines;
    auto check = [&](const std::string& stored, const PickListSource& list, const std::string& input) {
        const std::string name = trimmedText(stored);
        if (list.detached() || name.empty()) return;
        const auto& entries = list.entries();
        if (SelectListByText(entries, name) != 0 || name == trimmedText(entries.front())) return;
        lines += "\n  " + input + ": \"" + name + "\" is not in the reference database; \"" +
                 std::string(topEntry(list.table())) + "\" is used";
    };
    const std::string insulation(inputCaption("cboIsolName")), product(inputCaption("cboProdName"));
    for (int surface : {1, 2, 3, 4, 0, 5, 6})
        check(record.isolName[surface], isol, insulation + ", " + surfaceName(surface));
    for (int load = 1; load < kLoads; ++load)
        check(record.prodName[load], prod, product + ", Load " + std::to_string(load));
    check(record.cityName, city, std::string(inputCaption("cboCityName")));
    if (lines.empty()) return std::nullopt;
    return file + lines;
}

} // namespace kelvara
