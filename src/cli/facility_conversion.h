#pragma once
// kelvara-calc --convert for projects of several rooms: --facility gathers projects as the
// rooms of one, and a project of several rooms becomes one .crf file per room.
#include <functional>
#include <string>
#include <vector>

#include "cli_options.h"

namespace kelvara::cli {

// Converts what concerns facilities (every file with --facility; otherwise the files of
// several rooms) and leaves the other files in `rest` for convertProjects. Returns false when
// the output folder cannot be made.
bool convertFacilities(const CliOptions& options, std::vector<std::string>& rest,
                       const std::function<void(const std::string&)>& written,
                       const std::function<void(const std::string&)>& warn);

} // namespace kelvara::cli
