#pragma once
// Members of an indexed group of controls or fields are named with their index:
// "txtIntTemp(3)", "intPos(6)".
#include <string>
#include <string_view>

namespace kelvara {

inline std::string indexedName(std::string_view name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

// Door 1 by traffic keeps the names it had before there were several doors; doors 2 to 8
// carry their number.
inline std::string doorControlName(std::string_view name, int door) {
    return door == 1 ? std::string(name) : indexedName(name, door);
}

} // namespace kelvara
