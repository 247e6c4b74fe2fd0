#pragma once
// Every numeric entry field of the input windows as data: the record field it writes,
// its kind, its bounds in stored units and its cross bound. The windows build their
// fields from this table, and opening a project applies the same table in the core.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/project_extras.h"
#include "project/project_record.h"
#include "units/units.h"

namespace kelvara {

enum class InputWindow { Enclosures, Goods, Regime, Plant };

struct InputField {
    std::string name; // objectName: "txtWallHeight", "txtIntTemp(3)"
    std::string what; // what the field holds, in the engineer's words: "Height of all walls, inside"
    InputWindow window;
    QuantityKind kind;
    int32_t lower;
    int32_t upper;
    std::function<int32_t&(ProjectRecord&)> field; // the record field it writes
    enum class Cross { None, NotBelow, NotAbove } cross = Cross::None;
    std::function<int32_t&(ProjectRecord&)> crossField = nullptr;
    // The Plant window's fields write the extras beside the record instead (`field` is empty).
    std::function<int32_t&(ProjectExtras&)> extrasField = nullptr;
    // The calculation cannot use a value outside the bounds (a file may hold one) and takes
    // the nearest bound instead.
    bool calculationKeepsInRange = false;

    int32_t value(const ProjectRecord& r) const { return field(const_cast<ProjectRecord&>(r)); }
    // The value the field writes, in the record or in the extras.
    int32_t& target(ProjectRecord& r, ProjectExtras& x) const {
        return extrasField ? extrasField(x) : field(r);
    }
};

// A surface by its number as a sentence names it: "wall 3", "walls 5 and 6", "the ceiling".
std::string surfaceWords(int surface);

// All fields, in the order the windows are brought in line with a project.
const std::vector<InputField>& inputFields();
// The field of that objectName, or nullptr.
const InputField* findInputField(const std::string& name);

// The text a field shows once it is left: its text read back, limited to the range and
// then to the cross bound (which wins over the lower bound; nothing passes the upper bound),
// shown in the current units with the suffix. Setting that text makes the field store it again.
std::string leftFieldText(const InputField& f, const ProjectRecord& r, UnitSystem units,
                          const std::string& text);

// What a field tells the user who points at it: what it holds, its unit and its range in
// the units shown, "Height of all walls, inside, mm: 2000 to 999 999 999".
std::string fieldTip(const InputField& f, UnitSystem units);

} // namespace kelvara
