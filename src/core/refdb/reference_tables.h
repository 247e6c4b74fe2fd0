#pragma once
// The three tables of a reference database: their names, fields and kinds, the entry at the
// top of their pick lists, and the statements that make them in a new file.
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "refdb/database.h"

namespace kelvara {

enum class ReferenceTable { Isol, Prod, City };

struct ReferenceField {
    std::string name;
    enum class Kind { Text, Whole, Real } kind;
};

std::string_view tableName(ReferenceTable table); // "isol", "prod", "city"
// "(none)" for insulation and products, "(default parameters)" for cities.
std::string_view topEntry(ReferenceTable table);
// Every field, `name` first, in the order of the table.
const std::vector<ReferenceField>& tableFields(ReferenceTable table);
// Width of the project's name field for the table: 20, 25, 30.
int nameWidth(ReferenceTable table);

// The name with every letter of the project files' code page in lower case: the key under
// which names are equal, for uniqueness, look-up, order and search alike.
std::string nameKey(std::string_view name);

// A failure met on a table, as the warning shows it: the database path as it is spelt, " - "
// and the table name in upper case, then a line feed and the description.
std::string tableFailure(const std::string& path, ReferenceTable table, const std::string& description);

// Makes the table with a unique index on name, letters compared without regard to ASCII
// case (the engine's own rule; RecordSet::update applies the full one).
Status createReferenceTable(Database& database, ReferenceTable table);

} // namespace kelvara
