#include "refdb/row_checks.h"

#include <algorithm>
#include <cstdio>

#include "project/windows1252.h"
#include "refdb/editor_fields.h"

namespace kelvara {

namespace {

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

} // namespace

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
