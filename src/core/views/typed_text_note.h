#pragma once
// What a field tells the user on leaving when the value it keeps is not what was typed: text
// that was not wholly a number, or a number brought into the field's range.
#include <optional>
#include <string>

#include "project/input_fields.h"
#include "units/units.h"

namespace kelvara {

// `Run Time of the Plant: "abc" is not a number; 1 h/24h is used`, or
// `Run Time of the Plant: 30 lies outside 1 to 24 h/24h; 24 h/24h is used`; nothing when the
// typed text is a number in range (its own unit after it is allowed). `used` is the text shown.
std::optional<std::string> typedTextNote(const InputField& field, UnitSystem units, const std::string& typed,
                                         const std::string& used);

} // namespace kelvara
