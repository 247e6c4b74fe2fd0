#pragma once
// Members of an indexed group of controls or fields are named with their index:
// "txtIntTemp(3)", "intPos(6)".
#include <string>
#include <string_view>

namespace kelvara {

inline std::string indexedName(std::string_view name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

} // namespace kelvara
