#include "refdb/reference_tables.h"

#include <algorithm>

#include "project/project_record.h"
#include "project/windows1252.h"

namespace kelvara {

namespace {
using Kind = ReferenceField::Kind;
const std::vector<ReferenceField> kIsolFields{
    {"name", Kind::Text}, {"thickness", Kind::Whole}, {"htk", Kind::Real}};
const std::vector<ReferenceField> kProdFields{
    {"name", Kind::Text},  {"watercont", Kind::Whole}, {"freeztemp", Kind::Real}, {"afshc", Kind::Real},
    {"bfshc", Kind::Real}, {"respsh", Kind::Real},     {"resprate", Kind::Real}};
const std::vector<ReferenceField> kCityFields{
    {"name", Kind::Text}, {"geolat", Kind::Whole}, {"hwtemp", Kind::Whole}, {"hwhum", Kind::Whole}};

std::string_view sqlType(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return "TEXT";
    case Kind::Whole:
        return "INTEGER";
    case Kind::Real:
        return "REAL";
    }
    return "";
}
} // namespace

std::string_view tableName(ReferenceTable table) {
    switch (table) {
    case ReferenceTable::Isol:
        return "isol";
    case ReferenceTable::Prod:
        return "prod";
    case ReferenceTable::City:
        return "city";
    }
    return "";
}

std::string_view topEntry(ReferenceTable table) {
    return table == ReferenceTable::City ? kDefaultCity : kNoneEntry;
}

const std::vector<ReferenceField>& tableFields(ReferenceTable table) {
    switch (table) {
    case ReferenceTable::Isol:
        return kIsolFields;
    case ReferenceTable::Prod:
        return kProdFields;
    case ReferenceTable::City:
        return kCityFields;
    }
    return kIsolFields;
}

int nameWidth(ReferenceTable table) {
    switch (table) {
    case ReferenceTable::Isol:
        return kIsolNameWidth;
    case ReferenceTable::Prod:
        return kProdNameWidth;
    case ReferenceTable::City:
        return kCityNameWidth;
    }
    return 0;
}

std::string nameKey(std::string_view name) {
    return lowerCaseWindows1252(name);
}

std::string tableFailure(const std::string& path, ReferenceTable table, const std::string& description) {
    // The path keeps its letter case: on this file system another case names another file.
    std::string name(tableName(table));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return path + " - " + name + "\n" + description;
}

Status createReferenceTable(Database& database, ReferenceTable table) {
    const std::string name{tableName(table)};
    std::string columns;
    for (const auto& field : tableFields(table)) {
        if (!columns.empty()) columns += ", ";
        columns += quotedIdentifier(field.name) + " " + std::string(sqlType(field.kind));
        // The index refuses names equal but for ASCII letter case; the record sets refuse the
        // rest of the code page's letters themselves, so a file made elsewhere stays readable.
        if (field.name == "name") columns += " NOT NULL COLLATE NOCASE";
    }
    return database.executeScript("CREATE TABLE " + quotedIdentifier(name) + " (" + columns + ");" +
                                  "CREATE UNIQUE INDEX " + quotedIdentifier(name + "_name") + " ON " +
                                  quotedIdentifier(name) + " (name COLLATE NOCASE);");
}

} // namespace kelvara
