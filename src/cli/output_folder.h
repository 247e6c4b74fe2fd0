#pragma once
// The folder --format pdf and --convert write into.
#include <string>

#include "common/result.h"

namespace kelvara::cli {

// Makes the folder when it is missing. The failure says what stands in the way: a file, a
// symbolic link pointing nowhere, a folder that may not be entered or made.
Status makeOutputFolder(const std::string& folder);

} // namespace kelvara::cli
