#pragma once
// Reading and writing a project file on disk, whatever its format: only regular files are
// read, never waiting on a pipe or a device; a save goes through a temporary file renamed
// over the target (reached through symbolic links), so the disk holds the old or the new
// project and never half of one.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/result.h"

namespace kelvara {

// At most `limit` bytes of a regular file; `tooLarge` is set when the file holds more.
Result<std::string> readRegularFile(const std::string& path, size_t limit, bool& tooLarge);

Status writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace kelvara
