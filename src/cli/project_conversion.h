#pragma once
// kelvara-calc --convert: each project file written again as the other (or the same) type.
#include <functional>
#include <string>

#include "cli_options.h"

namespace kelvara::cli {

// Writes OUTPUT-DIR/NAME.TYPE for every file, naming each written file on `written`; a file
// that cannot be read or converted goes to `warn`. Returns false when the output folder
// cannot be made (nothing can be written).
bool convertProjects(const CliOptions& options, const std::function<void(const std::string&)>& written,
                     const std::function<void(const std::string&)>& warn);

} // namespace kelvara::cli
