#include "refdb/case_duplicates.h"

#include <unordered_map>

namespace kelvara {

std::vector<std::string> caseDuplicates(ReferenceTable table, const std::vector<std::string>& names) {
    std::vector<std::string> complaints;
    std::unordered_map<std::string, const std::string*> first; // key -> first name with it
    for (const std::string& name : names) {
        auto [at, added] = first.emplace(nameKey(name), &name);
        if (added) continue;
        complaints.push_back("The names \"" + *at->second + "\" and \"" + name + "\" in table " +
                             std::string(tableName(table)) +
                             " differ only in letter case; each record keeps its own values.");
    }
    return complaints;
}

} // namespace kelvara
