#pragma once
// Every input of the input windows under the caption the user reads beside it, in the window
// and on the printed "Project Data" page alike: the one place a caption is written. A new
// window adds its rows here (and its value to InputWindow).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/input_fields.h"
#include "units/units.h"

namespace kelvara {

struct InputCaption {
    std::string_view control; // objectName without its index: "txtWallLength", "cboIntPos"
    std::string_view caption; // "Length"
    InputWindow window;
    std::optional<QuantityKind> kind; // a number's unit kind, as its entry field has it; none for a list
};

// All inputs, window by window, each window's in the order its captions stand.
const std::vector<InputCaption>& inputCaptions();

// The caption of the input with that objectName ("txtIntTemp(3)" and "txtIntTemp" alike).
// Every control named in the table has one; any other name is a programming error.
std::string_view inputCaption(std::string_view control);

// A field as a message names it: its window and caption, the row or column of an indexed
// field, and for a .kelvara file the key that holds it:
// Plant window, "Run Time of the Plant" (key extras.run_time_h_per_24h).
std::string fieldLabel(const InputField& field, bool withKelvaraKey);

} // namespace kelvara
