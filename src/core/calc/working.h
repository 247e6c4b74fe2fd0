#pragma once
// The working behind a heat gain: the quantities the calculation used, in the order it used
// them, recorded by the very arithmetic that produced the gain, in International units.
#include <string>
#include <string_view>
#include <vector>

#include "units/measure.h"

namespace kelvara {

struct Quantity {
    std::string name;
    double value = 0;
    Measure measure = Measure::Number;
};

using Working = std::vector<Quantity>;

// Whether a calculation keeps its working. The Report window's tooltips, the printed
// calculation sheet and kelvara-calc --working ask for it; plain results do not pay for it.
// The numbers come from the same arithmetic either way.
enum class WithWorking : bool { No, Yes };

// Adds a quantity to a working; kept out of line, so a calculation that records nothing
// carries no more than a test of the pointer.
void record(Working& working, std::string_view name, double value, Measure measure);

// Records a quantity when a working is being kept (`working` is then not null); returns the
// value so the arithmetic can use the very number it recorded.
inline double note(Working* working, std::string_view name, double value, Measure measure) {
    if (working) [[unlikely]]
        record(*working, name, value, measure);
    return value;
}

// The value of the first quantity of that name, or nullptr.
const Quantity* findQuantity(const Working& working, std::string_view name);

// Every quantity as the reader sees it in the unit system.
std::vector<ShownQuantity> shownWorking(const Working& working, UnitSystem units);

// "Area = 12.000 m²", one line per quantity, joined by line feeds.
std::string workingText(const Working& working, UnitSystem units);

} // namespace kelvara
