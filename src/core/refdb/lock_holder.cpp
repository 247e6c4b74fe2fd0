#include "refdb/lock_holder.h"

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace kelvara {

namespace {

// The bytes SQLite locks on Unix: a writer holds them for writing, a reader for reading.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kLockedBytes = 512; // pending, reserved and the shared range

std::string programName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

std::optional<std::string> databaseLockHolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // A reader's lock over the whole range conflicts with any writer's: the system names one.
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kPendingByte;
    probe.l_len = kLockedBytes;
    const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
    ::close(fd);
    if (!asked || probe.l_type == F_UNLCK || probe.l_pid <= 0) return std::nullopt;
    const std::string process = "process " + std::to_string(probe.l_pid);
    const std::string name = programName(probe.l_pid);
    if (name == "kelvara") return "the desktop program kelvara (" + process + ")";
    return name.empty() ? process : process + " (" + name + ")";
}

} // namespace kelvara
