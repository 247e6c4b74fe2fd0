#pragma once
// Where the program's files are. In the build tree everything lies beside the executable.
// An installed program (bin/kelvara) reads what it ships from share/kelvara/ and never
// writes there; the databases a user changes are copies in the user's data folder.
#include <optional>
#include <string>

#include "common/result.h"

namespace kelvara {

// The folder of the shipped files (report template, help, examples, the databases as
// shipped), ending in "/". `programFolder` is the executable's folder, ending in "/": it
// is used itself unless it holds no report template and ../share/kelvara/ does.
std::string shippedFolder(const std::string& programFolder);
// True when the shipped files are not beside the executable, so a user's databases live
// in a data folder of their own.
bool isInstalled(const std::string& programFolder);

// The user's data folder of an installed program, ending in "/": $XDG_DATA_HOME/kelvara/,
// or ~/.local/share/kelvara/ (what QStandardPaths::AppDataLocation names for "kelvara").
std::string userDataFolder();

// Makes sure `dataFolder` holds the user's own copy of the file `name`: copies it from
// `shippedFolder` when it is not there yet (through a temporary name, so a half-made copy
// is never used) and lets its owner write it. A file that is not shipped is left to the
// part that opens it. A copy that cannot be made is a failure naming the path and the cause.
Status provideUserCopy(const std::string& shippedFolder, const std::string& dataFolder,
                       const std::string& name);

// Only regular files are read as projects, databases or templates: a named pipe or a device
// would keep the reader waiting for ever. nullopt for a regular file or one that is not
// there (its opening then tells why); otherwise "PATH is not WHAT: it is a named pipe, not
// a regular file" (a device, a socket, a folder).
std::optional<std::string> notARegularFile(const std::string& path, const std::string& what);

} // namespace kelvara
