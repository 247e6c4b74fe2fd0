#pragma once
// Reading and writing a project file on disk, whatever its format: only regular files are
// read, never waiting on a pipe or a device; a save goes through a temporary file renamed
// over the target (reached through symbolic links), so the disk holds the old or the new
// project and never half of one, and what a killed save leaves is found and removed later.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace kelvara {

// At most `limit` bytes of a regular file; `tooLarge` is set when the file holds more.
Result<std::string> readRegularFile(const std::string& path, size_t limit, bool& tooLarge);

// The temporary beside the project is named after it, "NAME.XXXXXX.saving", and held with
// flock(2) while it is written: a save killed half way leaves it unheld.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

// What a file made anew does to a name that is taken already.
enum class ExistingName { Keep, Replace };

// Makes a file of its own (a converted project), never writing into what lies at the name:
// the bytes go to a temporary file in the same folder renamed over the name, so a symbolic
// link there, planted by another user perhaps, is replaced itself and never followed. With
// Keep, a name already taken (by a dangling link too) stays as it is. After a failure,
// errno tells why (EEXIST: the name was taken).
Status writeNewFile(const std::string& path, std::string_view bytes, ExistingName existing);

// Removes the temporaries that saves of this project killed half way left beside it (none of
// a save still running); the names removed, for a note to the user.
std::vector<std::string> removeUnfinishedSaves(const std::string& path);

} // namespace kelvara
