#pragma once
// kelvara-calc --convert for projects of several rooms: --facility gathers projects as the
// rooms of one, and a project of several rooms becomes one .crf file per room.
#include <functional>
#include <string>
#include <vector>

#include "cli_options.h"
#include "converted_outputs.h"

namespace kelvara::cli {

// Converts what concerns facilities (every file with --facility; otherwise the files of
// several rooms) and leaves the other files in `rest` for convertProjects.
void convertFacilities(const CliOptions& options, std::vector<std::string>& rest, ConvertedOutputs& outputs,
                       const std::function<void(const std::string&)>& warn);

} // namespace kelvara::cli
