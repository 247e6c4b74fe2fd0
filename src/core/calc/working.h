#pragma once
// The working behind a heat gain: the quantities the calculation used, in the order it used
// them, recorded by the very arithmetic that produced the gain, in International units.
#include <string>
#include <vector>

#include "units/measure.h"

namespace kelvara {

struct Quantity {
    std::string name;
    double value = 0;
    Measure measure = Measure::Number;
};

using Working = std::vector<Quantity>;

// Records a quantity when a working is being kept; returns the value so the arithmetic can
// use the very number it recorded.
inline double note(Working* working, std::string name, double value, Measure measure) {
    if (working) working->push_back({std::move(name), value, measure});
    return value;
}

// The value of the first quantity of that name, or nullptr.
const Quantity* findQuantity(const Working& working, std::string_view name);

// Every quantity as the reader sees it in the unit system.
std::vector<ShownQuantity> shownWorking(const Working& working, UnitSystem units);

// "Area = 12.000 m²", one line per quantity, joined by line feeds.
std::string workingText(const Working& working, UnitSystem units);

} // namespace kelvara
