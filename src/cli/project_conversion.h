#pragma once
// kelvara-calc --convert: each project file written again as the other (or the same) type.
#include <functional>
#include <string>

#include "cli_options.h"
#include "converted_outputs.h"

namespace kelvara::cli {

// Writes OUTPUT-DIR/NAME.TYPE for every file through `outputs`; a file that cannot be read
// or converted goes to `warn`.
void convertProjects(const CliOptions& options, ConvertedOutputs& outputs,
                     const std::function<void(const std::string&)>& warn);

} // namespace kelvara::cli
