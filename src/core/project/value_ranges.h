#pragma once
// Values of a project file that its entry fields would never have stored: a safety factor of
// -100 %, a negative mass. They are used as they stand (the calculation takes the record as
// it is), but opening the file says so once.
#include <functional>
#include <optional>
#include <string>

#include "project/input_fields.h"
#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

// One line per entry field whose stored value lies outside its bounds, with the value and
// the bounds in stored units, after a line naming the file; nullopt when all fit.
// The plant's inputs beside the record are checked alike. `nameOf` names a field as the
// reader knows it (its caption and key); without it, by its control name.
std::optional<std::string> valuesOutsideTheirRange(
    const std::string& file, const ProjectRecord& record, const ProjectExtras& extras = {},
    const std::function<std::string(const InputField&)>& nameOf = nullptr);

} // namespace kelvara
