#include "refdb/print_database.h"

#include <algorithm>

#include "refdb/record_set.h"

namespace kelvara {

const std::vector<std::string>& printFieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& field : printFields(LoadResults{}))
            n.push_back(field.name);
        n.push_back(kCustomerInfoField);
        n.push_back(kProjectInfoField);
        return n;
    }();
    return names;
}

Status createPrintTable(Database& database) {
    std::string columns;
    for (const auto& name : printFieldNames())
        columns += (columns.empty() ? "" : ", ") + quotedIdentifier(name) + " TEXT";
    const std::string table = quotedIdentifier(kPrintTable);
    return database.executeScript("CREATE TABLE " + table + " (" + columns + "); INSERT INTO " + table +
                                  " DEFAULT VALUES;");
}

namespace {
Result<RecordSet> currentRow(const std::shared_ptr<Database>& database) {
    auto set = RecordSet::open(database, kPrintTable);
    if (!set) return Failure{set.error()};
    if (set.value().eof())
        return Failure{"The table " + std::string(kPrintTable) + " of " + database->path() +
                       " holds no row."};
    return set;
}
} // namespace

Result<PrintDatabase> PrintDatabase::open(const std::string& path) {
    // The message names the file: "file is not a database" alone leaves the user guessing which.
    auto named = [&](const std::string& error) {
        return Failure{error.find(path) == std::string::npos ? path + ": " + error : error};
    };
    auto database = Database::open(path, OpenMode::Shared);
    if (!database) return named(database.error());
    if (auto row = currentRow(database.value()); !row) return named(row.error());
    return PrintDatabase(database.value());
}

Status PrintDatabase::writeRow(const std::vector<PrintField>& texts) {
    const auto& names = printFieldNames();
    for (const auto& field : texts)
        if (std::find(names.begin(), names.end(), field.name) == names.end())
            return Failure{"The table " + std::string(kPrintTable) + " has no field \"" + field.name + "\"."};
    auto row = currentRow(database_);
    if (!row) return Failure{row.error()};
    RecordSet& set = row.value();
    for (const auto& field : texts)
        set.setField(field.name, field.text);
    if (WriteResult written = set.update(); !written) return Failure{written.description};
    return {};
}

Result<std::vector<PrintField>> PrintDatabase::readRow() const {
    auto row = currentRow(database_);
    if (!row) return Failure{row.error()};
    std::vector<PrintField> fields;
    for (const auto& name : printFieldNames()) {
        auto value = row.value().readValue(name);
        if (!value) return Failure{value.error()};
        auto* text = std::get_if<std::string>(&value.value());
        fields.push_back({name, text ? *text : std::string()});
    }
    return fields;
}

} // namespace kelvara
