#include "refdb/pick_list_source.h"

#include <algorithm>
#include <cmath>

#include "refdb/case_duplicates.h"
#include "refdb/record_set.h"
#include "refdb/row_checks.h"
#include "units/units.h"

namespace kelvara {

namespace {

constexpr double kRespirationFloor = 0.001; // respiration figures below this count as none

double respiration(double value) {
    return value < kRespirationFloor ? 0 : value;
}

// The complaints one per line; a table full of them names the first few and counts the rest,
// so the warning box stays on the screen.
std::string complaintList(const std::vector<std::string>& complaints) {
    constexpr size_t kShown = 10;
    std::string text;
    for (size_t i = 0; i < complaints.size() && i < kShown; ++i)
        text += (i ? "\n" : "") + complaints[i];
    if (complaints.size() > kShown)
        text += "\n... and " + std::to_string(complaints.size() - kShown) + " more.";
    return text;
}

} // namespace

bool pickListBefore(std::string_view a, std::string_view b) {
    const std::string ka = nameKey(a), kb = nameKey(b);
    if (ka != kb) return ka < kb;
    return a < b;
}

Status PickListSource::fill() {
    const std::string table{tableName(table_)};
    std::vector<Row> rows;
    std::vector<std::string> complaints;

    auto read = [&]() -> Status {
        auto connection = database_->connection();
        if (!connection) return Failure{connection.error()};
        auto opened = RecordSet::open(connection.value(), table);
        if (!opened) return Failure{opened.error()};
        RecordSet& set = opened.value();
        if (Status read = set.readAhead(); !read) return read;
        for (set.moveFirst(); !set.eof(); set.moveNext()) {
            auto read = readListRow(set, table_);
            if (!read) return Failure{read.error()};
            ListRow& row = read.value();
            if (row.leftOut) {
                complaints.push_back(*row.leftOut + " The record is left out of the lists.");
                continue;
            }
            auto outOfRange = valuesOutOfRange(table_, row.name, row.numbers);
            complaints.insert(complaints.end(), outOfRange.begin(), outOfRange.end());
            if (auto tooLong = nameTooLong(table_, row.name)) {
                complaints.push_back(*tooLong + " It is left out of the lists.");
                continue;
            }
            rows.push_back({std::move(row.name), std::move(row.numbers)});
        }
        return {};
    };

    filled_ = true;
    rows_.clear();
    byName_.clear();
    byKey_.clear();
    rowWarning_.reset();
    entries_.assign(1, std::string(topEntry(table_)));
    if (Status status = read(); !status) {
        detached_ = true;
        return Failure{tableFailure(database_->path(), table_, status.error())};
    }

    detached_ = false;
    rows_ = std::move(rows);
    std::vector<std::string> names;
    names.reserve(rows_.size());
    // The order of pickListBefore, with each name's key made once rather than per comparison.
    std::vector<std::pair<std::string, std::string_view>> sorted; // key, name
    sorted.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        byName_.emplace(rows_[i].name, i);
        std::string key = nameKey(rows_[i].name);
        byKey_.emplace(key, i);
        sorted.emplace_back(std::move(key), rows_[i].name);
        names.push_back(rows_[i].name);
    }
    auto sameButCase = caseDuplicates(table_, names);
    complaints.insert(complaints.end(), sameButCase.begin(), sameButCase.end());
    if (!complaints.empty()) rowWarning_ = tableFailure(database_->path(), table_, complaintList(complaints));
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [key, name] : sorted)
        entries_.emplace_back(name);
    return {};
}

Result<const PickListSource::Row*> PickListSource::findRow(std::string_view name,
                                                           ReferenceTable wanted) const {
    if (table_ != wanted)
        return Failure{"A look-up in table " + std::string(tableName(wanted)) + " was asked of the " +
                       std::string(tableName(table_)) + " list."};
    // The very name first: a table made elsewhere may hold names that differ only in case.
    if (auto exact = byName_.find(std::string(name)); exact != byName_.end()) return &rows_[exact->second];
    auto found = byKey_.find(nameKey(name));
    if (found == byKey_.end())
        return Failure{"Table " + std::string(tableName(table_)) + " holds no record named \"" +
                       std::string(name) + "\"."};
    return &rows_[found->second];
}

Result<InsulationProps> PickListSource::lookupInsulation(std::string_view name) const {
    auto row = findRow(name, ReferenceTable::Isol);
    if (!row) return Failure{row.error()};
    const auto& n = row.value()->numbers; // thickness, htk
    return InsulationProps{*roundToStored(n[0]), n[1]};
}

Result<ProductProps> PickListSource::lookupProduct(std::string_view name) const {
    auto row = findRow(name, ReferenceTable::Prod);
    if (!row) return Failure{row.error()};
    const auto& n = row.value()->numbers; // watercont, freeztemp, afshc, bfshc, respsh, resprate
    return ProductProps{*roundToStored(n[0]), n[1], n[2], n[3], respiration(n[4]), respiration(n[5])};
}

Result<SiteClimate> PickListSource::lookupCity(std::string_view name) const {
    auto row = findRow(name, ReferenceTable::City);
    if (!row) return Failure{row.error()};
    const auto& n = row.value()->numbers; // geolat, hwtemp, hwhum
    return SiteClimate{*roundToStored(n[0]), *roundToStored(n[1]), *roundToStored(n[2])};
}

} // namespace kelvara
