#pragma once
// The Plant window's numeric fields as data, like the input windows' table: what each holds,
// its kind and its bounds in stored units. They write the project's extras.
#include <string>
#include <vector>

#include "project/input_fields.h"

namespace kelvara {

// All fields of the Plant window, in the order it is brought in line with a project.
const std::vector<InputField>& plantFields();
// The field of that objectName, or nullptr.
const InputField* findPlantField(const std::string& name);

} // namespace kelvara
