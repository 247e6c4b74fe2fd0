#include "views/project_description.h"

namespace kelvara {

std::vector<DescribedTable> describeProject(const ProjectRecord& record, const DerivedInputs& derived,
                                            UnitSystem units) {
    return {{"Room", {}, {{"Wall height", shownText(units, QuantityKind::Length, record.wallHeight)}}},
            {"Goods", {"Load", "Product"}, {{"1", trimmedText(record.prodName[1])}}}};
}

} // namespace kelvara
