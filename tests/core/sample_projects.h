#pragma once
// Projects the calculation tests start from.
#include "calc/derived_inputs.h"
#include "project/project_record.h"

namespace kelvara::test {

// A room of 10 m by 10 m, 3 m high (300 m³), at 0 °C and 90 %, otherwise a new project.
inline ProjectRecord coldRoom() {
    ProjectRecord r = defaultProjectRecord();
    r.wallHeight = 3000;
    r.wallLength = {0, 10000, 10000};
    r.lWallLength = {0, 0, 0, 10000, 10000};
    r.roomTemp = 0;
    r.roomHum = 90;
    return r;
}

// Summer design climate at 45° north: 35 °C and 50 %.
inline SiteClimate summerSite() {
    return {45, 35, 50};
}

// Position of a text in a code list (the tests name choices by their texts).
inline int16_t pos(const std::vector<std::string>& list, std::string_view text) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int16_t>(i);
    throw std::invalid_argument("no list entry " + std::string(text));
}

} // namespace kelvara::test
