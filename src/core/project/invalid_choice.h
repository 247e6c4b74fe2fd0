#pragma once
// The description of a stored list position or check-box value that its control cannot show
// (a damaged or foreign file). The windows and kelvara-calc report it in the same words.
#include <cstddef>
#include <string_view>

#include "common/result.h"

namespace kelvara {

// listName is the list's objectName: "cboIntPos(6)", "cboDoors", "cboRefProc(7)"...
// e.g. "Invalid value 7 for the floor type (intPos(6)); the list has positions 0 to 3."
Failure invalidListPosition(std::string_view listName, int value, size_t listSize);
// e.g. "Invalid value 2 for the check box "Detailed" (miscDetailed); it holds 0 or 1."
Failure invalidCheckBoxValue(std::string_view caption, std::string_view recordField, int value);

} // namespace kelvara
