#pragma once
// The three reference editors as data: for each table its window, title, name caption and
// the numeric boxes below the name box, top to bottom. The editors build their boxes from
// these tables, and every conversion a box makes between its text and its field is here.
#include <optional>
#include <string>
#include <vector>

#include "refdb/database.h"
#include "refdb/reference_tables.h"
#include "units/units.h"

namespace kelvara {

struct EditorField {
    std::string box;     // objectName of the text box: "txtThickness"
    std::string field;   // table field: "thickness"
    std::string caption; // caption label without its unit: "Standard Layer Thickness,"
    // The unit conversion and the caption's unit; none for a plain number (a percentage,
    // degrees of latitude), which is never converted and whose caption carries no unit.
    std::optional<QuantityKind> kind;
    bool whole;                // stored as a whole number
    double lower, upper;       // range, in stored units
    FormatPattern format;      // the same in both unit systems
    double defaultValue;       // of a new record, in stored units
    std::string hint = {};     // a note at the end of the caption line, if any
    std::string hintName = {}; // its objectName

    // The caption label: the caption followed by the unit of the unit system.
    std::string captionText(UnitSystem units) const;

    double toStoredUnits(UnitSystem units, double shown) const;
    // The text of a stored value: in International units as the database gives it, in
    // American units converted and in the box's format.
    std::string displayText(UnitSystem units, double stored, char decimalSeparator = '.') const;
    // The text of a new record's default in the unit system, in the box's format.
    std::string defaultText(UnitSystem units, char decimalSeparator = '.') const;
    // While typing: whether the number shown can be held in the field at all. A value whose
    // conversion overflows a real, or a whole number beyond 32 bits, cannot; the box is then
    // emptied.
    bool holds(UnitSystem units, double shown) const;
    // On leaving an edited box: the number brought into stored units, limited to the range
    // and shown again in the box's format and unit system.
    std::string leftText(UnitSystem units, double shown, char decimalSeparator = '.') const;
    // The value written into the field for the number a box shows: in stored units, rounded
    // to the box's format (whole numbers halves to even) and never outside the range, which
    // a value rounded for showing in American units would otherwise leave when converted back.
    FieldValue writtenValue(UnitSystem units, double shown) const;
};

struct EditorDefinition {
    ReferenceTable table;
    std::string window;      // objectName: "frmIsol"
    std::string title;       // "Insulation"
    std::string nameCaption; // "Insulation Name"
    std::vector<EditorField> numbers;
};

const EditorDefinition& editorDefinition(ReferenceTable table);

inline constexpr const char* kNameBox = "txtName";

// The refusal of a second record with an existing name: "Such insulation name already
// exists in database."
std::string duplicateNameMessage(const EditorDefinition& editor);
// The prompt of Find Record: "Enter insulation name:".
std::string findPrompt(const EditorDefinition& editor);

} // namespace kelvara
