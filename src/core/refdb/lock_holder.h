#pragma once
// Who holds a database file that a connection found locked, for the message that says so.
#include <optional>
#include <string>

namespace kelvara {

// "the desktop program kelvara (process 4242)", "process 4242 (sqlite3)", or nullopt when no
// process of this machine can be named (the lock is gone, or held over the network). To be
// asked with no connection of this process open on the file: closing the descriptor it
// opens would release this process's own locks on it.
std::optional<std::string> databaseLockHolder(const std::string& path);

} // namespace kelvara
