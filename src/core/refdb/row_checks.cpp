#include "refdb/row_checks.h"

#include <algorithm>
#include <cstdio>

#include "project/windows1252.h"
#include "refdb/editor_fields.h"
#include "units/units.h"

namespace kelvara {

namespace {

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// A whole-number field as the look-up converts it.
std::optional<std::string> notWhole(double value, const std::string& field, const std::string& name,
                                    std::string_view table) {
    if (roundToStored(value)) return std::nullopt;
    return "The field " + field + " of the record \"" + name + "\" in table " + std::string(table) +
           " is too large for a whole number.";
}

} // namespace

Result<ListRow> readListRow(const RecordSet& set, ReferenceTable table) {
    const std::string tableText{tableName(table)};
    ListRow row;
    for (const auto& field : tableFields(table)) {
        // A field the table lacks, or a file that cannot be read, fails the whole table.
        if (auto present = set.readValue(field.name); !present) return Failure{present.error()};
        if (row.leftOut) continue;
        if (field.kind == ReferenceField::Kind::Text) {
            auto name = set.readText(field.name);
            if (name)
                row.name = name.value();
            else
                row.leftOut = name.error();
            continue;
        }
        auto number = set.readReal(field.name);
        if (!number) {
            row.leftOut = number.error();
            continue;
        }
        if (field.kind == ReferenceField::Kind::Whole)
            row.leftOut = notWhole(number.value(), field.name, row.name, tableText);
        row.numbers.push_back(number.value());
    }
    return row;
}

size_t projectNameLength(const std::string& name) {
    return windows1252FromUtf8(name).size();
}

std::optional<std::string> nameTooLong(ReferenceTable table, const std::string& name) {
    const size_t length = projectNameLength(name);
    const auto width = static_cast<size_t>(nameWidth(table));
    if (length <= width) return std::nullopt;
    return "The name \"" + name + "\" in table " + std::string(tableName(table)) + " has " +
           std::to_string(length) + " characters; a project file keeps at most " + std::to_string(width) +
           ".";
}

std::vector<std::string> valuesOutOfRange(ReferenceTable table, const std::string& name,
                                          const std::vector<double>& numbers) {
    std::vector<std::string> complaints;
    const auto& editorFields = editorDefinition(table).numbers;
    size_t index = 0; // of the numeric field in table order
    for (const auto& field : tableFields(table)) {
        if (field.kind == ReferenceField::Kind::Text) continue;
        const double value = index < numbers.size() ? numbers[index] : 0;
        ++index;
        auto range = std::find_if(editorFields.begin(), editorFields.end(),
                                  [&](const EditorField& f) { return f.field == field.name; });
        if (range == editorFields.end() || (value >= range->lower && value <= range->upper)) continue;
        // A respiration figure of 0 says the product does not respire (meat, butter); the
        // look-up reads every figure below 0.001 so, and data sets written elsewhere use it.
        if (value == 0 && (field.name == "respsh" || field.name == "resprate")) continue;
        complaints.push_back("The field " + field.name + " of the record \"" + name + "\" in table " +
                             std::string(tableName(table)) + " holds " + shortNumber(value) +
                             ", outside its range " + shortNumber(range->lower) + " to " +
                             shortNumber(range->upper) + ".");
    }
    return complaints;
}

} // namespace kelvara
