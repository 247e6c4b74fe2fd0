#pragma once
// The program's version, set once in the build (project() in CMakeLists.txt).
#include <string_view>

namespace kelvara {
inline constexpr std::string_view kVersion = KELVARA_VERSION;
} // namespace kelvara
